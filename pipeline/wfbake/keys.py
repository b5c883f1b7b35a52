"""The content tree as asset keys: scanning, member names, enumerations and their files.

A folder of content/ that holds assets is one enumeration under Client.Assets, named after the
folder path. When such a folder also has sub-folders with assets, the sub-folders live in a
namespace named after it with "_" appended, since a C++ scope cannot be both an enumeration
and a namespace. Localised assets ("Localised/<culture>/" inside the path) belong to the
enumeration of the folder above "Localised".
"""

import gzip
import io
import json
import os
import uuid

from . import doc

ASSET_ROOT = "Assets/InternalAssets"
CULTURES = ("en-uk", "en-us")
DEFAULT_CULTURE = "en-uk"

# Source suffix -> (kind, suffixes of the files it bakes to, in mapping order).
GENERATED = {
    ".mould.yaml": ("template", [".mould"]),
    ".scene.yaml": ("scene", [".scene"]),
    ".mat.yaml": ("material", [".mat"]),
    ".controller.yaml": ("controller", [".controller"]),
    ".timeline.yaml": ("timeline", [".playable"]),
    ".model.yaml": ("model", [".glb"]),
    ".anim.yaml": ("clip", [".anim"]),
    ".icon.yaml": ("icon", [".png"]),
    ".picture.yaml": ("picture", [".png"]),
    ".svg": ("svg", [".png"]),
    ".font.yaml": ("font", [".asset"]),
    ".rawfont.yaml": ("rawfont", [".font"]),
    ".voice.yaml": ("voice", [".wav"]),
    ".sfx.yaml": ("effect", [".wav"]),
    ".tune.yaml": ("tune", [".wav"]),
    ".bundles.yaml": ("manifest", [".json"]),
    ".palette.yaml": ("palette", [".json"]),
    ".render.yaml": ("render", [".png"]),
    ".lightmap.yaml": ("lightmap", [".png"]),
    ".songstore.yaml": ("songstore", [".bytes"]),
    ".songitems.yaml": ("songitems", [".bytes"]),
    ".pagescript.yaml": ("pagescript", [".bytes"]),
    ".rhyme.yaml": ("rhyme", [".txt", ".playable", ".us.txt"]),
}
# Finished files are used as they stand and take the place of a generated asset of the same name.
FINISHED = {".png", ".jpg", ".glb", ".gltf", ".wav", ".ogg", ".mp3", ".json", ".csv", ".txt", ".bytes",
            ".ttf", ".otf", ".ttc"}
# A generated suffix and the finished suffixes that replace it.
REPLACES = {".png": {".png", ".jpg"}, ".glb": {".glb", ".gltf"}, ".wav": {".wav", ".ogg", ".mp3"},
            ".json": {".json"}}


def sanitize_member_name(text):
    """An asset or folder name as an identifier: "my-asset name" -> "MyAssetName", "3d" -> "N3d"."""
    if not text:
        return ""
    chars = list(text)
    i = 0
    while i < len(chars):
        c = chars[i]
        if c.isascii() and c.isalnum():
            i += 1
            continue
        del chars[i]
        if c in " -._" and i < len(chars):
            chars[i] = chars[i].upper()
    if not chars:
        return ""
    if chars[0].isdigit():
        chars.insert(0, "N")
    chars[0] = chars[0].upper()
    return "".join(chars)


class Asset:
    """One asset of the content tree: a source and the files it becomes."""

    def __init__(self, folder, name, source, kind, suffixes, culture=None):
        self.folder = folder          # content-relative folder of the enumeration, "/" separated
        self.name = name              # the asset name (file name up to its first ".")
        self.source = source          # content-relative path of the source file
        self.kind = kind              # a GENERATED kind, or "copy"
        self.suffixes = suffixes      # what it bakes to
        self.culture = culture        # culture folder of a localised asset

    @property
    def out_dir(self):
        """Folder of its baked files, relative to the asset root."""
        return os.path.dirname(self.source)

    def outputs(self):
        return [f"{self.out_dir}/{self.name}{s}" if self.out_dir else f"{self.name}{s}" for s in self.suffixes]

    def ref(self):
        return f"{self.folder}/{self.name}"


