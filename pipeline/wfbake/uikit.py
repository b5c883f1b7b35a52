"""The interface kit drawn as SVG: panels, buttons, cards, bubbles, marks, stars, coins, the
logo and the app icon. Warm, round and soft: a thick outline one shade darker than the fill, a
darker lip under every raised shape, a highlight across the top and a soft drop shadow."""


def _rgb(h):
    h = h.lstrip("#")
    return [int(h[i:i + 2], 16) for i in (0, 2, 4)]


def _hex(rgb):
    return "#" + "".join(f"{max(0, min(255, round(c))):02x}" for c in rgb)


def shade(h, f):
    """f < 0 darkens towards a warm brown, f > 0 lightens towards cream."""
    r = _rgb(h)
    if f < 0:
        target = [74, 40, 24]
        f = -f
    else:
        target = [255, 250, 236]
    return _hex([a + (b - a) * f for a, b in zip(r, target)])


def grey(h):
    r, g, b = _rgb(h)
    y = 0.3 * r + 0.59 * g + 0.11 * b
    return _hex([y * 0.8 + 40, y * 0.8 + 38, y * 0.8 + 34])


def _svg(w, h, body, defs=""):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">'
            f'<defs>{defs}</defs>{body}</svg>')


def _grad(gid, top, bottom):
    return (f'<linearGradient id="{gid}" x1="0" y1="0" x2="0" y2="1">'
            f'<stop offset="0" stop-color="{top}"/><stop offset="1" stop-color="{bottom}"/></linearGradient>')


_BLUR = '<filter id="soft" x="-20%" y="-20%" width="140%" height="160%"><feGaussianBlur stdDeviation="{0}"/></filter>'


def button(w, h, colour, state="normal", label=None, icon=None):
    """A raised, rounded button; pressed sits lower on a thinner lip, disabled is greyed."""
    if state == "disabled":
        colour = grey(colour)
    lip = 4 if state == "pressed" else 10
    top = 12 if state == "pressed" else 6
    r = min(h * 0.42, 48)
    face_h = h - top - lip - 10
    outline = shade(colour, -0.45)
    defs = _grad("face", shade(colour, 0.28), colour) + _BLUR.format(4)
    body = (f'<rect x="8" y="{top + 8}" width="{w - 16}" height="{face_h + lip}" rx="{r}" fill="#3b2a20" '
            f'opacity="0.22" filter="url(#soft)" transform="translate(0 6)"/>'
            f'<rect x="6" y="{top}" width="{w - 12}" height="{face_h + lip}" rx="{r}" fill="{shade(colour, -0.3)}" '
            f'stroke="{outline}" stroke-width="4"/>'
            f'<rect x="6" y="{top}" width="{w - 12}" height="{face_h}" rx="{r}" fill="url(#face)" '
            f'stroke="{outline}" stroke-width="4"/>'
            f'<rect x="{r * 0.6 + 6}" y="{top + 7}" width="{w - 12 - r * 1.2}" height="{face_h * 0.28}" '
            f'rx="{face_h * 0.14}" fill="#ffffff" opacity="{0.18 if state == "disabled" else 0.42}"/>')
    if label:
        ink = "#fffdf6" if state != "disabled" else "#f4efe8"
        body += (f'<text x="{w / 2}" y="{top + face_h / 2 + h * 0.12}" text-anchor="middle" '
                 f'font-family="Quicksand" font-weight="bold" font-size="{h * 0.34}" fill="{ink}" '
                 f'stroke="{outline}" stroke-width="{h * 0.06}" paint-order="stroke">{label}</text>')
    return _svg(w, h, body, defs)


def ring(w, h, colour):
    """The outline of a chosen button: a flat rounded shape a little larger than the face of a
    kit button drawn over the same rectangle, so a thin rim of it shows around that face."""
    pad = 2
    r = min(h * 0.42, 48) * (h / 112) + pad
    body = (f'<rect x="{pad}" y="{pad}" width="{w - 2 * pad}" height="{h * 0.94 - 2 * pad}" rx="{r:.2f}" '
            f'fill="{colour}" fill-opacity="0.85"/>')
    return _svg(w, h, body)


