"""The prescription page's files of the sample database: tamttt.dat (the
titles each product may be prescribed with and its EÜ points, one line per
TTT code) written from the drug packages and the medical aids, and the
checks of it and of the patient's permanent drugs."""
import os
import re

import samplemodel as sm

FLAGS_LEN = 6
POINTS_MAX = 127          # the page's point lists
ENTRY_MAX = 1023          # a permanent-drug entry the page reads whole
KISZERTIP = ["Scat.Orig. No.", "Tub.Orig. No.", "Caps.Orig. No.", "Tabl.Orig No.", "Lag.Orig No.",
             "Amp.Orig No.", "Drg.Orig No.", "No.", "FoNo dosim", "FoNo doses", "- Nem jelölt -"]
JOGCIM = ["Normatív", "HM", "Közgyógy", "Üzemi baleset", "Eü. kiemelt", "Eü. emelt", "Teljes ár",
          "Eü. kiem. + közgy", "Eü. emelt. + közgy", "Egyedi támogatás"]
# The flag a title needs in tamttt.dat (titles 0, 6 and 9 are always allowed).
TITLE_FLAGS = {"HM": [0], "Közgyógy": [1, 5], "Üzemi baleset": [2], "Eü. kiemelt": [3], "Eü. emelt": [4]}


def package_line(pk):
    groups = sm.parse_eu(pk.get("eu", "-"))
    raised = [",".join(pts) for pts, _ in groups if pts[0][0] in sm.RAISED_MARKS]
    highlighted = [",".join(pts) for pts, _ in groups if pts[0][0] not in sm.RAISED_MARKS]
    tb, pct = int(pk.get("tb", 0)), int(pk.get("pct", 0))
    kgy = pk.get("kgy")
    if kgy is None:
        kgy = 1 if tb > 0 or pct > 0 or groups else 0
    flags = "%d%d%d%d%d0" % (pk.get("hm", 0), kgy, pk.get("uzemi", 0), bool(highlighted), bool(raised))
    return (pk["ttt"], flags, ",".join(raised), ",".join(highlighted))


def aid_lines(se_dat):
    """The medical aids' lines, from se.dat as written: TTT code, then the
    title flags HM, Közgyógy, Üzemi baleset, Eü. kiemelt, Eü. emelt and
    Közgyógy again as 'I'/'N'; aids carry no decree points here."""
    rows = []
    for line in se_dat.decode("cp1250").split("\r\n"):
        f = line.split("\t")
        if len(f) > 14:
            rows.append((f[1], "".join("1" if x == "I" else "0" for x in f[9:15]), "", ""))
    return rows


def render(model, files, write):
    rows = [package_line(pk) for p in model["products"] for pk in p["packs"]]
    rows += aid_lines(files.get("se.dat", b""))
    files["tamttt.dat"] = write([";".join(r) for r in rows], "tamttt.dat")


def check(c, t):
    """Adds to c's errors; t holds the package TTT codes and the patient INI."""
    lines = c.lines("tamttt.dat")
    if lines is None:
        return
    recs = {}
    for n, line in enumerate(lines, 1):
        f = line.split(";")
        if len(f) != 4:
            c.err("tamttt.dat:%d: not 'TTT;FLAGS;RAISED;HIGHLIGHTED': %r" % (n, line))
            continue
        if not re.fullmatch(r"[0-9]{9}", f[0]) or not re.fullmatch(r"[01]{%d}" % FLAGS_LEN, f[1]):
            c.err("tamttt.dat:%d: bad TTT code or flags: %r" % (n, line))
        if any(len(p.encode("cp1250", "replace")) > POINTS_MAX for p in f[2:]):
            c.err("tamttt.dat:%d: a point list longer than %d characters" % (n, POINTS_MAX))
        if f[0] in recs:
            c.err("tamttt.dat:%d: TTT code %s given twice" % (n, f[0]))
        recs[f[0]] = f
    for ttt in sorted(t.get("ttt", ())):
        if ttt not in recs:
            c.err("tamttt.dat: no line for the package TTT code %s" % ttt)

    patient = t.get("patient", {}).get("betegadatok", {})
    for entry in patient.get("allando gyogyszerek", "").split("~")[1:]:
        f = entry.split(";")
        if len(f) < 8 or len(entry.encode("cp1250", "replace")) > ENTRY_MAX:
            c.err("patient INI: permanent drug %r: eight fields, at most %d characters" % (entry, ENTRY_MAX))
            continue
        if f[2] not in KISZERTIP:
            c.err("patient INI: permanent drug %r: packaging %r is no packaging type" % (f[0], f[2]))
        if f[3] not in JOGCIM:
            c.err("patient INI: permanent drug %r: title %r is no title" % (f[0], f[3]))
        rec = recs.get(f[7])
        if rec and f[3] in TITLE_FLAGS and not any(rec[1][i] == "1" for i in TITLE_FLAGS[f[3]]):
            c.err("patient INI: permanent drug %r: tamttt.dat does not allow the title %r" % (f[0], f[3]))
