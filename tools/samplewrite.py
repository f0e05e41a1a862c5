"""Turns the in-memory database into the bytes of the data files."""
import os
import re

import samplemodel as sm

ENC = "cp1250"
EOL = "\r\n"


class WriteError(Exception):
    pass


def enc(text, what):
    try:
        return text.encode(ENC)
    except UnicodeEncodeError as e:
        raise WriteError("%s: %r has no Windows-1250 form (%s)" % (what, text, e))


def text_file(lines, what):
    return b"".join(enc(line, what) + b"\r\n" for line in lines)


def fixed(text, width, what):
    """One record of a fixed-width text file: text, blanks, CR LF = width bytes."""
    b = enc(text, what)
    if len(b) > width - 2:
        raise WriteError("%s: %r is longer than %d characters" % (what, text, width - 2))
    return b.ljust(width - 2) + b"\r\n"


def write_file(path, data):
    """Writes only when the bytes differ, so an unchanged file keeps its time
    stamp; a new file is renamed into place whole."""
    try:
        with open(path, "rb") as f:
            if f.read() == data:
                return
    except OSError:
        pass
    tmp = path + ".tmp"
    with open(tmp, "wb") as f:
        f.write(data)
    os.replace(tmp, path)


# ------------------------------------------------------------- start-up

def render_startup(m, files):
    prods = m["products"]
    drugs, taps, others = m["counts"]
    n = len(prods)

    msgs = m["messages"]
    top = max(msgs)
    files["MSG.DAT"] = text_file([msgs.get(i, "NULL") for i in range(top + 1)], "MSG.DAT")
    files["NICHE.DAT"] = text_file(["%d\t%s" % (i, name) for i, name in m["niche"]], "NICHE.DAT")

    packages = sum(len(p["packs"]) for p in prods)
    x_prefixes = [p for g in m["xgroups"] for p in g]
    inf = [n, len(m["atc"]), len(m["mh"]), len(m["ell"]), len(m["ingredients"]), packages, 0,
           len(m["xgroups"]), len(x_prefixes), 0, taps, others, 0]
    files["inf.dat"] = text_file([",".join(str(v) for v in inf)], "inf.dat")

    kod = b"".join(enc(p["key"], "KOD.DAT").ljust(10) for p in prods)
    kod += b"".join(enc(c, "KOD.DAT").ljust(10) for c, _ in m["atc"])
    kod += b"".join(enc(c, "KOD.DAT").ljust(6) for c, _, _ in m["ell"])
    kod += b"".join(enc(c, "KOD.DAT").ljust(6) for c, _, _ in m["mh"])
    files["KOD.DAT"] = kod

    lines, start = [], 0
    for g in m["xgroups"]:
        lines.append("%d,%d" % (start, len(g)))
        start += len(g)
    files["xd.dat"] = text_file(lines, "xd.dat")
    files["x.dat"] = text_file(x_prefixes, "x.dat")

    files["nevrend.dat"] = b"".join(fixed(p["name"], 50, "nevrend.dat") for p in prods)

    gy, pos = bytearray(), []
    for p in prods:
        pos.append(len(gy))
        gy += text_file(p["lines"], "GY.FUL " + p["name"])
    files["GY.FUL"] = bytes(gy)
    files["nevpos.dat"] = b"".join(fixed(str(o), 10, "nevpos.dat") for o in pos)

    files["atcnrend.dat"] = b"".join(
        fixed("  " * sm.LEVEL_LENGTHS.index(len(c)) + name, 128, "atcnrend.dat") for c, name in m["atc"])
    files["ellnrend.dat"] = b"".join(fixed(name, 128, "ellnrend.dat") for _, name, _ in m["ell"])
    files["mhnrend.dat"] = b"".join(fixed(name, 128, "mhnrend.dat") for _, name, _ in m["mh"])

    s = m["settings"]
    files["zaras.inf"] = text_file(s["ZARAS"], "zaras.inf")
    files[s["VM_INI_NAME"]] = text_file(s["VM_INI"].split("\n")[:-1], "VM.INI")
    ttt = {p["name"]: [pk["ttt"] for pk in p["packs"]] for p in prods}

    def sub_ttt(mo):
        name, idx = mo.group(1), int(mo.group(2))
        if name not in ttt or idx >= len(ttt[name]):
            raise WriteError("patient INI: no package %d of %r" % (idx, name))
        return ttt[name][idx]
    patient = re.sub(r"\{ttt:([^:}]+):([0-9]+)\}", sub_ttt, s["PATIENT_INI"])
    files[s["PATIENT_INI_NAME"]] = text_file(patient.split("\n")[:-1], "patient INI")


# ------------------------------------------------------------ index pairs

def index_pair(lists, sep):
    """IndinRec file (16-byte 'offset,count' records) and its list file."""
    index, body = [], bytearray()
    for drugs in lists:
        index.append(fixed("%d,%d" % (len(body), len(drugs)), 16, "index record"))
        if drugs:
            body += ("".join("%d%s" % (d, sep) for d in drugs) + ("" if sep == EOL else EOL)).encode(ENC)
    return b"".join(index), bytes(body)


def tree_file(rows, what):
    """Indented tree text: one TAB per level."""
    return text_file(["\t" * depth + text for depth, text in rows], what)