def panel(w, h, colour, edge):
    r = min(w, h) * 0.12
    defs = _grad("fill", shade(colour, 0.35), colour) + _BLUR.format(6)
    body = (f'<rect x="14" y="20" width="{w - 28}" height="{h - 30}" rx="{r}" fill="#3b2a20" opacity="0.25" filter="url(#soft)"/>'
            f'<rect x="8" y="8" width="{w - 16}" height="{h - 20}" rx="{r}" fill="url(#fill)" stroke="{shade(edge, -0.35)}" stroke-width="6"/>'
            f'<rect x="24" y="24" width="{w - 48}" height="{h - 52}" rx="{r * 0.7}" fill="none" stroke="{edge}" '
            f'stroke-width="4" stroke-dasharray="14 10" stroke-linecap="round" opacity="0.8"/>')
    return _svg(w, h, body, defs)


def card(w, h, colour, edge, back=False):
    r = min(w, h) * 0.1
    defs = _grad("fill", shade(colour, 0.3), colour) + _BLUR.format(4)
    body = (f'<rect x="10" y="14" width="{w - 20}" height="{h - 20}" rx="{r}" fill="#3b2a20" opacity="0.25" filter="url(#soft)"/>'
            f'<rect x="6" y="6" width="{w - 12}" height="{h - 16}" rx="{r}" fill="url(#fill)" stroke="{shade(edge, -0.3)}" stroke-width="5"/>')
    if back:
        cx, cy = w / 2, (h - 10) / 2
        body += (f'<rect x="22" y="22" width="{w - 44}" height="{h - 48}" rx="{r * 0.6}" fill="{edge}" opacity="0.55"/>'
                 + star_path(cx, cy, min(w, h) * 0.22, "#fff6dc", shade(edge, -0.3), 5))
    else:
        body += (f'<rect x="18" y="18" width="{w - 36}" height="{h - 40}" rx="{r * 0.6}" fill="none" '
                 f'stroke="{edge}" stroke-width="3" opacity="0.6"/>')
    return _svg(w, h, body, defs)


def bubble(w, h, colour, edge, tail="left"):
    r = min(w, h - 40) * 0.3
    bh = h - 46
    tx = w * 0.22 if tail == "left" else w * 0.78
    d = (f"M{tx - 26},{bh} Q{tx - 20},{bh + 26} {tx - 40},{h - 10} Q{tx + 6},{h - 18} {tx + 26},{bh}")
    if tail == "right":
        d = (f"M{tx + 26},{bh} Q{tx + 20},{bh + 26} {tx + 40},{h - 10} Q{tx - 6},{h - 18} {tx - 26},{bh}")
    defs = _BLUR.format(4)
    stroke = shade(edge, -0.2)
    body = (f'<rect x="12" y="16" width="{w - 24}" height="{bh - 8}" rx="{r}" fill="#3b2a20" opacity="0.2" filter="url(#soft)"/>'
            f'<path d="{d}" fill="{colour}" stroke="{stroke}" stroke-width="5" stroke-linejoin="round"/>'
            f'<rect x="8" y="8" width="{w - 16}" height="{bh - 8}" rx="{r}" fill="{colour}" stroke="{stroke}" stroke-width="5"/>'
            f'<path d="{d}" fill="{colour}" transform="translate(0 -7)"/>'
            f'<rect x="{r}" y="18" width="{w * 0.3}" height="10" rx="5" fill="#ffffff" opacity="0.7"/>')
    return _svg(w, h, body, defs)


def mark(size, colour, kind):
    """A round badge with a tick or a cross."""
    s = size
    c = s / 2
    outline = shade(colour, -0.45)
    defs = _grad("fill", shade(colour, 0.3), colour) + _BLUR.format(s * 0.03)
    body = (f'<circle cx="{c}" cy="{c + s * 0.05}" r="{s * 0.42}" fill="#3b2a20" opacity="0.25" filter="url(#soft)"/>'
            f'<circle cx="{c}" cy="{c}" r="{s * 0.42}" fill="{shade(colour, -0.25)}" stroke="{outline}" stroke-width="{s * 0.03}"/>'
            f'<circle cx="{c}" cy="{c - s * 0.03}" r="{s * 0.39}" fill="url(#fill)"/>'
            f'<ellipse cx="{c}" cy="{c - s * 0.24}" rx="{s * 0.22}" ry="{s * 0.08}" fill="#ffffff" opacity="0.4"/>')
    w = s * 0.11
    if kind == "tick":
        d = f"M{s * 0.3},{s * 0.5} L{s * 0.44},{s * 0.64} L{s * 0.71},{s * 0.36}"
    else:
        d = f"M{s * 0.34},{s * 0.33} L{s * 0.66},{s * 0.63} M{s * 0.66},{s * 0.33} L{s * 0.34},{s * 0.63}"
    body += (f'<path d="{d}" fill="none" stroke="{outline}" stroke-width="{w + s * 0.04}" stroke-linecap="round" stroke-linejoin="round"/>'
             f'<path d="{d}" fill="none" stroke="#fffdf6" stroke-width="{w}" stroke-linecap="round" stroke-linejoin="round"/>')
    return _svg(s, s, body, defs)


