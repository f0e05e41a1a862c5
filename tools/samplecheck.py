"""Checks a data directory: every file format and every cross-file invariant
the readers rely on. It reads only the bytes on disk (not the generator's
model), so it also checks hand-made or damaged fixtures:

    gensample.py --check DIR

check_dir() returns a list of error texts; empty means the directory is sound.
"""
import os
import re

import samplebno
import sampleref
import samplerp

ENC = "cp1250"
TAGS = ("#ar", "#ha", "#ter", "#rp", "#ell", "#mh", "#ov", "#til", "#mer", "#r", "#nev")
LEVELS = (1, 3, 4, 6, 8)
PACK_TERMS = [";"] * 8 + ["^", "@", "#", "$", "*", "[", "]", "{", "}", "(", ")", "\u0142", "@", "<", ">"]
HELP_TOPICS = ("Leírások", "Kölcsönhatás", "Mellékhatás", "Hatóanyag", "Részletes lista",
               "Receptnyomtatás", "FoNo", "Magi", "Segédeszköz", "Segédletek")
# Message numbers the programs use; each must have a text.
USED_MESSAGES = (list(range(1, 4)) + list(range(5, 15)) + list(range(21, 25)) + list(range(31, 46))
                 + [67, 68, 69, 70, 71, 72, 74, 76, 77, 78, 79, 80, 81, 82, 83, 84, 86, 87, 88, 89,
                    90, 91, 92, 93, 94, 144, 145, 146, 147, 149, 167, 170] + list(range(276, 284)))
# Shown when a search reaches its limit, which is 1200 drugs in vmprj and
# 600 in vm: the text may name no number.
LIMIT_MESSAGES = (72, 144)
# The jump buttons find the description's sections by these texts.
JUMP_TEXTS = {3: "ATC:", 31: "Hatóanyag:", 32: "Adagolás", 37: "Ellenjavallatok:",
              39: "Mellékhatások:", 40: "Óvatosan együttadható:", 41: "Együttadása kerülend",
              44: "Mérgezés esetén teend"}


class Checker:
    def __init__(self, path):
        self.dir = path
        self.errors = []
        self._names = {}
        try:
            for name in os.listdir(path):
                self._names[name.lower()] = name
        except OSError as e:
            self.err("cannot list %s: %s" % (path, e))

    def err(self, text):
        self.errors.append(text)

    def raw(self, name, required=True):
        real = self._names.get(name.lower())
        if real is None:
            if required:
                self.err("%s: missing" % name)
            return None
        with open(os.path.join(self.dir, real), "rb") as f:
            return f.read()

    def lines(self, name, required=True):
        """Lines of a Windows text file: every line must end in CR LF."""
        data = self.raw(name, required)
        if data is None:
            return None
        if data and not data.endswith(b"\r\n"):
            self.err("%s: the last line has no CR LF" % name)
        parts = data.split(b"\r\n")
        if parts and parts[-1] == b"":
            parts.pop()
        out = []
        for n, p in enumerate(parts, 1):
            if b"\n" in p or b"\r" in p:
                self.err("%s:%d: line end other than CR LF" % (name, n))
            try:
                out.append(p.decode(ENC))
            except UnicodeDecodeError as e:
                self.err("%s:%d: not Windows-1250 (%s)" % (name, n, e))
                out.append(p.decode(ENC, "replace"))
        return out

    def records(self, name, width, count):
        data = self.raw(name)
        if data is None:
            return None
        if len(data) != width * count:
            self.err("%s: %d bytes, expected %d records of %d bytes" % (name, len(data), count, width))
            return None
        recs = []
        for i in range(count):
            r = data[i * width:(i + 1) * width]
            if not r.endswith(b"\r\n") or b"\n" in r[:-1] or b"\r" in r[:-2]:
                self.err("%s: record %d does not end in CR LF exactly at its width" % (name, i))
            recs.append(r[:-2].decode(ENC, "replace"))
        return recs


def check_dir(path):
    c = Checker(path)
    if c.errors:
        return c.errors
    tables = check_startup(c)
    if tables:
        check_gyful(c, tables)
        check_pages(c, tables)
        samplebno.check(c, tables)
        sampleref.check(c)
        samplerp.check(c, tables)
    return c.errors


