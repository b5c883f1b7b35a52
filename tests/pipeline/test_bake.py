"""The bake: documents, asset keys, the mapping files and the incremental cache."""

import gzip
import json
import os
import shutil
import subprocess
import sys
import tempfile
import textwrap
import time
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, os.path.join(ROOT, "pipeline"))

from wfbake import build, doc, keys  # noqa: E402

PALETTE = "colours:\n  sun: '#ffc93c'\n  ink: '#4a3428'\n"


def read(path, mode="r"):
    with open(path, mode) as f:
        return f.read()


class Tree:
    """A small content tree in a temporary folder, baked into its own asset folder."""

    def __init__(self, files):
        self.dir = tempfile.mkdtemp(prefix="wfbake-test-")
        self.content = os.path.join(self.dir, "content")
        self.write("_kit/palette.yaml", PALETTE)
        for path, text in files.items():
            self.write(path, text)

    def write(self, path, text):
        full = os.path.join(self.content, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "w") as f:
            f.write(textwrap.dedent(text))

    def bake(self, cache=None):
        b = build.Baker(self.content, os.path.join(self.dir, "assets"), os.path.join(self.dir, "gen"),
                        cache or os.path.join(self.dir, "cache"), jobs=1)
        return b.run()

    def asset(self, path):
        return os.path.join(self.dir, "assets", keys.ASSET_ROOT, path)

    def close(self):
        shutil.rmtree(self.dir, ignore_errors=True)


BUTTON = """\
    params: {label: OK, colour: sun}
    name: Button
    components:
      Text: {text: "${label}", colour: "${colour}"}
    """


class BakeTestCase(unittest.TestCase):
    def assertBakeFails(self, files, *pieces):
        """Baking a tree of these files raises a content error whose text holds every piece."""
        t = Tree(files)
        try:
            with self.assertRaises(doc.ContentError) as e:
                t.bake()
            for piece in pieces:
                self.assertIn(piece, str(e.exception))
        finally:
            t.close()


