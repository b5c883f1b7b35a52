#!/usr/bin/python3
"""Writes the story threads as C++: the enumeration of the threads and one class a thread that
builds its dialogues. Every recording and picture a line or an answer names must be in the
content, and every recording must say what its line says. A file is rewritten only when its
text changes."""

import argparse
import os
import re
import sys
import uuid

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

from wfbake import doc  # noqa: E402

HEADER = "// Generated from the story threads by the story build; do not edit.\n"
CHARACTERS = {"Bulldog": "Bud", "Squirrel": "Sally", "Otter": "Olly", "Mole": "Milton",
              "Robot": "Rusty", "Bat": "Bart", "Stork": "Stella"}
ACTORS = set(CHARACTERS) | {"Player"}
PLAYER_NAME = "[PlayerName]"


def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    if os.path.exists(path) and open(path).read() == text:
        return
    with open(path + ".tmp", "w") as f:
        f.write(text)
    os.replace(path + ".tmp", path)


def cpp(text):
    return '"' + text.replace("\\", "\\\\").replace('"', '\\"') + '"'


def member(name):
    return name[0].upper() + name[1:]


def spoken(line):
    """What a recording of the line says: the mark-up gone, punctuation against its word."""
    text = re.sub(r"<[^>]+>", "", line)
    return re.sub(r" ([.!?,])", r"\1", text)


class Story:
    def __init__(self, content):
        self.content = content
        self.assets = set()

    def need(self, folder, name, kind, where):
        path = os.path.join(self.content, folder, f"{name}.{kind}.yaml")
        if not os.path.exists(path):
            raise doc.ContentError(where, f"there is no {folder}/{name}.{kind}.yaml")
        self.assets.add(path)
        return path

    # Where an answer's picture may come from: a face or a thing, a game, or a character.
    ICON_FOLDERS = (("World/UI/EmojiIcons", "World::UI_::EmojiIcons"),
                    ("Screens/Common/QuestLog/ActivityType", "Screens::Common_::QuestLog::ActivityType"),
                    ("Screens/Common/QuestLog/ActorNames", "Screens::Common_::QuestLog::ActorNames"))

    def icon(self, name, where):
        for folder, enum in self.ICON_FOLDERS:
            if os.path.exists(os.path.join(self.content, folder, f"{name}.icon.yaml")):
                self.need(folder, name, "icon", where)
                return f"Client::Assets::{enum}::{name}"
        folders = ", ".join(folder for folder, _ in self.ICON_FOLDERS)
        raise doc.ContentError(where, f"there is no {name}.icon.yaml in {folders}")

    def voice(self, character, name, line, where):
        path = self.need(f"Stories/Voices/{character}", name, "voice", where)
        said = doc.parse(path).get("text", "")
        if said != spoken(line):
            raise doc.ContentError(where, f"{path} says \"{said}\", the line says \"{spoken(line)}\"")
        return f"Client::Assets::Stories::Voices::{character}::{name}"

    def word(self, word, where):
        key = member(word)
        self.need("Common/Pictures", key, "icon", where)
        self.need("Stories/Narrator", key, "voice", where)
        return (f"Client::Assets::Stories::Narrator::{key}", f"Client::Assets::Common::Pictures::{key}")


def actor(name, where):
    if name not in ACTORS:
        raise doc.ContentError(where, f"'{name}' is no character of the story")
    return f"ActorNames::{name}"


def guid(text, where):
    try:
        return str(uuid.UUID(str(text)))
    except ValueError:
        raise doc.ContentError(where, f"'{text}' is not an identifier")


# Every answer of the story twinkles on its button, with the sparkle's sound, when the child
# taps it.
ANSWER_SPARKLE = "Tech::Vexel::Assets::AssetKey(Client::Assets::Common::Effects::CanvasSparkleBurst)"
ANSWER_SOUND = "Client::FMOD::SoundKey(Client::FMOD::Banks::World::sfx::World::_Misc_::sparklePuff)"


def opt(value):
    return cpp(value) if value is not None else "std::nullopt"


