"""A small software rasteriser for previews and contact sheets of baked models: skinning and
clips from the .glb itself, toon shading in three bands, an ink outline and a blob shadow on
a sky gradient. It is for looking at assets, not for the game."""

import math
import struct
import zlib

import numpy as np

from . import glb

SKY_TOP = np.array([0.62, 0.85, 0.96])
SKY_BOTTOM = np.array([1.0, 0.95, 0.82])
INK = np.array([0.29, 0.2, 0.16])
LIGHT = np.array([0.45, 0.8, 0.55])
LIGHT = LIGHT / np.linalg.norm(LIGHT)


def read_png(data):
    """RGBA floats (h, w, 4) of an 8-bit, non-interlaced PNG (grey, RGB or RGBA)."""
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("not a PNG")
    pos, idat, w = 8, b"", 0
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            w, h, depth, ctype, _, _, interlace = struct.unpack(">IIBBBBB", body)
            if depth != 8 or interlace or ctype not in (0, 2, 4, 6):
                raise ValueError("only 8-bit, non-interlaced PNG pictures are read")
            channels = {0: 1, 2: 3, 4: 2, 6: 4}[ctype]
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    raw = np.frombuffer(zlib.decompress(idat), dtype=np.uint8)
    stride = w * channels
    rows = raw.reshape(h, stride + 1)
    out = np.zeros((h, stride), dtype=np.int32)
    prev = np.zeros(stride, dtype=np.int32)
    for y in range(h):
        f, line = rows[y, 0], rows[y, 1:].astype(np.int32)
        if f == 0:
            cur = line
        elif f == 2:
            cur = (line + prev) & 255
        else:
            cur = np.zeros(stride, dtype=np.int32)
            for x in range(stride):
                a = cur[x - channels] if x >= channels else 0
                b = prev[x]
                c = prev[x - channels] if x >= channels else 0
                if f == 1:
                    pred = a
                elif f == 3:
                    pred = (a + b) // 2
                else:
                    pa, pb, pc = abs(b - c), abs(a - c), abs(a + b - 2 * c)
                    pred = a if pa <= pb and pa <= pc else b if pb <= pc else c
                cur[x] = (line[x] + pred) & 255
        out[y] = cur
        prev = cur
    img = out.reshape(h, w, channels).astype(np.float64) / 255
    if channels < 3:
        img = np.concatenate([np.repeat(img[..., :1], 3, axis=2), img[..., 1:]], axis=2)
    if img.shape[2] == 3:
        img = np.concatenate([img, np.ones((h, w, 1))], axis=2)
    return img


def _quat_matrix(q):
    x, y, z, w = q
    return np.array([[1 - 2 * (y * y + z * z), 2 * (x * y - z * w), 2 * (x * z + y * w)],
                     [2 * (x * y + z * w), 1 - 2 * (x * x + z * z), 2 * (y * z - x * w)],
                     [2 * (x * z - y * w), 2 * (y * z + x * w), 1 - 2 * (x * x + y * y)]])


def _trs(node, overrides=None):
    t = np.array(node.get("translation", [0, 0, 0]), dtype=np.float64)
    r = np.array(node.get("rotation", [0, 0, 0, 1]), dtype=np.float64)
    s = np.array(node.get("scale", [1, 1, 1]), dtype=np.float64)
    if overrides:
        t = overrides.get("translation", t)
        r = overrides.get("rotation", r)
        s = overrides.get("scale", s)
    m = np.eye(4)
    m[:3, :3] = _quat_matrix(r) * s
    m[:3, 3] = t
    return m


