"""Bakes one asset of each kind; the data kinds (templates, scenes, materials, controllers,
timelines) are checked against the component table and written as JSON."""

import json
import os
import re
import shutil

from . import doc, layers, palette
from .build import PIPELINE_DIR

_SCHEMA = None

WANTED = {
    "sprite": {".png", ".jpg"}, "texture": {".png", ".jpg"}, "template": {".mould"}, "scene": {".scene"},
    "model": {".glb", ".gltf"}, "material": {".mat"}, "controller": {".controller"},
    "sound": {".wav", ".ogg", ".mp3"}, "font": {".asset"}, "rawfont": {".font", ".ttf", ".otf", ".ttc"}, "text": {".json", ".csv", ".txt", ".bytes"},
    "timeline": {".playable"}, "any": None,
    # A text with an American variant (a rhyme's karaoke words as American English spells them),
    # the variant first; any other text as it stands.
    "us-text": [".us.txt", ".json", ".csv", ".txt", ".bytes"],
}


def schema():
    global _SCHEMA
    if _SCHEMA is None:
        path = os.path.join(PIPELINE_DIR, "components.yaml")
        _SCHEMA = doc.parse(path, display="pipeline/components.yaml")
    return _SCHEMA


def resolve_ref(ctx, text):
    """"./Name" and "../Folder/Name" are relative to the asset's folder; anything else to content/."""
    if text.startswith(("./", "../")):
        base = ctx.asset.folder
        parts = base.split("/") if base else []
        for piece in text.split("/"):
            if piece == "..":
                parts = parts[:-1]
            elif piece not in (".", ""):
                parts.append(piece)
        return "/".join(parts)
    return text.strip("/")


def check_ref(index, ref, wanted, where):
    suffixes = index.get(ref)
    if suffixes is None:
        raise doc.ContentError(where, f"no asset '{ref}' in content/")
    allowed = WANTED[wanted]
    if allowed is not None and not any(s.lower() in allowed for s in suffixes):
        raise doc.ContentError(where, f"'{ref}' is not a {wanted} (it bakes to {', '.join(suffixes)})")


def asset_path(index, ref, wanted):
    from .keys import ASSET_ROOT
    allowed = WANTED[wanted]
    if isinstance(allowed, list):
        # An ordered choice: the first wanted suffix the asset has.
        for w in allowed:
            for s in index[ref]:
                if s.lower() == w:
                    return f"{ASSET_ROOT}/{ref}{s}"
    for s in index[ref]:
        if allowed is None or s.lower() in allowed:
            return f"{ASSET_ROOT}/{ref}{s}"
    return f"{ASSET_ROOT}/{ref}{index[ref][0]}"


def use_ref(ctx, text, wanted, where):
    if not isinstance(text, str) or not text:
        raise doc.ContentError(where, f"expected the name of a {wanted}")
    ref = resolve_ref(ctx, text)
    check_ref(ctx.index, ref, wanted, where)
    ctx.refs.append((ref, wanted, str(where)))
    return asset_path(ctx.index, ref, wanted)


def _number(v, where, what="a number"):
    if isinstance(v, bool) or not isinstance(v, (int, float)):
        raise doc.ContentError(where, f"expected {what}, found {v!r}")
    return v


def _vec(v, n, where):
    if isinstance(v, (int, float)) and not isinstance(v, bool):
        return [float(v)] * n
    if not isinstance(v, list) or len(v) != n:
        raise doc.ContentError(where, f"expected a list of {n} numbers, found {v!r}")
    return [float(_number(x, where)) for x in v]


