#!/usr/bin/env python3
"""Makes the pictures and sounds that the built-in curriculum's asset map names.

usage: curriculum_media.py --assets DIR --content DIR --cache DIR [--jobs N] [--stamp FILE]

Reads the mapping assets <assets>/Curriculum/Mappings/*.json and curriculumsounds.json (written by
build_curriculum.py) and writes, below <assets>/Curriculum:
  Pictures/<name>.png       every picture of the map, from the pinned picture set
  <sound key>.ogg           every sound key: words, sentences and storybook lines spoken in the
                            narrator's voice, or in the voice a key names (a classmate's, the robot's),
                            phonemes as the sound alone, then the sound in its example word
Results are kept in a content-hash cache, so a rebuild remakes only what changed, and a file is
rewritten only when its bytes change. Files that the map no longer names are removed.
"""
import concurrent.futures
import hashlib
import json
import os
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

from wfbake import doc, pictures, sounds  # noqa: E402
from wfbake.build import write_if_changed  # noqa: E402

# Bump when the way a picture or a sound is made changes.
VERSION = "1"
# Bump when only the way a sound is made changes (2: sox repeatable, so that a sound baked anywhere
# is the same).
SOUND_VERSION = "2"
PICTURE_SIZE = 256
SOUND_RATE = 22050
MEDIA_FOLDERS = ("Pictures", "words", "sentences", "phonemes", "narration")
# Checkouts that build at once share the cache: each process writes its own temporary file.
TMP_SUFFIX = f".{os.getpid()}.tmp.ogg"

# The phonics sounds in the speech synthesiser's phoneme notation, British English.
PHONEME_SYMBOLS = {
    "s": "s", "a": "a", "t": "t", "p": "p", "i": "I", "n": "n", "m": "m", "d": "d", "g": "g",
    "o": "0", "k": "k", "e": "E", "u": "V", "r": "r", "h": "h", "b": "b", "f": "f", "l": "l",
    "j": "dZ", "v": "v", "w": "w", "x": "ks", "y": "j", "z": "z", "kw": "kw", "ch": "tS",
    "sh": "S", "th": "T", "ng": "N", "ai": "eI", "ee": "i:", "igh": "aI", "oa": "@U", "oo": "u:",
    "uh": "U", "ar": "A:", "or": "O:", "ur": "3:", "ow": "aU", "oi": "OI", "ear": "i@",
    "air": "e@", "ure": "U@", "schwa": "@",
}


def fail(message):
    sys.exit(f"curriculum media: {message}")


def digest(*parts):
    h = hashlib.sha256(VERSION.encode())
    for p in parts:
        h.update(b"\0" + str(p).encode("utf-8"))
    return h.hexdigest()


def picture_names(mapping_rows):
    names = set()

    def walk(value):
        if isinstance(value, dict):
            for v in value.values():
                walk(v)
        elif isinstance(value, list):
            for v in value:
                walk(v)
        elif isinstance(value, str) and value.startswith("Pictures/") and value.endswith(".png"):
            names.add(value[len("Pictures/"):-len(".png")])

    walk(mapping_rows)
    return sorted(names)


def make_picture(name, out):
    pictures.rasterise(pictures.icon_svg(name, None), out, PICTURE_SIZE, PICTURE_SIZE, None)


def festival_batch(lines, voice, work):
    """Speaks (text, wav path) pairs in one synthesiser run: far quicker than one run a line."""
    script = os.path.join(work, "say.scm")
    with open(script, "w", encoding="utf-8") as f:
        f.write(f"(voice_{voice['voice']})\n")
        for text, path in lines:
            quoted = text.replace("\\", "\\\\").replace('"', '\\"')
            f.write(f'(utt.save.wave (utt.synth (Utterance Text "{quoted}")) "{path}" \'riff)\n')
    subprocess.run(["festival", "--batch", script], check=True, capture_output=True)


def voice_effects(voice):
    fx = []
    if voice.get("pitch"):
        fx += ["pitch", str(int(voice["pitch"]))]
    if voice.get("tempo") and float(voice["tempo"]) != 1.0:
        fx += ["tempo", "-s", str(float(voice["tempo"]))]
    return fx + ["pad", "0.05", "0.1"]


def speak_line(text, voice, out):
    """One line in a character's own voice and effects, at the curriculum's rate."""
    with tempfile.TemporaryDirectory(prefix="wf-curriculum-line-") as work:
        raw = os.path.join(work, "raw.wav")
        sounds.say(text, voice.get("engine", "flite"), voice.get("voice", "slt"), voice.get("language"), raw)
        effects = voice_effects(voice)[:-3] + [str(x) for x in voice.get("effects", [])] + ["pad", "0.05", "0.1"]
        sounds.level(raw, out, effects, True, SOUND_RATE)


def make_phoneme(key, text, out, work, voice):
    """The sound on its own, a short pause, then its example ("s ... s as in sun")."""
    symbol = PHONEME_SYMBOLS.get(key)
    if symbol is None:
        fail(f"no phoneme notation for the phonics sound '{key}'")
    alone, example = os.path.join(work, "alone.wav"), os.path.join(work, "example.wav")
    sounds.phoneme(symbol, alone)
    festival_batch([(text, os.path.join(work, "example-raw.wav"))], voice, work)
    sounds.level(os.path.join(work, "example-raw.wav"), example, voice_effects(voice))
    sounds._run([*sounds.SOX, alone, example, "-r", str(SOUND_RATE), "-c", "1", out, "pad", "0", "0.05"])


