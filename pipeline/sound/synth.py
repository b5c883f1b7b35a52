"""The sound banks' recipes: spoken lines, tunes from note text, ambiences and effects, each
made from a small recipe and cached under the hash of the recipe. Speaking, rendering tunes,
levelling and writing go through the content's synthesiser (wfbake/sounds.py); the families of
bank effects and ambiences below are the banks' own."""

import hashlib
import json
import os
import shutil
import sys
import tempfile

import numpy as np

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

from wfbake import sounds  # noqa: E402

RATE = 22050
VERSION = "1"
# FluidSynth's own master gain: the banks' tunes are rendered at it.
TUNE_GAIN = 0.2


def recipe_key(recipe):
    return hashlib.sha256((VERSION + json.dumps(recipe, sort_keys=True, ensure_ascii=False)).encode()).hexdigest()


def level(source, target, pitch=0):
    """Mono at the banks' rate, pitched for the speaker and levelled, as Ogg Vorbis."""
    sounds.level(source, target, ["pitch", str(pitch)] if pitch else [], trim=False, rate=RATE)


def speech(recipe, out, work):
    raw = os.path.join(work, "raw.wav")
    if recipe["lang"].startswith("en") and recipe["voice"] in ("slt", "rms", "awb"):
        sounds.say(recipe["text"], "flite", recipe["voice"], recipe["lang"], raw)
    else:
        sounds.say(recipe["text"], "espeak", None, recipe["lang"], raw)
    level(raw, out, recipe.get("pitch", 0))


def tune(recipe, out, work):
    """One part on the recipe's instrument, each note held for its whole length, with a beat of
    silence after the last so that a song's loop ends on the beat."""
    raw = os.path.join(work, "tune.wav")
    part = {"notes": recipe["notes"], "instrument": recipe.get("program", 0), "velocity": 96}
    beats = sum(b for _, b in sounds.parse_notes(recipe["notes"]))
    midi = sounds.midi_file([part], recipe.get("tempo", 120), gate=1.0, end=beats + 1)
    sounds.render_midi(midi, raw, RATE, TUNE_GAIN)
    level(raw, out, recipe.get("pitch", 0))


def envelope(n, attack=0.005, release=0.05):
    t = np.arange(n) / RATE
    env = np.minimum(1, t / max(attack, 1e-4))
    tail = np.clip((n / RATE - t) / max(release, 1e-4), 0, 1)
    return env * tail


def _soft_noise(rng, n, width):
    noise = rng.standard_normal(n + 2 * width)
    return np.convolve(noise, np.ones(width) / width, mode="same")[width:width + n]


def _events(rng, n, count, make):
    """`count` short sounds at random places of a loop of `n` samples; one may wrap round."""
    s = np.zeros(n)
    for _ in range(count):
        at = int(rng.uniform(0, n))
        part = make()
        idx = (at + np.arange(len(part))) % n
        s[idx] += part
    return s


def ambience(flavour, rng, n):
    """Four seconds of a place: birds in trees, a crackling fire, a kitchen's hum and clinks,
    running water, a room's quiet, wind, or a cave's drips."""
    t = np.arange(n) / RATE
    swell = 0.7 + 0.3 * np.sin(2 * np.pi * t / 4)
    if flavour == "birds":
        def chirp():
            m = int(RATE * rng.uniform(0.06, 0.12))
            u = np.arange(m) / RATE
            f0 = rng.uniform(2600, 4200)
            f = f0 * (1 + 0.25 * np.sin(2 * np.pi * rng.uniform(18, 30) * u))
            return np.sin(2 * np.pi * np.cumsum(f) / RATE) * np.hanning(m) * rng.uniform(0.3, 0.6)
        return _soft_noise(rng, n, 40) * 1.5 * swell + _events(rng, n, 9, chirp)
    if flavour == "fire":
        def crackle():
            m = int(RATE * rng.uniform(0.005, 0.03))
            return rng.standard_normal(m) * np.exp(-np.arange(m) / (m / 4)) * rng.uniform(0.3, 1.0)
        rumble = _soft_noise(rng, n, 200) * 6 * (0.8 + 0.2 * np.sin(2 * np.pi * t / 2))
        return rumble + _events(rng, n, 60, crackle)
    if flavour == "kitchen":
        hum = 0.12 * np.sin(2 * np.pi * 100 * t) + 0.06 * np.sin(2 * np.pi * 200 * t)
        def clink():
            m = int(RATE * 0.3)
            u = np.arange(m) / RATE
            f = rng.uniform(1800, 3200)
            return (np.sin(2 * np.pi * f * u) + 0.5 * np.sin(2 * np.pi * f * 2.7 * u)) * np.exp(-u * 18) * 0.35
        return hum + _soft_noise(rng, n, 80) * 1.2 + _events(rng, n, 3, clink)
    if flavour == "water":
        # A brook: noise whose colour and loudness wander quickly.
        wander = 0.6 + 0.4 * np.abs(np.sin(2 * np.pi * t * 3.1) * np.sin(2 * np.pi * t * 1.3 + 1))
        return (_soft_noise(rng, n, 6) * 2.2 + _soft_noise(rng, n, 30) * 2.5) * wander
    if flavour == "room":
        return _soft_noise(rng, n, 300) * 5 + 0.03 * np.sin(2 * np.pi * 60 * t)
    if flavour == "cave":
        def drip():
            m = int(RATE * 0.5)
            u = np.arange(m) / RATE
            f = rng.uniform(900, 1500) * (1 + 0.6 * np.exp(-u * 40))
            ping = np.sin(2 * np.pi * np.cumsum(f) / RATE) * np.exp(-u * 10) * 0.5
            echo = np.zeros(m)
            lag = int(RATE * 0.12)
            echo[lag:] = ping[:-lag] * 0.4
            return ping + echo
        return _soft_noise(rng, n, 250) * 5 * swell + _events(rng, n, 4, drip)
    if flavour == "wind":
        gust = 0.5 + 0.5 * np.sin(2 * np.pi * t / 4) ** 2
        return _soft_noise(rng, n, 120) * 6 * gust
    return _soft_noise(rng, n, 60) * 4 * swell


