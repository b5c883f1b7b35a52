"""Baked models of the real kit: triangle budgets, the joints the layouts bind, and clip checks."""

import gzip
import json
import os
import sys
import tempfile
import unittest

import numpy as np

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, os.path.join(ROOT, "pipeline"))
sys.path.insert(0, HERE)

from wfbake import doc, glb, keys, model, preview  # noqa: E402
from test_bake import BakeTestCase, Tree  # noqa: E402

ASSETS = os.environ.get("WF_ASSETS_DIR", os.path.join(ROOT, "build", "dev", "assets"))
ACTORS = os.path.join(ASSETS, keys.ASSET_ROOT, "World", "Physicals", "Actors")
BUDGET = 2500


def load(path):
    with open(path, "rb") as f:
        return glb.read(f.read())


def node_paths(gltf):
    parent = {c: i for i, n in enumerate(gltf["nodes"]) for c in n.get("children", [])}

    def path(i):
        names = []
        while True:
            names.append(gltf["nodes"][i]["name"])
            if i not in parent:
                return "/".join(reversed(names))
            i = parent[i]

    return {path(i): n for i, n in enumerate(gltf["nodes"])}


def mesh_triangles(gltf, paths, keep):
    total = 0
    for p, n in paths.items():
        if "mesh" in n and keep(p):
            for prim in gltf["meshes"][n["mesh"]]["primitives"]:
                total += gltf["accessors"][prim["indices"]]["count"] // 3
    return total


@unittest.skipUnless(os.path.isdir(ACTORS), "the asset folder has not been baked")
class KitTests(unittest.TestCase):
    def test_every_character_stays_under_the_budget(self):
        animals = ["Bat", "Bulldog", "Mole", "Otter", "Robot", "Squirrel", "Stork"]
        for name in animals:
            with self.subTest(name):
                gltf, _ = load(os.path.join(ACTORS, name, "Models", name + ".glb"))
                self.assertLess(model.triangle_count(gltf), BUDGET)
        # The monkey shows its body with the boy's or the girl's look.
        gltf, _ = load(os.path.join(ACTORS, "Monkey", "Models", "Monkey.glb"))
        paths = node_paths(gltf)
        for hidden in ("monkey_girl_mesh", "monkey_boy_mesh"):
            with self.subTest("Monkey without " + hidden):
                self.assertLess(mesh_triangles(gltf, paths, lambda p: hidden not in p), BUDGET)

    def test_every_model_has_no_empty_clip_and_numbers_its_attribute_sets_from_zero(self):
        # What the glTF validator refuses most easily; the content build runs the validator itself.
        found = 0
        for dirpath, _, filenames in os.walk(ASSETS):
            for name in filenames:
                if not name.endswith(".glb"):
                    continue
                found += 1
                gltf, _ = load(os.path.join(dirpath, name))
                for clip in gltf.get("animations", []):
                    self.assertTrue(clip["channels"] and clip["samplers"], f"{name}: clip {clip.get('name')} is empty")
                for mesh in gltf.get("meshes", []):
                    for prim in mesh["primitives"]:
                        for semantic in ("TEXCOORD", "COLOR", "JOINTS", "WEIGHTS"):
                            sets = sorted(int(k.rpartition("_")[2]) for k in prim["attributes"]
                                          if k.startswith(semantic + "_"))
                            self.assertEqual(sets, list(range(len(sets))), f"{name}: {semantic} sets {sets}")
        self.assertGreater(found, 100)

    def test_the_child_with_its_heaviest_outfit_stays_under_the_budget(self):
        gltf, _ = load(os.path.join(ACTORS, "Player", "Models", "Kid.glb"))
        paths = node_paths(gltf)
        outfits = os.path.join(ACTORS, "Player", "Outfits")
        garments = [load(os.path.join(outfits, f))[0] for f in os.listdir(outfits)]
        for body, other in (("BOY", "GIRL"), ("GIRL", "BOY")):
            with self.subTest(body):
                # A garment for either body draws only the meshes of the body that wears it.
                heaviest = {}
                for g in garments:
                    garment_paths = node_paths(g)
                    slot = next(p for p in garment_paths if p.startswith("MESH_GROUP/OUTFIT/")).split("/")[2]
                    slot = slot.replace("BOY_", "").replace("GIRL_", "")
                    worn = mesh_triangles(g, garment_paths, lambda p: f"/{other}_" not in p)
                    heaviest[slot] = max(heaviest.get(slot, 0), worn)
                self.assertGreaterEqual(set(heaviest), {"HAIR", "TOPS", "BOTTOMS", "SHOES", "ACCESSORIES"})
                base = mesh_triangles(gltf, paths, lambda p: f"/{other}/" not in p)
                self.assertLess(base + sum(heaviest.values()), BUDGET)

    def test_rigs_hold_every_joint_path_the_layouts_bind(self):
        cases = [
            ("Player/Models/Kid", ["MESH_GROUP/BODY_PARTS/BOY/BoyArms", "MESH_GROUP/BODY_PARTS/GIRL/GirlLegs",
                                   "MESH_GROUP/BODY_PARTS/COMMON/CommonMouthOverlay", "MESH_GROUP/OUTFIT/HAIR",
                                   "MESH_GROUP/OUTFIT/GIRL_SHOES", "RIG_GROUP/skin_joint_group/skin_mouth_jnt",
                                   "RIG_GROUP/skin_joint_group/skin_prop_2_jnt",
                                   "RIG_GROUP/skin_joint_group/skin_spine_drive_jnt_01/skin_spine_drive_jnt_02/"
                                   "skin_spine_drive_jnt_03/skin_spine_drive_jnt_04/skin_spine_drive_jnt_05/"
                                   "skin_head_jnt/skin_hat_01_jnt"]),
            ("Robot/Models/Robot", ["RIG_GROUP/skin_joint_group/skin_root_jnt/skin_spine_5_head_jnt",
                                    "RIG_GROUP/skin_joint_group/skin_prop_1_jnt"]),
            ("Robot/Models/RobotButtons", ["robot_buttons/slider", "robot_buttons/slider_flap"]),
            ("Otter/Models/Otter", ["RIG_GROUP/skin_joint_group/skin_head_jnt",
                                    "RIG_GROUP/skin_joint_group/skin_prop_jnt_3"]),
            ("Bat/Models/Bat", ["MESH_GROUP/L_Eye_Mesh", "MESH_GROUP/R_Eye_Mesh"]),
            ("Stork/Models/Stork", ["RIG_GROUP/skin_joint_group/skin_prop_3_jnt"]),
            ("Mole/Models/Mole", ["RIG_GROUP/skin_joint_group/skin_prop_3_jnt"]),
            ("Monkey/Models/Monkey", ["MESH_GROUP/monkey_boy_mesh", "MESH_GROUP/monkey_girl_mesh"]),
        ]
        for ref, wanted in cases:
            with self.subTest(ref):
                gltf, _ = load(os.path.join(ACTORS, ref + ".glb"))
                missing = [p for p in wanted if p not in node_paths(gltf)]
                self.assertEqual(missing, [])

    def test_a_clip_moves_the_joints_it_names(self):
        m = preview.Model(open(os.path.join(ACTORS, "Player", "Models", "Kid.glb"), "rb").read())
        hand = next(i for i, n in enumerate(m.nodes) if n["name"] == "skin_hand_r_jnt")
        rest = m.world(None, 0)(hand)[:3, 3]
        waving = m.world("Wave", 0.3)(hand)[:3, 3]
        self.assertGreater(waving[1] - rest[1], 0.2)  # the hand goes up beside the head


