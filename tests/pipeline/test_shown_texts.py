"""The check of the games' shown texts: each names an interface text, so it reads in every
interface language."""

import json
import os
import shutil
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, os.path.join(ROOT, "pipeline", "layouts"))
sys.path.insert(0, os.path.join(ROOT, "pipeline"))

import check  # noqa: E402
from wfbake.keys import ASSET_ROOT  # noqa: E402


def text(kind, shown, key=None):
    comp = {"Type": kind, "text": shown}
    if key is not None:
        comp["key"] = key
    return comp


class ShownTexts(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.mkdtemp(prefix="wf-shown-texts-")
        self.content = os.path.join(self.dir, "content")
        self.assets = os.path.join(self.dir, "assets")
        os.makedirs(os.path.join(self.content, "_localisation"))
        with open(os.path.join(self.content, "_localisation", "en-GB.texts"), "w", encoding="utf-8") as f:
            f.write("// British English\nGame/Play = Play\n")

    def tearDown(self):
        shutil.rmtree(self.dir, ignore_errors=True)

    def bake(self, rel, components, scene=False):
        node = {"Name": "Root", "Children": [{"Name": "Label", "Components": components}]}
        path = os.path.join(self.assets, ASSET_ROOT, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8") as f:
            json.dump({"Roots": [node]} if scene else node, f)

    def mistakes(self):
        return check.check_texts(self.content, self.assets)[1]

    def test_texts_that_read_in_every_language_pass(self):
        self.bake("Activities/Game/Ready.mould", [text("TeacherDashboardText", "Play", "Game/Play")])
        self.bake("Activities/Game/Filled.mould", [text("Text", ""), text("Text", "+1"), text("PlainText", "3")])
        # A book's words and a grown-ups' screen outside the games are not the games' texts.
        self.bake("Activities/Storybook/Farm.mould", [text("PlainText", "Farm Friends")])
        self.bake("Screens/Menu.mould", [text("Text", "Back")])
        self.assertEqual(self.mistakes(), [])

    def test_each_kind_of_mistake_is_named_with_its_template_and_object(self):
        cases = [
            ("Activities/Game/Title.mould", [text("Text", "Tricky Cards")], False, 'the text "Tricky Cards"'),
            ("Activities/Game/Scene.scene", [text("TeacherDashboardText", "Go!")], True, 'the text "Go!"'),
            ("Activities/Game/Keyed.mould", [text("Text", "Play", "Game/Play")], False, "ignores its key"),
            ("Screens/Menu.mould", [text("TeacherDashboardText", "Play", "Game/Gone")], False, "'Game/Gone'"),
        ]
        for rel, components, scene, said in cases:
            with self.subTest(rel):
                shutil.rmtree(self.assets, ignore_errors=True)
                self.bake(rel, components, scene)
                found = self.mistakes()
                self.assertEqual(len(found), 1, found)
                self.assertIn(f"content/{rel}.yaml: 'Root/Label'", found[0])
                self.assertIn(said, found[0])


if __name__ == "__main__":
    unittest.main()
