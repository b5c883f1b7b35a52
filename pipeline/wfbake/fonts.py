"""Fonts: raw font files found by family and style through fontconfig, and the font assets
(one per typeface) that name a raw file, its face and the fallbacks for other scripts."""

import json
import os
import shutil
import subprocess

from . import doc
from .kinds import use_ref


def find_font(family, style, where):
    """The file and face index of an installed font; fails when fontconfig has to substitute."""
    pattern = f"{family}:style={style}"
    try:
        out = subprocess.run(["fc-match", "-f", "%{file}|%{index}|%{family}|%{style}", pattern],
                             check=True, capture_output=True, text=True).stdout
    except (OSError, subprocess.CalledProcessError) as e:
        raise doc.ContentError(where, f"fontconfig could not look up '{pattern}': {e}")
    path, index, families, styles = out.split("|", 3)
    if family.lower() not in [f.strip().lower() for f in families.split(",")]:
        raise doc.ContentError(where, f"the font '{family}' is not installed (scripts/setup installs it)")
    if style.lower() not in [s.strip().lower() for s in styles.split(",")]:
        raise doc.ContentError(where, f"the font '{family}' has no style '{style}'")
    return path, int(index)


def bake(ctx, asset, workdir):
    data = ctx.load(asset.source)
    if not isinstance(data, doc.Map):
        raise doc.ContentError(asset.source, "expected a mapping")
    if asset.kind == "rawfont":
        for k in data:
            if k not in ("family", "style", "licence"):
                raise doc.ContentError(data.at(k), f"a raw font has no field '{k}' (it has family, style, licence)")
        path, _ = find_font(data.get("family", ""), data.get("style", "Regular"), data.where)
        ctx.depend(path)
        out = os.path.join(workdir, "out.font")
        shutil.copyfile(path, out)
        return {".font": out}
    allowed = {"file", "face", "family", "style", "fallbacks", "size", "padding", "stands-for"}
    for k in data:
        if k not in allowed:
            raise doc.ContentError(data.at(k), f"a font has no field '{k}' (it has {', '.join(sorted(allowed))})")
    if "file" not in data:
        raise doc.ContentError(data.where, "a font names its raw 'file'")
    font_file = use_ref(ctx, data["file"], "rawfont", data.at("file"))
    face = data.get("face", 0)
    if "family" in data:
        # The face of a collection is found by family, so that a file's order of faces never matters.
        raw = ctx.load(font_file_source(ctx, data["file"]))
        _, face = find_font(data["family"], data.get("style", raw.get("style", "Regular")), data.at("family"))
    fallbacks = [use_ref(ctx, f, "font", data["fallbacks"].at(i)) for i, f in enumerate(data.get("fallbacks") or [])]
    info = {"Type": "FontAsset", "File": font_file, "Face": face, "Size": data.get("size", 64),
            "Padding": data.get("padding", 6), "Fallbacks": fallbacks}
    if "stands-for" in data:
        info["StandsFor"] = data["stands-for"]
    out = os.path.join(workdir, "out.asset")
    with open(out, "w") as f:
        json.dump(info, f, indent=1)
        f.write("\n")
    return {".asset": out}


def font_file_source(ctx, ref_text):
    from .kinds import resolve_ref
    ref = resolve_ref(ctx, ref_text)
    folder, name = ref.rsplit("/", 1)
    return f"{folder}/{name}.rawfont.yaml"
