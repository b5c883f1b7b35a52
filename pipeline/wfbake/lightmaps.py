"""Baked light for the still models of an area.

A model marked `lightmapped` gets a second uv set that gives every surface a place of its own in
the unit square. A lightmap asset names a scene and an index; its bake finds the scene's objects
whose model points at that index, lays each over its rectangle of the picture, and traces from
every texel on the CPU against all the scene's still models: how much of the sun gets there
(alpha, a few rays over the sun's disc for soft edges) and how much of the sky (colour, rays over
the hemisphere). The shader multiplies the sun's term by the alpha and the light by the colour.
"""

import math
import os

import numpy as np

from . import doc, shapes

# The share of the square left between charts, so that a texel never gathers light from a
# neighbour: about eight texels of a 256 picture, and still more than two where a model is given
# a third of one.
GAP = 0.03
# How far outside a triangle (in texels) a texel centre may lie and still take its light, so the
# texels along a chart's edge, which filtering reads, hold its own light and not a neighbour's.
EDGE_REACH = 0.75
LIGHTMAP_FIELDS = {"scene", "index", "size", "sun", "sky-rays", "sun-rays", "reach"}
# The direction the default sun's light travels in, which scenes without a light of their own use.
DEFAULT_SUN = (0.35, -0.8, 0.45)
EPS = 1e-3


def _islands(triangles):
    """The triangles split into groups that share corners, largest first: each group of a
    triangle list, by the position of its triangles in it."""
    parent = list(range(int(triangles.max()) + 1))

    def root(v):
        while parent[v] != v:
            parent[v] = parent[parent[v]]
            v = parent[v]
        return v

    for a, b, c in triangles:
        ra, rb, rc = root(a), root(b), root(c)
        parent[rb] = ra
        parent[rc] = ra
    groups = {}
    for i, t in enumerate(triangles):
        groups.setdefault(root(t[0]), []).append(i)
    return sorted((np.array(g) for g in groups.values()), key=lambda g: (-len(g), g[0]))


def _charts(meshes):
    """Each mesh's triangles grouped by the axis and side their face leans towards most, then
    into pieces that hang together, each laid flat on that axis's plane. Surfaces of one piece do
    not overlap so; surfaces that face the same way without touching (the outside and the inside
    of a ring) would, so they get charts of their own."""
    charts = []
    for mi, m in enumerate(meshes):
        tri = m.triangles
        if len(tri) == 0:
            continue
        p = m.positions
        a, b, c = p[tri[:, 0]], p[tri[:, 1]], p[tri[:, 2]]
        face = np.cross(b - a, c - a)
        axis = np.argmax(np.abs(face), axis=1)
        positive = face[np.arange(len(tri)), axis] > 0
        for ax in range(3):
            for side in (True, False):
                leaning = np.nonzero((axis == ax) & (positive == side))[0]
                if len(leaning) == 0:
                    continue
                plane = [(2, 1), (0, 2), (0, 1)][ax]
                for island in _islands(tri[leaning]):
                    sel = leaning[island]
                    corners = p[tri[sel]][:, :, plane].copy()
                    if not side:
                        corners[:, :, 0] *= -1  # seen from its own side, so it is not mirrored
                    corners -= corners.reshape(-1, 2).min(axis=0)
                    size = np.maximum(corners.reshape(-1, 2).max(axis=0), 1e-4)
                    charts.append((mi, sel, corners, size))
    return charts


def _pack(sizes, side, gap):
    """Shelves of charts, tallest first; None when they do not fit in the square."""
    order = sorted(range(len(sizes)), key=lambda i: (-sizes[i][1], i))
    x = y = gap
    row = 0.0
    at = [None] * len(sizes)
    for i in order:
        w, h = sizes[i]
        if x + w + gap > side:
            x, y, row = gap, y + row + gap, 0.0
        if x + w + gap > side or y + h + gap > side:
            return None
        at[i] = np.array([x, y])
        x += w + gap
        row = max(row, h)
    return at


