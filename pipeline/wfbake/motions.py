"""Keyframed clips. The shared motion library (content/_kit/motions.yaml) poses roles (body,
spine, head, arm_l...) that each rig maps to its own joints, so one walk serves the child, the
bulldog and the robot; a model's own clip may pose its joints by name instead.

Keys are poses at times in seconds: `turn` (degrees about x, y, z), `move` (metres from the rest
place) and `scale`. Clips are sampled smoothly at 24 frames a second into glTF channels.
"""

import math
import os

import numpy as np

from . import doc, glb

LIBRARY = "_kit/motions.yaml"
FPS = 24
PROPS = ("turn", "move", "scale")
CLIP_FIELDS = {"use", "speed", "amount", "add", "length", "loop", "keys", "events", "curves"}
# What a curve's property belongs to, by the property's name; "Kind:property" names it outright
# (a material's "Material:_Threshold").
CURVE_KINDS = {"anchoredPosition": "RectTransform", "sizeDelta": "RectTransform", "pivot": "RectTransform",
               "anchorMin": "RectTransform", "anchorMax": "RectTransform", "localPosition": "Transform",
               "localScale": "Transform", "localEulerAngles": "Transform", "color": "Graphic",
               "active": "SceneObject"}


def quat_from_euler(deg):
    x, y, z = [math.radians(a) / 2 for a in deg]
    cx, sx, cy, sy, cz, sz = math.cos(x), math.sin(x), math.cos(y), math.sin(y), math.cos(z), math.sin(z)
    # Same order as the model's euler_matrix: z * y * x.
    w = cz * cy * cx + sz * sy * sx
    qx = cz * cy * sx - sz * sy * cx
    qy = cz * sy * cx + sz * cy * sx
    qz = sz * cy * cx - cz * sy * sx
    return [qx, qy, qz, w]


def _catmull(p0, p1, p2, p3, t):
    t2, t3 = t * t, t * t * t
    return 0.5 * ((2 * p1) + (-p0 + p2) * t + (2 * p0 - 5 * p1 + 4 * p2 - p3) * t2 + (-p0 + 3 * p1 - 3 * p2 + p3) * t3)


def sample(keys, times, loop, length):
    """Values of one property at `times` from keys [(time, value)], smooth through every key."""
    ks = sorted(keys, key=lambda k: k[0])
    kt = np.array([k[0] for k in ks])
    kv = np.array([k[1] for k in ks], dtype=np.float64)
    out = np.zeros((len(times), kv.shape[1]))
    n = len(ks)
    for i, t in enumerate(times):
        if n == 1:
            out[i] = kv[0]
            continue
        if t <= kt[0]:
            out[i] = kv[0]
            continue
        if t >= kt[-1]:
            out[i] = kv[-1]
            continue
        j = int(np.searchsorted(kt, t, side="right") - 1)
        span = kt[j + 1] - kt[j]
        u = (t - kt[j]) / span if span > 0 else 0
        if loop and np.allclose(kv[0], kv[-1]):
            prev = kv[j - 1] if j > 0 else kv[-2] if n > 2 else kv[0]
            nxt = kv[j + 2] if j + 2 < n else kv[1] if n > 2 else kv[-1]
        else:
            prev = kv[j - 1] if j > 0 else kv[j]
            nxt = kv[j + 2] if j + 2 < n else kv[j + 1]
        out[i] = _catmull(prev, kv[j], kv[j + 1], nxt, u)
    return out


def _parse_track(track, where, what):
    """[(time, {turn, move, scale})] -> {prop: [(time, value)]}."""
    if not isinstance(track, list):
        raise doc.ContentError(where, f"{what}: a list of [time, pose] keys")
    props = {}
    for i, key in enumerate(track):
        kw = track.at(i) if isinstance(track, doc.Seq) else where
        if not isinstance(key, list) or len(key) != 2 or not isinstance(key[1], dict):
            raise doc.ContentError(kw, f"{what}: each key is [time, {{turn, move, scale}}]")
        t, pose = key
        for p, v in pose.items():
            if p not in PROPS:
                raise doc.ContentError(kw, f"{what}: a pose has no '{p}' (it has turn, move, scale)")
            if not isinstance(v, list) or len(v) != 3:
                raise doc.ContentError(kw, f"{what}: '{p}' is [x, y, z]")
            props.setdefault(p, []).append((float(t), [float(x) for x in v]))
    return props


