"""Sound synthesis: spoken lines, single phonemes, interface effects and tunes, as 16-bit mono
WAV files levelled to one loudness. The content kinds .voice.yaml, .sfx.yaml and .tune.yaml bake
through here, and the sound banks' recipes (pipeline/sound/synth.py) speak, render their tunes and
effects, level and write through the same functions.

    speak(text, voice, out)            a line in a character's voice (content/_kit/voices.yaml)
    say(text, engine, voice, language, out)   the synthesiser's raw line, not yet levelled
    phoneme(symbol, out, language)     one phoneme, e.g. "k" or "ae"
    effect(kind, out, **params)        tap, pop, whoosh, chime, coin, sparkle, success, oops, click, boing,
                                       and the banks' sad, thud, step, chatter and blip
    ambience(flavour, out, seed)       a seamless loop of a place: birds, fire, water, wind...
    tune(notes, out, ...)              note text through FluidSynth; loop=True makes a seamless loop
    midi_file(parts, tempo), render_midi(midi, out)   the note text as MIDI, and its rendering

Every external tool gets its arguments as a list (never through a shell) and the text of a line
through a file or an argument, so content text cannot change the command.
"""

import math
import os
import struct
import subprocess
import tempfile
import wave

import numpy as np

RATE = 44100
LEVEL_DB = -3.0
# sox in repeatable mode: otherwise the dither that it adds where it lowers a sound's precision is
# drawn afresh on every run, and the same inputs bake a different sound on every machine (the
# speech judge hears the narrator's lines differently for it).
SOX = ("sox", "-R")
VOICES_FILE = "_kit/voices.yaml"
SOUNDFONTS = ("/usr/share/sounds/sf2/FluidR3_GM.sf2", "/usr/share/sounds/sf2/default-GM.sf2")


class SoundError(Exception):
    pass


def _run(cmd, **kw):
    try:
        return subprocess.run(cmd, check=True, capture_output=True, **kw)
    except FileNotFoundError:
        raise SoundError(f"{cmd[0]} is not installed (scripts/setup installs it)")
    except subprocess.CalledProcessError as e:
        raise SoundError(f"{cmd[0]} failed: {e.stderr.decode(errors='replace').strip()[-300:]}")


def write_wav(path, samples, rate=RATE):
    """Float samples in -1..1 as a 16-bit mono WAV."""
    data = (np.clip(samples, -1, 1) * 32767).astype("<i2").tobytes()
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(data)


def read_wav(path):
    with wave.open(path, "rb") as w:
        frames = w.readframes(w.getnframes())
        width, channels, rate = w.getsampwidth(), w.getnchannels(), w.getframerate()
    if width != 2:
        raise SoundError(f"{path}: only 16-bit WAV files are read")
    x = np.frombuffer(frames, dtype="<i2").astype(np.float64) / 32768
    if channels > 1:
        x = x.reshape(-1, channels).mean(axis=1)
    return x, rate


def level(src, out, effects=(), trim=True, rate=RATE):
    """Resample to mono at `rate` (44.1 kHz), apply sox effects, trim the silence at both ends,
    normalise. The output's extension picks the format: 16-bit WAV, or Ogg Vorbis for ".ogg"."""
    depth = [] if out.endswith(".ogg") else ["-b", "16"]
    cmd = [*SOX, src, "-r", str(rate), "-c", "1", *depth, out] + list(effects)
    if trim:
        cmd += ["silence", "1", "0.01", "0.3%", "reverse", "silence", "1", "0.01", "0.3%", "reverse"]
    cmd += ["norm", str(LEVEL_DB)]
    _run(cmd)


# --- voices -----------------------------------------------------------------------------------

def voice_table(ctx):
    data = ctx.load(VOICES_FILE)
    return data.get("voices", {}) if isinstance(data, dict) else {}


