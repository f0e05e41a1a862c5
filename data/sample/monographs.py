# Shared text of the drug records, one monograph per active substance (WHO
# ATC code). Every product of the substance (products.py) gets these
# sections in its GY.FUL record.
#
# Sections (all optional):
#   components  ATC codes of the active components (default: the substance)
#   ha          active ingredient lines; "{s}" is replaced by the strength
#   ter         indication lines
#   rp          dosage blocks: ("$0", line), ("$1", line), ("$2", [lines]),
#               ("$3", [lines]); ("raw", [lines]) writes lines as they are
#   ell, mh     contraindication / side-effect codes
#   ov, til     caution / avoid codes: WHO ATC codes or prefixes, product
#               prefixes (ATC code + key serial), X-group codes ("X2")
#   mer         what to do on poisoning
#   r           the closing line (None: "#r" is followed directly by "#nev")
# Any item of ha/ell/mh/ov/til/components may be (item, remark) or
# (item, [remark, remark]): each remark becomes a "$2" pair after the item.
# A final ("", remark) entry writes a remark pair after the last item.

_ACE = dict(
    ter=["Magasvérnyomás-betegség kezelése.",
         "Tünetekkel járó szívelégtelenség kezelése.",
         "Szívinfarktus utáni szekunder prevenció."],
    ell=[("Z33", "Terhesség második és harmadik trimeszterében ellenjavallt."),
         "T887", "E875",
         ("N18", "Súlyos vesekárosodásban (kreatinin-clearance 30 ml/perc alatt) csökkentett adagban.")],
    mh=["LE01", "SZ02", "ID02", "BO03", "ID01"],
    ov=[("X2", "A vérnyomáscsökkentő hatás gyengülhet, a vesefunkció romolhat."),
        "C03DA", "C03AA"],
    til=[("C09CA", "Kettős RAAS-gátlás: hyperkalaemia és veseelégtelenség veszélye.")],
    mer=["Súlyos vérnyomásesés, sokk, elektrolitzavar, veseelégtelenség léphet fel.",
         "Teendő: a beteget fektetni kell, folyadék- és elektrolitpótlás, szükség esetén",
         "angiotenzin-II infúzió. A ramiprilát hemodialízissel rosszul távolítható el."],
)

_ARB = dict(
    ter=["Magasvérnyomás-betegség kezelése.",
         "Szívelégtelenség kezelése, ha ACE-gátló nem adható."],
    ell=["Z33", "K72", "T887"],
    mh=["ID02", "SZ02", "IZ01"],
    ov=["X2", "C03DA"],
    til=["C09AA"],
    mer=["Vérnyomásesés, szapora szívverés várható.",
         "Teendő: tüneti kezelés, a beteget fektetni kell, folyadékpótlás."],
)

_STATIN = dict(
    ter=["Primer hypercholesterinaemia, kevert dyslipidaemia, ha a diéta önmagában",
         "nem elegendő.",
         "Cardiovascularis események megelőzése nagy kockázatú betegeknél."],
    ell=["K72", ("Z33", "Fogamzóképes nőknek csak megfelelő fogamzásgátlás mellett."), "Z391"],
    mh=["IZ01", ("IZ02", "Ritka, de súlyos: azonnal jelezze, ha izomfájdalmat vagy gyengeséget érez."),
        "MA01", "EM04"],
    ov=["C08CA01", "B01AA"],
    til=[("J01FA09", "Rhabdomyolysis veszélye!"), "X3"],
    mer=["Specifikus kezelése nincs. Tüneti és támogató kezelés, májfunkció és",
         "kreatin-kináz ellenőrzése. Hemodialízis nem hatásos."],
)

