"""The sound banks' recipes: spoken lines, tunes from note text, ambiences and effects, each
made from a small recipe and cached under the hash of the recipe. Speaking, rendering tunes,
levelling, effects and ambiences go through the content's synthesiser (wfbake/sounds.py)."""

import hashlib
import json
import os
import shutil
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

from wfbake import sounds  # noqa: E402

RATE = 22050
VERSION = "1"
# Effects and ambiences have been made by the content's synthesiser since their third version.
EFFECT_VERSION = "3"
# FluidSynth's own master gain: the banks' tunes are rendered at it.
TUNE_GAIN = 0.2


def recipe_key(recipe):
    version = VERSION + (EFFECT_VERSION if recipe["kind"] == "effect" else "")
    return hashlib.sha256((version + json.dumps(recipe, sort_keys=True, ensure_ascii=False)).encode()).hexdigest()


def level(source, target, pitch=0, tempo=1.0):
    """Mono at the banks' rate, pitched and paced for the speaker and levelled, as Ogg Vorbis."""
    effects = (["pitch", str(pitch)] if pitch else []) + (["tempo", "-s", str(tempo)] if tempo != 1.0 else [])
    sounds.level(source, target, effects, trim=False, rate=RATE)


def speech(recipe, out, work):
    raw = os.path.join(work, "raw.wav")
    if recipe["lang"].startswith("en") and recipe["voice"] in ("slt", "rms", "awb"):
        sounds.say(recipe["text"], "flite", recipe["voice"], recipe["lang"], raw)
    else:
        sounds.say(recipe["text"], "espeak", None, recipe["lang"], raw)
    level(raw, out, recipe.get("pitch", 0), float(recipe.get("tempo", 1.0)))


def tune(recipe, out, work):
    """One part on the recipe's instrument, each note held for its whole length, with a beat of
    silence after the last so that a song's loop ends on the beat."""
    raw = os.path.join(work, "tune.wav")
    part = {"notes": recipe["notes"], "instrument": recipe.get("program", 0), "velocity": 96}
    beats = sum(b for _, b in sounds.parse_notes(recipe["notes"]))
    midi = sounds.midi_file([part], recipe.get("tempo", 120), gate=1.0, end=beats + 1)
    sounds.render_midi(midi, raw, RATE, TUNE_GAIN)
    level(raw, out, recipe.get("pitch", 0))


def effect(recipe, out, work):
    """A bank's effect of a family, or the loop of a place, made by the content's synthesiser and
    levelled at the banks' rate; `variant` shifts the effect's pitch and length a little."""
    raw = os.path.join(work, "effect.wav")
    seed = recipe.get("seed", 0)
    if recipe["family"] == "ambience":
        sounds.ambience(recipe.get("flavour", "air"), raw, seed)
    else:
        variant = recipe.get("variant", 0)
        shift = 2 ** (((variant * 5) % 12 - 6) / 24)
        sounds.effect(recipe["family"], raw, pitch=shift, length=shift, seed=seed, variant=variant)
    sounds.level(raw, out, trim=False, rate=RATE)


def sung(recipe, out, work):
    """A nursery rhyme: its words sung on its tune over the tune played softly."""
    from wfbake import rhymes
    tempo, program, lines = rhymes.read({k: v for k, v in recipe.items() if k != "kind"}, "a sung rhyme")
    rhymes.sing(tempo, program, lines, out, RATE)


def silence(recipe, out, work):
    """A moment of nothing, for a choice that sings nothing."""
    import numpy as np
    sounds.write_wav(out, np.zeros(int(RATE * recipe.get("ms", 50) / 1000)), rate=RATE)


MAKERS = {"silence": (silence, ".wav"), "speech": (speech, ".ogg"), "tune": (tune, ".ogg"), "effect": (effect, ".wav"), "sung": (sung, ".ogg")}


def extension(recipe):
    """The file a recipe is baked to. A place's loop is Ogg Vorbis, as speech and music are: the
    game keeps a compressed sound of its length as its file's bytes and decodes it as it plays,
    where a WAV loop is held decoded (170 KiB each) for as long as its bank is loaded."""
    if recipe["kind"] == "effect" and recipe.get("family") == "ambience":
        return ".ogg"
    return MAKERS[recipe["kind"]][1]


def make(recipe, cache):
    """The cached file for a recipe, made if it is missing."""
    maker = MAKERS[recipe["kind"]][0]
    ext = extension(recipe)
    key = recipe_key(recipe)
    path = os.path.join(cache, key[:2], key + ext)
    if os.path.exists(path):
        return path
    os.makedirs(os.path.dirname(path), exist_ok=True)
    work = tempfile.mkdtemp(prefix="wf-sound-")
    try:
        tmp = os.path.join(work, "out" + ext)
        maker(recipe, tmp, work)
        shutil.move(tmp, path)
    finally:
        shutil.rmtree(work, ignore_errors=True)
    return path
