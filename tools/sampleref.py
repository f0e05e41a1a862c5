"""The reference pages' part of the sample database: the FoNo formulary, the
medical aids, the subsidy lists (rend2.ful) and the doctor's own magistral
recipes. build() reads the sources into the model, render() adds the files,
check() checks a data directory's files of this part.
"""
import os
import random
import re
import runpy

import samplemodel as sm
import samplewrite as sw

ENC = "cp1250"
SE_FIELDS = 25
SE_CODE_WIDTH = 10       # an aid's ISO code: its group padded to 10 digits, then a serial
SE_REMARK_CODE = 11      # semegj.dat codes are kept in 12 bytes with the terminator
SE_KINDS = 5
MAGI_DIR = "magi"


# ------------------------------------------------------------------ build

def _aid(group, name1, name2, price, tb=0, emelt=0, kiemelt=0, kgy=False, hm=False, uzemi=False,
         wear=("12", "0", "0"), qty=("1", "0", "0"), ttt=None):
    return dict(group=group, name1=name1, name2=name2, price=price, tb=tb, emelt=emelt,
                kiemelt=kiemelt, kgy=kgy, hm=hm, uzemi=uzemi, wear=wear, qty=qty, ttt=ttt)


def _load_rend2(path):
    rows = []
    with open(path, encoding="utf-8") as f:
        for n, line in enumerate(f.read().split("\n"), 1):
            if not line.strip() or line.startswith("#"):
                continue
            text = line.lstrip(" ")
            depth = (len(line) - len(text)) // 2
            if rows and depth > rows[-1][0] + 1 or not rows and depth:
                raise sm.SourceError("%s:%d: indented more than one level below the line before" % (path, n))
            rows.append((depth, text.rstrip()))
    return rows


_SYL = ["ba", "de", "ko", "la", "mi", "no", "ra", "si", "tu", "ve", "za", "ge", "fo", "pe", "ri"]
_WORDS = ["BETÉT", "HARISNYA", "KÖTSZER", "SZENZOR", "PÁRNA", "MATRAC", "SÍN", "ORTÉZIS", "TÁSKA",
          "MASZK", "KATÉTER", "ZSÁK"]