_BENZO = dict(
    ter=["Szorongásos állapotok rövid távú tüneti kezelése.",
         "Alvászavar, ha súlyos és a beteget jelentősen megviseli."],
    ell=["G70", "J96", ("G473", "Alvási apnoéban a légzésdepresszió fokozódhat."), "K72"],
    mh=["ID03", "ID02", ("ID05", "Tartós szedés után a hirtelen elhagyás elvonási tüneteket okoz.")],
    ov=["N06AB", "J01FA09"],
    til=[("X1", "A központi idegrendszeri depresszió összeadódik.")],
    mer=["Aluszékonyság, zavartság, súlyos esetben légzésdepresszió, kóma.",
         "Teendő: légút biztosítása, aktív szén, antidotum: flumazenil iv.",
         "Alkohollal együtt a mérgezés súlyosabb."],
)

_NSAID = dict(
    ter=["Reumatoid arthritis, arthrosis, spondylitis ankylopoetica tüneti kezelése.",
         "Enyhe és közepesen erős fájdalom, fájdalmas menstruáció."],
    ell=["K25", "K26", "I50", "N18", ("Z33", "A terhesség harmadik trimeszterében ellenjavallt."), "J45"],
    mh=["EM04", "EM01", ("EM05", "Idős korban és tartós szedéskor gyakoribb."), "BO01"],
    ov=["C09", "C03", "C09AA0", "N06AB"],
    til=[("B01AA", "Fokozott vérzésveszély!"), "X2"],
    mer=["Hányinger, gyomorfájdalom, gyomor-bélrendszeri vérzés, veseelégtelenség.",
         "Teendő: aktív szén, tüneti kezelés, a vesefunkció ellenőrzése."],
)

_SSRI = dict(
    ter=["Major depressziós epizódok kezelése.",
         "Pánikbetegség, szociális szorongás."],
    ell=["Z391"],
    mh=["EM01", "ID01", "ID04", "ID02"],
    ov=["N02BA", "M01A", "B01AC", "X1"],
    til=[],
    mer=["Szerotonin-szindróma: láz, remegés, izommerevség, szapora szívverés.",
         "Teendő: tüneti kezelés, EKG-monitorozás."],
)

_PPI = dict(
    ter=["Nyombél- és gyomorfekély kezelése.",
         "Reflux oesophagitis kezelése és visszaesésének megelőzése.",
         "Helicobacter pylori eradikációja antibiotikumokkal kombinálva."],
    ell=["T887"],
    mh=["ID01", "EM02", "EM03"],
    ov=[("B01AC04", "A klopidogrel hatása csökkenhet (CYP2C19-gátlás)."), "B01AA07"],
    til=[],
    mer=["Súlyos mérgezés nem ismert. Tüneti kezelés."],
)

_BETA = dict(
    ter=["Magasvérnyomás-betegség.",
         "Angina pectoris.",
         "Stabil, krónikus szívelégtelenség egyéb kezelés kiegészítéseként."],
    ell=["I44", "I95", ("J45", "Súlyos asthmában szelektív béta-blokkoló sem adható.")],
    mh=["SZ01", "ID02", "ID01"],
    ov=[("A10B", "A hypoglykaemia tünetei elfedődhetnek."), "C08"],
    til=[],
    mer=["Lassú szívverés, vérnyomásesés, hörgőgörcs, szívelégtelenség.",
         "Teendő: atropin, béta-agonista, szükség esetén glükagon iv."],
)

_AH = dict(
    ter=["Szezonális és évelő allergiás nátha tüneteinek enyhítése.",
         "Krónikus idiopathiás urticaria."],
    ell=["Z391"],
    mh=["ID03", "ID01"],
    ov=["X1"],
    til=[],
    mer=["Aluszékonyság, nyugtalanság, szapora szívverés.",
         "Teendő: tüneti kezelés, aktív szén."],
)

M = {}

M["C09AA05"] = dict(_ACE, ha=["ramipril {s}"],
    rp=[("$0", "Kezdő adag napi egyszer 2,5 mg, reggel."),
        ("$1", "Napi 10 mg."),
        ("$2", ["Az adag 2-4 hetente duplázható a vérnyomás értékétől függően.",
                "Vesebetegeknek a kezdő adag napi 1,25 mg."]),
        ("$3", ["A tablettát reggel, étkezéstől függetlenül, folyadékkal kell bevenni.",
                "Ha száraz köhögést észlel, forduljon orvosához."])],
    r="2024.02.15.")