def say(text, engine, voice, language, out):
    if engine == "festival":
        with tempfile.NamedTemporaryFile("w", suffix=".txt", delete=False, encoding="utf-8") as f:
            f.write(text)
            txt = f.name
        try:
            _run(["text2wave", "-eval", f"(voice_{voice})", txt, "-o", out])
        finally:
            os.remove(txt)
    elif engine == "flite":
        _run(["flite", "-voice", voice, "-t", text, "-o", out])
    elif engine == "espeak":
        _run(["espeak-ng", "-v", language or "en-gb", "-s", "150", "-w", out, "--", text])
    else:
        raise SoundError(f"unknown speech engine '{engine}' (festival, flite, espeak)")


def speak(text, voice, out, language=None):
    """One spoken line. `voice` is a mapping: engine, voice, pitch (cents), tempo, effects."""
    if not text or not text.strip():
        raise SoundError("a spoken line needs text")
    with tempfile.TemporaryDirectory() as tmp:
        raw = os.path.join(tmp, "raw.wav")
        say(text, voice.get("engine", "flite"), voice.get("voice", "slt"), language or voice.get("language"), raw)
        fx = []
        if voice.get("pitch"):
            fx += ["pitch", str(int(voice["pitch"]))]
        if voice.get("tempo") and float(voice["tempo"]) != 1.0:
            fx += ["tempo", "-s", str(float(voice["tempo"]))]
        fx += [str(x) for x in voice.get("effects", [])]
        fx += ["pad", "0.05", "0.1"]
        level(raw, out, fx)


def phoneme(symbol, out, language="en-gb"):
    """A single phoneme spoken on its own, in espeak's phoneme notation ("k", "a", "S")."""
    with tempfile.TemporaryDirectory() as tmp:
        raw = os.path.join(tmp, "raw.wav")
        _run(["espeak-ng", "-v", language, "-s", "120", "-w", raw, "--", f"[[{symbol}]]"])
        level(raw, out, ["pad", "0.02", "0.05"], trim=False)


# --- effects ------------------------------------------------------------------------------------

def _t(seconds):
    return np.arange(int(seconds * RATE)) / RATE


def _env(t, attack, decay):
    a = np.clip(t / max(attack, 1e-4), 0, 1)
    return a * np.exp(-np.maximum(t - attack, 0) / max(decay, 1e-4))


def _tone(freq, t, shape="sine"):
    phase = 2 * math.pi * np.cumsum(np.broadcast_to(freq, t.shape)) / RATE
    if shape == "triangle":
        return 2 / math.pi * np.arcsin(np.sin(phase))
    if shape == "soft-square":
        return np.tanh(3 * np.sin(phase)) * 0.8
    return np.sin(phase)


def _bell(freq, t, decay):
    """A warm bell: a few inharmonic partials, each dying away at its own speed."""
    out = np.zeros_like(t)
    for ratio, amp, dk in ((1, 1.0, 1.0), (2.0, 0.45, 0.6), (3.01, 0.25, 0.4), (4.2, 0.12, 0.25)):
        out += amp * np.sin(2 * math.pi * freq * ratio * t) * np.exp(-t / (decay * dk))
    return out * np.clip(t / 0.003, 0, 1)


def _noise(n, rng):
    return rng.standard_normal(n)


def _lowpass(x, cutoff):
    """A one-pole low-pass; `cutoff` may change sample by sample."""
    cutoff = np.broadcast_to(cutoff, x.shape)
    a = np.exp(-2 * math.pi * cutoff / RATE)
    y = np.zeros_like(x)
    acc = 0.0
    for i in range(len(x)):
        acc = (1 - a[i]) * x[i] + a[i] * acc
        y[i] = acc
    return y


NOTE_NAMES = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}


def note_freq(name):
    """"A4" -> 440.0; sharps with "#", flats with "b"."""
    letter, rest = name[0].upper(), name[1:]
    shift = 0
    while rest and rest[0] in "#b":
        shift += 1 if rest[0] == "#" else -1
        rest = rest[1:]
    midi = 12 * (int(rest) + 1) + NOTE_NAMES[letter] + shift
    return 440.0 * 2 ** ((midi - 69) / 12)


EFFECTS = ("tap", "click", "pop", "boing", "whoosh", "chime", "coin", "sparkle", "success", "oops", "sad",
           "thud", "step", "chatter", "blip")


