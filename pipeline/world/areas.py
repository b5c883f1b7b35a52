#!/usr/bin/python3
"""Writes the world data of every area as C++: one `<Area>AreaData` class a area, with its
trigger and sound key enumerations and its tables of placed objects, built on first use.
The descriptions are the `areas:` sections of the area scenes; a file is rewritten only when
its text changes."""

import argparse
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

from wfbake import areas as A  # noqa: E402
from wfbake import doc  # noqa: E402
from wfbake.build import write_if_changed as write  # noqa: E402

HEADER = "// Generated from the area descriptions by the world data build; do not edit.\n"
NS = "Client::EditorWorldData::"


def f32(v):
    text = repr(float(v))
    if "e" not in text and "." not in text:
        text += ".0"
    return text + "f"


def v3(v):
    return f"glm::vec3({', '.join(f32(x) for x in v)})"


def quat(q):
    x, y, z, w = q
    return f"glm::quat({f32(w)}, {f32(x)}, {f32(y)}, {f32(z)})"


def text(s):
    return '"' + str(s).replace("\\", "\\\\").replace('"', '\\"') + '"'


def sound_key(value, where):
    enum, _, member = str(value).partition("/")
    if not member:
        raise doc.ContentError(where, "a sound key is Enumeration/Member, e.g. World.sfx.Ambience/Fountain")
    return f"Client::FMOD::SoundKey(Client::FMOD::Banks::{enum.replace('.', '::')}::{member})"


PLAYER_TABLE = "StudentAnimControllerAnimations"


def player_animation(value, where):
    """A state of the avatar's animator table, named Table.Member as code names it; a state the
    table lacks fails the compile of the tables."""
    table, _, member = str(value).partition(".")
    if table != PLAYER_TABLE or not member.isidentifier():
        raise doc.ContentError(where, f"an animation is a member of the avatar's table, e.g. {PLAYER_TABLE}.BedEnter")
    return f"PlayerAnimations::{member}.Name"


def area_value(v):
    if v not in A.MEMBERS:
        raise ValueError(v)
    return f"Client::Areas::AreaNames::{v}"