M["C09AA02"] = dict(_ACE, ha=["enalapril-maleát {s}"],
    rp=[("$0", "Napi egyszer 10-20 mg."),
        ("$1", "Napi 40 mg."),
        ("$3", ["Az első adag után szédülés jelentkezhet, ezért fekve vegye be."])],
    r="2023.11.30.")
M["C09AA04"] = dict(_ACE, ha=["perindopril-arginin {s}"],
    rp=[("$0", "Napi egyszer 5 mg, reggel, étkezés előtt."),
        ("$1", "Napi 10 mg.")],
    r="2024.01.10.")
M["C09BA05"] = dict(_ACE,
    components=["C09AA05", ("C03AA03", "Tiazid komponens.")],
    ha=["ramipril {s}", "hidroklorotiazid 12,5 mg"],
    rp=[("$0", "Napi egyszer 1 tabletta reggel."),
        ("$2", ["Csak akkor alkalmazható, ha a beteg vérnyomása ramiprillel önmagában",
                "nem állítható be megfelelően."])],
    r="2024.02.15.")
M["C09CA01"] = dict(_ARB, ha=["lozartán-kálium {s}"],
    rp=[("$0", "Napi egyszer 50 mg."), ("$1", "Napi 100 mg.")], r="2023.09.01.")
M["C09CA03"] = dict(_ARB, ha=["valzartán {s}"],
    rp=[("$0", "Napi egyszer 80 mg."), ("$1", "Napi 320 mg.")], r="2023.09.01.")
M["C09CA06"] = dict(_ARB, ha=["kandezartán-cilexetil {s}"],
    rp=[("$0", "Napi egyszer 8 mg."), ("$1", "Napi 32 mg.")], r="2023.09.01.")

M["C10AA05"] = dict(_STATIN, ha=["atorvasztatin-kalcium {s}"],
    rp=[("$0", "Napi egyszer 10-20 mg, este."),
        ("$1", "Napi 80 mg."),
        ("$3", ["Grépfrútlevet nagy mennyiségben ne fogyasszon a kezelés alatt.",
                "Izomfájdalom vagy -gyengeség esetén azonnal forduljon orvosához."])],
    r="2024.03.01.")
M["C10AA01"] = dict(_STATIN, ha=["szimvasztatin {s}"],
    rp=[("$0", "Napi egyszer 20 mg, este."), ("$1", "Napi 40 mg.")],
    til=[("J01FA09", "Rhabdomyolysis veszélye!"), "X3", "C08CA01"],
    r="2024.03.01.")
M["C10AA07"] = dict(_STATIN, ha=["rozuvasztatin-kalcium {s}"],
    rp=[("$0", "Napi egyszer 5-10 mg."), ("$1", "Napi 40 mg.")], r="2024.03.01.")

M["B01AA07"] = dict(ha=["acenokumarol {s}"],
    ter=["Thromboemboliás betegségek kezelése és megelőzése.",
         "Pitvarfibrilláció, műbillentyű melletti antikoaguláció."],
    rp=[("$0", "Az adagot az INR-érték alapján egyénileg kell beállítani."),
        ("$2", ["Az első napon 4-8 mg, a második napon 2-4 mg, majd az INR szerint.",
                "A fenntartó adag általában napi 1-8 mg."]),
        ("$3", ["Az INR-t rendszeresen ellenőrizni kell.",
                "Más gyógyszert, gyógynövényt csak orvosával egyeztetve szedjen.",
                "K-vitaminban gazdag ételeket egyenletes mennyiségben fogyasszon."])],
    ell=["D68", "D69", "K25", "K26", "K72", ("Z33", "Magzatkárosító!")],
    mh=[("VE01", ["Orr-, ínyvérzés, véraláfutás.", "Fekete széklet vagy véres vizelet esetén azonnal orvoshoz kell fordulni."]),
        "BO01"],
    ov=["J01FA", "N02BE01", "C10AA", "A02BC", "J01C"],
    til=[("X2", "Vérzésveszély!"), "B01AC04"],
    mer=["Vérzések, INR-emelkedés.",
         "Teendő: a kezelés felfüggesztése, K1-vitamin per os vagy iv.,",
         "súlyos vérzésben protrombinkomplex-koncentrátum vagy friss fagyasztott plazma."],
    r="2024.01.20.")
