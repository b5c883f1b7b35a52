"""The world data of the areas, described beside each area's scene under `areas:`.

One area file describes its scene (the `roots`) and, for every area that plays in that scene,
its tables of placed objects. The scene bake adds the objects that carry a `show:` node to the
scene at their own place, and `pipeline/world/areas.py` writes the tables as C++, so a
doorway, a camera or a sound stands in one place only."""

import math

from . import doc

# Object kinds of the description and the C++ class of each.
KINDS = {
    "Object": "RuntimeObject",
    "Camera": "RuntimeObjectCamera",
    "Trigger": "RuntimeObjectTrigger",
    "Doorway": "RuntimeObjectTriggerDoorWay",
    "CameraTrigger": "RuntimeObjectTriggerCamera",
    "CameraThreshold": "RuntimeObjectTriggerCameraThreshold",
    "Group": "RuntimeObjectGroup",
    "CrowdGroup": "RuntimeObjectCrowdGroup",
    "CrowdSpot": "RuntimeObjectCrowdSpot",
    "Hotspot": "RuntimeObjectNpcHotspot",
    "HotspotGroup": "RuntimeObjectHotspotGroup",
    "CombatHotspot": "RuntimeObjectCombatHotspot",
    "StudentCrowdSpots": "RuntimeObjectStudentCrowdSpots",
    "StudentCrowdSpot": "RuntimeObjectStudentCrowdSpot",
    "Sound": "RuntimeObjectFMODEventInstance",
    "SoundKey": "RuntimeObjectFMODEventKey",
    "Launcher": "RuntimeObjects::RuntimeObjectActivityLauncher",
    "Learning": "RuntimeObjects::InteractableLearningRuntimeObject",
    "Interactive": "RuntimeObjects::NewInteractiveRuntimeObject",
    "InteractiveLauncher": "RuntimeObjects::InteractiveActivityLauncherRuntimeObject",
}

COMMON = {"type", "position", "rotation", "scale", "show", "note"}
FIELDS = {
    "Object": set(),
    "Camera": {"fov", "follow-distance", "mode", "clipping", "camera-a", "camera-b", "orbit-radius",
               "orbit-height", "orbit-offset", "pivot-offset", "limit-to-hemisphere", "hemisphere-start"},
    "Trigger": {"area", "interaction-point"},
    "Doorway": {"area", "interaction-point", "target", "target-trigger", "transition", "fade-color",
                "fade-duration", "exit-point", "door-type", "door"},
    "CameraTrigger": {"area", "interaction-point", "camera", "smooth"},
    "CameraThreshold": {"area", "front", "back", "transition-time"},
    "Group": {"objects"},
    "CrowdGroup": {"traversal", "non-traversal", "spots"},
    "CrowdSpot": {"allow", "objects"},
    "Hotspot": {"camera", "player", "npc", "area", "default"},
    "HotspotGroup": {"hotspots"},
    "CombatHotspot": {"name", "boss", "player", "enemy", "camera", "npc-hotspot"},
    "StudentCrowdSpots": {"min", "max", "range", "walk-only", "spots"},
    "StudentCrowdSpot": {"sitting"},
    "Sound": {"key", "attenuation", "fade-out", "once"},
    "SoundKey": {"key"},
    "Launcher": {"activity", "launcher-type", "representative", "data-source", "interaction-point",
                 "use-interaction-point", "director", "variation", "yes-no"},
    "Learning": {"words"},
    "Interactive": {"name", "name-tag", "mould", "prop", "props", "bones", "camera", "lerp", "exit-delay",
                    "prop-lifetime", "looping", "interaction-point", "interaction-rotation", "animation", "ref",
                    "lightmap-index", "lightmap-scale-offset", "realtime-lightmap-index",
                    "realtime-lightmap-scale-offset"},
}
FIELDS["InteractiveLauncher"] = FIELDS["Interactive"] | {"launcher"}

AREA_FIELDS = {"class", "scene", "triggers", "sounds", "learning-objects", "interactives", "tables"}
MEMBERS = ["Undefined", "World", "Bedroom", "Kitchen", "FishingHole", "Observatory", "Formal_Garden", "MusicRoom",
           "Observatory_Tower", "RobotStation", "Mushroom_World", "Mushroom_Greenhouse", "Mushroom_Barn",
           "Mushroom_Beach", "Mushroom_Cave", "Monster_Clouds", "Monster_Garden", "Monster_Kitchen", "Monster_Lake",
           "FishingHole_World", "FishingHole_Beach", "FishingHole_Cave", "FishingHole_IceLake", "OrvaneMartScene"]