# ------------------------------------------------------------- start-up

def check_startup(c):
    t = {}
    msg = c.lines("MSG.DAT")
    if msg is not None:
        for n, line in enumerate(msg):
            if len(line.encode(ENC, "replace")) > 254:
                c.err("MSG.DAT: message %d is longer than 254 characters" % n)
            if line != line.rstrip(" \t"):
                c.err("MSG.DAT: message %d ends in white space" % n)
        for n in USED_MESSAGES:
            if n >= len(msg) or msg[n].strip() in ("", "NULL"):
                c.err("MSG.DAT: message %d has no text" % n)
        for n, text in JUMP_TEXTS.items():
            if n < len(msg) and text not in msg[n]:
                c.err("MSG.DAT: message %d must contain %r" % (n, text))
        for n in LIMIT_MESSAGES:
            if n < len(msg) and re.search(r"[0-9]", msg[n]):
                c.err("MSG.DAT: message %d names a number, but the two programs' limits differ" % n)
        if len(msg) > 36 and not any("Beteg tudomására hozandó:" in msg[n] for n in range(33, 37)):
            c.err("MSG.DAT: one of the messages 33-36 must contain 'Beteg tudomására hozandó:'")
        t["msg"] = msg

    niche = c.lines("NICHE.DAT")
    t["niche"] = set()
    for n, line in enumerate(niche or [], 1):
        ident, tab, name = line.partition("\t")
        if not tab or not re.fullmatch(r"[0-9]+", ident) or int(ident) <= 0:
            c.err("NICHE.DAT:%d: expected a positive id, a TAB and the name" % n)
            continue
        if len(name) >= 100:
            c.err("NICHE.DAT:%d: name of 100 characters or more" % n)
        t["niche"].add(ident)

    inf = c.lines("inf.dat")
    if not inf:
        return None
    vals = inf[0].split(",")
    if len(vals) != 13 or not all(re.fullmatch(r"-?[0-9]+", v) for v in vals):
        c.err("inf.dat: the first line must hold 13 comma-separated integers")
        return None
    inf = [int(v) for v in vals]
    n, na, nmh, nell = inf[0], inf[1], inf[2], inf[3]
    t.update(inf=inf, n=n, drugs=n - inf[10] - inf[11], taps=inf[10], others=inf[11])

    kod = c.raw("KOD.DAT")
    if kod is None:
        return None
    want = 10 * n + 10 * na + 6 * nell + 6 * nmh
    if len(kod) != want:
        c.err("KOD.DAT: %d bytes, the counts of inf.dat give %d" % (len(kod), want))
        return None
    if len(kod) > 120000:
        c.err("KOD.DAT: %d bytes, more than the loader's 120000" % len(kod))

    def cut(start, count, width):
        return [kod[start + i * width:start + (i + 1) * width].decode(ENC).rstrip(" ")
                for i in range(count)]
    keys = cut(0, n, 10)
    atc = cut(10 * n, na, 10)
    ell = cut(10 * n + 10 * na, nell, 6)
    mh = cut(10 * n + 10 * na + 6 * nell, nmh, 6)
    t.update(keys=keys, atc=atc, ell=ell, mh=mh)
    for name, tab in (("drug key", keys), ("ATC code", atc), ("contraindication code", ell),
                      ("side-effect code", mh)):
        if any(not k for k in tab):
            c.err("KOD.DAT: an empty %s" % name)
        if len(set(tab)) != len(tab):
            c.err("KOD.DAT: a %s occurs twice" % name)
    for i in range(1, len(atc)):
        if atc[i - 1].encode(ENC) >= atc[i].encode(ENC):
            c.err("KOD.DAT: AtcCodeTab is not ascending at entry %d (%r, %r)" % (i, atc[i - 1], atc[i]))
    for code in atc:
        if len(code) not in LEVELS or (len(code) > 4 and code[4] != " "):
            c.err("KOD.DAT: ATC code %r is not in the internal form" % code)
        lv = LEVELS.index(len(code)) if len(code) in LEVELS else 0
        if lv and code[:LEVELS[lv - 1]] not in atc:
            c.err("KOD.DAT: ATC code %r has no parent node" % code)
    atcset = set(atc)
    for i, k in enumerate(keys):
        if len(k) > 10:
            c.err("KOD.DAT: key %r longer than 10" % k)
        if i < t["drugs"] and k[:8].rstrip() not in atcset:
            c.err("KOD.DAT: drug %d's key %r: its first 8 characters name no ATC node" % (i, k))
        if i >= t["drugs"]:
            if k[:4] not in atcset:
                c.err("KOD.DAT: product %d's key %r: its first 4 characters name no ATC node" % (i, k))

    xd = c.lines("xd.dat")
    x = c.lines("x.dat")
    if xd is not None and x is not None:
        if len(xd) != inf[7] or len(x) != inf[8]:
            c.err("xd.dat/x.dat: %d groups and %d prefixes, inf.dat says %d and %d"
                  % (len(xd), len(x), inf[7], inf[8]))
        for i, line in enumerate(xd, 1):
            m = re.fullmatch(r"([0-9]+),([0-9]+)", line)
            if not m or int(m.group(1)) + int(m.group(2)) > len(x) or int(m.group(2)) == 0:
                c.err("xd.dat:%d: %r is no start,count within x.dat" % (i, line))
        for i, p in enumerate(x, 1):
            if not p or len(p) > 11:
                c.err("x.dat:%d: prefix must have 1 to 11 characters" % i)
        t["xgroups"] = len(xd)

    names = c.records("nevrend.dat", 50, n)
    if names is not None:
        t["names"] = [s.rstrip(" ") for s in names]
        for i, s in enumerate(t["names"]):
            if not s:
                c.err("nevrend.dat: product %d has no name" % i)
        for lo, hi, what in ((0, t["drugs"], "drugs"), (t["drugs"], t["drugs"] + t["taps"], "nutrition"),
                             (t["drugs"] + t["taps"], n, "other")):
            part = [name_key(s) for s in t["names"][lo:hi]]
            if part != sorted(part):
                c.err("nevrend.dat: the %s names are not in name order" % what)
    for fname, count in (("atcnrend.dat", na), ("atcnren5.dat", na), ("ellnrend.dat", nell), ("mhnrend.dat", nmh)):
        recs = c.records(fname, 128, count)
        if recs is not None:
            t[fname] = [r.rstrip(" ") for r in recs]
            for i, r in enumerate(t[fname]):
                if not r.strip():
                    c.err("%s: record %d is empty" % (fname, i))

    for fname in ("zaras.inf", "VM.INI"):
        lines = c.lines(fname)
        if fname == "zaras.inf" and lines is not None:
            if len(lines) < 2 or any(len(s) > 79 for s in lines[:2]):
                c.err("zaras.inf: two lines of at most 79 characters expected")
            elif not re.fullmatch(r"[0-9]{4}\.[0-9]{2}\.[0-9]{2}\.", lines[1]):
                c.err("zaras.inf: line 2 must be a date 'yyyy.mm.dd.'")
        if fname == "VM.INI" and lines is not None:
            t["vmini"] = ini_values(lines)
            sect = t["vmini"].get("velmora beallitasok", {})
            for key in ("pathtoupdate", "betegadatokinipath", "kgytxtpath", "napikezteljesarbol",
                        "ttnemkellleirasba"):
                if key not in sect:
                    c.err("VM.INI: [Velmora Beallitasok] has no key %s" % key)
            patient = sect.get("betegadatokinipath")
            if patient:
                p = c.lines(patient.replace("\\", "/"))
                if p is not None:
                    pv = ini_values(p)
                    for key in ("beteg neve", "beteg szul", "beteg taj", "allando gyogyszerek"):
                        if key not in pv.get("betegadatok", {}):
                            c.err("%s: [BetegAdatok] has no key %r" % (patient, key))
                    t["patient"] = pv
    return t