M["B01AC04"] = dict(ha=["klopidogrel-hidrogén-szulfát {s}"],
    ter=["Atherothromboticus események megelőzése szívinfarktus, stroke után,",
         "perifériás artériás betegségben.",
         "Akut coronaria szindróma acetilszalicilsavval kombinálva."],
    rp=[("$0", "Napi egyszer 75 mg."),
        ("$3", ["Műtét vagy fogászati beavatkozás előtt szóljon kezelőorvosának, hogy klopidogrelt szed."])],
    ell=["D68", "K72", ("K25", "Aktív vérzés esetén.")],
    mh=["VE01", "EM05", "EM02", "BO01"],
    ov=["B01AC06", "M01A"],
    til=[("A02BC01", "Az omeprazol csökkenti a klopidogrel hatását."), "A02BC05", "B01AA07"],
    mer=["Vérzési idő megnyúlása, vérzések.",
         "Teendő: thrombocyta-transzfúzió."],
    r="2024.02.01.")
M["B01AC06"] = dict(ha=["acetilszalicilsav {s}"],
    ter=["Szívinfarktus és stroke utáni másodlagos megelőzés.",
         "Instabil angina pectoris."],
    rp=[("$0", "Napi egyszer 100 mg, étkezés után.")],
    ell=["K25", "K26", "D68", ("J45", "Acetilszalicilsav által kiváltott asthma esetén."), "Z33"],
    mh=["EM04", "EM05", "VE01"],
    ov=["B01AA", "M01A"],
    til=["B01AA07"],
    mer=["Fülzúgás, hányás, szapora légzés, acidosis.",
         "Teendő: aktív szén, a vizelet lúgosítása, súlyos esetben hemodialízis."],
    r=None)

M["M01AB05"] = dict(_NSAID, ha=["diklofenák-nátrium {s}"],
    rp=[("$0", "Napi 2-3 alkalommal 50 mg, étkezés után."),
        ("$1", "Napi 150 mg.")], r="2023.10.12.")
M["M01AE01"] = dict(_NSAID, ha=["ibuprofén {s}"],
    rp=[("$0", ""),
        ("raw", ["Napi 3-4 alkalommal 400 mg."]),
        ("$1", "Napi 2400 mg.")], r="2023.10.12.")
M["M01AE02"] = dict(_NSAID, ha=["naproxén {s}"],
    rp=[("$0", "$1"), ("raw", ["Napi 1000 mg."]),
        ("$3", ["Étkezés közben vagy után vegye be, egy pohár vízzel."])], r="2023.10.12.")

M["N02BE01"] = dict(ha=["paracetamol {s}"],
    ter=["Enyhe és közepesen erős fájdalom, láz csillapítása."],
    rp=[("$3", ["Felnőtteknek alkalmanként 500-1000 mg, legalább 4 óránként,",
                "naponta legfeljebb 4 g.",
                "Más paracetamol-tartalmú készítménnyel együtt ne szedje!"])],
    ell=["K72", "T887"],
    mh=["BO01", "MA01"],
    ov=["B01AA07"],
    til=[],
    mer=["A májkárosodás tünetei 1-2 nap múlva jelentkeznek, a beteg kezdetben panaszmentes lehet!",
         "Teendő: azonnali kórházi felvétel, acetilcisztein antidotum,",
         "a paracetamol-vérszint mérése."],
    r="2024.02.10.")

