"""Sounds for the banks: spoken lines, tunes from note text, ambiences and effects, each made
from a small recipe. A recipe's result is cached under the hash of the recipe."""

import hashlib
import json
import os
import shutil
import struct
import subprocess
import tempfile
import wave

import numpy as np

RATE = 22050
SOUNDFONT = "/usr/share/sounds/sf2/FluidR3_GM.sf2"
VERSION = "1"


def recipe_key(recipe):
    return hashlib.sha256((VERSION + json.dumps(recipe, sort_keys=True, ensure_ascii=False)).encode()).hexdigest()


def write_wav(path, samples, rate=RATE):
    data = (np.clip(samples, -1, 1) * 32767).astype("<i2").tobytes()
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(data)


def run(args):
    subprocess.run(args, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def level(source, target, pitch=0):
    """Mono, the bank's rate, pitched for the speaker and levelled, as Ogg Vorbis."""
    args = ["sox", source, "-r", str(RATE), "-c", "1", target]
    if pitch:
        args += ["pitch", str(pitch)]
    args += ["norm", "-3"]
    run(args)


def speech(recipe, out, work):
    raw = os.path.join(work, "raw.wav")
    if recipe["lang"].startswith("en") and recipe["voice"] in ("slt", "rms", "awb"):
        run(["flite", "-voice", recipe["voice"], "-t", recipe["text"], "-o", raw])
    else:
        run(["espeak-ng", "-v", recipe["lang"], "-s", "150", "-w", raw, recipe["text"]])
    level(raw, out, recipe.get("pitch", 0))


# Tunes: "C4:1 E4:1 G4:2 -:1" is a note (or a rest) and its length in beats.
NOTES = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}


def midi_bytes(notes, tempo, program):
    events = bytearray()

    def var(n):
        out = [n & 0x7F]
        n >>= 7
        while n:
            out.insert(0, (n & 0x7F) | 0x80)
            n >>= 7
        return bytes(out)

    events += var(0) + bytes([0xC0, program])
    pending = 0
    for token in notes.split():
        name, _, beats = token.partition(":")
        ticks = int(float(beats or 1) * 480)
        if name == "-":
            pending += ticks
            continue
        pitch = 12 * (int(name[-1]) + 1) + NOTES[name[0]] + (1 if "#" in name else 0) - (1 if name[1:2] == "b" else 0)
        events += var(pending) + bytes([0x90, pitch, 96])
        events += var(ticks) + bytes([0x80, pitch, 0])
        pending = 0
    events += var(pending + 480) + bytes([0xFF, 0x2F, 0])
    micro = int(60_000_000 / tempo)
    tempo_event = var(0) + bytes([0xFF, 0x51, 3]) + micro.to_bytes(3, "big")
    track = tempo_event + bytes(events)
    return b"MThd" + struct.pack(">IHHH", 6, 0, 1, 480) + b"MTrk" + struct.pack(">I", len(track)) + track


def tune(recipe, out, work):
    mid = os.path.join(work, "tune.mid")
    raw = os.path.join(work, "tune.wav")
    with open(mid, "wb") as f:
        f.write(midi_bytes(recipe["notes"], recipe.get("tempo", 120), recipe.get("program", 0)))
    run(["fluidsynth", "-ni", "-q", "-F", raw, "-r", str(RATE), SOUNDFONT, mid])
    level(raw, out, recipe.get("pitch", 0))


def envelope(n, attack=0.005, release=0.05):
    t = np.arange(n) / RATE
    env = np.minimum(1, t / max(attack, 1e-4))
    tail = np.clip((n / RATE - t) / max(release, 1e-4), 0, 1)
    return env * tail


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
        # A loop: soft filtered noise with a slow swell, equal at both ends.
        n = RATE * 4
        noise = rng.standard_normal(n + 200)
        soft = np.convolve(noise, np.ones(60) / 60, mode="same")[100:100 + n]
        t = np.arange(n) / RATE
        s = soft * 4 * (0.7 + 0.3 * np.sin(2 * np.pi * t / 4))
        fade = int(RATE * 0.05)
        s[:fade] = s[:fade] * np.linspace(0, 1, fade) + s[-fade:] * np.linspace(1, 0, fade)
        s = s[:n - fade]
    else:  # blip
        n = int(RATE * 0.15)
        t = np.arange(n) / RATE
        s = np.sin(2 * np.pi * 660 * shift * t) * envelope(n, 0.003, 0.1)
    peak = np.max(np.abs(s)) or 1
    write_wav(out, s / peak * 0.7)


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
