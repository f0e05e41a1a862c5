#!/usr/bin/env python3
"""Writes the Velmora data directory from the readable sample sources.

    gensample.py --source data/sample --out build/data [--scale full]
    gensample.py --check DIR

The data files are Windows-1250 text with CR LF line ends (they come from
Windows), fixed-width records and byte offsets into one another. After
writing, the whole directory is read back and every cross-file invariant is
checked (samplecheck.py); any broken one fails the run. The output depends
only on the sources and the scale: no clock, no unseeded randomness.
"""
import argparse
import os
import sys

# Keep the source tree clean: no __pycache__ beside the tools.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import samplebno  # noqa: E402
import samplecheck  # noqa: E402
import samplemodel  # noqa: E402
import samplepictures  # noqa: E402
import sampleref  # noqa: E402
import samplerp  # noqa: E402
import samplewrite  # noqa: E402


# The model (samplemodel) imports none of the modules that add to it or write
# it: the BNO files (samplebno), the reference pages' files (sampleref) and
# the prescription files (samplerp) are put together here.
def build_model(source, scale):
    model = samplemodel.build(source, scale)
    model["bno"] = samplebno.load(source)
    sampleref.build(model, source, scale)   # the full scale grows the BNO tree too
    return model


def render(model):
    files = samplewrite.render(model)
    samplebno.render(model, files, samplewrite.text_file)
    sampleref.render(model, files)
    samplerp.render(model, files, samplewrite.text_file)   # reads se.dat of sampleref
    return files


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--source", help="folder of the readable sample sources")
    ap.add_argument("--out", help="data directory to write")
    ap.add_argument("--scale", default="sample", choices=["sample", "full"])
    ap.add_argument("--check", metavar="DIR", help="only check an existing data directory")
    args = ap.parse_args()

    if args.check:
        errors = samplecheck.check_dir(args.check)
    else:
        if not args.source or not args.out:
            ap.error("--source and --out are required")
        try:
            model = build_model(args.source, args.scale)
        except samplemodel.SourceError as e:
            print("gensample: bad source: %s" % e, file=sys.stderr)
            return 1
        try:
            files = render(model)
            files.update(samplepictures.load(args.source))
        except (samplewrite.WriteError, samplepictures.PictureError) as e:
            print("gensample: %s" % e, file=sys.stderr)
            return 1
        os.makedirs(args.out, exist_ok=True)
        for name in sorted(files):
            path = os.path.join(args.out, name)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            samplewrite.write_file(path, files[name])
        errors = samplecheck.check_dir(args.out)

    if errors:
        for e in errors[:50]:
            print("gensample: %s" % e, file=sys.stderr)
        if len(errors) > 50:
            print("gensample: ... and %d more" % (len(errors) - 50), file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
