#!/usr/bin/python3
"""Lays the speech model out as the recogniser reads it: the acoustic model's seven files,
the whole pronunciation dictionary with upper-case words and a tab before the phonemes, and
an empty language model (the decoder listens to a grammar instead)."""

import argparse
import os
import shutil
import sys

ACOUSTIC = ["feat.params", "mdef", "means", "noisedict", "sendump", "transition_matrices", "variances"]


def convert_dictionary(source, target):
    lines = []
    with open(source, encoding="utf-8", errors="replace") as f:
        for line in f:
            line = line.strip()
            if not line or line.startswith(";;;"):
                continue
            word, _, phonemes = line.partition(" ")
            phonemes = " ".join(phonemes.split())
            if not phonemes:
                continue
            lines.append(word.upper() + "\t" + phonemes + "\n")
    text = "".join(lines)
    if os.path.exists(target) and open(target, encoding="utf-8").read() == text:
        return
    with open(target + ".tmp", "w", encoding="utf-8") as f:
        f.write(text)
    os.replace(target + ".tmp", target)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--model", required=True, help="the acoustic model folder")
    parser.add_argument("--dictionary", required=True)
    parser.add_argument("--out", required=True)
    args = parser.parse_args()
    acoustic = os.path.join(args.out, "AcousticModel")
    os.makedirs(acoustic, exist_ok=True)
    for name in ACOUSTIC:
        source = os.path.join(args.model, name)
        target = os.path.join(acoustic, name)
        if not os.path.exists(target) or os.path.getmtime(target) < os.path.getmtime(source):
            shutil.copyfile(source, target)
    convert_dictionary(args.dictionary, os.path.join(args.out, "dictionary.dic"))
    open(os.path.join(args.out, "languagemodel.lm"), "a").close()
    return 0


if __name__ == "__main__":
    sys.exit(main())
