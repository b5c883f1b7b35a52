"""Animator controllers (.controller.yaml) and timelines (.timeline.yaml), checked and written as
the JSON the engine reads."""

import json
import os
import re

from . import doc

_CONDITION = re.compile(r"^\s*([A-Za-z_][A-Za-z0-9_]*)\s*(>|<|==|!=)?\s*([-0-9.]+|true|false)?\s*$")
_PARAM_TYPES = ("float", "int", "bool", "trigger")
_STATE_FIELDS = ("clip", "blend", "speed", "speed-parameter", "loop", "events", "sound", "tag")
_TRANSITION_FIELDS = ("from", "to", "when", "duration", "exit-time", "normalised", "offset", "to-self")


def _kinds():
    from . import kinds
    return kinds


def _parameters(data):
    params = data.get("parameters") or doc.Map()
    if not isinstance(params, doc.Map):
        raise doc.ContentError(data.at("parameters"), "parameters: a mapping of name to type")
    out, types = {}, {}
    for name, ptype in params.items():
        where = params.at(name)
        default = None
        if isinstance(ptype, doc.Map):
            for k in ptype:
                if k not in ("type", "default"):
                    raise doc.ContentError(ptype.at(k), f"a parameter has no field '{k}' (it has type, default)")
            default = ptype.get("default")
            ptype = ptype.get("type")
        if ptype not in _PARAM_TYPES:
            raise doc.ContentError(where, f"the parameter '{name}' must be float, int, bool or trigger")
        if default is not None and not isinstance(default, (int, float, bool)):
            raise doc.ContentError(where, f"the default of '{name}' must be a number or true/false")
        out[name] = ptype if default is None else {"Type": ptype, "Default": default}
        types[name] = ptype
    return out, types


def _state(ctx, sname, state, sw, types):
    k = _kinds()
    if state is None:
        # A state named now whose clip comes with its game: it shows nothing yet.
        return {}
    if not isinstance(state, doc.Map) or ("clip" not in state and "blend" not in state):
        raise doc.ContentError(sw, f"the state '{sname}' has no clip (or blend)")
    for f in state:
        if f not in _STATE_FIELDS:
            raise doc.ContentError(state.at(f), f"a state has no field '{f}' (it has {', '.join(_STATE_FIELDS)})")
    s = {}
    if "clip" in state:
        s["Clip"] = k.use_clip(ctx, state["clip"], state.at("clip"))
    if "blend" in state:
        blend = state["blend"]
        bw = state.at("blend")
        if not isinstance(blend, doc.Map) or "parameter" not in blend or not blend.get("clips"):
            raise doc.ContentError(bw, "blend: {parameter: a float, clips: [{clip: Model#Clip, at: value}]}")
        if types.get(blend["parameter"]) != "float":
            raise doc.ContentError(blend.at("parameter"), f"a blend goes by a float parameter; '{blend['parameter']}' is not one")
        children = []
        for i, c in enumerate(blend["clips"]):
            cw = blend["clips"].at(i)
            if not isinstance(c, doc.Map) or "clip" not in c or "at" not in c:
                raise doc.ContentError(cw, "a clip of a blend is {clip: Model#Clip, at: value, speed: 1}")
            child = {"Clip": k.use_clip(ctx, c["clip"], c.at("clip")), "Threshold": k._number(c["at"], c.at("at"))}
            if "speed" in c:
                child["Speed"] = k._number(c["speed"], c.at("speed"))
            children.append(child)
        s["Blend"] = {"Parameter": blend["parameter"], "Children": children}
    if "speed" in state:
        s["Speed"] = k._number(state["speed"], state.at("speed"))
    if "speed-parameter" in state:
        if types.get(state["speed-parameter"]) != "float":
            raise doc.ContentError(state.at("speed-parameter"), f"the speed parameter '{state['speed-parameter']}' is not a float of the controller")
        s["SpeedParameter"] = state["speed-parameter"]
    if "loop" in state:
        s["Loop"] = k.value(ctx, "bool", state["loop"], state.at("loop"))
    if "events" in state:
        ev = state["events"]
        if not isinstance(ev, doc.Map) or "clip" not in state:
            raise doc.ContentError(state.at("events"), "events: a mapping of text to time (0 to 1) of the state's clip")
        s["Events"] = {}
        for name, t in ev.items():
            t = k._number(t, ev.at(name))
            if not 0 <= t <= 1:
                raise doc.ContentError(ev.at(name), f"the event '{name}' is at {t}; times are 0 to 1 of the clip")
            s["Events"][str(name)] = t
    if "sound" in state:
        s["Sound"] = k.value(ctx, "text", state["sound"], state.at("sound"))
    if "tag" in state:
        s["Tag"] = k.value(ctx, "text", state["tag"], state.at("tag"))
    return s