class CoarseCopyTests(unittest.TestCase):
    """The copy with fewer segments that the engine draws when a model is small on screen."""

    MODEL = ("joints:\n  root: {at: [0, 0, 0]}\n  head: {parent: root, at: [0, 1, 0]}\n"
             "parts:\n"
             "  - {mesh: m, shape: box, size: [1, 0.5, 0.8], radius: 0.1, colour: sun, joint: root}\n"
             "  - {mesh: m, shape: sphere, radius: 0.3, at: [0, 1, 0], segments: 12, rings: 8, colour: sun, joint: head}\n"
             "  - {mesh: m, shape: capsule, from: [0, 0, 0], to: [0, 1, 0], radius: 0.1, slot: Skin, colour: sun,"
             " joints: [root, head]}\n"
             "  - {mesh: m, shape: extrude, outline: [[0, 0], [0.2, 0], [0.1, 0.2]], depth: 0.05, colour: sun}\n")

    @staticmethod
    def volume(gltf, binary, prim):
        """The volume a closed primitive holds, from its triangles."""
        p = glb.accessor_array(gltf, binary, prim["attributes"]["POSITION"]).reshape(-1, 3)
        t = glb.accessor_array(gltf, binary, prim["indices"]).reshape(-1, 3)
        return abs(float(np.einsum("ij,ij->i", p[t[:, 0]], np.cross(p[t[:, 1]], p[t[:, 2]])).sum()) / 6)

    def test_the_coarse_copy_keeps_the_shape_its_materials_and_its_joints(self):
        t = Tree({"Pets/M.model.yaml": self.MODEL, "_kit/motions.yaml": "motions: {}\n"})
        try:
            t.bake()
            gltf, binary = load(t.asset("Pets/M.glb"))
            full = gltf["meshes"][0]
            coarse = gltf["meshes"][full["extras"]["coarse"]]
            self.assertEqual([p["material"] for p in coarse["primitives"]], [p["material"] for p in full["primitives"]])
            self.assertLessEqual(model.triangle_count({"meshes": [coarse], "accessors": gltf["accessors"]}) * 4,
                                 model.triangle_count(gltf) * 3)
            for whole, fewer in zip(full["primitives"], coarse["primitives"]):
                self.assertIn("JOINTS_0", fewer["attributes"])
                self.assertAlmostEqual(self.volume(gltf, binary, fewer) / self.volume(gltf, binary, whole), 1, delta=0.2)
            # The copy is for drawing only: no node shows it.
            self.assertNotIn(full["extras"]["coarse"], [n.get("mesh") for n in gltf["nodes"]])
        finally:
            t.close()