def story_point(story, thread, point, index, out):
    where = point.where
    field = point["field"]
    owner = point["owner"]
    actor(owner, point.at("owner"))
    character = CHARACTERS[owner]
    out.append(f"    {field} = StoryBuilder::Sequence(StoryThreadNames::{thread}, {cpp(guid(point['id'], point.at('id')))}, "
               f"{cpp(field)}, {cpp(point['name'])}, ActorNames::{owner});")
    entries = point.get("entries")
    if entries is None:
        entries = [doc.Map({"say": point["say"], "end": True, "words": point.get("words", []),
                            "answers": [doc.Map({"icon": a}) for a in point.get("answers", [])]})]
        entries[0].where = where
    response_id = 0
    for i, entry in enumerate(entries):
        ew = entry.where or where
        line = entry["say"]
        voice = "std::nullopt"
        if PLAYER_NAME not in line:
            voice = f"Tech::Vexel::Assets::AssetKey({story.voice(character, member(field) + str(i), line, ew)})"
        answers = entry.get("answers") or []
        if answers:
            next_id = -1
        elif entry.get("end"):
            next_id = -1
        else:
            next_id = int(entry.get("next", i + 1))
            if next_id >= len(entries):
                raise doc.ContentError(ew, f"the line leads to {next_id}, but there are {len(entries)} lines")
        out.append(f"    {{ [[maybe_unused]] auto& e = StoryBuilder::Entry(*{field}, {i}, {next_id}, {cpp(line)}, {voice}, "
                   f"{opt(entry.get('anim'))}, {opt(entry.get('target-anim'))});")
        for w in entry.get("words", []):
            audio, picture = story.word(w, ew)
            out.append(f"      StoryBuilder::Target(e, {cpp(w)}, {audio}, {picture});")
        for a in answers:
            aw = a.where or ew
            to = a.get("to")
            if to is not None and not 0 <= int(to) < len(entries):
                raise doc.ContentError(aw, f"the answer leads to {to}, but there are {len(entries)} lines")
            icon = f"Tech::Vexel::Assets::AssetKey({story.icon(a['icon'], aw)})" if a.get("icon") else "std::nullopt"
            who = actor(a.get("actor", owner), aw)
            out.append(f"      StoryBuilder::Answer(e, {response_id}, {cpp(a.get('say', ''))}, {icon}, "
                       f"{int(to) if to is not None else -1}, {voice}, {who}, {opt(a.get('anim'))}, {ANSWER_SPARKLE}, {ANSWER_SOUND});")
            response_id += 1
        out.append("    }")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--content", required=True)
    parser.add_argument("--out", required=True)
    parser.add_argument("--depfile")
    args = parser.parse_args()
    source = os.path.join(args.content, "Stories", "_Threads.yaml")
    story = Story(args.content)
    try:
        data = doc.parse(source)
        threads = data["threads"]
        names = [t["class"] for t in threads]
        header = [HEADER, "#pragma once\n", '#include "world/stories/StoryThread.h"\n',
                  "namespace Client::Stories::Generated {\n"]
        body = [HEADER, '#include "GeneratedStoryThreads.h"\n', '#include "world/stories/StoryBuilder.h"\n',
                '#include "SoundKeys.h"\n#include "assets/Common.h"\n#include "assets/Screens.h"\n#include "assets/Stories.h"\n#include "assets/World.h"\n',
                "namespace Client::Stories::Generated {\n"]
        for thread in threads:
            cls = thread["class"]
            fields = [p["field"] for p in thread["points"]]
            header.append(f"class {cls} : public StoryThread {{\npublic:\n    {cls}();\n")
            header += [f"    Engine::Ref<DialogueSequence> {f};\n" for f in fields]
            header.append("};\n\n")
            out = [f"{cls}::{cls}() : StoryThread(*Engine::Guid::Parse({cpp(guid(thread['id'], thread.at('id')))})) {{"]
            for i, point in enumerate(thread["points"]):
                story_point(story, cls, point, i, out)
            out.append(f"    EnumName = StoryThreadNames::{cls};")
            out.append(f"    ShortName = {cpp(thread['short'])};")
            out.append(f"    Name = {cpp(thread['name'])};")
            out.append(f"    IsDefaultActorThread = {'true' if thread.get('default-actor') else 'false'};")
            out.append("    StoryPoints = {" + ", ".join(fields) + "};")
            out.append("}\n")
            body.append("\n".join(out) + "\n")
        header.append("} // namespace Client::Stories::Generated\n")
        body.append("} // namespace Client::Stories::Generated\n")
    except doc.ContentError as e:
        print(f"error: {e}", file=sys.stderr)
        sys.exit(1)
    except KeyError as e:
        print(f"error: {source}: missing {e}", file=sys.stderr)
        sys.exit(1)
    enum = [HEADER, "#pragma once\n\n#include <boost/describe/enum.hpp>\n\n#include <cstdint>\n\n",
            "namespace Client::Stories {\n\n/// The story threads of the world.\n",
            "enum class StoryThreadNames : int32_t { " + ", ".join(f"{n} = {i}" for i, n in enumerate(names)) + " };\n",
            f"BOOST_DESCRIBE_ENUM(StoryThreadNames, {', '.join(names)})\n\n}} // namespace Client::Stories\n"]
    write(os.path.join(args.out, "StoryThreadNames.h"), "".join(enum))
    write(os.path.join(args.out, "GeneratedStoryThreads.h"), "\n".join(header))
    write(os.path.join(args.out, "GeneratedStoryThreads.cpp"), "\n".join(body))
    if args.depfile:
        deps = " ".join(sorted(story.assets | {source}))
        write(args.depfile, f"{os.path.join(args.out, 'GeneratedStoryThreads.cpp')}: {deps}\n")


if __name__ == "__main__":
    main()