def name_key(name):
    fold = str.maketrans("ÁÉÍÓÖŐÚÜŰáéíóöőúüű", "AEIOOOUUUaeiooouuu")
    return (name.translate(fold).upper(), name)


def ini_values(lines):
    out, sect = {}, None
    for line in lines:
        s = line.strip()
        if not s or s.startswith(";"):
            continue
        if s.startswith("[") and s.endswith("]"):
            sect = out.setdefault(s[1:-1].strip().lower(), {})
        elif "=" in s and sect is not None:
            k, v = s.split("=", 1)
            sect.setdefault(k.strip().lower(), v.strip())
    return out


# ------------------------------------------------------------------ GY.FUL

def check_gyful(c, t):
    data = c.raw("GY.FUL")
    pos = c.records("nevpos.dat", 10, t["n"])
    if data is None or pos is None:
        return
    if not data.endswith(b"\r\n"):
        c.err("GY.FUL: the last line has no CR LF")
    offsets = []
    for i, r in enumerate(pos):
        if not re.fullmatch(r"[0-9]+ *", r):
            c.err("nevpos.dat: record %d is not a decimal offset: %r" % (i, r))
            return
        offsets.append(int(r))
    # Split GY.FUL into records: each one ends with its "#nev" line.
    starts, lines, cur = [], [], None
    off = 0
    for raw in data.split(b"\r\n")[:-1]:
        if cur is None:
            cur = []
            starts.append(off)
            lines.append(cur)
        if b"\n" in raw or b"\r" in raw:
            c.err("GY.FUL: line end other than CR LF at byte %d" % off)
        cur.append(raw.decode(ENC, "replace"))
        off += len(raw) + 2
        if raw == b"#nev":
            cur = None
    if cur is not None:
        c.err("GY.FUL: the last record has no #nev")
    by_start = dict(zip(starts, range(len(starts))))
    if sorted(offsets) != sorted(starts) or len(set(offsets)) != len(offsets):
        c.err("nevpos.dat: the offsets are not exactly the record starts of GY.FUL "
              "(%d records, %d offsets)" % (len(starts), len(offsets)))
    recs = []
    for i, o in enumerate(offsets):
        if o not in by_start:
            c.err("nevpos.dat: product %d points at byte %d, not at a record start" % (i, o))
            recs.append(None)
            continue
        rec = lines[by_start[o]]
        recs.append(rec)
        if rec[0] != t["keys"][i]:
            c.err("GY.FUL: record of product %d starts with %r, DrugKeyTab has %r" % (i, rec[0], t["keys"][i]))
        check_record(c, t, i, rec)
    t["records"] = recs