def _kind_of(filename):
    lower = filename.lower()
    for suffix, (kind, outs) in GENERATED.items():
        if lower.endswith(suffix):
            return kind, list(outs)
    ext = os.path.splitext(lower)[1]
    if ext in FINISHED:
        return "copy", [os.path.splitext(filename)[1]]
    return None, None


def _split_localised(folder):
    """("Words/Localised/en-us") -> ("Words", "en-us"); other folders are not localised."""
    parts = folder.split("/") if folder else []
    if "Localised" in parts:
        i = parts.index("Localised")
        if i + 1 >= len(parts):
            raise doc.ContentError(folder, "a 'Localised' folder holds one folder per culture")
        culture = parts[i + 1].lower()
        if culture not in CULTURES:
            raise doc.ContentError(folder, f"unknown culture folder '{parts[i + 1]}'")
        return "/".join(parts[:i] + parts[i + 2:]), culture
    return folder, None


def scan(root):
    """Every asset under `root`, sorted; a finished file wins over a source of the same name."""
    found = {}
    for dirpath, dirnames, filenames in os.walk(root):
        dirnames[:] = sorted(d for d in dirnames if not d.startswith((".", "_")))
        rel_dir = os.path.relpath(dirpath, root).replace(os.sep, "/")
        rel_dir = "" if rel_dir == "." else rel_dir
        for filename in sorted(filenames):
            if filename.startswith((".", "_")):
                continue
            kind, suffixes = _kind_of(filename)
            if kind is None:
                continue
            source = f"{rel_dir}/{filename}" if rel_dir else filename
            if not rel_dir:
                raise doc.ContentError(source, "assets live in a folder, never at the top of content/")
            folder, culture = _split_localised(rel_dir)
            name = filename.split(".", 1)[0]
            found.setdefault((rel_dir, name), []).append(Asset(folder, name, source, kind, suffixes, culture))
    assets = []
    for (_, name), group in sorted(found.items()):
        finished = [a for a in group if a.kind == "copy"]
        chosen = list(finished)
        for a in group:
            if a.kind == "copy":
                continue
            replaced = [s for s in a.suffixes if any(f.suffixes[0].lower() in REPLACES.get(s, {s}) for f in finished)]
            if replaced and len(replaced) == len(a.suffixes):
                continue  # a finished file stands in its place
            chosen.append(a)
        assets.extend(chosen)
    return assets


class Enumeration:
    def __init__(self, folder):
        self.folder = folder
        self.members = {}  # member name -> value
        self.paths = {}    # member name -> {culture or None: [paths]}

    def qualified(self, namespaced):
        return "Client.Assets." + ".".join(namespaced[self.folder])


def _read_pins(root, folder):
    path = os.path.join(root, folder, "_keys.yaml")
    if not os.path.isfile(path):
        return {}, None, set()
    pins = doc.parse(path, display=os.path.relpath(path, root))
    if not isinstance(pins, doc.Map):
        raise doc.ContentError(doc.Where(os.path.relpath(path, root), 1), "member numbers: a mapping of name to number")
    numbers, keys_only = {}, set()
    for name, value in pins.items():
        # {number: N, asset: none} keeps a member that stored data names but no asset fills;
        # its key maps to no path and is never loaded.
        if isinstance(value, doc.Map):
            if set(value) != {"number", "asset"} or value.get("asset") != "none":
                raise doc.ContentError(pins.at(name), f"'{name}' is a number or {{number: N, asset: none}}")
            keys_only.add(name)
            value = value["number"]
        if not isinstance(value, int) or isinstance(value, bool) or value < 0:
            raise doc.ContentError(pins.at(name), f"the number of '{name}' must be a whole number of at least 0")
        numbers[name] = value
    return numbers, pins, keys_only


