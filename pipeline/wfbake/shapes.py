"""Low-polygon rounded shapes as numpy arrays: positions (n, 3), normals (n, 3), triangles (m, 3).

Every shape is built around the origin along +y and then placed by the caller. Counts of
segments are small on purpose: a whole character stays under 2,500 triangles.
"""

import math

import numpy as np


class Mesh:
    def __init__(self, positions, normals, triangles):
        self.positions = np.asarray(positions, dtype=np.float64)
        self.normals = np.asarray(normals, dtype=np.float64)
        self.triangles = np.asarray(triangles, dtype=np.int64).reshape(-1, 3)

    @staticmethod
    def join(meshes):
        pos, nor, tri, base = [], [], [], 0
        for m in meshes:
            pos.append(m.positions)
            nor.append(m.normals)
            tri.append(m.triangles + base)
            base += len(m.positions)
        if not pos:
            return Mesh(np.zeros((0, 3)), np.zeros((0, 3)), np.zeros((0, 3)))
        return Mesh(np.vstack(pos), np.vstack(nor), np.vstack(tri))


def _normalise(v):
    n = np.linalg.norm(v, axis=-1, keepdims=True)
    n[n == 0] = 1
    return v / n


def _grid(rows, cols, closed_cols=True):
    """Triangles of a (rows+1) x cols grid of vertices, wrapping around the columns."""
    tris = []
    c = cols if closed_cols else cols - 1
    stride = cols
    for r in range(rows):
        for k in range(c):
            a = r * stride + k
            b = r * stride + (k + 1) % cols
            d = (r + 1) * stride + k
            e = (r + 1) * stride + (k + 1) % cols
            tris.append((a, d, b))
            tris.append((b, d, e))
    return tris


def lathe(profile, segments=12, smooth=True):
    """Turns a profile of (radius, y) points about the y axis; radius 0 closes a pole."""
    profile = [(float(r), float(y)) for r, y in profile]
    angles = np.linspace(0, 2 * math.pi, segments, endpoint=False)
    pos, nor = [], []
    n = len(profile)
    # Profile normals from neighbouring points. Closed along the axis, the profile is a polygon
    # in (radius, y); its winding says which side of each edge is outside, so a profile may run
    # up the side (a trunk) or out across the top and back along the bottom (a hat, a disc).
    poly = profile + [(0.0, profile[-1][1]), (0.0, profile[0][1])]
    area = sum(poly[i][0] * poly[(i + 1) % len(poly)][1] - poly[(i + 1) % len(poly)][0] * poly[i][1]
               for i in range(len(poly)))
    turn = 1.0 if area >= 0 else -1.0
    for i, (r, y) in enumerate(profile):
        r0, y0 = profile[max(i - 1, 0)]
        r1, y1 = profile[min(i + 1, n - 1)]
        dr, dy = r1 - r0, y1 - y0
        nr, ny = dy * turn, -dr * turn
        length = math.hypot(nr, ny) or 1
        nr, ny = nr / length, ny / length
        for a in angles:
            pos.append((r * math.cos(a), y, r * math.sin(a)))
            nor.append((nr * math.cos(a), ny, nr * math.sin(a)))
    tris = _grid(n - 1, segments)
    # Collapse degenerate triangles at the poles.
    pos = np.array(pos)
    tris = [t for t in tris if len({tuple(np.round(pos[j], 9)) for j in t}) == 3]
    mesh = Mesh(pos, _normalise(np.array(nor)), tris)
    return mesh if smooth else facet(mesh)


def sphere(radius=0.5, segments=12, rings=8):
    profile = [(radius * math.sin(math.pi * i / rings), -radius * math.cos(math.pi * i / rings)) for i in range(rings + 1)]
    m = lathe(profile, segments)
    m.normals = _normalise(m.positions.copy())
    return m


def capsule(radius, length, segments=10, rings=3):
    """A capsule from y = 0 to y = length (caps included), radius `radius`."""
    half = []
    for i in range(rings + 1):
        a = math.pi / 2 * i / rings
        half.append((radius * math.sin(a), radius - radius * math.cos(a)))
    top = [(r, length - y) for r, y in reversed(half)]
    profile = half + top
    return lathe(profile, segments)


def cone(radius, height, top_radius=0.0, segments=12, round_base=0.0):
    profile = [(0, 0)]
    if round_base > 0:
        profile += [(radius - round_base, 0), (radius - round_base * 0.3, round_base * 0.3), (radius, round_base)]
    else:
        profile += [(radius, 0)]
    profile += [(top_radius, height)]
    if top_radius > 0:
        profile += [(0, height)]
    return lathe(profile, segments)


def cylinder(radius, height, segments=12, bevel=0.0):
    b = min(bevel, radius * 0.5, height * 0.5)
    if b > 0:
        profile = [(0, 0), (radius - b, 0), (radius, b), (radius, height - b), (radius - b, height), (0, height)]
    else:
        profile = [(0, 0), (radius, 0), (radius, height), (0, height)]
    return lathe(profile, segments)


