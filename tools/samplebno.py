"""The BNO files of the sample database: bno.tre (the code tree), bnohr.dat
(the BNO codes of each EÜ decree point) and szvhr.dat (the specialist
qualifications of each point): reading their sources, writing them, and
checking them against one another, the packages and the patient INI."""
import os
import re

import samplemodel as sm

BNO_CODE = re.compile(r"[A-Z][0-9]{2}[0-9H][0-9]")
ANY_BNO = "XXXXX"
TREE_TEXT_MAX = 255      # a node text the BNO pages show whole
BNOHR_LINE_MAX = 1023    # the readers' line buffer
BNOHR_DESC_MAX = 255


def _rows(path, columns):
    out = []
    for n, line in sm._read_lines(path):
        parts = [p.strip() for p in line.split("\t")]
        if len(parts) != columns or not all(parts):
            raise sm.SourceError("%s:%d: expected %d TAB-separated columns" % (path, n, columns))
        out.append(parts)
    return out


def load(source):
    tree = sm.load_tree(os.path.join(source, "bno.txt"))
    codes = [code for code, _, _ in tree]
    dup = {c for c in codes if codes.count(c) > 1}
    if dup:
        raise sm.SourceError("bno.txt: codes given twice: %s" % ", ".join(sorted(dup)))
    bnohr = []
    for point, bno, flag, text in _rows(os.path.join(source, "bnohr.txt"), 4):
        if bno != ANY_BNO and bno not in codes:
            raise sm.SourceError("bnohr.txt: %s %s: the BNO code is not in bno.txt" % (point, bno))
        if flag not in ("0", "1"):
            raise sm.SourceError("bnohr.txt: %s %s: the flag must be 0 or 1" % (point, bno))
        bnohr.append((point, bno, flag, text))
    szvhr = _rows(os.path.join(source, "szvhr.txt"), 2)
    return {"tree": tree, "bnohr": bnohr, "szvhr": szvhr}


def render(model, files, write):
    """write(lines, what) gives a file's bytes (Windows-1250, CR LF)."""
    b = model["bno"]
    files["bno.tre"] = write(["\t" * depth + "%s %s" % (code, name) for code, name, depth in b["tree"]],
                             "bno.tre")
    files["bnohr.dat"] = write(["%s %s~%s %s" % row for row in b["bnohr"]], "bnohr.dat")
    files["szvhr.dat"] = write(["%s,%s" % (point, code) for point, code in b["szvhr"]], "szvhr.dat")


def check(c, t):
    """Adds to c's errors; t holds what the other checks found (the EÜ points
    of the packages, the patient INI values)."""
    codes = set()
    lines = c.lines("bno.tre")
    if lines is not None:
        prev = -1
        seen = set()
        for i, line in enumerate(lines):
            depth = len(line) - len(line.lstrip("\t"))
            text = line[depth:]
            if depth > prev + 1:
                c.err("bno.tre: node %d is more than one level below the one before" % i)
            prev = depth
            code, blank, name = text.partition(" ")
            if not blank or not name.strip():
                c.err("bno.tre: node %d is not 'CODE description': %r" % (i, text))
            if len(text.encode("cp1250", "replace")) > TREE_TEXT_MAX:
                c.err("bno.tre: node %d is longer than %d characters" % (i, TREE_TEXT_MAX))
            if code in seen:
                c.err("bno.tre: code %s given twice" % code)
            seen.add(code)
            if len(code) == 5:
                if not BNO_CODE.fullmatch(code):
                    c.err("bno.tre: %r is not a BNO code (a letter, then digits; 'H' allowed 4th)" % code)
                codes.add(code)

    points = set()
    rows = c.lines("bnohr.dat")
    if rows is not None:
        for n, line in enumerate(rows, 1):
            m = re.fullmatch(r"(\S+) (.{5})~(.*)", line)
            if not m:
                c.err("bnohr.dat:%d: not 'POINT BNO~description': %r" % (n, line))
                continue
            point, bno, desc = m.groups()
            points.add(point)
            if len(line.encode("cp1250", "replace")) > BNOHR_LINE_MAX or \
                    len(desc.encode("cp1250", "replace")) > BNOHR_DESC_MAX:
                c.err("bnohr.dat:%d: line or description too long" % n)
            if bno != ANY_BNO and codes and bno not in codes:
                c.err("bnohr.dat:%d: BNO %s is not a code of bno.tre" % (n, bno))
        for point in sorted(t.get("points", ())):
            if point not in points:
                c.err("bnohr.dat: no line for the EÜ point %s of the packages" % point)

    pairs = c.lines("szvhr.dat")
    if pairs is not None:
        for n, line in enumerate(pairs, 1):
            m = re.fullmatch(r"([^,\s]+),([0-9]+)", line)
            if not m:
                c.err("szvhr.dat:%d: not 'POINT,CODE': %r" % (n, line))
            elif points and m.group(1) not in points:
                c.err("szvhr.dat:%d: point %s has no line in bnohr.dat" % (n, m.group(1)))

    patient = t.get("patient", {}).get("betegadatok", {})
    if codes and patient:
        bno = patient.get("beteg bno", "")
        if bno and bno not in codes:
            c.err("patient INI: 'Beteg bno' %s is not a code of bno.tre" % bno)
        for entry in patient.get("allando gyogyszerek", "").split("~")[1:]:
            fields = entry.split(";")
            if len(fields) > 6 and fields[6] and fields[6] not in codes:
                c.err("patient INI: permanent drug %r has a BNO not in bno.tre" % fields[0])
