"""Reads the readable sample sources and builds the database in memory.

Everything here is text (str); samplewrite turns it into Windows-1250 bytes.
"""
import os
import random
import re
import runpy

LEVEL_LENGTHS = (1, 3, 4, 6, 8)
NAME_WIDTH = 48          # nevrend.dat: 50 bytes a record with CR LF
KEY_WIDTH = 10           # KOD.DAT drug key field
TAGS = ("#ar", "#ha", "#ter", "#rp", "#ell", "#mh", "#ov", "#til", "#mer", "#r", "#nev")
PACK_TERMINATORS = [";"] * 8 + ["^", "@", "#", "$", "*", "[", "]", "{", "}", "(", ")",
                                "\u0142", "@", "<", ">", ""]
RAISED_MARKS = "_&*"


class SourceError(Exception):
    pass


def atc_internal(code):
    """C09AA05 -> 'C09A A05': the code tables keep a blank after the 4th character."""
    return code if len(code) <= 4 else code[:4] + " " + code[4:]


_FOLD = str.maketrans("ÁÉÍÓÖŐÚÜŰáéíóöőúüű", "AEIOOOUUUaeiooouuu")


def name_order(name):
    """Sort key of the name order file: letters without accents first, so that
    'ÁCS' sorts among the A's; ties keep a fixed byte order."""
    return (name.translate(_FOLD).upper(), name)


# ---------------------------------------------------------------- sources

def _read_lines(path):
    try:
        with open(path, encoding="utf-8") as f:
            lines = f.read().split("\n")
    except OSError as e:
        raise SourceError("%s: %s" % (path, e))
    out = []
    for n, line in enumerate(lines, 1):
        if not line.strip() or line.lstrip().startswith("#"):
            continue
        out.append((n, line.rstrip()))
    return out


def _read_table(path, indented=False):
    rows = []
    for n, line in _read_lines(path):
        depth = 0
        if indented:
            stripped = line.lstrip(" ")
            depth = (len(line) - len(stripped)) // 2
            line = stripped
        if "\t" not in line:
            raise SourceError("%s:%d: expected CODE<TAB>TEXT" % (path, n))
        code, text = line.split("\t", 1)
        rows.append((code.strip(), text.strip(), depth))
    return rows


def load_messages(path):
    msgs = {}
    for n, line in _read_lines(path):
        num, _, text = line.partition("\t")
        if not num.isdigit() or not text.strip():
            raise SourceError("%s:%d: expected NUMBER<TAB>TEXT" % (path, n))
        if int(num) in msgs:
            raise SourceError("%s:%d: message %s given twice" % (path, n, num))
        msgs[int(num)] = text.strip()
    return msgs


def load_atc(path):
    nodes = {}
    for code, name, _ in _read_table(path):
        if len(code) not in (1, 3, 4, 5, 7):
            raise SourceError("%s: ATC code %r has no level" % (path, code))
        nodes[atc_internal(code)] = name
    return nodes


def load_tree(path):
    rows = _read_table(path, indented=True)
    prev = -1
    for code, _, depth in rows:
        if depth > prev + 1:
            raise SourceError("%s: %s is indented more than one level below its parent" % (path, code))
        prev = depth
    return [(code, name, depth) for code, name, depth in rows]


def load_xgroups(path):
    groups = []
    for n, (code, text, _) in enumerate(_read_table(path), 1):
        if code != "X%d" % n:
            raise SourceError("%s: groups must be X1, X2, ... in order (found %s)" % (path, code))
        groups.append([atc_internal(p.strip()) for p in text.split(",") if p.strip()])
    return groups


def load_niche(path):
    out = []
    for code, name, _ in _read_table(path):
        if not code.isdigit() or int(code) <= 0:
            raise SourceError("%s: NICHE id %r is not a positive number" % (path, code))
        out.append((int(code), name))
    return out


