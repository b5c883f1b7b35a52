"""Pictures: SVG files of content/, drawings of the interface kit, and pictures of the emoji
set installed by scripts/setup, all rasterised to PNG with rsvg-convert."""

import hashlib
import json
import os
import subprocess

from . import doc, palette, uikit

ICON_PACKAGE = "@iconify-json/fluent-emoji-flat"
ICON_VERSION = "1.2.6"
# The icon table of the pinned version; any other file is refused rather than drawn.
ICON_SHA256 = "f5f4cf457c0db2ad5a2e42e033e02e0c87d10e43d0164cfffb3bb84914970a63"


def icon_dir():
    base = os.environ.get("WRENFOLD_ICONS") or os.path.join(
        os.environ.get("XDG_CACHE_HOME") or os.path.join(os.path.expanduser("~"), ".cache"), "wrenfold", "icons")
    return os.path.join(base, "node_modules", *ICON_PACKAGE.split("/"))


_ICONS = None


def icon_table(where):
    global _ICONS
    if _ICONS is None:
        path = os.path.join(icon_dir(), "icons.json")
        try:
            data = open(path, "rb").read()
        except FileNotFoundError:
            raise doc.ContentError(where, f"the picture set {ICON_PACKAGE} {ICON_VERSION} is not installed: run scripts/setup")
        if hashlib.sha256(data).hexdigest() != ICON_SHA256:
            raise doc.ContentError(where, f"{path} is not the pinned {ICON_PACKAGE} {ICON_VERSION}: run scripts/setup")
        _ICONS = json.loads(data)
    return _ICONS


def icon_svg(name, where):
    table = icon_table(where)
    seen = set()
    while name in table.get("aliases", {}) and name not in table["icons"] and name not in seen:
        seen.add(name)
        name = table["aliases"][name]["parent"]
    icon = table["icons"].get(name)
    if icon is None:
        raise doc.ContentError(where, f"the picture set has no '{name}'")
    w = icon.get("width", table.get("width", 16))
    h = icon.get("height", table.get("height", 16))
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">'
            f'{icon["body"]}</svg>')


def rasterise(svg_text, out, width=None, height=None, where=None):
    cmd = ["rsvg-convert", "--format", "png"]
    if width:
        cmd += ["--width", str(int(width))]
    if height:
        cmd += ["--height", str(int(height))]
    if width and height:
        cmd += ["--keep-aspect-ratio"]
    cmd += ["--output", out]
    try:
        subprocess.run(cmd, input=svg_text.encode("utf-8"), check=True, capture_output=True)
    except FileNotFoundError:
        raise doc.ContentError(where, "rsvg-convert is missing (scripts/setup installs librsvg2-bin)")
    except subprocess.CalledProcessError as e:
        raise doc.ContentError(where, f"rsvg-convert failed: {e.stderr.decode(errors='replace').strip()}")


def _size(data, where, default):
    size = data.get("size", default)
    if isinstance(size, int):
        return size, size
    if isinstance(size, list) and len(size) == 2 and all(isinstance(x, int) for x in size):
        return size[0], size[1]
    raise doc.ContentError(where, "size: a whole number or [width, height]")


def bake(ctx, asset, workdir):
    out = os.path.join(workdir, "out.png")
    src = os.path.join(ctx.content, asset.source)
    if asset.kind == "svg":
        rasterise(open(src, encoding="utf-8").read(), out, where=asset.source)
        return {".png": out}
    data = ctx.load(asset.source)
    if not isinstance(data, doc.Map):
        raise doc.ContentError(asset.source, "expected a mapping")
    if asset.kind == "icon":
        for k in data:
            if k not in ("icon", "size"):
                raise doc.ContentError(data.at(k), f"an icon has no field '{k}' (it has icon, size)")
        w, h = _size(data, data.at("size"), 256)
        ctx.depend(os.path.join(icon_dir(), "icons.json"))
        rasterise(icon_svg(data.get("icon", asset.name), data.at("icon")), out, w, h, data.where)
        return {".png": out}
    draw = data.get("draw")
    if draw not in uikit.DRAWINGS:
        raise doc.ContentError(data.at("draw"), f"unknown drawing '{draw}' (known: {', '.join(uikit.DRAWINGS)})")
    allowed = {"draw", "size", "colour", "edge", "state", "label", "back", "tail", "empty", "mood", "shape", "iris",
               "tagline", "dark"}
    for k in data:
        if k not in allowed:
            raise doc.ContentError(data.at(k), f"a picture has no field '{k}' (it has {', '.join(sorted(allowed))})")
    w, h = _size(data, data.at("size"), 256)
    args = dict(data)
    args["w"], args["h"] = w, h

    def colour(name):
        if isinstance(name, str) and name.startswith("#"):
            return name
        rgba = palette.colour(ctx, name, data.at("colour"))
        return "#" + "".join(f"{round(c * 255):02x}" for c in rgba[:3])

    rasterise(uikit.DRAWINGS[draw](args, colour), out, where=data.where)
    return {".png": out}
