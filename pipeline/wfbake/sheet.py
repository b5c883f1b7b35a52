"""Contact sheets: a grid of pictures with their names on a warm paper ground, as one PNG."""

import base64
import os

from . import pictures


def _png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    return int.from_bytes(head[16:20], "big"), int.from_bytes(head[20:24], "big")


def sheet(items, out, columns=6, cell=(200, 200), title=None):
    """items: (label, png path). Each picture is fitted into its cell, keeping its shape."""
    cw, ch = cell
    top = 70 if title else 16
    rows = (len(items) + columns - 1) // columns
    w, h = columns * cw + 32, top + rows * (ch + 34) + 16
    parts = [f'<rect width="{w}" height="{h}" fill="#fff8e8"/>']
    if title:
        parts.append(f'<text x="24" y="48" font-family="Quicksand" font-weight="bold" font-size="34" '
                     f'fill="#8f5a2e">{title}</text>')
    for i, (label, path) in enumerate(items):
        x = 16 + (i % columns) * cw
        y = top + (i // columns) * (ch + 34)
        pw, ph = _png_size(path)
        k = min((cw - 16) / pw, (ch - 16) / ph, 1.0 if pw > 64 else 4.0)
        dw, dh = pw * k, ph * k
        data = base64.b64encode(open(path, "rb").read()).decode()
        parts.append(f'<rect x="{x + 4}" y="{y + 4}" width="{cw - 8}" height="{ch - 8}" rx="18" fill="#f3e6c8" opacity="0.5"/>')
        parts.append(f'<image x="{x + (cw - dw) / 2}" y="{y + (ch - dh) / 2}" width="{dw}" height="{dh}" '
                     f'href="data:image/png;base64,{data}"/>')
        fs = min(17, (cw - 6) * 1.85 / max(len(label), 1))
        parts.append(f'<text x="{x + cw / 2}" y="{y + ch + 20}" text-anchor="middle" font-family="Andika" '
                     f'font-size="{fs:.1f}" fill="#4a3428">{label}</text>')
    svg = (f'<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" '
           f'width="{w}" height="{h}">{"".join(parts)}</svg>')
    os.makedirs(os.path.dirname(os.path.abspath(out)), exist_ok=True)
    pictures.rasterise(svg, out)
