"""The length of a baked sound file in milliseconds."""

import subprocess
import wave


def milliseconds(path):
    if path.endswith(".wav"):
        with wave.open(path) as w:
            return round(w.getnframes() * 1000 / w.getframerate())
    out = subprocess.run(["soxi", "-D", path], check=True, capture_output=True, text=True).stdout
    return round(float(out) * 1000)
