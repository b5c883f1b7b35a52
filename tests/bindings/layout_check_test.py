"""The content build's layout check names the template, the member and what is missing."""

import json
import os
import sys
import tempfile
import unittest

ROOT = os.environ.get("WRENFOLD_SOURCE_DIR") or os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.path.insert(0, os.path.join(ROOT, "pipeline", "layouts"))

import check  # noqa: E402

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

    def run_check(self):
        return check.check(self.content, self.assets, self.tables, os.path.join(ROOT, "pipeline/layouts/kinds.yaml"))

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

    def test_a_scene_needs_every_root(self):
        self.write("Areas/Park/Park.scene", {"Name": "Park", "Roots": [node("Ground", [], [node("Pond")])]})
        _, errors = self.run_check()
        self.assertEqual(len(errors), 1, errors)
        self.assertIn("content/Areas/Park/Park.scene.yaml: ParkLayout", errors[0])
        self.assertIn("no root named 'Sky'", errors[0])

    def test_templates_without_a_layout_are_left_alone(self):
        self.assertEqual(self.run_check(), (0, []))


if __name__ == "__main__":
    unittest.main()
