#!/usr/bin/env python3
"""Writes the built-in curriculum from its compact source.

usage: build_curriculum.py --source DIR --output DIR [--icons ICONS_JSON] [--stamp FILE]

The source folder holds words.list, phonemes.list, levels.yaml and classroom.yaml. The output
folder receives Curriculum/<collection>.json (one JSON array of documents each), the asset map
Curriculum/curriculumassetmap.json with one mapping asset a document under Curriculum/Mappings/,
the filter set Curriculum/curriculumfilter.cfilter and
Curriculum/curriculumsounds.json, the sound keys the voice step speaks with their texts.
With --icons, every picture must be a picture of that set. A mistake stops the build with the
file and line.
"""
import base64
import json
import os
import re
import struct
import sys
import uuid

import yaml

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
from wfbake.build import write_if_changed  # noqa: E402

# Identities of the built-in content are name-based, so a rebuild keeps every identity.
CONTENT_NAMESPACE = uuid.UUID("2d9a8b1e-6c4f-5a37-9e21-7f0c3b5d4a19")


LINK = "\u0000link:"


class SourceError(Exception):
    pass


def ident(kind, key):
    return str(uuid.uuid5(CONTENT_NAMESPACE, f"{kind}:{key}"))


# The namespace of the identities the game makes of two documents used together.
COMBINE_NAMESPACE = uuid.UUID("56b0f84f-cdb9-4faa-bef7-8c26efc18d67")


def combined_id(first, second):
    """The identity of two documents used together, as the game makes it."""
    return str(uuid.uuid5(COMBINE_NAMESPACE, first + second))


def fail(path, line, message):
    raise SourceError(f"{path}:{line}: {message}")


# ---- documents -------------------------------------------------------------------------

class Store:
    """Every document by identity, so links can carry the linked document's name."""

    def __init__(self):
        self.names = {}

    def add(self, doc):
        if doc["ID"] in self.names:
            raise SourceError(f"two documents share the identity {doc['ID']} ({doc.get('Name')})")
        self.names[doc["ID"]] = doc.get("Name", "")
        return doc

    def link(self, target_id, weight=None):
        """A link; its comment is filled in once every document is known."""
        return LINK + (f"#{weight}#" if weight is not None else "") + target_id

    def finish(self, value):
        """Replaces the links with their written form: the identity and, for a document that
        exists, " //" and its name."""
        if isinstance(value, dict):
            return {k: self.finish(v) for k, v in value.items()}
        if isinstance(value, list):
            return [self.finish(v) for v in value]
        if isinstance(value, str) and value.startswith(LINK):
            text = value[len(LINK):]
            target = text.rsplit("#", 1)[-1]
            if target in self.names:
                text += " //" + self.names[target]
            return text
        return value


def network_folder(kind, name, path):
    """Refuses a folder of the content network that is not a path below its address ending in '/'."""
    if not path.endswith("/") or path.startswith("/") or ".." in path.split("/") or "\\" in path or ":" in path:
        raise SourceError(f"classroom.yaml: the {kind} '{name}' needs a folder path below the "
                          f"content network's address, ending in '/', not '{path}'")


def document(type_name, own, doc_id, name, tags=(), trailing=None):
    doc = {"$type": f"{type_name}, Orvane"}
    doc.update(own)
    doc["ID"] = doc_id
    if name is not None:
        doc["Name"] = name
    doc["Tags"] = list(tags)
    if trailing:
        doc.update(trailing)
    return doc


def culture_text(uk, us=None):
    table = {"EnglishUk": uk}
    if us is not None and us != uk:
        table["EnglishUs"] = us
    return table


def text(value):
    return {"English": value}


# ---- source files ----------------------------------------------------------------------

def read_lines(path):
    with open(path, encoding="utf-8") as file:
        for number, raw in enumerate(file, 1):
            line = raw.strip()
            if line and not line.startswith("#"):
                yield number, line


def read_words(path, pictures):
    words, topic = [], None
    keys = set()
    for number, line in read_lines(path):
        if line.startswith("["):
            topic = line.strip("[]")
            continue
        fields = [f.strip() for f in line.split("|")]
        if len(fields) not in (3, 4, 5):
            fail(path, number, "a word line is key | text | picture [| part of speech [| phonics]]")
        key, texts, picture = fields[:3]
        part = fields[3] if len(fields) >= 4 and fields[3] else "Noun"
        sounds = fields[4] if len(fields) == 5 else ""
        if key in keys:
            fail(path, number, f"the word key {key} is used twice")
        if pictures is not None and picture not in pictures:
            fail(path, number, f"no picture is named {picture}")
        keys.add(key)
        uk, _, us = (t.strip() for t in texts.partition("/"))
        uk_sounds, _, us_sounds = (t.strip() for t in sounds.partition("/"))
        words.append({"key": key, "uk": uk, "us": us or uk, "picture": picture, "pos": part, "topic": topic,
                      "uk_sounds": uk_sounds, "us_sounds": us_sounds or uk_sounds, "line": number})
    return words


def read_phonemes(path, pictures):
    phonemes = []
    for number, line in read_lines(path):
        fields = [f.strip() for f in line.split("|")]
        if len(fields) != 4:
            fail(path, number, "a phoneme line is key | description | spellings | picture")
        if pictures is not None and fields[3] not in pictures:
            fail(path, number, f"no picture is named {fields[3]}")
        phonemes.append({"key": fields[0], "description": fields[1], "spellings": fields[2].split(),
                         "picture": fields[3]})
    return phonemes


# ---- phonics ---------------------------------------------------------------------------

def spelling_table(phonemes):
    """Grapheme to phoneme, the first phoneme that lists a spelling winning."""
    table = {}
    for phoneme in phonemes:
        for spelling in phoneme["spellings"]:
            if "_" not in spelling:
                table.setdefault(spelling, phoneme["key"])
    return table


def split_phonics(word_text, table):
    """The graphemes of each part of the text with their phonemes, longest spelling first; a
    silent final e is left out, a final y sounds ee and a final er is the short schwa."""
    pairs = []
    for part in re.split(r"[^a-z]+", word_text.lower()):
        if part:
            pairs.extend(split_part(part, table))
    return pairs


def spelled_phonics(spelled, phoneme_keys):
    """Phonics written out for a word the spelling rules get wrong: "o=w o=u n=n e=" has the
    grapheme "o" sounding w and then u, "n" sounding n, and a silent "e", which is left out."""
    pairs = []
    for token in spelled.split():
        grapheme, _, phoneme = token.partition("=")
        if not grapheme or "=" not in token:
            raise SourceError(f"'{token}' is not grapheme=phoneme")
        if not phoneme:
            continue
        if phoneme not in phoneme_keys:
            raise SourceError(f"no phoneme has the key {phoneme}")
        pairs.append((grapheme, phoneme))
    return pairs