def enumerations(root, assets):
    """Folder -> Enumeration with member numbers; pinned numbers from the folder's _keys.yaml."""
    enums = {}
    owners = {}
    for a in assets:
        e = enums.setdefault(a.folder, Enumeration(a.folder))
        member = sanitize_member_name(a.name)
        if not member:
            raise doc.ContentError(a.source, f"the asset name '{a.name}' has no letter or digit")
        other = owners.setdefault((a.folder, member), a.name)
        if other != a.name:
            raise doc.ContentError(a.source, f"'{a.name}' and '{other}' both become the member '{member}'")
        paths = e.paths.setdefault(member, {})
        paths.setdefault(a.culture, []).extend(f"{ASSET_ROOT}/{p}" for p in a.outputs())
    for folder, e in sorted(enums.items()):
        pins, doc_pins, keys_only = _read_pins(root, folder)
        used = {}
        for name, value in pins.items():
            if name in keys_only:
                if name in e.paths:
                    raise doc.ContentError(doc_pins.at(name), f"'{name}' has no asset but {folder}/ holds one of that name")
                e.paths[name] = {}
            if name not in e.paths:
                raise doc.ContentError(doc_pins.at(name), f"'{name}' is pinned but no asset of {folder}/ has that name")
            if value in used:
                raise doc.ContentError(doc_pins.at(name), f"'{name}' and '{used[value]}' share the number {value}")
            used[value] = name
            e.members[name] = value
        free = 0
        for name in sorted(e.paths):
            if name in e.members:
                continue
            while free in used:
                free += 1
            e.members[name] = free
            used[free] = name
    return enums


def namespaces(enums):
    """Folder -> list of C++ names from Client.Assets down, with "_" on folders that are also enums."""
    out = {}
    for folder in enums:
        parts = folder.split("/")
        names = []
        for i, part in enumerate(parts):
            ident = sanitize_member_name(part)
            if i < len(parts) - 1 and "/".join(parts[:i + 1]) in enums:
                ident += "_"
            names.append(ident)
        out[folder] = names
    return out


def _member_order(e):
    return sorted(e.members.items(), key=lambda kv: (kv[1], kv[0]))


def header_text(group, folders, enums, names):
    """The C++ header of one top folder's enumerations."""
    lines = ["// Generated from content/ by the content pipeline; do not edit.", "#pragma once", "",
             "#include <boost/describe/enum.hpp>", ""]
    for folder in sorted(folders, key=lambda f: names[f]):
        e = enums[folder]
        scope = "::".join(["Client", "Assets"] + names[folder][:-1])
        enum_name = names[folder][-1]
        members = _member_order(e)
        lines.append(f"namespace {scope} {{")
        lines.append(f"/// The assets of content/{folder}/.")
        lines.append(f"enum class {enum_name} : int {{")
        for name, value in members:
            lines.append(f"    {name} = {value},")
        lines.append("};")
        if len(members) <= 52:
            lines.append(f"BOOST_DESCRIBE_ENUM({enum_name}, {', '.join(n for n, _ in members)})")
        else:
            lines.append(f"BOOST_DESCRIBE_ENUM_BEGIN({enum_name})")
            lines.extend(f"BOOST_DESCRIBE_ENUM_ENTRY({enum_name}, {n})" for n, _ in members)
            lines.append(f"BOOST_DESCRIBE_ENUM_END({enum_name})")
        lines.append(f"}} // namespace {scope}")
        lines.append("")
    return "\n".join(lines)


def headers(enums):
    """File name (below the generated folder) -> text of every asset-key header."""
    names = namespaces(enums)
    groups = {}
    for folder in enums:
        groups.setdefault(sanitize_member_name(folder.split("/")[0]), []).append(folder)
    files = {}
    for group, folders in sorted(groups.items()):
        files[f"assets/{group}.h"] = header_text(group, folders, enums, names)
    umbrella = ["// Generated from content/ by the content pipeline; do not edit.", "#pragma once", ""]
    umbrella += [f'#include "{f}"' for f in sorted(files)]
    umbrella += ["", '#include "engine/core/Enum.h"', "", "namespace Client::Assets {", "",
                 "/// Registers every asset-key enumeration, so that the mapping reader finds them by name.",
                 "inline void RegisterAssetKeys() {"]
    for folder in sorted(enums, key=lambda f: names[f]):
        umbrella.append(f"    Engine::EnumType::Of<{'::'.join(names[folder])}>();")
    umbrella += ["}", "", "} // namespace Client::Assets", ""]
    files["assets/AssetKeys.h"] = "\n".join(umbrella)
    return files