def effect(recipe, out, work):
    """A family of synthesised effects; `variant` shifts pitch and length a little."""
    rng = np.random.default_rng(recipe.get("seed", 0))
    family, variant = recipe["family"], recipe.get("variant", 0)
    shift = 2 ** (((variant * 5) % 12 - 6) / 24)
    if family == "chime":
        parts = []
        for i, f in enumerate([523.25, 659.25, 783.99, 1046.5]):
            n = int(RATE * 0.35)
            t = np.arange(n) / RATE
            tone = np.sin(2 * np.pi * f * shift * t) * np.exp(-t * 6)
            parts.append(np.concatenate([np.zeros(int(i * 0.07 * RATE)), tone]))
        length = max(len(p) for p in parts)
        s = sum(np.pad(p, (0, length - len(p))) for p in parts)
    elif family == "sad":
        n = int(RATE * 0.6)
        t = np.arange(n) / RATE
        f = 330 * shift * (1 - 0.4 * t / t[-1])
        s = np.sin(2 * np.pi * np.cumsum(f) / RATE) * envelope(n, 0.01, 0.2)
    elif family in ("thud", "step"):
        n = int(RATE * (0.12 if family == "step" else 0.25))
        t = np.arange(n) / RATE
        noise = rng.standard_normal(n)
        low = np.convolve(noise, np.ones(24) / 24, mode="same")
        s = (low * 3 + np.sin(2 * np.pi * 90 * shift * t)) * np.exp(-t * 30)
    elif family == "whoosh":
        n = int(RATE * 0.4 * shift)
        noise = rng.standard_normal(n)
        width = np.linspace(40, 4, n).astype(int)
        s = np.array([noise[max(0, i - w):i + 1].mean() for i, w in enumerate(width)]) * np.hanning(n) * 4
    elif family == "pop":
        n = int(RATE * 0.12)
        t = np.arange(n) / RATE
        f = 900 * shift * np.exp(-t * 25) + 200
        s = np.sin(2 * np.pi * np.cumsum(f) / RATE) * envelope(n, 0.001, 0.06)
    elif family == "click":
        n = int(RATE * 0.05)
        t = np.arange(n) / RATE
        s = np.sin(2 * np.pi * 1800 * shift * t) * np.exp(-t * 120)
    elif family == "boing":
        n = int(RATE * 0.45)
        t = np.arange(n) / RATE
        f = 220 * shift * (1 + 0.5 * np.sin(2 * np.pi * 9 * t) * np.exp(-t * 5))
        s = np.sin(2 * np.pi * np.cumsum(f) / RATE) * np.exp(-t * 5)
    elif family == "chatter":
        # A character's babble: a few syllables of a vowel-like buzz.
        parts = []
        for k in range(3 + variant % 3):
            n = int(RATE * 0.11)
            t = np.arange(n) / RATE
            f0 = 260 * shift * (1 + 0.2 * rng.standard_normal())
            buzz = sum(np.sin(2 * np.pi * f0 * h * t) / h for h in range(1, 6))
            parts.append(buzz * np.hanning(n))
            parts.append(np.zeros(int(RATE * 0.03)))
        s = np.concatenate(parts) * 0.5
    elif family == "ambience":
        # A loop of the place's own sound over a soft bed of filtered noise, equal at both ends.
        n = RATE * 4
        s = ambience(recipe.get("flavour", "air"), rng, n)
        fade = int(RATE * 0.05)
        s[:fade] = s[:fade] * np.linspace(0, 1, fade) + s[-fade:] * np.linspace(1, 0, fade)
        s = s[:n - fade]
    else:  # blip
        n = int(RATE * 0.15)
        t = np.arange(n) / RATE
        s = np.sin(2 * np.pi * 660 * shift * t) * envelope(n, 0.003, 0.1)
    peak = np.max(np.abs(s)) or 1
    sounds.write_wav(out, s / peak * 0.7, RATE)


MAKERS = {"speech": (speech, ".ogg"), "tune": (tune, ".ogg"), "effect": (effect, ".wav")}


def make(recipe, cache):
    """The cached file for a recipe, made if it is missing."""
    maker, ext = MAKERS[recipe["kind"]]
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