def split_part(letters, table):
    pairs, at = [], 0
    longest = max(len(s) for s in table)
    while at < len(letters):
        rest = len(letters) - at
        if rest == 1 and letters[at] == "e" and len(letters) > 2 and pairs:
            break
        if rest == 1 and letters[at] == "y" and len(letters) > 2:
            pairs.append(("y", "ee"))
            break
        if rest == 2 and letters[at:] == "er":
            pairs.append(("er", "schwa"))
            break
        for size in range(min(longest, rest), 0, -1):
            piece = letters[at:at + size]
            if piece in table:
                pairs.append((piece, table[piece]))
                at += size
                break
        else:
            raise SourceError(f"no spelling for '{letters[at]}' in '{word_text}'")
    return pairs


# Who says every sentence, with the folder of their recordings and their voice: the narrator, a
# classmate (the curriculum's Student speaker) and the robot of the robot station.
SENTENCE_SPEAKERS = ((0, "", "Narrator"), (11, "student/", "Kid"), (25, "robot/", "Rusty"))

# ---- sentences -------------------------------------------------------------------------

MARK = re.compile(r"\{(?:(an?):)?([a-z_0-9]+)\}")


def sentence(template, words, culture, where):
    """The sentence in one culture and its focus words, from {key} and {a:key} marks."""
    focus = []

    def replace(match):
        article, key = match.group(1), match.group(2)
        if key not in words:
            raise SourceError(f"{where}: no word has the key {key}")
        focus.append(key)
        word = words[key][culture]
        if article:
            word = ("an " if word[0].lower() in "aeiou" else "a ") + word
        return word

    result = MARK.sub(replace, template)
    return result[0].upper() + result[1:], focus


# ---- building --------------------------------------------------------------------------