def euler_to_quat(deg):
    """Degrees applied z, then x, then y, as the engine reads a node's rotation; (x, y, z, w)."""
    x, y, z = (math.radians(d) / 2 for d in deg)
    qy = (0.0, math.sin(y), 0.0, math.cos(y))
    qx = (math.sin(x), 0.0, 0.0, math.cos(x))
    qz = (0.0, 0.0, math.sin(z), math.cos(z))
    return _mul(_mul(qy, qx), qz)


def _mul(a, b):
    ax, ay, az, aw = a
    bx, by, bz, bw = b
    return (aw * bx + ax * bw + ay * bz - az * by,
            aw * by - ax * bz + ay * bw + az * bx,
            aw * bz + ax * by - ay * bx + az * bw,
            aw * bw - ax * bx - ay * by - az * bz)


def quat_to_euler(q):
    x, y, z, w = q
    n = math.sqrt(x * x + y * y + z * z + w * w) or 1.0
    x, y, z, w = x / n, y / n, z / n, w / n
    # Columns of the rotation matrix, as the engine's own decomposition reads them.
    m20 = 2 * (x * z + w * y)
    m21 = 2 * (y * z - w * x)
    m22 = 1 - 2 * (x * x + y * y)
    m01 = 2 * (x * y + w * z)
    m11 = 1 - 2 * (x * x + z * z)
    m02 = 2 * (x * z - w * y)
    m00 = 1 - 2 * (y * y + z * z)
    sx = max(-1.0, min(1.0, -m21))
    ax = math.asin(sx)
    if abs(sx) < 0.99999:
        ay = math.atan2(m20, m22)
        az = math.atan2(m01, m11)
    else:
        ay = math.atan2(-m02, m00)
        az = 0.0
    return [round(math.degrees(v), 4) for v in (ax, ay, az)]


def vec(value, n, where, what):
    if not isinstance(value, list) or len(value) != n or not all(isinstance(v, (int, float)) for v in value):
        raise doc.ContentError(where, f"{what}: {n} numbers")
    return [float(v) for v in value]


def rotation(obj):
    """The object's rotation as a quaternion: four numbers as they stand, or three angles."""
    if "rotation" not in obj:
        return (0.0, 0.0, 0.0, 1.0)
    r = obj["rotation"]
    if isinstance(r, list) and len(r) == 4:
        return tuple(vec(r, 4, obj.at("rotation"), "rotation"))
    return euler_to_quat(vec(r, 3, obj.at("rotation"), "rotation: three angles in degrees or a quaternion"))


class Area:
    def __init__(self, member, data, where):
        self.member = member
        self.data = data
        self.where = where
        self.tables = {}  # table -> {field: Map}


def read(data, source):
    """The areas of one scene file, checked: names, kinds, fields and references."""
    raw = data.get("areas")
    if raw is None:
        return []
    if not isinstance(raw, doc.Map):
        raise doc.ContentError(data.at("areas"), "areas: a mapping from area name to its tables")
    out = []
    for member, body in raw.items():
        here = raw.at(member)
        if member not in MEMBERS or member == "Undefined":
            raise doc.ContentError(here, f"'{member}' is not an area name")
        if not isinstance(body, doc.Map):
            raise doc.ContentError(here, "an area is a mapping")
        for k in body:
            if k not in AREA_FIELDS:
                raise doc.ContentError(body.at(k), f"an area has no field '{k}' (it has {', '.join(sorted(AREA_FIELDS))})")
        area = Area(member, body, here)
        tables = body.get("tables") or doc.Map()
        for table, fields in tables.items():
            if not isinstance(fields, doc.Map):
                raise doc.ContentError(tables.at(table), "a table is a mapping from field name to object")
            area.tables[table] = {}
            for name, obj in fields.items():
                _check_object(name, obj, fields.at(name))
                area.tables[table][name] = obj
        _check_references(area)
        out.append(area)
    return out


def _check_object(name, obj, where):
    if not isinstance(obj, doc.Map) or "type" not in obj:
        raise doc.ContentError(where, f"'{name}' needs a type ({', '.join(KINDS)})")
    kind = obj["type"]
    if kind not in KINDS:
        raise doc.ContentError(obj.at("type"), f"unknown object type '{kind}'")
    allowed = COMMON | FIELDS[kind]
    for k in obj:
        if k not in allowed:
            raise doc.ContentError(obj.at(k), f"a {kind} has no field '{k}' (it has {', '.join(sorted(allowed))})")
    for f in ("position", "scale"):
        if f in obj:
            vec(obj[f], 3, obj.at(f), f)
    rotation(obj)