def _transition(ctx, t, tw, states, params):
    k = _kinds()
    if not isinstance(t, doc.Map):
        raise doc.ContentError(tw, "a transition is a mapping")
    for f in t:
        if f not in _TRANSITION_FIELDS:
            raise doc.ContentError(t.at(f), f"a transition has no field '{f}' (it has {', '.join(_TRANSITION_FIELDS)})")
    for end in ("from", "to"):
        name = t.get(end)
        if name is None or (name not in states and not (end == "from" and name == "any")):
            raise doc.ContentError(t.at(end) if end in t else tw, f"the transition's '{end}' state '{name}' does not exist")
    conds = []
    when = t.get("when") or []
    for c in ([when] if isinstance(when, str) else when):
        m = _CONDITION.match(str(c))
        if not m or m.group(1) not in params:
            raise doc.ContentError(t.at("when"), f"the condition '{c}' names no parameter of the controller")
        conds.append({"Parameter": m.group(1), "Op": m.group(2) or "set", "Value": m.group(3)})
    if not conds and "exit-time" not in t:
        raise doc.ContentError(tw, "a transition needs a condition ('when') or an 'exit-time', or it never happens")
    tr = {"From": t["from"], "To": t["to"], "When": conds}
    if "duration" in t:
        tr["Duration"] = k._number(t["duration"], t.at("duration"))
    if "exit-time" in t:
        tr["ExitTime"] = k._number(t["exit-time"], t.at("exit-time"))
    if "normalised" in t:
        tr["Normalised"] = k.value(ctx, "bool", t["normalised"], t.at("normalised"))
    if "offset" in t:
        tr["Offset"] = k._number(t["offset"], t.at("offset"))
    if "to-self" in t:
        tr["ToSelf"] = k.value(ctx, "bool", t["to-self"], t.at("to-self"))
    return tr


def bake_controller(ctx, asset, workdir):
    data = ctx.load(asset.source)
    if not isinstance(data, doc.Map):
        raise doc.ContentError(asset.source, "a controller is a mapping with 'parameters' and 'layers'")
    for f in data:
        if f not in _CONTROLLER_FIELDS:
            raise doc.ContentError(data.at(f), f"a controller has no field '{f}' (it has "
                                               f"{', '.join(_CONTROLLER_FIELDS)})")
    params, types = _parameters(data)
    layers_out = []
    layers = data.get("layers") or doc.Seq()
    if not layers:
        raise doc.ContentError(asset.source, "a controller needs at least one layer")
    for li, layer in enumerate(layers):
        lw = layers.at(li)
        if not isinstance(layer, doc.Map):
            raise doc.ContentError(lw, "a layer is a mapping")
        for f in layer:
            if f not in ("name", "default", "states", "transitions", "weight"):
                raise doc.ContentError(layer.at(f), f"a layer has no field '{f}'")
        states = layer.get("states") or doc.Map()
        if isinstance(states, doc.Seq):
            # A list names states whose clips come with their game.
            named = doc.Map({str(n): None for n in states})
            named.where = states.where
            states = named
        # A controller that includes a shared one adds its own states and transitions to the
        # first layer beside the ones it was given.
        if li == 0 and data.get("base-states"):
            states = doc.merge(states, data["base-states"])
        if not states:
            raise doc.ContentError(lw, "a layer needs at least one state")
        states_out = {sname: _state(ctx, sname, st, states.at(sname), types) for sname, st in states.items()}
        default = layer.get("default", next(iter(states_out), None))
        if default not in states_out:
            raise doc.ContentError(layer.at("default"), f"the default state '{default}' is not a state of the layer")
        trans = [(t, layer["transitions"].at(ti)) for ti, t in enumerate(layer.get("transitions") or [])]
        if li == 0 and data.get("base-transitions"):
            extra = data["base-transitions"]
            trans += [(t, extra.at(ti)) for ti, t in enumerate(extra)]
        trans_out = [_transition(ctx, t, tw, states_out, params) for t, tw in trans]
        out = {"Name": layer.get("name", f"Layer{li}"), "Default": default, "States": states_out,
               "Transitions": trans_out, "Weight": layer.get("weight", 1.0)}
        layers_out.append(out)
    if data.get("actor"):
        _check_actor(data, params, layers_out[0], asset.source)
    table = _table(data, asset, layers_out, params)
    return _kinds()._write_json(workdir, ".controller", {"Name": asset.name, "Parameters": params, "Layers": layers_out,
                                                         "Table": table})