def check_record(c, t, i, rec):
    where = "GY.FUL product %d (%s)" % (i, rec[0])
    key = rec[0]
    if len(key) > 10 or len(key) < 8:
        c.err("%s: key of %d characters" % (where, len(key)))
    for n, line in enumerate(rec):
        if len(line.encode(ENC, "replace")) > 1253:
            c.err("%s: line %d longer than 1253 characters" % (where, n))
        if "#" in line and line not in TAGS:
            for tag in TAGS:
                if tag in line:
                    c.err("%s: line %d holds the tag text %r: %r" % (where, n, tag, line))
                    break
        if line != line.rstrip(" \t") or "~" in line:
            c.err("%s: line %d has trailing blanks or a '~'" % (where, n))
    idx = {}
    last = -1
    for n, line in enumerate(rec):
        if line in TAGS:
            if line in idx:
                c.err("%s: tag %s twice" % (where, line))
            idx[line] = n
            k = TAGS.index(line)
            if k <= last:
                c.err("%s: tag %s out of order" % (where, line))
            last = k
    if set(idx) != set(TAGS):
        c.err("%s: missing tags %s" % (where, sorted(set(TAGS) - set(idx))))
        return
    if idx["#nev"] != len(rec) - 1:
        c.err("%s: #nev is not the last line" % where)

    def section(a, b):
        return rec[idx[a] + 1:idx[b]]

    def items(lines, what, limit=None, maxlen=254):
        out, n = [], 0
        while n < len(lines):
            line = lines[n]
            if "$2" in line:
                if line != "$2":
                    c.err("%s: %s: a remark marker line must be '$2' alone" % (where, what))
                if n + 1 >= len(lines):
                    c.err("%s: %s: '$2' without its remark line" % (where, what))
                elif "$2" in lines[n + 1] or not lines[n + 1].strip():
                    c.err("%s: %s: bad remark line %r" % (where, what, lines[n + 1]))
                n += 2
                continue
            if not line.strip():
                c.err("%s: %s: empty line" % (where, what))
            if len(line.encode(ENC, "replace")) > maxlen:
                c.err("%s: %s: line longer than %d" % (where, what, maxlen))
            if limit and len(line) > limit:
                c.err("%s: %s: code %r longer than %d" % (where, what, line, limit))
            out.append(line)
            n += 1
        return out

    comps = items(rec[1:idx["#ar"]], "components", limit=11)
    if len(comps) > 20:
        c.err("%s: more than 20 components" % where)
    ar = section("#ar", "#ha")
    if not ar or not re.fullmatch(r"[0-9]+(\.[0-9]+)?,[0-9]+(\.[0-9]+)?", ar[0]):
        c.err("%s: the daily-cost line must be two decimals and a comma: %r" % (where, ar[:1]))
    for line in ar[1:]:
        check_pack(c, t, where, line)
    items(section("#ha", "#ter"), "#ha", maxlen=1253)
    for line in section("#ter", "#rp") + section("#mer", "#r"):
        if "$" in line:
            c.err("%s: a '$' in an indication or poisoning line: %r" % (where, line))
    check_dosage(c, where, section("#rp", "#ell"))
    for code in items(section("#ell", "#mh"), "#ell", limit=12):
        pass
    items(section("#mh", "#ov"), "#mh", limit=12)
    for sec in (section("#ov", "#til"), section("#til", "#mer")):
        for code in items(sec, "#ov/#til", limit=10):
            m = re.fullmatch(r"X([0-9]+)", code)
            if m and not 1 <= int(m.group(1)) <= t.get("xgroups", 0):
                c.err("%s: X-group code %s has no group" % (where, code))
    if len(section("#r", "#nev")) > 1:
        c.err("%s: more than one line after #r" % where)