def load_rend(path):
    """rend.txt: a block is 'KEY<TAB>title' followed by its text lines; an
    empty line ends it."""
    blocks, cur = [], None
    with open(path, encoding="utf-8") as f:
        for n, line in enumerate(f.read().split("\n"), 1):
            line = line.rstrip()
            if line.startswith("#"):
                continue
            if not line:
                cur = None
                continue
            if cur is None:
                key, _, title = line.partition("\t")
                if not title:
                    raise SourceError("%s:%d: a block starts with KEY<TAB>title" % (path, n))
                cur = (key, title, [])
                blocks.append(cur)
            else:
                cur[2].append(line)
    return blocks


def load_help(path):
    with open(path, encoding="utf-8") as f:
        return [line.rstrip() for line in f.read().split("\n") if not line.startswith("//")]


# --------------------------------------------------------------- products

class Pack(dict):
    pass


class Product(dict):
    pass


def P(text, price, **kw):
    p = Pack(text=text, price=price)
    p.update(kw)
    return p


def D(name, atc, **kw):
    d = Product(name=name, atc=atc)
    d.update(kw)
    return d


def parse_eu(expr):
    """'_12,_13=1800+I4=2100' -> [(['_12', '_13'], 1800), (['I4'], 2100)]."""
    if expr == "-":
        return []
    groups = []
    for g in expr.split("+"):
        pts, eq, amount = g.partition("=")
        if not eq or not amount.isdigit():
            raise SourceError("EÜ expression %r: group %r is not POINTS=AMOUNT" % (expr, g))
        points = pts.split(",")
        for p in points:
            if not re.fullmatch(r"[_&*]?I?[0-9]+[a-z]?", p):
                raise SourceError("EÜ expression %r: bad point %r" % (expr, p))
        groups.append((points, int(amount)))
    return groups


def _items(seq):
    """Monograph items: 'x' or ('x', remark) or ('x', [remarks]) -> (x, [remarks])."""
    for it in seq:
        if isinstance(it, tuple):
            text, rem = it
            yield text, ([rem] if isinstance(rem, str) else list(rem))
        else:
            yield it, []


def _with_remarks(seq, conv=lambda s: s):
    lines = []
    for text, remarks in _items(seq):
        if text != "":
            lines.append(conv(text))
        for r in remarks:
            lines += ["$2", r]
    return lines


def _code(c):
    return c if re.fullmatch(r"X[0-9]+", c) else atc_internal(c)


def _ingredient(line):
    """The active ingredient a '#ha' template names: the text before the
    strength, the '{s}' or the '@'/'!' separator."""
    text = re.split(r"[@!{]| [0-9]", line, maxsplit=1)[0]
    return text.strip()


def _num(text):
    m = re.match(r"[0-9]+(\.[0-9]*)?", text.replace(",", ".", 1))
    return float(m.group(0)) if m else 0.0


def pack_fields(prod, pk):
    """The 24 fields of one package line."""
    groups = parse_eu(pk.get("eu", "-"))
    raised = any(g[0][0][0] in RAISED_MARKS for g in groups)
    highlighted = any(g[0][0][0] not in RAISED_MARKS for g in groups)
    tb, pct = int(pk.get("tb", 0)), int(pk.get("pct", 0))
    subsidised = tb > 0 or pct > 0 or bool(groups)
    r = pk.get("r")
    if r is None:
        r = ("2" if tb > 0 or pct > 0 else "-") + ("2" if raised else "5") + ("1" if highlighted else "5")
    tfx = pk.get("tfx", ("0", "0", "0"))
    kgy = pk.get("kgy")
    if kgy is None:
        kgy = 1 if subsidised else 0
    flags = ["0"] * 17
    flags[0] = str(pk.get("cross", 2))
    flags[1] = str(pk.get("rend", "2"))
    flags[3] = str(kgy)
    flags[4] = str(pk.get("status", "0"))
    flags[6] = str(pk.get("hm", 0))
    flags[8] = str(pk.get("uzemi", 0))
    flags[9] = "1" if highlighted else "0"
    flags[10] = "1" if raised else "0"
    for i in range(3):
        flags[13 + i] = "3" if tfx[i] != "0" else "0"
    flags[16] = "0" if pk.get("new") else "1"
    db = pk.get("db")
    if db is None:
        m = re.search(r"([0-9]+)x", pk["text"])
        db = int(m.group(1)) if m else 1
    miha = pk.get("miha", ("0", "0", "0"))
    return [" " + pk["text"], str(pk["price"]), str(pct), str(tb), pk.get("days", "30,0"), "0",
            "".join(flags), "H" if pk.get("subst") else "x", pk.get("eu", "-"), r, "0",
            pk["ttt"], "-", pk.get("oep", "-"), tfx[0], tfx[1], tfx[2],
            pk.get("form") or prod.get("form", "TABL"), miha[0], miha[1], miha[2],
            pk.get("adag") or prod.get("adag", "9"), str(pk.get("niche", 0)), str(db)]


