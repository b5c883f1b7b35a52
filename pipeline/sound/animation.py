#!/usr/bin/python3
"""Writes the animation sound, effect and face-texture tables as C++ classes whose Make builds
each table afresh."""

import argparse
import os
import sys

import yaml

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from catalogue import HEADER, write  # noqa: E402


def cpp_string(text):
    return '"' + text.replace("\\", "\\\\").replace('"', '\\"') + '"'


def sound_entry(keys, text):
    words = text.split()
    alias, member = words[0].split(".", 1)
    enum = keys[alias]
    key = f"SoundKey(Banks::{enum[len('Client.FMOD.Banks.'):].replace('.', '::')}::{member})"
    params, one_off, stop, no_list = [], "false", "false", False
    for w in words[1:]:
        if w == "oneoff":
            one_off = "true"
        elif w == "stop":
            stop = "true"
        elif w == "nolist":
            no_list = True
        else:
            name, value = w.split("=")
            if value.startswith("@"):
                params.append(f"P(T::FloatRuntimeValue, {cpp_string(name)}, R::{value[1:]})")
            else:
                params.append(f"P(T::FloatFixedValue, {cpp_string(name)}, {float(value)!r}f)")
    plist = "std::nullopt" if no_list else "std::vector<P>{" + ", ".join(params) + "}"
    return f"D{{{key}, {one_off}, {stop}, {plist}}}"


def generate(data):
    header = [HEADER, "#pragma once", "", '#include "audio/FMODEventDict.h"', "", "namespace Client::FMOD {", ""]
    kinds = []
    source = [HEADER, '#include "AnimationTables.h"', '#include "SoundKeys.h"', "", '#include "engine/scene/TemplateReader.h"', "",
              "namespace Client::FMOD {", "",
              "namespace {", "using D = FMODEventDict::Data;", "using P = FMODEventDict::Parameter;",
              "using T = FMODEventDict::ParameterType;", "using R = FMODEventDict::RuntimeValue;", "} // namespace", ""]
    for table in data["sounds"].values():
        cls = table["class"]
        header.append(f"class {cls} : public Engine::Cloneable<{cls}, FMODEventDict> {{\npublic:\n    Table Make() const override;\n}};")
        kinds.append(cls)
        source.append(f"FMODEventDict::Table {cls}::Make() const {{")
        source.append("    Table table;")
        keys = table.get("keys") or {}
        for clip, events in (table.get("clips") or {}).items():
            source.append(f"    {{\n        auto& clip = table[{cpp_string(str(clip))}];")
            for event, text in events.items():
                source.append(f"        clip.emplace({cpp_string(str(event))}, {sound_entry(keys, text)});")
            source.append("    }")
        source.append("    return table;\n}\n")
    for cls, rows in data["effects"].items():
        header.append(f"class {cls} : public Engine::Cloneable<{cls}, FXEventDict> {{\npublic:\n    Table Make() const override;\n}};")
        kinds.append(cls)
        source.append(f"FXEventDict::Table {cls}::Make() const {{\n    Table table;")
        for clip, event, key, one_off, bone in rows:
            source.append(f"    table[{cpp_string(clip)}].emplace({cpp_string(event)}, FXEventDict::Data{{"
                          f"KeyFromText({cpp_string(key)}), {'true' if one_off else 'false'}, {cpp_string(bone)}}});")
        source.append("    return table;\n}\n")
    for cls, rows in data["textures"].items():
        header.append(f"class {cls} : public Engine::Cloneable<{cls}, ModelTexAnimDict> {{\npublic:\n    std::vector<Data> Make() const override;\n}};")
        kinds.append(cls)
        source.append(f"std::vector<ModelTexAnimDict::Data> {cls}::Make() const {{\n    std::vector<Data> list;")
        for name, path, curve, group, prefix in rows:
            source.append(f"    list.push_back(Data{{{cpp_string(name)}, {cpp_string(path)}, KeyFromText({cpp_string(curve)}), "
                          f"Engine::EnumRegistry::Find({cpp_string(group)}), {cpp_string(prefix)}}});")
        source.append("    return list;\n}\n")
    header.append("/// Registers every table as a component kind under its class name, so templates carry them.")
    header.append("void RegisterAnimationTables();")
    header.append("\n} // namespace Client::FMOD")
    source.append("void RegisterAnimationTables() {")
    source += [f'    Engine::ComponentTypes::Register<{cls}>("{cls}");' for cls in kinds]
    source.append("}\n")
    source.append("} // namespace Client::FMOD")
    return "\n".join(header) + "\n", "\n".join(source) + "\n"


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--content", required=True)
    parser.add_argument("--out", required=True)
    args = parser.parse_args()
    with open(os.path.join(args.content, "sound", "animation.yaml")) as f:
        data = yaml.safe_load(f)
    header, source = generate(data)
    write(os.path.join(args.out, "AnimationTables.h"), header)
    write(os.path.join(args.out, "AnimationTables.cpp"), source)
    return 0


if __name__ == "__main__":
    sys.exit(main())