_CONTROLLER_FIELDS = ("parameters", "layers", "base-states", "base-transitions", "actor", "table")
# What code asks of every character's animator.
ACTOR_STATES = ("Default", "Dialogue")
ACTOR_PARAMETERS = {"ReturnToDefault": "bool", "WalkSpeed": "float", "Prop": "float", "Prance": "float"}
# The names every table of a character inherits instead of declaring them.
INHERITED_STATES = ("Default", "Dialogue")
INHERITED_PARAMETERS = ("ReturnToDefault", "WalkSpeed", "Prance")
_IDENTIFIER = re.compile(r"^[A-Za-z_][A-Za-z0-9_]*$")


def _returns_to_default(transition):
    """A transition that ReturnToDefault (or the end of its clip) sets off."""
    if "ExitTime" in transition and not transition["When"]:
        return True
    return any(c["Parameter"] == "ReturnToDefault" and c["Op"] == "==" and c["Value"] == "true"
               for c in transition["When"])


def _check_actor(data, params, layer, where):
    """A character's animator must have the states and parameters that code plays and sets, and
    every state of its first layer must find its way back to "Default" when code sets
    "ReturnToDefault", or the character stays in it for good."""
    for name in ACTOR_STATES:
        if name not in layer["States"]:
            raise doc.ContentError(where, f"a character's controller needs the state '{name}'")
    for name, ptype in ACTOR_PARAMETERS.items():
        given = params.get(name)
        given = given["Type"] if isinstance(given, dict) else given
        if given != ptype:
            raise doc.ContentError(where, f"a character's controller needs the {ptype} parameter '{name}'")
    if layer["Default"] != "Default":
        raise doc.ContentError(where, "a character's controller starts in its state 'Default'")
    back = {"Default"}
    anywhere = any(t["From"] == "any" and t["To"] == "Default" and _returns_to_default(t) for t in layer["Transitions"])
    changed = not anywhere
    while changed:
        changed = False
        for t in layer["Transitions"]:
            if t["From"] not in back and t["To"] in back and _returns_to_default(t):
                back.add(t["From"])
                changed = True
    stuck = [] if anywhere else [s for s in layer["States"] if s not in back]
    if stuck:
        raise doc.ContentError(where, f"the states {', '.join(repr(s) for s in stuck)} of a character's controller "
                                      "have no way back to 'Default' on 'ReturnToDefault'")


def _table(data, asset, layers, params):
    """The table of names that code plays this controller's states and sets its parameters by."""
    from .keys import sanitize_member_name
    spec = data.get("table") or doc.Map()
    if not isinstance(spec, doc.Map) or any(k not in ("class", "base") for k in spec):
        raise doc.ContentError(data.at("table"), "table: {class: a class name, base: ActorAnimations or none}")
    base = spec.get("base", "ActorAnimations")
    if base not in ("ActorAnimations", "none"):
        raise doc.ContentError(spec.at("base"), "a table's base is ActorAnimations or none")
    namespace = [p for p in asset.out_dir.split("/") if p] + [asset.name]
    for part in namespace:
        if not _IDENTIFIER.match(part):
            raise doc.ContentError(asset.source, f"the folder or name '{part}' cannot name a table's namespace")
    derived = base == "ActorAnimations"
    cls = spec.get("class") or sanitize_member_name(asset.name) + "Animations"

    def members(names, skip, what):
        out, seen = [], {}
        for n in names:
            if n in skip:
                continue
            m = sanitize_member_name(n)
            if not m:
                raise doc.ContentError(asset.source, f"the {what} '{n}' gives no member name")
            if m in ("Table", "Parameters"):
                raise doc.ContentError(asset.source, f"the {what} '{n}' would take the name '{m}' that every table uses")
            if m in seen:
                raise doc.ContentError(asset.source, f"the {what}s '{seen[m]}' and '{n}' give one member name, '{m}'")
            seen[m] = n
            out.append([m, n])
        return out

    first = members(layers[0]["States"], INHERITED_STATES if derived else (), "state")
    table = {"Namespace": namespace, "Class": cls, "Base": derived, "States": first, "Layers": []}
    # A controller that declares its parameters, even none, gets a parameter class.
    if params or "parameters" in data:
        table["Parameters"] = members(params, INHERITED_PARAMETERS, "parameter")
    for index, layer in enumerate(layers[1:], start=1):
        table["Layers"].append({"Class": sanitize_member_name(layer["Name"]) + "Layer", "Index": index,
                                "States": members(layer["States"], (), "state")})
    return table


