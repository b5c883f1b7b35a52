"""Makes the videos of the class library: for each video of content/_livevideos, the folder
<output>/LiveVideos/<Video>/ with the video in three sizes (sd.mp4, hd.mp4 and uhd.mp4), as the
content network serves them. Each scene is a picture of the picture set on the sky with its line
written beneath, held while the narrator reads the line; ffmpeg joins the scenes and the voice.
The pictures, the clips and the videos go through the content-hash cache."""

import functools
import json
import os
import re
import subprocess
import sys
import tempfile
import wave

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from wfbake import build, doc, pictures, sounds  # noqa: E402
from wfbake.build import digest, write_if_changed  # noqa: E402

fail = functools.partial(build.fail, "live videos")

# The drawn size of a scene, and the three sizes served: standard, high and the highest.
SCENE_SIZE = (960, 540)
SIZES = {"sd": (480, 270), "hd": (640, 360), "uhd": (960, 540)}
FRAME_RATE = 12
# Silence after each line before the next scene.
PAUSE = 0.6
SKY_TOP, SKY_BOTTOM = "#8fd3ff", "#fdf6e3"


def escape(text):
    return text.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")


def scene_svg(name, line, where):
    """The scene's picture in the middle of a sky, its line in large letters beneath."""
    width, height = SCENE_SIZE
    svg = pictures.icon_svg(name, where)
    box = re.search(r'viewBox="([^"]+)"', svg).group(1)
    body = svg[svg.index(">") + 1:svg.rindex("</svg>")]
    size = height * 0.56
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
            f'viewBox="0 0 {width} {height}"><defs><linearGradient id="sky" x1="0" y1="0" x2="0" y2="1">'
            f'<stop offset="0" stop-color="{SKY_TOP}"/><stop offset="1" stop-color="{SKY_BOTTOM}"/>'
            f'</linearGradient></defs><rect width="{width}" height="{height}" fill="url(#sky)"/>'
            f'<svg x="{(width - size) / 2}" y="{height * 0.07}" width="{size}" height="{size}" '
            f'viewBox="{box}">{body}</svg>'
            f'<text x="{width / 2}" y="{height * 0.9}" text-anchor="middle" font-family="Andika" '
            f'font-size="{height * 0.09}" fill="#3b2f2f">{escape(line)}</text></svg>')


def seconds_of(path):
    with wave.open(path, "rb") as clip:
        return clip.getnframes() / float(clip.getframerate())


def run(cmd, where):
    try:
        subprocess.run(cmd, check=True, capture_output=True)
    except FileNotFoundError:
        raise doc.ContentError(where, f"{cmd[0]} is missing (scripts/setup installs it)")
    except subprocess.CalledProcessError as e:
        raise doc.ContentError(where, f"{cmd[0]} failed: {e.stderr.decode(errors='replace').strip()[-400:]}")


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
    cache = os.path.join(args.cache, "live-videos")
    os.makedirs(cache, exist_ok=True)
    root = os.path.join(args.output, "LiveVideos")
    videos = sorted(f for f in os.listdir(args.source) if f.endswith(".yaml"))
    for filename in videos:
        where = os.path.join(args.source, filename)
        video = doc.parse(where)
        name = filename[:-len(".yaml")]
        if not isinstance(video, dict) or not video.get("scenes"):
            fail(f"{where}: a video needs its scenes")
        scenes = []
        for scene in video["scenes"]:
            if not isinstance(scene, dict) or not scene.get("picture") or not scene.get("line"):
                fail(f"{where}: each scene needs a picture and a line")
            svg = scene_svg(scene["picture"], scene["line"], where)
            png = os.path.join(cache, digest("scene", svg) + ".png")
            if not os.path.isfile(png):
                pictures.rasterise(svg, png + ".tmp", *SCENE_SIZE, where)
                os.replace(png + ".tmp", png)
            clip = os.path.join(cache, digest("clip", scene["line"], json.dumps(narrator, sort_keys=True)) + ".wav")
            if not os.path.isfile(clip):
                sounds.speak(scene["line"], narrator, clip + ".tmp.wav")
                os.replace(clip + ".tmp.wav", clip)
            scenes.append((png, clip))
        folder = os.path.join(root, name)
        key = digest("video", FRAME_RATE, PAUSE, json.dumps(SIZES), *[p + c for p, c in scenes],
                     *[open(p, "rb").read().hex()[:64] + open(c, "rb").read().hex()[:64] for p, c in scenes])
        for quality, (width, height) in SIZES.items():
            made = os.path.join(cache, f"{key}-{quality}.mp4")
            if not os.path.isfile(made):
                with tempfile.TemporaryDirectory() as tmp:
                    listing, voices = [], []
                    for i, (png, clip) in enumerate(scenes):
                        hold = seconds_of(clip) + PAUSE
                        listing += [f"file '{png}'", f"duration {hold:.3f}"]
                        padded = os.path.join(tmp, f"voice{i}.wav")
                        run(["sox", clip, "-r", "44100", "-c", "1", padded, "pad", "0", f"{PAUSE:.3f}"], where)
                        voices.append(padded)
                    # The last picture is named again so that its duration counts.
                    listing.append(f"file '{scenes[-1][0]}'")
                    with open(os.path.join(tmp, "scenes.txt"), "w") as out:
                        out.write("\n".join(listing) + "\n")
                    voice = os.path.join(tmp, "voice.wav")
                    run(["sox", *voices, voice], where)
                    run(["ffmpeg", "-nostdin", "-loglevel", "error", "-y", "-f", "concat", "-safe", "0",
                         "-i", os.path.join(tmp, "scenes.txt"), "-i", voice,
                         "-vf", f"fps={FRAME_RATE},scale={width}:{height},format=yuv420p",
                         "-c:v", "mpeg4", "-q:v", "4", "-c:a", "aac", "-b:a", "64k", "-shortest",
                         "-map_metadata", "-1", "-fflags", "+bitexact", "-flags:v", "+bitexact",
                         "-flags:a", "+bitexact", "-movflags", "+faststart", made + ".tmp.mp4"], where)
                    os.replace(made + ".tmp.mp4", made)
            write_if_changed(os.path.join(folder, f"{quality}.mp4"), open(made, "rb").read())
    if args.stamp:
        write_if_changed(args.stamp, f"{len(videos)} videos\n".encode())
    print(f"live videos: {len(videos)} videos")


if __name__ == "__main__":
    try:
        main(sys.argv[1:])
    except (doc.ContentError, sounds.SoundError) as error:
        fail(str(error))
