"""The render layers by name, read from the one table the application itself is built with.

Content names its layers ("GROUND", "INTERACT"...) and the bake writes their numbers, so a scene
never holds a number that could disagree with the code's table."""

import functools
import os
import re

from . import doc

TABLE = os.path.join(os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))),
                     "src", "app", "services", "Layers.h")
# The engine's own spellings of two members, which scenes may use as well.
ALIASES = {"Ignore Raycast": "IgnoreRaycast", "2DActivities": "N2DActivities"}


@functools.lru_cache(maxsize=None)
def table():
    """Member name -> layer number, in the table's order."""
    with open(TABLE, encoding="utf-8") as f:
        text = f.read()
    body = re.search(r"enum class Layers\s*:\s*int32_t\s*\{(.*?)\};", text, re.S)
    if not body:
        raise doc.ContentError(None, f"{TABLE} holds no layer table")
    return {m.group(1): int(m.group(2)) for m in re.finditer(r"(\w+)\s*=\s*(\d+)", body.group(1))}


def number(name, where):
    """The number of a named layer; a bare number or an unknown name is an error."""
    if not isinstance(name, str) or isinstance(name, bool):
        raise doc.ContentError(where, f"a layer is named ({', '.join(table())}), not given as {name!r}")
    member = ALIASES.get(name, name)
    if member not in table():
        raise doc.ContentError(where, f"unknown layer '{name}' (the layers are {', '.join(table())})")
    return table()[member]


def mask(names, where):
    """The bit mask of a list of layer names."""
    if not isinstance(names, list):
        raise doc.ContentError(where, "a layer mask is a list of layer names")
    bits = 0
    for i, name in enumerate(names):
        bits |= 1 << number(name, names.at(i) if isinstance(names, doc.Seq) else where)
    return bits