class Builder:
    def __init__(self, source, pictures):
        self.source = source
        self.store = Store()
        self.collections = {}
        self.asset_rows = []
        self.level_sentences = set()
        self.filter_keys = []
        self.words = {w["key"]: w for w in read_words(os.path.join(source, "words.list"), pictures)}
        self.phonemes = read_phonemes(os.path.join(source, "phonemes.list"), pictures)
        with open(os.path.join(source, "levels.yaml"), encoding="utf-8") as file:
            self.levels = yaml.safe_load(file)
        with open(os.path.join(source, "classroom.yaml"), encoding="utf-8") as file:
            self.classroom = yaml.safe_load(file)
        with open(os.path.join(source, "storybooks.yaml"), encoding="utf-8") as file:
            self.stories = yaml.safe_load(file) or {}
        self.books = {}
        self.story_sounds = []
        self.pictures = pictures
        self.structure_texts = {}

    def put(self, collection, doc):
        self.collections.setdefault(collection, []).append(self.store.add(doc))
        return doc

    def check_picture(self, picture, where):
        if self.pictures is not None and picture not in self.pictures:
            raise SourceError(f"{where}: no picture is named {picture}")

    def storybook(self, level, where):
        """The level's book in both cultures (kept in self.books for writing) and its sound
        keys; answers the pictures the book shows, as paths below the curriculum folder."""
        where = f"storybooks.yaml: {level['key']}"
        story = self.stories.get(level["key"])
        if not isinstance(story, dict) or not story.get("spreads"):
            raise SourceError(f"{where}: the level's storybook has no spreads")
        pictures = []

        def picture(name, place):
            if not isinstance(name, str) or not name:
                raise SourceError(f"{place}: a picture is needed")
            self.check_picture(name, place)
            path = f"Pictures/{name}.png"
            if path not in pictures:
                pictures.append(path)
            return path

        def texts(line, place):
            if isinstance(line, str):
                return line, line
            if isinstance(line, list) and len(line) == 2 and all(isinstance(t, str) for t in line):
                return line[0], line[1]
            raise SourceError(f"{place}: a line is a text or a UK and a US text")

        cover = picture(story.get("cover"), f"{where} cover")
        for culture, index in (("en-GB", 0), ("en-US", 1)):
            base = f"narration/{level['key']}/{culture}"
            title = texts(level["storybook"], where)[index]
            self.story_sounds.append({"Key": f"{base}/title", "Text": title, "Culture": culture})
            spreads = []
            for s, spread in enumerate(story["spreads"]):
                place = f"{where} spread {s + 1}"
                made = {"LeftPage": None, "RightPage": None, "SpeechBubbles": [], "Interactables": []}
                for side, field in (("left", "LeftPage"), ("right", "RightPage")):
                    page = spread.get(side)
                    if not isinstance(page, dict) or not page.get("lines"):
                        raise SourceError(f"{place}: the {side} page needs a picture and lines")
                    lines, clips = [], []
                    for n, line in enumerate(page["lines"]):
                        text = texts(line, f"{place} {side}")[index]
                        key = f"{base}/s{s + 1}-{side}-{n + 1}"
                        self.story_sounds.append({"Key": key, "Text": text, "Culture": culture})
                        # Each line is a paragraph of its own on the page.
                        lines.append(text + ("<br>" if n + 1 < len(page["lines"]) else ""))
                        clips.append(key + ".ogg")
                    made[field] = {"Text": lines, "Clips": clips, "ClipsIndex": list(range(len(lines))),
                                   "PageSprite": picture(page.get("picture"), f"{place} {side}"),
                                   "AudioClipDelays": [0] + [200] * (len(lines) - 1)}
                bubble = spread.get("bubble")
                if bubble is not None:
                    anchors = bubble.get("anchors")
                    if (not isinstance(bubble.get("text"), str) or not isinstance(anchors, list) or len(anchors) != 2
                            or bubble.get("direction") not in BUBBLE_DIRECTIONS):
                        raise SourceError(f"{place}: a bubble has a text, two anchor corners and a direction")
                    key = f"{base}/s{s + 1}-bubble"
                    text = texts(bubble["text"], place)[index]
                    self.story_sounds.append({"Key": key, "Text": text, "Culture": culture})
                    made["SpeechBubbles"].append({
                        "Rect": [0, 0, 200, 150], "AnchorMin": anchors[0], "AnchorMax": anchors[1], "Text": text,
                        "Direction": BUBBLE_DIRECTIONS.index(bubble["direction"]), "AudioClips": [key + ".ogg"],
                        "HasImage": True})
                # A hot spot is an unseen place on a picture that says its words when tapped.
                for n, spot in enumerate(spread.get("hotspots") or []):
                    anchors = spot.get("anchors") if isinstance(spot, dict) else None
                    if (not isinstance(spot, dict) or not isinstance(anchors, list) or len(anchors) != 2
                            or not all(isinstance(a, list) and len(a) == 2 for a in anchors)
                            or not isinstance(spot.get("says"), (str, list))):
                        raise SourceError(f"{place}: a hot spot has two anchor corners and the words it says")
                    key = f"{base}/s{s + 1}-spot-{n + 1}"
                    text = texts(spot["says"], place)[index]
                    self.story_sounds.append({"Key": key, "Text": text, "Culture": culture})
                    made["Interactables"].append({
                        "Name": text, "Rect": [0, 0, 75, 75], "AnchorMin": anchors[0], "AnchorMax": anchors[1],
                        "AudioClip": key + ".ogg"})
                spreads.append(made)
            self.books[f"storybooks/{level['key']}/{culture}.json"] = {
                "Title": title, "TitleAudio": f"{base}/title.ogg", "TitleImageAssetReference": cover,
                "TargetFontSize": 30, "FontIdentifier": "Storybook2", "SpreadDatas": spreads}
        return pictures

    def icon(self, picture, where):
        self.check_picture(picture, where)
        icon_id = ident("icon", picture)
        if icon_id not in self.store.names:
            self.put("IconCollection", document("Icon", {"Description": f"Picture {picture}"}, icon_id, picture))
            self.asset_rows.append({"ID": icon_id, "Mapping": "CurriculumIconAssetMapping",
                                    "Sprite": f"Pictures/{picture}.png"})
        return icon_id

    # Phonics: phonemes, graphemes and the phonics that pair them.
    def build_phonics(self):
        for phoneme in self.phonemes:
            phoneme_id = ident("phoneme", phoneme["key"])
            self.put("PhonemeCollection", document("Phoneme", {}, phoneme_id, phoneme["description"]))
            self.asset_rows.append({"ID": phoneme_id, "Mapping": "PhonemeAssetMapping",
                                    "AudioAssetReference": {"EnglishUk": f"phonemes/{phoneme['key']}",
                                                            "EnglishUs": f"phonemes/{phoneme['key']}"}})
        self.table = spelling_table(self.phonemes)
        self.phoneme_keys = {p["key"] for p in self.phonemes}
        self.phonic_ids = {}

    def phonic(self, grapheme, phoneme):
        key = f"{grapheme}>{phoneme}"
        if key not in self.phonic_ids:
            grapheme_id = ident("grapheme", grapheme)
            if grapheme_id not in self.store.names:
                self.put("GraphemeCollection", document("Grapheme", {"Symbol": grapheme}, grapheme_id, grapheme))
            phonic_id = ident("phonic", key)
            phoneme_id = ident("phoneme", phoneme)
            self.put("PhonicCollection", document("Phonic", {
                "PhonemeDocument": self.store.link(phoneme_id),
                "GraphemeDocument": self.store.link(grapheme_id)}, phonic_id, f"{grapheme} ({phoneme})"))
            self.phonic_ids[key] = phonic_id
        return self.phonic_ids[key]

    def build_words(self):
        for word in self.words.values():
            key = word["key"]
            image_id, speech_id = ident("image", key), ident("speech", key)
            audio_uk, audio_us = ident("audio-uk", key), ident("audio-us", key)
            sound_uk, sound_us = f"words/en-GB/{key}", f"words/en-US/{key}"
            self.put("WordCollection", document("ImageAsset", {}, image_id, f"{key} picture",
                                                trailing={"Attributes": [],
                                                          "AssetPath": {"Path": f"Pictures/{word['picture']}.png"}}))
            self.put("WordCollection", document("AudioAsset", {}, audio_uk, f"{key} (UK)",
                                                trailing={"AssetPath": {"Path": f"Sounds/{sound_uk}.ogg"}}))
            self.put("WordCollection", document("AudioAsset", {}, audio_us, f"{key} (US)",
                                                trailing={"AssetPath": {"Path": f"Sounds/{sound_us}.ogg"}}))
            self.put("WordCollection", document("Speech", {}, speech_id, f"{key} spoken", trailing={
                "SpeakerGroups": [{"CurriculumSpeaker": 0,
                                   "AudioFiles": [self.store.link(audio_uk), self.store.link(audio_us)],
                                   "PlaybackTiming": []}]}))
            phonics = {}
            for culture, field in (("EnglishUk", "uk"), ("EnglishUs", "us")):
                if culture == "EnglishUs" and word["us"] == word["uk"]:
                    continue
                spelled = word[field + "_sounds"]
                try:
                    pairs = spelled_phonics(spelled, self.phoneme_keys) if spelled else split_phonics(word[field], self.table)
                except SourceError as error:
                    raise SourceError(f"words.list:{word['line']}: {key}: {error}")
                phonics[culture] = [self.store.link(self.phonic(g, p)) for g, p in pairs]
            word_id = ident("word", key)
            word["id"] = word_id
            self.put("WordCollection", document("Word", {
                "PartOfSpeech": word["pos"],
                "Phonics": phonics,
                "RelatedWords": [],
                "Text": culture_text(word["uk"], word["us"]),
                "ImageAssets": [self.store.link(image_id)],
                "Audio": self.store.link(speech_id)}, word_id, key, tags=[word["topic"].lower()]))
            self.asset_rows.append({"ID": word_id, "Mapping": "CurriculumWordAssetMapping",
                                    "AudioAssetReference": {"EnglishUk": sound_uk, "EnglishUs": sound_us},
                                    "TextureAssetReference": f"Pictures/{word['picture']}.png"})

    def unfocused_picture(self, text):
        """The picture of a sentence without a focus word: a question shows the word it names,
        else a question mark; anything else a speech balloon."""
        if not text.endswith("?"):
            return "speech-balloon"
        said = set(re.findall(r"[a-z]+", text.lower()))
        for word in self.words.values():
            if word["uk"].lower() in said:
                return word["picture"]
        return "red-question-mark"

    @staticmethod
    def sentence_audio(structure_id, speaker):
        number, folder, _ = speaker
        return {"Speaker": number, "EnglishUk": f"sentences/en-GB/{folder}{structure_id}",
                "EnglishUs": f"sentences/en-US/{folder}{structure_id}"}

    def voice_level_sentences(self):
        """The levels' own sentences are said by the world's characters too (the robot game's
        classmates and robot), each in their voice; the others by the narrator alone."""
        for row in self.asset_rows:
            if row["Mapping"] == "SimpleStructureAssetMapping" and row["ID"] in self.level_sentences:
                row["AudioMappings"] = [self.sentence_audio(row["ID"], s) for s in SENTENCE_SPEAKERS]

    def structure(self, template, where):
        """A simple structure for a sentence template, made once per sentence."""
        uk, focus = sentence(template, self.words, "uk", where)
        us, _ = sentence(template, self.words, "us", where)
        structure_id = ident("structure", uk)
        if structure_id in self.store.names:
            return structure_id, focus, uk
        self.structure_texts[structure_id] = (uk, us)
        self.put("SimpleStructureCollection", document("SimpleStructure", {
            "Sentence": culture_text(uk, us),
            "FocusWords": [self.store.link(self.words[k]["id"]) for k in focus],
            "DerivedFrom": [],
            "ImageAssets": []}, structure_id, uk))
        picture = self.words[focus[0]]["picture"] if focus else self.unfocused_picture(uk)
        self.asset_rows.append({"ID": structure_id, "Mapping": "SimpleStructureAssetMapping",
                                "AudioMappings": [self.sentence_audio(structure_id, SENTENCE_SPEAKERS[0])],
                                "Image": f"Pictures/{picture}.png"})
        return structure_id, focus, uk

    def build_progression(self):
        levels = self.levels["levels"]
        self.level_ids = {}
        self.all_pairs = []
        for level in levels:
            where = f"levels.yaml: {level['key']}"
            for key in level["words"]:
                if key not in self.words:
                    raise SourceError(f"{where}: no word has the key {key}")
            if len(level["words"]) < 12 or len(level["structures"]) < 6 or len(level["questions"]) < 4 \
                    or len(level["shop"]) < 5:
                raise SourceError(f"{where}: a level needs 12 words, 6 structures, 4 questions and 5 shop challenges")
            structures = [self.structure(t, where)[0] for t in level["structures"]]
            self.level_sentences.update(structures)
            questions, clozes = [], []
            for index, entry in enumerate(level["questions"]):
                # A question may name further words of its answer that the fireworks leave blank.
                question, answer = entry[0], entry[1]
                extra_blanks = entry[2] if len(entry) > 2 else []
                if not isinstance(extra_blanks, list):
                    raise SourceError(f"{where}: the third part of a question lists words to leave blank")
                question_id = self.structure(question, where)[0]
                answer_id, focus, answer_text = self.structure(answer, where)
                pair = {"Question": self.store.link(question_id), "Answer": self.store.link(answer_id)}
                questions.append(pair)
                self.all_pairs.append(pair)
                if index < 4:
                    clozes.append(self.cloze(level, answer_id, answer_text, focus, pair, where,
                                             question_id, extra_blanks))
            challenges = []
            for index, (request, items) in enumerate(level["shop"]):
                request_id = self.structure(request, where)[0]
                for item in items:
                    if item not in self.words:
                        raise SourceError(f"{where}: no word has the key {item}")
                challenge_id = ident("challenge", f"{level['key']}/{index}")
                self.put("DataSources", document("OrvaneMartChallengeDocument", {
                    "Challenge": self.store.link(request_id),
                    "Items": [self.store.link(self.words[i]["id"]) for i in items]},
                    challenge_id, f"{level['key']} shop {index + 1}"))
                challenges.append(challenge_id)
            scenario_id = ident("scenario", level["key"])
            self.put("DataSources", document("OrvaneMartScenarioDocument", {
                "Challenges": [self.store.link(c) for c in challenges]}, scenario_id, f"{level['key']} shop"))
            book_id = ident("storybook", level["key"])
            thumbnail = self.icon(self.words[level["words"][0]]["picture"], where)
            self.put("DataSources", document("Storybook2DataSource", {
                "Thumbnail": self.store.link(thumbnail), "Simplified": False,
                "DisplayName": culture_text(level["storybook"])}, book_id, level["storybook"]))
            book_pictures = self.storybook(level, where)
            # A book may also stand behind a world launcher, whose data source names a fixed
            # identity: the same book under that identity, with its own row of assets.
            launcher_ids = self.stories[level["key"]].get("launcher-ids", [])
            if not isinstance(launcher_ids, list):
                raise SourceError(f"storybooks.yaml: {level['key']}: launcher-ids is not a list")
            for own_id in [book_id] + [str(uuid.UUID(str(i))) for i in launcher_ids]:
                if own_id != book_id:
                    self.put("DataSources", document("Storybook2DataSource", {
                        "Thumbnail": self.store.link(thumbnail), "Simplified": False,
                        "DisplayName": culture_text(level["storybook"])}, own_id, level["storybook"]))
                self.asset_rows.append({"ID": own_id, "Mapping": "StorybookAssetMapping",
                                        "BookDataAssetReference": {"EnglishUk": f"storybooks/{level['key']}/en-GB",
                                                                   "EnglishUs": f"storybooks/{level['key']}/en-US"},
                                        "Pictures": book_pictures})
            word_ids = [self.words[k]["id"] for k in level["words"]]
            self.put("ProgressionCollection", document("ProgressionLevelData", {
                "DisplayName": level["name"],
                "OrvaneMartScenarios": [self.store.link(scenario_id)],
                "Storybook2Books": [self.store.link(book_id)],
                "Words": [self.store.link(w) for w in word_ids],
                "Structures": [self.store.link(s) for s in structures],
                "Questions": questions,
                "ClozeStructureGroups": clozes}, level["id"], level["key"], tags=level.get("tags", [])))
            self.level_ids[level["key"]] = level["id"]
            self.filter(word_ids, [0, 3, 4, 7, 11, 12, 13, 15, 16, 18, 21, 25, 27, 28, 29, 30, 33, 34, 35, 38, 39, 40, 41, 48, 51, 52, 53, 54, 55, 56, 57, 62, 63])
            self.filter(structures, [7, 10, 11])
            self.filter([scenario_id], [64])
            self.filter([book_id], [20])
        course_ids = []
        for course in self.levels["courses"]:
            course_id = ident("progression-course", course["name"])
            self.put("ProgressionCollection", document("ProgressionCourse", {
                "DisplayName": text(course["name"]),
                "ProgressionLevels": [self.store.link(self.level_ids[k]) for k in course["levels"]]},
                course_id, course["name"]))
            course_ids.append(course_id)
        self.put("ProgressionCollection", document("WorldProgression", {
            "ProgressionCourses": [self.store.link(c) for c in course_ids]}, self.levels["world"], "World"))
        self.put("SimpleStructureCollection", document("QuestionAnswerList", {
            "QuestionAnswers": self.all_pairs}, ident("questions", "all"), "All questions"))

    def cloze(self, level, answer_id, answer_text, focus, pair, where, question_id, extra_blanks=()):
        if not focus:
            raise SourceError(f"{where}: the answer '{answer_text}' needs a word to hide")
        hidden = self.words[focus[-1]]["uk"]
        tokens = [t.strip(".,!?") for t in answer_text.split()]
        index = next((i for i, t in enumerate(tokens) if t.lower().startswith(hidden.split()[0].lower())), None)
        if index is None:
            raise SourceError(f"{where}: '{hidden}' is not a word of '{answer_text}'")
        indices = [index]
        for word in extra_blanks:
            at = next((i for i, t in enumerate(tokens) if t == word and i not in indices), None)
            if at is None:
                raise SourceError(f"{where}: '{word}' is not a word of '{answer_text}' to leave blank")
            indices.append(at)
        others = [self.words[k]["uk"] for k in level["words"] if self.words[k]["uk"] != hidden][:2]
        cloze_id = ident("cloze", answer_id)
        if cloze_id not in self.store.names:
            self.put("ClozeStructureCollection", document("ClozeStructure", {
                "ClozeIndices": sorted(indices), "DistractionWords": others,
                "Structures": [self.store.link(answer_id)]}, cloze_id, f"Fill the gap: {answer_text}"))
        # The fireworks are played with the gap and its question together: the learning model
        # knows the pair by an identity made of both (as the game makes it).
        self.filter([combined_id(cloze_id, combined_id(question_id, answer_id))], [10])
        return {"QuestionAnswerPair": pair, "ClozeStructure": self.store.link(cloze_id)}

    def filter(self, ids, types):
        for element in ids:
            for activity_type in types:
                self.filter_keys.append(f"{activity_type}#{element}")

    # ---- the classroom -----------------------------------------------------------------

    def build_classroom(self):
        room = self.classroom
        self.activity_ids = {}
        self.spelling_courses = {c["key"] for c in room["courses"] if c.get("spelling")}
        for key, (name, safe, digital, source, picture, aim) in room["activities"].items():
            own = {"IsDigitalActivity": bool(digital)}
            # "Kind:variant" asks for a data source of the kind, made as the variant says.
            if source:
                own["RequiredDataSource"] = source.split(":")[0]
            if safe:
                own["CodeSafeActivityName"] = safe
            own.update({"DisplayName": text(name), "Aim": text(aim), "Instructions": text(aim),
                        "Materials": {} if digital else text("flashcards of the level"),
                        "LessonImage": self.store.link(self.icon(picture, "classroom.yaml")),
                        "Icon": self.store.link(self.icon(picture, "classroom.yaml"))})
            activity_id = ident("activity", key)
            self.put("ActivityCollection", document("Activity", own, activity_id, name))
            self.activity_ids[key] = (activity_id, source)
        self.songs = []
        for name, song_id in room["songs"]:
            doc_id = ident("song", name)
            self.put("DataSources", document("SongDataSource", {
                "DisplayName": culture_text(name), "SongID": song_id, "Description": text(name)}, doc_id, name))
            self.songs.append(doc_id)
            self.filter([doc_id], [12])
        self.rhymes, self.rhyme_list = [], None
        for name, rhyme, doc_id in room["nursery_rhymes"]:
            own = {"NurseryRhymeName": rhyme, "DisplayName": text(name)} if rhyme else {"DisplayName": text(name)}
            if rhyme:
                self.rhymes.append(doc_id)
            else:
                self.rhyme_list = doc_id
            self.put("DataSources", document("NurseryRhymeDataSource", own, doc_id, name))
            self.filter([doc_id], [47])
        # The growth-mindset film's parts, which the lessons that play it take in turn.
        self.films, self.film_turn = [], 0
        for name, animation, doc_id in room.get("growth_mindsets", []):
            self.put("DataSources", document("GrowthMindsetDataSource", {"AnimationName": animation}, doc_id, name))
            self.films.append(doc_id)
            self.filter([doc_id], [24])
        self.who_is_it = []
        for name, asset in room.get("who_is_it", []):
            doc_id = ident("whoisit", asset)
            self.put("DataSources", document("WhoIsItDataSource", {}, doc_id, name))
            self.asset_rows.append({"ID": doc_id, "Mapping": "WhoIsItAssetMapping",
                                    "WhoIsItDataAssetReference":
                                        f"Assets/InternalAssets/Activities/DigitalActivities/WhoIsIt/Data/{asset}.json"})
            self.who_is_it.append(doc_id)
        # The class library's live books: a book folder on the content network each, named by
        # its path below the network's address; the levels take turns with them.
        self.live_books = []
        for name, path in room.get("live_books", []):
            network_folder("live book", name, path)
            doc_id = ident("livebook", path)
            self.put("DataSources", document("UrlDataSource", {"URL": path, "DisplayName": name}, doc_id, name))
            self.live_books.append(doc_id)
        # The class library's videos: a folder on the content network each, named by its path
        # below the network's address, holding the video in three sizes; the levels take turns
        # with them.
        self.live_videos = []
        for name, path in room.get("live_videos", []):
            network_folder("live video", name, path)
            doc_id = ident("livevideo", path)
            self.put("DataSources", document("VideoDataSource", {
                "DisplayName": culture_text(name), "StandardDefinitionURL": path + "sd.mp4",
                "HighDefinitionURL": path + "hd.mp4", "UltraHighDefinitionURL": path + "uhd.mp4"}, doc_id, name))
            self.live_videos.append(doc_id)
        # The topics' page-turning books: [name, the book's identifier]; the levels take turns
        # with them.
        self.topic_books = []
        for name, book in room.get("topic_storybooks", []):
            if not isinstance(book, str) or not book or not all(c.isalnum() or c == "_" for c in book):
                raise SourceError(f"classroom.yaml: the topic storybook '{name}' needs a book identifier of "
                                  f"letters, digits and '_', not '{book}'")
            doc_id = ident("topicstorybook", book)
            self.put("DataSources", document("TopicStorybook", {
                "DisplayName": culture_text(name), "Description": text(name), "BookID": book}, doc_id, name))
            self.topic_books.append(doc_id)
        self.bye_bye = ident("byebye", "long")
        self.put("DataSources", document("ByeByeSongDataSource", {"ByeByeSongType": 0}, self.bye_bye, "Bye-bye song"))
        for course in room["courses"]:
            self.build_course(course)
        categories = []
        for index, category in enumerate(room["library"]):
            entries = [self.entry(k, None, f"library/{index}") for k in category["entries"]]
            category_id = ident("library-category", category["name"])
            self.put("LibraryCategoryCollection", document("LibraryCategory", {
                "DisplayName": text(category["name"]),
                "Icon": self.store.link(self.icon(category["icon"], "classroom.yaml")),
                "CategoryActivityEntries": entries, "SubCategories": [], "Resources": []},
                category_id, category["name"]))
            categories.append(category_id)
        self.put("LibraryCollection", document("Library", {"Categories": [self.store.link(c) for c in categories]},
                                               ident("library", "default"), "Library"))
        self.put("ExclusionListCollection", document("ExclusionList", {"ExcludedWords": []},
                                                     ident("exclusions", "default"), "No exclusions"))
        self.put("SentenceCollection", document("Sentence", {"SentenceText": culture_text("Hello, everyone!")},
                                                ident("sentence", "hello"), "Hello, everyone!"))

    def data_source(self, source, level, scope):
        """The data source of a kind for a level, made once."""
        words = [self.words[k] for k in level["words"]] if level else list(self.words.values())[:12]
        level_key = level["key"] if level else "library"
        doc_id = ident(f"datasource-{source}", f"{scope}/{level_key}")
        if doc_id in self.store.names:
            return doc_id
        links = [self.store.link(w["id"]) for w in words]
        name = f"{level['name'] if level else 'First words'} ({source})"
        if source == "Song":
            # The levels take turns through the lesson songs; the library sings the first.
            if not self.songs:
                raise SourceError("classroom.yaml: a lesson sings a song, but no song is listed")
            place = self.levels["levels"].index(level) if level in self.levels["levels"] else 0
            return self.songs[place % len(self.songs)]
        if source == "BuildThePicture":
            return self.picture_scene(level)
        if source == "Find5":
            return self.find_five_scene(level)
        if source == "ByeByeSong":
            return self.bye_bye
        if source == "NurseryRhymeName":
            # The levels take turns through the rhymes; the library lets the children choose.
            if not level and self.rhyme_list:
                return self.rhyme_list
            place = self.levels["levels"].index(level) if level in self.levels["levels"] else 0
            return self.rhymes[place % len(self.rhymes)]
        if source == "GrowthMindset":
            if not self.films:
                raise SourceError("classroom.yaml: a lesson plays the growth-mindset film, but no part of it is listed")
            self.film_turn += 1
            return self.films[(self.film_turn - 1) % len(self.films)]
        if source == "Storybook2":
            return ident("storybook", level["key"] if level else "LevelA")
        if source == "URL":
            if not self.live_books:
                raise SourceError("classroom.yaml: a lesson reads a live book, but no live book is listed")
            place = self.levels["levels"].index(level) if level in self.levels["levels"] else 0
            return self.live_books[place % len(self.live_books)]
        if source == "Video":
            if not self.live_videos:
                raise SourceError("classroom.yaml: a lesson plays a live video, but no live video is listed")
            place = self.levels["levels"].index(level) if level in self.levels["levels"] else 0
            return self.live_videos[place % len(self.live_videos)]
        if source == "SortItOut":
            sorts = self.classroom.get("sort_it_out", [])
            if not sorts:
                raise SourceError("classroom.yaml: a lesson plays sort it out, but no sort-it-out game is listed")
            place = self.levels["levels"].index(level) if level in self.levels["levels"] else 0
            sort = sorts[place % len(sorts)]
            backgrounds = {"Shelves": 0, "Roads": 1, "SkySeaLand": 2}
            if sort.get("background") not in backgrounds:
                raise SourceError(f"classroom.yaml: sort it out \"{sort.get('name')}\" has no sorting area of "
                                  f"{', '.join(backgrounds)}")
            shelves = sort.get("shelves") or []
            if not 1 <= len(shelves) <= 4 or any(not group for group in shelves):
                raise SourceError(f"classroom.yaml: sort it out \"{sort['name']}\" needs one to four groups of words")
            for group in shelves:
                for key in group:
                    if key not in self.words:
                        raise SourceError(f"classroom.yaml: sort it out \"{sort['name']}\" names no word {key}")
            doc_id = ident("datasource-SortItOut", sort["name"])
            if doc_id not in self.store.names:
                self.put("DataSources", document("SortItOutDataSource", {
                    "StartWithExample": bool(sort.get("example")), "BackgroundType": backgrounds[sort["background"]],
                    "Shelves": [[self.store.link(self.words[k]["id"]) for k in group] for group in shelves]}, doc_id, sort["name"]))
            return doc_id
        if source == "TopicStorybook":
            if not self.topic_books:
                raise SourceError("classroom.yaml: a lesson reads a topic storybook, but none is listed")
            place = self.levels["levels"].index(level) if level in self.levels["levels"] else 0
            return self.topic_books[place % len(self.topic_books)]
        if source == "WhoIsIt":
            if not self.who_is_it:
                raise SourceError("classroom.yaml: a lesson plays who is it, but no who-is-it game is listed")
            place = self.levels["levels"].index(level) if level in self.levels["levels"] else 0
            return self.who_is_it[place % len(self.who_is_it)]
        if source == "WordList":
            own = {"Words": links}
        elif source == "PictureReveal":
            # A course that spells asks for the word's letters instead of three word buttons.
            own = {"Words": links, "AnswerType": 1 if scope in self.spelling_courses else 0}
        elif source == "ThatsOdd":
            # Six rounds: three words of the level and one of a topic the level does not teach,
            # which is the odd one, at a place that moves round by round.
            # Numbered topics are parts of one kind ("Animals1", "Animals2"): the odd word comes
            # from another kind.
            def kind(word):
                return re.sub(r"\d+$", "", word["topic"])
            kinds = {kind(w) for w in words}
            others = [w for w in self.words.values() if kind(w) not in kinds]
            rounds = []
            for number in range(6):
                group = [self.store.link(words[(3 * number + k) % len(words)]["id"]) for k in range(3)]
                odd = number % 4
                group.insert(odd, self.store.link(others[(7 * number) % len(others)]["id"]))
                rounds.append({"WillHaveVocabAudio": number != 2, "OddIndex": odd,
                               "Words": [{"Word": link} for link in group]})
            own = {"RoundData": rounds}
        elif source == "FinishThePattern":
            own = {"Words": links[:4], "GameMode": 0}
        elif source == "WordMatrix":
            # A square matrix: three words of the level along the top and three more down the
            # side, every pair shown by its two pictures.
            if len(links) < 6:
                raise SourceError(f"classroom.yaml: a word matrix needs six words, {level_key} has {len(links)}")
            tops, sides = links[:3], links[3:6]
            own = {"GridSize": 3, "Matrix": [{"InputA": a, "InputB": b} for b in sides for a in tops]}
        elif source == "LetsCount" and scope == "DigitalLessons":
            # The digital course counts on from ten in fives, five already counted.
            numbers = [self.store.link(self.words[k]["id"]) for k in ("ten", "fifteen", "twenty")]
            own = {"StartNumber": 10, "EndNumber": 20, "IntervalSize": 5, "Words": numbers, "DisplayName": text("Count in fives")}
        elif source == "LetsCount:words":
            # Let's count with the level's things in place of its shapes: one to six pictures of
            # one of them, so the count is of that word and never of plain numbers; it is named
            # after the level, whose things they are.
            things = [self.store.link(w["id"]) for w in words if w["pos"] != "Number"][:6]
            if not things:
                raise SourceError(f"classroom.yaml: counting them all needs a word that is no number, {level_key} has none")
            own = {"StartNumber": 1, "EndNumber": 6, "IntervalSize": 1, "Words": things,
                   "DisplayName": text(level["name"] if level else "First words")}
        elif source == "LetsCount":
            numbers = [self.store.link(self.words[k]["id"]) for k in
                       ("one", "two", "three", "four", "five", "six", "seven", "eight", "nine", "ten")]
            own = {"StartNumber": 1, "EndNumber": 10, "IntervalSize": 1, "Words": numbers, "DisplayName": text("Count to ten")}
        elif source in ("PhonicsWordList", "SoundSort"):
            pairs = []
            for word in words:
                first = split_phonics(word["uk"], self.table)[0]
                pairs.append({"Word": self.store.link(word["id"]), "Phonic": self.store.link(self.phonic(*first))})
            own = {"Words": pairs} if source == "PhonicsWordList" else {"Words": pairs[:6], "DistractionWords": pairs[6:8]}
        elif source == "PhonicsLevel":
            # The levels take turns through the alphabet: the first meets A, the second B.
            place = self.levels["levels"].index(level) if level in self.levels["levels"] else 0
            # Phonics levels are written by name, as the documents read and write them.
            own = {"PhonicsLevel": chr(ord("A") + place % 26)}
        elif source == "LanguageCheck":
            # Three pages: the level's sentences as small cards (twelve, so the cards take two
            # sub-pages), its first question with every answer asked by it as large cards, and
            # each question with its answer.
            level_words = level or self.levels["levels"][0]
            sentences = list(level_words["structures"]) + [a for _, a, *_ in level_words["questions"]] + \
                [request for request, _ in level_words.get("shop", [])]
            structures = []
            for template in sentences:
                link = self.store.link(self.structure(template, "classroom")[0])
                if link not in structures:
                    structures.append(link)
            question = level_words["questions"][0][0]
            answers = [self.store.link(self.structure(a, "classroom")[0])
                       for q, a, *_ in level_words["questions"] if q == question]
            pairs = [{"Question": self.store.link(self.structure(q, "classroom")[0]),
                      "Answer": self.store.link(self.structure(a, "classroom")[0])}
                     for q, a, *_ in level_words["questions"]]
            own = {"Pages": [
                {"$type": "StructureOnlyPage, Orvane", "LargeFormatContent": False, "Structures": structures[:12]},
                {"$type": "SingleQuestionPage, Orvane", "LargeFormatContent": True,
                 "Question": self.store.link(self.structure(question, "classroom")[0]), "Answers": answers},
                {"$type": "DynamicQuestionPage, Orvane", "LargeFormatContent": False, "QuestionAnswers": pairs}]}
            # The levels take turns: a plain background, the grassy hill, the fishing hole.
            place = self.levels["levels"].index(level_words) % 3
            if place:
                own = {"BackgroundScene": place - 1, **own}
        else:
            raise SourceError(f"classroom.yaml: no data source of the kind {source} is made here")
        type_name = {"WordList": "WordListDataSource", "PictureReveal": "PictureRevealDataSource",
                     "ThatsOdd": "ThatsOddDataSource",
                     "FinishThePattern": "FinishThePatternDataSource", "LetsCount": "LetsCountDataSource",
                     "LetsCount:words": "LetsCountDataSource", "WordMatrix": "WordMatrixDataSource",
                     "PhonicsWordList": "PhonicsWordListDataSource", "SoundSort": "SoundSortDataSourceDocument",
                     "LanguageCheck": "LanguageCheckData", "PhonicsLevel": "PhonicsLevelDataSource"}[source]
        self.put("DataSources", document(type_name, own, doc_id, name))
        return doc_id

    def template_address(self, path, where):
        """The store address of a content template, which must exist."""
        content = os.path.join(os.path.dirname(os.path.abspath(self.source)), path + ".mould.yaml")
        if not os.path.isfile(content):
            raise SourceError(f"{where}: there is no template {path}")
        return f"Assets/InternalAssets/{path}.mould"

    def picture_scene(self, level):
        """The build-the-picture scene of a level: the levels take the scenes in turn."""
        scenes = self.classroom["pictures_to_build"]
        index = self.levels["levels"].index(level) if level in self.levels["levels"] else 0
        name, template = scenes[index % len(scenes)]
        doc_id = ident("datasource-BuildThePicture", name)
        if doc_id not in self.store.names:
            self.put("DataSources", document("BuildThePictureDataSource", {}, doc_id, name))
            self.asset_rows.append({"ID": doc_id, "Mapping": "BuildThePictureAssetMapping",
                                    "Mould": self.template_address(template, "classroom.yaml")})
        return doc_id

    def find_five_scene(self, level):
        """The find-five scene of a level: the levels take the scenes in turn."""
        scenes = self.classroom["find_five_scenes"]
        index = self.levels["levels"].index(level) if level in self.levels["levels"] else 0
        key, name, colouring, spot = scenes[index % len(scenes)]
        doc_id = ident("datasource-Find5", key)
        if doc_id not in self.store.names:
            self.put("DataSources", document("Find5DataSource", {}, doc_id, name))
            self.asset_rows.append({"ID": doc_id, "Mapping": "Find5AssetMapping",
                                    "ColoringMould": self.template_address(colouring, "classroom.yaml"),
                                    "SpotTheDifferenceMould": self.template_address(spot, "classroom.yaml")})
        return doc_id

    SLOT = {"WordList": "WordListDataSource", "BuildThePicture": "BuildThePictureDataSource", "Find5": "Find5DataSource", "Storybook2": "Storybook2DataSource", "Song": "SongDataSource",
            "LanguageCheck": "LanguageCheckDataSource", "LetsCount": "LetsCountDataSource",
            "FinishThePattern": "FinishThePatternDataSource", "PictureReveal": "PicturRevealDataSource",
            "SoundSort": "SoundSortDataSource", "PhonicsWordList": "PhonicsWordListDataSource",
            "ByeByeSong": "ByeByeSongDataSource", "ThatsOdd": "ThatsOddDataSource", "WhoIsIt": "WhoIsItDataSource", "URL": "UrlDataSource", "Video": "VideoDataSource",
            "PhonicsLevel": "PhonicsLevelDataSource", "NurseryRhymeName": "NurseryRhymeDataSource",
            "WordMatrix": "WordMatrixDataSource", "GrowthMindset": "GrowthMindsetDataSource",
            "SortItOut": "SortItOutDataSource", "TopicStorybook": "TopicStorybookDataSource"}

    def entry(self, activity_key, level, scope):
        activity_id, source = self.activity_ids[activity_key]
        result = {"Activity": self.store.link(activity_id)}
        if source:
            result[self.SLOT[source.split(":")[0]]] = self.store.link(self.data_source(source, level, scope))
        return result

    def build_course(self, course):
        level_links = []
        if course.get("topics"):
            groups = {}
            for word in self.words.values():
                groups.setdefault(word["topic"], []).append(word["key"])
            units = [{"key": f"topic-{t}", "name": t, "words": keys} for t, keys in groups.items() if len(keys) >= 6]
        else:
            units = [l for l in self.levels["levels"] if "movers" not in l.get("tags", [])]
        for unit in units:
            lessons = []
            for number, activities in enumerate(course["lessons"], 1):
                lesson_name = f"{course['name']}: {unit['name']} {number}"
                lesson_id = ident("lesson", f"{course['key']}/{unit['key']}/{number}")
                scope = course["key"]
                self.put("LessonCollection", document("Lesson", {
                    "DisplayName": text(f"{unit['name']} {number}"),
                    "FullDisplayName": text(lesson_name),
                    "LanguageFocus": text(", ".join(self.words[k]["uk"] for k in unit["words"][:6])),
                    "Materials": text("Vocab Flashcards: " + ", ".join(self.words[k]["uk"] for k in unit["words"][:6])),
                    "LessonObjective": text(f"The children name the words of {unit['name'].lower()}."),
                    "StoryInstructions": {},
                    "LessonEntries": [self.entry(a, unit, scope) for a in activities]}, lesson_id, lesson_name))
                lessons.append(lesson_id)
            level_id = ident("classroom-level", f"{course['key']}/{unit['key']}")
            picture = self.words[unit["words"][0]]["picture"]
            self.put("LevelCollection", document("Level", {
                "DisplayName": text(unit["name"]), "BookGuideSummary": text(f"Words: {unit['name'].lower()}."),
                "Icon": self.store.link(self.icon(picture, "classroom.yaml")),
                "Lessons": [self.store.link(l) for l in lessons]}, level_id, f"{course['name']}: {unit['name']}"))
            level_links.append(level_id)
        self.put("CourseCollection", document("Course", {
            "DisplayName": text(course["name"]),
            "Levels": [self.store.link(l) for l in level_links],
            "Icon": self.store.link(self.icon(course["icon"], "classroom.yaml"))}, course["id"], course["name"]))