REFERENCE_FIELDS = {"camera-a", "camera-b", "door", "front", "back", "camera", "player", "npc", "launcher", "enemy",
                    "npc-hotspot"}
LIST_FIELDS = {"objects", "spots", "hotspots"}
# Fields whose references must name an object of one kind.
REFERENCE_KINDS = {("HotspotGroup", "hotspots"): "Hotspot", ("CombatHotspot", "npc-hotspot"): "Hotspot",
                   ("CombatHotspot", "camera"): "Camera", ("Hotspot", "camera"): "Camera",
                   ("CrowdGroup", "spots"): "CrowdSpot", ("StudentCrowdSpots", "spots"): "StudentCrowdSpot"}


def _check_references(area):
    for table, fields in area.tables.items():
        for name, obj in fields.items():
            for f in REFERENCE_FIELDS & set(obj):
                if obj[f] not in fields:
                    raise doc.ContentError(obj.at(f), f"'{obj[f]}' is not a field of the table {table}")
                _check_kind(obj, f, fields[obj[f]], obj.at(f))
            for f in LIST_FIELDS & set(obj):
                for i, ref in enumerate(obj[f]):
                    if ref not in fields:
                        raise doc.ContentError(obj[f].at(i), f"'{ref}' is not a field of the table {table}")
                    _check_kind(obj, f, fields[ref], obj[f].at(i))
            if obj["type"] == "HotspotGroup":
                defaults = [h for h in obj.get("hotspots") or [] if fields[h].get("default")]
                if len(defaults) != 1:
                    raise doc.ContentError(obj.where, f"the hotspot group '{name}' needs exactly one default hotspot, "
                                                      f"not {len(defaults)}")
    globals_ = area.tables.get("Global", {})
    for key in ("triggers",):
        for i, name in enumerate(area.data.get(key) or []):
            if name not in globals_:
                raise doc.ContentError(area.data[key].at(i), f"the trigger '{name}' is not a field of Global")
    for i, name in enumerate(area.data.get("sounds") or []):
        sound_table(area, name, area.data["sounds"].at(i))
    for key in ("learning-objects", "interactives"):
        for i, ref in enumerate(area.data.get(key) or []):
            table, _, field = str(ref).partition(".")
            if table not in area.tables or field not in area.tables[table]:
                raise doc.ContentError(area.data[key].at(i), f"'{ref}' is not Table.Field of this area")


def sound_table(area, name, where=None):
    """The one table that holds the placed sound `SceneAudio_<name>` of a `sounds:` entry."""
    field = "SceneAudio_" + name
    holders = [table for table, fields in area.tables.items() if field in fields]
    if len(holders) != 1:
        found = "no table" if not holders else "the tables " + ", ".join(holders)
        raise doc.ContentError(where or area.where, f"the sound '{name}' needs one field '{field}'; {found} has one")
    if area.tables[holders[0]][field]["type"] != "Sound":
        raise doc.ContentError(where or area.where, f"'{holders[0]}.{field}' is no Sound, so the area cannot play it")
    return holders[0]


def _check_kind(obj, field, target, where):
    wanted = REFERENCE_KINDS.get((obj["type"], field))
    if wanted and target["type"] != wanted:
        raise doc.ContentError(where, f"{field}: expected a {wanted}, found the kind {target['type']}")


def scene_roots(areas):
    """Scene objects for every placed object that shows itself (a door, a chest, a sign)."""
    roots = doc.Seq()
    roots.item_where = []
    for area in areas:
        for table, fields in area.tables.items():
            for name, obj in fields.items():
                if "show" not in obj:
                    continue
                node = obj["show"]
                if not isinstance(node, doc.Map):
                    raise doc.ContentError(obj.at("show"), "show: an object (components, children)")
                placed = doc.Map(node)
                placed.where, placed.key_where = node.where, node.key_where
                placed.setdefault("name", name)
                if "ref" in obj and "id" not in node:
                    placed["id"] = obj["ref"]
                # The object's own place, unless the shown node says otherwise.
                if "position" in obj and "position" not in node:
                    placed["position"] = obj["position"]
                if "rotation" in obj and "rotation" not in node:
                    placed["rotation"] = quat_to_euler(rotation(obj))
                if "scale" in obj and "scale" not in node:
                    placed["scale"] = obj["scale"]
                roots.append(placed)
                roots.item_where.append(obj.at("show"))
    return roots
