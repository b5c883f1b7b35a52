"""Models: rounded parts with vertex colours, a joint rig with skin weights, and keyframed clips
composed from the shared motion library, baked to glTF 2.0 binary (.glb).

The file's scene has two roots, as every character template expects below its model node:
MESH_GROUP (group nodes and skinned meshes) and RIG_GROUP/skin_joint_group (the joints).
"""

import math
import os
import re

import numpy as np

from . import doc, glb, motions, palette, shapes

MODEL_FIELDS = {"joints", "roles", "groups", "parts", "clips", "mesh-root", "lightmapped"}
PART_FIELDS = {"mesh", "shape", "at", "rotate", "scale", "colour", "slot", "joint", "joints", "mirror", "flat",
               "radius", "size", "segments", "rings", "from", "to", "height", "top", "round", "bevel", "tube",
               "sides", "profile", "outline", "depth", "name", "uv", "texture"}
SLOTS = {"Skin", "Hair", "Eyes", "Top", "Bottom", "Shoes", "Hat", "Body", "Accent", "Fur", "Face", "Water", "Mouth"}
# Slots drawn with a material of their own rather than recoloured toon shading.
SLOT_MATERIALS = {"Water": "Assets/InternalAssets/Common/Materials/Water.mat"}


def swap_sides(name):
    """Mirror name of a joint or mesh: the tokens l/r and L/R between underscores swap."""
    def one(m):
        return {"l": "r", "r": "l", "L": "R", "R": "L"}[m.group(2)]
    return re.sub(r"(?:(?<=_)|^)([lLrR])(?=_|$)", lambda m: {"l": "r", "r": "l", "L": "R", "R": "L"}[m.group(1)], name)


def _vec3(v, where, default=(0.0, 0.0, 0.0)):
    if v is None:
        return np.array(default, dtype=np.float64)
    if isinstance(v, (int, float)) and not isinstance(v, bool):
        return np.array([float(v)] * 3)
    if not isinstance(v, list) or len(v) != 3 or not all(isinstance(x, (int, float)) for x in v):
        raise doc.ContentError(where, f"expected [x, y, z], found {v!r}")
    return np.array([float(x) for x in v])


def euler_matrix(deg):
    x, y, z = [math.radians(a) for a in deg]
    cx, sx, cy, sy, cz, sz = math.cos(x), math.sin(x), math.cos(y), math.sin(y), math.cos(z), math.sin(z)
    rx = np.array([[1, 0, 0], [0, cx, -sx], [0, sx, cx]])
    ry = np.array([[cy, 0, sy], [0, 1, 0], [-sy, 0, cy]])
    rz = np.array([[cz, -sz, 0], [sz, cz, 0], [0, 0, 1]])
    return rz @ ry @ rx


def _align_y(direction):
    """Rotation taking +y onto `direction`."""
    d = direction / (np.linalg.norm(direction) or 1)
    y = np.array([0.0, 1.0, 0.0])
    v = np.cross(y, d)
    c = float(np.dot(y, d))
    if np.linalg.norm(v) < 1e-9:
        return np.eye(3) if c > 0 else np.diag([1.0, -1.0, -1.0])
    vx = np.array([[0, -v[2], v[1]], [v[2], 0, -v[0]], [-v[1], v[0], 0]])
    return np.eye(3) + vx + vx @ vx * (1 / (1 + c))


class Rig:
    def __init__(self):
        self.names = []       # in creation order, parents before children
        self.parent = {}
        self.at = {}          # bind position in model space

    def index(self, name):
        return self.names.index(name)


