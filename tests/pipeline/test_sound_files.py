"""The files the sound banks' recipes are baked to: a place's loop is Ogg Vorbis of the loop's
length, which the game keeps compressed while its bank is loaded; a short effect stays WAV."""

import os
import shutil
import sys
import tempfile
import unittest
import wave

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, os.path.join(ROOT, "pipeline", "sound"))

import soundfile_length  # noqa: E402
import synth  # noqa: E402


class SoundFiles(unittest.TestCase):
    def setUp(self):
        self.cache = tempfile.mkdtemp()

    def tearDown(self):
        shutil.rmtree(self.cache)

    def test_a_place_loop_is_ogg_of_the_loop_length_and_an_effect_stays_wav(self):
        for flavour in ("water", "birds", "room"):
            with self.subTest(flavour=flavour):
                path = synth.make({"kind": "effect", "family": "ambience", "flavour": flavour, "seed": 7}, self.cache)
                with open(path, "rb") as f:
                    self.assertEqual(f.read(4), b"OggS")
                # The loop the event repeats: the synthesiser's 4 s, at the banks' rate.
                self.assertAlmostEqual(soundfile_length.milliseconds(path), 4000, delta=60)
                self.assertLess(os.path.getsize(path), 4 * synth.RATE * 2 / 4)
        path = synth.make({"kind": "effect", "family": "pop", "variant": 0, "seed": 0}, self.cache)
        with wave.open(path) as w:
            self.assertEqual((w.getnchannels(), w.getsampwidth(), w.getframerate()), (1, 2, synth.RATE))


if __name__ == "__main__":
    unittest.main()
