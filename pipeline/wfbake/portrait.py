"""Portraits: a model drawn at bake time into a round badge (the characters' name-tag icons, the
wardrobe's hair cards), or with `badge: false` on its own, on a clear ground and as tall as
`size: [width, height]` asks (the dressed children of the who-is-it game). The models are baked in the same step from their sources, so a portrait
never waits on another job. Models listed under 'with' (outfit items) are bound to the first
one's rig and follow its pose by joint name."""

import base64
import os
import tempfile

import numpy as np

from . import doc, keys, model, palette, pictures, preview


def bake(ctx, asset, workdir):
    data = ctx.load(asset.source)
    if not isinstance(data, doc.Map) or "model" not in data:
        raise doc.ContentError(doc.where_of(data, asset.source), "a portrait names its 'model'")
    for k in data:
        if k not in ("model", "with", "frame", "size", "clip", "time", "hide", "ring", "yaw", "badge"):
            raise doc.ContentError(data.at(k), f"a portrait has no field '{k}'")
    extra = data.get("with") or doc.Seq()
    if not isinstance(extra, list):
        raise doc.ContentError(data.at("with"), "with: a list of models drawn on the first one's rig")
    with tempfile.TemporaryDirectory() as tmp:
        m = _load(ctx, data["model"], data.at("model"), tmp)
        others = [_load(ctx, ref, extra.at(i), tmp)
                  for i, ref in enumerate(extra)]
    hide = data.get("hide")
    show = (lambda p: hide not in p) if hide else None
    clip, t = data.get("clip"), float(data.get("time", 0))
    tris, norms, cols = m.triangles(clip, t, show)
    decals = list(m.textured)
    if others:
        bones = m.bones(clip, t)
        parts = [(tris, norms, cols)]
        for other in others:
            parts.append(other.triangles(None, t, show, bones))
            decals += other.textured
        tris, norms, cols = [np.vstack(x) for x in zip(*parts)]
    frame = data.get("frame")
    if not (isinstance(frame, list) and len(frame) == 4):
        raise doc.ContentError(data.at("frame") if "frame" in data else data.where, "frame: [x, y, z, radius] of the view")
    size = data.get("size", 256)
    if not data.get("badge", True):
        if not (isinstance(size, list) and len(size) == 2):
            size = [size, size]
        img = preview.render(tris, norms, cols, (int(size[0]), int(size[1])), yaw=np.radians(float(data.get("yaw", -20))),
                             pitch=np.radians(6), frame=(np.array(frame[:3], dtype=float), float(frame[3])),
                             background=False, decals=decals)
        out = os.path.join(workdir, "out.png")
        preview.write_png(out, img)
        return {".png": out}
    size = int(size)
    img = preview.render(tris, norms, cols, (size, size), yaw=np.radians(float(data.get("yaw", -20))),
                         pitch=np.radians(6), frame=(np.array(frame[:3], dtype=float), float(frame[3])), background=False,
                         decals=decals)
    raw = os.path.join(workdir, "raw.png")
    preview.write_png(raw, img)
    ring = palette.hex_of(ctx, data.get("ring", "sun"))
    b64 = base64.b64encode(open(raw, "rb").read()).decode()
    s = size
    svg = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{s}" height="{s}">'
           f'<defs><linearGradient id="g" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#9ad8f5"/>'
           f'<stop offset="1" stop-color="#fff1c9"/></linearGradient>'
           f'<clipPath id="c"><circle cx="{s / 2}" cy="{s / 2}" r="{s * 0.44}"/></clipPath></defs>'
           f'<circle cx="{s / 2}" cy="{s / 2}" r="{s * 0.44}" fill="url(#g)"/>'
           f'<image width="{s}" height="{s}" clip-path="url(#c)" href="data:image/png;base64,{b64}"/>'
           f'<circle cx="{s / 2}" cy="{s / 2}" r="{s * 0.44}" fill="none" stroke="{ring}" stroke-width="{s * 0.05}"/>'
           f'<circle cx="{s / 2}" cy="{s / 2}" r="{s * 0.47}" fill="none" stroke="#8f5a2e" stroke-width="{s * 0.018}"/></svg>')
    out = os.path.join(workdir, "out.png")
    pictures.rasterise(svg, out)
    return {".png": out}


def _load(ctx, ref_text, where, tmp):
    """A model of the content tree, baked here unless a finished one stands in for it."""
    from .kinds import resolve_ref, use_ref
    use_ref(ctx, ref_text, "model", where)
    ref = resolve_ref(ctx, ref_text)
    folder, name = ref.rsplit("/", 1)
    finished = os.path.join(ctx.content, folder, name + ".glb")
    if os.path.isfile(finished):
        ctx.depend(finished)
        glb_path = finished
    else:
        source = keys.Asset(folder, name, f"{folder}/{name}.model.yaml", "model", [".glb"])
        out = os.path.join(tmp, name)
        os.makedirs(out, exist_ok=True)
        glb_path = model.bake(ctx, source, out)[".glb"]
    with open(glb_path, "rb") as f:
        return preview.Model(f.read())
