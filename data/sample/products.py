# The products of the sample database. D(...) is one product (one GY.FUL
# record, one name in nevrend.dat); P(...) is one of its packages.
#
# D(name, atc, s=strength, form=dosage form, adag=route, packs=[...],
#   mono=monograph key (default: atc), serial=key serial (default: the next
#   free one of the ATC code, "01", "02", ...), plus any monograph section
#   to override it for this product (e.g. r=None)).
# The product's drug index is its position in name order (drugs, then the
# nutrition products of V06DB, then the other products of V07AY); see README.md.
#
# P(text, price, pct=0, tb=0, days="30,0", cross=2, rend="2", kgy=None,
#   status="0", hm=0, uzemi=0, subst=False, eu="-", r=None, oep="-",
#   tfx=("0", "0", "0"), miha=("0", "0", "0"), niche=0, db=None, new=False,
#   form=None, adag=None, ttt=None)
#   adag    route code, the index of the recommendation's route table
#           (default 9 "orális szilárd"; 10 parenteralis, 14 testfelszíni)
#   text    the package text after the product's first word
#   price   full price in forints; pct / tb: subsidy in percent / in forints
#   days    days one package lasts (decimal comma)
#   cross   cross-mark class 0-5; rend: decree class "1"-"8" ("0": none)
#   kgy     public care (default: 1 when subsidised); status: "1" TT
#           (deregistered), "2" suspended, "3" being withdrawn
#   hm, uzemi  the HM and work-accident titles allowed
#   subst   True: the substitution note is shown (SubstMark not "x")
#   eu      EÜ subsidy expression, e.g. "_12,_13=1800+I4=2100"
#   r       the three R codes (default: derived from the subsidies)
#   tfx     NormFix, EuemFix, EukiemFix group ids ("0": not a member)
#   miha    MihaId, MihaC, MihaS; niche: NICHE.DAT id; db: pieces per box
#   new     True: a new package (GyFlags[16] = '0')
#   ttt     the 9-digit TTT code (default: assigned in order)