class Clip:
    def __init__(self, name, length, loop):
        self.name = name
        self.length = length
        self.loop = loop
        self.tracks = {}  # joint -> {prop: [(t, v)]}
        self.events = []  # (time in seconds, text): the game hears the text at that time
        self.curves = []  # (object path, kind, property, [(time, value, in, out)])


def _curve_keys(keys, where, what):
    """[[time, value]] keys, or [time, value, in-slope, out-slope]; a key without slopes takes
    the slope between its neighbours, and the first, the last and a held one are flat."""
    if not isinstance(keys, list) or not keys:
        raise doc.ContentError(where, f"{what}: a list of [time, value] keys")
    parsed = []
    for i, key in enumerate(keys):
        kw = keys.at(i) if isinstance(keys, doc.Seq) else where
        if (not isinstance(key, list) or len(key) not in (2, 4)
                or not all(isinstance(x, (int, float)) and not isinstance(x, bool) for x in key)):
            raise doc.ContentError(kw, f"{what}: each key is [time, value] or [time, value, in, out]")
        if parsed and key[0] < parsed[-1][0]:
            raise doc.ContentError(kw, f"{what}: the key at {key[0]:g} s comes before the one at {parsed[-1][0]:g} s")
        parsed.append([float(x) for x in key])
    out = []
    for i, key in enumerate(parsed):
        if len(key) == 4:
            out.append(tuple(key))
            continue
        slope = 0.0
        # A key that holds the value of a neighbour stays flat, so a wait does not sag.
        if 0 < i < len(parsed) - 1 and parsed[i - 1][1] != key[1] and parsed[i + 1][1] != key[1]:
            (t0, v0), (t1, v1) = parsed[i - 1][:2], parsed[i + 1][:2]
            slope = (v1 - v0) / (t1 - t0) if t1 > t0 else 0.0
        out.append((key[0], key[1], slope, slope))
    return out


def _curves(spec, where, name):
    """`curves: {Path/Below/Root: {anchoredPosition.x: keys}}`, "." being the animated root itself:
    properties of objects that are no joints, such as the pictures of a canvas."""
    curves = spec.get("curves")
    if not isinstance(curves, doc.Map):
        raise doc.ContentError(where, "curves: a mapping of object path to {property: keys}")
    out = []
    for path, props in curves.items():
        pw = curves.at(path)
        if not isinstance(props, doc.Map) or not props:
            raise doc.ContentError(pw, f"the curves of '{path}' are a mapping of property to keys")
        for prop, keys in props.items():
            kind, _, bare = str(prop).rpartition(":")
            if not kind:
                kind = CURVE_KINDS.get(bare.split(".")[0])
                if not kind:
                    raise doc.ContentError(props.at(prop), f"the clip '{name}' animates '{prop}', which no kind has "
                                                           f"(it knows {', '.join(CURVE_KINDS)}, or Kind:property)")
            out.append(("" if path == "." else str(path), kind, bare,
                        _curve_keys(keys, props.at(prop), f"the clip '{name}', {path} {prop}")))
    return out


def _events(spec, where, speed=1.0):
    """`events: {left_footstep: 0.0, right_footstep: 0.4}`: a text and its time in seconds."""
    ev = spec.get("events") or doc.Map()
    if not isinstance(ev, doc.Map):
        raise doc.ContentError(where, "events: a mapping of text to time in seconds")
    out = []
    for text, t in ev.items():
        if not isinstance(t, (int, float)) or isinstance(t, bool):
            raise doc.ContentError(ev.at(text), f"the event '{text}' needs a time in seconds")
        out.append((float(t) / speed, str(text)))
    return sorted(out)


def _library(ctx):
    data = ctx.load(LIBRARY)
    return data.get("motions", doc.Map()) if isinstance(data, doc.Map) else doc.Map()


def _from_motion(ctx, lib, name, roles, where, amount=1.0, speed=1.0):
    if name not in lib:
        raise doc.ContentError(where, f"the motion library has no '{name}' (it has {', '.join(lib)})")
    m = lib[name]
    length = float(m.get("length", 1.0)) / speed
    clip = Clip(name, length, bool(m.get("loop", True)))
    clip.events = _events(m, where, speed)
    for role, track in (m.get("keys") or {}).items():
        props = _parse_track(track, m["keys"].at(role), f"the motion '{name}', {role}")
        # A rig without the role (a tail-less child and the tail) leaves it out; a role on several
        # joints moves them all, and a joint's own role wins over the body's for the same property.
        for joint in roles.get(role, []):
            for p, ks in props.items():
                if p in clip.tracks.get(joint, {}) and role == "body":
                    continue
                scaled = []
                for t, v in ks:
                    v = np.array(v)
                    v = 1 + (v - 1) * amount if p == "scale" else v * amount
                    scaled.append((t / speed, list(v)))
                clip.tracks.setdefault(joint, {})[p] = scaled
    return clip


