"""Nursery rhymes from one source each (`<Rhyme>.rhyme.yaml`): its tune with a syllable on each
note. The content build makes the karaoke script and the timeline of the rhyme's template from
it; the sound banks make the sung rhyme itself, so the words, their timing and the voice always
agree."""

import math
import os
import subprocess
import tempfile

import numpy as np

from . import doc, sounds

# Seconds of the timeline before the song's audio starts.
LEAD = 0.5
# Seconds of the timeline after the audio ends.
TAIL = 1.0
# The singing voice: flite's slt, whose speaking pitch is about this, shifted to each note.
VOICE = "slt"
VOICE_HZ = 190.0
KID_CLIPS = "World/Physicals/Actors/Player/Models/Kid"


def _at(node, key, where):
    return node.at(key) if hasattr(node, "at") else where


def read(data, where):
    """(tempo, program, lines): each line a list of (syllable or None for a rest, notes, beats)."""
    for field in data:
        if field not in ("name", "event", "tempo", "program", "kids", "lines", "moves", "us"):
            raise doc.ContentError(_at(data, field, where), f"a rhyme has no field '{field}'")
    lines = []
    listed = data.get("lines") or []
    for index, text in enumerate(listed):
        here = _at(listed, index, where)
        line = []
        for token in str(text).split():
            word, _, note = token.rpartition(":")
            try:
                parsed = sounds.parse_notes(note)
            except sounds.SoundError as e:
                raise doc.ContentError(here, str(e))
            if len(parsed) != 1:
                raise doc.ContentError(here, f"'{token}' is one syllable and one note")
            pitches, beats = parsed[0]
            if word and not pitches:
                raise doc.ContentError(here, f"'{token}': a rest has no syllable")
            if pitches and not word:
                raise doc.ContentError(here, f"'{token}': a note is sung with a syllable")
            line.append((word or None, pitches, beats))
        if not any(s for s, _, _ in line):
            raise doc.ContentError(here, "a line sings at least one syllable")
        lines.append(line)
    if not lines:
        raise doc.ContentError(where, "a rhyme has 'lines'")
    return int(data.get("tempo", 100)), int(data.get("program", 0)), lines


def american(data, lines, where):
    """The rhyme's words as American English spells them: `us` maps a word of its lines, as it is
    sung, to the American spelling; the syllables and their timing stay, as the song does."""
    spelling = data.get("us") or {}
    if not isinstance(spelling, dict):
        raise doc.ContentError(_at(data, "us", where), "'us' maps a word of the rhyme to its American spelling")
    words = {sung(s) for line in lines for s, _, _ in line if s}
    for word, spelt in spelling.items():
        if str(word) not in words:
            raise doc.ContentError(_at(data, "us", where), f"the rhyme sings no syllable '{word}' to spell the American way")
        if not isinstance(spelt, str) or not spelt.strip():
            raise doc.ContentError(_at(data, "us", where), f"'{word}' needs its American spelling")

    def respell(syllable):
        core = sung(syllable)
        if core not in spelling:
            return syllable
        at = syllable.find(core)
        return syllable[:at] + str(spelling[core]) + syllable[at + len(core):]

    return [[(respell(s) if s else s, p, b) for s, p, b in line] for line in lines]


def shown(syllable):
    """A syllable as the karaoke shows it: a word goes on after a trailing '-', else a space follows."""
    return syllable[:-1] if syllable.endswith("-") else syllable + " "


def sung(syllable):
    return syllable.rstrip("-").strip(",.!?;:")


def timing(tempo, lines):
    """Each line's syllables as (text, start, length) in seconds from the audio's start, one bar
    of the tune first; and the length of the whole song."""
    beat = 60.0 / tempo
    t = 4 * beat
    out = []
    for line in lines:
        syllables = []
        for syllable, _, beats in line:
            if syllable:
                syllables.append((syllable, t, beats * beat))
            t += beats * beat
        out.append(syllables)
    return out, t + beat


def centis(seconds):
    return int(round(seconds * 100))