class SheetTests(unittest.TestCase):
    """A sheet bent along a chain of joints: the turning page of the books."""

    MODEL = ("joints:\n  a: {at: [0, 0, 0]}\n  b: {parent: a, at: [1, 0, 0]}\n  c: {parent: b, at: [2, 0, 0]}\n"
             "parts:\n"
             "  - {mesh: leaf, shape: sheet, size: [2, 1], segments: 4, rings: 1, at: [1, 0, 0], uv: planar,"
             " colour: sun, joints: [a, b, c]}\n"
             "clips:\n  Bend:\n    length: 1\n    loop: false\n"
             "    keys:\n      b: [[0, {turn: [0, 0, 0]}], [1, {turn: [0, 0, 90]}]]\n")

    def test_each_vertex_follows_the_two_joints_of_its_link_and_the_picture_spans_the_sheet(self):
        t = Tree({"Books/Leaf.model.yaml": self.MODEL, "_kit/motions.yaml": "motions: {}\n"})
        try:
            t.bake()
            gltf, binary = load(t.asset("Books/Leaf.glb"))
            prim = gltf["meshes"][0]["primitives"][0]
            p = glb.accessor_array(gltf, binary, prim["attributes"]["POSITION"]).reshape(-1, 3)
            j = glb.accessor_array(gltf, binary, prim["attributes"]["JOINTS_0"]).reshape(-1, 4)
            w = glb.accessor_array(gltf, binary, prim["attributes"]["WEIGHTS_0"]).reshape(-1, 4)
            uv = glb.accessor_array(gltf, binary, prim["attributes"]["TEXCOORD_0"]).reshape(-1, 2)
            self.assertEqual(len(p), 10)  # five columns of two
            for x, joints, weights in zip(p[:, 0], j, w):
                # Up to the middle joint the first link holds it, beyond it the second.
                link = (0, 1) if x < 1 + 1e-6 else (1, 2)
                share = x - link[0]
                self.assertEqual((int(joints[0]), int(joints[1])), link)
                np.testing.assert_allclose(weights[:2], [1 - share, share], atol=1e-5)
            np.testing.assert_allclose(sorted(set(np.round(uv[:, 0], 5))), [0, 0.25, 0.5, 0.75, 1], atol=1e-5)
            # Turning the middle joint lifts the far half and leaves the near half.
            with open(t.asset("Books/Leaf.glb"), "rb") as f:
                m = preview.Model(f.read())
            c = next(i for i, n in enumerate(m.nodes) if n["name"] == "c")
            np.testing.assert_allclose(m.world("Bend", 1.0)(c)[:3, 3], [1, 1, 0], atol=1e-4)
        finally:
            t.close()


