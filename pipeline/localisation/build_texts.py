#!/usr/bin/env python3
"""Writes the interface-text tables and the key catalogue from their compact source.

usage: build_texts.py --source DIR --assets DIR --generated DIR [--stamp FILE]

The source folder holds one file per interface language, named after its language code
("en-GB.texts", "zh-CN.texts"...). Each line is `Key = text`; blank lines and lines that begin
with "//" are notes. A text keeps "\\n" for a line break. "en-GB.texts" names every key; every
other table must give each of those keys once, except "en-US.texts", which lists only the texts
that American English writes differently and takes the rest from British English.

A table that breaks a rule stops the build with the file and line: a key given twice, a key
missing or unknown, a key that is not a path of identifiers, a text whose placeholders ({0},
{1}, [BRAND]) differ from the English, and a text that the table reader would drop or cut: a
"#" (a comment mark there), a double quote (the reader's quote mark) or a line break.
"""
import argparse
import os
import re
import sys

# Language code -> table asset key, in the languages' number order.
LANGUAGES = [
    ("zh-CN", "ZhCN"), ("en-GB", "EnGB"), ("ja-JP", "JaJP"), ("vi", "Vi"), ("ru", "Ru"),
    ("es-MX", "EsMX"), ("uk-UA", "UkUA"), ("ko", "Ko"), ("en-US", "EnUS"), ("th-TH", "ThTH"),
]
MASTER = "en-GB"
OVERLAY = {"en-US": "en-GB"}

KEY = re.compile(r"^[A-Za-z0-9_]+(/[A-Za-z0-9_]+)*$")
PLACEHOLDER = re.compile(r"\{\d+\}|\[BRAND\]")
CPP_KEYWORDS = {"back", "delete", "new", "default", "class", "namespace", "register", "auto"}


class SourceError(Exception):
    pass


def read_table(path):
    """The (key, text, line) entries of one source file, in file order."""
    entries = []
    seen = {}
    with open(path, encoding="utf-8") as source:
        for number, raw in enumerate(source, 1):
            line = raw.rstrip("\n").rstrip("\r")
            if not line.strip() or line.lstrip().startswith("//"):
                continue
            key, sep, text = line.partition(" = ")
            if not sep:
                if line.rstrip().endswith(" ="):
                    key, text = line.rstrip()[:-2], ""
                else:
                    raise SourceError(f"{path}:{number}: expected 'Key = text'")
            key = key.strip()
            if not KEY.match(key):
                raise SourceError(f"{path}:{number}: '{key}' is not a key of identifiers joined by '/'")
            if key in seen:
                raise SourceError(f"{path}:{number}: the key {key} is given twice (first on line {seen[key]})")
            for mark, why in (("#", "the table reader drops a line with '#'"),
                              ('"', "the table reader takes '\"' as a quote mark and drops it"),
                              ("\t", "a tab is not a text character")):
                if mark in text:
                    raise SourceError(f"{path}:{number}: {key}: {why}")
            seen[key] = number
            entries.append((key, text, number))
    return entries


def placeholders(text):
    return sorted(PLACEHOLDER.findall(text))


def build_tables(source):
    files = {code: os.path.join(source, code + ".texts") for code, _ in LANGUAGES}
    for code, path in files.items():
        if not os.path.exists(path):
            raise SourceError(f"{path}: the table of {code} is missing")
    master = read_table(files[MASTER])
    master_texts = {key: text for key, text, _ in master}
    order = [key for key, _, _ in master]
    tables = {}
    for code, _ in LANGUAGES:
        entries = master if code == MASTER else read_table(files[code])
        texts = {key: (text, line) for key, text, line in entries}
        for key, (text, line) in texts.items():
            if key not in master_texts:
                raise SourceError(f"{files[code]}:{line}: {key} is not a key of {MASTER}.texts")
            if placeholders(text) != placeholders(master_texts[key]):
                raise SourceError(
                    f"{files[code]}:{line}: {key} has the placeholders {placeholders(text)}, "
                    f"the English has {placeholders(master_texts[key])}")
        if code in OVERLAY:
            merged = {key: texts[key][0] if key in texts else master_texts[key] for key in order}
        else:
            missing = [key for key in order if key not in texts]
            if missing:
                more = f" and {len(missing) - 5} more" if len(missing) > 5 else ""
                raise SourceError(f"{files[code]}: missing keys: {', '.join(missing[:5])}{more}")
            merged = {key: texts[key][0] for key in order}
        tables[code] = merged
    return order, tables


def csv_text(table):
    # Quoted, so that commas stay inside the text; the key never holds a comma.
    return "".join(f'{key},"{text}"\n' for key, text in table.items())


def identifier(segment):
    return segment + "_" if segment in CPP_KEYWORDS else segment


def strings_header(order):
    tree = {}
    for key in order:
        node = tree
        parts = key.split("/")
        for part in parts[:-1]:
            node = node.setdefault(part, {})
            if not isinstance(node, dict):
                raise SourceError(f"{key}: {part} is both a text and a group")
        if parts[-1] in node:
            raise SourceError(f"{key}: {parts[-1]} is both a text and a group")
        node[parts[-1]] = key

    lines = [
        "// Generated from the interface-text tables; do not edit.",
        "#pragma once",
        "",
        '#include "app/localisation/LocalisationManager.h"',
        "",
        "#include <string>",
        "",
        "/// Every key of the interface-text tables: each function reads its key's text in the",
        "/// current interface language, anew at every call.",
    ]

    def emit(node, path, depth):
        indent = "    " * depth
        for name, value in node.items():
            if isinstance(value, dict):
                lines.append(f"{indent}namespace {identifier(name)} {{")
                emit(value, path + [name], depth + 1)
                lines.append(f"{indent}}} // namespace {identifier(name)}")
            else:
                lines.append(
                    f"{indent}inline std::string {identifier(name)}() "
                    f'{{ return ::Client::Localisation::LocalisationManager::GetLocalisation("{value}"); }}')

    lines.append("namespace Client::Strings {")
    emit(tree, [], 0)
    lines.append("} // namespace Client::Strings")
    lines.append("")
    return "\n".join(lines)


def write_if_changed(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    if os.path.exists(path):
        with open(path, encoding="utf-8") as existing:
            if existing.read() == text:
                return
    with open(path, "w", encoding="utf-8", newline="\n") as out:
        out.write(text)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--source", required=True)
    parser.add_argument("--assets")
    parser.add_argument("--generated")
    parser.add_argument("--stamp")
    args = parser.parse_args()
    try:
        order, tables = build_tables(args.source)
        header = strings_header(order)
    except SourceError as error:
        print(f"error: {error}", file=sys.stderr)
        return 1
    if args.assets:
        for code, asset_key in LANGUAGES:
            write_if_changed(os.path.join(args.assets, "Localisation", asset_key + ".csv"),
                             csv_text(tables[code]))
        mapping = os.path.join(args.source, "FontLanguageMaterialMapping.json")
        if os.path.exists(mapping):
            with open(mapping, encoding="utf-8") as source:
                write_if_changed(os.path.join(args.assets, "Localisation",
                                              "FontLanguageMaterialMapping.json"), source.read())
    if args.generated:
        write_if_changed(os.path.join(args.generated, "localisation", "Strings.h"), header)
    if args.stamp:
        with open(args.stamp, "w") as stamp:
            stamp.write("ok\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