def mapping_table(enums, culture):
    """The asset-mapping table of one culture: every key with its paths, in key order."""
    names = namespaces(enums)
    keys = []
    for folder in sorted(enums, key=lambda f: names[f]):
        e = enums[folder]
        for member, value in _member_order(e):
            by_culture = e.paths[member]
            paths = list(by_culture.get(None, []))
            chosen = by_culture.get(culture) or by_culture.get(DEFAULT_CULTURE)
            if chosen is None:
                chosen = next((v for c, v in sorted(by_culture.items(), key=lambda kv: kv[0] or "") if c), [])
            paths += chosen
            keys.append({"Type": "Client.Assets." + ".".join(names[folder]), "Name": member, "Value": value,
                         "Paths": paths})
    return {"Version": 1, "Keys": keys}


def gzip_bytes(data):
    """Gzip with no time stamp or file name, so the same input always gives the same bytes."""
    buf = io.BytesIO()
    with gzip.GzipFile(fileobj=buf, mode="wb", mtime=0, filename="") as f:
        f.write(data)
    return buf.getvalue()


def mapping_file(enums, culture):
    text = json.dumps(mapping_table(enums, culture), indent=None, separators=(",", ":"), ensure_ascii=False)
    return gzip_bytes(text.encode("utf-8"))


_BUNDLE_NS = uuid.UUID("6f1d3a52-2a4e-5c7b-9e0d-4b8a7c1e2f30")


def bundle_labels(root):
    """Content folder -> download label, from each folder's _bundle.yaml."""
    labels = {}
    for dirpath, dirnames, filenames in os.walk(root):
        dirnames[:] = sorted(d for d in dirnames if not d.startswith((".", "_")))
        if "_bundle.yaml" in filenames:
            path = os.path.join(dirpath, "_bundle.yaml")
            rel = os.path.relpath(dirpath, root).replace(os.sep, "/")
            data = doc.parse(path, display=os.path.relpath(path, root))
            if not isinstance(data, doc.Map) or not isinstance(data.get("label"), str):
                raise doc.ContentError(doc.Where(os.path.relpath(path, root), 1), "a bundle names its download 'label'")
            unknown = set(data) - {"label", "labels"}
            if unknown:
                k = sorted(unknown)[0]
                raise doc.ContentError(data.at(k), f"unknown field '{k}'")
            labels[rel] = data
    return labels


def label_of(asset_dir, labels):
    best = None
    for folder in labels:
        if asset_dir == folder or asset_dir.startswith(folder + "/"):
            if best is None or len(folder) > len(best):
                best = folder
    return best


def bundle_manifest(labels):
    """The manifest of remote bundles: one per folder that declares a download label."""
    bundles, labeled = [], []
    for folder in sorted(labels):
        data = labels[folder]
        info = {"Name": folder.replace("/", "_").lower(), "DownloadLabel": data["label"].lower(),
                "GroupGuid": str(uuid.uuid5(_BUNDLE_NS, folder))}
        bundles.append(info)
        extra = data.get("labels") or []
        if extra:
            labeled.append({"Labels": [str(x).lower() for x in extra], "BundleInfo": info})
    return {"Bundles": bundles, "LabeledBundles": labeled}


def catalog(assets, labels):
    """The addressable catalogue: lower-case address -> file below the asset folder, and its label."""
    entries = {}
    for a in assets:
        label = label_of(a.out_dir, labels)
        for out in a.outputs():
            address = f"{ASSET_ROOT}/{out}".lower()
            entry = {"File": f"{ASSET_ROOT}/{out}"}
            if label:
                entry["Label"] = labels[label]["label"].lower()
            entries[address] = entry
    return {"Version": 1, "Assets": dict(sorted(entries.items()))}