def pack_line(fields):
    return "".join(f + t for f, t in zip(fields, PACK_TERMINATORS))


def daily_cost_line(packs):
    """'full,payable' daily cost of the first package that has one."""
    for pk in packs:
        if pk.get("status", "0") == "1":
            continue
        days, price = _num(pk.get("days", "30,0")), float(pk["price"])
        if days <= 0 or price <= 0:
            continue
        tb, pct = float(pk.get("tb", 0)), float(pk.get("pct", 0))
        payable = price - tb if tb > 0 else price - price * pct * 0.01
        return "%.2f,%.2f" % (price / days, payable / days)
    return "0,0"


def record_lines(prod, mono):
    sect = dict(mono)
    for k in ("components", "ha", "ter", "rp", "ell", "mh", "ov", "til", "mer", "r"):
        if k in prod:
            sect[k] = prod[k]
    s = prod.get("s", "")
    lines = [prod["key"]]
    lines += _with_remarks(sect.get("components", [prod["atc"]]), atc_internal)
    lines += ["#ar", daily_cost_line(prod["packs"])]
    lines += [pack_line(pk["fields"]) for pk in prod["packs"]]
    lines += ["#ha"] + _with_remarks(sect.get("ha", []), lambda t: t.replace("{s}", s).strip())
    lines += ["#ter"] + list(sect.get("ter", []))
    lines.append("#rp")
    for kind, body in sect.get("rp", []):
        if kind != "raw":
            lines.append(kind)
        lines += [body] if isinstance(body, str) else list(body)
    lines += ["#ell"] + _with_remarks(sect.get("ell", []))
    lines += ["#mh"] + _with_remarks(sect.get("mh", []))
    lines += ["#ov"] + _with_remarks(sect.get("ov", []), _code)
    lines += ["#til"] + _with_remarks(sect.get("til", []), _code)
    lines += ["#mer"] + list(sect.get("mer", []))
    lines.append("#r")
    if sect.get("r") is not None:
        lines.append(sect["r"])
    lines.append("#nev")
    prod["ingredients"] = [_ingredient(t) for t, _ in _items(sect.get("ha", [])) if t]
    prod["ell_codes"] = [t for t, _ in _items(sect.get("ell", [])) if t]
    prod["mh_codes"] = [t for t, _ in _items(sect.get("mh", [])) if t]
    return lines


def product_kind(atc):
    if atc.startswith("V06D"):
        return "tap"
    if atc.startswith("V07A"):
        return "other"
    return "drug"


_SERIAL_DIGITS = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ"
# Key serials: 01..99, then every other pair of digits and letters (01..ZZ,
# 1295 products of one ATC code at most).
_SERIALS = ["%02d" % i for i in range(1, 100)] + [
    a + b for a in _SERIAL_DIGITS for b in _SERIAL_DIGITS if not (a.isdigit() and b.isdigit())]