def value(ctx, ftype, v, where):
    """One field value checked and converted to its stored form."""
    if ftype == "number":
        return _number(v, where)
    if ftype == "int":
        if isinstance(v, bool) or not isinstance(v, int):
            raise doc.ContentError(where, f"expected a whole number, found {v!r}")
        return v
    if ftype == "bool":
        if not isinstance(v, bool):
            raise doc.ContentError(where, f"expected true or false, found {v!r}")
        return v
    if ftype == "text":
        if not isinstance(v, (str, int, float)) or isinstance(v, bool):
            raise doc.ContentError(where, f"expected a text, found {v!r}")
        return str(v)
    if ftype in ("vec2", "vec3", "vec4"):
        return _vec(v, int(ftype[3]), where)
    if ftype == "colour":
        return palette.colour(ctx, v, where)
    if ftype == "node":
        if not isinstance(v, str):
            raise doc.ContentError(where, "expected a path of node names joined by '/'")
        ctx.node_refs.append((v, where))
        return v
    if ftype == "clip":
        return use_clip(ctx, v, where)
    if ftype == "map":
        if not isinstance(v, dict):
            raise doc.ContentError(where, "expected a mapping")
        return {str(k): value(ctx, "colour", x, where) if isinstance(x, (str, list)) else x for k, x in v.items()}
    if ftype == "records":
        # Free records a component reads itself (texts, numbers, lists of them), as written.
        if not isinstance(v, (dict, list)):
            raise doc.ContentError(where, "expected a mapping or a list")
        return json.loads(json.dumps(v))
    if ftype == "layers":
        return layers.mask(v, where)
    if ftype == "layer-map":
        if not isinstance(v, dict):
            raise doc.ContentError(where, "expected a mapping from layer name to a number")
        out = {}
        for k, x in v.items():
            here = v.at(k) if isinstance(v, doc.Map) else where
            if isinstance(x, bool) or not isinstance(x, int):
                raise doc.ContentError(here, f"expected a whole number, found {x!r}")
            out[str(layers.number(k, here))] = x
        return out
    if ftype.startswith("asset:"):
        return use_ref(ctx, v, ftype[6:], where)
    if ftype.startswith("enum:"):
        options = ftype[5:].split("|")
        if v not in options:
            raise doc.ContentError(where, f"'{v}' is not one of {', '.join(options)}")
        return v
    if ftype.startswith("list:"):
        if not isinstance(v, list):
            raise doc.ContentError(where, "expected a list")
        items = v.item_where if isinstance(v, doc.Seq) else None
        return [value(ctx, ftype[5:], x, items[i] if items else where) for i, x in enumerate(v)]
    raise doc.ContentError(where, f"the component table has an unknown field type '{ftype}'")


def fields(ctx, spec, data, where, what):
    if data is None:
        return {}
    if not isinstance(data, doc.Map):
        raise doc.ContentError(where, f"{what}: expected a mapping of fields")
    out = {}
    for k, v in data.items():
        if k not in spec:
            known = ", ".join(sorted(spec)) or "no fields"
            raise doc.ContentError(data.at(k), f"{what} has no field '{k}' (it has {known})")
        out[k] = value(ctx, spec[k], v, data.at(k))
    return out


def use_clip(ctx, text, where):
    if not isinstance(text, str) or "#" not in text:
        raise doc.ContentError(where, "a clip is named Model#Clip")
    model_text, clip = text.split("#", 1)
    path = use_ref(ctx, model_text, "model", where)
    ref = resolve_ref(ctx, model_text)
    from . import model
    names = model.clip_names(ctx, ref)
    if clip not in names:
        raise doc.ContentError(where, f"the model '{ref}' has no clip '{clip}' (it has {', '.join(names) or 'none'})")
    return {"Model": path, "Clip": clip}


_NODE_FIELDS = {"name", "id", "active", "layer", "tag", "position", "rotation", "scale", "components", "children",
                "still"}


def node(ctx, data, where, default_name):
    if not isinstance(data, doc.Map):
        raise doc.ContentError(where, "an object is a mapping with a name, components and children")
    for k in data:
        if k not in _NODE_FIELDS:
            raise doc.ContentError(data.at(k), f"an object has no field '{k}' (it has {', '.join(sorted(_NODE_FIELDS))})")
    name = data.get("name", default_name)
    if not isinstance(name, str) or not name or "/" in name:
        raise doc.ContentError(data.at("name"), "an object needs a name without '/'")
    out = {"Name": name}
    if "active" in data:
        out["Active"] = value(ctx, "bool", data["active"], data.at("active"))
    if "layer" in data:
        out["Layer"] = str(layers.number(data["layer"], data.at("layer")))
    if "tag" in data:
        out["Tag"] = value(ctx, "text", data["tag"], data.at("tag"))
    if "id" in data:
        if not re.fullmatch(r"[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}", str(data["id"])):
            raise doc.ContentError(data.at("id"), "an id is 8-4-4-4-12 lower-case hexadecimal digits")
        out["Id"] = str(data["id"])
    for f in ("position", "rotation", "scale"):
        if f in data:
            out[f.capitalize()] = _vec(data[f], 3, data.at(f))
    if "still" in data:
        if data["still"] is not False:
            raise doc.ContentError(data.at("still"), "still: false is the only value (still scenery is found by rule)")
        out[_NOT_STILL] = data.at("still")
    comps = []
    table = schema()["components"]
    raw = data.get("components")
    entries = []
    if isinstance(raw, doc.Map):
        entries = [(k, v, raw.at(k)) for k, v in raw.items()]
    elif isinstance(raw, doc.Seq):
        for i, item in enumerate(raw):
            if not isinstance(item, doc.Map) or len(item) != 1:
                raise doc.ContentError(raw.at(i), "each component is one 'Kind: {fields}' entry")
            (k, v), = item.items()
            entries.append((k, v, item.at(k)))
    elif raw is not None:
        raise doc.ContentError(data.at("components"), "components: a mapping or a list")
    for kind, fdata, here in entries:
        if kind not in table:
            raise doc.ContentError(here, f"unknown component '{kind}'")
        comp = {"Type": kind}
        # Any component may start switched off; its owner switches it on when it is wanted.
        comp.update(fields(ctx, {**(table[kind] or {}), "enabled": "bool"}, fdata, here, kind))
        comps.append(comp)
    if comps:
        out["Components"] = comps
    children = data.get("children")
    if children is not None:
        if not isinstance(children, doc.Seq):
            raise doc.ContentError(data.at("children"), "children: a list of objects")
        out["Children"] = [node(ctx, c, children.at(i), None) for i, c in enumerate(children)]
        seen = {}
    return out