class DocumentTests(BakeTestCase):
    def test_include_fills_parameters_and_overrides(self):
        t = Tree({"_parts/Button.yaml": BUTTON,
                  "UI/Menu.mould.yaml": """\
                    children:
                      - include: /_parts/Button.yaml
                        with: {label: Play}
                        position: [1, 2, 0]
                      - include: ../_parts/Button.yaml
                    """})
        try:
            t.bake()
            menu = json.loads(read(t.asset("UI/Menu.mould")))
            self.assertEqual(menu["Name"], "Menu")
            play, plain = menu["Children"]
            self.assertEqual(play["Components"][0]["text"], "Play")
            self.assertEqual(play["Position"], [1.0, 2.0, 0.0])
            self.assertEqual(plain["Components"][0]["text"], "OK")
            self.assertEqual(plain["Components"][0]["colour"], [1.0, 0.7882, 0.2353, 1.0])
        finally:
            t.close()

    def test_yes_no_on_and_off_stay_words(self):
        t = Tree({"UI/A.mould.yaml": "children:\n" + "".join(
            f"  - {{name: {w}, components: {{Text: {{text: {w}}}}}}}\n" for w in ("Yes", "No", "on", "off"))})
        try:
            t.bake()
            words = [c["Components"][0]["text"] for c in json.loads(read(t.asset("UI/A.mould")))["Children"]]
            self.assertEqual(words, ["Yes", "No", "on", "off"])
        finally:
            t.close()

    def test_game_track_clips_keep_their_settings_as_texts(self):
        t = Tree({"UI/A.timeline.yaml": "tracks:\n"
                  "  - type: prompt\n    clips: [{start: 1, duration: 2, Prompt: Go, IdleDuringPrompt: Pause,\n"
                  "                                 FadeColour: [1, 0.5, 0], MaxTriggerCount: 2}]\n"
                  "  - type: camrig\n    clips: [{duration: 3, VirtualCamera: Shot, MainCamera: true}]\n"})
        try:
            t.bake()
            tracks = json.loads(read(t.asset("UI/A.playable")))["Tracks"]
            prompt, shot = tracks[0]["Clips"][0], tracks[1]["Clips"][0]
            self.assertEqual(prompt["Prompt"], "Go")
            self.assertEqual(prompt["IdleDuringPrompt"], "Pause")
            self.assertEqual(prompt["FadeColour"], "1.0,0.5,0.0,1.0")
            self.assertEqual(prompt["MaxTriggerCount"], 2)
            self.assertEqual(shot["MainCamera"], True)
        finally:
            t.close()

    def test_mistakes_name_file_and_line(self):
        cases = [
            ("unknown component", "UI/A.mould.yaml", "name: A\ncomponents:\n  Wobble: {}\n", "UI/A.mould.yaml:3", "unknown component 'Wobble'"),
            ("unknown field", "UI/A.mould.yaml", "components:\n  Text:\n    txt: hi\n", "UI/A.mould.yaml:3", "no field 'txt'"),
            ("broken reference", "UI/A.mould.yaml", "components:\n  Image: {sprite: UI/Nope}\n", "UI/A.mould.yaml:2", "no asset 'UI/Nope'"),
            ("reference of the wrong kind", "UI/A.mould.yaml", "components:\n  Image: {sprite: UI/B}\n", "UI/A.mould.yaml:2", "is not a sprite"),
            ("missing include", "UI/A.mould.yaml", "children:\n  - include: Gone.yaml\n", "UI/A.mould.yaml:2", "does not exist"),
            ("unknown parameter", "UI/A.mould.yaml", "children:\n  - include: /_parts/Button.yaml\n    with: {size: 3}\n", "UI/A.mould.yaml:3", "no parameter 'size'"),
            ("bad colour", "UI/A.mould.yaml", "components:\n  Text: {colour: mauve}\n", "UI/A.mould.yaml:2", "not a colour"),
            ("node path", "UI/A.mould.yaml", "components:\n  ScrollView: {content: View/Content}\n", "UI/A.mould.yaml:2", "no object 'View/Content'"),
            ("state without clip", "UI/A.controller.yaml", "layers:\n  - states:\n      Idle: {speed: 1}\n", "UI/A.controller.yaml:3", "has no clip"),
            ("blend by a flag", "UI/A.controller.yaml",
             "parameters: {On: bool}\nlayers:\n  - states:\n      Idle: {blend: {parameter: On, clips: [{clip: 'X#Y', at: 0}]}}\n",
             "UI/A.controller.yaml:4", "a blend goes by a float parameter"),
            ("parameter type", "UI/A.controller.yaml", "parameters: {A: colour}\nlayers: []\n", "UI/A.controller.yaml:1",
             "must be float, int, bool or trigger"),
            ("bad YAML", "UI/A.mould.yaml", "name: [oops\n", "UI/A.mould.yaml:", "not valid YAML"),
            ("timeline track", "UI/A.timeline.yaml", "tracks:\n  - {type: dance}\n", "UI/A.timeline.yaml:2", "unknown track type"),
            ("prompt setting", "UI/A.timeline.yaml", "tracks:\n  - type: prompt\n    clips: [{IdleDuringPrompt: Sleep}]\n",
             "UI/A.timeline.yaml:3", "not one of Loop, Pause, None"),
            ("setting of another kind", "UI/A.timeline.yaml", "tracks:\n  - type: skip\n    clips: [{Prompt: Go}]\n",
             "UI/A.timeline.yaml:3", "has no field 'Prompt'"),
            ("layer by number", "UI/A.mould.yaml", "layer: 10\n", "UI/A.mould.yaml:1", "a layer is named"),
            ("unknown layer", "UI/A.mould.yaml", "layer: FLOOR\n", "UI/A.mould.yaml:1", "unknown layer 'FLOOR'"),
            ("unknown layer in a mask", "UI/A.mould.yaml",
             "components:\n  NavMeshBuilder:\n    layerMask: [GROUND, Floor]\n", "UI/A.mould.yaml:3", "unknown layer 'Floor'"),
        ]
        for label, path, text, where, message in cases:
            with self.subTest(label):
                self.assertBakeFails({"_parts/Button.yaml": BUTTON, "UI/B.mould.yaml": "name: B\n", path: text},
                                     where, message)


    def test_layers_are_named_in_content_and_baked_as_the_code_table_numbers(self):
        t = Tree({"World/A.mould.yaml": """\
            layer: INTERACT
            components:
              NavMeshBuilder: {layerMask: [Default, Ignore Raycast, GROUND], layerAreas: {IgnoreRaycast: 1}}
            children:
              - {name: Ground, layer: GROUND}
              - {name: Panel, layer: UI}
              - {name: Game, layer: 2DActivities}
            """})
        try:
            t.bake()
            mould = json.loads(read(t.asset("World/A.mould")))
            self.assertEqual(mould["Layer"], "10")
            self.assertEqual([c["Layer"] for c in mould["Children"]], ["9", "5", "19"])
            nav = mould["Components"][0]
            self.assertEqual(nav["layerMask"], 0b1000000101)
            self.assertEqual(nav["layerAreas"], {"2": 1})
        finally:
            t.close()