def configure(member, name, obj):
    """The statements that set one object's fields, then its scale, position and rotation."""
    kind = obj["type"]
    lines = []

    def set_(field, expr):
        lines.append(f"o.{field} = {expr};")

    def ref(field, key):
        if key in obj:
            set_(field, f"t.{obj[key]}")

    def num(field, key, default=None):
        if key in obj:
            set_(field, f32(obj[key]))
        elif default is not None:
            set_(field, f32(default))

    def flag(field, key, default=None):
        if key in obj:
            set_(field, "true" if obj[key] else "false")
        elif default is not None:
            set_(field, "true" if default else "false")

    def where(key):
        return obj.at(key)

    if kind == "Camera":
        num("FollowDistance", "follow-distance", 15)
        if "fov" not in obj:
            raise doc.ContentError(obj.where, f"the camera '{name}' needs a fov")
        num("Fov", "fov")
        set_("Mode", f"Tech::Vexel::CameraMode::{obj.get('mode', 'Fixed')}")
        near, far = A.vec(obj.get("clipping", [0.3, 1000]), 2, where("clipping") if "clipping" in obj else obj.where, "clipping")
        set_("ClippingPlanes", f"std::array<float, 2>{{{f32(near)}, {f32(far)}}}")
        ref("CameraA", "camera-a")
        ref("CameraB", "camera-b")
        num("OrbitRadius", "orbit-radius")
        num("OrbitHeight", "orbit-height")
        num("OrbitOffset", "orbit-offset")
        if "pivot-offset" in obj:
            set_("PivotOffset", v3(A.vec(obj["pivot-offset"], 3, where("pivot-offset"), "pivot-offset")))
        flag("LimitToHemisphere", "limit-to-hemisphere")
        num("HemisphereLimitStart", "hemisphere-start")
    if kind in ("Trigger", "Doorway", "CameraTrigger", "CameraThreshold"):
        set_("Area", area_value(obj.get("area", member)))
        if "interaction-point" in obj:
            set_("InteractionPoint", v3(A.vec(obj["interaction-point"], 3, where("interaction-point"), "interaction-point")))
    if kind == "Doorway":
        set_("TargetArea", area_value(obj.get("target", "Undefined")))
        set_("TargetTriggerName", text(obj.get("target-trigger", "")))
        set_("Transition", f"Client::Areas::Transitions::TransitionType::{obj.get('transition', 'CircleFade')}")
        c = A.vec(obj.get("fade-color", [0, 0, 0, 1]), 4, obj.where, "fade-color")
        set_("FadeColor", f"Engine::Color({', '.join(f32(x) for x in c)})")
        num("FadeDuration", "fade-duration", 2)
        if "exit-point" in obj:
            set_("ExitPoint", v3(A.vec(obj["exit-point"], 3, where("exit-point"), "exit-point")))
        set_("DoorType", f"Client::Physicals::DoorType::{obj.get('door-type', 'None')}")
        ref("DoorTransform", "door")
    if kind == "CameraTrigger":
        ref("Camera", "camera")
        flag("SmoothTransition", "smooth")
    if kind == "CameraThreshold":
        ref("FrontCamera", "front")
        ref("BackCamera", "back")
        num("TransitionTime", "transition-time", 0)
    if kind == "Group" and "objects" in obj:
        set_("Objects", "{" + ", ".join(f"t.{r}" for r in obj["objects"]) + "}")
    if kind == "CrowdGroup":
        lines.append(f"o.TraversalNPC = {int(obj.get('traversal', 0))};")
        lines.append(f"o.NonTraversalNPC = {int(obj.get('non-traversal', 0))};")
        if "spots" in obj:
            set_("Spots", "{" + ", ".join(f"t.{r}" for r in obj["spots"]) + "}")
    if kind == "CrowdSpot":
        for a in obj.get("allow") or []:
            if a not in ("Hackysack", "Yoyo", "Picnic", "Talking", "SittingBench", "LeaningWall"):
                raise doc.ContentError(obj.at("allow"), f"unknown crowd pastime '{a}'")
            set_("Allow" + a, "true")
        if "objects" in obj:
            set_("Objects", "{" + ", ".join(f"t.{r}" for r in obj["objects"]) + "}")
    if kind == "Hotspot":
        ref("Camera", "camera")
        ref("PlayerPosition", "player")
        ref("NpcPosition", "npc")
        set_("Area", area_value(obj.get("area", member)))
        flag("IsDefaultHotspot", "default", False)
    if kind == "HotspotGroup":
        set_("Hotspots", "{" + ", ".join(f"t.{r}" for r in obj.get("hotspots") or []) + "}")
    if kind == "CombatHotspot":
        set_("Name", text(obj.get("name", name)))
        flag("Boss", "boss", False)
        ref("PlayerPosition", "player")
        ref("EnemyPosition", "enemy")
        ref("Camera", "camera")
        ref("NpcHotspot", "npc-hotspot")
    if kind == "StudentCrowdSpots":
        lines.append(f"o.MinNpc = {int(obj.get('min', 0))};")
        lines.append(f"o.MaxNpc = {int(obj.get('max', 0))};")
        num("SpotRange", "range", 0)
        flag("WalkOnly", "walk-only", False)
        set_("Spots", "{" + ", ".join(f"t.{r}" for r in obj.get("spots") or []) + "}")
    if kind == "StudentCrowdSpot":
        flag("SittingAllowed", "sitting", False)
    if kind == "Sound" and "key" not in obj:
        raise doc.ContentError(obj.where, f"the sound '{name}' needs a key")
    # A bare key may be left unset: whoever reads it then finds no sound.
    if kind in ("Sound", "SoundKey") and "key" in obj:
        set_("FMODEventKey", sound_key(obj["key"], where("key")))
    if kind == "Sound":
        set_("OverrideAttenuation", "false")
        lo, hi = A.vec(obj.get("attenuation", [0, 0]), 2, obj.where, "attenuation")
        set_("MinAttenuation", f32(lo))
        set_("MaxAttenuation", f32(hi))
        flag("FadeOutWhenStopping", "fade-out", True)
        flag("TriggerOnce", "once", False)
    if kind == "Launcher":
        set_("ActivityType", f"Orvane::Curriculum::Data::VexelActivityType::{obj['activity']}")
        lines.append(f"o.ActivityLauncherType = {1 if obj.get('launcher-type', 'Dynamic') == 'Static' else 0};")
        if "representative" in obj:
            set_("RepresentativeObjectAssetKey", text(obj["representative"]))
        lines.append(f"o.ActivityDataSourceName = {int(obj.get('data-source', 0))};")
        if "interaction-point" in obj:
            # A launcher may carry a point it does not use; it is walked to at its own place.
            flag("UseInteractionPoint", "use-interaction-point", True)
            set_("InteractionPoint", v3(A.vec(obj["interaction-point"], 3, where("interaction-point"), "interaction-point")))
        if "director" in obj:
            set_("PlayableDirectorReference", f"{NS}SceneObjectReference{{{text(obj['director'])}}}")
        if obj.get("variation") == "Undefined":
            # No variant named, and the executor picks one itself, as with World.
            set_("ActivityVariation", area_value("Undefined"))
        elif "variation" in obj:
            set_("ActivityVariationSpecified", "true")
            set_("ActivityVariation", area_value(obj["variation"]))
        else:
            set_("ActivityVariation", area_value("World"))
        flag("UseYesNoPrompt", "yes-no", True)
    if kind == "Learning":
        set_("Words", "{" + ", ".join(text(w) for w in obj.get("words") or []) + "}")
    if kind in ("Interactive", "InteractiveLauncher"):
        set_("Name", text(obj.get("name", name)))
        set_("CustomNameTag", text(obj.get("name-tag", "")))
        if "mould" in obj:
            set_("MouldType", text(obj["mould"]))
        if "prop" in obj:
            set_("PropType", text(obj["prop"]))
        if "props" in obj:
            set_("PropTypes", "std::vector<std::string>{" + ", ".join(text(p) for p in obj["props"]) + "}")
        set_("PropBones", "{" + ", ".join(text(b) for b in obj.get("bones") or []) + "}")
        ref("InteractedCamera", "camera")
        set_("InteractedCameraLerpMode", f"Client::Enums::LerpMode::{obj.get('lerp', 'Snap')}")
        num("InteractedCameraExitDelay", "exit-delay", 0)
        num("PropLifetime", "prop-lifetime", 0)
        flag("UsesLoopingAnimation", "looping", False)
        point = obj.get("interaction-point", obj.get("position", [0, 0, 0]))
        set_("InteractionPoint", v3(A.vec(point, 3, obj.where, "interaction-point")))
        if "interaction-rotation" in obj:
            set_("InteractionPointRotation", quat(A.vec(obj["interaction-rotation"], 4, obj.where, "interaction-rotation")))
        else:
            set_("InteractionPointRotation", quat(A.rotation(obj)))
        if "animation" in obj:
            set_("PlayerAnimation", player_animation(obj["animation"], where("animation")))
        if "ref" in obj:
            set_("SceneObjRef", f"{NS}SceneObjectReference{{{text(obj['ref'])}}}")
        # The baked light of the object's renderer, counted from its area's first lightmap.
        for field, key in (("LightmapIndex", "lightmap-index"), ("RealtimeLightmapIndex", "realtime-lightmap-index")):
            value = obj.get(key, 0)
            if not isinstance(value, int) or isinstance(value, bool):
                raise doc.ContentError(where(key), f"{key}: a whole number")
            set_(field, str(value))
        for field, key in (("LightmapScaleOffset", "lightmap-scale-offset"),
                           ("RealtimeLightmapScaleOffset", "realtime-lightmap-scale-offset")):
            at = where(key) if key in obj else obj.where
            scale_offset = A.vec(obj.get(key, [0, 0, 0, 0]), 4, at, key)
            set_(field, "std::array<float, 4>{" + ", ".join(f32(x) for x in scale_offset) + "}")
    if kind == "InteractiveLauncher":
        ref("RuntimeActivityLauncher", "launcher")
    scale = A.vec(obj.get("scale", [1, 1, 1]), 3, obj.where, "scale")
    pos = A.vec(obj.get("position", [0, 0, 0]), 3, obj.where, "position")
    lines.append(f"o.SetLocalScale({v3(scale)});")
    lines.append(f"o.SetPosition({v3(pos)});")
    lines.append(f"o.SetRotation({quat(A.rotation(obj))});")
    return lines