def clock(seconds):
    cs = centis(seconds)
    return f"{cs // 360000}:{cs // 6000 % 60:02d}:{cs // 100 % 60:02d}.{cs % 100:02d}"


def ass_script(title, tempo, lines):
    """The karaoke script: one dialogue line a sung line, each syllable with its length."""
    timed, _ = timing(tempo, lines)
    out = ["[Script Info]", f"Title: {title}", "ScriptType: v4.00+", "", "[Events]",
           "Format: Layer, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, Text"]
    for syllables in timed:
        start = syllables[0][1]
        end = syllables[-1][1] + syllables[-1][2]
        # Each syllable lasts until the next one starts, so a rest inside the line stays lit.
        parts, cursor = [], centis(start)
        for i, (syllable, at, length) in enumerate(syllables):
            until = centis(syllables[i + 1][1]) if i + 1 < len(syllables) else centis(at + length)
            parts.append(f"{{\\k{until - cursor}}}{shown(syllable)}")
            cursor = until
        out.append(f"Dialogue: 0,{clock(start)},{clock(end)},Default,,0,0,0,,{''.join(parts).rstrip()}")
    out.append("")
    return "\n".join(out)


def timeline(tempo, lines, event, kids, moves):
    """The rhyme's timeline: the sung audio, and for each kid a track named "Animation Track Kid"
    that sings each line (its mouth follows) and moves between the lines."""
    timed, length = timing(tempo, lines)
    tracks = [{"Type": "audio", "Name": "Song", "Binding": "", "Clips": [
        {"start": LEAD, "duration": round(length, 3), "sound": event}]}]
    for k in range(kids):
        clips, cursor = [], LEAD
        for index, syllables in enumerate(timed):
            start = LEAD + syllables[0][1]
            end = LEAD + syllables[-1][1] + syllables[-1][2]
            if start - cursor > 0.05:
                move = moves[(index + k) % len(moves)]
                clips.append({"start": round(cursor, 3), "duration": round(start - cursor, 3),
                              "clip": f"{KID_CLIPS}#{move}"})
            clips.append({"start": round(start, 3), "duration": round(end - start, 3), "clip": f"{KID_CLIPS}#Sing"})
            cursor = end
        finish = LEAD + length + TAIL
        clips.append({"start": round(cursor, 3), "duration": round(finish - cursor, 3), "clip": f"{KID_CLIPS}#Cheer"})
        tracks.append({"Type": "animation", "Name": f"Animation Track Kid {k + 1}", "Binding": f"RhymeKid{k + 1}",
                       "Clips": clips})
    return tracks, LEAD + length + TAIL


def _syllable(text, pitches, seconds, work, index):
    """One syllable spoken, shifted to its note and stretched to its length, as samples."""
    raw = os.path.join(work, f"s{index}.wav")
    out = os.path.join(work, f"n{index}.wav")
    sounds.say(text, "flite", VOICE, "en-gb", raw)
    x, rate = sounds.read_wav(raw)
    # The spoken syllable without the silence around it.
    loud = np.nonzero(np.abs(x) > 0.02)[0]
    spoken = (loud[-1] - loud[0]) / rate if len(loud) else 0.2
    target = max(0.12, seconds * 0.92)
    tempo = min(4.0, max(0.25, spoken / target))
    cents = 1200 * math.log2(440.0 * 2 ** ((pitches[0] - 69) / 12) / VOICE_HZ)
    subprocess.run([*sounds.SOX, raw, "-r", str(sounds.RATE), "-c", "1", "-b", "16", out,
                    "silence", "1", "0.01", "1%", "reverse", "silence", "1", "0.01", "1%", "reverse",
                    "pitch", f"{cents:.0f}", "tempo", "-s", f"{tempo:.3f}", "reverse", "fade", "0.03", "reverse", "fade", "0.01"],
                   check=True, capture_output=True)
    y, _ = sounds.read_wav(out)
    return y[: int(seconds * sounds.RATE)]