class KeyTests(BakeTestCase):
    def test_member_names(self):
        for text, want in [("my-asset name", "MyAssetName"), ("3d_model", "N3dModel"), ("a.b", "AB"),
                           ("--", ""), ("_a", "A"), ("9", "N9"), ("caf\u00e9 au", "CafAu"), ("", "")]:
            with self.subTest(text):
                self.assertEqual(keys.sanitize_member_name(text), want)

    def test_enumerations_pins_namespaces_and_mappings(self):
        t = Tree({
            "World/Actors/Robot.mould.yaml": "name: Robot\n",
            "World/Actors/Bulldog/Knife.mould.yaml": "name: Knife\n",
            "World/Actors/Bulldog/Spoon.mould.yaml": "name: Spoon\n",
            "World/Actors/Bulldog/Cookingpan.mould.yaml": "name: Pan\n",
            "World/Actors/Bulldog/_keys.yaml": "Cookingpan: 1\nKnife: 2\nSpoon: 3\nLadle: {number: 5, asset: none}\n",
            "Words/Localised/en-uk/colour.txt": "colour",
            "Words/Localised/en-us/colour.txt": "color",
            "Words/cat.txt": "cat",
        })
        try:
            t.bake()
            header = read(os.path.join(t.dir, "gen", "assets", "World.h"))
            self.assertIn("namespace Client::Assets::World::Actors_ {", header)
            self.assertIn("Cookingpan = 1,", header)
            self.assertIn("Spoon = 3,", header)
            self.assertIn("Ladle = 5,", header)
            self.assertIn("namespace Client::Assets::World {\n/// The assets of content/World/Actors/.\nenum class Actors", header)
            internals = os.path.join(t.dir, "assets", "Resources", "BuildInfo", "Internals")
            for culture, spelled in (("en-uk", "en-uk"), ("en-us", "en-us")):
                table = json.loads(gzip.decompress(read(os.path.join(internals, "assetmappings" + culture), "rb")))
                by_key = {(k["Type"], k["Name"]): k for k in table["Keys"]}
                colour = by_key[("Client.Assets.Words", "Colour")]
                self.assertEqual(colour["Paths"], [f"Assets/InternalAssets/Words/Localised/{spelled}/colour.txt"])
                self.assertEqual(by_key[("Client.Assets.World.Actors_.Bulldog", "Knife")]["Value"], 2)
                self.assertEqual(by_key[("Client.Assets.World.Actors_.Bulldog", "Ladle")]["Paths"], [])
                self.assertEqual(by_key[("Client.Assets.World.Actors", "Robot")]["Paths"],
                                 ["Assets/InternalAssets/World/Actors/Robot.mould"])
        finally:
            t.close()

    def test_two_names_for_one_member_and_stray_pins_fail(self):
        for label, files, message in [
            ("clash", {"UI/my-cat.txt": "a", "UI/my_cat.txt": "b"}, "both become the member 'MyCat'"),
            ("stray pin", {"UI/a.txt": "a", "UI/_keys.yaml": "Gone: 3\n"}, "no asset of UI/ has that name"),
            ("shared number", {"UI/a.txt": "a", "UI/b.txt": "b", "UI/_keys.yaml": "A: 1\nB: 1\n"}, "share the number 1"),
            ("key-only pin over an asset", {"UI/a.txt": "a", "UI/_keys.yaml": "A: {number: 1, asset: none}\n"},
             "has no asset but UI/ holds one"),
            ("key-only pin misspelt", {"UI/a.txt": "a", "UI/_keys.yaml": "B: {number: 1, asset: no}\n"},
             "is a number or"),
        ]:
            with self.subTest(label):
                self.assertBakeFails(files, message)

    @unittest.skipUnless(shutil.which("clang++-19"), "needs the project's compiler")
    def test_a_folder_of_more_than_52_assets_still_describes_every_member(self):
        e = keys.Enumeration("Big/Folder")
        for i in range(60):
            e.members[f"Item{i}"], e.paths[f"Item{i}"] = i, {None: ["x"]}
        with tempfile.TemporaryDirectory() as tmp:
            with open(os.path.join(tmp, "big.h"), "w") as f:
                f.write(keys.headers({"Big/Folder": e})["assets/Big.h"])
            with open(os.path.join(tmp, "big.cpp"), "w") as f:
                f.write('#include "big.h"\n#include <boost/describe/enumerators.hpp>\n#include <boost/mp11/algorithm.hpp>\n'
                        "static_assert(boost::mp11::mp_size<boost::describe::describe_enumerators<"
                        "Client::Assets::Big::Folder>>::value == 60);\n")
            r = subprocess.run(["clang++-19", "-std=c++20", "-fsyntax-only", "-I", tmp, os.path.join(tmp, "big.cpp")],
                               capture_output=True, text=True)
            self.assertEqual(r.returncode, 0, r.stderr)

    def test_mapping_files_are_the_same_bytes_every_time(self):
        t = Tree({"UI/a.txt": "a"})
        try:
            t.bake()
            path = os.path.join(t.dir, "assets", "Resources", "BuildInfo", "Internals", "assetmappingsen-uk")
            first = read(path, "rb")
            os.remove(path)
            time.sleep(1.1)
            t.bake()
            self.assertEqual(read(path, "rb"), first)
        finally:
            t.close()