def header(areas):
    out = [HEADER, "#pragma once", "", '#include "world/areas/AreaData.h"', '#include "world/data/RuntimeObjects.h"', "",
           "#include <boost/describe/enum.hpp>", "", "#include <map>", "", "namespace Client::Areas::Generated {", ""]
    for area in areas:
        cls = area.member + "AreaData"
        out.append(f"class {cls} : public AreaData {{")
        out.append("public:")
        out.append(f"    {cls}();")
        for enum, names in (("Triggers", area.data.get("triggers") or []), ("FMODEvents", area.data.get("sounds") or [])):
            out.append(f"    enum class {enum} : int32_t {{ {', '.join(names)} }};")
            out.append(f"    BOOST_DESCRIBE_NESTED_ENUM({', '.join([enum] + list(names))})")
        for table, fields in area.tables.items():
            out.append(f"    /// Built whole on first use and kept for the run.")
            out.append(f"    struct {table} {{")
            for name, obj in fields.items():
                out.append(f"        Engine::Ref<{NS}{A.KINDS[obj['type']]}> {name};")
            out.append(f"        static const {table}& Get();")
            out.append("    };")
        out.append("    /// Every table's records by field name, in field order.")
        out.append(f"    static {NS}NamedTables Tables();")
        out.append("};")
        out.append("")
    out.append("/// The address of the scene each area's description came with, by area.")
    out.append("const std::map<AreaNames, std::string>& SceneAddresses();")
    out.append("/// The generated classes by full name, for the area registry.")
    out.append("const std::vector<std::pair<std::string, std::function<Engine::Ref<AreaData>()>>>& GeneratedAreaData();")
    out.append("/// The tables of each area, for the authoring tools.")
    out.append(f"const std::map<AreaNames, std::function<{NS}NamedTables()>>& GeneratedAreaTables();")
    out.append("")
    out.append("} // namespace Client::Areas::Generated")
    return "\n".join(out) + "\n"


