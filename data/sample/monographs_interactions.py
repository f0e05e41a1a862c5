# Record text of the interaction examples (added to monographs.py).
#
# Spironolactone: the ACE inhibitors and the angiotensin-II blockers name
# it (C03DA) among their caution codes, and it names them back (C09), so a
# patient taking both shows the caution pair in both directions; potassium
# supplements (A12BA, a group the ATC tree does not hold) are to be avoided.
M = {}

M["C03DA01"] = dict(ha=["spironolakton {s}"],
    ter=["Primer hyperaldosteronismus.",
         "Szívelégtelenség okozta ödéma, májcirrhosis ascitesszel.",
         "Rezisztens magasvérnyomás-betegség kiegészítő kezelése."],
    rp=[("$0", "Napi egyszer 25-50 mg, reggel."),
        ("$1", "Napi 200 mg."),
        ("$3", ["Kálium-tartalmú sópótlót, káliumpótlót csak orvosával egyeztetve szedjen.",
                "A szérum káliumszintjét rendszeresen ellenőrizni kell."])],
    ell=[("E875", "Hyperkalaemia (szérum kálium 5,0 mmol/l felett)."), "N18", "Z33"],
    mh=["EM01", "ID02", "BO01", "SZ02"],
    ov=[("C09", "Hyperkalaemia veszélye: a káliumszintet ellenőrizni kell."), "M01A"],
    til=[("A12BA", "Súlyos hyperkalaemia veszélye!")],
    mer=["Hányinger, szédülés, elektrolitzavar, hyperkalaemia.",
         "Teendő: a kezelés felfüggesztése, a kálium- és nátriumszint rendezése."],
    r="2024.01.15.")
