"""The sung songs of the music room (`content/sound/<Event>.song.yaml`): each song's sound event
is laid out by its source, not spread evenly. Its markers stand at set times; the child's
choosing loops until "ChosenBool" is set; a verse loops, singing the item its parameter names,
until "IsOver" is set; then the outro plays and the event ends. Every sung part is made by the
nursery rhymes' singer, so the words, the tune and the voice agree."""

import csv
import os
import re

import yaml

# The place of an item among its parameter's options, from 1, is the value that sings it; the
# sound at place 0 is silence, so a parameter the variant does not use sings nothing.
SILENCE = {"kind": "silence", "ms": 50}
ITEM = re.compile(r"^\{item:([A-G][#b]?[0-9])\}$")


class SongError(Exception):
    pass


def _options(content):
    """Parameter name -> its option names in order, from the songs' parameter sheet."""
    path = os.path.join(content, "Activities", "SongsNew", "Data", "FMODParameterData.csv")
    with open(path, encoding="utf-8") as f:
        rows = list(csv.reader(f))
    header = rows[0][1:]
    out = {name: [] for name in header}
    for row in rows[1:]:
        for name, cell in zip(header, row[1:]):
            if cell.strip():
                out[name].append(cell.strip())
    return out


def _item_line(pattern, syllables, where):
    """The verse's line with its item sung: each `{item:NOTE}` takes two beats, the item's one
    syllable held or its two syllables a beat each."""
    tokens = []
    for token in pattern.split():
        found = ITEM.match(token)
        if not found:
            tokens.append(token)
            continue
        note = found.group(1)
        if len(syllables) == 1:
            tokens.append(f"{syllables[0]}:{note}/2")
        elif len(syllables) == 2:
            tokens.extend(f"{s}:{note}/4" for s in syllables)
        else:
            raise SongError(f"{where}: an item is sung in one or two syllables, not {syllables}")
    return " ".join(tokens)


def _sung(tempo, program, lines):
    return {"kind": "sung", "tempo": tempo, "program": program, "lines": list(lines)}


def read(content):
    """Event member -> its plan: parts (recipes with their place and length), markers, loops and
    the verse's sounds by parameter."""
    folder = os.path.join(content, "sound")
    options = None
    songs = {}
    for name in sorted(os.listdir(folder)):
        if not name.endswith(".song.yaml"):
            continue
        where = f"content/sound/{name}"
        data = yaml.safe_load(open(os.path.join(folder, name), encoding="utf-8"))
        options = options or _options(content)
        tempo, program = int(data.get("tempo", 120)), int(data.get("program", 0))
        if "parts" in data:
            songs[data["event"]] = _shown(data, tempo, program, options, where)
            continue
        parts = []
        for part in ("intro", "outro"):
            p = data[part]
            parts.append({"start": p["at"], "length": p.get("length"), "sounds": [_sung(tempo, program, p["lines"])]})
        choosing = data["interaction"]
        parts.append({"start": choosing["at"], "length": choosing["length"],
                      "sounds": [{"kind": "tune", "tempo": tempo, "program": program, "notes": choosing["notes"]}]})
        verse = data["verse"]
        for parameter, sung in (verse.get("by") or {}).items():
            sounds = _verse_sounds(parameter, sung, tempo, program, options, where)
            parts.append({"start": verse["at"] + verse.get("lead", 0), "length": verse["length"], "sounds": sounds,
                          "select": parameter})
        verse_end = verse["at"] + verse.get("lead", 0) + verse["length"]
        songs[data["event"]] = {
            "parts": parts,
            "markers": [{"name": m, "at": at} for m, at in data["markers"].items()],
            "loops": [{"start": choosing["at"], "end": choosing["at"] + choosing["length"], "param": "ChosenBool",
                       "max": 0.5},
                      {"start": verse["at"], "end": verse_end, "param": "IsOver", "max": 0.5}],
            "length": data["length"],
        }
    return songs


def _verse_sounds(parameter, sung, tempo, program, options, where):
    """The verse's sound for each option of the parameter, silence at place 0."""
    if parameter not in options:
        raise SongError(f"{where}: the parameter sheet has no parameter '{parameter}'")
    sounds = [SILENCE]
    for option in options[parameter]:
        syllables = (sung.get("items") or {}).get(option)
        if not syllables:
            raise SongError(f"{where}: the verse sung by '{parameter}' does not sing its option '{option}'")
        sounds.append(_sung(tempo, program, [_item_line(line, syllables, where) for line in sung["lines"]]))
    return sounds


def _shown(data, tempo, program, options, where):
    """A song whose show follows its markers: its `parts` stand where they say (sung `lines`, a
    `notes` tune, or a verse sung `by` a parameter), its `loops` go round while their parameter
    is below a half, so the show holds the song at a part until it sets it, and its `jumps` skip
    ahead `unless` their parameter is set, so a part sung by a parameter the variant leaves at 0
    takes no time. A marker stands at one time or at a list of them."""
    parts = []
    for p in data["parts"]:
        part = {"start": p["at"], "length": p.get("length")}
        if "by" in p:
            ((parameter, sung),) = p["by"].items()
            part["sounds"] = _verse_sounds(parameter, sung, tempo, program, options, where)
            part["select"] = parameter
        elif "notes" in p:
            part["sounds"] = [{"kind": "tune", "tempo": tempo, "program": program, "notes": p["notes"]}]
        elif "lines" in p:
            part["sounds"] = [_sung(tempo, program, p["lines"])]
        else:
            raise SongError(f"{where}: a part sings `lines`, plays `notes` or is sung `by` a parameter")
        parts.append(part)
    loops = []
    for loop in data.get("loops") or []:
        if not loop["start"] < loop["end"] <= data["length"]:
            raise SongError(f"{where}: the loop {loop} does not lie within the song")
        loops.append({"start": loop["start"], "end": loop["end"], "param": loop["while-not"], "max": 0.5})
    jumps = []
    for jump in data.get("jumps") or []:
        if not 0 <= jump["at"] < jump["to"] <= data["length"]:
            raise SongError(f"{where}: the jump {jump} does not go forward within the song")
        jumps.append({"at": jump["at"], "to": jump["to"], "param": jump["unless"], "max": 0.5})
    markers = []
    for name, at in data["markers"].items():
        for time in at if isinstance(at, list) else [at]:
            if not 0 <= time <= data["length"]:
                raise SongError(f"{where}: the marker '{name}' at {time} lies outside the song")
            markers.append({"name": name, "at": time})
    markers.sort(key=lambda m: m["at"])
    return {"parts": parts, "markers": markers, "loops": loops, "jumps": jumps, "length": data["length"]}


def recipes(song):
    for part in song["parts"]:
        yield from part["sounds"]


def event_json(song, key):
    """The event's timeline: its parts at their places, its markers, its loops and its jumps."""
    instruments = []
    for part in song["parts"]:
        instrument = {"start": part["start"], "sounds": [key(s) for s in part["sounds"]]}
        if part.get("length"):
            instrument["length"] = part["length"]
        if part.get("select"):
            instrument["select"] = part["select"]
        instruments.append(instrument)
    return {"length": song["length"], "fade_out": 150, "instruments": instruments,
            "markers": song["markers"], "loops": song["loops"], "jumps": song.get("jumps", [])}