PRODUCTS = [
# --- C09AA05 ramipril ---------------------------------------------------
D("RAMIPRIL-PANNON 2,5 MG TABLETTA", "C09AA05", s="2,5 mg", packs=[
    P("2,5 mg tabletta 30x", 690, tb=380, r="255", tfx=("10500", "0", "0"), oep="310245",
      subst=True, miha=("5012", "640", "-1"))]),
D("RAMIPRIL-PANNON 5 MG TABLETTA", "C09AA05", s="5 mg", packs=[
    P("5 mg tabletta 30x", 1150, tb=633, r="155", tfx=("10501", "0", "0"), oep="310246",
      subst=True, miha=("5013", "1090", "-1"), niche=1001),
    P("5 mg tabletta 90x", 3190, tb=1900, days="90,0", r="155", tfx=("10501", "0", "0"),
      oep="310247", subst=True, miha=("5013", "1090", "1"), niche=1001, new=True)]),
D("RAMIPRIL-PANNON 10 MG TABLETTA", "C09AA05", s="10 mg", packs=[
    P("10 mg tabletta 30x", 1890, tb=1040, r="155", tfx=("10502", "0", "0"), subst=True,
      niche=1002)]),
D("VELMOPRIL 5 MG TABLETTA", "C09AA05", s="5 mg", packs=[
    P("5 mg tabletta 28x", 1320, tb=590, days="28,0", r="255", tfx=("10501", "0", "0"),
      cross=3, miha=("5013", "1090", "ALAPÁR"), niche=1001),
    P("5 mg tabletta 28x BUBOREK", 1280, tb=590, days="28,0", status="1", r="255")]),
D("RAMIPRIL-KORVIN 5 MG KEMÉNY KAPSZULA", "C09AA05", s="5 mg", form="KAPSZ", packs=[
    P("5 mg kemény kapszula 30x", 990, pct=55, r="355", cross=2, status="2")]),
# --- C09AA02 enalapril ---------------------------------------------------
D("ENALAPRIL-ALDAVIA 10 MG TABLETTA", "C09AA02", s="10 mg", packs=[
    P("10 mg tabletta 30x", 760, tb=420, r="155", tfx=("10511", "0", "0")),
    P("10 mg tabletta 60x", 1390, tb=840, days="60,0", r="155", tfx=("10511", "0", "0"))]),
D("ENALAPRIL-ALDAVIA 20 MG TABLETTA", "C09AA02", s="20 mg", packs=[
    P("20 mg tabletta 30x", 1100, tb=610, r="155", status="3")]),
# --- C09AA04 perindopril -------------------------------------------------
D("PERINDOPRIL-BERNFARM 5 MG TABLETTA", "C09AA04", s="5 mg", packs=[
    P("5 mg tabletta 30x", 1450, tb=790, r="455", cross=2, rend="2")]),
D("PERINDOPRIL-BERNFARM 10 MG TABLETTA", "C09AA04", s="10 mg", packs=[
    P("10 mg tabletta 30x", 2250, tb=1200, r="455")]),
# --- C09BA05 ramipril + HCTZ ---------------------------------------------
D("RAMIPRIL/HCT-PANNON 5 MG/12,5 MG TABLETTA", "C09BA05", s="5 mg", packs=[
    P("5/12,5 mg tabletta 30x", 1620, tb=890, r="255")]),
# --- C09CA lozartán, valzartán, kandezartán ------------------------------
D("LOZARTAN-TISZAMED 50 MG FILMTABLETTA", "C09CA01", s="50 mg", form="FILMTABL", packs=[
    P("50 mg filmtabletta 30x", 1290, tb=710, r="155", tfx=("10601", "0", "0"))]),
D("VALZARTAN-KORVIN 80 MG FILMTABLETTA", "C09CA03", s="80 mg", form="FILMTABL", packs=[
    P("80 mg filmtabletta 28x", 1480, tb=760, days="28,0", r="155", tfx=("10611", "0", "0"))]),
D("KANDEZARTAN-MEDIVAL 8 MG TABLETTA", "C09CA06", s="8 mg", packs=[
    P("8 mg tabletta 28x", 1690, tb=870, days="28,0", r="255")]),
# --- C10AA statins -------------------------------------------------------
D("ATORVASZTATIN-PANNON 20 MG FILMTABLETTA", "C10AA05", s="20 mg", form="FILMTABL", packs=[
    P("20 mg filmtabletta 30x", 1850, tb=450, eu="&7=1290", r="125", tfx=("10621", "20621", "0"),
      niche=1021, oep="410112"),
    P("20 mg filmtabletta 90x", 5250, tb=1350, days="90,0", eu="&7=3870", r="125",
      tfx=("10621", "20621", "0"), niche=1021, oep="410113", new=True)]),
D("ATORVASZTATIN-PANNON 40 MG FILMTABLETTA", "C10AA05", s="40 mg", form="FILMTABL", packs=[
    P("40 mg filmtabletta 30x", 2990, tb=780, eu="&7=2090", r="125", tfx=("10622", "20622", "0"),
      niche=1022)]),
D("VELMOLIP 20 MG FILMTABLETTA", "C10AA05", s="20 mg", form="FILMTABL", packs=[
    P("20 mg filmtabletta 30x", 2190, tb=450, eu="&7=1290", r="325", tfx=("10621", "20621", "0"),
      cross=2, subst=True)]),
D("SZIMVASZTATIN-ALDAVIA 20 MG FILMTABLETTA", "C10AA01", s="20 mg", form="FILMTABL", packs=[
    P("20 mg filmtabletta 28x", 890, tb=410, days="28,0", eu="&7=600", r="225",
      tfx=("10631", "20631", "0"))]),
D("ROZUVASZTATIN-BERNFARM 10 MG FILMTABLETTA", "C10AA07", s="10 mg", form="FILMTABL", packs=[
    P("10 mg filmtabletta 30x", 2450, tb=620, eu="&7=1700", r="125", tfx=("10641", "20641", "0"))]),
# --- B01 antithrombotics -------------------------------------------------
D("ACENOKUMAROL-KORVIN 2 MG TABLETTA", "B01AA07", s="2 mg", packs=[
    P("2 mg tabletta 60x", 980, tb=780, days="60,0", eu="2=880", r="151" , cross=3, rend="2",
      tfx=("0", "0", "0"))]),
D("ACENOKUMAROL-KORVIN 4 MG TABLETTA", "B01AA07", s="4 mg", packs=[
    P("4 mg tabletta 20x", 760, tb=600, days="20,0", eu="2=700", r="151", cross=3)]),
D("KLOPIDOGREL-MEDIVAL 75 MG FILMTABLETTA", "B01AC04", s="75 mg", form="FILMTABL", packs=[
    P("75 mg filmtabletta 28x", 2890, eu="_12,_13=1800+I4=2100", r="-21", days="28,0",
      tfx=("0", "30411", "30412"), rend="7", hm=1)]),
D("VELMOKLOP 75 MG FILMTABLETTA", "B01AC04", s="75 mg", form="FILMTABL", packs=[
    P("75 mg filmtabletta 30x", 3190, eu="_12,_13=1950+I4=2250", r="-21",
      tfx=("0", "30411", "30412"), rend="7", subst=True),
    P("75 mg filmtabletta 90x", 0, eu="-", r="---", days="90,0", rend="7", new=True)]),
D("ASA-PANNON 100 MG GYOMORNEDV-ELLENÁLLÓ TABLETTA", "B01AC06", s="100 mg",
  form="GYTABL", packs=[
    P("100 mg gyomornedv-ellenálló tabletta 30x", 590, pct=25, r="355", rend="1", cross=0),
    P("100 mg gyomornedv-ellenálló tabletta 100x", 1490, pct=25, days="100,0", r="355", rend="1",
      cross=0)]),
# --- M01 NSAIDs ----------------------------------------------------------
D("DIKLOFENAK-TISZAMED 50 MG GYNEDV-ELL. TABLETTA", "M01AB05", s="50 mg", form="GYTABL",
  packs=[
    P("50 mg gyomornedv-ellenálló tabletta 20x", 650, tb=190, days="6,5", r="255", cross=2),
    P("50 mg gyomornedv-ellenálló tabletta 50x", 1290, tb=480, days="16,5", r="255")]),
D("DIKLOFENAK-TISZAMED 1% GÉL", "M01AB05", s="10 mg/g", form="GEL", adag="14", packs=[
    P("1% gél 100 g", 1990, days="-", r="---", rend="1", cross=0, db=1)]),
D("IBUPROFEN-KORVIN 400 MG FILMTABLETTA", "M01AE01", s="400 mg", form="FILMTABL", packs=[
    P("400 mg filmtabletta 20x", 890, days="5,0", r="---", rend="1", cross=1),
    P("400 mg filmtabletta 50x", 1790, days="12,5", r="---", rend="1", cross=1, uzemi=1)]),
D("IBUPROFEN-KORVIN 600 MG FILMTABLETTA", "M01AE01", s="600 mg", form="FILMTABL", packs=[
    P("600 mg filmtabletta 30x", 1190, tb=350, days="10,0", r="655", rend="2", uzemi=1)]),
D("NAPROXEN-ALDAVIA 500 MG TABLETTA", "M01AE02", s="500 mg", packs=[
    P("500 mg tabletta 30x", 1090, tb=310, days="15,0", r="555")]),
# --- N02BE paracetamol ---------------------------------------------------
D("PARACETAMOL-PANNON 500 MG TABLETTA", "N02BE01", s="500 mg", packs=[
    P("500 mg tabletta 20x", 390, days="0,0", r="---", rend="1", cross=0),
    P("500 mg tabletta 100x", 1390, days="0", r="---", rend="1", cross=0)]),
D("PARACETAMOL-MEDIVAL 120 MG/5 ML SZUSZPENZIÓ", "N02BE01", s="120 mg/5 ml",
  form="SZUSZP", packs=[
    P("120 mg/5 ml belsőleges szuszpenzió 100 ml", 1190, days="-", r="---", rend="1", cross=0,
      db=1)]),
# --- N05 psycholeptics ---------------------------------------------------
D("DIAZEPAM-KORVIN 5 MG TABLETTA", "N05BA01", s="5 mg", packs=[
    P("5 mg tabletta 20x", 450, tb=200, days="10,0", r="255", cross=4, rend="4")]),
D("DIAZEPAM-KORVIN 10 MG/2 ML OLDATOS INJEKCIÓ", "N05BA01", s="10 mg/2 ml", form="INJ",
  adag="10", packs=[
    P("10 mg/2 ml oldatos injekció 5x2 ml", 1450, days="0,0", r="---", cross=4, rend="8",
      db=5)]),
D("LORAZEPAM-ALDAVIA 1 MG TABLETTA", "N05BA06", s="1 mg", packs=[
    P("1 mg tabletta 30x", 590, tb=240, days="15,0", r="255", cross=4, rend="4")]),
D("ALPRAZOLAM-BERNFARM 0,5 MG TABLETTA", "N05BA12", s="0,5 mg", packs=[
    P("0,5 mg tabletta 30x", 790, tb=300, days="10,0", r="255", cross=5, rend="3")]),
D("ZOLPIDEM-TISZAMED 10 MG FILMTABLETTA", "N05CF02", s="10 mg", form="FILMTABL", packs=[
    P("10 mg filmtabletta 20x", 990, days="20,0", r="---", cross=4, rend="4")]),
# --- N06AB SSRIs ---------------------------------------------------------
D("CITALOPRAM-PANNON 20 MG FILMTABLETTA", "N06AB04", s="20 mg", form="FILMTABL", packs=[
    P("20 mg filmtabletta 30x", 990, tb=520, r="155", tfx=("11301", "0", "0"), rend="6")]),
D("SZERTRALIN-MEDIVAL 50 MG FILMTABLETTA", "N06AB06", s="50 mg", form="FILMTABL", packs=[
    P("50 mg filmtabletta 28x", 1290, tb=680, days="28,0", r="155", rend="6")]),
D("ESZCITALOPRAM-KORVIN 10 MG FILMTABLETTA", "N06AB10", s="10 mg", form="FILMTABL", packs=[
    P("10 mg filmtabletta 28x", 1590, tb=820, days="28,0", r="255", rend="6", new=True)]),
# --- A02BC PPIs ----------------------------------------------------------
D("OMEPRAZOL-ALDAVIA 20 MG GYNEDV-ELL. KAPSZULA", "A02BC01", s="20 mg",
  form="GYKAPSZ", packs=[
    P("20 mg gyomornedv-ellenálló kemény kapszula 28x", 990, tb=470, days="28,0",
      eu="*3=600", r="225", niche=1051, tfx=("10101", "20101", "0")),
    P("20 mg gyomornedv-ellenálló kemény kapszula 14x", 590, tb=240, days="14,0", r="255",
      niche=1051)]),
D("PANTOPRAZOL-BERNFARM 40 MG GYNEDV-ELL. TABLETTA", "A02BC02", s="40 mg",
  form="GYTABL", packs=[
    P("40 mg gyomornedv-ellenálló tabletta 28x", 1190, tb=560, days="28,0", eu="*3=720",
      r="225", tfx=("10111", "20111", "0"))]),
D("EZOMEPRAZOL-TISZAMED 20 MG GYNEDV-ELL. TABLETTA", "A02BC05", s="20 mg",
  form="GYTABL", packs=[
    P("20 mg gyomornedv-ellenálló tabletta 28x", 1390, tb=610, days="28,0", r="255",
      status="1"),
    P("20 mg gyomornedv-ellenálló tabletta 56x", 2590, tb=1220, days="56,0", r="255",
      status="1")]),
# --- A10 antidiabetics ---------------------------------------------------
D("METFORMIN-PANNON 500 MG FILMTABLETTA", "A10BA02", s="500 mg", form="FILMTABL", packs=[
    P("500 mg filmtabletta 60x", 520, tb=440, days="20,0", eu="2=520", r="151",
      tfx=("10201", "0", "30201"), niche=1031)]),
D("METFORMIN-PANNON 1000 MG FILMTABLETTA", "A10BA02", s="1000 mg", form="FILMTABL", packs=[
    P("1000 mg filmtabletta 60x", 890, tb=750, days="30,0", eu="2=890", r="151",
      tfx=("10202", "0", "30202"), niche=1032),
    P("1000 mg filmtabletta 120x", 1690, tb=1420, days="60,0", eu="2=1690", r="151",
      tfx=("10202", "0", "30202"), niche=1032, new=True)]),
D("GLIKLAZID-KORVIN 60 MG RETARD TABLETTA", "A10BB09", s="60 mg", form="RTABL", packs=[
    P("60 mg retard tabletta 30x", 990, tb=790, eu="2=990", r="151", tfx=("10211", "0", "30211"))]),
D("GLIMEPIRID-MEDIVAL 2 MG TABLETTA", "A10BB12", s="2 mg", packs=[
    P("2 mg tabletta 30x", 890, tb=710, eu="12,13=890+I4=890", r="253",
      tfx=("10221", "0", "30221"))]),
# --- C07 beta blockers ---------------------------------------------------
D("BIZOPROLOL-ALDAVIA 5 MG FILMTABLETTA", "C07AB07", s="5 mg", form="FILMTABL", packs=[
    P("5 mg filmtabletta 30x", 690, tb=380, r="155", tfx=("10701", "0", "0"), niche=1041),
    P("5 mg filmtabletta 100x", 2090, tb=1260, days="100,0", r="155", tfx=("10701", "0", "0"),
      niche=1041)]),
D("BIZOPROLOL-ALDAVIA 10 MG FILMTABLETTA", "C07AB07", s="10 mg", form="FILMTABL", packs=[
    P("10 mg filmtabletta 30x", 1090, tb=590, r="155", tfx=("10702", "0", "0"))]),
D("METOPROLOL-BERNFARM 50 MG RETARD TABLETTA", "C07AB02", s="50 mg", form="RTABL", packs=[
    P("50 mg retard tabletta 30x", 990, tb=520, r="255")]),
D("NEBIVOLOL-TISZAMED 5 MG TABLETTA", "C07AB12", s="5 mg", packs=[
    P("5 mg tabletta 28x", 1390, tb=620, days="28,0", r="455")]),
# --- C08CA dihydropyridines ----------------------------------------------
D("AMLODIPIN-PANNON 5 MG TABLETTA", "C08CA01", s="5 mg", packs=[
    P("5 mg tabletta 30x", 590, tb=320, r="155", tfx=("10801", "0", "0"), niche=1011),
    P("5 mg tabletta 90x", 1590, tb=960, days="90,0", r="155", tfx=("10801", "0", "0"),
      niche=1011)]),
D("AMLODIPIN-PANNON 10 MG TABLETTA", "C08CA01", s="10 mg", packs=[
    P("10 mg tabletta 30x", 890, tb=480, r="155", tfx=("10802", "0", "0"), niche=1012)]),
D("VELMODIPIN 5 MG TABLETTA", "C08CA01", s="5 mg", packs=[
    P("5 mg tabletta 30x", 790, tb=320, r="155", tfx=("10801", "0", "0"), subst=True,
      miha=("5101", "560", "1"))]),
D("LERKANIDIPIN-KORVIN 10 MG FILMTABLETTA", "C08CA13", s="10 mg", form="FILMTABL", packs=[
    P("10 mg filmtabletta 28x", 1290, tb=590, days="28,0", r="255")]),
# --- C03 diuretics -------------------------------------------------------
D("HIDROKLOROTIAZID-MEDIVAL 25 MG TABLETTA", "C03AA03", s="25 mg", packs=[
    P("25 mg tabletta 30x", 390, tb=200, r="255", cross=1)]),
# --- J01 antibacterials --------------------------------------------------
D("AMOXICILLIN-ALDAVIA 500 MG KEMÉNY KAPSZULA", "J01CA04", s="500 mg", form="KAPSZ", packs=[
    P("500 mg kemény kapszula 16x", 790, tb=400, days="5,3", r="255", rend="2"),
    P("500 mg kemény kapszula 30x", 1290, tb=650, days="10,0", r="255", rend="2")]),
D("VELMOCLAV 875 MG/125 MG FILMTABLETTA", "J01CR02", s="875 mg", form="FILMTABL", packs=[
    P("875/125 mg filmtabletta 14x", 1690, tb=850, days="7,0", r="255", oep="0")]),
D("KLARITROMICIN-ZQ 500 MG FILMTABLETTA", "J01FA09", s="500 mg", form="FILMTABL", packs=[
    P("500 mg filmtabletta 14x", 1990, tb=990, days="7,0", r="255")]),
D("AZITROMICIN-BERNFARM 500 MG FILMTABLETTA", "J01FA10", s="500 mg", form="FILMTABL", packs=[
    P("500 mg filmtabletta 3x", 1490, tb=750, days="3,0", r="255")]),
# --- R06 antihistamines --------------------------------------------------
D("CETIRIZIN-PANNON 10 MG FILMTABLETTA", "R06AE07", s="10 mg", form="FILMTABL", packs=[
    P("10 mg filmtabletta 30x", 990, days="30,0", r="---", rend="1", cross=1)]),
D("LORATADIN-TISZAMED", "R06AX13", s="10 mg", packs=[
    P("10 mg tabletta 30x", 890, days="30,0", r="---", rend="1", cross=1)]),
D("DEZLORATADIN-KORVIN 5 MG FILMTABLETTA", "R06AX27", s="5 mg", form="FILMTABL", packs=[
    P("5 mg filmtabletta 30x", 1490, tb=450, r="255", rend="5", new=True)]),
D("DEZLORATADIN-KORVIN 0,5 MG/ML BELSŐLEGES OLDAT", "R06AX27", s="0,5 mg/ml", form="OLDAT",
  packs=[]),
# --- V06DB nutrition products (TapCount) ---------------------------------
D("VELMONUTRI ENERGIA VANÍLIA ÍZŰ TÁPSZER", "V06DB", form="FOLY", packs=[
    P("200 ml x 4 üveg", 3290, pct=50, days="4,0", r="355", rend="0", cross=0, db=4, kgy=1)]),
D("VELMONUTRI PROTEIN EPER ÍZŰ TÁPSZER", "V06DB", form="FOLY", packs=[
    P("200 ml x 4 üveg", 3490, pct=50, days="4,0", r="355", rend="0", cross=0, db=4)]),
D("PANNONUTRIL SZÉNHIDRÁTMENTES TÁPSZERPOR", "V06DB", form="POR", packs=[
    P("400 g por", 5990, tb=4190, days="10,0", r="355", rend="0", cross=0, db=1)]),
# --- V07AY other products (OtherCount) -----------------------------------
D("FERTŐTLENÍTŐ-PANNON", "V07AY", form="OLDAT", adag="14", packs=[
    P("oldat 500 ml", 1190, days="-", r="---", rend="0", cross=0, db=1)]),
D("VAZELIN FEHÉR KORVIN", "V07AY", form="KENOCS", adag="14", packs=[
    P("100 g", 890, days="-", r="---", rend="0", cross=0, db=1)]),
]