def check_dosage(c, where, lines):
    n = 0
    while n < len(lines):
        line = lines[n]
        if line in ("$0", "$1"):
            if n + 1 < len(lines) and "$" not in lines[n + 1] and lines[n + 1]:
                n += 2
                continue
            n += 1
            continue
        if line in ("$2", "$3"):
            n += 1
            while n < len(lines) and lines[n] not in ("$3",):
                if "$" in lines[n]:
                    c.err("%s: #rp: a '$' inside a block text: %r" % (where, lines[n]))
                n += 1
            continue
        if "$" in line:
            c.err("%s: #rp: marker lines must be $0..$3 alone: %r" % (where, line))
        n += 1


def check_pack(c, t, where, line):
    fields, rest = [], line
    for k, term in enumerate(PACK_TERMS):
        p = rest.find(term)
        if p < 0:
            c.err("%s: package line lacks field %d's terminator %r: %r" % (where, k, term, line))
            return
        fields.append(rest[:p])
        rest = rest[p + 1:]
    fields.append(rest)
    # Readers take field k with a tokenizer on field k's terminator, and the
    # description cuts the line at its first '#'.
    for k, f in enumerate(fields):
        if not f:
            c.err("%s: package field %d is empty: %r" % (where, k, line))
            return
        if k < len(PACK_TERMS) and PACK_TERMS[k] in f:
            c.err("%s: package field %d holds its own terminator: %r" % (where, k, f))
        if k <= 10 and "#" in f:
            c.err("%s: package field %d holds a '#': %r" % (where, k, f))
    name, price, pct, tb, days, _, flags, subst, eu, rcodes = fields[:10]
    ttt, oep, norm, euem, eukiem = fields[11], fields[13], fields[14], fields[15], fields[16]
    niche = fields[22]
    for k in (1, 2, 3, 23):
        if not re.fullmatch(r"[0-9]+", fields[k]):
            c.err("%s: package field %d is not a whole number: %r" % (where, k, fields[k]))
    if len(flags) < 17 or flags[0] not in "012345":
        c.err("%s: GyFlags %r: at least 17 characters, position 0 in 0-5" % (where, flags))
    if len(rcodes) != 3 or any(ch not in "-123456" for ch in rcodes):
        c.err("%s: R codes %r" % (where, rcodes))
    if not re.fullmatch(r"[0-9]{9}", ttt):
        c.err("%s: TTT code %r is not 9 digits" % (where, ttt))
    else:
        seen = t.setdefault("ttt", set())
        if ttt in seen:
            c.err("%s: TTT code %s used twice" % (where, ttt))
        seen.add(ttt)
    if niche != "0" and niche not in t["niche"]:
        c.err("%s: NICHE id %s is not in NICHE.DAT" % (where, niche))
    if not re.fullmatch(r"[0-9]+(,[0-9]+)?|-|0", days):
        c.err("%s: days per package %r" % (where, days))
    if eu != "-":
        for g in eu.split("+"):
            m = re.fullmatch(r"([^=]+)=([0-9]+)", g)
            if not m:
                c.err("%s: EÜ group %r is not POINTS=AMOUNT" % (where, g))
                continue
            for point in m.group(1).split(","):
                t.setdefault("points", set()).add(point)
    if "$2" in line:
        c.err("%s: a package line must not hold '$2'" % where)