def effect(kind, out, pitch=1.0, length=1.0, seed=1, variant=0, **_):
    """One effect; `pitch` scales its frequencies, `length` its duration. `variant` gives a
    character's babble (chatter) a different number of syllables."""
    rng = np.random.default_rng(seed)
    p = float(pitch)
    if kind == "sad":
        kind = "oops"
    if kind == "tap":
        t = _t(0.09 * length)
        x = _tone(900 * p * np.exp(-t * 30), t, "triangle") * _env(t, 0.002, 0.025)
        x += 0.3 * _lowpass(_noise(len(t), rng), 3000) * _env(t, 0.001, 0.008)
    elif kind == "click":
        t = _t(0.05 * length)
        x = _tone(1800 * p, t) * _env(t, 0.001, 0.01) + 0.2 * _noise(len(t), rng) * _env(t, 0.0005, 0.004)
    elif kind == "pop":
        t = _t(0.18 * length)
        f = 380 * p * (1 + 2.5 * np.exp(-t * 40))
        x = _tone(f, t) * _env(t, 0.002, 0.05)
    elif kind == "boing":
        t = _t(0.5 * length)
        f = 220 * p * (1 + 0.35 * np.sin(2 * math.pi * 9 * t) * np.exp(-t * 5)) * (1 + 0.6 * np.exp(-t * 12))
        x = _tone(f, t, "triangle") * _env(t, 0.004, 0.18)
    elif kind == "whoosh":
        t = _t(0.45 * length)
        sweep = 300 + 3200 * np.sin(np.pi * t / t[-1]) ** 2
        # The rise and fall's last sample may come out a hair below zero, whose power is no number.
        x = _lowpass(_noise(len(t), rng), sweep * p) * np.clip(np.sin(np.pi * t / t[-1]), 0, None) ** 1.5 * 3
    elif kind == "chime":
        t = _t(1.4 * length)
        x = np.zeros_like(t)
        for i, n in enumerate(("C6", "E6", "G6")):
            start = int(i * 0.07 * RATE)
            x[start:] += _bell(note_freq(n) * p, t[: len(t) - start], 0.5) * (0.8 - 0.15 * i)
    elif kind == "coin":
        t = _t(0.5 * length)
        x = np.zeros_like(t)
        cut = int(0.07 * RATE)
        x[:cut] = _tone(note_freq("B5") * p, t[:cut], "soft-square")[:cut] * 0.5
        x[cut:] = _tone(note_freq("E6") * p, t[: len(t) - cut], "soft-square") * 0.5 * np.exp(-t[: len(t) - cut] / 0.15)
        x += _bell(note_freq("E7") * p, t, 0.12) * 0.2
    elif kind == "sparkle":
        t = _t(1.2 * length)
        x = np.zeros_like(t)
        for i in range(9):
            start = int(rng.uniform(0, 0.7) * RATE)
            f = note_freq(rng.choice(["C7", "E7", "G7", "A7", "D7"])) * p
            x[start:] += _bell(f, t[: len(t) - start], 0.12) * rng.uniform(0.2, 0.45)
    elif kind == "success":
        t = _t(1.1 * length)
        x = np.zeros_like(t)
        for i, n in enumerate(("C5", "E5", "G5", "C6")):
            start = int(i * 0.11 * RATE)
            x[start:] += _bell(note_freq(n) * p, t[: len(t) - start], 0.35 if i < 3 else 0.7) * 0.6
    elif kind == "oops":
        t = _t(0.5 * length)
        f = 330 * p * (1 - 0.35 * t / t[-1])
        x = _tone(f, t, "triangle") * _env(t, 0.01, 0.2) * (1 + 0.3 * np.sin(2 * math.pi * 12 * t))
    elif kind in ("thud", "step"):
        # Something landing or a footstep: a dull knock of low noise over a low tone.
        t = _t((0.12 if kind == "step" else 0.25) * length)
        x = (_lowpass(_noise(len(t), rng), 900) * 3 + _tone(90 * p, t)) * np.exp(-t * 30)
    elif kind == "chatter":
        # A character's babble: a few syllables of a vowel-like buzz.
        parts = []
        for _syllable in range(3 + variant % 3):
            t = _t(0.11 * length)
            f0 = 260 * p * (1 + 0.2 * rng.standard_normal())
            parts.append(sum(_tone(f0 * h, t) / h for h in range(1, 6)) * np.hanning(len(t)))
            parts.append(np.zeros(int(RATE * 0.03)))
        x = np.concatenate(parts) * 0.5
    elif kind == "blip":
        t = _t(0.15 * length)
        x = _tone(660 * p, t) * _env(t, 0.003, 0.05)
    else:
        raise SoundError(f"unknown effect '{kind}' ({', '.join(EFFECTS)})")
    # A soft room: two short echoes give the effects a little air.
    wet = np.zeros(len(x) + int(0.12 * RATE))
    wet[: len(x)] += x
    for delay, gain in ((0.043, 0.18), (0.097, 0.09)):
        d = int(delay * RATE)
        wet[d: d + len(x)] += x * gain
    peak = np.max(np.abs(wet)) or 1
    fade = np.minimum(1, (len(wet) - np.arange(len(wet))) / (0.01 * RATE))
    write_wav(out, wet / peak * 10 ** (LEVEL_DB / 20) * fade)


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