def serial_text(n):
    if not 1 <= n <= len(_SERIALS):
        raise SourceError("more than %d products of one ATC code" % len(_SERIALS))
    return _SERIALS[n - 1]


def finish_products(products, monographs, first_ttt=200100000):
    serials, ttt = {}, 0
    for prod in products:
        atc = prod["atc"]
        serials[atc] = serials.get(atc, 0) + 1
        prod["key"] = atc_internal(atc).ljust(8) + prod.get("serial", serial_text(serials[atc]))
        prod["kind"] = product_kind(atc)
        for pk in prod["packs"]:
            ttt += 1
            pk.setdefault("ttt", "%09d" % (first_ttt + 113 * ttt))
            pk["fields"] = pack_fields(prod, pk)
    order = {"drug": 0, "tap": 1, "other": 2}
    products.sort(key=lambda p: (order[p["kind"]], name_order(p["name"])))
    for prod in products:
        mono = monographs.get(prod.get("mono", prod["atc"]))
        if mono is None:
            raise SourceError("%s: no monograph for %s" % (prod["name"], prod.get("mono", prod["atc"])))
        prod["lines"] = record_lines(prod, mono)
    return products


# -------------------------------------------------------------- full scale

_SYL = ["ba", "de", "ko", "la", "mi", "no", "ra", "si", "tu", "ve", "za", "ge", "fo", "pe", "ri",
        "sa", "to", "ki", "lo", "ma", "ne", "vi", "da", "ro"]
_FORMS = [("TABLETTA", "TABL", "tabletta"), ("FILMTABLETTA", "FILMTABL", "filmtabletta"),
          ("KEMÉNY KAPSZULA", "KAPSZ", "kemény kapszula"), ("RETARD TABLETTA", "RTABL", "retard tabletta")]
_STRENGTHS = ["1 MG", "2 MG", "5 MG", "10 MG", "20 MG", "25 MG", "40 MG", "50 MG", "100 MG", "250 MG",
              "500 MG"]


def _company(rng, used):
    while True:
        name = "".join(rng.choice(_SYL) for _ in range(rng.randint(2, 3))).upper()
        if name not in used:
            used.add(name)
            return name