# ---- the filter set: Base64 over a binary object stream of the key set -------------------

def length_prefixed(value):
    data = value.encode("utf-8")
    size, prefix = len(data), bytearray()
    while True:
        byte = size & 0x7F
        size >>= 7
        prefix.append(byte | (0x80 if size else 0))
        if not size:
            break
    return bytes(prefix) + data


def filter_stream(keys):
    """A string set as a binary object stream: header, library, the set's class with its
    version, comparer, capacity and element array, the comparer, the array, and the end."""
    string_type = "System.String, mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089"
    comparer = f"System.Collections.Generic.GenericEqualityComparer`1[[{string_type}]]"
    out = bytearray(struct.pack("<Biiii", 0, 1, -1, 1, 0))
    out += struct.pack("<Bi", 12, 2) + length_prefixed("Orvane, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null")
    out += struct.pack("<Bi", 5, 1) + length_prefixed("Orvane.Curriculum.Data.Utility.CurriculumFilterHashSet")
    out += struct.pack("<i", 4)
    for member in ("Version", "Comparer", "Capacity", "Elements"):
        out += length_prefixed(member)
    out += bytes([0, 3, 0, 6])
    out += bytes([8]) + length_prefixed(comparer) + bytes([8])
    out += struct.pack("<i", 2)
    out += struct.pack("<i", len(keys))
    out += struct.pack("<Bi", 9, 3)
    out += struct.pack("<i", len(keys))
    out += struct.pack("<Bi", 9, 4)
    out += struct.pack("<Bi", 4, 3) + length_prefixed(comparer) + struct.pack("<i", 0)
    out += struct.pack("<Bii", 17, 4, len(keys))
    for index, key in enumerate(keys):
        out += struct.pack("<Bi", 6, 5 + index) + length_prefixed(key)
    out += bytes([11])
    return bytes(out)


