"""The contact sheets of the kit for docs/content.md: characters, outfits, motions, the interface
kit and the scenery, each drawn from the baked assets by the same renderer as render.py."""

import os
import tempfile

from . import keys
from .sheet import sheet

ACTORS = "World/Physicals/Actors"
OUTFITS = f"{ACTORS}/Player/Outfits"
LOOKS = [
    ("Boy", "/GIRL/", ["HairShort", "BoyTshirt", "BoyShorts", "BoyTrainers"]),
    ("Girl", "/BOY/", ["HairPigtails", "GirlDress", "GirlShoes"]),
    ("Cap and hoodie", "/GIRL/", ["HairShort", "BoyHoodie", "BoyTrousers", "Wellies", "CapRed"]),
    ("Bob and glasses", "/BOY/", ["HairBob", "GirlTshirt", "GirlSkirt", "GirlShoes", "RoundGlasses"]),
    ("Sun hat", "/BOY/", ["HairPonytail", "GirlTshirt", "GirlLeggings", "BoyTrainers", "SunHat"]),
    ("Curls and crown", "/GIRL/", ["HairCurly", "BoyTshirt", "BoyTrousers", "BoyTrainers", "Crown"]),
    ("Beanie", "/BOY/", ["HairBob", "BoyHoodie", "GirlLeggings", "Wellies", "Beanie"]),
    ("Party", "/GIRL/", ["HairCurly", "GirlTshirt", "BoyShorts", "BoyTrainers", "PartyHat"]),
]
ANIMALS = [("Bud the bulldog", "Bulldog", None), ("Sally the squirrel", "Squirrel", None),
           ("Stella the stork", "Stork", None), ("Olly the otter", "Otter", None),
           ("Milton the mole", "Mole", None), ("Rusty the robot", "Robot", None), ("Bart the bat", "Bat", None),
           ("Monkey (boy)", "Monkey", "monkey_girl_mesh"), ("Monkey (girl)", "Monkey", "monkey_boy_mesh")]
MOTIONS = [("Idle", 0.6), ("Walk", 0.2), ("Run", 0.12), ("Wave", 0.3), ("Talk", 0.5), ("Cheer", 0.3), ("Jump", 0.4),
           ("Sad", 1.0), ("Sit", 0.5), ("Point", 0.5), ("Dance", 0.25), ("PickUp", 0.6), ("Clap", 0.15), ("Think", 0.5)]


def _asset(r, ref, ext):
    return r.path(f"{keys.ASSET_ROOT}/{ref}{ext}")


def _kid(r, look, hide):
    return [_asset(r, f"{ACTORS}/Player/Models/Kid", ".glb")] + [_asset(r, f"{OUTFITS}/{i}", ".glb") for i in look], \
        (lambda p: hide not in p)


def write_all(r, out_dir):
    os.makedirs(out_dir, exist_ok=True)
    written = []
    with tempfile.TemporaryDirectory() as tmp:
        def frame(name, files, show=None, clip=None, t=0.0, size=(240, 280)):
            path = os.path.join(tmp, f"{len(os.listdir(tmp))}.png")
            r.model_strip(files, path, clip, 1, size, show, start=t)
            return name, path

        items = [frame(label, *_kid(r, look, hide)) for label, hide, look in LOOKS[:2]]
        for label, name, hide in ANIMALS:
            show = (lambda p, h=hide: h not in p) if hide else None
            items.append(frame(label, [_asset(r, f"{ACTORS}/{name}/Models/{name}", ".glb")], show))
        written.append(_sheet(items, out_dir, "characters.png", "The characters", 6, (200, 240)))

        items = [frame(label, *_kid(r, look, hide)) for label, hide, look in LOOKS]
        written.append(_sheet(items, out_dir, "outfits.png", "The child: bodies, hair, clothes and hats", 4, (200, 240)))

        files, show = _kid(r, LOOKS[0][2], LOOKS[0][1])
        items = [frame(clip, files, show, clip, t, (200, 240)) for clip, t in MOTIONS]
        written.append(_sheet(items, out_dir, "motions.png", "Shared motions (on the child)", 7, (160, 200)))

        kit = os.path.join(tmp, "sampler.png")
        r.template(f"{keys.ASSET_ROOT}/Common/UI/KitSampler.mould", kit)
        written.append(_scaled(kit, os.path.join(out_dir, "ui-kit.png"), 0.75))

        pieces = []
        for folder in ("Common/UIKit", "World/Physicals/Actors/Robot/Faces"):
            base = r.path(f"{keys.ASSET_ROOT}/{folder}")
            pieces += [(f[:-4], os.path.join(base, f)) for f in sorted(os.listdir(base)) if f.endswith(".png")]
        written.append(_sheet(pieces, out_dir, "ui-pieces.png", "Interface pieces", 8, (150, 130)))

        icons = r.path(f"{keys.ASSET_ROOT}/World/Physicals/ActorIcons")
        eyes = r.path(f"{keys.ASSET_ROOT}/{ACTORS}/Bat/Customization/EyeTextures")
        items = [(f[:-4], os.path.join(icons, f)) for f in sorted(os.listdir(icons)) if f.endswith(".png")]
        items += [(f[3:-4], os.path.join(eyes, f)) for f in sorted(os.listdir(eyes)) if f.endswith(".png")]
        written.append(_sheet(items, out_dir, "icons.png", "Name-tag icons and the bat's eyes", 9, (130, 130)))

        mouths = r.path(f"{keys.ASSET_ROOT}/{ACTORS}/Player/Customization/MouthTextures")
        items = [(f[5:-4], os.path.join(mouths, f)) for f in sorted(os.listdir(mouths)) if f.endswith(".png")]
        written.append(_sheet(items, out_dir, "mouths.png", "Mouth shapes", 10, (110, 70)))

        meadow = f"{keys.ASSET_ROOT}/Areas/Meadow.scene"
        if os.path.isfile(r.path(meadow)):
            out = os.path.join(out_dir, "meadow.png")
            r.scene(meadow, out, (720, 440))
            written.append(out)

        scenery = r.path(f"{keys.ASSET_ROOT}/World/Physicals/Environment/Models")
        if os.path.isdir(scenery):
            items = [frame(f[:-4], [os.path.join(scenery, f)], size=(200, 200))
                     for f in sorted(os.listdir(scenery)) if f.endswith(".glb")]
            written.append(_sheet(items, out_dir, "scenery.png", "Scenery", 7, (150, 150)))
    return written


def _sheet(items, out_dir, name, title, columns, cell):
    out = os.path.join(out_dir, name)
    sheet(items, out, columns=columns, cell=cell, title=title)
    return out


def _scaled(src, out, k):
    from . import pictures
    import base64
    w, h = _size(src)
    data = base64.b64encode(open(src, "rb").read()).decode()
    svg = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w * k}" height="{h * k}">'
           f'<image width="{w * k}" height="{h * k}" href="data:image/png;base64,{data}"/></svg>')
    pictures.rasterise(svg, out)
    return out


def _size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    return int.from_bytes(head[16:20], "big"), int.from_bytes(head[20:24], "big")