def add_full_scale(atc, monographs, products):
    """About 10,000 products and 30,000 packages, all from a fixed seed. The
    synthetic substances hang under the sample's level-4 groups and share the
    text of a sample substance there; paracetamol (N02BE01) gets more than
    1200 products, so one substance node overflows the detailed list's limit."""
    rng = random.Random(20240301)
    substances = sorted(c for c in atc if len(c) == 8 and c.replace(" ", "") in monographs)
    for g in sorted({c[:6] for c in substances}):
        template = [c for c in substances if c.startswith(g)][0]
        for k in range(8):
            code = "%s%02d" % (g, 40 + k)
            if code in atc:
                continue
            atc[code] = "".join(rng.choice(_SYL) for _ in range(2)) + atc[template].split()[0][-5:]
            monographs[code.replace(" ", "")] = monographs[template.replace(" ", "")]
    all_subst = sorted(c for c in atc if len(c) == 8 and c.replace(" ", "") in monographs)
    have = {k: len([p for p in products if p["kind"] == k]) for k in ("drug", "tap", "other")}
    big, big_count = "N02B E01", 1250
    spread = 9800 - have["drug"] - big_count
    plan = [(c, spread // len(all_subst) + (1 if i < spread % len(all_subst) else 0))
            for i, c in enumerate(all_subst)]
    plan = [(c, n + (big_count if c == big else 0)) for c, n in plan]
    companies = set()
    made = []
    for code, n in plan:
        subst_name = atc[code].split()[0].upper()
        for _ in range(n):
            company = _company(rng, companies)
            form_name, form, pack_word = rng.choice(_FORMS)
            strength = rng.choice(_STRENGTHS)
            name = "%s-%s %s %s" % (subst_name, company, strength, form_name)
            if len(name) > NAME_WIDTH:
                name = "%s-%s %s" % (subst_name[:20], company, strength)
            packs = []
            for _ in range(rng.choice((1, 2, 3, 3, 3, 4, 5))):
                count = rng.choice((10, 14, 20, 28, 30, 60, 90, 100))
                price = rng.randint(4, 900) * 10
                pk = P("%s %s %dx" % (strength.lower(), pack_word, count), price,
                       days="%d,0" % count, form=form)
                kind = rng.random()
                if kind < 0.55:
                    pk["tb"] = price * rng.choice((25, 55, 80)) // 100
                elif kind < 0.7:
                    pk["pct"] = rng.choice((25, 55, 80))
                if rng.random() < 0.15:
                    pk["eu"] = "&7=%d" % (price * 7 // 10)
                if rng.random() < 0.08:
                    pk["status"] = "1"
                if rng.random() < 0.3:
                    pk["tfx"] = ("1%04d" % rng.randint(0, 300), "0", "0")
                pk["cross"] = rng.randint(0, 5)
                pk["rend"] = str(rng.randint(1, 8))
                pk["new"] = rng.random() < 0.05
                packs.append(pk)
            made.append(D(name, code.replace(" ", ""), s=strength.lower(), packs=packs, form=form))
    for kind, code, word, target in (("tap", "V06DB", "TÁPSZER", 150), ("other", "V07AY", "TERMÉK", 50)):
        for i in range(target - have[kind]):
            price = rng.randint(50, 900) * 10
            made.append(D("%s %s %d" % (_company(rng, companies), word, i + 1), code, form="FOLY", packs=[
                P("%d ml x 4 üveg" % rng.choice((125, 200)), price, pct=50, days="4,0", db=4,
                  rend="0", cross=0)]))
    for d in made:
        d["kind"] = product_kind(d["atc"])
    return made


# ------------------------------------------------------------------ build

def companions(source, name):
    """name and the sources that add to it, 'atc.txt' then 'atc_*.txt' in
    name order: a topic's own data can stand in a file of its own."""
    stem, ext = os.path.splitext(name)
    extra = sorted(f for f in os.listdir(source) if f.startswith(stem + "_") and f.endswith(ext))
    return [os.path.join(source, f) for f in [name] + extra]


def build(source, scale="sample"):
    def src(name):
        return os.path.join(source, name)

    model = {}
    model["messages"] = load_messages(src("messages.txt"))
    atc = {}
    for path in companions(source, "atc.txt"):
        atc.update(load_atc(path))
    model["ell"] = load_tree(src("ell.txt"))
    model["mh"] = load_tree(src("mh.txt"))
    model["xgroups"] = load_xgroups(src("xgroups.txt"))
    model["niche"] = load_niche(src("niche.txt"))
    model["rend"] = load_rend(src("rend.txt"))
    model["help"] = load_help(src("help.txt"))
    model["settings"] = runpy.run_path(src("settings.py"))
    model["dslist"] = [line for _, line in _read_lines(src("dslist.txt"))]
    monographs, products = {}, []
    for path in companions(source, "monographs.py"):
        monographs.update(runpy.run_path(path)["M"])
    for path in companions(source, "products.py"):
        products += runpy.run_path(path, init_globals={"D": D, "P": P})["PRODUCTS"]
    for prod in products:
        prod["packs"] = list(prod.get("packs", []))
        for pk in prod["packs"]:
            pk.setdefault("form", None)
    for prod in products:
        prod["kind"] = product_kind(prod["atc"])
    if scale == "full":
        products = products + add_full_scale(atc, monographs, products)
    model["products"] = finish_products(products, monographs)
    model["atc"] = sorted(atc.items(), key=lambda kv: kv[0].encode("cp1250"))
    model["counts"] = tuple(len([p for p in model["products"] if p["kind"] == k])
                            for k in ("drug", "tap", "other"))
    ingredients = sorted({i for p in model["products"] for i in p["ingredients"]}, key=name_order)
    model["ingredients"] = ingredients
    return model