class Model:
    def __init__(self, data):
        self.gltf, self.bin = glb.read(data)
        g = self.gltf
        self.nodes = g.get("nodes", [])
        self.parent = {}
        for i, n in enumerate(self.nodes):
            for c in n.get("children", []):
                self.parent[c] = i

    def _picture(self, index):
        if not hasattr(self, "_pictures"):
            self._pictures = {}
        if index not in self._pictures:
            image = self.gltf["images"][self.gltf["textures"][index]["source"]]
            view = self.gltf["bufferViews"][image["bufferView"]]
            start = view.get("byteOffset", 0)
            self._pictures[index] = read_png(bytes(self.bin[start:start + view["byteLength"]]))
        return self._pictures[index]

    def clips(self):
        return [a.get("name", "") for a in self.gltf.get("animations", [])]

    def clip_length(self, name):
        for a in self.gltf.get("animations", []):
            if a.get("name") == name:
                return max(float(self.gltf["accessors"][s["input"]]["max"][0]) for s in a["samplers"])
        raise KeyError(name)

    def _pose(self, clip, t):
        poses = {}
        if clip is None:
            return poses
        for a in self.gltf.get("animations", []):
            if a.get("name") != clip:
                continue
            for ch in a["channels"]:
                s = a["samplers"][ch["sampler"]]
                times = glb.accessor_array(self.gltf, self.bin, s["input"])
                values = glb.accessor_array(self.gltf, self.bin, s["output"])
                tt = min(max(t, times[0]), times[-1])
                j = int(np.clip(np.searchsorted(times, tt, side="right") - 1, 0, len(times) - 1))
                k = min(j + 1, len(times) - 1)
                u = 0 if k == j else (tt - times[j]) / (times[k] - times[j])
                v = values[j] * (1 - u) + values[k] * u
                if ch["target"]["path"] == "rotation":
                    v = v / np.linalg.norm(v)
                poses.setdefault(ch["target"]["node"], {})[ch["target"]["path"]] = v
        return poses

    def world(self, clip=None, t=0.0, hidden=()):
        poses = self._pose(clip, t)
        cache = {}

        def wm(i):
            if i not in cache:
                local = _trs(self.nodes[i], poses.get(i))
                cache[i] = wm(self.parent[i]) @ local if i in self.parent else local
            return cache[i]

        return wm

    def node_path(self, i):
        names = []
        while True:
            names.append(self.nodes[i].get("name", ""))
            if i not in self.parent:
                break
            i = self.parent[i]
        return "/".join(reversed(names))

    def bones(self, clip=None, t=0.0):
        """Joint name -> world matrix in a pose, for posing outfit items bound to the same rig."""
        wm = self.world(clip, t)
        return {self.nodes[j]["name"]: wm(j) for skin in self.gltf.get("skins", []) for j in skin["joints"]}

    def triangles(self, clip=None, t=0.0, show=None, bones=None):
        """World-space triangles (m, 3, 3), their vertex normals and colours, for visible meshes.
        With `bones` (from another model's pose) joints of the same name follow that pose."""
        g = self.gltf
        own = self.world(clip, t)
        self.textured = []

        def wm(i):
            if bones is not None and self.nodes[i].get("name") in bones:
                return bones[self.nodes[i]["name"]]
            return own(i)
        tris, norms, cols = [], [], []
        for i, n in enumerate(self.nodes):
            if "mesh" not in n:
                continue
            path = self.node_path(i)
            if show is not None and not show(path):
                continue
            skin = g["skins"][n["skin"]] if "skin" in n else None
            if skin:
                ibm = glb.accessor_array(g, self.bin, skin["inverseBindMatrices"]).reshape(-1, 4, 4).transpose(0, 2, 1)
                joints = np.array([wm(j) @ ibm[k] for k, j in enumerate(skin["joints"])])
            node_m = wm(i)
            for prim in g["meshes"][n["mesh"]]["primitives"]:
                a = prim["attributes"]
                pos = glb.accessor_array(g, self.bin, a["POSITION"]).astype(np.float64)
                nor = glb.accessor_array(g, self.bin, a["NORMAL"]).astype(np.float64) if "NORMAL" in a else np.zeros_like(pos)
                col = (glb.accessor_array(g, self.bin, a["COLOR_0"]).astype(np.float64) if "COLOR_0" in a
                       else np.ones((len(pos), 4)))
                if col.max() > 1.0:
                    col = col / 255.0
                if col.shape[1] == 3:
                    col = np.hstack([col, np.ones((len(col), 1))])
                mat = g["materials"][prim["material"]] if "material" in prim else {}
                base = np.array(mat.get("pbrMetallicRoughness", {}).get("baseColorFactor", [1, 1, 1, 1]))
                col = col * base
                if skin and "JOINTS_0" in a:
                    ji = glb.accessor_array(g, self.bin, a["JOINTS_0"]).astype(np.int64)
                    jw = glb.accessor_array(g, self.bin, a["WEIGHTS_0"]).astype(np.float64)
                    m = np.einsum("nk,nkij->nij", jw, joints[ji])
                else:
                    m = np.repeat(node_m[None], len(pos), axis=0)
                p4 = np.hstack([pos, np.ones((len(pos), 1))])
                wp = np.einsum("nij,nj->ni", m, p4)[:, :3]
                wn = np.einsum("nij,nj->ni", m[:, :3, :3], nor)
                wn /= np.maximum(np.linalg.norm(wn, axis=1, keepdims=True), 1e-9)
                idx = glb.accessor_array(g, self.bin, prim["indices"]).astype(np.int64).reshape(-1, 3)
                tex = mat.get("pbrMetallicRoughness", {}).get("baseColorTexture")
                if tex is not None and "TEXCOORD_0" in a:
                    # Pictures on a model (the mouth) are drawn as coloured triangles, one per texel
                    # cluster, by sampling the picture at each corner: enough for a preview.
                    picture = self._picture(tex["index"])
                    uv = glb.accessor_array(g, self.bin, a["TEXCOORD_0"]).astype(np.float64)
                    self.textured.append((wp[idx], wn[idx], uv[idx], picture))
                    continue
                tris.append(wp[idx])
                norms.append(wn[idx])
                cols.append(col[idx])
        if not tris:
            return np.zeros((0, 3, 3)), np.zeros((0, 3, 3)), np.zeros((0, 3, 4))
        return np.vstack(tris), np.vstack(norms), np.vstack(cols)