AMBIENCES = ("birds", "fire", "kitchen", "water", "room", "cave", "wind", "air")


def ambience(flavour, out, seed=0, seconds=4):
    """A seamless loop of a place: birds in trees, a crackling fire, a kitchen's hum and clinks,
    running water, a room's quiet, wind, a cave's drips, or plain air."""
    rng = np.random.default_rng(seed)
    n = int(RATE * seconds)
    t = np.arange(n) / RATE
    swell = 0.7 + 0.3 * np.sin(2 * np.pi * t / 4)
    # The noise beds are filtered over a number of samples; these keep their colour at any rate.
    w = lambda samples: max(1, round(samples * RATE / 22050))
    if flavour == "birds":
        def chirp():
            m = int(RATE * rng.uniform(0.06, 0.12))
            u = np.arange(m) / RATE
            f0 = rng.uniform(2600, 4200)
            f = f0 * (1 + 0.25 * np.sin(2 * np.pi * rng.uniform(18, 30) * u))
            return np.sin(2 * np.pi * np.cumsum(f) / RATE) * np.hanning(m) * rng.uniform(0.3, 0.6)
        x = _soft_noise(rng, n, w(40)) * 1.5 * swell + _events(rng, n, 9, chirp)
    elif flavour == "fire":
        def crackle():
            m = int(RATE * rng.uniform(0.005, 0.03))
            return rng.standard_normal(m) * np.exp(-np.arange(m) / (m / 4)) * rng.uniform(0.3, 1.0)
        rumble = _soft_noise(rng, n, w(200)) * 6 * (0.8 + 0.2 * np.sin(2 * np.pi * t / 2))
        x = rumble + _events(rng, n, 60, crackle)
    elif flavour == "kitchen":
        hum = 0.12 * np.sin(2 * np.pi * 100 * t) + 0.06 * np.sin(2 * np.pi * 200 * t)
        def clink():
            m = int(RATE * 0.3)
            u = np.arange(m) / RATE
            f = rng.uniform(1800, 3200)
            return (np.sin(2 * np.pi * f * u) + 0.5 * np.sin(2 * np.pi * f * 2.7 * u)) * np.exp(-u * 18) * 0.35
        x = hum + _soft_noise(rng, n, w(80)) * 1.2 + _events(rng, n, 3, clink)
    elif flavour == "water":
        # A brook: noise whose colour and loudness wander quickly.
        wander = 0.6 + 0.4 * np.abs(np.sin(2 * np.pi * t * 3.1) * np.sin(2 * np.pi * t * 1.3 + 1))
        x = (_soft_noise(rng, n, w(6)) * 2.2 + _soft_noise(rng, n, w(30)) * 2.5) * wander
    elif flavour == "room":
        x = _soft_noise(rng, n, w(300)) * 5 + 0.03 * np.sin(2 * np.pi * 60 * t)
    elif flavour == "cave":
        def drip():
            m = int(RATE * 0.5)
            u = np.arange(m) / RATE
            f = rng.uniform(900, 1500) * (1 + 0.6 * np.exp(-u * 40))
            ping = np.sin(2 * np.pi * np.cumsum(f) / RATE) * np.exp(-u * 10) * 0.5
            echo = np.zeros(m)
            lag = int(RATE * 0.12)
            echo[lag:] = ping[:-lag] * 0.4
            return ping + echo
        x = _soft_noise(rng, n, w(250)) * 5 * swell + _events(rng, n, 4, drip)
    elif flavour == "wind":
        gust = 0.5 + 0.5 * np.sin(2 * np.pi * t / 4) ** 2
        x = _soft_noise(rng, n, w(120)) * 6 * gust
    elif flavour == "air":
        x = _soft_noise(rng, n, w(60)) * 4 * swell
    else:
        raise SoundError(f"unknown ambience '{flavour}' ({', '.join(AMBIENCES)})")
    # Equal at both ends: the start takes in the end's last moment, which is cut.
    fade = int(RATE * 0.05)
    x[:fade] = x[:fade] * np.linspace(0, 1, fade) + x[-fade:] * np.linspace(1, 0, fade)
    x = x[:n - fade]
    peak = np.max(np.abs(x)) or 1
    write_wav(out, x / peak * 10 ** (LEVEL_DB / 20))


