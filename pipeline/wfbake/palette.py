"""The one warm palette: colours by name, read from content/_kit/palette.yaml."""

import os

from . import doc

PALETTE_FILE = "_kit/palette.yaml"


def hex_to_rgba(text):
    t = text.lstrip("#")
    if len(t) not in (6, 8) or any(c not in "0123456789abcdefABCDEF" for c in t):
        return None
    vals = [int(t[i:i + 2], 16) / 255.0 for i in range(0, len(t), 2)]
    if len(vals) == 3:
        vals.append(1.0)
    return [round(v, 4) for v in vals]


def table(ctx):
    data = ctx.load(PALETTE_FILE)
    return data.get("colours", {}) if isinstance(data, dict) else {}


def hex_of(ctx, name):
    """The #rrggbb text of a palette name or of a hex colour."""
    if isinstance(name, str) and name.startswith("#"):
        return name
    colours = table(ctx)
    if name not in colours:
        raise doc.ContentError(None, f"'{name}' is not a colour of the palette")
    return colours[name]


def colour(ctx, v, where):
    """A palette name ("sun", "sun 50%"), a #hex text or a list of 3 or 4 numbers from 0 to 1."""
    if isinstance(v, str):
        alpha = None
        text = v.strip()
        if " " in text and text.endswith("%"):
            text, pct = text.rsplit(" ", 1)
            alpha = float(pct[:-1]) / 100.0
        if text.startswith("#"):
            rgba = hex_to_rgba(text)
            if rgba is None:
                raise doc.ContentError(where, f"'{v}' is not a #rrggbb colour")
        else:
            colours = table(ctx)
            if text not in colours:
                raise doc.ContentError(where, f"'{text}' is not a colour of the palette ({PALETTE_FILE})")
            rgba = hex_to_rgba(colours[text])
        if alpha is not None:
            rgba[3] = round(alpha, 4)
        return rgba
    if isinstance(v, list) and len(v) in (3, 4) and all(isinstance(x, (int, float)) and not isinstance(x, bool) for x in v):
        return [float(x) for x in v] + ([1.0] if len(v) == 3 else [])
    raise doc.ContentError(where, f"expected a colour (a palette name, #rrggbb or [r, g, b]), found {v!r}")