M["N05BA01"] = dict(_BENZO, ha=["diazepam {s}"],
    rp=[("$0", "Napi 2-3 alkalommal 2-5 mg."), ("$1", "Napi 30 mg.")], r="2023.12.05.")
M["N05BA06"] = dict(_BENZO, ha=["lorazepam {s}"],
    rp=[("$0", "Napi 2-3 alkalommal 1 mg."), ("$1", "Napi 7,5 mg.")], r="2023.12.05.")
M["N05BA12"] = dict(_BENZO, ha=["alprazolam {s}"],
    rp=[("$0", "Napi háromszor 0,25-0,5 mg."), ("$1", "Napi 4 mg.")], r="2023.12.05.")
M["N05CF02"] = dict(_BENZO, ha=["zolpidem-tartarát {s}"],
    ter=["Álmatlanság rövid távú kezelése felnőtteknek."],
    rp=[("$0", "Lefekvéskor 10 mg."),
        ("$3", ["Közvetlenül lefekvés előtt vegye be, és legalább 8 órát aludjon utána.",
                "Másnap reggel a reakcióidő lassabb lehet: ne vezessen gépjárművet."])],
    r="2023.12.05.")

M["N06AB04"] = dict(_SSRI, ha=["citalopram-hidrobromid {s}"],
    rp=[("$0", "Napi egyszer 20 mg."), ("$1", "Napi 40 mg.")], r="2023.08.20.")
M["N06AB06"] = dict(_SSRI, ha=["szertralin-hidroklorid {s}"],
    rp=[("$0", "Napi egyszer 50 mg."), ("$1", "Napi 200 mg.")], r="2023.08.20.")
M["N06AB10"] = dict(_SSRI, ha=["eszcitalopram-oxalát {s}"],
    rp=[("$0", "Napi egyszer 10 mg."), ("$1", "Napi 20 mg.")], r="2023.08.20.")

M["A02BC01"] = dict(_PPI, ha=["omeprazol {s}"],
    rp=[("$0", "Napi egyszer 20 mg, reggeli előtt."), ("$1", "Napi 40 mg.")], r="2024.01.05.")
M["A02BC02"] = dict(_PPI, ha=["pantoprazol-nátrium-szeszkvihidrát {s}"],
    ov=["B01AA07"],
    rp=[("$0", "Napi egyszer 40 mg, reggeli előtt.")], r="2024.01.05.")
M["A02BC05"] = dict(_PPI, ha=["ezomeprazol-magnézium-dihidrát {s}"],
    rp=[("$0", "Napi egyszer 20-40 mg.")], r="2024.01.05.")

M["A10BA02"] = dict(ha=["metformin-hidroklorid {s}"],
    ter=["2-es típusú diabetes mellitus, különösen túlsúlyos betegeknél,",
         "ha a diéta és a testmozgás nem elegendő."],
    rp=[("$0", "Napi 2-3 alkalommal 500 mg, étkezés közben vagy után."),
        ("$1", "Napi 3000 mg."),
        ("$2", ["Az adagot 10-15 naponként, a vércukorszint alapján kell emelni."]),
        ("$3", ["Jódos kontrasztanyagos vizsgálat előtt a szedését szüneteltetni kell."])],
    ell=["N18", "K72", "J96", ("E87", "Ketoacidosis, súlyos kiszáradás.")],
    mh=["EM01", "EM02", "EM04"],
    ov=["C03A", "C09AA0"],
    til=[],
    mer=["Tejsavas acidosis veszélye!",
         "Teendő: azonnali kórházi kezelés, hemodialízis."],
    r="2024.02.20.")
