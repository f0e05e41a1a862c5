# The medical aids of the sample: the group tree (senrend2.dat, sekod2.dat,
# sepos.dat), the aids (se.dat, senev.dat, seiso.dat) and the remarks
# (semegj.dat).
#
# GROUPS: (code, name); the tree nests a code under the longest code that
# begins it, and lists codes in ascending order (tree order = sekod2.dat order).
#
# AIDS: A(group, name1, name2, price, tb=0, emelt=0, kiemelt=0, kgy=False,
#         hm=False, uzemi=False, wear=("12", "0", "0"), qty=("1", "0", "0"),
#         ttt=None)
#   group   the group the aid belongs to; its 13-digit ISO code is the group
#           code padded with zeros to 10 digits and a 3-digit serial
#   price   full price (0: no price information); tb: normative subsidy
#   emelt / kiemelt   subsidy on a raised / highlighted indication (0: none)
#   kgy     public care; the flags are written 'I' (igen) and 'N' (nem)
#   wear    wear-out months: normative, raised, highlighted
#   qty     prescribable quantity: normative, raised, highlighted
#
# REMARKS: (code, kind, text); kind 0 Normatív, 1 EÜ emelt, 2 EÜ kiemelt,
# 3 Egyedi méltányosság, 4 Kölcsönözhető; "~~" in a text is a line break.

GROUPS = [
    ("04", "Személyes gyógykezelést segítő eszközök"),
    ("0403", "Légzésterápiás segédeszközök"),
    ("040306", "Inhalátorok, porlasztók"),
    ("0406", "Keringési zavarok kezelésére szolgáló eszközök"),
    ("040606", "Kompressziós harisnyák"),
    ("0424", "Testi állapot mérésére szolgáló eszközök"),
    ("042424", "Vércukorszint-mérők és tartozékaik"),
    ("09", "Személyes gondozást és védelmet szolgáló segédeszközök"),
    ("0903", "Ruházat és lábbeli"),
    ("090342", "Gyógycipők"),
    ("0927", "Vizeletgyűjtők"),
    ("092704", "Vizeletgyűjtő zacskók"),
    ("0930", "Nedvszívó inkontinenciatermékek"),
    ("093004", "Felnőtt pelenkák, betétek"),
    ("12", "Személyes mobilitást segítő eszközök"),
    ("1203", "Egykezes járássegítő eszközök"),
    ("120303", "Könyökmankók"),
    ("120309", "Járóbotok"),
    ("1206", "Kétkezes járássegítő eszközök"),
    ("120606", "Járókeretek"),
    ("1222", "Kerekesszékek"),
    ("122203", "Kétkezes hajtású kézi kerekesszékek"),
    ("12220301", "Standard kerekesszékek"),
    ("12220302", "Könnyített kerekesszékek"),
    ("22", "Kommunikációs és információs segédeszközök"),
    ("2206", "Hallókészülékek"),
    ("220603", "Fül mögötti hallókészülékek"),
    ("2206030001", "Digitális fül mögötti hallókészülékek"),
]

AIDS = [
    A("040306", "PORLASZTÓ KOMPRESSZOROS", "felnőtt és gyermek maszkkal", 14900, tb=10430,
      kiemelt=13410, kgy=True, wear=("36", "0", "36"), qty=("1", "0", "1")),
    A("040306", "PORLASZTÓ ULTRAHANGOS", "hordozható, akkumulátoros", 24500, tb=12250,
      wear=("36", "0", "0")),
    A("040606", "KOMPRESSZIÓS HARISNYA II. OSZT.", "térdig érő (AD), nyitott orrú", 9800, tb=4900,
      emelt=8820, kgy=True, wear=("6", "6", "0"), qty=("2", "2", "0")),
    A("040606", "KOMPRESSZIÓS HARISNYA II. OSZT.", "combig érő (AG), szilikonos pánttal", 13600,
      tb=6800, emelt=12240, kgy=True, wear=("6", "6", "0"), qty=("2", "2", "0")),
    A("042424", "VÉRCUKORSZINTMÉRŐ KÉSZÜLÉK", "tesztcsík nélkül", 6900, tb=5520, kiemelt=6900,
      kgy=True, wear=("36", "0", "36"), qty=("1", "0", "1")),
    A("042424", "VÉRCUKOR TESZTCSÍK", "50 db", 4950, tb=2475, kiemelt=4455, kgy=True,
      wear=("0", "0", "0"), qty=("2", "0", "8")),
    A("042424", "VÉRCUKOR LÁNDZSA", "100 db", 0, wear=("0", "0", "0"), qty=("0", "0", "0")),
    A("090342", "GYÓGYCIPŐ", "egyedi méretvétel alapján, pár", 42000, tb=37800, kgy=True,
      wear=("12", "0", "0")),
    A("092704", "VIZELETGYŰJTŐ ZACSKÓ", "2000 ml, leeresztő szeleppel, 30 db", 5400, tb=4860,
      kgy=True, wear=("0", "0", "0"), qty=("3", "0", "0")),
    A("093004", "INKONTINENCIA BETÉT", "közepes nedvszívó képességű, 30 db", 3900, tb=3120, kgy=True,
      wear=("0", "0", "0"), qty=("3", "0", "0")),
    A("093004", "FELNŐTT PELENKA", "M méret, éjszakai, 30 db", 6600, tb=5280, kgy=True,
      wear=("0", "0", "0"), qty=("3", "0", "0")),
    A("120303", "KÖNYÖKMANKÓ", "állítható magasságú, alumínium, db", 4200, tb=2940, kgy=True,
      uzemi=True),
    A("120309", "JÁRÓBOT", "T-fogantyús, állítható", 2900, tb=1450, uzemi=True),
    A("120606", "JÁRÓKERET", "összecsukható, kerekek nélkül", 12000, tb=9000, kgy=True,
      wear=("36", "0", "0")),
    A("120606", "GÖRGŐS JÁRÓKERET", "négykerekű, fékkel és ülőkével", 38500, tb=26950,
      emelt=34650, kgy=True, wear=("36", "36", "0")),
    A("12220301", "KEREKESSZÉK STANDARD", "ülésszélesség 42 cm", 68000, tb=61200, kgy=True,
      hm=True, wear=("48", "0", "0")),
    A("12220301", "KEREKESSZÉK STANDARD", "ülésszélesség 46 cm", 69500, tb=62550, kgy=True,
      hm=True, wear=("48", "0", "0")),
    A("12220302", "KEREKESSZÉK KÖNNYÍTETT", "alumínium vázas, levehető lábtartóval", 118000,
      tb=94400, emelt=112100, kgy=True, hm=True, wear=("60", "60", "0")),
    A("2206030001", "HALLÓKÉSZÜLÉK DIGITÁLIS", "fül mögötti, 4 csatornás", 96000, tb=72000,
      kiemelt=86400, kgy=True, wear=("60", "0", "60")),
]

REMARKS = [
    ("040606", 1, "Emelt támogatás: mélyvénás trombózis utáni állapot, krónikus vénás elégtelenség~~"
                  "vagy lymphoedema, angiológus szakorvos javaslatára."),
    ("042424", 2, "Kiemelt támogatás inzulinnal kezelt cukorbetegnek,~~diabetológus szakorvos javaslatára."),
    ("093004", 0, "Havonta legfeljebb 3 csomag rendelhető, urológus vagy nőgyógyász javaslatára."),
    ("1222", 4, "A kerekesszék kölcsönözhető; a kölcsönzés ideje alatt új eszköz nem rendelhető."),
    ("12220301", 3, "Egyedi méltányosság a kihordási időn belüli csere esetén kérhető."),
]
