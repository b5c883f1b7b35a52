"""The curriculum's pictures and sounds: made once, cached, pruned, and kept inside their folder."""

import json
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
SCRIPT = os.path.join(ROOT, "pipeline", "curriculum", "curriculum_media.py")


class CurriculumMedia(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.mkdtemp(prefix="wf-media-test-")
        self.assets = os.path.join(self.dir, "assets")
        os.makedirs(os.path.join(self.assets, "Curriculum"))
        self.write_map([{"ID": "1", "Mapping": "CurriculumWordAssetMapping",
                         "AudioAssetReference": {"EnglishUk": "words/en-GB/cat", "EnglishUs": "words/en-US/cat"},
                         "TextureAssetReference": "Pictures/cat-face.png"}],
                       [{"Key": "words/en-GB/cat", "Text": "cat", "Culture": "en-GB"},
                        {"Key": "phonemes/k", "Text": "k as in cat", "Culture": "phoneme"}])

    def tearDown(self):
        shutil.rmtree(self.dir, ignore_errors=True)

    def write_map(self, rows, sounds):
        """The map and one mapping asset a row, as the curriculum step writes them."""
        folder = os.path.join(self.assets, "Curriculum")
        mappings = os.path.join(folder, "Mappings")
        shutil.rmtree(mappings, ignore_errors=True)
        os.makedirs(mappings)
        references = []
        for row in rows:
            guid = "mapping-" + row["ID"]
            references.append({"ID": row["ID"], "AssetReference": guid})
            mapping = {k: v for k, v in row.items() if k not in ("ID", "Mapping")}
            mapping.update({"$type": row["Mapping"], "CurriculumDocumentId": row["ID"]})
            with open(os.path.join(mappings, guid + ".json"), "w") as f:
                json.dump(mapping, f)
        with open(os.path.join(folder, "curriculumassetmap.json"), "w") as f:
            json.dump({"_curriculumAssetMappingReferences": references}, f)
        with open(os.path.join(folder, "curriculumsounds.json"), "w") as f:
            json.dump(sounds, f)

    def run_step(self):
        return subprocess.run([sys.executable, SCRIPT, "--assets", self.assets, "--content",
                               os.path.join(ROOT, "content"), "--cache", os.path.join(self.dir, "cache"),
                               "--jobs", "2"], capture_output=True, text=True)

    def seconds(self, relative):
        out = subprocess.run(["soxi", "-D", os.path.join(self.assets, "Curriculum", relative)],
                             capture_output=True, text=True, check=True)
        return float(out.stdout)

    def test_every_named_picture_and_sound_is_made_then_served_from_the_cache(self):
        first = self.run_step()
        self.assertEqual(first.returncode, 0, first.stderr)
        self.assertTrue(os.path.getsize(os.path.join(self.assets, "Curriculum", "Pictures", "cat-face.png")) > 1000)
        self.assertGreater(self.seconds("words/en-GB/cat.ogg"), 0.15)
        # The phoneme clip holds the sound alone and then its example, so it is the longer.
        self.assertGreater(self.seconds("phonemes/k.ogg"), self.seconds("words/en-GB/cat.ogg"))
        again = self.run_step()
        self.assertIn("0 pictures and 0 sounds made", again.stdout)

    def test_a_sound_the_map_no_longer_names_is_removed(self):
        self.assertEqual(self.run_step().returncode, 0)
        self.write_map([], [{"Key": "words/en-GB/cat", "Text": "cat", "Culture": "en-GB"}])
        self.assertEqual(self.run_step().returncode, 0)
        folder = os.path.join(self.assets, "Curriculum")
        self.assertFalse(os.path.exists(os.path.join(folder, "phonemes", "k.ogg")))
        self.assertFalse(os.path.exists(os.path.join(folder, "Pictures", "cat-face.png")))
        self.assertTrue(os.path.exists(os.path.join(folder, "words", "en-GB", "cat.ogg")))

    def test_a_key_that_leaves_the_sound_folders_is_refused(self):
        for key in ("words/../../escape", "/tmp/escape", "Banks/escape"):
            self.write_map([], [{"Key": key, "Text": "x", "Culture": "en-GB"}])
            result = self.run_step()
            self.assertNotEqual(result.returncode, 0, key)
            self.assertIn("not below the curriculum's sound folders", result.stderr)
        self.assertFalse(os.path.exists(os.path.join(self.dir, "escape.ogg")))


if __name__ == "__main__":
    unittest.main()