M["A10BB09"] = dict(ha=["gliklazid {s}"],
    ter=["2-es típusú diabetes mellitus, ha a diéta önmagában nem elegendő."],
    rp=[("$0", "Napi egyszer 30-120 mg, reggelivel.")],
    ell=["E10", "K72", "N18", "Z33"],
    mh=["VE02", "EM01"],
    ov=["C07A", "J01FA", "X5"],
    til=[],
    mer=["Súlyos, elhúzódó hypoglykaemia.",
         "Teendő: glükóz per os vagy iv., kórházi megfigyelés legalább 24-48 óráig."],
    r="2024.02.20.")
M["A10BB12"] = dict(ha=["glimepirid {s}"],
    ter=["2-es típusú diabetes mellitus."],
    rp=[("$0", "Napi egyszer 1-4 mg, reggelivel."), ("$1", "Napi 6 mg.")],
    ell=["E10", "K72", "N18", ("E162", "Ismert hypoglykaemiás állapot.")],
    mh=["VE02", "ID02", "ID99"],
    ov=["C07A", "J01FA"],
    til=[],
    mer=["Súlyos hypoglykaemia.",
         "Teendő: glükóz, kórházi megfigyelés."],
    r="2024.02.20.")

M["C07AB07"] = dict(_BETA, ha=["bizoprolol-fumarát {s}"],
    rp=[("$0", "Napi egyszer 5 mg reggel."), ("$1", "Napi 20 mg.")], r="2023.07.14.")
M["C07AB02"] = dict(_BETA, ha=["metoprolol-szukcinát {s}"],
    rp=[("$0", "Napi egyszer 50-100 mg."), ("$1", "Napi 200 mg.")], r="2023.07.14.")
M["C07AB12"] = dict(_BETA, ha=["nebivolol-hidroklorid {s}"],
    rp=[("$0", "Napi egyszer 5 mg.")], r="2023.07.14.")

M["C08CA01"] = dict(ha=["amlodipin-bezilát {s}"],
    ter=["Magasvérnyomás-betegség.", "Stabil angina pectoris, vasospasticus angina."],
    rp=[("$0", "Napi egyszer 5 mg."), ("$1", "Napi 10 mg.")],
    ell=["I95", ("I50", "Akut szívinfarktus utáni instabil szívelégtelenség.")],
    mh=["SZ03", "SZ04", "ID01"],
    ov=["J01FA09", "C10AA01", "X4"],
    til=[],
    mer=["Súlyos, elhúzódó vérnyomásesés, reflex tachycardia.",
         "Teendő: a beteget fektetni, folyadékpótlás, kalcium-glükonát iv."],
    r="2024.01.25.")
M["C08CA13"] = dict(ha=["lerkanidipin-hidroklorid {s}"],
    ter=["Enyhe és középsúlyos magasvérnyomás-betegség."],
    rp=[("$0", "Napi egyszer 10 mg, legalább 15 perccel étkezés előtt.")],
    ell=["I95", "K72", "N18"],
    mh=["SZ03", "SZ04"],
    ov=["X4"],
    til=["J01FA09"],
    mer=["Vérnyomásesés. Tüneti kezelés."],
    r="2024.01.25.")

M["C03AA03"] = dict(ha=["hidroklorotiazid {s}"],
    ter=["Magasvérnyomás-betegség, ödémák."],
    rp=[("$0", "Napi egyszer 12,5-25 mg reggel.")],
    ell=["N18", "E87"],
    mh=["ID02", "SZ02"],
    ov=["M01A", "C09AA0"],
    til=[],
    mer=["Kiszáradás, elektrolitzavar. Folyadék- és elektrolitpótlás."],
    r="2023.06.30.")

M["J01CA04"] = dict(ha=["amoxicillin-trihidrát {s}"],
    ter=["Érzékeny kórokozók okozta felső és alsó légúti, húgyúti, bőr- és",
         "lágyrészfertőzések."],
    rp=[("$0", "Naponta háromszor 500 mg, vagy kétszer 1000 mg."),
        ("$3", ["A kúrát akkor is be kell fejezni, ha a panaszok megszűntek."])],
    ell=[("T887", "Penicillin-túlérzékenység.")],
    mh=["EM02", "BO01"],
    ov=["B01AA07"],
    til=[],
    mer=["Gyomor-bélrendszeri tünetek. Tüneti kezelés, hemodialízissel eltávolítható."],
    r="2023.11.11.")
