# zaras.inf, VM.INI and the practice-management system's patient INI file.
# The INI texts are written as they stand, with CR LF line ends.
# "{ttt:PRODUCT NAME:n}" is replaced by the TTT code of the product's
# package n (0-based).

ZARAS = ["Velmora minta-adatbázis 2024/03", "2024.03.01."]

VM_INI_NAME = "VM.INI"
VM_INI = """\
[Velmora Beallitasok]
; A magisztrális receptek mappája: PathToUpdate + "magi\\"
PathToUpdate=.\\
; A rendelőprogram betegadat-fájlja (az adatkönyvtárhoz képest)
BetegAdatokIniPath=OrdaBeteg.ini
KgyTxtPath=kgy.txt
NapiKezTeljesArbol=NEM
TTNemKellLeirasba=NEM
"""

PATIENT_INI_NAME = "OrdaBeteg.ini"
PATIENT_INI = """\
; A rendelőprogram által írt betegadatok
[BetegAdatok]
Beteg neve=Kovács Mária
Beteg szul=1950.02.03.
Beteg cim1=1137 Budapest
Beteg cim2=Pozsonyi út 12. II/4.
Beteg ENY=
Beteg EU=
Beteg TAJ=123456788
Beteg bno=I10H0
Beteg szulneve=Nagy Mária
Beteg anyja=Szabó Erzsébet
Beteg tarth=1137 Budapest, Pozsonyi út 12. II/4.
OrvosSzakkep=1234,Háziorvostan;5678,Belgyógyászat;
Naploszam=2024/0312
ReceptPrefix=00123
Allando gyogyszerek=~RAMIPRIL-PANNON 5 MG TABLETTA;1;Tabl.Orig No.;Normatív;;D.S.: naponta reggel 1 tablettát;I10H0;{ttt:RAMIPRIL-PANNON 5 MG TABLETTA:0}~METFORMIN-PANNON 1000 MG FILMTABLETTA;2;Tabl.Orig No.;Eü. kiemelt;;D.S.: naponta kétszer 1 tablettát étkezés után;E1190;{ttt:METFORMIN-PANNON 1000 MG FILMTABLETTA:0}~ATORVASZTATIN-PANNON 20 MG FILMTABLETTA;1;Tabl.Orig No.;Eü. emelt;;D.S.: este 1 tablettát;E7800;{ttt:ATORVASZTATIN-PANNON 20 MG FILMTABLETTA:0}~Acidi salicylici unguentum 5%;1;FoNo doses;Normatív;;D.S.: Külsőleg, naponta kétszer vékonyan;L4000;190000016~Kenőcs Dr. Szilágyi szerint;;- Nem jelölt -;Teljes ár;;D.S.: naponta egyszer vékonyan;L4000;999999999~VÉRCUKOR TESZTCSÍK 50 db;2;No.;Eü. kiemelt;;D.S.: naponta kétszeri méréshez;E1190;380000222
OrvosNeve=Dr. Szilágyi Péter
OrvosMhCim1=1137 Budapest
OrvosMhCim2=Szent István park 3.
OrvosMhTel=06-1-555-0134
OrvosMukEng=45678

[OrvosAdatok]
orvnev=Dr. Szilágyi Péter
pecset=45678
agazon=1234567
antsz=V-13/2019
rendcim=Háziorvosi Rendelő, 1137 Budapest, Szent István park 3.
orvtel=06-1-555-0134
"""
