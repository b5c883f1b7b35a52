#!/usr/bin/python3
"""Writes the sound catalogue as C++: the key enumerations, the table from every key to its
event identifier and bank, and the tables of event parameters and song markers. A file is
rewritten only when its text changes."""

import argparse
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

from project import Project, bank_member  # noqa: E402
from wfbake.build import write_if_changed as write  # noqa: E402

HEADER = "// Generated from the sound project by the sound catalogue build; do not edit.\n"


def cpp_float(value):
    text = repr(float(value))
    return text + "f"


def keys_header(project):
    lines = [HEADER, "#pragma once", "", '#include "engine/core/Enum.h"', "", "#include <cstdint>", ""]
    lines.append("namespace Client::Assets::FMODBanks_ {")
    lines.append("/// The bank files of the desktop build.")
    members = ", ".join(bank_member(f) for f in project.banks["files"])
    lines.append(f"enum class Desktop : int32_t {{ {members} }};")
    lines.append("}")
    lines.append("")
    for full, members, _ in project.enumerations():
        parts = full.split(".")
        lines.append(f"namespace Client::FMOD::Banks::{'::'.join(parts[:-1])} {{")
        lines.append(f"enum class {parts[-1]} : int32_t {{")
        lines.extend(f"    {m}," for m in members)
        lines.append("};")
        lines.append("}")
    lines.append("")
    lines.append("namespace Client::FMOD {")
    lines.append("/// The registered type of a key enumeration, so that its values become keys.")
    lines.append("template <class E>")
    lines.append("struct SoundKeyType;")
    for full, _, _ in project.enumerations() + [("Desktop", None, None)]:
        cpp = "Client::Assets::FMODBanks_::Desktop" if full == "Desktop" else "Banks::" + full.replace(".", "::")
        lines.append("template <>")
        lines.append(f"struct SoundKeyType<{cpp}> {{ static const Engine::EnumType& Get(); }};")
    lines.append("")
    lines.append("template <class E>")
    lines.append("Engine::EnumKey SoundKey(E value) {")
    lines.append("    return Engine::EnumKey(SoundKeyType<E>::Get(), static_cast<int64_t>(value));")
    lines.append("}")
    lines.append("/// Fills the catalogue and registers every key enumeration; start-up calls it once.")
    lines.append("void RegisterSoundCatalogue();")
    lines.append("}")
    return "\n".join(lines) + "\n"


def catalogue_source(project):
    lines = [HEADER, '#include "SoundKeys.h"', "", '#include "audio/FMODSoundBanks.h"', "",
             "namespace Client::FMOD {", "", "namespace {",
             "const Engine::EnumType& Make(const char* fullName, std::vector<Engine::EnumType::Member> members,",
             "                             const std::type_info& type) {",
             "    return Engine::EnumRegistry::Register(Engine::EnumType(fullName, std::move(members), type));",
             "}", "} // namespace", ""]
    enums = [(f"Client.FMOD.Banks.{full}", "Banks::" + full.replace(".", "::"), members)
             for full, members, _ in project.enumerations()]
    enums.append(("Client.Assets.FMODBanks_.Desktop", "Client::Assets::FMODBanks_::Desktop",
                  [bank_member(f) for f in project.banks["files"]]))
    for dotted, cpp, members in enums:
        lines.append(f"const Engine::EnumType& SoundKeyType<{cpp}>::Get() {{")
        values = ", ".join(f'{{"{m}", {i}}}' for i, m in enumerate(members))
        lines.append(f'    static const Engine::EnumType& type = Make("{dotted}", {{{values}}}, typeid({cpp}));')
        lines.append("    return type;")
        lines.append("}")
    lines.append("")
    lines.append("namespace {")
    lines.append("void Build() {")
    lines.append(f'    FMODSoundBanks::MainBusGUID = *Engine::Sound::Guid::Parse("{project.main_bus}");')
    lines.append("    using Bank = Client::Assets::FMODBanks_::Desktop;")
    for full, member, guid, bank, _ in project.events():
        cpp = "Banks::" + full.replace(".", "::")
        lines.append(f'    FMODSoundBanks::Add(SoundKey({cpp}::{member}), "{guid}", SoundKey(Bank::{bank}));')
    lines.append("}")
    lines.append("} // namespace")
    lines.append("")
    lines.append("void RegisterSoundCatalogue() {")
    for dotted, cpp, _ in enums:
        lines.append(f"    SoundKeyType<{cpp}>::Get();")
    lines.append("    FMODSoundBanks::SetBuilder(&Build);")
    lines.append("}")
    lines.append("")
    lines.append("} // namespace Client::FMOD")
    return "\n".join(lines) + "\n"