def sing(tempo, program, lines, out, rate):
    """The sung rhyme: the voice on the tune's notes over the tune played softly, one bar of
    the tune first."""
    timed, length = timing(tempo, lines)
    notes = [n for line in lines for n in line]
    beat = 60.0 / tempo
    melody = " ".join(f"{'+'.join(_midi_name(p) for p in pitches) or 'r'}/{_length_name(beats)}"
                      for _, pitches, beats in notes)
    intro = " ".join(f"{_midi_name(notes[0][1][0] - 12)}/4" for _ in range(4))
    with tempfile.TemporaryDirectory() as work:
        band = os.path.join(work, "band.wav")
        parts = [{"notes": intro + " " + melody, "instrument": program, "velocity": 70},
                 {"notes": " ".join(f"{_midi_name(notes[0][1][0] - 24)}/4"
                                    for _ in range(int(round(length / beat)) - 1)), "instrument": 32,
                  "velocity": 55}]
        sounds.render_midi(sounds.midi_file(parts, tempo, gate=0.9, end=length / beat), band, sounds.RATE, 0.35)
        mono = os.path.join(work, "band_mono.wav")
        subprocess.run([*sounds.SOX, band, "-c", "1", "-b", "16", mono], check=True, capture_output=True)
        music, _ = sounds.read_wav(mono)
        total = max(len(music), int((length + 0.5) * sounds.RATE))
        mix = np.zeros(total)
        mix[: len(music)] += music / (np.max(np.abs(music)) or 1) * 0.35
        index = 0
        flat = [s for line in timed for s in line]
        pitched = [p for line in lines for (s, p, _) in line if s]
        for (syllable, at, seconds), pitches in zip(flat, pitched):
            voice = _syllable(sung(syllable), pitches, seconds, work, index)
            index += 1
            start = int(at * sounds.RATE)
            end = min(total, start + len(voice))
            mix[start:end] += voice[: end - start] * 0.8
        mixed = os.path.join(work, "mix.wav")
        sounds.write_wav(mixed, mix / (np.max(np.abs(mix)) or 1) * 0.9)
        sounds.level(mixed, out, trim=False, rate=rate)


def _midi_name(pitch):
    names = ["C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"]
    return f"{names[pitch % 12]}{pitch // 12 - 1}"


def _length_name(beats):
    for name, value in (("1", 4), ("2.", 3), ("2", 2), ("4.", 1.5), ("4", 1), ("8.", 0.75), ("8", 0.5), ("16", 0.25)):
        if abs(beats - value) < 1e-6:
            return name
    raise doc.ContentError(None, f"a note of {beats} beats has no length name")


def bake(ctx, asset, workdir):
    """The karaoke script (".txt") and the timeline (".playable") of a rhyme."""
    import json
    data = ctx.load(asset.source)
    tempo, _, lines = read(data, asset.source)
    kids = int(data.get("kids", 3))
    moves = list(data.get("moves") or ["Clap", "Dance", "Wave"])
    event = data.get("event")
    if not isinstance(event, str) or "." not in event:
        raise doc.ContentError(data.at("event") if "event" in data else asset.source,
                               "a rhyme names its sung sound event in full ('Client.FMOD....Member')")
    os.makedirs(workdir, exist_ok=True)
    script = os.path.join(workdir, "out.txt")
    with open(script, "w", encoding="utf-8") as f:
        f.write(ass_script(data.get("name", asset.name), tempo, lines))
    # The American karaoke: the same syllables at the same times, spelt the American way.
    us_script = os.path.join(workdir, "out.us.txt")
    with open(us_script, "w", encoding="utf-8") as f:
        f.write(ass_script(data.get("name", asset.name), tempo, american(data, lines, asset.source)))
    tracks, duration = timeline(tempo, lines, event, kids, moves)
    from . import kinds
    for track in tracks:
        for clip in track["Clips"]:
            if "clip" in clip:
                clip["clip"] = kinds.use_clip(ctx, clip["clip"], asset.source)
    playable = os.path.join(workdir, "out.playable")
    with open(playable, "w", encoding="utf-8") as f:
        json.dump({"Name": asset.name, "Duration": round(duration, 3), "Loop": False, "Tracks": tracks}, f, indent=1)
    return {".txt": script, ".playable": playable, ".us.txt": us_script}