def star_path(cx, cy, r, fill, stroke, sw, inner=0.5):
    import math
    pts = []
    for i in range(10):
        a = -math.pi / 2 + i * math.pi / 5
        rr = r if i % 2 == 0 else r * inner
        pts.append(f"{cx + rr * math.cos(a):.1f},{cy + rr * math.sin(a):.1f}")
    return (f'<polygon points="{" ".join(pts)}" fill="{fill}" stroke="{stroke}" stroke-width="{sw}" '
            f'stroke-linejoin="round"/>')


def star(size, colour, empty=False):
    s = size
    c = s / 2
    if empty:
        colour = "#e6ddd2"
    outline = shade(colour, -0.45)
    defs = _grad("fill", shade(colour, 0.35), colour) + _BLUR.format(s * 0.03)
    body = (f'<g filter="url(#soft)" opacity="0.25" transform="translate(0 {s * 0.05})">'
            + star_path(c, c + s * 0.03, s * 0.44, "#3b2a20", "#3b2a20", s * 0.06) + '</g>'
            + star_path(c, c + s * 0.03, s * 0.44, "url(#fill)", outline, s * 0.06, 0.52))
    if not empty:
        body += (f'<ellipse cx="{c - s * 0.08}" cy="{c - s * 0.08}" rx="{s * 0.09}" ry="{s * 0.05}" '
                 f'fill="#ffffff" opacity="0.65" transform="rotate(-30 {c} {c})"/>')
    return _svg(s, s, body, defs)


def coin(size, colour):
    s = size
    c = s / 2
    outline = shade(colour, -0.5)
    defs = _grad("fill", shade(colour, 0.4), colour) + _BLUR.format(s * 0.03)
    body = (f'<ellipse cx="{c}" cy="{c + s * 0.06}" rx="{s * 0.42}" ry="{s * 0.42}" fill="#3b2a20" opacity="0.25" filter="url(#soft)"/>'
            f'<circle cx="{c}" cy="{c + s * 0.03}" r="{s * 0.42}" fill="{shade(colour, -0.3)}" stroke="{outline}" stroke-width="{s * 0.03}"/>'
            f'<circle cx="{c}" cy="{c}" r="{s * 0.4}" fill="url(#fill)"/>'
            f'<circle cx="{c}" cy="{c}" r="{s * 0.3}" fill="none" stroke="{shade(colour, -0.2)}" stroke-width="{s * 0.035}"/>'
            + star_path(c, c + s * 0.01, s * 0.17, shade(colour, 0.3), shade(colour, -0.25), s * 0.025)
            + f'<ellipse cx="{c - s * 0.16}" cy="{c - s * 0.2}" rx="{s * 0.09}" ry="{s * 0.05}" fill="#ffffff" '
              f'opacity="0.7" transform="rotate(-35 {c - s * 0.16} {c - s * 0.2})"/>')
    return _svg(s, s, body, defs)


def wren(x, y, k):
    """The Wrenfold wren: a round brown bird with a cocked tail, at (x, y), k pixels a unit."""
    def p(a, b):
        return f"{x + a * k:.1f},{y + b * k:.1f}"
    return (f'<path d="M{p(0.55, -0.1)} Q{p(1.1, -0.9)} {p(0.95, -1.25)} Q{p(0.6, -0.7)} {p(0.3, -0.35)} Z" '
            f'fill="#8f5a2e" stroke="#4a2818" stroke-width="{k * 0.06}" stroke-linejoin="round"/>'
            f'<ellipse cx="{x}" cy="{y}" rx="{k * 0.78}" ry="{k * 0.62}" fill="#c98b4f" stroke="#4a2818" stroke-width="{k * 0.06}"/>'
            f'<ellipse cx="{x - k * 0.12}" cy="{y + k * 0.2}" rx="{k * 0.5}" ry="{k * 0.36}" fill="#f3d99b"/>'
            f'<path d="M{p(-0.1, -0.15)} Q{p(0.35, 0.05)} {p(0.5, -0.3)} Q{p(0.2, -0.45)} {p(-0.1, -0.15)} Z" fill="#8f5a2e"/>'
            f'<circle cx="{x - k * 0.42}" cy="{y - k * 0.22}" r="{k * 0.13}" fill="#2e2420"/>'
            f'<circle cx="{x - k * 0.46}" cy="{y - k * 0.27}" r="{k * 0.045}" fill="#ffffff"/>'
            f'<ellipse cx="{x - k * 0.55}" cy="{y + k * 0.02}" rx="{k * 0.09}" ry="{k * 0.06}" fill="#ff9e9e" opacity="0.8"/>'
            f'<path d="M{p(-0.72, -0.18)} L{p(-1.02, -0.08)} L{p(-0.72, 0.0)} Z" fill="#f6a623" stroke="#4a2818" '
            f'stroke-width="{k * 0.04}" stroke-linejoin="round"/>'
            f'<path d="M{p(-0.15, 0.58)} l{k * -0.05},{k * 0.2} M{p(0.15, 0.58)} l{k * -0.05},{k * 0.2}" '
            f'stroke="#f6a623" stroke-width="{k * 0.07}" stroke-linecap="round"/>')


