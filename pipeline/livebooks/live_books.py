"""Makes the book folders of the class library's live books: for each book of content/_livebooks,
the folder <output>/LiveStorybooks/<Book>/ with its BookData.json, its pictures and its clips,
as the content network serves them. Pictures come from the picture set, clips are spoken in the
narrator's voice as 16-bit WAV, both through the content-hash cache."""

import functools
import json
import os
import re
import shutil
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from wfbake import build, doc, pictures, sounds  # noqa: E402
from wfbake.build import digest, write_if_changed  # noqa: E402

fail = functools.partial(build.fail, "live books")

SPREAD_SIZE = (1024, 512)
TITLE_SIZE = 512
BACKGROUND = "#fdf6e3"


def inner(svg):
    """The body and view box of one picture of the set."""
    box = re.search(r'viewBox="([^"]+)"', svg).group(1)
    body = svg[svg.index(">") + 1:svg.rindex("</svg>")]
    return box, body


def spread_svg(names, where):
    """The spread's pictures side by side on the page colour, one on each page."""
    width, height = SPREAD_SIZE
    parts = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
             f'viewBox="0 0 {width} {height}"><rect width="{width}" height="{height}" fill="{BACKGROUND}"/>']
    slot = width // max(1, len(names))
    # Above the middle: the page's lines stand over the bottom of the picture.
    size = min(slot, height) * 0.55
    for i, name in enumerate(names):
        box, body = inner(pictures.icon_svg(name, where))
        x = slot * i + (slot - size) / 2
        y = height * 0.08
        parts.append(f'<svg x="{x}" y="{y}" width="{size}" height="{size}" viewBox="{box}">{body}</svg>')
    return "".join(parts) + "</svg>"


def clip_name(text):
    """A clip's file name from its line: its words, then a short digest so no two lines share one."""
    words = re.sub(r"[^a-z0-9]+", "-", text.lower()).strip("-")[:32] or "line"
    return f"clips/{words}-{digest(text)[:8]}.wav"


def main(argv):
    import argparse
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--source", required=True)
    parser.add_argument("--content", required=True)
    parser.add_argument("--output", required=True)
    parser.add_argument("--cache", required=True)
    parser.add_argument("--stamp")
    args = parser.parse_args(argv)

    narrator = doc.parse(os.path.join(args.content, sounds.VOICES_FILE))["voices"]["Narrator"]
    cache = os.path.join(args.cache, "live-books")
    os.makedirs(cache, exist_ok=True)
    root = os.path.join(args.output, "LiveStorybooks")
    made = 0
    books = sorted(f for f in os.listdir(args.source) if f.endswith(".yaml"))
    for filename in books:
        where = os.path.join(args.source, filename)
        book = doc.parse(where)
        name = filename[:-len(".yaml")]
        folder = os.path.join(root, name)
        files = {}  # name in the folder -> cached file

        def picture(key, svg, width, height):
            cached = os.path.join(cache, digest("picture", svg, width, height) + ".png")
            if not os.path.isfile(cached):
                pictures.rasterise(svg, cached + ".tmp", width, height, where)
                os.replace(cached + ".tmp", cached)
            files[key] = cached

        def clip(text):
            key = clip_name(text)
            cached = os.path.join(cache, digest("clip", text, json.dumps(narrator, sort_keys=True)) + ".wav")
            if not os.path.isfile(cached):
                sounds.speak(text, narrator, cached + ".tmp.wav")
                os.replace(cached + ".tmp.wav", cached)
            files[key] = cached
            return key

        if not isinstance(book, dict) or not book.get("spreads"):
            fail(f"{where}: a book needs its spreads")
        picture("title.png", pictures.icon_svg(book["cover"], where), TITLE_SIZE, TITLE_SIZE)
        spreads = []
        for number, spread in enumerate(book["spreads"], 1):
            picture(f"spread{number}.png", spread_svg(spread["picture"], where), *SPREAD_SIZE)
            pages = {}
            for side in ("left", "right"):
                lines = spread.get(side) or []
                # Each line but the page's last closes its paragraph, so the lines stand apart.
                pages[side + "page"] = {"sentences": [
                    {"text": line + ("<br>" if n + 1 < len(lines) else ""), "audioclips": [clip(line)]}
                    for n, line in enumerate(lines)]}
            spreads.append({**pages, "image": f"spread{number}.png"})
        data = {"titleimage": "title.png", "spreads": spreads}
        write_if_changed(os.path.join(folder, "BookData.json"), (json.dumps(data, indent=2) + "\n").encode())
        for key, cached in files.items():
            write_if_changed(os.path.join(folder, key), open(cached, "rb").read())
        made += len(files)
    if args.stamp:
        write_if_changed(args.stamp, f"{len(books)} books, {made} files\n".encode())
    print(f"live books: {len(books)} books, {made} files")


if __name__ == "__main__":
    try:
        main(sys.argv[1:])
    except (doc.ContentError, sounds.SoundError) as error:
        fail(str(error))
