"""The content build's layout check names the template, the member and what is missing."""

import json
import os
import sys
import tempfile
import unittest

ROOT = os.environ.get("WRENFOLD_SOURCE_DIR") or os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.path.insert(0, os.path.join(ROOT, "pipeline", "layouts"))
sys.path.insert(0, os.path.join(ROOT, "pipeline"))

import check  # noqa: E402
import layouts  # noqa: E402
from wfbake import doc  # noqa: E402

TABLE = """# A test group.
World.Toys.Kite.KiteLayout:
  - [KiteSceneNode, Object]
  - [Label, Text, Tail/Label]
  - [Knot, Transform, kite_anim/RIG_GROUP/knot_jnt]
  - [Body, SkinnedMeshRenderer, kite_anim/MESH_GROUP/kite_mesh]
  - [Bow, Button, Bow]
Areas.Park.ParkLayout:
  roots: [Sky, Ground]
  members:
    - [Pond, Object, Ground/Pond]
"""


def node(name, types=(), children=(), **fields):
    return {"Name": name, "Components": [dict({"Type": t}, **fields.get(t, {})) for t in types],
            "Children": list(children)}


class LayoutCheck(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        base = self.dir.name
        self.content = os.path.join(base, "content")
        self.assets = os.path.join(base, "assets")
        self.tables = os.path.join(self.content, "Layouts")
        os.makedirs(self.tables)
        with open(os.path.join(self.tables, "Toys.yaml"), "w") as f:
            f.write(TABLE)
        model = {"scene": 0, "scenes": [{"nodes": [0, 2]}],
                 "nodes": [{"name": "MESH_GROUP", "children": [1]}, {"name": "kite_mesh", "mesh": 0, "skin": 0},
                           {"name": "RIG_GROUP", "children": [3]}, {"name": "knot_jnt"}]}
        self.write("World/Toys/Kite/Models/Kite.gltf", model)
        self.write("World/Toys/Bow.mould", node("Bow", ["RectTransform", "Button"]))

    def tearDown(self):
        self.dir.cleanup()

    def write(self, rel, data):
        path = os.path.join(self.assets, "Assets/InternalAssets", rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w") as f:
            json.dump(data, f)
        source = os.path.join(self.content, rel + ".yaml")
        os.makedirs(os.path.dirname(source), exist_ok=True)
        open(source, "w").close()

    def kite(self, label_types=("RectTransform", "Text"), bow=True):
        shown = node("kite_anim", ["Model"], Model={"model": "Assets/InternalAssets/World/Toys/Kite/Models/Kite.gltf"})
        children = [node("Tail", ["RectTransform"], [node("Label", label_types)]), shown]
        if bow:
            children.append(node("Bow", ["Template"], Template={"template": "Assets/InternalAssets/World/Toys/Bow.mould"}))
        return node("Kite", ["RectTransform"], children)

    def run_check(self, components=None):
        checked, errors, self.waiting = check.check(self.content, self.assets, self.tables,
                                                    os.path.join(ROOT, "pipeline/layouts/kinds.yaml"), components)
        return checked, errors

    def test_a_template_with_every_path_passes_through_models_and_placed_templates(self):
        self.write("World/Toys/Kite/Kite.mould", self.kite(label_types=("RectTransform", "TeacherDashboardText")))
        checked, errors = self.run_check()
        self.assertEqual((checked, errors), (1, []), "a styled text counts as a text")

    def test_a_missing_path_and_a_missing_component_are_named(self):
        self.write("World/Toys/Kite/Kite.mould", self.kite(label_types=("RectTransform",), bow=False))
        _, errors = self.run_check()
        self.assertEqual(len(errors), 2, errors)
        self.assertIn("content/World/Toys/Kite/Kite.mould.yaml: KiteLayout.Label", errors[0])
        self.assertIn("'Tail/Label' has no Text component (it has RectTransform)", errors[0])
        self.assertIn("KiteLayout.Bow", errors[1])
        self.assertIn("no object 'Bow' ('Kite' has no child 'Bow')", errors[1])

    def test_a_kind_no_template_can_carry_yet_waits_instead_of_failing(self):
        self.write("World/Toys/Kite/Kite.mould", self.kite(label_types=("RectTransform",)))
        components = os.path.join(self.dir.name, "components.yaml")
        with open(components, "w") as f:
            f.write("components:\n  RectTransform: {}\n  Button: {}\n  Model: {}\n  Template: {}\n")
        self.assertEqual(self.run_check(components), (1, []))
        self.assertEqual(self.waiting, {"Text": ["content/World/Toys/Kite/Kite.mould.yaml: KiteLayout.Label"]})

    def test_a_scene_needs_every_root(self):
        self.write("Areas/Park/Park.scene", {"Name": "Park", "Roots": [node("Ground", [], [node("Pond")])]})
        _, errors = self.run_check()
        self.assertEqual(len(errors), 1, errors)
        self.assertIn("content/Areas/Park/Park.scene.yaml: ParkLayout", errors[0])
        self.assertIn("no root named 'Sky'", errors[0])

    def test_templates_without_a_layout_are_left_alone(self):
        self.assertEqual(self.run_check(), (0, []))


class TableMistakes(unittest.TestCase):
    """A mistake in a layout table stops the build with the table's file and line."""

    CASES = [
        ("unknown kind", "A.BLayout:\n  - [Label, Txt, Label]\n", "T.yaml:2", "unknown kind 'Txt' of Label"),
        ("list of a later member", "A.BLayout:\n  - [All, Button, [One]]\n  - [One, Button, One]\n", "T.yaml:2",
         "holds 'One', which is not a member bound before it"),
        ("list of another kind", "A.BLayout:\n  - [One, Image, One]\n  - [All, Button, [One]]\n", "T.yaml:3",
         "cannot hold 'One', of kind Image"),
        ("member given twice", "A.BLayout:\n  - [One, Image, One]\n  - [One, Button, One]\n", "T.yaml:3",
         "the member 'One' is given twice"),
        ("path of no root", "A.BLayout:\n  roots: [Canvas]\n  members:\n    - [One, Image, Other/One]\n", "T.yaml:4",
         "does not begin with one of the roots"),
        ("class also a namespace", "A.BLayout: []\nA.BLayout.CLayout: []\n", "T.yaml:1", "is also a namespace"),
    ]

    def test_each_mistake_names_its_line(self):
        kinds = layouts.load_kinds(os.path.join(ROOT, "pipeline/layouts/kinds.yaml"))
        for name, text, where, message in self.CASES:
            with self.subTest(name), tempfile.TemporaryDirectory() as folder:
                with open(os.path.join(folder, "T.yaml"), "w") as f:
                    f.write(text)
                with self.assertRaises(doc.ContentError) as raised:
                    layouts.load_tables(folder, kinds)
                self.assertIn(where, str(raised.exception))
                self.assertIn(message, str(raised.exception))


if __name__ == "__main__":
    unittest.main()