def logo(w, h, tagline=None):
    k = h * 0.27
    defs = _BLUR.format(4)
    body = (f'<text x="{w * 0.64}" y="{h * 0.68}" text-anchor="middle" font-family="Quicksand" font-weight="bold" '
            f'font-size="{h * 0.44}" fill="#ffc93c" stroke="#8f5a2e" stroke-width="{h * 0.07}" stroke-linejoin="round" '
            f'paint-order="stroke">Wrenfold</text>'
            f'<text x="{w * 0.64}" y="{h * 0.68}" text-anchor="middle" font-family="Quicksand" font-weight="bold" '
            f'font-size="{h * 0.44}" fill="none" stroke="#fff6dc" stroke-width="{h * 0.012}" opacity="0.8" '
            f'transform="translate(0 -3)">Wrenfold</text>'
            + wren(h * 0.42, h * 0.58, k))
    if tagline:
        body += (f'<text x="{w * 0.64}" y="{h * 0.94}" text-anchor="middle" font-family="Quicksand" '
                 f'font-weight="bold" font-size="{h * 0.17}" fill="#ffffff" stroke="#2a7fc1" '
                 f'stroke-width="{h * 0.035}" stroke-linejoin="round" paint-order="stroke">{tagline}</text>')
    return _svg(w, h, body, defs)


def app_icon(size):
    s = size
    defs = (_grad("sky", "#6cc3f0", "#fff1c9") + _grad("hill", "#9bd770", "#6cc24a"))
    body = (f'<rect x="0" y="0" width="{s}" height="{s}" rx="{s * 0.22}" fill="url(#sky)"/>'
            f'<circle cx="{s * 0.76}" cy="{s * 0.26}" r="{s * 0.12}" fill="#ffc93c"/>'
            f'<circle cx="{s * 0.76}" cy="{s * 0.26}" r="{s * 0.16}" fill="#ffc93c" opacity="0.3"/>'
            f'<path d="M0,{s * 0.72} Q{s * 0.3},{s * 0.58} {s * 0.6},{s * 0.7} T{s},{s * 0.66} V{s} H0 Z" fill="url(#hill)"/>'
            f'<path d="M0,{s * 0.84} Q{s * 0.4},{s * 0.74} {s},{s * 0.86} V{s} H0 Z" fill="#3e9a3a" opacity="0.6"/>'
            + wren(s * 0.46, s * 0.56, s * 0.24))
    clip = f'<clipPath id="round"><rect width="{s}" height="{s}" rx="{s * 0.22}"/></clipPath>'
    return _svg(s, s, f'<g clip-path="url(#round)">{body}</g>', defs + clip)


