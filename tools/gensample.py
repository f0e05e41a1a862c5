#!/usr/bin/env python3
"""Writes the Velmora data directory from the readable sample sources."""
import argparse
import os

def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--source", required=True)
    ap.add_argument("--out", required=True)
    ap.add_argument("--scale", default="sample")
    args = ap.parse_args()
    os.makedirs(args.out, exist_ok=True)

if __name__ == "__main__":
    main()
