#!/usr/bin/python3
"""Bakes the sound banks: every event of the project gets something fitting to play (a line
in its bank's language, a tune, an ambience or a synthesised effect), and each bank becomes
one file that the runtime loads from memory."""

import argparse
import json
import os
import re
import struct
import sys
from multiprocessing import Pool

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import yaml  # noqa: E402

import songs  # noqa: E402
import synth  # noqa: E402
from project import Project, bank_member, event_guid  # noqa: E402

# Mix controls: silence or lower a share of the mix while they play.
SNAPSHOTS = {"sfxMute": [("bus:/sfx", 0.0)], "bgmMute": [("bus:/bgm", 0.0)], "MuteAll": [("bus:/", 0.0)],
             "bgm_Ducking": [("bus:/bgm", 0.3)], "sfxCullWorld": [("bus:/sfx", 0.5)]}
# Music that takes the world's place while it plays: it silences the world's music as a mix
# control does, and plays its own.
OVER_WORLD = {"mindfulBreathing": [("bus:/bgm", 0.0)], "bgm_GmActivity1": [("bus:/bgm", 0.0)]}
# Events that are a game's music though their folder or name says otherwise: mindful breathing's
# calm music sits among its spoken lines.
MUSIC = set(OVER_WORLD)
EFFECT_WORDS = [  # (family, words in the event's name; first match wins)
    ("chime", ["correct", "success", "win", "tick", "bling", "coin", "star", "sparkle", "unlock", "xp", "reward",
               "levelup", "crown", "positive", "rewarded", "progress", "goal", "celebrate", "fill", "yay", "right"]),
    ("sad", ["incorrect", "fail", "wrong", "cross", "negative", "sad", "lose", "defeat", "dud", "nay", "bad"]),
    ("step", ["footstep", "walk", "run", "step", "emitter", "trampoline"]),
    ("thud", ["impact", "hit", "drop", "land", "grab", "kill", "explode", "splash", "thump", "door", "close"]),
    ("whoosh", ["swish", "woosh", "whoosh", "swsih", "flap", "throw", "launch", "takeoff", "fly", "slide", "swim",
                "zipline", "transition", "travel"]),
    ("boing", ["bounce", "jump", "boing", "spring", "shake"]),
    ("pop", ["pop", "poof", "appear", "burst", "open", "enter", "bubble", "bgshowup"]),
    ("click", ["button", "click", "select", "tab", "confirm", "dismiss", "flip", "deal", "touch", "type", "scan",
               "register", "mode", "beep"]),
    ("chatter", ["vo", "mumble", "talk", "talking", "speech", "laugh", "kids", "crowd", "robot", "reaction", "idle",
                 "wow", "cheer", "hello"]),
]


def classify(enum_name, event, rhymes=(), sung_songs=()):
    kind = enum_name.split(".")[1]  # the type folder: sfx, bgm or vo
    low = event.lower()
    if event in sung_songs and enum_name.endswith(".Songs"):
        return "song"
    if event in rhymes and ".NurseryRhyme" in enum_name:
        return "sung"
    if event in SNAPSHOTS:
        return "snapshot"
    if event in ("voProgrammerSound", "sfxProgrammerSound"):
        return "programmer"
    if event in MUSIC:
        return "tune"
    if kind == "vo" or "mindfulbreathing" in low or low.startswith("sallysskipping") or low.startswith("gm_sally"):
        return "speech"
    if kind == "bgm" or low.startswith("bgm") or "levelup" in low or "stinger" in low or "music" in low:
        return "tune"
    if ".Ambience" in enum_name or "amb" in low or "loop" in low or "snapshot" in low:
        return "ambience"
    return "effect"


# What each place sounds like, by the words of its ambience's name; the first match wins.
AMBIENCE_WORDS = [
    ("fire", ("fireplace", "fire", "campfire")),
    ("kitchen", ("kitchen", "microwave")),
    ("cave", ("cave", "tunnel")),
    ("water", ("water", "fountain", "shoreline", "beach", "lake", "pond", "icelake", "submarine", "ship")),
    ("birds", ("forest", "woodland", "tree", "jungle", "flowerbed", "bush", "corn", "greenhouse", "garden", "flies")),
    ("wind", ("sky", "windmill", "monster", "night")),
    ("room", ("bedroom", "robot", "buzz", "barn", "slot")),
]