def build_rig(data, where):
    rig = Rig()
    joints = data.get("joints") or doc.Map()
    if not isinstance(joints, doc.Map):
        raise doc.ContentError(where, "joints: a mapping of joint name to {parent, at}")
    pending = []
    for name, j in joints.items():
        jw = joints.at(name)
        if not isinstance(j, doc.Map):
            raise doc.ContentError(jw, f"the joint '{name}' is a mapping with 'at' and 'parent'")
        for k in j:
            if k not in ("parent", "at", "mirror"):
                raise doc.ContentError(j.at(k), f"a joint has no field '{k}' (it has at, mirror, parent)")
        at = _vec3(j.get("at"), j.at("at"))
        pending.append((name, j.get("parent"), at, jw))
        if j.get("mirror"):
            parent = j.get("parent")
            pending.append((swap_sides(name), swap_sides(parent) if parent else None, at * [-1, 1, 1], jw))
    for name, parent, at, jw in pending:
        if name in rig.parent:
            raise doc.ContentError(jw, f"the joint '{name}' is given twice")
        if parent is not None and parent not in rig.parent:
            raise doc.ContentError(jw, f"the parent '{parent}' of '{name}' is not a joint given before it")
        rig.names.append(name)
        rig.parent[name] = parent
        rig.at[name] = at
    return rig