class IncrementalTests(BakeTestCase):
    def test_unchanged_tree_bakes_nothing_and_an_include_rebakes_its_users(self):
        t = Tree({"_parts/Button.yaml": BUTTON,
                  "UI/A.mould.yaml": "children:\n  - include: /_parts/Button.yaml\n",
                  "UI/B.mould.yaml": "name: B\n",
                  "UI/C.mould.yaml": "children:\n  - include: /_parts/Button.yaml\n    with: {label: Go}\n"})
        try:
            self.assertEqual(t.bake()["baked"], 3)
            header = os.path.join(t.dir, "gen", "assets", "UI.h")
            b_file = t.asset("UI/B.mould")
            stamp = (os.stat(header).st_mtime_ns, os.stat(b_file).st_mtime_ns)
            again = t.bake()
            self.assertEqual((again["baked"], again["cached"], again["unchanged"]), (0, 0, 3))
            t.write("_parts/Button.yaml", BUTTON.replace("OK", "Go on"))
            third = t.bake()
            self.assertEqual(third["baked"], 2)
            self.assertEqual((os.stat(header).st_mtime_ns, os.stat(b_file).st_mtime_ns), stamp)
            self.assertEqual(json.loads(read(t.asset("UI/A.mould")))["Children"][0]["Components"][0]["text"], "Go on")
        finally:
            t.close()

    def test_a_scene_takes_its_light_from_its_settings_scene_and_follows_its_changes(self):
        t = Tree({"Areas/Pond.scene.yaml": "settings: ./PondSettings\nroots: []\n",
                  "Areas/PondSettings.scene.yaml": "ambient: sun\nsun: ink\n"})
        try:
            t.bake()
            pond = json.loads(read(t.asset("Areas/Pond.scene")))
            settings = json.loads(read(t.asset("Areas/PondSettings.scene")))
            self.assertEqual(pond["Ambient"], settings["Ambient"])
            self.assertEqual(pond["Sun"], settings["Sun"])
            t.write("Areas/PondSettings.scene.yaml", "ambient: ink\nsun: ink\n")
            t.bake()
            self.assertEqual(json.loads(read(t.asset("Areas/Pond.scene")))["Ambient"], settings["Sun"])
        finally:
            t.close()
        for label, pond, light, message in (
                ("light in both", "settings: ./PondSettings\nambient: sun\n", "sun: ink\n", "comes from the settings scene"),
                ("scenery in the settings", "settings: ./PondSettings\n", "sun: ink\nroots: []\n", "holds only"),
                ("no such scene", "settings: ./Lake\n", "sun: ink\n", "no asset 'Areas/Lake'")):
            with self.subTest(label):
                self.assertBakeFails({"Areas/Pond.scene.yaml": pond, "Areas/PondSettings.scene.yaml": light}, message)

    def test_still_scenery_is_marked_on_the_highest_objects_that_stand_still_whole(self):
        t = Tree({"Areas/Pond.scene.yaml": """\
            roots:
              - {name: Fence, components: {BoxCollider: {}}}
              - name: Farm
                children:
                  - {name: Barn, children: [{name: Door, components: {CapsuleCollider: {}}}]}
                  - {name: Weathervane, components: {Bounce: {}}}
              - {name: Gate, id: 01234567-89ab-cdef-0123-456789abcdef, components: {BoxCollider: {}}}
              - {name: Lamp, active: false}
              - {name: Sign, tag: Signs}
              - name: Stage
                children:
                  - {name: Curtain, still: false, children: [{name: Cloth}]}
                  - {name: Boards}
              - name: Shelf
                children: [{name: Board}]
            areas:
              Bedroom:
                tables:
                  Global:
                    Book: {type: Object, show: {under: Shelf, components: {BoxCollider: {}}}}
                    Chest: {type: Object, show: {components: {BoxCollider: {}}}}
            """})
        try:
            t.bake()
            scene = json.loads(read(t.asset("Areas/Pond.scene")))
            marked = []

            def visit(n, path):
                here = f"{path}/{n['Name']}" if path else n["Name"]
                self.assertNotIn("__not_still", n)
                if any(c["Type"] == "StaticScenery" for c in n.get("Components", [])):
                    marked.append(here)
                for c in n.get("Children", []):
                    visit(c, here)

            for r in scene["Roots"]:
                visit(r, "")
            self.assertEqual(marked, ["Fence", "Farm/Barn", "Stage/Boards", "Shelf/Board"])
        finally:
            t.close()
        self.assertBakeFails({"UI/A.mould.yaml": "name: A\nstill: false\n"}, "only the objects of a scene's roots")
        self.assertBakeFails({"Areas/Pond.scene.yaml": "roots:\n  - {name: A, still: true}\n"}, "still: false is the only value")

    def test_a_shared_cache_fills_a_fresh_asset_folder_without_baking(self):
        t = Tree({"UI/B.mould.yaml": "name: B\n"})
        try:
            cache = os.path.join(t.dir, "shared")
            t.bake(cache)
            shutil.rmtree(os.path.join(t.dir, "assets"))
            stats = t.bake(cache)
            self.assertEqual((stats["baked"], stats["cached"]), (0, 1))
            self.assertTrue(os.path.isfile(t.asset("UI/B.mould")))
        finally:
            t.close()

    def test_finished_file_takes_the_place_of_the_generated_one_and_removed_assets_go(self):
        t = Tree({"UI/Star.picture.yaml": "draw: star\nsize: 64\n", "UI/Old.mould.yaml": "name: Old\n"})
        try:
            t.bake()
            png = b"\x89PNG\r\n\x1a\n" + b"finished"
            with open(os.path.join(t.content, "UI", "Star.png"), "wb") as f:
                f.write(png)
            os.remove(os.path.join(t.content, "UI", "Old.mould.yaml"))
            t.bake()
            self.assertEqual(read(t.asset("UI/Star.png"), "rb"), png)
            self.assertFalse(os.path.exists(t.asset("UI/Old.mould")))
            self.assertNotIn("Old", read(os.path.join(t.dir, "gen", "assets", "UI.h")))
        finally:
            t.close()


if __name__ == "__main__":
    unittest.main()