class ModelErrorTests(unittest.TestCase):
    RIG = "joints:\n  root: {at: [0, 0, 0]}\n  head: {parent: root, at: [0, 1, 0]}\n"

    def test_model_mistakes_name_file_and_line(self):
        part = "parts:\n  - {mesh: m, shape: sphere, joint: root}\n"
        cases = [
            ("clip of a missing joint", self.RIG + part + "clips:\n  Nod:\n    keys:\n      neck: [[0, {turn: [0, 0, 0]}]]\n",
             "M.model.yaml:9", "animates 'neck'"),
            ("unknown motion", self.RIG + part + "clips: {Hop: hop}\n", "M.model.yaml:6", "no 'hop'"),
            ("unknown shape", self.RIG + "parts:\n  - {mesh: m, shape: blob}\n", "M.model.yaml:5", "unknown shape"),
            # Too few segments or rings leave a rounded box's corners pointed: it bakes as a diamond.
            ("box of four segments", self.RIG + "parts:\n  - {mesh: m, shape: box, size: [1, 1, 0.1],\n"
             "     segments: 4, rings: 4, joint: root}\n", "M.model.yaml:6", "at least 6 segments"),
            ("box of five segments", self.RIG + "parts:\n  - {mesh: m, shape: box, segments: 5, joint: root}\n",
             "M.model.yaml:5", "found 5"),
            ("box of three rings", self.RIG + "parts:\n  - {mesh: m, shape: box, rings: 3, joint: root}\n",
             "M.model.yaml:5", "at least 4 rings"),
            ("parent after child", "joints:\n  a: {parent: b, at: [0, 0, 0]}\n  b: {at: [0, 1, 0]}\n" + part,
             "M.model.yaml:2", "not a joint given before it"),
            ("role on a missing joint", self.RIG + part + "roles: {head: skull}\nclips: {Nod: nod}\n", "M.model.yaml:6",
             "names no joint"),
            ("controller state with a missing clip", self.RIG + part + "clips: {Nod: nod}\n", "A.controller.yaml:4",
             "has no clip 'Shake'"),
            ("waited event the clip lacks", self.RIG + part + "clips:\n  Nod: {use: nod, events: {nodded: 0.5}}\n",
             "M.model.yaml", "lacks the event start_fade_out"),
            ("waited events of a clip the model lacks", self.RIG + part + "clips: {Nod: nod}\n",
             "waited-events.yaml:1", "has no clip 'Shake'"),
        ]
        for label, text, where, message in cases:
            with self.subTest(label):
                files = {"Pets/M.model.yaml": text, "_kit/motions.yaml": "motions:\n  nod:\n    keys:\n      head: [[0, {turn: [0, 0, 0]}]]\n"}
                if "controller" in label:
                    files["Pets/A.controller.yaml"] = "layers:\n  - states:\n      Idle:\n        clip: ./M#Shake\n"
                if label.startswith("waited event the"):
                    files["_kit/waited-events.yaml"] = "Pets/M#Nod: [nodded, start_fade_out]\n"
                elif label.startswith("waited events"):
                    files["_kit/waited-events.yaml"] = "Pets/M#Shake: [shaken]\n"
                t = Tree(files)
                try:
                    with self.assertRaises(doc.ContentError) as e:
                        t.bake()
                    self.assertIn(where, str(e.exception))
                    self.assertIn(message, str(e.exception))
                finally:
                    t.close()


class CanvasClipTests(unittest.TestCase):
    """Clips of a model without parts move canvas objects by their properties."""

    WIPE = ("clips:\n  Open:\n    loop: false\n    events: {Covered: 0.1}\n    curves:\n"
            "      .: {localScale.x: [[0, 1], [0.5, 2]]}\n"
            "      Cloud: {anchoredPosition.x: [[0, 0], [0.2, 0], [1, 900]], 'Material:_Fade': [[0, 1, 0, -1], [1, 0]]}\n")

    def test_curves_bake_into_the_clip_with_their_kinds_and_slopes(self):
        t = Tree({"Ui/Wipe.model.yaml": self.WIPE, "_kit/motions.yaml": "motions: {}\n"})
        try:
            t.bake()
            gltf, _ = load(t.asset("Ui/Wipe.glb"))
            clip = gltf["animations"][0]
            # glTF wants a channel: the clip holds a still node of its own, which nothing else moves.
            self.assertEqual(len(clip["channels"]), 1)
            target = clip["channels"][0]["target"]
            self.assertEqual(gltf["nodes"][target["node"]]["name"], "clip_hold")
            self.assertNotIn("mesh", gltf["nodes"][target["node"]])
            self.assertNotIn(target["node"], gltf["scenes"][0]["nodes"])
            self.assertEqual(clip["extras"]["length"], 1.0)  # the last key of any curve
            curves = {(c["path"], c["kind"], c["property"]): c["keys"] for c in clip["extras"]["curves"]}
            self.assertEqual(curves[("", "Transform", "localScale.x")], [[0, 1, 0, 0], [0.5, 2, 0, 0]])
            # A held key stays flat, so the cloud waits without sagging; written slopes stand.
            self.assertEqual(curves[("Cloud", "RectTransform", "anchoredPosition.x")],
                             [[0, 0, 0, 0], [0.2, 0, 0, 0], [1, 900, 0, 0]])
            self.assertEqual(curves[("Cloud", "Material", "_Fade")], [[0, 1, 0, -1], [1, 0, 0, 0]])
            self.assertEqual(clip["extras"]["events"][0]["text"], "Covered")
        finally:
            t.close()

    def test_curve_mistakes_name_file_and_line(self):
        cases = [
            ("unknown property", "clips:\n  Open:\n    curves:\n      .: {glow: [[0, 1]]}\n",
             "Wipe.model.yaml:4", "no kind has"),
            ("key of three", "clips:\n  Open:\n    curves:\n      .: {localScale.x: [[0, 1, 2]]}\n",
             "Wipe.model.yaml:4", "[time, value] or [time, value, in, out]"),
            ("backwards", "clips:\n  Open:\n    curves:\n      .:\n        localScale.x:\n"
                          "          - [1, 1]\n          - [0, 2]\n", "Wipe.model.yaml:7", "comes before"),
            ("not a mapping", "clips:\n  Open:\n    curves: [1, 2]\n", "Wipe.model.yaml:3", "object path"),
        ]
        for label, text, where, message in cases:
            with self.subTest(label):
                t = Tree({"Ui/Wipe.model.yaml": text, "_kit/motions.yaml": "motions: {}\n"})
                try:
                    with self.assertRaises(doc.ContentError) as e:
                        t.bake()
                    self.assertIn(where, str(e.exception))
                    self.assertIn(message, str(e.exception))
                finally:
                    t.close()