# --- tunes --------------------------------------------------------------------------------------

DURATIONS = {"1": 4.0, "2": 2.0, "4": 1.0, "8": 0.5, "16": 0.25}


def parse_notes(text):
    """"C4/4 E4/8 r/8 C4+E4+G4/2." -> [(pitches, beats)]; beats in quarter notes, "." dots."""
    out = []
    for token in text.split():
        name, _, dur = token.partition("/")
        dur = dur or "4"
        dotted = dur.endswith(".")
        base = DURATIONS.get(dur.rstrip("."))
        if base is None:
            raise SoundError(f"'{token}': a length is /1, /2, /4, /8 or /16, with an optional '.'")
        beats = base * (1.5 if dotted else 1)
        if name.lower() == "r":
            out.append(([], beats))
            continue
        pitches = []
        for n in name.split("+"):
            try:
                pitches.append(round(69 + 12 * math.log2(note_freq(n) / 440.0)))
            except (KeyError, ValueError, IndexError):
                raise SoundError(f"'{n}' is not a note (C4, F#3, Bb5...)")
        out.append((pitches, beats))
    return out


def _vlq(n):
    out = [n & 0x7F]
    n >>= 7
    while n:
        out.append(0x80 | (n & 0x7F))
        n >>= 7
    return bytes(reversed(out))


def midi_file(parts, tempo, repeats=1, gate=0.95, end=None):
    """A format-0 MIDI file: each part on its own channel with its instrument and volume. A note
    sounds for `gate` of its length; with `end` (in beats) the file lasts that long, keeping the
    rests at its end, otherwise it ends with its last note."""
    tpq = 480
    events = []
    for ch, part in enumerate(parts):
        channel = 9 if part.get("drums") else ch if ch < 9 else ch + 1
        events.append((0, 0, bytes([0xC0 | channel, int(part.get("instrument", 0)) & 0x7F])))
        events.append((0, 0, bytes([0xB0 | channel, 7, int(part.get("volume", 100)) & 0x7F])))
        notes = parse_notes(part["notes"])
        length = sum(b for _, b in notes)
        for r in range(repeats):
            t = r * length
            for pitches, beats in notes:
                on, off = int(t * tpq), int((t + beats * gate) * tpq)
                for p in pitches:
                    events.append((on, 2, bytes([0x90 | channel, p, int(part.get("velocity", 90))])))
                    events.append((off, 1, bytes([0x80 | channel, p, 0])))
                t += beats
    events.sort(key=lambda e: (e[0], e[1]))
    track = bytearray(b"\x00\xff\x51\x03" + struct.pack(">I", int(60_000_000 / tempo))[1:])
    last = 0
    for tick, _, data in events:
        track += _vlq(tick - last) + data
        last = tick
    last_tick = max(last, int(end * tpq)) if end is not None else last
    track += _vlq(last_tick - last) + b"\xff\x2f\x00"
    return b"MThd" + struct.pack(">IHHH", 6, 0, 1, tpq) + b"MTrk" + struct.pack(">I", len(track)) + bytes(track)