# ------------------------------------------------------------- page files

def check_tree(c, fname, codes, names=None):
    lines = c.lines(fname)
    if lines is None:
        return None
    if len(lines) != len(codes):
        c.err("%s: %d nodes, the code table has %d" % (fname, len(lines), len(codes)))
        return None
    prev = -1
    depths = []
    for i, line in enumerate(lines):
        depth = len(line) - len(line.lstrip("\t"))
        if depth > prev + 1:
            c.err("%s: node %d is more than one level below the one before" % (fname, i))
        if not line.strip():
            c.err("%s: node %d has no text" % (fname, i))
        prev = depth
        depths.append(depth)
    return depths


def read_index(c, t, fname, listname, count, sep):
    recs = c.records(fname, 16, count)
    body = c.raw(listname)
    if recs is None or body is None:
        return None
    out = []
    for i, r in enumerate(recs):
        m = re.fullmatch(r"([0-9]+),([0-9]+) *", r)
        if not m:
            c.err("%s: record %d is not 'offset,count': %r" % (fname, i, r))
            out.append([])
            continue
        off, cnt = int(m.group(1)), int(m.group(2))
        if cnt == 0:
            out.append([])
            continue
        if off > 0 and body[off - 1:off] not in (b"\n", b","):
            c.err("%s: record %d points into the middle of a number" % (fname, i))
        tokens = re.findall(rb"[0-9]+" + (rb"," if sep == "," else rb"(?=\s)"), body[off:off + 12 * cnt + 16])
        if len(tokens) < cnt:
            c.err("%s: record %d: fewer than %d entries at offset %d" % (listname, i, cnt, off))
            out.append([])
            continue
        ids = [int(x.rstrip(b",")) for x in tokens[:cnt]]
        for d in ids:
            if not 0 <= d < t["n"]:
                c.err("%s: product index %d out of range" % (listname, d))
        out.append(ids)
    return out