# The packaged collection files, every one written even when it holds no document.
COLLECTION_FILES = ["LessonCollection", "DataSources", "ActivityCollection", "LevelCollection", "CourseCollection",
                    "SentenceCollection", "IconCollection", "LibraryCollection", "LibraryCategoryCollection",
                    "LibraryResourceEntryCollection", "GraphemeCollection", "PhonemeCollection", "WordCollection",
                    "ClozeStructureCollection", "ProgressionCollection", "PhonicCollection",
                    "ExclusionListCollection", "SimpleStructureCollection"]


# The ways a speech bubble's tail points, in the order the book's numbers give them.
BUBBLE_DIRECTIONS = ["UpperLeft", "UpperRight", "LowerLeft", "LowerRight"]


def picture_names(icons_json):
    try:
        with open(icons_json, encoding="utf-8") as file:
            table = json.load(file)
    except FileNotFoundError:
        raise SourceError(f"the picture set is not installed at {icons_json}: run scripts/setup")
    return set(table.get("icons", {})) | set(table.get("aliases", {}))


def sound_list(builder):
    """Every sound key with the text to speak and its culture, for the voice step."""
    sounds = []
    for word in builder.words.values():
        sounds.append({"Key": f"words/en-GB/{word['key']}", "Text": word["uk"], "Culture": "en-GB"})
        sounds.append({"Key": f"words/en-US/{word['key']}", "Text": word["us"], "Culture": "en-US"})
    for phoneme in builder.phonemes:
        sounds.append({"Key": f"phonemes/{phoneme['key']}", "Text": phoneme["description"], "Culture": "phoneme"})
    for row in builder.asset_rows:
        if row["Mapping"] == "SimpleStructureAssetMapping":
            texts = builder.structure_texts[row["ID"]]
            for audio, (_, _, voice) in zip(row["AudioMappings"], SENTENCE_SPEAKERS):
                sounds.append({"Key": audio["EnglishUk"], "Text": texts[0], "Culture": "en-GB", "Voice": voice})
                sounds.append({"Key": audio["EnglishUs"], "Text": texts[1], "Culture": "en-US", "Voice": voice})
    return sounds + builder.story_sounds