_TRACK_TYPES = ("animation", "activation", "audio", "signal", "subtitle", "camera")

# The game's own track kinds and the settings their clips carry, by the names the game reads.
_ENUM_SKIP = "enum:Start|End"
_GAME_TRACKS = {
    "skip": {"SkipFromAnyFrame": "bool", "MaxTriggerCount": "int", "SkipTo": _ENUM_SKIP, "SkipFrom": _ENUM_SKIP},
    "prompt": {"ActionAfterPrompt": "enum:Nothing|ScrubToEnd|ScrubToStart|EndTimeline",
               "IdleDuringPrompt": "enum:Loop|Pause|None", "PromptLocation": "enum:Start|End|Any",
               "MaxTriggerCount": "int", "TriggerPromptAfterLoopCount": "int", "Prompt": "text",
               "ShouldShowFadeDuringSkip": "bool", "TotalFadeDuration": "number", "FadeColour": "colour",
               "DurationToDisplayPromptWhenSetToNoIdle": "number"},
    "sound": {"EnumPath": "text", "Parameters": "text"},
    "camrig": {"VirtualCamera": "text", "MainCamera": "bool", "DisplayName": "text"},
    "tracked": {},
    "dynamic": {"Tag": "text"},
    "chunk": {},
    "songflow": {"MarkerName": "text", "IsConditionClip": "bool", "UseMarker": "bool", "TransitionAtEndOfClip": "bool",
                 "TargetDataNames": "list:text", "TargetDataConditionKeys": "list:text",
                 "TargetDataConditionValues": "list:number"},
    "songpart": {"SongPartName": "text"},
    "songstate": {},
}


def _setting_text(v, ftype=""):
    """Game settings are stored as texts, colours as their channels joined by commas and lists
    as JSON arrays."""
    if ftype.startswith("list:"):
        return json.dumps(v)
    if isinstance(v, dict) and {"r", "g", "b"} <= set(v):
        return ",".join(repr(float(v[c])) for c in ("r", "g", "b", "a") if c in v)
    if isinstance(v, (list, tuple)):
        return ",".join(repr(float(x)) for x in v)
    return v


def bake_timeline(ctx, asset, workdir):
    k = _kinds()
    data = ctx.load(asset.source)
    if not isinstance(data, doc.Map):
        raise doc.ContentError(asset.source, "a timeline is a mapping with 'tracks'")
    for f in data:
        if f not in ("duration", "tracks", "loop"):
            raise doc.ContentError(data.at(f), f"a timeline has no field '{f}'")
    track_fields = {"type", "binding", "clips", "name"}
    clip_fields = {"start": "number", "duration": "number", "clip": "clip", "sound": "text", "active": "bool",
                   "signal": "text", "text": "text", "speed": "number", "offset": "number", "ease-in": "number",
                   "ease-out": "number"}
    ctx.node_refs = []

    def read_tracks(listed):
        """Tracks in order; a group ('type: group', its own 'tracks') gathers tracks under its name."""
        out = []
        for ti, t in enumerate(listed or []):
            tw = listed.at(ti)
            ttype = t.get("type")
            if ttype == "group":
                for f in t:
                    if f not in ("type", "name", "tracks"):
                        raise doc.ContentError(t.at(f), f"a group track has no field '{f}'")
                if "name" not in t:
                    raise doc.ContentError(tw, "a group track has a 'name'")
                out.append({"Type": "group", "Name": t["name"], "Tracks": read_tracks(t.get("tracks"))})
                continue
            for f in t:
                if f not in track_fields:
                    raise doc.ContentError(t.at(f), f"a track has no field '{f}'")
            if ttype not in _TRACK_TYPES and ttype not in _GAME_TRACKS:
                known = ", ".join(_TRACK_TYPES + tuple(_GAME_TRACKS) + ("group",))
                raise doc.ContentError(t.at("type") if "type" in t else tw, f"unknown track type '{ttype}' (known: {known})")
            fields_of = dict(clip_fields, **_GAME_TRACKS.get(ttype, {}))
            clips = [k.fields(ctx, fields_of, c, t["clips"].at(i), f"a clip of a {ttype} track")
                     for i, c in enumerate(t.get("clips") or [])]
            if ttype in _GAME_TRACKS:
                clips = [{f: _setting_text(v, _GAME_TRACKS[ttype][f]) if f in _GAME_TRACKS[ttype] else v
                          for f, v in c.items()} for c in clips]
            for i, c in enumerate(clips):
                if c.get("duration", 0) < 0 or c.get("start", 0) < 0:
                    raise doc.ContentError(t["clips"].at(i), "a clip's start and duration are not negative")
            out.append({"Type": ttype, "Name": t.get("name", ttype), "Binding": t.get("binding", ""), "Clips": clips})
        return out

    def all_clips(listed):
        for t in listed:
            yield from (all_clips(t["Tracks"]) if t["Type"] == "group" else t["Clips"])

    tracks = read_tracks(data.get("tracks"))
    end = max((c.get("start", 0) + c.get("duration", 0) for c in all_clips(tracks)), default=0)
    out = {"Name": asset.name, "Duration": data.get("duration", end), "Loop": bool(data.get("loop", False)), "Tracks": tracks}
    return k._write_json(workdir, ".playable", out)


