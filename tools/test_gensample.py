#!/usr/bin/env python3
"""The sample database generator: the same sources give the same bytes, and
the checker refuses a damaged directory or a broken source."""
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

sys.dont_write_bytecode = True
HERE = os.path.dirname(os.path.abspath(__file__))
GEN = os.path.join(HERE, "gensample.py")
SOURCE = os.path.join(os.path.dirname(HERE), "data", "sample")


def run(*args):
    return subprocess.run([sys.executable, GEN] + list(args), capture_output=True, text=True)


def tree_bytes(path):
    out = {}
    for root, _, names in os.walk(path):
        for name in names:
            full = os.path.join(root, name)
            with open(full, "rb") as f:
                out[os.path.relpath(full, path)] = f.read()
    return out


class GeneratorTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.mkdtemp(prefix="gensample-")
        cls.good = os.path.join(cls.tmp, "a")
        r = run("--source", SOURCE, "--out", cls.good)
        if r.returncode != 0:
            raise AssertionError("generator failed:\n" + r.stderr)

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.tmp)

    def copy(self, name):
        dst = os.path.join(self.tmp, name)
        shutil.copytree(self.good, dst)
        return dst

    def test_output_is_byte_identical_in_any_directory(self):
        other = os.path.join(self.tmp, "elsewhere", "b")
        r = run("--source", SOURCE, "--out", other)
        self.assertEqual(r.returncode, 0, r.stderr)
        self.assertEqual(tree_bytes(self.good), tree_bytes(other))
        r = run("--source", SOURCE, "--out", other)     # again over itself
        self.assertEqual(r.returncode, 0, r.stderr)
        self.assertEqual(tree_bytes(self.good), tree_bytes(other))

    def test_checker_accepts_the_sample(self):
        r = run("--check", self.good)
        self.assertEqual(r.returncode, 0, r.stderr)

    def test_product_map_of_the_readme_holds(self):
        # data/sample/README.md tells other tests which product shows what.
        def record(i):
            with open(os.path.join(self.good, "nevpos.dat"), "rb") as f:
                f.seek(i * 10)
                off = int(f.read(10))
            with open(os.path.join(self.good, "GY.FUL"), "rb") as f:
                f.seek(off)
                data = f.read(20000)
            return data[:data.index(b"#nev\r\n") + 4].decode("cp1250").split("\r\n")

        def name(i):
            with open(os.path.join(self.good, "nevrend.dat"), "rb") as f:
                f.seek(i * 50)
                return f.read(48).decode("cp1250").rstrip()

        with open(os.path.join(self.good, "inf.dat"), "rb") as f:
            inf = [int(v) for v in f.readline().split(b",")]
        self.assertEqual((inf[0], inf[10], inf[11]), (68, 3, 2))
        r14 = record(14)
        self.assertEqual(r14[r14.index("#ar") + 2], "#ha")          # no packages
        r6 = record(6)
        self.assertEqual(r6[r6.index("#r") + 1], "#nev")
        self.assertNotIn(" ", name(33))
        self.assertIn("ZQ", name(30))
        self.assertTrue(any("I4=" in line for line in record(25)))
        self.assertTrue(all(line.split(";")[6][4] == "1" for line in record(23)
                            if line.startswith(" ")))
        self.assertTrue(any(line.startswith(" ") and line.split(";")[1] == "0" for line in record(58)))
        self.assertEqual(name(63)[:10], "PANNONUTRI")

    def test_checker_rejects_damage(self):
        def patch(name, old, new, count=1):
            def f(d):
                path = os.path.join(d, name)
                with open(path, "rb") as fh:
                    data = fh.read()
                self.assertTrue(old in data, "%s lacks %r" % (name, old))
                with open(path, "wb") as fh:
                    fh.write(data.replace(old, new, count))
            return f

        def truncate(name, n):
            def f(d):
                path = os.path.join(d, name)
                with open(path, "rb") as fh:
                    data = fh.read()
                with open(path, "wb") as fh:
                    fh.write(data[:-n])
            return f

        def swap_nevpos(d):
            path = os.path.join(d, "nevpos.dat")
            with open(path, "rb") as fh:
                data = fh.read()
            with open(path, "wb") as fh:
                fh.write(data[10:20] + data[0:10] + data[20:])

        cases = {
            "a record offset that misses its record": swap_nevpos,
            "KOD.DAT shorter than its blocks": truncate("KOD.DAT", 6),
            "a used message turned NULL": patch("MSG.DAT", b"ATC:\r\n", b"NULL\r\n"),
            "a tag out of order": patch("GY.FUL", b"#ell\r\n", b"#elx\r\n"),
            "an empty package field": patch("GY.FUL", b";x;", b";;;"),
            "a line end without CR": patch("x.dat", b"\r\n", b"\n "),
            "an ATC index list that lies": patch("atcindin.dat", b"0,", b"1,"),
            "a help topic missing": patch("VMHELP.RTF", b"\\cf1 FoNo", b"\\cf1 FoNi"),
            "inf.dat with 12 values": patch("inf.dat", b",0\r\n", b"\r\n"),
            "a decree BNO missing from the BNO tree": patch("bnohr.dat", b"*3 K2100~", b"*3 K2109~"),
            "an EÜ point of a package without BNO codes": patch("bnohr.dat", b"_13 Z9550~", b"_14 Z9550~"),
            "the patient's BNO missing from the BNO tree": patch("bno.tre", b"I10H0 ", b"I10H1 "),
            "a qualification pair without its comma": patch("szvhr.dat", b"&7,1234", b"&7 1234"),
            "a FoNo title that is not a code": patch("fono.dat", b"\r\n190000016\r\n", b"\r\n19000001X\r\n"),
            "a medical-aid group offset that misses its group": patch("sepos.dat", b"0\r\n", b"1\r\n"),
            "an aid line of 24 fields": patch("se.dat", b"\t\r\n", b"\r\n"),
            "a remark kind outside 0-4": patch("semegj.dat", b"\t4\t", b"\t7\t"),
            "a decree line naming no drug": patch("rend2.ful", b"\t\tMETFORMIN", b"\t\tMETFOXMIN"),
            "a package without its tamttt.dat line": patch("tamttt.dat", b"200100113;", b"200100114;"),
            "a permanent drug under a title tamttt.dat refuses":
                patch("OrdaBeteg.ini", "Eü. kiemelt;;D.S.: naponta két".encode("cp1250"),
                      "Eü. emelt;;D.S.: naponta két".encode("cp1250")),
        }
        for what, damage in cases.items():
            with self.subTest(what):
                d = self.copy("bad-" + str(abs(hash(what))))
                damage(d)
                r = run("--check", d)
                self.assertNotEqual(r.returncode, 0, what)
                self.assertIn("gensample:", r.stderr)

    def test_broken_source_fails_loudly(self):
        src = os.path.join(self.tmp, "src")
        shutil.copytree(SOURCE, src)
        path = os.path.join(src, "products.py")
        with open(path, encoding="utf-8") as f:
            text = f.read()
        with open(path, "w", encoding="utf-8") as f:
            f.write(text.replace('D("VELMOPRIL 5 MG TABLETTA"',
                                 'D("VELMOPRIL 5 MG TABLETTA EGY NAGYON HOSSZÚ NÉVVEL, AMI NEM FÉR EL"'))
        r = run("--source", src, "--out", os.path.join(self.tmp, "never"))
        self.assertNotEqual(r.returncode, 0)
        self.assertIn("longer than 48", r.stderr)


if __name__ == "__main__":
    unittest.main(verbosity=2)