M["J01CR02"] = dict(ha=["amoxicillin-trihidrát!{s}", ("klavulánsav@125 mg", "Kálium-klavulanát formájában."), ("", "A két hatóanyag aránya 7:1.")],
    components=["J01CA04", ("J01CR02", "Béta-laktamáz-gátlóval.")],
    ter=["Béta-laktamáz-termelő kórokozók okozta légúti, fül-orr-gégészeti,",
         "húgyúti, bőr- és lágyrészfertőzések."],
    rp=[("$0", "Naponta kétszer 1 filmtabletta, étkezés elején."),
        ("$3", ["A kúrát akkor is be kell fejezni, ha a panaszok megszűntek."])],
    ell=["T887", "K72"],
    mh=["EM02", "EM01", "BO01", "MA01"],
    ov=["B01AA07"],
    til=[],
    mer=["Gyomor-bélrendszeri tünetek, folyadék- és elektrolitzavar. Tüneti kezelés."],
    r="2023.11.11.")
M["J01FA09"] = dict(ha=["klaritromicin {s}"],
    ter=["Alsó és felső légúti fertőzések, bőr- és lágyrészfertőzések.",
         "Helicobacter pylori eradikációja."],
    rp=[("$0", "Naponta kétszer 250-500 mg.")],
    ell=["K72", "T887"],
    mh=["EM01", "EM02", "ID01"],
    ov=["B01AA", "N05CD08", "X1"],
    til=[("C10AA01", "Rhabdomyolysis veszélye!"), "C10AA05"],
    mer=["Gyomor-bélrendszeri tünetek. Tüneti kezelés."],
    r="2023.10.01.")
M["J01FA10"] = dict(ha=["azitromicin-dihidrát {s}"],
    ter=["Felső és alsó légúti fertőzések, bőrfertőzések."],
    rp=[("$0", "Napi egyszer 500 mg, 3 napig.")],
    ell=["K72", "T887"],
    mh=["EM02", "EM01"],
    ov=["B01AA07"],
    til=[],
    mer=["Halláscsökkenés, hányinger. Tüneti kezelés."],
    r="2023.10.01.")

M["R06AE07"] = dict(_AH, ha=["cetirizin-dihidroklorid {s}"],
    rp=[("$0", "Napi egyszer 10 mg.")], r="2023.05.05.")
M["R06AX13"] = dict(_AH, ha=["loratadin {s}"],
    rp=[("$0", "Napi egyszer 10 mg.")], r="2023.05.05.")
M["R06AX27"] = dict(_AH, ha=["dezloratadin {s}"],
    rp=[("$0", "Napi egyszer 5 mg.")], r="2023.05.05.")

M["V06DB"] = dict(components=["V06DB"],
    ha=["fehérje, szénhidrát, zsír, vitaminok és ásványi anyagok"],
    ter=["Kiegészítő vagy teljes értékű tápszer alultáplált vagy alultápláltság",
         "veszélyének kitett betegeknek."],
    rp=[("$3", ["Naponta 1-3 üveggel, a napi energiaigénynek megfelelően.",
                "Bontás után hűtőben tárolva 24 órán belül fogyassza el."])],
    ell=[], mh=["EM02"], ov=[], til=[],
    mer=[],
    r="2023.04.01.")
M["V07AY"] = dict(components=["V07AY"],
    ha=["nem gyógyszer, segédanyag"],
    ter=["Gyógyszerkészítéshez vagy ápoláshoz felhasznált termék."],
    rp=[], ell=[], mh=[], ov=[], til=[], mer=[], r="2023.04.01.")