def _cpp_text(text):
    return '"' + text.replace("\\", "\\\\").replace('"', '\\"') + '"'


def _table_header(table, source, address):
    ns = "::".join(["Client", "Animations"] + table["Namespace"])
    cls = table["Class"]
    base = " : ::Client::ActorAnimations" if table["Base"] else ""
    out = ["// Generated from " + source + " by the content pipeline; do not edit.", "#pragma once", "",
           '#include "app/animation/Animation.h"', "", f"namespace {ns} {{", "",
           f"/// The states and parameters of the animator controller {table['Namespace'][-1]}.",
           f"struct {cls}{base} {{"]
    for member, name in table["States"]:
        out.append(f"    static inline const ::Client::Animation {member}{{{_cpp_text(name)}}};")
    if "Parameters" in table:
        out.append("")
        out.append("    struct Parameters : ::Client::ActorAnimations::Parameters {")
        for member, name in table["Parameters"]:
            out.append(f"        static constexpr std::string_view {member} = {_cpp_text(name)};")
        out.append("    };")
    for layer in table["Layers"]:
        out.append("")
        out.append(f"    struct {layer['Class']} {{")
        out.append(f"        static constexpr int Index = {layer['Index']};")
        for member, name in layer["States"]:
            out.append(f"        static inline const ::Client::Animation {member}{{{_cpp_text(name)}}};")
        out.append("    };")
    out.append("")
    out.append("    /// The table's own handles and parameter names, for look-ups by member name.")
    out.append("    static const ::Client::AnimationTable& Table() {")
    members = ", ".join(f"{{{_cpp_text(m)}, &{m}}}" for m, _ in table["States"])
    out.append(f"        static const std::vector<::Client::AnimationMember> members{{{members}}};")
    if "Parameters" in table:
        params = ", ".join(f"Parameters::{m}" for m, _ in table["Parameters"])
        out.append(f"        static const std::vector<std::string_view> parameters{{{params}}};")
        parameters = "&parameters"
    else:
        parameters = "nullptr"
    out.append(f"        static const ::Client::AnimationTable table{{{_cpp_text(ns + '::' + cls)}, "
               f"{_cpp_text(address)}, members, {parameters}}};")
    out.append("        return table;")
    out.append("    }")
    out.append("};")
    out.append("")
    out.append(f"}} // namespace {ns}")
    return "\n".join(out) + "\n"


def table_headers(assets_dir, assets):
    """File name (below the generated folder) -> text of each controller's table of names, read
    from the baked controllers."""
    from .keys import ASSET_ROOT
    files, ordered = {}, []
    for a in assets:
        if a.kind != "controller":
            continue
        with open(os.path.join(assets_dir, ASSET_ROOT, a.out_dir, a.name + ".controller"), encoding="utf-8") as f:
            table = json.load(f)["Table"]
        name = "animations/" + "/".join(table["Namespace"]) + ".h"
        files[name] = _table_header(table, a.source, f"{ASSET_ROOT}/{a.out_dir}/{a.name}.controller")
        ordered.append((name, "::".join(["Client", "Animations"] + table["Namespace"] + [table["Class"]])))
    index = ["// Generated from the controllers in content/ by the content pipeline; do not edit.", "#pragma once", ""]
    index += [f'#include "{name}"' for name, _ in sorted(ordered)]
    index += ["", "namespace Client::Animations {", "",
              "/// Every table, for the checks that go over all of them.",
              "inline const std::vector<const ::Client::AnimationTable*>& AllAnimationTables() {",
              "    static const std::vector<const ::Client::AnimationTable*> tables{"]
    index += [f"        &{cls}::Table()," for _, cls in sorted(ordered)]
    index += ["    };", "    return tables;", "}", "", "} // namespace Client::Animations", ""]
    files["animations/AllAnimationTables.h"] = "\n".join(index)
    return files