def _check_node_paths(ctx, root):
    names = set()

    def walk(n, prefix):
        for c in n.get("Children", []):
            p = f"{prefix}{c['Name']}"
            names.add(p)
            walk(c, p + "/")

    walk(root, "")
    for path, where in ctx.node_refs:
        if path not in names and path not in ("", "."):
            raise doc.ContentError(where, f"no object '{path}' below the root")


# The scenery of an area's scene that stands still for good gets `StaticScenery`, and the game
# draws its meshes merged (engine/render/StaticBatching.h). An object is still when it carries
# only these kinds, has no persistent id or tag (code finds those), is not switched off (someone shows
# it later) and is not marked `still: false` (code that finds it by name moves, hides or recolours
# it); the marker goes on the highest objects whose whole subtree is still. Objects shown from
# the tables (doors, chests, launchers, interactive things) are never still.
_STILL_KINDS = {"Transform", "Model", "MeshFilter", "MeshRenderer", "BoxCollider", "SphereCollider",
                "CapsuleCollider", "MeshCollider"}
_NOT_STILL = "__not_still"


def _is_still(n):
    return (_NOT_STILL not in n and "Id" not in n and "Tag" not in n and n.get("Active", True) is not False
            and all(c["Type"] in _STILL_KINDS for c in n.get("Components", [])))


def _whole_still(n):
    return _is_still(n) and all(_whole_still(c) for c in n.get("Children", []))


def _mark_still(n, holders):
    """Marks the still subtrees of an authored object; `holders` are the roots that shown
    objects go under, which are never marked whole."""
    if _NOT_STILL in n:
        return
    if n["Name"] not in holders and _whole_still(n):
        n.setdefault("Components", []).append({"Type": "StaticScenery"})
        return
    for c in n.get("Children", []):
        _mark_still(c, ())


def _strip_still(n, scene):
    where = n.pop(_NOT_STILL, None)
    if where is not None and not scene:
        raise doc.ContentError(where, "still: only the objects of a scene's roots can be still scenery")
    for c in n.get("Children", []):
        _strip_still(c, scene)


def _write_json(workdir, suffix, data):
    path = os.path.join(workdir, "out" + suffix)
    with open(path, "w", encoding="utf-8") as f:
        json.dump(data, f, indent=1, ensure_ascii=False)
        f.write("\n")
    return {suffix: path}


def bake_template(ctx, asset, workdir):
    data = ctx.load(asset.source)
    ctx.node_refs = []
    root = node(ctx, data, doc.where_of(data, asset.source), asset.name)
    _strip_still(root, False)
    _check_node_paths(ctx, root)
    return _write_json(workdir, ".mould", root)


_LIGHT = ("sky", "ambient", "sun")


