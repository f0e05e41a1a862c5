# Products of the interaction examples (added to products.py); fields as
# there. VELMOSPIRON sorts among the other VELMO products.
PRODUCTS = [
D("VELMOSPIRON 25 MG FILMTABLETTA", "C03DA01", s="25 mg", form="FILMTABL", packs=[
    P("25 mg filmtabletta 20x", 690, tb=350, days="20,0", r="255"),
    P("25 mg filmtabletta 100x", 2890, tb=1750, days="100,0", r="255")]),
]