def check_pages(c, t):
    atc = t["atc"]
    depths = check_tree(c, "atcnren2.dat", atc)
    if depths is not None:
        for i, code in enumerate(atc):
            if len(code) in LEVELS and depths[i] != LEVELS.index(len(code)):
                c.err("atcnren2.dat: node %d (%s) at depth %d" % (i, code, depths[i]))
    lists = read_index(c, t, "atcindin.dat", "atcind.dat", len(atc), " ")
    if lists is not None:
        import bisect
        by_key = sorted((k, d) for d, k in enumerate(t["keys"]))
        keys = [k for k, _ in by_key]
        for i, code in enumerate(atc):
            lo, hi = bisect.bisect_left(keys, code), bisect.bisect_left(keys, code + "\uffff")
            want = sorted(d for _, d in by_key[lo:hi])
            if lists[i] != want:
                c.err("atcind.dat: node %s does not list exactly the %d products whose keys "
                      "begin with its code" % (code, len(want)))
                break
    for prefix, codes, sep, tags in (("ell", t["ell"], " ", ("#ell", "#mh")),
                                     ("mh", t["mh"], ",", ("#mh", "#ov"))):
        check_tree(c, prefix + "nren2.dat", codes)
        lists = read_index(c, t, prefix + "indin.dat", prefix + "ind.dat", len(codes), sep)
        recs = t.get("records")
        if lists is None or not recs or None in recs:
            continue
        # A node lists the products whose record names its code or a code below it.
        named = []
        for rec in recs:
            sec = rec[rec.index(tags[0]) + 1:rec.index(tags[1])] if tags[0] in rec and tags[1] in rec else []
            named.append([line for n, line in enumerate(sec)
                          if "$2" not in line and not (n and "$2" in sec[n - 1])])
        for i, code in enumerate(codes):
            want = [d for d, names in enumerate(named) if any(x.startswith(code) for x in names)]
            if lists[i] != want:
                c.err("%sind.dat: node %s does not list exactly the products that name it" % (prefix, code))

    ha = c.lines("harend2.dat")
    if ha is not None:
        hl = read_index(c, t, "haindinf.dat", "haind.dat", len(ha), " ")
        if hl is not None and t.get("records"):
            for i, name in enumerate(ha):
                for d in hl[i]:
                    rec = t["records"][d] or []
                    if not any(name in line.replace("@", " ").replace("!", " ") for line in rec):
                        c.err("haind.dat: product %d is listed for %r but its record does not name it" % (d, name))

    rend = c.lines("rend.dat")
    if rend is not None:
        for point in sorted(t.get("points", ())):
            first = next((n for n, line in enumerate(rend) if line.startswith(point)), None)
            if first is None:
                c.err("rend.dat: no block for the EÜ point %s" % point)
            elif not (first == 0 or rend[first - 1].startswith("$")) or \
                    not re.match(re.escape(point) + r"( |$)", rend[first]):
                c.err("rend.dat: the first line beginning with point %s is not its own key line: %r"
                      % (point, rend[first]))
        if rend and not rend[-1].startswith("$"):
            c.err("rend.dat: the last block has no closing '$' line")

    ds = c.lines("DsListT.txt")
    if ds is not None and any(not line.strip() for line in ds):
        c.err("DsListT.txt: an empty phrase")

    rtf = c.raw("VMHELP.RTF")
    if rtf is not None:
        check_help(c, rtf)


def rtf_plain(c, data):
    """The text of the help file as the help page shows it: one line per \\par."""
    text = data.decode("ascii", "replace")
    out, depth, skip_at = [], 0, None
    i = 0
    while i < len(text):
        ch = text[i]
        if ch == "{":
            depth += 1
            if text.startswith("{\\colortbl", i) or text.startswith("{\\fonttbl", i):
                skip_at = depth
            i += 1
        elif ch == "}":
            if skip_at == depth:
                skip_at = None
            depth -= 1
            i += 1
        elif ch == "\\":
            nxt = text[i + 1:i + 2]
            if nxt == "'":
                b = int(text[i + 2:i + 4], 16)
                if skip_at is None:
                    out.append(bytes([b]).decode(ENC))
                i += 4
            elif nxt in "\\{}":
                if skip_at is None:
                    out.append(nxt)
                i += 2
            else:
                m = re.match(r"\\([a-z]+)(-?[0-9]+)? ?", text[i:])
                if not m:
                    c.err("VMHELP.RTF: bad control sequence at %d" % i)
                    return ""
                word = m.group(1)
                if word not in ("rtf", "ansi", "ansicpg", "deff", "colortbl", "red", "green", "blue",
                                "par", "b", "i", "ul", "cf", "fs"):
                    c.err("VMHELP.RTF: control word \\%s is outside the help's RTF subset" % word)
                if word == "par" and skip_at is None:
                    out.append("\n")
                i += len(m.group(0))
        elif ch in "\r\n":
            i += 1
        else:
            if skip_at is None:
                out.append(ch)
            i += 1
    if depth != 0:
        c.err("VMHELP.RTF: unbalanced braces")
    return "".join(out)


def check_help(c, data):
    if any(b > 0x7f for b in data):
        c.err("VMHELP.RTF: bytes above 0x7F must be written as \\'xx")
    plain = rtf_plain(c, data)
    starts = [0] + [m.end() for m in re.finditer("\n", plain)]
    prev = -1
    for topic in HELP_TOPICS:
        p = plain.find(topic)
        if p < 0:
            c.err("VMHELP.RTF: topic %r does not occur" % topic)
            continue
        if p not in starts:
            c.err("VMHELP.RTF: the first %r is not at the start of a line (a chapter heading): %r"
                  % (topic, plain[max(0, p - 30):p + 30]))
        if p <= prev:
            c.err("VMHELP.RTF: topic %r comes before the topic listed above it" % topic)
        prev = p