def soundfont():
    for path in SOUNDFONTS:
        if os.path.isfile(path):
            return path
    raise SoundError("no General MIDI soundfont (scripts/setup installs fluid-soundfont-gm)")


def render_midi(midi, out, rate=RATE, gain=0.7):
    """The MIDI file's bytes played on the General MIDI soundfont into a stereo WAV; `gain` is
    FluidSynth's master gain."""
    with tempfile.TemporaryDirectory() as tmp:
        mid = os.path.join(tmp, "tune.mid")
        with open(mid, "wb") as f:
            f.write(midi)
        _run(["fluidsynth", "-ni", "-q", "-F", out, "-r", str(rate), "-g", str(gain), soundfont(), mid])


def tune(parts, out, tempo=100, loop=False):
    """Renders the parts; a loop is cut from the middle of three passes so that the tail of each
    pass rings on into the start of the next and the seam cannot be heard."""
    if isinstance(parts, str):
        parts = [{"notes": parts}]
    beats = max(sum(b for _, b in parse_notes(p["notes"])) for p in parts)
    seconds = beats * 60.0 / tempo
    with tempfile.TemporaryDirectory() as tmp:
        raw = os.path.join(tmp, "raw.wav")
        render_midi(midi_file(parts, tempo, 3 if loop else 1), raw)
        if loop:
            mono = os.path.join(tmp, "mono.wav")
            _run([*SOX, raw, "-c", "1", "-b", "16", mono])
            x, _ = read_wav(mono)
            n = int(round(seconds * RATE))
            piece = x[n: 2 * n]
            if len(piece) < n:
                piece = np.pad(piece, (0, n - len(piece)))
            peak = np.max(np.abs(piece)) or 1
            write_wav(out, piece / peak * 10 ** (LEVEL_DB / 20))
        else:
            level(raw, out, ["pad", "0", "0.2"], trim=False)


# --- the content kinds ----------------------------------------------------------------------------

def bake(ctx, asset, workdir):
    from . import doc
    data = ctx.load(asset.source)
    if not isinstance(data, doc.Map):
        raise doc.ContentError(asset.source, "expected a mapping")
    out = os.path.join(workdir, "out.wav")
    allowed = {"voice": {"voice", "text", "language", "phoneme"},
               "effect": {"effect", "pitch", "length", "seed"},
               "tune": {"tempo", "loop", "parts", "notes", "instrument"}}[asset.kind]
    for k in data:
        if k not in allowed:
            raise doc.ContentError(data.at(k), f"a {asset.kind} has no field '{k}' (it has {', '.join(sorted(allowed))})")
    try:
        if asset.kind == "voice":
            if "phoneme" in data:
                phoneme(str(data["phoneme"]), out, data.get("language", "en-gb"))
            else:
                voices = voice_table(ctx)
                name = data.get("voice", "Narrator")
                if name not in voices:
                    raise doc.ContentError(data.at("voice"), f"no voice '{name}' in {VOICES_FILE} (known: {', '.join(voices)})")
                speak(str(data.get("text", "")), voices[name], out, data.get("language"))
        elif asset.kind == "effect":
            effect(data.get("effect", asset.name.lower()), out, data.get("pitch", 1.0), data.get("length", 1.0), data.get("seed", 1))
        else:
            parts = data.get("parts") or [{"notes": data.get("notes", ""), "instrument": data.get("instrument", 0)}]
            tune([dict(p) for p in parts], out, float(data.get("tempo", 100)), bool(data.get("loop", False)))
    except SoundError as e:
        raise doc.ContentError(data.where, str(e))
    return {".wav": out}