class LoneClipTests(BakeTestCase):
    """A clip in a file of its own bakes to an ".anim" document that the asset key of its folder
    names, so that a song's item mappings can give it to a track."""

    HOP = ("loop: true\nevents: {Landed: 0.5}\ncurves:\n"
           "  .: {localPosition.y: [[0, 0], [0.25, 0.3], [0.5, 0]], localEulerAngles.z: [[0, 0], [0.5, 8]]}\n"
           "  Picture: {'SceneObject:active': [[0, 1]]}\n")

    def test_a_clip_of_its_own_bakes_with_its_curves_events_and_key(self):
        t = Tree({"Songs/Items/Hop.anim.yaml": self.HOP})
        try:
            t.bake()
            with open(t.asset("Songs/Items/Hop.anim")) as f:
                clip = json.load(f)
            self.assertEqual((clip["name"], clip["loop"], clip["length"]), ("Hop", True, 0.5))
            self.assertEqual(clip["events"], [{"time": 0.5, "function": "AnimationTriggerEvent", "text": "Landed"}])
            curves = {(c["path"], c["kind"], c["property"]): c["keys"] for c in clip["curves"]}
            # The rise and fall keep flat ends and a flat top, as a model's curves do.
            self.assertEqual(curves[("", "Transform", "localPosition.y")],
                             [[0, 0, 0, 0], [0.25, 0.3, 0, 0], [0.5, 0, 0, 0]])
            self.assertEqual(curves[("Picture", "SceneObject", "active")], [[0, 1, 0, 0]])
            internals = os.path.join(t.dir, "assets", "Resources", "BuildInfo", "Internals")
            with open(os.path.join(internals, "assetmappingsen-uk"), "rb") as f:
                table = json.loads(gzip.decompress(f.read()))
            by_key = {(k["Type"], k["Name"]): k for k in table["Keys"]}
            self.assertEqual(by_key[("Client.Assets.Songs.Items", "Hop")]["Paths"],
                             ["Assets/InternalAssets/Songs/Items/Hop.anim"])
        finally:
            t.close()

    def test_a_clip_of_its_own_with_a_mistake_names_file_and_line(self):
        cases = [
            ("no curves", "loop: true\n", "Hop.anim.yaml:1", "has 'curves'"),
            ("a rig's keys", "keys: {spine: {turn: [[0, [0, 0, 0]]]}}\ncurves:\n  .: {localScale.x: [[0, 1]]}\n",
             "Hop.anim.yaml:1", "no field 'keys'"),
            ("unknown property", "curves:\n  .: {glow: [[0, 1]]}\n", "Hop.anim.yaml:2", "no kind has"),
            ("late event", "events: {Landed: 2}\ncurves:\n  .: {localScale.x: [[0, 1], [1, 2]]}\n",
             "Hop.anim.yaml:1", "lies outside"),
            ("no time", "curves:\n  .: {localScale.x: [[0, 1]]}\n", "Hop.anim.yaml", "lasts no time"),
        ]
        for label, text, where, message in cases:
            with self.subTest(label):
                self.assertBakeFails({"Songs/Items/Hop.anim.yaml": text}, where, message)


if __name__ == "__main__":
    unittest.main()
