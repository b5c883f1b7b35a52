#!/usr/bin/python3
"""Draws a baked model, template or scene to a PNG, or every contact sheet of the kit.

    render.py --assets build/dev/assets World/Physicals/Actors/Bulldog/Models/Bulldog --out bud.png
    render.py --assets build/dev/assets World/Physicals/Actors/Otter/Models/Otter --clip Swim --frames 6 --out swim.png
    render.py --assets build/dev/assets Common/UI/KitSampler --out kit.png
    render.py --assets build/dev/assets --sheets docs/images

An asset is named by its path below content/ without extension, or by a file in the asset folder.
"""

import argparse
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from wfbake import keys, sheets  # noqa: E402
from wfbake.render import Renderer  # noqa: E402


def find(assets, name):
    if os.path.isfile(name):
        return os.path.abspath(name)
    for ext in (".glb", ".mould", ".scene", ".png"):
        p = os.path.join(assets, keys.ASSET_ROOT, name + ext)
        if os.path.isfile(p):
            return p
    raise SystemExit(f"render: no baked model, template or scene '{name}' in {assets}")


def main():
    p = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    p.add_argument("asset", nargs="?")
    p.add_argument("--assets", default="build/dev/assets", help="the baked asset folder")
    p.add_argument("--out", help="the PNG to write")
    p.add_argument("--clip", help="a clip of the model to pose it with")
    p.add_argument("--frames", type=int, default=1, help="frames of the clip, side by side")
    p.add_argument("--with", dest="extra", action="append", default=[], help="another model drawn with it (outfit items)")
    p.add_argument("--hide", action="append", default=[], help="leave out meshes whose path holds this text")
    p.add_argument("--size", default="320x320", help="size of one frame")
    p.add_argument("--sheets", metavar="DIR", help="write every contact sheet of the kit into DIR")
    args = p.parse_args()
    r = Renderer(args.assets)
    if args.sheets:
        for path in sheets.write_all(r, args.sheets):
            print(path)
        return 0
    if not args.asset or not args.out:
        p.error("name an asset and --out, or give --sheets")
    path = find(args.assets, args.asset)
    w, h = (int(x) for x in args.size.split("x"))
    if path.endswith((".glb", ".gltf")):
        files = [path] + [find(args.assets, e) for e in args.extra]
        show = (lambda m: not any(x in m for x in args.hide)) if args.hide else None
        r.model_strip(files, args.out, args.clip, max(args.frames, 1), (w, h), show)
    elif path.endswith(".mould"):
        r.template(os.path.relpath(path, args.assets), args.out, args.clip, (w, h))
    elif path.endswith(".scene"):
        r.scene(os.path.relpath(path, args.assets), args.out, (w, h))
    else:
        raise SystemExit("render: draws models (.glb), templates (.mould) and scenes (.scene)")
    print(args.out)
    return 0


if __name__ == "__main__":
    sys.exit(main())
