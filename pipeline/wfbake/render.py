"""Pictures of baked assets for a developer: a model (optionally with a clip, as a strip of
frames), a template (interface templates as the canvas lays them out, world templates with their
models in place) or a scene, as one PNG. It draws with the preview rasteriser and librsvg, so it
needs no window and no GPU."""

import base64
import json
import math
import os

import numpy as np

from . import model as model_mod, pictures, preview

FONT_FAMILIES = (("Quicksand", "Quicksand"), ("Andika", "Andika"), ("NotoSansCJK", "Noto Sans CJK SC"), ("Garuda", "Garuda"))


class Renderer:
    def __init__(self, assets_dir):
        self.assets = os.path.abspath(assets_dir)
        self._models = {}

    def path(self, asset_path):
        return os.path.join(self.assets, asset_path)

    def model_file(self, path):
        if path not in self._models:
            with open(path, "rb") as f:
                self._models[path] = preview.Model(f.read())
        return self._models[path]

    def model(self, asset_path):
        if asset_path not in self._models:
            with open(self.path(asset_path), "rb") as f:
                self._models[asset_path] = preview.Model(f.read())
        return self._models[asset_path]

    # --- models -------------------------------------------------------------------------------

    def model_strip(self, files, out, clip=None, frames=1, size=(320, 320), show=None, start=None):
        """One or more models drawn together; with a clip, `frames` evenly spaced frames in a row
        (or the one frame at `start` seconds)."""
        models = [self.model_file(f) for f in files]
        length = models[0].clip_length(clip) if clip else 0
        times = [length * i / max(frames, 1) for i in range(frames)] if clip else [0.0]
        if start is not None and clip:
            times = [start]
        frame = None
        images = []
        for t in times:
            # Items bound to the first model's rig (outfits) follow its pose by joint name.
            bones = models[0].bones(clip if clip in models[0].clips() else None, t)
            parts = [models[0].triangles(clip if clip in models[0].clips() else None, t, show)]
            decals = list(models[0].textured)
            for m in models[1:]:
                parts.append(m.triangles(None, t, show, bones))
                decals += m.textured
            tris, norms, cols = [np.vstack(x) for x in zip(*parts)]
            if frame is None:
                rest = [m.triangles(None, 0, show) for m in models]
                pts = np.vstack([r[0] for r in rest]).reshape(-1, 3)
                lo, hi = pts.min(axis=0), pts.max(axis=0)
                lo[1] = min(lo[1], 0)
                frame = ((lo + hi) / 2, np.linalg.norm(hi - lo) / 2 * (1.1 if clip and start is None else 0.9))
            images.append(preview.render(tris, norms, cols, size, frame=frame, decals=decals))
        preview.write_png(out, np.concatenate(images, axis=1))

    # --- world templates and scenes -------------------------------------------------------------

    def _world_triangles(self, node, parent, clip, t, out, decals=None):
        m = np.eye(4)
        m[:3, :3] = model_mod.euler_matrix(node.get("Rotation", [0, 0, 0])) * np.array(node.get("Scale", [1, 1, 1]))
        m[:3, 3] = node.get("Position", [0, 0, 0])
        world = parent @ m
        if node.get("Active", True) is False:
            return
        for comp in node.get("Components", []):
            if comp["Type"] == "Model":
                mdl = self.model(comp["model"])
                tris, norms, cols = mdl.triangles(clip if clip in mdl.clips() else None, t)
                p = np.concatenate([tris.reshape(-1, 3), np.ones((tris.size // 3, 1))], axis=1) @ world.T
                n = norms.reshape(-1, 3) @ world[:3, :3].T
                n /= np.maximum(np.linalg.norm(n, axis=1, keepdims=True), 1e-9)
                out.append((p[:, :3].reshape(-1, 3, 3), n.reshape(-1, 3, 3), cols))
                if decals is not None:
                    for dt, dn, du, pic in mdl.textured:
                        q = np.concatenate([dt.reshape(-1, 3), np.ones((dt.size // 3, 1))], axis=1) @ world.T
                        decals.append((q[:, :3].reshape(-1, 3, 3), dn, du, pic))
            elif comp["Type"] == "Template" and "template" in comp:
                self._world_triangles(self._load_json(comp["template"]), world, clip, t, out, decals)
        for child in node.get("Children", []):
            self._world_triangles(child, world, clip, t, out, decals)

    def _load_json(self, asset_path):
        with open(self.path(asset_path), encoding="utf-8") as f:
            return json.load(f)

    def world(self, roots, out, clip=None, frames=1, size=(480, 360), yaw=-28, pitch=14):
        parts, decals = [], []
        for r in roots:
            self._world_triangles(r, np.eye(4), clip, 0.0, parts, decals)
        if not parts:
            raise ValueError("nothing to draw: no object of it holds a model")
        tris, norms, cols = [np.vstack(x) for x in zip(*parts)]
        pts = tris.reshape(-1, 3)
        lo, hi = pts.min(axis=0), pts.max(axis=0)
        frame = ((lo + hi) / 2, np.linalg.norm(hi - lo) / 2 * 0.72)
        img = preview.render(tris, norms, cols, size, yaw=math.radians(yaw), pitch=math.radians(pitch), frame=frame,
                             decals=decals)
        preview.write_png(out, img)

    # --- interface templates ----------------------------------------------------------------------

    def _font_family(self, font_path):
        try:
            info = self._load_json(font_path)
        except (OSError, ValueError):
            return "Andika", False
        name = os.path.basename(info.get("File", ""))
        family = next((f for key, f in FONT_FAMILIES if key in name), "Andika")
        return family, "Bold" in name

    def _ui_node(self, node, cx, cy, pw, ph, out):
        if node.get("Active", True) is False:
            return
        comps = {c["Type"]: c for c in node.get("Components", [])}
        rect = comps.get("RectTransform", {})
        w, h = rect.get("size", [pw, ph])
        px, py = rect.get("position", [0, 0])
        amin = rect.get("anchor-min", [0.5, 0.5])
        x = cx + (amin[0] - 0.5) * pw + px
        y = cy - (amin[1] - 0.5) * ph - py
        img = comps.get("Image")
        if img and "sprite" in img:
            png = self.path(img["sprite"])
            data = base64.b64encode(open(png, "rb").read()).decode()
            aspect = "xMidYMid meet" if img.get("preserve-aspect") else "none"
            out.append(f'<image x="{x - w / 2}" y="{y - h / 2}" width="{w}" height="{h}" preserveAspectRatio="{aspect}" '
                       f'href="data:image/png;base64,{data}"/>')
        text = comps.get("Text") or comps.get("PlainText")
        if text and text.get("text"):
            family, bold = self._font_family(text.get("font", ""))
            colour = text.get("colour", [0.29, 0.2, 0.16, 1])
            fill = "#" + "".join(f"{round(c * 255):02x}" for c in colour[:3])
            size = text.get("size", 36)
            stroke = ""
            if "Outline" in comps:
                oc = comps["Outline"].get("colour", [0.29, 0.2, 0.16, 1])
                stroke = (f' stroke="#{"".join(f"{round(c * 255):02x}" for c in oc[:3])}" stroke-width="{size * 0.16}" '
                          f'paint-order="stroke" stroke-linejoin="round"')
            anchor = {"left": "start", "right": "end"}.get(text.get("align", "centre"), "middle")
            tx = x - w / 2 if anchor == "start" else x + w / 2 if anchor == "end" else x
            out.append(f'<text x="{tx}" y="{y + size * 0.35}" text-anchor="{anchor}" font-family="{family}" '
                       f'font-weight="{"bold" if bold else "normal"}" font-size="{size}" fill="{fill}"{stroke}>'
                       f'{_escape(text["text"])}</text>')
        for child in node.get("Children", []):
            self._ui_node(child, x, y, w, h, out)

    def ui(self, root, out, scale=1.0):
        rect = next((c for c in root.get("Components", []) if c["Type"] == "RectTransform"), {})
        w, h = rect.get("size", [1152, 784])
        parts = [f'<rect width="{w}" height="{h}" fill="#9ad8f5"/>']
        self._ui_node(root, w / 2, h / 2, w, h, parts)
        svg = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">'
               f'{"".join(parts)}</svg>')
        pictures.rasterise(svg, out, w * scale, h * scale)

    def template(self, asset_path, out, clip=None, size=None):
        root = self._load_json(asset_path)
        is_ui = any(c["Type"] in ("RectTransform", "Canvas") for c in root.get("Components", []))
        if is_ui:
            self.ui(root, out)
        else:
            self.world([root], out, clip, size=size or (480, 360))

    def scene(self, asset_path, out, size=(640, 400)):
        self.world(self._load_json(asset_path)["Roots"], out, size=size, yaw=-20, pitch=28)


def _escape(text):
    return text.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")