def look(yaw, pitch):
    cy, sy, cp, sp = math.cos(yaw), math.sin(yaw), math.cos(pitch), math.sin(pitch)
    forward = np.array([-sy * cp, -sp, -cy * cp])  # from the eye towards the model
    right = np.cross(forward, [0, 1, 0])
    right /= np.linalg.norm(right)
    up = np.cross(right, forward)
    return right, up, forward


def render(tris, norms, cols, size=(320, 320), yaw=math.radians(-28), pitch=math.radians(12), frame=None,
           background=True, supersample=2, decals=()):
    """RGBA float image (h, w, 4) of the triangles, framed to fit (or to `frame`: centre, radius)."""
    w, h = size[0] * supersample, size[1] * supersample
    right, up, forward = look(yaw, pitch)
    if frame is None:
        pts = tris.reshape(-1, 3)
        lo, hi = pts.min(axis=0), pts.max(axis=0)
        lo[1] = min(lo[1], 0)
        centre = (lo + hi) / 2
        radius = np.linalg.norm(hi - lo) / 2
    else:
        centre, radius = frame
    scale = min(w, h) / (2.25 * radius)
    pts = tris.reshape(-1, 3) - centre
    sx = pts @ right * scale + w / 2
    sy = -(pts @ up) * scale + h / 2
    depth = pts @ forward
    screen = np.stack([sx, sy, depth], axis=1).reshape(-1, 3, 3)
    img = np.zeros((h, w, 3))
    if background:
        grad = np.linspace(0, 1, h)[:, None]
        img[:] = (SKY_TOP * (1 - grad) + SKY_BOTTOM * grad)[:, None, :]
        # Blob shadow under the model.
        foot = (np.array([centre[0], 0, centre[2]]) - centre)
        fx, fy = foot @ right * scale + w / 2, -(foot @ up) * scale + h / 2
        yy, xx = np.mgrid[0:h, 0:w]
        rx, ry = radius * scale * 0.55, radius * scale * 0.55 * max(math.sin(pitch), 0.18)
        d = ((xx - fx) / rx) ** 2 + ((yy - fy) / ry) ** 2
        shadow = np.clip(1 - d, 0, 1) ** 0.7 * 0.35
        img *= (1 - shadow)[..., None] * np.array([1, 0.97, 0.94]) + shadow[..., None] * np.array([0.55, 0.5, 0.45])
    zbuf = np.full((h, w), np.inf)
    ids = np.full((h, w), -1, dtype=np.int64)
    alpha = np.zeros((h, w))
    for k in range(len(screen)):
        t = screen[k]
        x0, y0 = int(max(math.floor(t[:, 0].min()), 0)), int(max(math.floor(t[:, 1].min()), 0))
        x1, y1 = int(min(math.ceil(t[:, 0].max()), w - 1)), int(min(math.ceil(t[:, 1].max()), h - 1))
        if x1 < x0 or y1 < y0:
            continue
        (ax, ay, az), (bx, by, bz), (cx, cy, cz) = t
        area = (bx - ax) * (cy - ay) - (by - ay) * (cx - ax)
        if abs(area) < 1e-12:
            continue
        yy, xx = np.mgrid[y0:y1 + 1, x0:x1 + 1]
        px, py = xx + 0.5, yy + 0.5
        w0 = ((bx - px) * (cy - py) - (by - py) * (cx - px)) / area
        w1 = ((cx - px) * (ay - py) - (cy - py) * (ax - px)) / area
        w2 = 1 - w0 - w1
        inside = (w0 >= 0) & (w1 >= 0) & (w2 >= 0)
        if not inside.any():
            continue
        z = w0 * az + w1 * bz + w2 * cz
        zb = zbuf[y0:y1 + 1, x0:x1 + 1]
        closer = inside & (z < zb)
        if not closer.any():
            continue
        n = w0[..., None] * norms[k, 0] + w1[..., None] * norms[k, 1] + w2[..., None] * norms[k, 2]
        n /= np.maximum(np.linalg.norm(n, axis=-1, keepdims=True), 1e-9)
        c = w0[..., None] * cols[k, 0] + w1[..., None] * cols[k, 1] + w2[..., None] * cols[k, 2]
        lit = n @ LIGHT
        band = np.where(lit > 0.55, 1.0, np.where(lit > 0.05, 0.86, 0.7))
        rim = np.clip(1 - np.abs(n @ -forward), 0, 1) ** 3 * 0.12
        shaded = c[..., :3] * band[..., None] * np.array([1.0, 0.98, 0.95]) + rim[..., None]
        shaded = shaded * (band[..., None] > 0.8) + shaded * np.array([0.93, 0.9, 1.0]) * (band[..., None] <= 0.8)
        a = c[..., 3]
        region = img[y0:y1 + 1, x0:x1 + 1]
        region[closer] = region[closer] * (1 - a[closer, None]) + shaded[closer] * a[closer, None]
        solid = closer & (a > 0.9)
        zb[solid] = z[solid]
        ids[y0:y1 + 1, x0:x1 + 1][solid] = k
        alpha[y0:y1 + 1, x0:x1 + 1][closer] = 1
    # Pictures on models (decals: triangles, normals, uvs, picture), over what is already drawn.
    for dtris, _, duvs, picture in decals:
        ph, pw = picture.shape[:2]
        pts = dtris.reshape(-1, 3) - centre
        d = np.stack([pts @ right * scale + w / 2, -(pts @ up) * scale + h / 2, pts @ forward], axis=1).reshape(-1, 3, 3)
        for k in range(len(d)):
            t = d[k]
            x0, y0 = int(max(math.floor(t[:, 0].min()), 0)), int(max(math.floor(t[:, 1].min()), 0))
            x1, y1 = int(min(math.ceil(t[:, 0].max()), w - 1)), int(min(math.ceil(t[:, 1].max()), h - 1))
            if x1 < x0 or y1 < y0:
                continue
            (ax, ay, az), (bx, by, bz), (cx, cy, cz) = t
            area = (bx - ax) * (cy - ay) - (by - ay) * (cx - ax)
            if abs(area) < 1e-12:
                continue
            yy, xx = np.mgrid[y0:y1 + 1, x0:x1 + 1]
            px, py = xx + 0.5, yy + 0.5
            w0 = ((bx - px) * (cy - py) - (by - py) * (cx - px)) / area
            w1 = ((cx - px) * (ay - py) - (cy - py) * (ax - px)) / area
            w2 = 1 - w0 - w1
            z = w0 * az + w1 * bz + w2 * cz
            inside = (w0 >= 0) & (w1 >= 0) & (w2 >= 0) & (z <= zbuf[y0:y1 + 1, x0:x1 + 1] + radius * 0.02)
            if not inside.any():
                continue
            uv = w0[..., None] * duvs[k, 0] + w1[..., None] * duvs[k, 1] + w2[..., None] * duvs[k, 2]
            tx = np.clip((uv[..., 0] * pw).astype(int), 0, pw - 1)
            ty = np.clip((uv[..., 1] * ph).astype(int), 0, ph - 1)
            texel = picture[ty, tx]
            a = texel[..., 3] * inside
            region = img[y0:y1 + 1, x0:x1 + 1]
            region[:] = region * (1 - a[..., None]) + texel[..., :3] * a[..., None]
    # Ink outline where depth jumps or the silhouette ends.
    zf = np.where(np.isinf(zbuf), 1e9, zbuf)
    edge = np.zeros((h, w), dtype=bool)
    for dy, dx in ((0, 1), (1, 0), (0, -1), (-1, 0)):
        shifted = np.roll(np.roll(zf, dy, axis=0), dx, axis=1)
        edge |= (np.abs(shifted - zf) > radius * 0.06) & (zf < shifted + 1e8)
    edge |= (ids >= 0) & (np.roll(ids, 1, 0) < 0) | (ids >= 0) & (np.roll(ids, 1, 1) < 0)
    edge |= (ids >= 0) & (np.roll(ids, -1, 0) < 0) | (ids >= 0) & (np.roll(ids, -1, 1) < 0)
    thick = edge | np.roll(edge, 1, 0) & (ids >= 0) | np.roll(edge, 1, 1) & (ids >= 0)
    img[thick] = img[thick] * 0.35 + INK * 0.65
    out = np.concatenate([img, np.maximum(alpha, 1.0 if background else 0)[..., None]], axis=2)
    if supersample > 1:
        out = out.reshape(size[1], supersample, size[0], supersample, 4).mean(axis=(1, 3))
    return out


def write_png(path, rgba):
    """An 8-bit RGBA PNG of a float image in 0..1."""
    data = (np.clip(rgba, 0, 1) * 255 + 0.5).astype(np.uint8)
    h, w = data.shape[:2]
    raw = b"".join(b"\x00" + data[y].tobytes() for y in range(h))

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)
