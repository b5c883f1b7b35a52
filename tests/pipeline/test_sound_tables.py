"""The animation sound tables against the baked models: an entry sounds only while its clip plays,
so every clip a table names must be a clip of the model the table plays on."""

import glob
import json
import os
import sys
import unittest

import yaml

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, os.path.join(ROOT, "pipeline"))

from wfbake import glb, keys  # noqa: E402

ASSETS = os.environ.get("WF_ASSETS_DIR", os.path.join(ROOT, "build", "dev", "assets"))
BAKED = os.path.join(ASSETS, keys.ASSET_ROOT)
TABLES = os.path.join(ROOT, "content", "sound", "animation.yaml")

# Tables whose clips come with the pieces that play them, which do not animate yet, with the
# reason; none is left now. Each goes from this list when its clips are made.
LEFT = {}


# Entries the tables hold for states no model plays yet (the child's sprint, turn on the spot and
# four more, a robot's talk, five of the stork's and the dino blob's entrance): kept, as the tables
# list them, and counted here so that no other clip goes missing unnoticed. Each goes from this
# list when its model has the clip.
UNPLAYED = {
    "Kid": {"Walk_HoldingProp", "Sprint", "Dance1", "Turn_Spot", "Tree_Interact1", "JumpForward"},
    "Robot": {"Talk_Neutral1"},
    "Stork": {"Idle_Sitting", "Run", "Idle_Sitting_Attention", "Artclass_Look_Closer", "Artclass_Talk_Enter"},
    "BlobDino": {"Enter"},
}


def clips_of(path):
    with open(path, "rb") as f:
        gltf, _ = glb.read(f.read())
    return {a.get("name") for a in gltf.get("animations", [])}


def controller_models(path):
    """The models whose clips a baked animator controller plays."""
    with open(os.path.join(ASSETS, path), encoding="utf-8") as f:
        baked = json.load(f)
    found = set()

    def walk(value):
        if isinstance(value, dict):
            if isinstance(value.get("Model"), str) and "Clip" in value:
                found.add(value["Model"])
            for v in value.values():
                walk(v)
        elif isinstance(value, list):
            for v in value:
                walk(v)

    walk(baked)
    return found


def carried(objects):
    """Each sound table's class, with the models shown by the objects that carry it and those
    whose clips their animators play."""
    found = {}

    def walk(node, carriers):
        components = node.get("Components") or []
        carriers = carriers + [c["Type"] for c in components if c.get("Type", "").endswith("FMODEventDict")]
        models = {c["model"] for c in components if c.get("Type") == "Model" and c.get("model")}
        for c in components:
            if c.get("Type") == "Animator" and c.get("controller"):
                models |= controller_models(c["controller"])
        for cls in carriers:
            found.setdefault(cls, set()).update(models)
        for child in node.get("Children") or []:
            walk(child, carriers)
        return carriers

    for root in objects:
        # A carrier's models may stand on the carrier itself or anywhere below it.
        walk(root, [])
    return found


@unittest.skipUnless(os.path.isdir(BAKED), "the content is not baked")
class SoundTableTests(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        with open(TABLES, encoding="utf-8") as f:
            cls.tables = yaml.safe_load(f)["sounds"]
        objects = []
        for path in glob.glob(os.path.join(BAKED, "**", "*.mould"), recursive=True) + \
                glob.glob(os.path.join(BAKED, "**", "*.scene"), recursive=True):
            with open(path, encoding="utf-8") as f:
                baked = json.load(f)
            objects.extend(baked.get("Roots", [baked]))
        cls.carriers = carried(objects)
        cls.models = {}
        for path in glob.glob(os.path.join(BAKED, "**", "*.glb"), recursive=True):
            cls.models.setdefault(os.path.splitext(os.path.basename(path))[0], []).append(path)

    def models_of(self, name, table):
        """The models a table plays on: those its carriers show, or, for a table the games add
        at run time, the model of the table's own name."""
        shown = self.carriers.get(table["class"])
        if shown:
            return [os.path.join(ASSETS, m) for m in shown]
        return self.models.get(name, [])

    def test_every_clip_a_table_names_is_a_clip_of_its_model(self):
        for name, table in self.tables.items():
            named = list(table.get("clips") or {})
            with self.subTest(name):
                clips = set()
                for path in self.models_of(name, table):
                    clips |= clips_of(path)
                missing = [c for c in named if c not in clips]
                unplayed = UNPLAYED.get(name, set())
                self.assertEqual(unplayed - set(missing), set(),
                                 f"{name} has these clips now: take them from the unplayed list")
                missing = [c for c in missing if c not in unplayed]
                if name in LEFT:
                    self.assertTrue(missing, f"{name} is mended: take it from the list of tables left")
                else:
                    self.assertEqual(missing, [], f"{name} names clips its model lacks")

    def test_the_kid_and_the_lamp_sound_from_their_templates(self):
        # The child's table on the child, the lamp's on the bedroom's lamp: a table nothing carries
        # would sound nowhere, whatever its clips.
        self.assertIn("World/Physicals/Actors/Player/Models/Kid.glb",
                      {os.path.relpath(m, BAKED) for m in self.models_of("Kid", self.tables["Kid"])})
        self.assertIn("World/Scenery/Models/FloorLamp.glb",
                      {os.path.relpath(m, BAKED) for m in self.models_of("FloorLamp", self.tables["FloorLamp"])})


if __name__ == "__main__":
    unittest.main()