def mapping_asset(row):
    """The mapping asset of one asset-map row: its kind, its document and its references, as
    paths below the curriculum folder."""
    mapping = {"$type": row["Mapping"], "CurriculumDocumentId": row["ID"]}
    for field, value in row.items():
        if field in ("ID", "Mapping"):
            continue
        if field == "AudioAssetReference":
            value = {culture: path + ".ogg" for culture, path in value.items()}
        elif field == "BookDataAssetReference":
            value = {culture: path + ".json" for culture, path in value.items()}
        elif field == "AudioMappings":
            value = [{"Speaker": audio["Speaker"],
                      "Audio": {culture: [audio[culture] + ".ogg"] for culture in ("EnglishUk", "EnglishUs")}}
                     for audio in value]
        mapping[field] = value
    return mapping


def write_asset_map(folder, asset_rows):
    """The map pairs each document with the identity of its mapping asset, and every mapping
    is a file of its own under Mappings/, named after that identity; stale ones are removed."""
    rows, wanted = [], set()
    mappings = os.path.join(folder, "Mappings")
    os.makedirs(mappings, exist_ok=True)
    for row in sorted(asset_rows, key=lambda r: r["ID"]):
        guid = ident("mapping", row["ID"])
        rows.append({"ID": row["ID"], "AssetReference": guid})
        wanted.add(guid + ".json")
        write_if_changed(os.path.join(mappings, guid + ".json"),
                         json.dumps(mapping_asset(row), indent=2, ensure_ascii=False))
    for name in os.listdir(mappings):
        if name not in wanted:
            os.remove(os.path.join(mappings, name))
    write_if_changed(os.path.join(folder, "curriculumassetmap.json"),
                     json.dumps({"EditorAssetLocation": "content/curriculum",
                                 "_curriculumAssetMappingReferences": rows}, indent=2, ensure_ascii=False))


