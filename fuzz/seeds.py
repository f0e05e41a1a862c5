#!/usr/bin/env python3
"""Writes the seed corpus of one fuzz target from the sample database.

Each SEED argument is a data file name, written as one seed, or names
joined by commas, written as one seed holding those files in that order
(see fuzzsupport.h). Hand-made seeds in fuzz/seeds/<target>/ are read by
the targets directly and are not copied.
"""
import argparse
import os
import shutil
import sys

SEPARATOR = b"\n--- next file ---\n"


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--data", required=True, help="the sample database")
    ap.add_argument("--out", required=True, help="the seed directory to (re)write")
    ap.add_argument("seeds", nargs="*")
    args = ap.parse_args()

    if os.path.isdir(args.out):
        shutil.rmtree(args.out)
    os.makedirs(args.out)
    for i, seed in enumerate(args.seeds):
        parts = []
        for name in seed.split(","):
            path = os.path.join(args.data, name)
            if not os.path.isfile(path):
                sys.exit("seeds.py: %s is not in the sample database" % name)
            with open(path, "rb") as f:
                parts.append(f.read())
        out = seed.replace("/", "_") if len(parts) == 1 else "bundle-%d" % (i + 1)
        with open(os.path.join(args.out, out), "wb") as f:
            f.write(SEPARATOR.join(parts))


if __name__ == "__main__":
    main()