def source(areas):
    out = [HEADER, '#include "AreaTables.h"', "", '#include "world/areas/AllAreas.h"', "", '#include "SoundKeys.h"',
           '#include "animations/World/Physicals/Actors/Player/StudentAnimController.h"', "",
           "namespace Client::Areas::Generated {", "", "using namespace Client::EditorWorldData;",
           "using namespace Client::EditorWorldData::RuntimeObjects;",
           "using PlayerAnimations = Client::Animations::World::Physicals::Actors::Player::StudentAnimController::"
           f"{PLAYER_TABLE};", ""]
    for area in areas:
        cls = area.member + "AreaData"
        for table, fields in area.tables.items():
            out.append(f"const {cls}::{table}& {cls}::{table}::Get() {{")
            out.append(f"    static const {table} table = [] {{")
            out.append(f"        {table} t;")
            for name, obj in fields.items():
                out.append(f"        t.{name} = Engine::New<{A.KINDS[obj['type']]}>();")
            for name, obj in fields.items():
                out.append("        {")
                out.append(f"            auto& o = *t.{name};")
                for line in configure(area.member, name, obj):
                    out.append("            " + line)
                out.append("        }")
            out.append("        return t;")
            out.append("    }();")
            out.append("    return table;")
            out.append("}")
            out.append("")
        out.append(f"NamedTables {cls}::Tables() {{")
        out.append("    NamedTables tables;")
        for table, fields in area.tables.items():
            if not fields:
                out.append(f"    tables.emplace_back({text(table)}, NamedRecords());")
                continue
            out.append("    {")
            out.append(f"        const auto& t = {table}::Get();")
            out.append(f"        auto& records = tables.emplace_back({text(table)}, NamedRecords()).second;")
            for name in fields:
                out.append(f"        records.emplace_back({text(name)}, t.{name});")
            out.append("    }")
        out.append("    return tables;")
        out.append("}")
        out.append("")
        out.append(f"{cls}::{cls}() {{")
        class_name = area.data.get("class", area.member)
        out.append(f"    ClassType = AreaClass::Of<Client::Areas::{class_name}>({text('Client.Areas.' + class_name)});")
        out.append(f"    SetSceneName({text(area.data.get('scene', area.member))});")
        for name in area.data.get("triggers") or []:
            out.append(f"    TriggerMapping.Set({text(name)}, Global::Get().{name});")
        for name in area.data.get("sounds") or []:
            out.append(f"    FMODEventMapping.Set({text(name)}, {A.sound_table(area, name)}::Get().SceneAudio_{name});")
        for ref in area.data.get("learning-objects") or []:
            table, _, field = ref.partition(".")
            out.append(f"    InteractiveObjects.push_back({table}::Get().{field});")
        for ref in area.data.get("interactives") or []:
            table, _, field = ref.partition(".")
            out.append(f"    NewInteractiveObjects.push_back({table}::Get().{field});")
        out.append("}")
        out.append("")
    out.append("const std::map<AreaNames, std::string>& SceneAddresses() {")
    out.append("    static const std::map<AreaNames, std::string> addresses = {")
    for area in areas:
        out.append(f"        {{AreaNames::{area.member}, {text(area.address)}}},")
    out.append("    };")
    out.append("    return addresses;")
    out.append("}")
    out.append("")
    out.append("const std::vector<std::pair<std::string, std::function<Engine::Ref<AreaData>()>>>& GeneratedAreaData() {")
    out.append("    static const std::vector<std::pair<std::string, std::function<Engine::Ref<AreaData>()>>> classes = {")
    for area in areas:
        cls = area.member + "AreaData"
        out.append(f"        {{{text('Client.Areas.Generated.' + cls)}, [] {{ return Engine::Ref<AreaData>(Engine::New<{cls}>()); }}}},")
    out.append("    };")
    out.append("    return classes;")
    out.append("}")
    out.append("")
    out.append("const std::map<AreaNames, std::function<NamedTables()>>& GeneratedAreaTables() {")
    out.append("    static const std::map<AreaNames, std::function<NamedTables()>> tables = {")
    for area in areas:
        out.append(f"        {{AreaNames::{area.member}, &{area.member}AreaData::Tables}},")
    out.append("    };")
    out.append("    return tables;")
    out.append("}")
    out.append("")
    out.append("} // namespace Client::Areas::Generated")
    return "\n".join(out) + "\n"


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--content", required=True)
    ap.add_argument("--out", required=True)
    ap.add_argument("files", nargs="+", help="area scene files below the content folder")
    args = ap.parse_args()
    resolver = doc.Resolver(args.content)
    found = {}
    try:
        for path in sorted(args.files):
            data = resolver.load(path)
            for area in A.read(data, os.path.relpath(path, args.content)):
                if area.member in found:
                    raise doc.ContentError(area.where, f"the area {area.member} is described twice")
                found[area.member] = area
                rel = os.path.relpath(path, args.content)
                area.address = ("Assets/InternalAssets/" + rel.split(".")[0] + ".scene").lower()
        ordered = [found[m] for m in A.MEMBERS if m in found]
        for area in ordered:
            for i, name in enumerate(area.data.get("triggers") or []):
                obj = area.tables["Global"][name]
                target = obj.get("target", "Undefined") if obj["type"] == "Doorway" else "Undefined"
                if target != "Undefined":
                    if target not in found:
                        raise doc.ContentError(obj.at("target"), f"the doorway leads to {target}, which has no description")
                    wanted = obj.get("target-trigger", "")
                    if wanted not in (found[target].data.get("triggers") or []):
                        raise doc.ContentError(obj.at("target") if "target-trigger" not in obj else obj.at("target-trigger"),
                                               f"{target} has no trigger '{wanted}'")
        missing = [m for m in A.MEMBERS[1:] if m not in found]
        if missing:
            raise doc.ContentError(None, "areas without a description: " + ", ".join(missing))
    except doc.ContentError as e:
        print(f"error: {e}", file=sys.stderr)
        sys.exit(1)
    write(os.path.join(args.out, "AreaTables.h"), header(ordered))
    write(os.path.join(args.out, "AreaTables.cpp"), source(ordered))


if __name__ == "__main__":
    main()