def main(argv):
    import argparse
    parser = argparse.ArgumentParser(description="Writes the built-in curriculum from its compact source.")
    parser.add_argument("--source", required=True)
    parser.add_argument("--output", required=True)
    parser.add_argument("--icons")
    parser.add_argument("--stamp")
    args = parser.parse_args(argv[1:])
    pictures = picture_names(args.icons) if args.icons else None
    builder = Builder(args.source, pictures)
    builder.build_phonics()
    builder.build_words()
    builder.build_progression()
    builder.build_classroom()
    builder.voice_level_sentences()
    folder = os.path.join(args.output, "Curriculum")
    os.makedirs(folder, exist_ok=True)
    for name in COLLECTION_FILES:
        documents = builder.store.finish(builder.collections.pop(name, []))
        write_if_changed(os.path.join(folder, name.lower() + ".json"),
                         json.dumps(documents, indent=2, ensure_ascii=False))
    if builder.collections:
        raise SourceError(f"documents of no collection file: {sorted(builder.collections)}")
    write_asset_map(folder, builder.asset_rows)
    for relative, book in builder.books.items():
        os.makedirs(os.path.dirname(os.path.join(folder, relative)), exist_ok=True)
        write_if_changed(os.path.join(folder, relative), json.dumps(book, indent=2, ensure_ascii=False))
    keys = sorted(set(builder.filter_keys))
    write_if_changed(os.path.join(folder, "curriculumfilter.cfilter"), base64.b64encode(filter_stream(keys)).decode())
    write_if_changed(os.path.join(folder, "curriculumsounds.json"),
                     json.dumps(sound_list(builder), indent=2, ensure_ascii=False))
    if args.stamp:
        with open(args.stamp, "w", encoding="utf-8") as file:
            file.write("curriculum\n")


if __name__ == "__main__":
    try:
        main(sys.argv)
    except (SourceError, yaml.YAMLError) as error:
        sys.exit(f"curriculum: {error}")