def build_clips(ctx, data, rig, where):
    clips_in = data.get("clips")
    if not clips_in:
        return []
    roles = {}
    for role, joints in (data.get("roles") or {}).items():
        joints = joints if isinstance(joints, list) else [joints]
        for joint in joints:
            if joint not in rig.parent:
                raise doc.ContentError(data["roles"].at(role), f"the role '{role}' names no joint of the rig ('{joint}')")
        roles[role] = joints
    lib = _library(ctx)
    out = []
    for name, spec in clips_in.items():
        cw = clips_in.at(name)
        if isinstance(spec, str):
            spec = doc.Map({"use": spec})
            spec.where = cw
        if not isinstance(spec, doc.Map):
            raise doc.ContentError(cw, f"the clip '{name}' is a motion name or a mapping")
        for k in spec:
            if k not in CLIP_FIELDS:
                raise doc.ContentError(spec.at(k), f"a clip has no field '{k}' (it has {', '.join(sorted(CLIP_FIELDS))})")
        amount = float(spec.get("amount", 1.0))
        speed = float(spec.get("speed", 1.0))
        if "use" in spec:
            clip = _from_motion(ctx, lib, spec["use"], roles, spec.at("use"), amount, speed)
        else:
            clip = Clip(name, float(spec.get("length", 1.0)), bool(spec.get("loop", True)))
        clip.name = name
        for extra in ([spec["add"]] if isinstance(spec.get("add"), str) else spec.get("add") or []):
            layer = _from_motion(ctx, lib, extra, roles, spec.at("add"), amount, speed)
            for joint, props in layer.tracks.items():
                # The base keeps the body: a talk laid over a sit must not stand the child up.
                if joint in roles.get("body", []) and joint in clip.tracks:
                    continue
                clip.tracks.setdefault(joint, {}).update(props)
            clip.length = max(clip.length, layer.length)
        keys = spec.get("keys") or {}
        for joint, track in keys.items():
            if joint not in rig.parent:
                raise doc.ContentError(keys.at(joint), f"the clip '{name}' animates '{joint}', which is not a joint of the rig")
            clip.tracks.setdefault(joint, {}).update(_parse_track(track, keys.at(joint), f"the clip '{name}'"))
        if "curves" in spec:
            clip.curves = _curves(spec, spec.at("curves"), name)
            end = max(k[-1][0] for _, _, _, k in clip.curves)
            clip.length = end if "use" not in spec and "length" not in spec else max(clip.length, end)
        if "events" in spec:
            clip.events = _events(spec, spec.at("events"))
        for t, text in clip.events:
            if t < 0 or t > clip.length + 1e-6:
                raise doc.ContentError(spec.at("events") if "events" in spec else cw,
                                       f"the event '{text}' at {t:g} s lies outside the clip '{name}' ({clip.length:g} s)")
        if "length" in spec:
            clip.length = float(spec["length"])
        if "loop" in spec:
            clip.loop = bool(spec["loop"])
        out.append(clip)
    return out


def write_animations(w, rig, joint_nodes, clips):
    anims = []
    for clip in clips:
        frames = max(2, int(round(clip.length * FPS)) + 1)
        times = np.linspace(0, clip.length, frames)
        t_acc = w.accessor(times, glb.FLOAT, 1, minmax=True)
        samplers, channels = [], []
        for joint, props in clip.tracks.items():
            node = joint_nodes[rig.index(joint)]
            parent = rig.parent[joint]
            rest = rig.at[joint] - (rig.at[parent] if parent else 0)
            for p, ks in props.items():
                values = sample(ks, times, clip.loop, clip.length)
                if p == "turn":
                    out = np.array([quat_from_euler(v) for v in values])
                    path = "rotation"
                elif p == "move":
                    out = values + rest
                    path = "translation"
                else:
                    out = values
                    path = "scale"
                samplers.append({"input": t_acc, "output": w.accessor(out, glb.FLOAT, out.shape[1]), "interpolation": "LINEAR"})
                channels.append({"sampler": len(samplers) - 1, "target": {"node": node, "path": path}})
        if not channels:
            # glTF wants a channel in every animation: a clip that touches no joint of this rig holds
            # the rest pose of its first joint, and a clip of a model without joints (its curves move
            # it) holds a still node of its own, which nothing else moves.
            if joint_nodes:
                node, rest = joint_nodes[0], [0.0, 0.0, 0.0, 1.0]
            else:
                node, rest = hold_node(w), [0.0, 0.0, 0.0, 1.0]
            out = np.tile(rest, (len(times), 1))
            samplers.append({"input": t_acc, "output": w.accessor(out, glb.FLOAT, 4), "interpolation": "LINEAR"})
            channels.append({"sampler": 0, "target": {"node": node, "path": "rotation"}})
        anims.append({"name": clip.name, "samplers": samplers, "channels": channels, "extras": _extras(clip)})
    w.gltf["animations"] = anims


