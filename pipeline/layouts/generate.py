#!/usr/bin/python3
"""Writes the layout classes of content/Layouts into the generated folder.

A file is rewritten only when its text changes, so that an unrelated edit of a table recompiles
only its own group; files of groups that left the tables are removed."""

import argparse
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

import layouts  # noqa: E402
from wfbake import doc  # noqa: E402
from wfbake.build import write_if_changed  # noqa: E402


def main(argv=None):
    p = argparse.ArgumentParser(description=__doc__)
    p.add_argument("--tables", required=True, help="content/Layouts")
    p.add_argument("--kinds", required=True, help="the kinds table")
    p.add_argument("--generated", required=True, help="the generated folder")
    p.add_argument("--stamp")
    args = p.parse_args(argv)
    try:
        kinds = layouts.load_kinds(args.kinds)
        groups = layouts.load_tables(args.tables, kinds)
    except doc.ContentError as e:
        print(f"layout table error:\n{e}", file=sys.stderr)
        return 1
    files = layouts.outputs(groups, kinds)
    for name, text in files.items():
        write_if_changed(os.path.join(args.generated, name), text)
    folder = os.path.join(args.generated, "layouts")
    for f in os.listdir(folder):
        if f"layouts/{f}" not in files:
            os.remove(os.path.join(folder, f))
    if args.stamp:
        with open(args.stamp, "w") as f:
            f.write("generated\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