def robot_face(w, h, mood):
    """The robot's screen face: glowing mint eyes and mouth on a deep sea-blue screen."""
    glow = "#8fe3c4"
    defs = _grad("screen", "#2a7fc1", "#1f5f8f") + _BLUR.format(3)
    body = f'<rect x="4" y="4" width="{w - 8}" height="{h - 8}" rx="{h * 0.18}" fill="url(#screen)" stroke="#17456b" stroke-width="6"/>'
    ex, ey, er = w * 0.3, h * 0.42, h * 0.13
    eyes = {
        "happy": f'M{ex - er},{ey + er * 0.3} Q{ex},{ey - er * 1.2} {ex + er},{ey + er * 0.3}',
        "sad": f'M{ex - er},{ey - er * 0.2} Q{ex},{ey + er * 0.8} {ex + er},{ey - er * 0.2}',
    }
    for x in (ex, w - ex):
        if mood in ("talk", "surprised", "thinking"):
            r = er * (1.15 if mood == "surprised" else 0.9)
            body += f'<ellipse cx="{x}" cy="{ey}" rx="{r * 0.8}" ry="{r}" fill="{glow}"/>'
            body += f'<ellipse cx="{x - r * 0.25}" cy="{ey - r * 0.35}" rx="{r * 0.22}" ry="{r * 0.22}" fill="#ffffff" opacity="0.8"/>'
        else:
            d = eyes.get(mood, eyes["happy"]).replace(f"M{ex - er}", f"M{x - er}").replace(f" {ex + er}", f" {x + er}").replace(f"Q{ex}", f"Q{x}")
            body += f'<path d="{d}" fill="none" stroke="{glow}" stroke-width="{h * 0.07}" stroke-linecap="round"/>'
    mx, my = w / 2, h * 0.7
    if mood == "talk":
        body += f'<ellipse cx="{mx}" cy="{my}" rx="{w * 0.1}" ry="{h * 0.08}" fill="{glow}"/>'
    elif mood == "surprised":
        body += f'<circle cx="{mx}" cy="{my}" r="{h * 0.07}" fill="none" stroke="{glow}" stroke-width="{h * 0.05}"/>'
    elif mood == "sad":
        body += f'<path d="M{mx - w * 0.12},{my + h * 0.05} Q{mx},{my - h * 0.07} {mx + w * 0.12},{my + h * 0.05}" fill="none" stroke="{glow}" stroke-width="{h * 0.055}" stroke-linecap="round"/>'
    elif mood == "thinking":
        body += f'<path d="M{mx - w * 0.1},{my} L{mx + w * 0.1},{my - h * 0.03}" stroke="{glow}" stroke-width="{h * 0.055}" stroke-linecap="round"/>'
    else:
        body += f'<path d="M{mx - w * 0.14},{my - h * 0.04} Q{mx},{my + h * 0.1} {mx + w * 0.14},{my - h * 0.04}" fill="none" stroke="{glow}" stroke-width="{h * 0.055}" stroke-linecap="round"/>'
    body += f'<rect x="{w * 0.08}" y="{h * 0.1}" width="{w * 0.3}" height="{h * 0.06}" rx="{h * 0.03}" fill="#ffffff" opacity="0.18"/>'
    return _svg(w, h, body, defs)