def _coarser(count, least):
    """Two thirds of a shape's segments or rings, for its coarse copy, and never fewer than `least`."""
    return max(least, min(count, (2 * count + 2) // 3))


def shape_mesh(part, where, coarse=False):
    """The part's shape; `coarse` draws it with a third fewer segments and rings, for the copy
    the engine draws when the model is small on screen."""
    kind = part.get("shape")
    given = part.get("segments")

    def seg_or(default):
        n = given or default
        return _coarser(n, 3) if coarse else n

    def rings_or(default, least):
        n = part.get("rings", default)
        return _coarser(n, least) if coarse else n

    if kind == "sphere":
        m = shapes.sphere(0.5, seg_or(12), rings_or(8, 3))
        size = part.get("size")
        if size is None:
            size = [2 * part.get("radius", 0.5)] * 3
        m.positions *= _vec3(size, where)
        m.normals = m.normals / _vec3(size, where)
    elif kind == "capsule":
        a, b = _vec3(part.get("from"), where), _vec3(part.get("to"), where)
        r = float(part.get("radius", 0.1))
        length = float(np.linalg.norm(b - a))
        m = shapes.capsule(r, length + 2 * r, seg_or(10), rings_or(3, 1))
        m.positions[:, 1] -= r
        rot = _align_y(b - a)
        m.positions = m.positions @ rot.T + a
        m.normals = m.normals @ rot.T
        return m
    elif kind == "box":
        # Its corners split at the axis planes: segments stay a multiple of four and rings even
        # for square corners, and odd counts are taken one lower. Fewer than six segments or four
        # rings leave no vertex off the planes to round a corner out: a diamond, refused.
        seg, rings = given or 8, part.get("rings", 4)
        if not isinstance(seg, int) or seg < 6:
            raise doc.ContentError(part.at("segments"), f"a rounded box needs at least 6 segments, found {seg!r}:"
                                   " fewer leave its corners pointed, as a diamond")
        if not isinstance(rings, int) or rings < 4:
            raise doc.ContentError(part.at("rings"), f"a rounded box needs at least 4 rings, found {rings!r}:"
                                   " fewer leave its top and bottom pointed, as a diamond")
        if coarse:
            seg, rings = max(8, _coarser(seg, 8) // 4 * 4), max(4, _coarser(rings, 4) // 2 * 2)
        m = shapes.rounded_box(_vec3(part.get("size", 1), where), float(part.get("radius", 0.08)), seg, rings)
        m.positions[:, 1] -= m.positions[:, 1].min() + (m.positions[:, 1].max() - m.positions[:, 1].min()) / 2
    elif kind == "cone":
        m = shapes.cone(float(part.get("radius", 0.5)), float(part.get("height", 1)), float(part.get("top", 0)), seg_or(12),
                        float(part.get("round", 0)))
    elif kind == "cylinder":
        m = shapes.cylinder(float(part.get("radius", 0.5)), float(part.get("height", 1)), seg_or(12), float(part.get("bevel", 0)))
    elif kind == "torus":
        m = shapes.torus(float(part.get("radius", 0.5)), float(part.get("tube", 0.15)), seg_or(14),
                         _coarser(part.get("sides", 8), 4) if coarse else part.get("sides", 8))
    elif kind == "lathe":
        prof = part.get("profile")
        if not isinstance(prof, list) or len(prof) < 2:
            raise doc.ContentError(where, "a lathe needs a profile of at least two [radius, y] points")
        m = shapes.lathe(prof, seg_or(12))
    elif kind == "sheet":
        size = part.get("size", [1, 1])
        if not isinstance(size, list) or len(size) != 2:
            raise doc.ContentError(where, "a sheet's size is [width, height]")
        m = shapes.sheet(size, int(given or 1), int(part.get("rings", 1)))
        return m
    elif kind == "extrude":
        outline = part.get("outline")
        if not isinstance(outline, list) or len(outline) < 3:
            raise doc.ContentError(where, "an extrusion needs an outline of at least three [x, y] points")
        m = shapes.extrude(outline, float(part.get("depth", 0.1)))
    else:
        raise doc.ContentError(where, f"unknown shape '{kind}' (sphere, capsule, box, cone, cylinder, torus, lathe, extrude, sheet)")
    if part.get("flat"):
        m = shapes.facet(m)
    return m


def _place(m, part, where):
    scale = _vec3(part.get("scale"), part.at("scale") if "scale" in part else where, (1, 1, 1))
    rot = euler_matrix(_vec3(part.get("rotate"), where))
    at = _vec3(part.get("at"), where)
    m.positions = (m.positions * scale) @ rot.T + at
    n = (m.normals / scale) @ rot.T
    m.normals = n / np.maximum(np.linalg.norm(n, axis=1, keepdims=True), 1e-9)
    return shapes.fix_winding(m)


class Part:
    def __init__(self, mesh_path, mesh, colour, slot, weights):
        self.mesh_path = mesh_path
        self.mesh = mesh
        self.colour = colour
        self.slot = slot
        self.weights = weights  # (n, 4) joint indices, (n, 4) weights
        self.uv2 = None  # the lightmap's uv set, for a lightmapped model
        self.coarse = None  # (mesh, weights) with fewer segments, when the shape has any to lose


def _mirror_part(part):
    out = doc.Map(part)
    out.where, out.key_where = part.where, part.key_where
    for key in ("at", "from", "to"):
        if key in part:
            v = list(part[key])
            v[0] = -v[0]
            out[key] = v
    if "rotate" in part:
        r = list(part["rotate"])
        out["rotate"] = [r[0], -r[1], -r[2]]
    if "outline" in part:
        out["outline"] = [[-p[0], p[1]] for p in reversed(part["outline"])]
    for key in ("joint", "mesh"):
        if key in part:
            out[key] = swap_sides(part[key])
    if "joints" in part:
        out["joints"] = [swap_sides(j) for j in part["joints"]]
    out.pop("mirror", None)
    return out


def _texture(ctx, ref_text, where):
    """The PNG bytes of a picture, drawn here from its source so the model never waits on it."""
    import tempfile
    from . import keys, pictures
    from .kinds import resolve_ref, use_ref
    use_ref(ctx, ref_text, "texture", where)
    ref = resolve_ref(ctx, ref_text)
    folder, name = ref.rsplit("/", 1)
    finished = os.path.join(ctx.content, folder, name + ".png")
    if os.path.isfile(finished):
        ctx.depend(finished)
        with open(finished, "rb") as f:
            return f.read()
    for suffix, kind in ((".picture.yaml", "picture"), (".icon.yaml", "icon"), (".svg", "svg")):
        if os.path.isfile(os.path.join(ctx.content, folder, name + suffix)):
            with tempfile.TemporaryDirectory() as tmp:
                out = pictures.bake(ctx, keys.Asset(folder, name, f"{folder}/{name}{suffix}", kind, [".png"]), tmp)
                with open(out[".png"], "rb") as f:
                    return f.read()
    raise doc.ContentError(where, f"'{ref}' is not a picture a model can wear")


def _skin(m, p, pw, rig):
    """Joint indices and weights of the part's vertices: bound to one joint, or blended along
    the named joints (two for a limb; a longer chain bends a sheet at every joint, each vertex
    blended between the two joints of the link it lies along)."""
    n = len(m.positions)
    idx = np.zeros((n, 4), dtype=np.int64)
    wts = np.zeros((n, 4))
    if rig.names:
        if "joints" in p:
            chain = list(p["joints"])
            if len(chain) < 2:
                raise doc.ContentError(p.at("joints"), "joints: two or more joints to blend along")
            for nm in chain:
                if nm not in rig.parent:
                    raise doc.ContentError(p.at("joints"), f"no joint '{nm}' in the rig")
            # Each vertex belongs to the link whose span along the chain holds it; the first and
            # last links take what lies beyond the chain's ends.
            best = np.full(n, np.inf)
            for link in range(len(chain) - 1):
                a_name, b_name = chain[link], chain[link + 1]
                a, b = rig.at[a_name], rig.at[b_name]
                axis = b - a
                t = np.clip(((m.positions - a) @ axis) / max(float(axis @ axis), 1e-9), 0, 1)
                distance = np.linalg.norm(m.positions - (a + t[:, None] * axis), axis=1)
                if len(chain) == 2:
                    t = t * t * (3 - 2 * t)  # a limb eases from one joint to the other
                take = distance < best - 1e-9
                best[take] = distance[take]
                idx[take, 0], idx[take, 1] = rig.index(a_name), rig.index(b_name)
                wts[take, 0], wts[take, 1] = 1 - t[take], t[take]
        else:
            jn = p.get("joint", rig.names[0])
            if jn not in rig.parent:
                raise doc.ContentError(p.at("joint") if "joint" in p else pw, f"no joint '{jn}' in the rig")
            idx[:, 0] = rig.index(jn)
            wts[:, 0] = 1
    return idx, wts


def build_parts(ctx, data, rig, where):
    parts_in = data.get("parts") or doc.Seq()
    if not isinstance(parts_in, doc.Seq):
        raise doc.ContentError(where, "parts: a list of shapes")
    expanded = []
    for i, p in enumerate(parts_in):
        pw = parts_in.at(i)
        if not isinstance(p, doc.Map):
            raise doc.ContentError(pw, "a part is a mapping with a shape")
        for k in p:
            if k not in PART_FIELDS:
                raise doc.ContentError(p.at(k), f"a part has no field '{k}'")
        expanded.append((p, pw))
        if p.get("mirror"):
            expanded.append((_mirror_part(p), pw))
    parts = []
    for p, pw in expanded:
        mesh_path = p.get("mesh")
        if not isinstance(mesh_path, str) or not mesh_path:
            raise doc.ContentError(pw, "a part names the 'mesh' it belongs to (a path below MESH_GROUP)")
        shaped = shape_mesh(p, pw)
        uvs = None
        if p.get("uv") == "planar":
            # Across the shape's own x and y before it is placed: the picture faces +z.
            lo, hi = shaped.positions[:, :2].min(axis=0), shaped.positions[:, :2].max(axis=0)
            uvs = (shaped.positions[:, :2] - lo) / np.maximum(hi - lo, 1e-9)
            uvs[:, 1] = 1 - uvs[:, 1]
        elif "uv" in p:
            raise doc.ContentError(p.at("uv"), "uv: planar is the one mapping there is")
        m = _place(shaped, p, pw)
        texture = _texture(ctx, p["texture"], p.at("texture")) if "texture" in p else None
        slot = p.get("slot")
        if slot is not None and slot not in SLOTS:
            raise doc.ContentError(p.at("slot"), f"unknown colour slot '{slot}' (known: {', '.join(sorted(SLOTS))})")
        colour = palette.colour(ctx, p["colour"], p.at("colour")) if "colour" in p else [1.0, 1.0, 1.0, 1.0]
        part = Part(mesh_path, m, colour, slot, _skin(m, p, pw, rig))
        part.uvs, part.texture = uvs, texture
        if uvs is None and texture is None:
            fewer = _place(shape_mesh(p, pw, coarse=True), p, pw)
            if len(fewer.triangles) < len(m.triangles):
                part.coarse = (fewer, _skin(fewer, p, pw, rig))
        parts.append(part)
    return parts


def bake(ctx, asset, workdir):
    data = ctx.load(asset.source)
    where = doc.where_of(data, asset.source)
    if not isinstance(data, doc.Map):
        raise doc.ContentError(where, "a model is a mapping with parts")
    for k in data:
        if k not in MODEL_FIELDS:
            raise doc.ContentError(data.at(k), f"a model has no field '{k}' (it has {', '.join(sorted(MODEL_FIELDS))})")
    rig = build_rig(data, where)
    parts = build_parts(ctx, data, rig, where)
    if data.get("lightmapped"):
        # A still model whose light is baked: its second uv set places it in a lightmap.
        if rig.names:
            raise doc.ContentError(data.at("lightmapped"), "a model with joints moves: its light cannot be baked")
        from . import lightmaps
        lightmaps.add_uv2(parts)
    clips = motions.build_clips(ctx, data, rig, where)
    motions.check_waited_events(ctx, asset.source, clips, where)
    out = os.path.join(workdir, "out.glb")
    with open(out, "wb") as f:
        f.write(write_glb(ctx, data, rig, parts, clips))
    return {".glb": out}


def write_glb(ctx, data, rig, parts, clips):
    w = glb.Writer()
    # Characters keep their meshes under MESH_GROUP; a prop may name its own top node.
    mesh_root = w.node(data.get("mesh-root", "MESH_GROUP"))
    roots = [mesh_root]
    groups = {"": mesh_root}

    def group(path):
        if path in groups:
            return groups[path]
        parent, _, name = path.rpartition("/")
        node = w.node(name)
        w.add_child(group(parent), node)
        groups[path] = node
        return node

    for g in data.get("groups") or []:
        group(g)
    joint_nodes = []
    if rig.names:
        rig_root = w.node("RIG_GROUP")
        skin_group = w.node("skin_joint_group")
        w.add_child(rig_root, skin_group)
        roots.append(rig_root)
        for name in rig.names:
            parent = rig.parent[name]
            local = rig.at[name] - (rig.at[parent] if parent else 0)
            node = w.node(name, translation=[round(float(x), 5) for x in local])
            joint_nodes.append(node)
            w.add_child(joint_nodes[rig.index(parent)] if parent else skin_group, node)
        ibm = np.zeros((len(rig.names), 16), dtype=np.float32)
        for i, name in enumerate(rig.names):
            m = np.eye(4)
            m[:3, 3] = -rig.at[name]
            ibm[i] = m.T.reshape(-1)  # column-major
        w.gltf["skins"] = [{"name": "skin", "joints": joint_nodes, "skeleton": skin_group,
                            "inverseBindMatrices": w.accessor(ibm, glb.FLOAT, 16)}]
    materials = {}

    def material(slot, colour, texture=None):
        key = (slot or "Toon", texture is not None)
        if key not in materials:
            if texture is not None:
                # A picture on a clear ground (the mouth): blended, its texture inside the file.
                view = w._view(texture)
                w.gltf.setdefault("images", []).append({"bufferView": view, "mimeType": "image/png"})
                w.gltf.setdefault("textures", []).append({"source": len(w.gltf["images"]) - 1})
                materials[key] = w.material(slot or "Picture", [1, 1, 1, 1], {"recolour": slot} if slot else None)
                mat = w.gltf["materials"][materials[key]]
                mat["pbrMetallicRoughness"]["baseColorTexture"] = {"index": len(w.gltf["textures"]) - 1}
                mat["alphaMode"] = "BLEND"
            elif slot in SLOT_MATERIALS:
                materials[key] = w.material(slot, colour, {"material": SLOT_MATERIALS[slot]})
            elif slot:
                materials[key] = w.material(slot, colour, {"recolour": slot})
            else:
                materials[key] = w.material("Toon", [1, 1, 1, 1], {"shader": "toon", "vertexColours": True})
        return materials[key]

    def primitives(plist, coarse):
        """One primitive a material; `coarse` takes each part's coarse copy where it has one."""
        prims = []
        by_mat = {}
        for p in plist:
            by_mat.setdefault((p.slot or "", p.texture is not None), []).append(p)
        for group_parts in by_mat.values():
            meshes = [p.coarse[0] if coarse and p.coarse else p.mesh for p in group_parts]
            skins = [p.coarse[1] if coarse and p.coarse else p.weights for p in group_parts]
            joined = shapes.Mesh.join(meshes)
            colours = np.vstack([np.tile(np.array([1, 1, 1, p.colour[3]]) if p.slot else p.colour, (len(m.positions), 1))
                                 for p, m in zip(group_parts, meshes)])
            attrs = {"POSITION": w.accessor(joined.positions, glb.FLOAT, 3, 34962, minmax=True),
                     "NORMAL": w.accessor(joined.normals, glb.FLOAT, 3, 34962),
                     "COLOR_0": w.accessor(np.round(np.clip(colours, 0, 1) * 255), glb.UBYTE, 4, 34962, normalized=True)}
            if any(p.uvs is not None for p in group_parts):
                uv = np.vstack([p.uvs if p.uvs is not None else np.zeros((len(m.positions), 2))
                                for p, m in zip(group_parts, meshes)])
                attrs["TEXCOORD_0"] = w.accessor(uv, glb.FLOAT, 2, 34962)
            if all(getattr(p, "uv2", None) is not None for p in group_parts):
                # Sets are numbered from 0 without a gap: the lightmap's set is the second.
                attrs.setdefault("TEXCOORD_0", w.accessor(np.zeros((len(joined.positions), 2)), glb.FLOAT, 2, 34962))
                attrs["TEXCOORD_1"] = w.accessor(np.vstack([p.uv2 for p in group_parts]), glb.FLOAT, 2, 34962)
            if rig.names:
                attrs["JOINTS_0"] = w.accessor(np.vstack([k[0] for k in skins]), glb.UBYTE if len(rig.names) < 256 else glb.USHORT, 4, 34962)
                attrs["WEIGHTS_0"] = w.accessor(np.vstack([k[1] for k in skins]), glb.FLOAT, 4, 34962)
            count = len(joined.positions)
            indices = w.accessor(joined.triangles.reshape(-1), glb.USHORT if count < 65536 else glb.UINT, 1, 34963)
            first = group_parts[0]
            prims.append({"attributes": attrs, "indices": indices,
                          "material": material(first.slot, first.colour, first.texture)})
        return prims

    by_mesh = {}
    for p in parts:
        by_mesh.setdefault(p.mesh_path, []).append(p)
    for path, plist in by_mesh.items():
        name = path.rpartition("/")[2]
        w.gltf["meshes"].append({"name": name, "primitives": primitives(plist, False)})
        index = len(w.gltf["meshes"]) - 1
        # A copy with fewer segments, for drawing the mesh small, when it saves a quarter of the
        # triangles; a lightmapped mesh keeps its one unwrapping.
        full = sum(len(p.mesh.triangles) for p in plist)
        fewer = sum(len((p.coarse[0] if p.coarse else p.mesh).triangles) for p in plist)
        if fewer * 4 <= full * 3 and all(p.uv2 is None for p in plist):
            w.gltf["meshes"].append({"name": name, "primitives": primitives(plist, True)})
            w.gltf["meshes"][index]["extras"] = {"coarse": len(w.gltf["meshes"]) - 1}
        node = group(path)
        w.gltf["nodes"][node]["mesh"] = index
        if rig.names:
            w.gltf["nodes"][node]["skin"] = 0
    w.gltf["scenes"][0]["nodes"] = roots
    if clips:
        motions.write_animations(w, rig, joint_nodes, clips)
    return w.to_bytes()


def triangle_count(gltf, binary=None):
    """The triangles of the model drawn whole: coarse copies do not count."""
    coarse = {m["extras"]["coarse"] for m in gltf.get("meshes", []) if "coarse" in m.get("extras", {})}
    total = 0
    for i, m in enumerate(gltf.get("meshes", [])):
        if i in coarse:
            continue
        for p in m["primitives"]:
            total += gltf["accessors"][p["indices"]]["count"] // 3
    return total


def clip_names(ctx, ref):
    """The clip names of a model, from its source or from a finished .glb in content/."""
    folder, name = ref.rsplit("/", 1)
    src = os.path.join(ctx.content, folder, name + ".model.yaml")
    for ext in (".glb",):
        finished = os.path.join(ctx.content, folder, name + ext)
        if os.path.isfile(finished):
            ctx.depend(finished)
            with open(finished, "rb") as f:
                gltf, _ = glb.read(f.read())
            return [a.get("name", "") for a in gltf.get("animations", [])]
    if not os.path.isfile(src):
        return []
    data = ctx.load(src)
    return list((data.get("clips") or {}).keys()) if isinstance(data, doc.Map) else []