def _scene_light(ctx, data):
    """The scene's sky, ambient light and sun: its own, or those of the settings scene it
    names, which holds nothing else."""
    if "settings" not in data:
        return data
    for f in _LIGHT:
        if f in data:
            raise doc.ContentError(data.at(f), f"'{f}' comes from the settings scene '{data['settings']}'")
    if not isinstance(data["settings"], str):
        raise doc.ContentError(data.at("settings"), "settings: the name of a scene that holds the light")
    ref = resolve_ref(ctx, data["settings"])
    check_ref(ctx.index, ref, "scene", data.at("settings"))
    light = ctx.load(ref + ".scene.yaml")
    if not isinstance(light, doc.Map):
        raise doc.ContentError(data.at("settings"), f"'{ref}' is not a scene")
    for k in light:
        if k not in _LIGHT:
            raise doc.ContentError(light.at(k), f"a settings scene holds only {', '.join(_LIGHT)}, not '{k}'")
    return light


def bake_scene(ctx, asset, workdir):
    data = ctx.load(asset.source)
    if not isinstance(data, doc.Map):
        raise doc.ContentError(asset.source, "a scene is a mapping with 'roots'")
    allowed = {"roots", "sky", "ambient", "sun", "areas", "settings"}
    for k in data:
        if k not in allowed:
            raise doc.ContentError(data.at(k), f"a scene has no field '{k}' (it has {', '.join(sorted(allowed))})")
    ctx.node_refs = []
    out = {"Name": asset.name}
    light = _scene_light(ctx, data)
    if "sky" in light:
        out["Sky"] = use_ref(ctx, light["sky"], "material", light.at("sky"))
    for f in ("ambient", "sun"):
        if f in light:
            out[f.capitalize()] = palette.colour(ctx, light[f], light.at(f))
    roots = data.get("roots") or doc.Seq()
    if not isinstance(roots, doc.Seq):
        raise doc.ContentError(data.at("roots"), "roots: a list of objects")
    from . import areas
    shown = areas.scene_roots(areas.read(data, asset.source))
    # A shown object may go under a root of the scene ("under: Interactives") instead of beside it.
    nested = {}
    top = doc.Seq()
    top.item_where = []
    for i, r in enumerate(shown):
        if "under" in r:
            nested.setdefault(r["under"], []).append((r, shown.at(i)))
        else:
            top.append(r)
            top.item_where.append(shown.at(i))
    out["Roots"] = [node(ctx, r, roots.at(i), None) for i, r in enumerate(roots)]
    for r in out["Roots"]:
        _mark_still(r, nested)
        _strip_still(r, True)
    for parent, items in nested.items():
        holder = next((n for n in out["Roots"] if n["Name"] == parent), None)
        if holder is None:
            raise doc.ContentError(items[0][1], f"the scene has no root '{parent}' to put this under")
        for r, where in items:
            inner = doc.Map({k: v for k, v in r.items() if k != "under"})
            inner.where, inner.key_where = r.where, r.key_where
            holder.setdefault("Children", []).append(node(ctx, inner, where, None))
    out["Roots"] += [node(ctx, r, top.at(i), None) for i, r in enumerate(top)]
    for r in out["Roots"]:
        _strip_still(r, False)
    # A scene's references begin with the name of the root they are under, whichever root
    # holds the component that names them.
    _check_node_paths(ctx, {"Children": out["Roots"]})
    ctx.node_refs = []
    return _write_json(workdir, ".scene", out)


# Our shader names and property names -> the engine's, so that a baked material is a document the
# engine's material reader takes as it stands.
ENGINE_SHADERS = {
    "toon": "Wrenfold/ToonLit", "toon-outline": "Wrenfold/ToonLitOutline", "unlit": "Wrenfold/Unlit",
    "unlit-transparent": "Wrenfold/UnlitTransparent",
    "ui": "Wrenfold/UI", "ui-premultiplied": "Wrenfold/UIPremultiplied", "sprite": "Wrenfold/Sprite", "greyscale": "Wrenfold/Greyscale", "outline": "Wrenfold/Outline",
    "water": "Wrenfold/Water", "sky": "Wrenfold/SkyGradient", "shadow": "Wrenfold/BlobShadow",
    "tutorial-overlay": "Wrenfold/TutorialOverlay", "additive": "Wrenfold/Additive",
    "iris-highlight": "Wrenfold/IrisHighlight", "iris-overlay": "Wrenfold/IrisOverlay",
    "page-curl": "Wrenfold/PageCurl",
}
ENGINE_PROPERTIES = {
    "colour": "_Color", "texture": "_MainTex", "shade": "_ShadowColor", "rim": "_RimColor", "outline": "_OutlineColor",
    "outline-width": "_OutlineWidth", "greyscale": "_Greyscale", "amount": "_Amount", "width": "_OutlineWidth",
    "shallow": "_ShallowColor", "deep": "_DeepColor", "foam": "_FoamColor", "shore": "_ShoreSoftness",
    "wave": "_WaveHeight", "wave-length": "_WaveLength", "speed": "_WaveSpeed", "top": "_TopColor",
    "horizon": "_HorizonColor", "bottom": "_BottomColor", "exponent": "_Exponent", "sun": "_SunColor",
    "softness": "_Softness",
}