def mouth(w, h, shape):
    """A mouth shape of the child's face, drawn on a clear ground for the mouth overlay."""
    ink, lip, tongue, teeth = "#6b2c2c", "#b8474f", "#ff8a8a", "#ffffff"
    cx, cy = w / 2, h / 2
    sw = h * 0.07
    open_shapes = {
        "a": (0.28, 0.3), "e": (0.32, 0.18), "i": (0.3, 0.12), "o": (0.18, 0.24), "oo": (0.12, 0.14),
        "u": (0.14, 0.18), "grin": (0.36, 0.2), "happy": (0.3, 0.24), "wat": (0.16, 0.26),
    }
    if shape in open_shapes:
        rx, ry = open_shapes[shape]
        rx, ry = rx * w, ry * h
        flat = shape in ("grin", "happy", "e", "i")
        if flat:
            d = f"M{cx - rx},{cy - ry * 0.3} Q{cx},{cy - ry * 0.5} {cx + rx},{cy - ry * 0.3} Q{cx + rx * 0.8},{cy + ry * 1.2} {cx},{cy + ry * 1.1} Q{cx - rx * 0.8},{cy + ry * 1.2} {cx - rx},{cy - ry * 0.3} Z"
        else:
            d = f"M{cx - rx},{cy} A{rx},{ry} 0 1 0 {cx + rx},{cy} A{rx},{ry} 0 1 0 {cx - rx},{cy} Z"
        body = (f'<clipPath id="m"><path d="{d}"/></clipPath><path d="{d}" fill="{ink}"/>'
                f'<g clip-path="url(#m)"><ellipse cx="{cx}" cy="{cy + ry * 0.9}" rx="{rx * 0.7}" ry="{ry * 0.6}" fill="{tongue}"/>'
                + (f'<rect x="{cx - rx}" y="{cy - ry}" width="{2 * rx}" height="{ry * 0.55}" fill="{teeth}"/>' if shape in ("grin", "e", "i", "happy") else "")
                + f'</g><path d="{d}" fill="none" stroke="{lip}" stroke-width="{sw * 0.6}" stroke-linejoin="round"/>')
        return _svg(w, h, body)
    curves = {
        "smile": (0.3, 0.16), "neutral": (0.22, 0.0), "sad": (0.24, -0.14), "angry": (0.22, -0.08), "tired": (0.18, -0.04),
        "sigh": (0.14, -0.02), "smirk": (0.24, 0.1), "confused": (0.22, 0.05), "concentrate": (0.12, 0.0),
        "hungry": (0.26, 0.12), "evil": (0.3, 0.2), "rat": (0.2, 0.1), "cat": (0.22, 0.1), "tongue": (0.26, 0.14),
        "f": (0.24, 0.0), "s": (0.26, 0.02),
    }
    half, bend = curves.get(shape, curves["smile"])
    x0, x1 = cx - half * w, cx + half * w
    if shape == "cat":
        d = f"M{x0},{cy - h * 0.04} Q{cx - half * w / 2},{cy + h * 0.16} {cx},{cy} Q{cx + half * w / 2},{cy + h * 0.16} {x1},{cy - h * 0.04}"
    elif shape == "confused":
        d = f"M{x0},{cy + h * 0.02} Q{cx - half * w / 2},{cy - h * 0.1} {cx},{cy} T{x1},{cy - h * 0.02}"
    elif shape == "smirk":
        d = f"M{x0},{cy + h * 0.04} Q{cx},{cy + h * 0.08} {x1},{cy - h * 0.1}"
    else:
        d = f"M{x0},{cy - bend * h * 0.5} Q{cx},{cy + bend * h * 1.5} {x1},{cy - bend * h * 0.5}"
    body = f'<path d="{d}" fill="none" stroke="{ink}" stroke-width="{sw}" stroke-linecap="round"/>'
    if shape in ("tongue", "hungry"):
        body += f'<ellipse cx="{cx + w * 0.04}" cy="{cy + h * 0.12}" rx="{w * 0.07}" ry="{h * 0.09}" fill="{tongue}" stroke="{lip}" stroke-width="{sw * 0.4}"/>'
    if shape in ("rat", "f"):
        body += f'<rect x="{cx - w * 0.06}" y="{cy + h * 0.04}" width="{w * 0.12}" height="{h * 0.1}" rx="{h * 0.02}" fill="{teeth}" stroke="{ink}" stroke-width="{sw * 0.35}"/>'
    if shape == "s":
        body += f'<rect x="{x0 + w * 0.04}" y="{cy - h * 0.05}" width="{(x1 - x0) - w * 0.08}" height="{h * 0.08}" rx="{h * 0.03}" fill="{teeth}" stroke="{ink}" stroke-width="{sw * 0.35}"/>'
    if shape == "angry":
        body += f'<path d="M{x0 - w * 0.02},{cy - h * 0.06} L{x0 + w * 0.06},{cy - h * 0.01}" stroke="{ink}" stroke-width="{sw * 0.6}" stroke-linecap="round"/>'
    return _svg(w, h, body)