def ambience_flavour(event):
    low = event.lower()
    for flavour, words in AMBIENCE_WORDS:
        if any(w in low for w in words):
            return flavour
    return "air"


def effect_family(event):
    low = event.lower()
    for family, words in EFFECT_WORDS:
        if any(w in low for w in words):
            return family
    return "blip"


def first_match(table, name):
    low = name.lower()
    for prefix, value in table.items():
        if prefix != "default" and low.startswith(prefix.lower()):
            return value
    return table["default"]


def speech_recipe(lang, text, speaker):
    """A line spoken in a language by a speaker: a synthesiser voice, a pitch shift in cents and,
    for a speaker who speaks slower (below 1) or faster than the voice does, a tempo."""
    recipe = {"kind": "speech", "lang": lang, "text": text, "voice": speaker["voice"], "pitch": speaker.get("pitch", 0)}
    if speaker.get("tempo"):
        recipe["tempo"] = speaker["tempo"]
    return recipe


class Baker:
    def __init__(self, content):
        self.project = Project(content)
        folder = os.path.join(content, "sound")
        self.voices = yaml.safe_load(open(os.path.join(folder, "voices.yaml")))
        self.tunes = yaml.safe_load(open(os.path.join(folder, "tunes.yaml")))
        # Written lines of one speaker ("*.lines.yaml"): they take the place of the families.
        self.lines = {}
        for name in sorted(os.listdir(folder)):
            if name.endswith(".lines.yaml"):
                data = yaml.safe_load(open(os.path.join(folder, name)))
                for event, texts in (data.get("lines") or {}).items():
                    self.lines[event] = (texts, data.get("speaker") or self.voices["speakers"]["default"])
        self.languages = self.project.banks["languages"]
        # The sung rhymes, by their event: each rhyme's source names its event in full.
        self.rhymes = {}
        rhymes = os.path.join(content, "Activities", "NurseryRhyme", "Rhymes")
        for name in sorted(os.listdir(rhymes)) if os.path.isdir(rhymes) else []:
            if name.endswith(".rhyme.yaml"):
                data = yaml.safe_load(open(os.path.join(rhymes, name), encoding="utf-8"))
                member = str(data.get("event", "")).rsplit(".", 1)[-1]
                self.rhymes[member] = {"kind": "sung", "tempo": data.get("tempo", 100),
                                       "program": data.get("program", 0), "lines": data.get("lines", [])}
        # The music room's songs, each laid out by its own source.
        self.songs = songs.read(content)
        lo, hi = self.project.range_of("FoundationPhonicsItem")[:2]
        self.alphabet = read_alphabet(content, int(hi - lo + 1))

    def speech_recipe(self, bank, event):
        lang = self.languages.get(bank, "en-gb")
        short = lang.split("-")[0] if lang.startswith("en") else lang
        family = first_match(self.voices["families"], event)
        text = family.get(short) or self.voices["families"]["default"].get(short) or family.get("en")
        speaker = first_match(self.voices["speakers"], event)
        if event in self.lines and lang.startswith("en"):
            texts, speaker = self.lines[event]
            text = texts.get(short) or texts.get("en")
        if not lang.startswith("en"):
            speaker = {"voice": "espeak", "pitch": speaker.get("pitch", 0)}
        return speech_recipe(lang, text, speaker)

    def tune_recipe(self, event):
        tunes = self.tunes["tunes"]
        if event in tunes:
            return dict(tunes[event], kind="tune")
        families = self.tunes["families"]
        for prefix, tune in families.items():
            if prefix != "bgm" and prefix.lower() in event.lower():
                return dict(tune, kind="tune")
        # Each piece of music of a game not written yet plays the default tune in its own key.
        pitch = (sum(map(ord, event)) % 7 - 3) * 100
        return dict(families["bgm"], kind="tune", pitch=pitch)

    def plan(self):
        """Every bank's events, each with its recipes."""
        banks = {}
        for enum_name, member, guid, bank_key, path in self.project.events():
            bank = self.project.find(enum_name).bank().unsanitized
            kind = classify(enum_name, member, self.rhymes, self.songs)
            params = [(p, *self.project.range_of(p)) for p in self.project.event_parameters(bank, member)]
            event = {"id": guid, "path": path, "kind": kind, "params": params, "name": member,
                     "markers": self.project.markers(bank, member), "recipes": []}
            variations = next(((p, lo, hi) for p, lo, hi, _ in params if "variation" in p.lower()), None)
            count = int(min(variations[2] - variations[1] + 1, 20)) if variations else 1
            if kind == "song":
                event["song"] = self.songs[member]
                event["recipes"] = list(songs.recipes(self.songs[member]))
            elif kind == "sung":
                event["recipes"] = [self.rhymes[member]]
            elif kind == "speech" and (bank, member) in self.alphabet:
                event["recipes"], event["select"] = self.alphabet[(bank, member)]
            elif kind == "speech":
                event["recipes"] = [self.speech_recipe(bank, member)]
            elif kind == "tune":
                event["recipes"] = [self.tune_recipe(member)]
            elif kind == "ambience":
                event["recipes"] = [{"kind": "effect", "family": "ambience", "flavour": ambience_flavour(member),
                                     "seed": sum(map(ord, member))}]
            elif kind == "effect":
                family = effect_family(member)
                event["recipes"] = [{"kind": "effect", "family": family, "variant": v, "seed": v}
                                    for v in range(count)]
            if variations:
                event["select"] = variations[0]
            banks.setdefault(bank, []).append(event)
        return banks