def bake_material(ctx, asset, workdir):
    data = ctx.load(asset.source)
    if not isinstance(data, doc.Map) or "shader" not in data:
        raise doc.ContentError(doc.where_of(data, asset.source), "a material names its 'shader'")
    shaders = schema()["shaders"]
    shader = data["shader"]
    if shader not in shaders:
        raise doc.ContentError(data.at("shader"), f"unknown shader '{shader}' (known: {', '.join(shaders)})")
    ctx.node_refs = []
    rest = doc.Map({k: v for k, v in data.items() if k != "shader"})
    rest.where, rest.key_where = data.where, data.key_where
    props = fields(ctx, shaders[shader], rest, data.where, f"the {shader} shader")
    out = {"name": asset.name, "shader": ENGINE_SHADERS[shader], "properties": {}}
    for k, v in props.items():
        if k == "recolour":
            out["slots"] = v  # the default colour of each recolourable slot of the toon models
        elif k == "queue":
            out["renderQueue"] = v  # drawn in this queue rather than the shader's own
        else:
            out["properties"][ENGINE_PROPERTIES[k]] = v
    return _write_json(workdir, ".mat", out)


from .controllers import bake_controller, bake_timeline  # noqa: E402,F401  (dispatched by name)


def bake_copy(ctx, asset, workdir):
    suffix = asset.suffixes[0]
    path = os.path.join(workdir, "out" + suffix)
    shutil.copyfile(os.path.join(ctx.content, asset.source), path)
    return {suffix: path}


def bake_manifest(ctx, asset, workdir):
    data = ctx.load(asset.source)
    if data not in (None, {}) and not (isinstance(data, doc.Map) and not data):
        raise doc.ContentError(doc.where_of(data, asset.source),
                               "the bundle manifest is made from each folder's _bundle.yaml; leave this file empty")
    path = os.path.join(workdir, "out.json")
    open(path, "w").write("{}\n")  # replaced by the whole-tree manifest once every folder is known
    return {".json": path}


def bake_palette(ctx, asset, workdir):
    """The palette as a table the game reads at run time: name -> [r, g, b, a]."""
    data = ctx.load(asset.source)
    if data not in (None, {}):
        raise doc.ContentError(doc.where_of(data, asset.source), "the palette comes from _kit/palette.yaml; leave this file empty")
    table = {name: palette.colour(ctx, name, asset.source) for name in palette.table(ctx)}
    return _write_json(workdir, ".json", {"Colours": table})


def bake(ctx, asset, workdir):
    if asset.kind == "copy":
        return bake_copy(ctx, asset, workdir)
    if asset.kind in ("template", "scene", "material", "controller", "timeline", "manifest", "palette"):
        return globals()["bake_" + asset.kind](ctx, asset, workdir)
    if asset.kind == "model":
        from . import model
        return model.bake(ctx, asset, workdir)
    if asset.kind == "clip":
        from . import motions
        return _write_json(workdir, ".anim", motions.lone_clip(ctx, asset))
    if asset.kind == "lightmap":
        from . import lightmaps
        return lightmaps.bake(ctx, asset, workdir)
    if asset.kind == "render":
        from . import portrait
        return portrait.bake(ctx, asset, workdir)
    if asset.kind in ("svg", "icon", "picture"):
        from . import pictures
        return pictures.bake(ctx, asset, workdir)
    if asset.kind in ("font", "rawfont"):
        from . import fonts
        return fonts.bake(ctx, asset, workdir)
    if asset.kind == "rhyme":
        from . import rhymes
        return rhymes.bake(ctx, asset, workdir)
    if asset.kind == "songstore":
        from . import songdata
        return songdata.bake(ctx, asset, workdir)
    if asset.kind == "songitems":
        from . import songdata
        return songdata.bake_items(ctx, asset, workdir)
    if asset.kind == "pagescript":
        from . import pagescript
        return pagescript.bake(ctx, asset, workdir)
    if asset.kind in ("voice", "effect", "tune"):
        from . import sounds
        return sounds.bake(ctx, asset, workdir)
    raise doc.ContentError(asset.source, f"no bake step for '{asset.kind}'")