def eye(w, h, shape, iris):
    """One eye shape for a character's eye mesh: the white, the iris and a highlight, or a closed
    or squeezed line, on a clear ground."""
    ink = "#2e2420"
    cx, cy, rx, ry = w / 2, h / 2, w * 0.4, h * 0.44
    sw = h * 0.09
    white = f'<ellipse cx="{cx}" cy="{cy}" rx="{rx}" ry="{ry}" fill="#ffffff" stroke="{ink}" stroke-width="{sw * 0.5}"/>'
    ball = (f'<ellipse cx="{cx}" cy="{cy + ry * 0.08}" rx="{rx * 0.6}" ry="{ry * 0.62}" fill="{iris}"/>'
            f'<ellipse cx="{cx}" cy="{cy + ry * 0.1}" rx="{rx * 0.32}" ry="{ry * 0.34}" fill="{ink}"/>'
            f'<circle cx="{cx - rx * 0.2}" cy="{cy - ry * 0.2}" r="{rx * 0.14}" fill="#ffffff"/>')
    line = 'fill="none" stroke="{0}" stroke-width="{1}" stroke-linecap="round" stroke-linejoin="round"'.format(ink, sw)
    clip = f'<clipPath id="lid"><ellipse cx="{cx}" cy="{cy}" rx="{rx}" ry="{ry}"/></clipPath>'
    if shape == "default":
        body = white + ball
    elif shape == "blink":
        body = f'<path d="M{cx - rx},{cy} Q{cx},{cy + ry * 0.35} {cx + rx},{cy}" {line}/>'
    elif shape == "happy":
        body = f'<path d="M{cx - rx},{cy + ry * 0.3} Q{cx},{cy - ry * 0.9} {cx + rx},{cy + ry * 0.3}" {line}/>'
    elif shape == "squint":
        body = f'<path d="M{cx - rx},{cy - ry * 0.5} L{cx + rx * 0.5},{cy} L{cx - rx},{cy + ry * 0.5}" {line}/>'
    elif shape == "sad":
        body = (clip + white + ball + f'<path clip-path="url(#lid)" d="M{cx - rx * 1.1},{cy - ry * 1.1} L{cx + rx * 1.1},{cy - ry * 1.1} '
                f'L{cx + rx * 1.1},{cy - ry * 0.7} L{cx - rx * 1.1},{cy - ry * 0.05} Z" fill="#5b3f80"/>'
                f'<path d="M{cx - rx * 1.0},{cy - ry * 0.05} L{cx + rx * 1.0},{cy - ry * 0.68}" {line}/>')
    elif shape == "sleep":
        body = f'<path d="M{cx - rx},{cy - ry * 0.1} Q{cx},{cy + ry * 0.7} {cx + rx},{cy - ry * 0.1}" {line}/>'
    elif shape == "angry":
        body = (clip + white + ball + f'<path clip-path="url(#lid)" d="M{cx - rx * 1.1},{cy - ry * 1.1} L{cx + rx * 1.1},{cy - ry * 1.1} '
                f'L{cx + rx * 1.1},{cy - ry * 0.05} L{cx - rx * 1.1},{cy - ry * 0.7} Z" fill="#5b3f80"/>'
                f'<path d="M{cx - rx * 1.0},{cy - ry * 0.68} L{cx + rx * 1.0},{cy - ry * 0.05}" {line}/>')
    elif shape == "wut":
        body = (f'<ellipse cx="{cx}" cy="{cy}" rx="{rx}" ry="{ry}" fill="#ffffff" stroke="{ink}" stroke-width="{sw * 0.5}"/>'
                f'<circle cx="{cx}" cy="{cy}" r="{rx * 0.16}" fill="{ink}"/>')
    elif shape == "love":
        k = min(rx, ry)
        body = (f'<path d="M{cx},{cy + k * 0.85} C{cx - k * 1.6},{cy - k * 0.1} {cx - k * 0.7},{cy - k * 1.2} {cx},{cy - k * 0.35} '
                f'C{cx + k * 0.7},{cy - k * 1.2} {cx + k * 1.6},{cy - k * 0.1} {cx},{cy + k * 0.85} Z" fill="#e84a6f" stroke="{ink}" '
                f'stroke-width="{sw * 0.4}"/><circle cx="{cx - k * 0.4}" cy="{cy - k * 0.3}" r="{k * 0.13}" fill="#ffffff"/>')
    else:
        body = white + ball
    return _svg(w, h, body)


def switch_track(w, h):
    """The track of an on/off switch: a white pill with a soft inner shade, tinted by the switch."""
    r = h / 2 - 4
    defs = _grad("fill", "#e9e4dc", "#ffffff")
    body = (f'<rect x="4" y="4" width="{w - 8}" height="{h - 8}" rx="{r}" fill="url(#fill)" '
            f'stroke="#b9ae9f" stroke-width="4"/>')
    return _svg(w, h, body, defs)


def switch_knob(size):
    """The handle of an on/off switch: a white ball that casts a little shadow."""
    c = size / 2
    defs = _grad("ball", "#ffffff", "#ece6dc") + _BLUR.format(3)
    body = (f'<circle cx="{c}" cy="{c + 3}" r="{c - 6}" fill="#3b2a20" opacity="0.25" filter="url(#soft)"/>'
            f'<circle cx="{c}" cy="{c}" r="{c - 6}" fill="url(#ball)" stroke="#b9ae9f" stroke-width="3"/>')
    return _svg(size, size, body, defs)


# Particle pictures are tinted and drawn small: a barely-there white ground keeps the colour of
# their clear pixels white, so filtering does not pull a dark rim into the soft edge.
def _white_ground(size):
    return f'<rect width="{size}" height="{size}" fill="#ffffff" fill-opacity="0.004"/>'


def glow(size):
    """A soft white dot that fades to nothing at its rim: the usual particle, tinted by its system."""
    c = size / 2
    defs = ('<radialGradient id="g" cx="0.5" cy="0.5" r="0.5">'
            '<stop offset="0" stop-color="#ffffff" stop-opacity="1"/>'
            '<stop offset="0.45" stop-color="#ffffff" stop-opacity="0.8"/>'
            '<stop offset="1" stop-color="#ffffff" stop-opacity="0"/></radialGradient>')
    return _svg(size, size, _white_ground(size) + f'<circle cx="{c}" cy="{c}" r="{c}" fill="url(#g)"/>', defs)