ALPHABET_WORD = re.compile(r"^AlphabetPhonics([A-Z][A-Za-z]*?)(\d+)\.mould\.yaml$")


def alphabet_words(content):
    """The alphabet game's words by letter and number, from its word pictures' file names (a
    folder for each letter)."""
    folder = os.path.join(content, "Activities", "AlphabetPhonics", "Physicals", "Alphabet")
    words = {}
    for letter in sorted(os.listdir(folder)) if os.path.isdir(folder) else []:
        if len(letter) != 1 or not os.path.isdir(os.path.join(folder, letter)):
            continue
        for name in sorted(os.listdir(os.path.join(folder, letter))):
            match = ALPHABET_WORD.match(name)
            if match:
                words[(letter.upper(), int(match.group(2)))] = match.group(1).lower()
    return words


def read_alphabet(content, items):
    """The alphabet game's narration: for each of its banks, the letters' introductions and
    closings (a sound a letter, picked by `AlphabetLetter`) and the words' lines (a block of
    sounds a letter, each picked within it by `FoundationPhonicsItem`), as speech recipes."""
    path = os.path.join(content, "sound", "alphabet.narration.yaml")
    if not os.path.exists(path):
        return {}
    data = yaml.safe_load(open(path, encoding="utf-8"))
    words = alphabet_words(content)
    if any(n >= items for _, n in words):
        raise SystemExit(f"{path}: a word picture's number is beyond the {items} words a letter has")
    letters = data["letters"]
    if len(letters) != 26:
        raise SystemExit(f"{path}: 'letters' names {len(letters)} letters, not 26")
    speaker = data["speaker"]
    out = {}
    for bank, culture in data["banks"].items():
        names = letters[:25] + [culture.get("zed", letters[25])]
        spellings = (data.get("spellings") or {}).get(bank) or {}

        def recipe(text):
            return speech_recipe(culture["lang"], text, speaker)

        for member in ("LetterIntro", "LetterOutro"):
            out[(bank, member)] = ([recipe(data[member].format(letter=n)) for n in names], ["AlphabetLetter"])
        vocab = []
        for i, n in enumerate(names):
            letter = chr(ord("A") + i)
            for item in range(items):
                word = words.get((letter, item))
                if word is None:
                    # No picture has this number: the letter alone, never heard in play.
                    vocab.append(recipe(n))
                    continue
                word = spellings.get(word, word)
                word = (data.get("said") or {}).get(word, word)
                line = data["VocabItemsInside"] if letter in (data.get("inside") or []) else data["VocabItems"]
                text = line.format(letter=n, word=word)
                vocab.append(recipe(text[0].upper() + text[1:]))
        out[(bank, "VocabItems")] = (vocab, ["AlphabetLetter", "FoundationPhonicsItem"])
    return out


