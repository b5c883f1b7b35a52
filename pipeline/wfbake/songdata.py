"""The song store: the variants of the older songs and the item lists of their parameters,
written as the little-endian records the songs activity reads."""

import os
import struct
import uuid

from . import doc
from .keys import sanitize_member_name

ITEMS = 6
PARAMS = 3


def _text(value):
    data = value.encode("utf-8")
    out = bytearray()
    n = len(data)
    while True:
        b = n & 0x7F
        n >>= 7
        out.append(b | 0x80 if n else b)
        if not n:
            break
    return bytes(out) + data


def _int(value):
    return struct.pack("<i", value)


def _item_name(item):
    return item if item in ("*", "") else sanitize_member_name(item)


def _str(v, where, what):
    if not isinstance(v, str):
        raise doc.ContentError(where, f"{what}: expected a text, found {v!r}")
    return v


def bake(ctx, asset, workdir):
    data = ctx.load(asset.source)
    if not isinstance(data, doc.Map) or set(data) - {"songs", "chunks"}:
        raise doc.ContentError(asset.source, "a song store is a mapping of 'songs' and 'chunks'")
    songs = data.get("songs") or doc.Map()
    chunks = data.get("chunks") or doc.Seq()
    table = {}
    for song, params in songs.items():
        if not isinstance(params, doc.Map):
            raise doc.ContentError(songs.at(song), f"{song}: a mapping of parameter names to item lists")
        table[song] = {}
        for param, items in params.items():
            if not isinstance(items, list) or not items:
                raise doc.ContentError(params.at(param), f"{param}: a list of items")
            for i, item in enumerate(items):
                _str(item, params.at(param), param)
                if _item_name(item) != item:
                    raise doc.ContentError(params.at(param),
                                           f"{param}: '{item}' must be written as '{_item_name(item)}'")
            if len(set(items)) != len(items):
                raise doc.ContentError(params.at(param), f"{param}: an item is listed twice")
            table[song][param] = list(items)
    out = bytearray(_int(len(chunks)))
    seen = set()
    for i, chunk in enumerate(chunks):
        where = chunks.at(i)
        if not isinstance(chunk, doc.Map):
            raise doc.ContentError(where, "a chunk is a mapping")
        allowed = {"id", "guid", "name", "song", "params"}
        for k in chunk:
            if k not in allowed:
                raise doc.ContentError(chunk.at(k), f"a chunk has no field '{k}'")
        try:
            guid = str(uuid.UUID(_str(chunk.get("guid"), where, "guid")))
        except ValueError:
            raise doc.ContentError(chunk.at("guid"), f"'{chunk.get('guid')}' is no GUID")
        if guid in seen:
            raise doc.ContentError(chunk.at("guid"), f"the GUID {guid} is used twice")
        seen.add(guid)
        song = _str(chunk.get("song"), where, "song")
        if song not in table:
            raise doc.ContentError(chunk.at("song"), f"the song '{song}' has no item lists under 'songs'")
        params = chunk.get("params") or doc.Seq()
        if len(params) > PARAMS or not params:
            raise doc.ContentError(chunk.at("params"), f"a chunk has 1 to {PARAMS} parameters")
        out += _int(int(chunk.get("id", i + 1)))
        out += _text(guid) + _text(_str(chunk.get("name"), where, "name")) + _text(song)
        for k in range(PARAMS):
            if k < len(params):
                p = params[k]
                name = _str(p.get("name"), params.at(k), "name")
                items = p.get("items")
                if not isinstance(items, list) or len(items) != ITEMS:
                    raise doc.ContentError(params.at(k), f"{name}: exactly {ITEMS} items")
                if name not in table[song]:
                    raise doc.ContentError(params.at(k), f"the song '{song}' has no parameter '{name}'")
                for item in items:
                    if _item_name(_str(item, params.at(k), name)) not in table[song][name] + ["*", ""]:
                        raise doc.ContentError(params.at(k), f"{name}: '{item}' is not among the song's items")
            else:
                name, items = "", [""] * ITEMS
            out += _text(name)
            for item in items:
                out += _text(item)
    out += _int(len(table))
    for song, params in table.items():
        out += _text(song) + _int(len(params))
        for param, items in params.items():
            out += _text(param) + _int(len(items))
            for item in items:
                out += _text(item)
    path = os.path.join(workdir, "out.bytes")
    with open(path, "wb") as f:
        f.write(bytes(out))
    return {".bytes": path}


TYPES = ("Object", "SceneObject", "AnimationClip", "TextAsset")


def bake_items(ctx, asset, workdir):
    """A song's item mappings: for each item, the assets that stand for it in the song's scene,
    each with the tag of the anchors or tracks that take it, as the song scene manager reads them."""
    data = ctx.load(asset.source)
    if not isinstance(data, doc.Map) or set(data) - {"song", "type", "tags", "items"}:
        raise doc.ContentError(asset.source, "item mappings are 'song', 'type', 'tags' and 'items'")
    song = _str(data.get("song"), asset.source, "song")
    enum = _str(data.get("type"), asset.source, "type")
    tags = list(data.get("tags") or [])
    items = data.get("items") or doc.Map()
    out = bytearray(_int(len(items)))
    for name, mappings in items.items():
        where = items.at(name)
        if not isinstance(mappings, list):
            raise doc.ContentError(where, f"{name}: a list of mappings")
        out += _text(name) + _text(name) + _int(len(mappings))
        for mapping in mappings:
            tag = _str(mapping.get("tag"), where, "tag")
            if tag not in tags:
                raise doc.ContentError(where, f"{name}: the tag '{tag}' is not among the song's tags")
            kind = _str(mapping.get("type"), where, "type")
            if kind not in TYPES:
                raise doc.ContentError(where, f"{name}: a mapping's type is one of {', '.join(TYPES)}")
            out += _text(tag) + _text(enum) + _text(_str(mapping.get("member"), where, "member"))
            out += _text("Engine." + kind)
    out += _int(len(tags))
    for tag in tags:
        out += _text(tag)
    out += _text(song)
    path = os.path.join(workdir, "out.bytes")
    with open(path, "wb") as f:
        f.write(bytes(out))
    return {".bytes": path}