def sparkle(size):
    """A white four-pointed twinkle with a soft halo."""
    import math
    c = size / 2
    r, w = size * 0.48, size * 0.16
    pts = []
    for i in range(8):
        a = math.pi / 4 * i
        d = r if i % 2 == 0 else w
        pts.append(f"{c + d * math.sin(a):.2f},{c - d * math.cos(a):.2f}")
    defs = ('<radialGradient id="h" cx="0.5" cy="0.5" r="0.5">'
            '<stop offset="0" stop-color="#ffffff" stop-opacity="0.7"/>'
            '<stop offset="1" stop-color="#ffffff" stop-opacity="0"/></radialGradient>')
    body = (_white_ground(size) + f'<circle cx="{c}" cy="{c}" r="{size * 0.3}" fill="url(#h)"/>'
            f'<polygon points="{" ".join(pts)}" fill="#ffffff" stroke-linejoin="round"/>')
    return _svg(size, size, body, defs)


def spinner(size, colour):
    """Eight round dots on a ring, fading from full to faint, that read as turning."""
    import math
    c = size / 2
    ring, dot = size * 0.36, size * 0.1
    body = _white_ground(size)
    for i in range(8):
        a = math.pi / 4 * i
        body += (f'<circle cx="{c + ring * math.sin(a):.2f}" cy="{c - ring * math.cos(a):.2f}" '
                 f'r="{dot * (1 - i * 0.05):.2f}" fill="{colour}" fill-opacity="{1 - i * 0.11:.2f}"/>')
    return _svg(size, size, body)



def fold_shadow(w, h, dark_side):
    """A soft shadow band, dark at one side and gone at the other: a page's shadow in a fold."""
    x1, x2 = ("1", "0") if dark_side == "right" else ("0", "1")
    defs = (f'<linearGradient id="s" x1="{x1}" y1="0" x2="{x2}" y2="0">'
            '<stop offset="0" stop-color="#3a2a1a" stop-opacity="0.7"/>'
            '<stop offset="1" stop-color="#3a2a1a" stop-opacity="0"/></linearGradient>')
    return _svg(w, h, f'<rect width="{w}" height="{h}" fill="#ffffff" fill-opacity="0.004"/>'
                      f'<rect width="{w}" height="{h}" fill="url(#s)"/>', defs)


DRAWINGS = {
    "glow": lambda a, c: glow(a["w"]),
    "fold-shadow": lambda a, c: fold_shadow(a["w"], a["h"], a.get("dark", "left")),
    "switch-track": lambda a, c: switch_track(a["w"], a["h"]),
    "switch-knob": lambda a, c: switch_knob(a["w"]),
    "sparkle": lambda a, c: sparkle(a["w"]),
    "spinner": lambda a, c: spinner(a["w"], c(a.get("colour", "white"))),
    "eye": lambda a, c: eye(a["w"], a["h"], a.get("shape", "default"), c(a.get("iris", "sun-deep"))),
    "robot-face": lambda a, c: robot_face(a["w"], a["h"], a.get("mood", "happy")),
    "mouth": lambda a, c: mouth(a["w"], a["h"], a.get("shape", "smile")),
    "button": lambda a, c: button(a["w"], a["h"], c(a.get("colour", "sun")), a.get("state", "normal"), a.get("label")),
    "ring": lambda a, c: ring(a["w"], a["h"], c(a.get("colour", "sun"))),
    "panel": lambda a, c: panel(a["w"], a["h"], c(a.get("colour", "cream")), c(a.get("edge", "wheat"))),
    "card": lambda a, c: card(a["w"], a["h"], c(a.get("colour", "paper")), c(a.get("edge", "wheat")), a.get("back", False)),
    "bubble": lambda a, c: bubble(a["w"], a["h"], c(a.get("colour", "white")), c(a.get("edge", "ink-soft")), a.get("tail", "left")),
    "tick": lambda a, c: mark(a["w"], c(a.get("colour", "leaf")), "tick"),
    "cross": lambda a, c: mark(a["w"], c(a.get("colour", "coral")), "cross"),
    "star": lambda a, c: star(a["w"], c(a.get("colour", "sun")), a.get("empty", False)),
    "coin": lambda a, c: coin(a["w"], c(a.get("colour", "sun"))),
    "logo": lambda a, c: logo(a["w"], a["h"], a.get("tagline")),
    "app-icon": lambda a, c: app_icon(a["w"]),
}