def bank_json(project, bank, events, lengths):
    buses = project.bus_ids
    out = {"name": bank, "sounds": {}, "events": []}
    if bank == "Master Bank":
        out["buses"] = [{"id": buses["bus:/"], "path": "bus:/"}] + [
            {"id": buses[p], "path": p, "parent": buses["bus:/"]} for p in ("bus:/sfx", "bus:/bgm", "bus:/vo")]
    for e in events:
        kind_folder = e["path"].split("/")[1]
        j = {"id": e["id"], "path": e["path"], "bus": buses.get("bus:/" + kind_folder, buses["bus:/"])}
        params = []
        for name, lo, hi, default in e["params"]:
            p = {"name": name, "min": lo, "max": hi, "default": default}
            if "distance" in name.lower():
                p["type"] = "distance"
                j["3d"] = True
                j["max_distance"] = max(hi, 1.0)
                j["min_distance"] = min(1.0, hi / 4)
            params.append(p)
        j["parameters"] = params
        if e["kind"] == "snapshot":
            j["snapshot"] = [{"bus": buses[b], "volume": v} for b, v in SNAPSHOTS[e["name"]]]
        elif e["kind"] == "programmer":
            j["instruments"] = [{"programmer": True}]
        elif e["kind"] == "song":
            j.update(songs.event_json(e["song"], synth.recipe_key))
            for r in e["recipes"]:
                out["sounds"][synth.recipe_key(r)] = synth.recipe_key(r)
        else:
            names = [synth.recipe_key(r) for r in e["recipes"]]
            length = max(lengths[n] for n in names)
            j["length"] = length
            j["fade_out"] = 150 if e["kind"] in ("tune", "ambience") else 0
            instrument = {"start": 0, "sounds": names}
            if "select" in e:
                instrument["select"] = e["select"]
            j["instruments"] = [instrument]
            if e["kind"] == "ambience":
                j["loops"] = [{"start": 0, "end": length}]
            if e["markers"]:
                step = length / len(e["markers"])
                j["markers"] = [{"name": m, "at": round(i * step)} for i, m in enumerate(e["markers"])]
            if e["kind"] == "tune" and any(r.get("loop") for r in e["recipes"]):
                # Music that plays for as long as its game does.
                j["loops"] = [{"start": 0, "end": length}]
            elif e["kind"] == "tune" and any(p[0] == "IsOver" for p in e["params"]):
                # A song repeats until it is told it is over.
                j["loops"] = [{"start": 0, "end": length, "param": "IsOver", "max": 0.5}]
            if e["name"] in OVER_WORLD:
                j["snapshot"] = [{"bus": buses[b], "volume": v} for b, v in OVER_WORLD[e["name"]]]
            for n in names:
                out["sounds"][n] = n
        out["events"].append(j)
    return out


def write_bank(path, meta, files):
    blob = bytearray()
    for name in list(meta["sounds"]):
        data = open(files[name], "rb").read()
        meta["sounds"][name] = {"offset": len(blob), "size": len(data)}
        blob += data
    text = json.dumps(meta, separators=(",", ":")).encode()
    data = b"WFSB" + struct.pack("<II", 1, len(text)) + text + bytes(blob)
    if os.path.exists(path) and open(path, "rb").read() == data:
        return
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path + ".tmp", "wb") as f:
        f.write(data)
    os.replace(path + ".tmp", path)


def make_one(args):
    recipe, cache = args
    path = synth.make(recipe, cache)
    import soundfile_length
    return synth.recipe_key(recipe), path, soundfile_length.milliseconds(path)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--content", required=True)
    parser.add_argument("--out", required=True)
    parser.add_argument("--cache", required=True)
    parser.add_argument("--jobs", type=int, default=3)
    parser.add_argument("--stamp")
    args = parser.parse_args()
    baker = Baker(args.content)
    plan = baker.plan()
    recipes = {}
    for events in plan.values():
        for e in events:
            for r in e["recipes"]:
                recipes[synth.recipe_key(r)] = r
    cache = os.path.join(args.cache, "sound")
    with Pool(min(args.jobs, 3)) as pool:
        made = pool.map(make_one, [(r, cache) for r in recipes.values()], chunksize=4)
    files = {k: p for k, p, _ in made}
    lengths = {k: ms for k, _, ms in made}
    for bank in baker.project.banks["files"]:
        meta = bank_json(baker.project, bank, plan.get(bank, []), lengths)
        write_bank(os.path.join(args.out, bank_member(bank) + ".bank"), meta, files)
    if args.stamp:
        open(args.stamp, "w").close()
    print(f"sound banks: {len(recipes)} sounds in {len(baker.project.banks['files'])} banks")
    return 0


if __name__ == "__main__":
    sys.exit(main())