def parameter_classes(project):
    """(bank holder, event holder, [(member, key, min, max, default)], [marker values])."""
    out = []
    for bank in project.bank_nodes():
        seen = set()
        holder = bank.unsanitized.replace(" ", "_") + "_Bank"
        for _, event, path in [o for o in project.order if o[0] == bank.unsanitized]:
            name = event.replace(" ", "_")
            if name in seen:
                continue
            seen.add(name)
            params = [(p.replace(" ", "_"), p, *project.range_of(p))
                      for p in project.event_parameters(bank.unsanitized, event)]
            markers = project.markers(bank.unsanitized, event)
            if params or markers:
                out.append((holder, name, params, markers))
    return out


def safe_marker(raw):
    return "Marker_" + raw.replace(" ", "_").replace(".", "__")


def event_tree(project):
    """(bank holder, [event holders]): every bank file but the strings bank, each with one name
    for each of its events (the first of two that end in the same name), so that code names
    any event of any bank, those without parameters too."""
    tree = []
    for bank in project.banks["files"]:
        if bank.endswith(".strings"):
            continue
        events, seen = [], set()
        for owner, event, _ in project.order:
            name = event.replace(" ", "_")
            if owner == bank and name not in seen:
                seen.add(name)
                events.append(name)
        tree.append((bank.replace(" ", "_") + "_Bank", events))
    return tree


def parameters_header(project):
    lines = [HEADER, "#pragma once", "", '#include "audio/FMODTypes.h"', ""]
    for holder, events in event_tree(project):
        lines.append(f"namespace Client::FMOD::Generated::BankEvents::FMODBanks::{holder} {{")
        lines += [f"namespace {event} {{}}" for event in events]
        lines.append("}")
    for holder, event, params, markers in parameter_classes(project):
        lines.append(f"namespace Client::FMOD::Generated::BankEvents::FMODBanks::{holder}::{event} {{")
        if params:
            lines.append("namespace Parameters {")
            for member, key, lo, hi, default in params:
                lines.append(f'inline const Tech::FMOD::FMODEventParameter {member}{{"{key}", {cpp_float(lo)}, '
                             f"{cpp_float(hi)}, {cpp_float(default)}}};")
            lines.append("}")
        if markers:
            values = ", ".join(safe_marker(m) for m in markers)
            lines.append(f"enum class Markers : int32_t {{ {values} }};")
        lines.append("}")
    return "\n".join(lines) + "\n"


def parameters_source(project):
    lines = [HEADER, '#include "BankEventParameters.h"', '#include "audio/BankEventsRegistry.h"', "",
             "namespace Client::FMOD::Generated::BankEvents {", "", "void RegisterBankEvents() {"]
    for holder, event, params, markers in parameter_classes(project):
        ns = f"FMODBanks::{holder}::{event}"
        text = f"Client.FMOD.Generated.BankEvents.FMODBanks+{holder}+{event}"
        if params:
            members = ", ".join(f'{{"{m}", &{ns}::Parameters::{m}}}' for m, *_ in params)
            lines.append(f'    BankEventsRegistry::AddParameters("{text}+Parameters", {{{members}}});')
        if markers:
            values = ", ".join(f'"{safe_marker(m)}"' for m in markers)
            lines.append(f'    BankEventsRegistry::AddMarkers("{text}+Markers", {{{values}}});')
    lines.append("}")
    lines.append("")
    lines.append("} // namespace Client::FMOD::Generated::BankEvents")
    return "\n".join(lines) + "\n"


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--content", required=True)
    parser.add_argument("--out", required=True)
    args = parser.parse_args()
    project = Project(args.content)
    write(os.path.join(args.out, "SoundKeys.h"), keys_header(project))
    write(os.path.join(args.out, "SoundCatalogue.cpp"), catalogue_source(project))
    write(os.path.join(args.out, "BankEventParameters.h"), parameters_header(project))
    write(os.path.join(args.out, "BankEventParameters.cpp"), parameters_source(project))
    return 0


if __name__ == "__main__":
    sys.exit(main())