HOLD_NODE = "clip_hold"


def hold_node(w):
    """The still node that the clips of a model without joints hold, made once below its first root."""
    for i, n in enumerate(w.gltf["nodes"]):
        if n.get("name") == HOLD_NODE:
            return i
    node = w.node(HOLD_NODE)
    w.add_child(w.gltf["scenes"][0]["nodes"][0], node)
    return node


def _extras(clip):
    """What the engine reads of a clip beside its joint channels: its loop, length, events and
    curves, in a model's clip and in a clip of its own alike."""
    extras = {"loop": clip.loop, "length": clip.length,
              "events": [{"time": t, "function": "AnimationTriggerEvent", "text": text}
                         for t, text in clip.events]}
    if clip.curves:
        extras["curves"] = [{"path": path, "kind": kind, "property": prop, "keys": [list(k) for k in keys]}
                            for path, kind, prop, keys in clip.curves]
    return extras


LONE_CLIP_FIELDS = {"length", "loop", "events", "curves"}


def lone_clip(ctx, asset):
    """A clip in a file of its own (`.anim.yaml`), given to whatever it is played on: it has no
    rig, so it moves its object and the objects below it by their properties' curves, as a
    model's clip does with `curves`; the file's name is the clip's."""
    spec = ctx.load(asset.source)
    where = doc.where_of(spec, asset.source)
    if not isinstance(spec, doc.Map) or "curves" not in spec:
        raise doc.ContentError(where, "a clip of its own has 'curves' (and 'length', 'loop', 'events')")
    for k in spec:
        if k not in LONE_CLIP_FIELDS:
            raise doc.ContentError(spec.at(k), f"a clip of its own has no field '{k}' "
                                               f"(it has {', '.join(sorted(LONE_CLIP_FIELDS))})")
    clip = Clip(asset.name, 0.0, bool(spec.get("loop", False)))
    clip.curves = _curves(spec, spec.at("curves"), asset.name)
    clip.length = float(spec["length"]) if "length" in spec else max(k[-1][0] for _, _, _, k in clip.curves)
    if clip.length <= 0:
        raise doc.ContentError(spec.at("length") if "length" in spec else where,
                               f"the clip '{asset.name}' lasts no time")
    if "events" in spec:
        clip.events = _events(spec, spec.at("events"))
    for t, text in clip.events:
        if t < 0 or t > clip.length + 1e-6:
            raise doc.ContentError(spec.at("events"),
                                   f"the event '{text}' at {t:g} s lies outside the clip '{asset.name}' ({clip.length:g} s)")
    return dict(name=clip.name, **_extras(clip))


WAITED = "_kit/waited-events.yaml"


def check_waited_events(ctx, source, clips, where):
    """Refuses a clip that lacks an event a sequence of the game waits for: without it the
    sequence would wait for ever. `_kit/waited-events.yaml` names them by `Model#Clip`."""
    if not os.path.isfile(os.path.join(ctx.content, WAITED)):
        return
    table = ctx.load(WAITED)
    if not isinstance(table, doc.Map):
        return
    model = source.rsplit(".model.yaml", 1)[0]
    by_name = {clip.name: clip for clip in clips}
    for ref, events in table.items():
        name, _, clip_name = str(ref).partition("#")
        if name != model:
            continue
        if clip_name not in by_name:
            raise doc.ContentError(table.at(ref), f"'{model}' has no clip '{clip_name}', whose events a sequence waits for")
        have = {text for _, text in by_name[clip_name].events}
        missing = [str(e) for e in (events or []) if str(e) not in have]
        if missing:
            raise doc.ContentError(where, f"the clip '{clip_name}' lacks the event{'s' if len(missing) > 1 else ''} "
                                          f"{', '.join(missing)}, which a sequence waits for")
