"""glTF 2.0 binary files: a writer for baked models and a reader for the preview renderer."""

import json
import struct

import numpy as np

FLOAT, UBYTE, USHORT, UINT = 5126, 5121, 5123, 5125
_TYPES = {1: "SCALAR", 2: "VEC2", 3: "VEC3", 4: "VEC4", 16: "MAT4"}
_COMPONENT = {FLOAT: np.float32, UBYTE: np.uint8, USHORT: np.uint16, UINT: np.uint32}


class Writer:
    def __init__(self):
        self.gltf = {"asset": {"version": "2.0", "generator": "Wrenfold content pipeline"},
                     "scene": 0, "scenes": [{"nodes": []}], "nodes": [], "meshes": [], "materials": [],
                     "accessors": [], "bufferViews": [], "buffers": []}
        self.bin = bytearray()

    def _view(self, data, target=None):
        while len(self.bin) % 4:
            self.bin.append(0)
        view = {"buffer": 0, "byteOffset": len(self.bin), "byteLength": len(data)}
        if target:
            view["target"] = target
        self.bin += data
        self.gltf["bufferViews"].append(view)
        return len(self.gltf["bufferViews"]) - 1

    def accessor(self, array, component, width, target=None, normalized=False, minmax=False):
        array = np.ascontiguousarray(np.asarray(array).astype(_COMPONENT[component]))
        count = len(array) if width > 1 or array.ndim > 1 else array.size
        acc = {"bufferView": self._view(array.tobytes(), target), "componentType": component,
               "count": int(count), "type": _TYPES[width]}
        if normalized:
            acc["normalized"] = True
        if minmax:
            flat = array.reshape(count, width) if width > 1 else array.reshape(-1, 1)
            acc["min"] = [float(x) for x in flat.min(axis=0)]
            acc["max"] = [float(x) for x in flat.max(axis=0)]
        self.gltf["accessors"].append(acc)
        return len(self.gltf["accessors"]) - 1

    def node(self, name, **fields):
        n = {"name": name}
        n.update({k: v for k, v in fields.items() if v is not None})
        self.gltf["nodes"].append(n)
        return len(self.gltf["nodes"]) - 1

    def add_child(self, parent, child):
        self.gltf["nodes"][parent].setdefault("children", []).append(child)

    def material(self, name, colour, extras=None):
        m = {"name": name, "pbrMetallicRoughness": {"baseColorFactor": [round(float(c), 4) for c in colour],
                                                    "metallicFactor": 0.0, "roughnessFactor": 0.9}}
        if len(colour) == 4 and colour[3] < 1:
            m["alphaMode"] = "BLEND"
        if extras:
            m["extras"] = extras
        self.gltf["materials"].append(m)
        return len(self.gltf["materials"]) - 1

    def to_bytes(self):
        g = dict(self.gltf)
        for key in ("materials", "meshes", "accessors", "bufferViews"):
            if not g[key]:
                del g[key]
        while len(self.bin) % 4:
            self.bin.append(0)
        if self.bin:
            g["buffers"] = [{"byteLength": len(self.bin)}]
        else:
            del g["buffers"]
        text = json.dumps(g, separators=(",", ":")).encode("utf-8")
        text += b" " * ((4 - len(text) % 4) % 4)
        out = bytearray(struct.pack("<III", 0x46546C67, 2, 12 + 8 + len(text) + (8 + len(self.bin) if self.bin else 0)))
        out += struct.pack("<II", len(text), 0x4E4F534A) + text
        if self.bin:
            out += struct.pack("<II", len(self.bin), 0x004E4942) + bytes(self.bin)
        return bytes(out)


def read(data):
    """(gltf json, binary chunk) of a .glb file's bytes."""
    magic, version, length = struct.unpack_from("<III", data, 0)
    if magic != 0x46546C67 or version != 2:
        raise ValueError("not a glTF 2.0 binary file")
    offset = 12
    gltf, binary = None, b""
    while offset < length:
        size, kind = struct.unpack_from("<II", data, offset)
        chunk = data[offset + 8: offset + 8 + size]
        if kind == 0x4E4F534A:
            gltf = json.loads(chunk)
        elif kind == 0x004E4942:
            binary = chunk
        offset += 8 + size
    return gltf, binary


def accessor_array(gltf, binary, index):
    acc = gltf["accessors"][index]
    view = gltf["bufferViews"][acc["bufferView"]]
    width = {v: k for k, v in _TYPES.items()}[acc["type"]]
    dtype = np.dtype(_COMPONENT[acc["componentType"]])
    start = view.get("byteOffset", 0) + acc.get("byteOffset", 0)
    arr = np.frombuffer(binary, dtype=dtype, count=acc["count"] * width, offset=start)
    arr = arr.reshape(acc["count"], width) if width > 1 else arr
    if acc.get("normalized"):
        arr = arr.astype(np.float64) / np.iinfo(dtype).max
    return arr