def _full_scale_aids(groups, aids):
    """Ten synthetic groups under every second-level group, 60 aids in each:
    about 6,600 aids for the name search."""
    rng = random.Random(20240302)
    parents = sorted(code for code, _ in groups if len(code) == 4)
    for parent in parents:
        for k in range(10):
            code = "%s%02d" % (parent, 50 + k)
            groups.append((code, "%s eszközcsoport %d" % (parent, k + 1)))
            for _ in range(60):
                word = rng.choice(_WORDS)
                maker = "".join(rng.choice(_SYL) for _ in range(3)).upper()
                price = rng.randint(5, 900) * 100
                aids.append(_aid(code, "%s %s" % (word, maker), "%d db" % rng.choice((1, 10, 30, 60)),
                                 price, tb=price * rng.choice((50, 70, 90)) // 100, kgy=rng.random() < 0.5))


_BNO_WORDS = ["gyulladása", "daganata", "sérülése", "fertőzése", "elégtelensége", "rendellenessége",
              "szűkülete", "vérzése", "fekélye", "ciszta", "betegsége", "túltengése"]
_BNO_ORGANS = ["A máj", "A vese", "A gyomor", "A bőr", "A szem", "A fül", "A tüdő", "A szív", "Az ízület",
               "A csont", "Az ideg", "A nyirokcsomó", "A pajzsmirigy", "A hasnyálmirigy", "Az ér"]


def _full_scale_bno(tree):
    """A chapter for every letter whose chapter the sample lacks, ten blocks
    in each, ten categories in a block and eight codes in a category, beside
    the sample's own nodes: about 15,000 nodes, the size of the whole BNO
    table."""
    rng = random.Random(20240303)
    seen = {code for code, _, _ in tree}
    for letter in "ABCDEFGHIJKLMNOPQRSTVWXYZ":
        chapter = "%s00-%s99" % (letter, letter)
        if chapter in seen:
            continue
        tree.append((chapter, "%s fejezet betegségei" % letter, 0))
        for b in range(0, 100, 10):
            block = "%s%02d-%s%02d" % (letter, b, letter, b + 9)
            if block in seen:
                continue
            tree.append((block, "%s%02d csoport" % (letter, b), 1))
            for k in range(b, b + 10):
                category = "%s%02d" % (letter, k)
                if category in seen:
                    continue
                organ = rng.choice(_BNO_ORGANS)
                tree.append((category, "%s %s" % (organ, rng.choice(_BNO_WORDS)), 2))
                for d in range(8):
                    tree.append(("%s%d0" % (category, d), "%s %s, %d. forma" % (organ, rng.choice(_BNO_WORDS), d + 1), 3))


def build(model, source, scale):
    fono = runpy.run_path(os.path.join(source, "fono.py"))
    se = runpy.run_path(os.path.join(source, "seged.py"), init_globals={"A": _aid})
    groups, aids = list(se["GROUPS"]), list(se["AIDS"])
    if scale == "full":
        _full_scale_aids(groups, aids)
        _full_scale_bno(model["bno"]["tree"])
    model["fono"] = (fono["TREE"], fono["ITEMS"])
    model["se"] = (groups, aids, se["REMARKS"])
    model["rend2"] = _load_rend2(os.path.join(source, "rend2.txt"))
    model["magi"] = runpy.run_path(os.path.join(source, "magi.py"))["RECIPES"]


# ----------------------------------------------------------------- render

def _lines(lines, what):
    return sw.text_file(lines, what)


def render_fono(model, files):
    tree, items = model["fono"]
    items = sorted(items, key=lambda it: sm.name_order(it["name"]))
    names = [it["name"] for it in items]
    if len(set(names)) != len(names):
        raise sw.WriteError("fono: an item name is given twice")
    body, offsets = bytearray(), []
    for it in items:
        code = it["code"]
        if len(code) != 9 or not code.isdigit():
            raise sw.WriteError("fono: %s: the code %r is not 9 digits" % (it["name"], code))
        offsets.append(len(body))
        lines = ["#1 " + it["name"], code] + list(it["hidden"]) + ["#2"] + list(it["body"])
        body += _lines(lines, "fono.dat")
    files["fono.dat"] = bytes(body)
    files["fonoidx.dat"] = _lines([str(o) for o in offsets], "fonoidx.dat")
    files["fononev.dat"] = _lines(names, "fononev.dat")

    rows = []

    def walk(nodes, depth):
        for node in nodes:
            if isinstance(node, tuple):
                rows.append((depth, node[0]))
                walk(node[1], depth + 1)
            else:
                if node not in names:
                    raise sw.WriteError("fono: the tree names %r, which has no monograph" % node)
                rows.append((depth, node))
    for group, members in tree:
        rows.append((0, group))
        walk(members, 1)
    files["fononr.txt"] = sw.tree_file(rows, "fononr.txt")


def aid_code(aid, serial):
    return aid["group"].ljust(SE_CODE_WIDTH, "0") + "%03d" % serial


def se_fields(aid, code, ttt):
    flag = lambda on: "I" if on else "N"
    price, tb, emelt, kiemelt = aid["price"], aid["tb"], aid["emelt"], aid["kiemelt"]
    payable = lambda subsidy: str(price - subsidy) if price else "0"
    return [code, ttt, aid["name1"], aid["name2"], str(price), str(tb), str(emelt), str(kiemelt), "",
            flag(aid["hm"]), flag(aid["kgy"]), flag(aid["uzemi"]), flag(kiemelt > 0), flag(emelt > 0),
            flag(aid["kgy"]), aid["wear"][0], aid["wear"][1], aid["wear"][2],
            aid["qty"][0], aid["qty"][1], aid["qty"][2],
            payable(tb), payable(emelt) if emelt else "0", payable(kiemelt) if kiemelt else "0", ""]


def render_se(model, files):
    groups, aids, remarks = model["se"]
    groups = sorted(groups)
    codes = [c for c, _ in groups]
    if len(set(codes)) != len(codes):
        raise sw.WriteError("se: a group code is given twice")
    known = set(codes)
    rows = []
    for code, name in groups:
        depth = sum(1 for n in range(1, len(code)) if code[:n] in known)
        rows.append((depth, name))
    files["senrend2.dat"] = sw.tree_file(rows, "senrend2.dat")
    files["sekod2.dat"] = _lines(codes, "sekod2.dat")

    serials, lines = {}, []
    for n, aid in enumerate(aids):
        if aid["group"] not in known:
            raise sw.WriteError("se: %s has no group %s" % (aid["name1"], aid["group"]))
        serials[aid["group"]] = serials.get(aid["group"], 0) + 1
        code = aid_code(aid, serials[aid["group"]])
        ttt = aid["ttt"] or "%09d" % (380000000 + 37 * (n + 1))
        lines.append((code, se_fields(aid, code, ttt)))
    lines.sort(key=lambda cf: cf[0])
    body, starts = bytearray(), []
    for code, fields in lines:
        starts.append((code, len(body)))
        body += _lines(["\t".join(fields)], "se.dat")
    files["se.dat"] = bytes(body)
    pos = []
    for code in codes:
        first = next((o for c, o in starts if c.startswith(code)), None)
        if first is None:
            raise sw.WriteError("se: the group %s has no aid" % code)
        pos.append(str(first))
    files["sepos.dat"] = _lines(pos, "sepos.dat")
    files["senev.dat"] = _lines(["%s %s" % (f[2], f[3]) for _, f in lines], "senev.dat")
    files["seiso.dat"] = _lines([code for code, _ in lines], "seiso.dat")

    for code, kind, text in remarks:
        if len(code) > SE_REMARK_CODE or not 0 <= kind < SE_KINDS:
            raise sw.WriteError("se: bad remark %r" % ((code, kind),))
    files["semegj.dat"] = _lines(["%s\t%d\t%s" % r for r in sorted(remarks)], "semegj.dat")


# The public-care list as the detailed list's "Közgyógy listához ad" leaves
# it: the first package of each of these drugs.
KGY_DRUGS = ["RAMIPRIL-PANNON 5 MG TABLETTA", "METFORMIN-PANNON 1000 MG FILMTABLETTA"]
KGY_FILE = "kgy.txt"


def render_kgy(model, files):
    products = {p["name"]: p for p in model["products"]}
    atc_names = dict(model["atc"])   # the ATC tree's texts: the active ingredient
    records = []
    for name in KGY_DRUGS:
        p = products.get(name)
        if not p or not p.get("packs"):
            raise sw.WriteError("kgy: no package of %r" % name)
        pack = p["packs"][0]
        form = pack["fields"][17]
        records.append(";".join([p["key"][:8], pack["ttt"], name.split(" ")[0] + " " + pack["text"], form,
                                 atc_names[sm.atc_internal(p["atc"])] + " "]))
    files[KGY_FILE] = _lines(records, KGY_FILE)


def render(model, files):
    render_kgy(model, files)
    render_fono(model, files)
    render_se(model, files)
    files["rend2.ful"] = sw.tree_file(model["rend2"], "rend2.ful")
    recipes = model["magi"]
    files[MAGI_DIR + "/MagiList.txt"] = _lines(sorted(recipes, key=sm.name_order), "MagiList.txt")
    for name, lines in recipes.items():
        files[MAGI_DIR + "/" + name] = _lines(lines, "recipe " + name)


# ------------------------------------------------------------------ check

def _nevrend_names(c):
    data = c.raw("nevrend.dat", required=False) or b""
    return [data[i:i + 48].decode(ENC, "replace").rstrip() for i in range(0, len(data), 50)]


def _tree_depths(c, name, lines):
    depths, prev = [], -1
    for n, line in enumerate(lines):
        text = line.lstrip("\t ")
        d = len(line) - len(text)
        if d > prev + 1:
            c.err("%s:%d: more than one level below the line before" % (name, n + 1))
        depths.append(d)
        prev = d
    return depths


def check_fono(c):
    idx, names, tree = c.lines("fonoidx.dat"), c.lines("fononev.dat"), c.lines("fononr.txt")
    data = c.raw("fono.dat")
    if None in (idx, names, tree, data):
        return
    if len(idx) != len(names):
        c.err("fonoidx.dat: %d offsets for %d names" % (len(idx), len(names)))
    for i, off in enumerate(idx):
        if not off.isdigit() or int(off) >= len(data) or (int(off) and data[int(off) - 2:int(off)] != b"\r\n"):
            c.err("fonoidx.dat:%d: %r is not the start of a line of fono.dat" % (i + 1, off))
            continue
        rec = data[int(off):].split(b"\r\n")
        if b"#1" not in rec[0]:
            c.err("fono.dat: record %d does not begin with its #1 line" % i)
        elif not (len(rec) > 1 and rec[1].isdigit() and len(rec[1]) == 9):
            c.err("fono.dat: record %d: the title line %r is not a 9-digit code" % (i, rec[1:2]))
        else:
            rest = rec[2:]
            end = next((n for n, line in enumerate(rest) if b"#1" in line), len(rest))
            if not any(b"#2" in line for line in rest[:end]):
                c.err("fono.dat: record %d has no #2 line" % i)
    _tree_depths(c, "fononr.txt", tree)
    known = set(names)
    leaves = [line.lstrip("\t") for n, line in enumerate(tree)
              if n + 1 == len(tree) or len(tree[n + 1]) - len(tree[n + 1].lstrip("\t")) <= len(line) - len(line.lstrip("\t"))]
    for leaf in leaves:
        if leaf not in known:
            c.err("fononr.txt: the item %r is not in fononev.dat" % leaf)


def check_se(c):
    tree, kod, pos = c.lines("senrend2.dat"), c.lines("sekod2.dat"), c.lines("sepos.dat")
    nev, iso, megj = c.lines("senev.dat"), c.lines("seiso.dat"), c.lines("semegj.dat")
    data = c.raw("se.dat")
    if None in (tree, kod, pos, nev, iso, megj, data):
        return
    _tree_depths(c, "senrend2.dat", tree)
    if not len(tree) == len(kod) == len(pos):
        c.err("se: %d tree nodes, %d group codes, %d offsets" % (len(tree), len(kod), len(pos)))
    if kod != sorted(kod):
        c.err("sekod2.dat: the group codes are not in ascending order")
    lines = data.split(b"\r\n")
    if lines and lines[-1] == b"":
        lines.pop()
    starts, o = {}, 0
    codes = []
    for n, line in enumerate(lines):
        starts[o] = n
        fields = line.decode(ENC, "replace").split("\t")
        if len(fields) < SE_FIELDS:
            c.err("se.dat:%d: %d fields, at least %d wanted" % (n + 1, len(fields), SE_FIELDS))
        codes.append(fields[0])
        o += len(line) + 2
    if codes != sorted(codes):
        c.err("se.dat: the aids are not grouped in code order")
    for g, (code, off) in enumerate(zip(kod, pos)):
        n = starts.get(int(off)) if off.isdigit() else None
        if n is None or not codes[n].startswith(code) or (n and codes[n - 1].startswith(code)):
            c.err("sepos.dat:%d: %r is not the first aid of the group %s" % (g + 1, off, code))
    if len(nev) != len(iso):
        c.err("senev.dat and seiso.dat: %d names, %d codes" % (len(nev), len(iso)))
    prev = ""
    for n, line in enumerate(megj):
        parts = line.split("\t", 2)
        if len(parts) != 3 or not parts[1].isdigit() or not 0 <= int(parts[1]) < SE_KINDS:
            c.err("semegj.dat:%d: not CODE<TAB>KIND 0-4<TAB>TEXT" % (n + 1))
            continue
        if len(parts[0]) > SE_REMARK_CODE or parts[0] < prev:
            c.err("semegj.dat:%d: the code %r is too long or out of order" % (n + 1, parts[0]))
        prev = parts[0]


def check_rend2(c):
    lines = c.lines("rend2.ful")
    if lines is None:
        return
    names = _nevrend_names(c)
    for n, (line, depth) in enumerate(zip(lines, _tree_depths(c, "rend2.ful", lines))):
        word = line.lstrip("\t ").split(" ")[0]
        if depth == 2 and not any(word in name for name in names):
            c.err("rend2.ful:%d: no drug name contains %r" % (n + 1, word))


def check_magi(c):
    folder = os.path.join(c.dir, MAGI_DIR)
    if not os.path.isdir(folder):
        return
    path = os.path.join(folder, "MagiList.txt")
    if not os.path.exists(path):
        c.err("magi: MagiList.txt missing")
        return
    with open(path, "rb") as f:
        names = [n.decode(ENC, "replace") for n in f.read().split(b"\r\n") if n]
    for name in names:
        if not os.path.exists(os.path.join(folder, name)):
            c.err("magi: the recipe %r has no file" % name)


def check_kgy(c):
    lines = c.lines(KGY_FILE)
    for n, line in enumerate(lines or [], 1):
        fields = line.split(";")
        if len(fields) != 5 or not re.fullmatch(r"[0-9]{9}", fields[1]):
            c.err("%s:%d: not five fields with a 9-digit TTT code: %r" % (KGY_FILE, n, line))


def check(c):
    check_kgy(c)
    check_fono(c)
    check_se(c)
    check_rend2(c)
    check_magi(c)