def unwrap(meshes):
    """For each mesh: (the old vertex of each new one, the new triangles, the second uv set).
    Vertices are split where two charts meet; all meshes share one square, at one texel size."""
    charts = _charts(meshes)
    if not charts:
        return [(np.arange(len(m.positions)), m.triangles, np.zeros((len(m.positions), 2))) for m in meshes]
    sizes = [c[3] for c in charts]
    side = math.sqrt(sum(float(s[0] * s[1]) for s in sizes)) * 1.05
    while True:
        at = _pack(sizes, side, side * GAP)
        if at is not None:
            break
        side *= 1.06
    out = []
    for mi, m in enumerate(meshes):
        count = len(m.triangles)
        chart_of = np.zeros(count, dtype=np.int64)
        corner_uv = np.zeros((count, 3, 2))
        for ci, (cmi, sel, corners, _) in enumerate(charts):
            if cmi == mi:
                chart_of[sel] = ci
                corner_uv[sel] = (corners + at[ci]) / side
        keys = m.triangles * len(charts) + chart_of[:, None]
        unique, inverse = np.unique(keys.reshape(-1), return_inverse=True)
        uv2 = np.zeros((len(unique), 2))
        uv2[inverse] = corner_uv.reshape(-1, 2)
        out.append((unique // len(charts), inverse.reshape(-1, 3), uv2))
    return out


def add_uv2(parts):
    """Gives the parts of a lightmapped model their second uv set (`part.uv2`), splitting their
    vertices where charts meet."""
    for part, (old, triangles, uv2) in zip(parts, unwrap([p.mesh for p in parts])):
        m = part.mesh
        part.mesh = shapes.Mesh(m.positions[old], m.normals[old], triangles)
        if getattr(part, "uvs", None) is not None:
            part.uvs = part.uvs[old]
        idx, wts = part.weights
        part.weights = (idx[old], wts[old])
        part.uv2 = uv2


# ----------------------------------------------------------------------------------------------
# The scene's still geometry in the engine's space.

def _euler(deg):
    """The engine's rotation of Euler angles in degrees: z, then x, then y."""
    x, y, z = (math.radians(float(v)) for v in deg)
    cx, sx, cy, sy, cz, sz = math.cos(x), math.sin(x), math.cos(y), math.sin(y), math.cos(z), math.sin(z)
    rx = np.array([[1, 0, 0], [0, cx, -sx], [0, sx, cx]])
    ry = np.array([[cy, 0, sy], [0, 1, 0], [-sy, 0, cy]])
    rz = np.array([[cz, -sz, 0], [sz, cz, 0], [0, 0, 1]])
    return ry @ rx @ rz


def _quat(q):
    x, y, z, w = (float(v) for v in q)
    return np.array([[1 - 2 * (y * y + z * z), 2 * (x * y - z * w), 2 * (x * z + y * w)],
                     [2 * (x * y + z * w), 1 - 2 * (x * x + z * z), 2 * (y * z - x * w)],
                     [2 * (x * z - y * w), 2 * (y * z + x * w), 1 - 2 * (x * x + y * y)]])


def _matrix(node):
    r = node.get("rotation") or [0, 0, 0]
    rot = _quat(r) if len(r) == 4 else _euler(r)
    scale = node.get("scale")
    s = np.diag([float(v) for v in scale]) if isinstance(scale, list) else np.eye(3) * float(scale or 1)
    m = np.eye(4)
    m[:3, :3] = rot @ s
    m[:3, 3] = [float(v) for v in (node.get("position") or [0, 0, 0])]
    return m


class Placed:
    """One model placed in the scene: its triangles in world space, with normals and uv2."""

    def __init__(self, name, positions, normals, triangles, uv2, model):
        self.name = name
        self.positions, self.normals, self.triangles, self.uv2 = positions, normals, triangles, uv2
        self.model = model  # the Model component's fields
        tri = positions[triangles]
        self.lo, self.hi = tri.reshape(-1, 3).min(axis=0) - EPS, tri.reshape(-1, 3).max(axis=0) + EPS
        self.a = tri[:, 0]
        self.e1 = tri[:, 1] - tri[:, 0]
        self.e2 = tri[:, 2] - tri[:, 0]


def _model_geometry(ctx, ref, where):
    from . import model
    source = ref + ".model.yaml"
    if not os.path.exists(os.path.join(ctx.content, source)):
        raise doc.ContentError(where, f"the model '{ref}' is not made from a description here")
    data = ctx.load(source)
    rig = model.build_rig(data, doc.where_of(data, source))
    if rig.names:
        return None  # a rigged model moves: it is not part of the still scene
    parts = model.build_parts(ctx, data, rig, doc.where_of(data, source))
    lightmapped = bool(data.get("lightmapped"))
    if lightmapped:
        add_uv2(parts)
    if not parts:
        return None
    joined = shapes.Mesh.join([p.mesh for p in parts])
    uv2 = np.vstack([p.uv2 if lightmapped else np.zeros((len(p.mesh.positions), 2)) for p in parts])
    return joined.positions, joined.normals, joined.triangles, uv2, lightmapped


def placed_models(ctx, scene):
    """Every still model among the scene's roots and their children, in the engine's space."""
    found = []

    def visit(node, parent, where):
        if not isinstance(node, doc.Map):
            return
        world = parent @ _matrix(node)
        model = (node.get("components") or {}).get("Model")
        if isinstance(model, doc.Map) and isinstance(model.get("model"), str):
            geometry = _model_geometry(ctx, model["model"].strip("/"), model.at("model"))
            if geometry is not None:
                pos, nor, tri, uv2, lightmapped = geometry
                # Models are mirrored in x on loading, as the engine does.
                pos = pos * np.array([-1.0, 1.0, 1.0])
                nor = nor * np.array([-1.0, 1.0, 1.0])
                tri = tri[:, [0, 2, 1]]
                wpos = pos @ world[:3, :3].T + world[:3, 3]
                normal_matrix = np.linalg.inv(world[:3, :3]).T
                wnor = nor @ normal_matrix.T
                wnor /= np.maximum(np.linalg.norm(wnor, axis=1, keepdims=True), 1e-9)
                if "lightmapIndex" in model and not lightmapped:
                    raise doc.ContentError(model.at("lightmapIndex"),
                                           f"the model '{model['model']}' has no second uv set: mark it 'lightmapped'")
                found.append(Placed(str(node.get("name")), wpos, wnor, tri, uv2, model))
        children = node.get("children") or []
        for i, child in enumerate(children):
            visit(child, world, children.at(i) if isinstance(children, doc.Seq) else where)

    roots = scene.get("roots") or doc.Seq()
    for i, r in enumerate(roots):
        visit(r, np.eye(4), roots.at(i))
    return found


# ----------------------------------------------------------------------------------------------
# Tracing.

def _blocked(occluders, origins, directions, reach):
    """Whether each ray meets a triangle within `reach`."""
    hit = np.zeros(len(origins), dtype=bool)
    inv = 1.0 / np.where(np.abs(directions) < 1e-12, 1e-12, directions)
    for o in occluders:
        # The box first, for all rays at once; then the triangles, for the rays it lets through.
        t1, t2 = (o.lo - origins) * inv, (o.hi - origins) * inv
        near = np.minimum(t1, t2).max(axis=1)
        far = np.maximum(t1, t2).min(axis=1)
        candidates = np.nonzero(~hit & (far >= np.maximum(near, 0)) & (near <= reach))[0]
        for start in range(0, len(candidates), 256):
            rays = candidates[start:start + 256]
            d = directions[rays][:, None, :]
            s = origins[rays][:, None, :] - o.a[None]
            pvec = np.cross(d, o.e2[None])
            det = np.einsum("rtk,tk->rt", pvec, o.e1)
            ok = np.abs(det) > 1e-12
            inv_det = np.where(ok, 1.0 / np.where(ok, det, 1.0), 0.0)
            u = np.einsum("rtk,rtk->rt", s, pvec) * inv_det
            qvec = np.cross(s, o.e1[None])
            v = np.einsum("rtk,rtk->rt", d, qvec) * inv_det
            t = np.einsum("rtk,tk->rt", qvec, o.e2) * inv_det
            meets = ok & (u >= 0) & (v >= 0) & (u + v <= 1) & (t > EPS) & (t < reach)
            hit[rays] |= meets.any(axis=1)
    return hit


def _hemisphere(count):
    """Directions over the upper hemisphere (z up), cosine weighted, evenly spread."""
    golden = math.pi * (3 - math.sqrt(5))
    out = []
    for i in range(count):
        r = math.sqrt((i + 0.5) / count)
        phi = i * golden
        out.append((r * math.cos(phi), r * math.sin(phi), math.sqrt(max(0.0, 1 - r * r))))
    return np.array(out)


def _basis(n):
    """Two axes at right angles to each normal."""
    helper = np.where(np.abs(n[:, 1:2]) < 0.9, np.array([[0.0, 1.0, 0.0]]), np.array([[1.0, 0.0, 0.0]]))
    t = np.cross(helper, n)
    t /= np.maximum(np.linalg.norm(t, axis=1, keepdims=True), 1e-9)
    return t, np.cross(n, t)


def _texels(placed, scale_offset, size):
    """The texels each of the model's triangles covers in its rectangle of the picture, with the
    world point and normal there: (rows, columns, points, normals)."""
    sx, sy, ox, oy = (float(v) for v in scale_offset)
    # The shader reads the picture bottom row first at v flipped; rows here count from the top.
    uv = placed.uv2 * np.array([sx, sy]) + np.array([ox, 1 - oy - sy])
    rows, cols, points, normals = [], [], [], []
    for tri in placed.triangles:
        q = uv[tri] * size - 0.5  # texel centres at whole numbers
        lo = np.floor(q.min(axis=0)).astype(int) - 1
        hi = np.ceil(q.max(axis=0)).astype(int) + 1
        xs, ys = np.meshgrid(np.arange(max(lo[0], 0), min(hi[0], size - 1) + 1),
                             np.arange(max(lo[1], 0), min(hi[1], size - 1) + 1))
        grid = np.stack([xs.ravel(), ys.ravel()], axis=1).astype(np.float64)
        if len(grid) == 0:
            continue
        a, b, c = q
        m = np.array([[b[0] - a[0], c[0] - a[0]], [b[1] - a[1], c[1] - a[1]]])
        det = np.linalg.det(m)
        if abs(det) < 1e-12:
            continue
        w = (grid - a) @ np.linalg.inv(m).T
        bary = np.column_stack([1 - w[:, 0] - w[:, 1], w[:, 0], w[:, 1]])
        # The texels whose centre the triangle covers or lies within reach of an edge: a weight
        # below zero times the height over that edge is the distance outside it.
        edges = np.array([np.linalg.norm(c - b), np.linalg.norm(a - c), np.linalg.norm(b - a)])
        heights = abs(det) / np.maximum(edges, 1e-12)
        inside = (-bary * heights <= EDGE_REACH).all(axis=1)
        if not inside.any():
            continue
        bary = np.clip(bary[inside], 0, None)
        bary /= bary.sum(axis=1, keepdims=True)
        cols.append(grid[inside, 0].astype(int))
        rows.append(grid[inside, 1].astype(int))
        points.append(bary @ placed.positions[tri])
        normal = bary @ placed.normals[tri]
        normals.append(normal / np.maximum(np.linalg.norm(normal, axis=1, keepdims=True), 1e-9))
    if not rows:
        return None
    return np.concatenate(rows), np.concatenate(cols), np.vstack(points), np.vstack(normals)


def _dilate(rgba, filled, passes):
    """Spreads the edge texels into the empty ones around them, so filtering never reads the
    picture's empty ground."""
    for _ in range(passes):
        acc = np.zeros_like(rgba)
        count = np.zeros(filled.shape)
        for dy, dx in ((1, 0), (-1, 0), (0, 1), (0, -1)):
            shifted = np.roll(np.roll(filled, dy, axis=0), dx, axis=1)
            acc += np.roll(np.roll(rgba * filled[..., None], dy, axis=0), dx, axis=1)
            count += shifted
        grow = ~filled & (count > 0)
        rgba[grow] = acc[grow] / count[grow][:, None]
        filled = filled | grow
    return rgba


def trace(occluders, points, normals, sun, sky_rays, sun_rays, reach):
    """(sky, sun) seen from each point: the share of hemisphere rays that leave within `reach`,
    and the share of rays towards the sun's disc that meet nothing."""
    origins = points + normals * 0.01
    toward_sun = -np.asarray(sun, dtype=np.float64)
    toward_sun /= np.linalg.norm(toward_sun)
    lit = np.zeros(len(points))
    facing = normals @ toward_sun > 0
    t, b = _basis(np.repeat(toward_sun[None], 1, axis=0))
    disc = _hemisphere(sun_rays)
    for d in disc:
        # Rays over a disc of about two degrees: the sun's soft edge.
        direction = toward_sun + (t[0] * d[0] + b[0] * d[1]) * 0.035
        direction /= np.linalg.norm(direction)
        rays = np.repeat(direction[None], len(points), axis=0)
        lit += ~_blocked(occluders, origins, rays, 1e4)
    lit = np.where(facing, lit / len(disc), 0.0)
    open_sky = np.zeros(len(points))
    t, b = _basis(normals)
    for d in _hemisphere(sky_rays):
        rays = t * d[0] + b * d[1] + normals * d[2]
        open_sky += ~_blocked(occluders, origins, rays, reach)
    return open_sky / sky_rays, lit


def bake(ctx, asset, workdir):
    from .preview import write_png
    data = ctx.load(asset.source)
    where = doc.where_of(data, asset.source)
    if not isinstance(data, doc.Map):
        raise doc.ContentError(where, "a lightmap names its 'scene' and 'index'")
    for k in data:
        if k not in LIGHTMAP_FIELDS:
            raise doc.ContentError(data.at(k), f"a lightmap has no field '{k}' (it has {', '.join(sorted(LIGHTMAP_FIELDS))})")
    if not isinstance(data.get("scene"), str) or not isinstance(data.get("index"), int):
        raise doc.ContentError(where, "a lightmap names its 'scene' and its 'index' (a whole number)")
    from .kinds import resolve_ref
    scene_source = resolve_ref(ctx, data["scene"])
    if not os.path.exists(os.path.join(ctx.content, scene_source)):
        raise doc.ContentError(data.at("scene"), f"no scene '{scene_source}' in content/")
    scene = ctx.load(scene_source)
    size = int(data.get("size", 256))
    index = data["index"]
    everything = placed_models(ctx, scene)
    receivers = [p for p in everything if p.model.get("lightmapIndex") == index]
    if not receivers:
        raise doc.ContentError(data.at("index"), f"no model of the scene has lightmapIndex {index}")
    rgba = np.zeros((size, size, 4))
    filled = np.zeros((size, size), dtype=bool)
    for r in receivers:
        texels = _texels(r, r.model.get("lightmapScaleOffset") or [1, 1, 0, 0], size)
        if texels is None:
            continue
        rows, cols, points, normals = texels
        sky, sun = trace(everything, points, normals, data.get("sun", DEFAULT_SUN), int(data.get("sky-rays", 24)),
                         int(data.get("sun-rays", 5)), float(data.get("reach", 3.0)))
        # Sky light never goes quite dark: the ground and walls give some back.
        grey = 0.45 + 0.55 * sky
        rgba[rows, cols] = np.column_stack([grey, grey, grey, sun])
        filled[rows, cols] = True
    rgba = _dilate(rgba, filled, 4)
    rgba[~filled & (rgba[..., 3] == 0) & (rgba[..., 0] == 0)] = [1, 1, 1, 1]
    out = os.path.join(workdir, "out.png")
    write_png(out, rgba)
    return {".png": out}