def torus(radius, tube, segments=14, sides=8):
    pos, nor = [], []
    for i in range(segments):
        a = 2 * math.pi * i / segments
        ca, sa = math.cos(a), math.sin(a)
        for j in range(sides):
            b = 2 * math.pi * j / sides
            cb, sb = math.cos(b), math.sin(b)
            pos.append(((radius + tube * cb) * ca, tube * sb, (radius + tube * cb) * sa))
            nor.append((cb * ca, sb, cb * sa))
    tris = []
    for i in range(segments):
        for j in range(sides):
            a = i * sides + j
            b = ((i + 1) % segments) * sides + j
            c = i * sides + (j + 1) % sides
            d = ((i + 1) % segments) * sides + (j + 1) % sides
            tris += [(a, c, b), (b, c, d)]
    return Mesh(pos, nor, tris)


def rounded_box(size, radius=0.1, segments=8, rings=6):
    """A box of `size` (x, y, z) whose edges and corners are rounded by `radius`."""
    sx, sy, sz = [float(s) for s in size]
    r = min(radius, sx / 2, sy / 2, sz / 2)
    core = np.array([sx / 2 - r, sy / 2 - r, sz / 2 - r])
    # A sphere with an even number of segments and rings splits cleanly at each axis plane.
    s = sphere(1.0, max(4, segments // 2 * 2), max(2, rings // 2 * 2))
    # Every vertex moves out by the core's half size in the direction of its octant; vertices on
    # a splitting plane stay, so the triangles that cross a plane stretch into the flat faces.
    pos = s.positions
    offset = np.sign(np.where(np.abs(pos) < 1e-9, 0, pos)) * core
    m = Mesh(pos * r + offset, s.normals, s.triangles)
    m.positions[:, 1] += sy / 2
    return m


def extrude(outline, depth, bevel=0.0, smooth=False):
    """A flat shape from a 2D outline (x, y points, counter-clockwise) extruded along z."""
    pts = np.array(outline, dtype=np.float64)
    n = len(pts)
    z0, z1 = -depth / 2, depth / 2
    pos, nor, tris = [], [], []
    centre = pts.mean(axis=0)
    for z, nz in ((z1, 1), (z0, -1)):
        base = len(pos)
        pos.append((centre[0], centre[1], z))
        nor.append((0, 0, nz))
        for p in pts:
            pos.append((p[0], p[1], z))
            nor.append((0, 0, nz))
        for i in range(n):
            a, b = base + 1 + i, base + 1 + (i + 1) % n
            tris.append((base, a, b) if nz > 0 else (base, b, a))
    base = len(pos)
    for i in range(n):
        p, q = pts[i], pts[(i + 1) % n]
        e = q - p
        side = np.array([e[1], -e[0], 0.0])
        side /= np.linalg.norm(side) or 1
        k = len(pos)
        pos += [(p[0], p[1], z1), (q[0], q[1], z1), (p[0], p[1], z0), (q[0], q[1], z0)]
        nor += [tuple(side)] * 4
        tris += [(k, k + 2, k + 1), (k + 1, k + 2, k + 3)]
    return Mesh(pos, nor, tris)


def sheet(size, segments=1, rings=1):
    """A flat rectangle of `size` (x, y) facing +z, centred on the origin, cut into `segments`
    columns and `rings` rows so that a rig can bend it (a page that turns)."""
    sx, sy = float(size[0]), float(size[1])
    xs = np.linspace(-sx / 2, sx / 2, segments + 1)
    ys = np.linspace(-sy / 2, sy / 2, rings + 1)
    pos = [(x, y, 0.0) for y in ys for x in xs]
    nor = [(0.0, 0.0, 1.0)] * len(pos)
    cols = segments + 1
    tris = []
    for r in range(rings):
        for k in range(segments):
            a, b = r * cols + k, r * cols + k + 1
            d, e = a + cols, b + cols
            tris += [(a, b, d), (b, e, d)]
    return Mesh(pos, nor, tris)


def facet(mesh):
    """Flat shading: every triangle gets its own corners and face normal."""
    p = mesh.positions[mesh.triangles.reshape(-1)]
    tri = np.arange(len(p)).reshape(-1, 3)
    a, b, c = p[0::3], p[1::3], p[2::3]
    n = _normalise(np.cross(b - a, c - a))
    return Mesh(p, np.repeat(n, 3, axis=0), tri)


def fix_winding(mesh):
    """Turns every triangle so that its face normal agrees with its vertex normals."""
    p = mesh.positions
    t = mesh.triangles
    if len(t) == 0:
        return mesh
    face = np.cross(p[t[:, 1]] - p[t[:, 0]], p[t[:, 2]] - p[t[:, 0]])
    avg = mesh.normals[t].sum(axis=1)
    flip = (face * avg).sum(axis=1) < 0
    t = t.copy()
    t[flip] = t[flip][:, [0, 2, 1]]
    return Mesh(p, mesh.normals, t)
