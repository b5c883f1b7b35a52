"""A page of the page-turning storybook in the binary form: its spoken parts, the pictures it
offers as answers, whether any answer counts, the words it takes as spoken answers (only this
form carries them) and its text, as little-endian records the page reads."""

import os
import struct

from . import doc
from .songdata import _text

KEYS = {"version", "speechParts", "pictureButtons", "allowAnyAnswer", "speechAnswers", "text"}
PREFIX = "Client.Assets."


def _str(value, where, what):
    if not isinstance(value, str) or not value:
        raise doc.ContentError(where, f"{what}: expected a text, found {value!r}")
    return value


def _key(ctx, entry, type_name, value_name, where):
    """A key as its type's full name and its member, checked against the assets of content/."""
    enum = _str(entry.get(type_name), where, type_name)
    member = _str(entry.get(value_name), where, value_name)
    if not enum.startswith(PREFIX):
        raise doc.ContentError(where, f"{type_name}: '{enum}' is no asset enumeration")
    ref = enum[len(PREFIX):].replace(".", "/") + "/" + member
    if ref not in ctx.index:
        raise doc.ContentError(where, f"no asset '{ref}' in content/ for {enum}.{member}")
    return _text(enum) + _text(member)


def bake(ctx, asset, workdir):
    data = ctx.load(asset.source)
    if not isinstance(data, doc.Map) or set(data) - KEYS or "text" not in data:
        raise doc.ContentError(asset.source, "a page script is a mapping of " + ", ".join(sorted(KEYS)))
    version = data.get("version", 1)
    if not isinstance(version, int) or not 0 <= version <= 65535:
        raise doc.ContentError(data.at("version"), "version: a whole number from 0 to 65535")
    parts = data.get("speechParts") or []
    out = bytearray(struct.pack("<H", version) + struct.pack("<i", len(parts)))
    for part in parts:
        where = data.at("speechParts")
        if not isinstance(part, doc.Map) or set(part) - {"audioOffset", "clipType", "clipValue"}:
            raise doc.ContentError(where, "a spoken part is 'audioOffset', 'clipType' and 'clipValue'; "
                                          "this form carries no sounded-out words")
        offset = part.get("audioOffset", 0)
        if isinstance(offset, bool) or not isinstance(offset, (int, float)):
            raise doc.ContentError(where, "audioOffset: a number of seconds")
        out += struct.pack("<f", float(offset)) + b"\x00"
        out += _key(ctx, part, "clipType", "clipValue", where)
    buttons = data.get("pictureButtons") or []
    out += struct.pack("<i", len(buttons))
    for button in buttons:
        out += _key(ctx, button, "itemType", "itemValue", data.at("pictureButtons"))
    any_answer = data.get("allowAnyAnswer", False)
    if not isinstance(any_answer, bool):
        raise doc.ContentError(data.at("allowAnyAnswer"), "allowAnyAnswer: true or false")
    out += b"\x01" if any_answer else b"\x00"
    answers = data.get("speechAnswers") or []
    out += struct.pack("<i", len(answers))
    for answer in answers:
        out += _text(_str(answer, data.at("speechAnswers"), "a spoken answer"))
    out += _text(_str(data.get("text"), data.at("text"), "text"))
    path = os.path.join(workdir, "out.bytes")
    with open(path, "wb") as f:
        f.write(bytes(out))
    return {".bytes": path}