def render_pages(m, files):
    prods = m["products"]
    atc_rows = []
    for code, name in m["atc"]:
        depth = sm.LEVEL_LENGTHS.index(len(code))
        atc_rows.append((depth, "%s (%s)" % (name, code.replace(" ", ""))))
    files["atcnren2.dat"] = tree_file(atc_rows, "atcnren2.dat")
    # The level names of the drug-list window's same-ATC panel, one record per node.
    files["atcnren5.dat"] = b"".join(fixed(text, 128, "atcnren5.dat") for _, text in atc_rows)
    # Prefix lookups through a sorted key list keep the full-size run fast.
    by_key = sorted((p["key"], i) for i, p in enumerate(prods))
    keys = [k for k, _ in by_key]
    import bisect
    lists = []
    for code, _ in m["atc"]:
        lo = bisect.bisect_left(keys, code)
        hi = bisect.bisect_left(keys, code + "\uffff")
        lists.append(sorted(i for _, i in by_key[lo:hi]))
    files["atcindin.dat"], files["atcind.dat"] = index_pair(lists, EOL)

    for tree, prefix, field, sep in ((m["ell"], "ell", "ell_codes", EOL), (m["mh"], "mh", "mh_codes", ",")):
        files[prefix + "nren2.dat"] = tree_file(
            [(depth, "%s (%s)" % (name, code)) for code, name, depth in tree], prefix + "nren2.dat")
        lists = [[i for i, p in enumerate(prods) if any(c.startswith(code) for c in p[field])]
                 for code, _, _ in tree]
        files[prefix + "indin.dat"], files[prefix + "ind.dat"] = index_pair(lists, sep)

    ing = m["ingredients"]
    files["harend2.dat"] = text_file(ing, "harend2.dat")
    where = {name: [] for name in ing}
    for i, p in enumerate(prods):
        for name in dict.fromkeys(p["ingredients"]):
            where[name].append(i)
    files["haindinf.dat"], files["haind.dat"] = index_pair([where[name] for name in ing], EOL)

    lines = []
    for key, title, body in m["rend"]:
        lines += ["%s %s" % (key, title)] + body + ["$"]
    files["rend.dat"] = text_file(lines, "rend.dat")
    files["VMHELP.RTF"] = render_rtf(m["help"])
    files["DsListT.txt"] = text_file(m["dslist"], "DsListT.txt")


# ------------------------------------------------------------------- help

RTF_COLORS = [(0, 0, 128), (192, 0, 0), (0, 128, 0)]   # \cf1 navy, \cf2 red, \cf3 green; \cf0 the default


def rtf_text(text):
    out = []
    for b in enc(text, "VMHELP.RTF"):
        c = chr(b)
        if c in "\\{}":
            out.append("\\" + c)
        elif b >= 0x80:
            out.append("\\'%02x" % b)
        else:
            out.append(c)
    return "".join(out)


_INLINE = re.compile(r"(\*\*|//|__|!!)")
_ON = {"**": ("\\b ", "\\b0 "), "//": ("\\i ", "\\i0 "), "__": ("\\ul ", "\\ul0 "),
       "!!": ("\\cf2\\b ", "\\b0\\cf0 ")}


def rtf_inline(text):
    out, open_ = [], set()
    for part in _INLINE.split(text):
        if part in _ON:
            out.append(_ON[part][1] if part in open_ else _ON[part][0])
            open_ ^= {part}
        elif part:
            out.append(rtf_text(part))
    if open_:
        raise WriteError("help: unclosed %s in %r" % (sorted(open_), text))
    return "".join(out)


def help_paragraphs(lines):
    """(kind, plain text) of every paragraph, as the help page shows them."""
    paras = []
    for line in lines:
        for prefix, kind in (("= ", "title"), ("# ", "chapter"), ("## ", "sub"), ("- ", "item")):
            if line.startswith(prefix):
                text = line[len(prefix):]
                break
        else:
            kind, text = ("text" if line else "empty"), line
        if kind == "item":
            text = "\u2022 " + text
        paras.append((kind, text))
    return paras


def render_rtf(lines):
    colors = "".join("\\red%d\\green%d\\blue%d;" % c for c in RTF_COLORS)
    out = ["{\\rtf1\\ansi\\ansicpg1250\\deff0", "{\\colortbl;%s}" % colors, "\\fs20"]
    styles = {"title": ("\\fs32\\b\\cf1 ", "\\b0\\cf0\\fs20"), "chapter": ("\\fs28\\b\\cf1 ", "\\b0\\cf0\\fs20"),
              "sub": ("\\fs22\\b ", "\\b0\\fs20"), "item": ("", ""), "text": ("", ""), "empty": ("", "")}
    for kind, text in help_paragraphs(lines):
        on, off = styles[kind]
        out.append("%s%s%s\\par" % (on, rtf_inline(text), off))
    out.append("}")
    return text_file(out, "VMHELP.RTF")


def plain_help(lines):
    return "\n".join(_INLINE.sub("", t) for _, t in help_paragraphs(lines))


def render(model):
    """The start-up and page files of the core model; the parts (gensample.PARTS) add theirs."""
    files = {}
    render_startup(model, files)
    render_pages(model, files)
    return files