def main(argv):
    import argparse
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--assets", required=True)
    parser.add_argument("--content", required=True)
    parser.add_argument("--cache", required=True)
    parser.add_argument("--jobs", type=int, default=3)
    parser.add_argument("--stamp")
    args = parser.parse_args(argv)

    root = os.path.join(args.assets, "Curriculum")
    try:
        mappings = os.path.join(root, "Mappings")
        rows = [json.load(open(os.path.join(mappings, name), encoding="utf-8"))
                for name in sorted(os.listdir(mappings)) if name.endswith(".json")]
        spoken = json.load(open(os.path.join(root, "curriculumsounds.json"), encoding="utf-8"))
    except (OSError, json.JSONDecodeError) as error:
        fail(f"the curriculum must be written first: {error}")
    voices = doc.parse(os.path.join(args.content, sounds.VOICES_FILE))["voices"]
    narrator = voices["Narrator"]
    cache = os.path.join(args.cache, "curriculum-media")
    os.makedirs(cache, exist_ok=True)

    wanted = {}  # output path below root -> cached file
    pictures_todo, lines_todo, phonemes_todo, voiced_todo = [], [], [], []
    icons_hash = hashlib.sha256(open(os.path.join(pictures.icon_dir(), "icons.json"), "rb").read()).hexdigest()
    for name in picture_names(rows):
        cached = os.path.join(cache, digest("picture", name, PICTURE_SIZE, icons_hash) + ".png")
        wanted[os.path.join("Pictures", name + ".png")] = cached
        if not os.path.isfile(cached):
            pictures_todo.append((name, cached))
    for entry in spoken:
        key, text, culture = entry["Key"], entry["Text"], entry["Culture"]
        if ".." in key.split("/") or key.startswith("/") or not key.split("/")[0] in MEDIA_FOLDERS:
            fail(f"the sound key '{key}' is not below the curriculum's sound folders")
        voice_name = entry.get("Voice", "Narrator")
        if voice_name not in voices:
            fail(f"the sound key '{key}' asks for the voice '{voice_name}', which {sounds.VOICES_FILE} lacks")
        voice = voices[voice_name]
        cached = os.path.join(cache, digest("sound", SOUND_VERSION, key, text, culture,
                                            json.dumps(voice, sort_keys=True)) + ".ogg")
        wanted[key + ".ogg"] = cached
        if os.path.isfile(cached):
            continue
        if culture == "phoneme":
            phonemes_todo.append((key, text, cached))
        elif voice_name == "Narrator":
            lines_todo.append((key, text, cached))
        else:
            voiced_todo.append((text, voice, cached))

    with tempfile.TemporaryDirectory(prefix="wf-curriculum-media-") as work:
        with concurrent.futures.ThreadPoolExecutor(max(1, args.jobs)) as pool:
            jobs = [pool.submit(make_picture, name, cached) for name, cached in pictures_todo]
            # Lines are spoken in a few long synthesiser runs, then levelled one by one.
            chunks = [lines_todo[i::max(1, args.jobs)] for i in range(max(1, args.jobs))]
            raw = {}
            for n, chunk in enumerate(c for c in chunks if c):
                folder = os.path.join(work, f"batch{n}")
                os.makedirs(folder)
                pairs = [(text, os.path.join(folder, f"{i}.wav")) for i, (_, text, _) in enumerate(chunk)]
                raw.update({cached: path for (_, _, cached), (_, path) in zip(chunk, pairs)})
                jobs.append(pool.submit(festival_batch, pairs, narrator, folder))
            for job in jobs:
                job.result()
            levelled = [pool.submit(sounds.level, path, cached + TMP_SUFFIX, voice_effects(narrator), True, SOUND_RATE)
                        for cached, path in raw.items()]
            for n, (key, text, cached) in enumerate(phonemes_todo):
                folder = os.path.join(work, f"phoneme{n}")
                os.makedirs(folder)
                levelled.append(pool.submit(make_phoneme, key.split("/")[-1], text, cached + TMP_SUFFIX, folder, narrator))
            # The characters' lines, each in its own voice, one synthesiser run a line.
            levelled += [pool.submit(speak_line, text, voice, cached + TMP_SUFFIX)
                         for text, voice, cached in voiced_todo]
            for job in levelled:
                job.result()
        for cached in list(raw) + [c for _, _, c in phonemes_todo] + [c for _, _, c in voiced_todo]:
            os.replace(cached + TMP_SUFFIX, cached)

    for relative, cached in wanted.items():
        write_if_changed(os.path.join(root, relative), open(cached, "rb").read())
    keep = {os.path.normpath(os.path.join(root, r)) for r in wanted}
    for folder in MEDIA_FOLDERS:
        for dirpath, _, files in os.walk(os.path.join(root, folder)):
            for f in files:
                if os.path.normpath(os.path.join(dirpath, f)) not in keep:
                    os.remove(os.path.join(dirpath, f))
    if args.stamp:
        write_if_changed(args.stamp, f"{len(wanted)} files\n".encode())
    print(f"curriculum media: {len(pictures_todo)} pictures and {len(lines_todo) + len(phonemes_todo) + len(voiced_todo)} sounds made, "
          f"{len(wanted)} in all")


if __name__ == "__main__":
    try:
        main(sys.argv[1:])
    except (doc.ContentError, sounds.SoundError, subprocess.CalledProcessError) as error:
        fail(str(error))
