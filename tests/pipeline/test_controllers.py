"""Animator controllers: what a character's controller must hold, and the tables of names that
code plays their states by."""

import json
import os
import unittest

from test_bake import Tree, read
from wfbake import doc

# The least a character's animator may be: rest and talk, the four parameters code sets, and
# one more state that goes back to rest when asked.
CHARACTER = """\
    actor: true
    parameters: {ReturnToDefault: bool, WalkSpeed: float, Prop: float, Prance: float, Spin: trigger}
    layers:
      - name: Base
        default: Default
        states:
          Default:
          Dialogue:
          Dig_Hole 2:
        transitions:
          - {from: Dialogue, to: Default, when: [ReturnToDefault == true]}
          - {from: Dig_Hole 2, to: Default, exit-time: 1.0}
      - name: Face
        states:
          New State:
          Blink:
"""


def bake_one(path, text):
    t = Tree({path: text})
    try:
        t.bake()
        baked = json.loads(read(t.asset(path.replace(".controller.yaml", ".controller"))))
        header = os.path.join(t.dir, "gen", "animations", path.replace(".controller.yaml", ".h"))
        return baked, read(header)
    finally:
        t.close()


class ControllerTests(unittest.TestCase):
    def test_a_character_without_what_code_needs_is_refused(self):
        cases = [
            ("no Dialogue", ("          Dialogue:\n", ""), ("          - {from: Dialogue, to: Default, when: [ReturnToDefault == true]}\n", ""),
             "needs the state 'Dialogue'"),
            ("no Prop", ("Prop: float, ", ""), None, "needs the float parameter 'Prop'"),
            ("Prance of the wrong kind", ("Prance: float", "Prance: bool"), None, "needs the float parameter 'Prance'"),
            ("no way back", ("{from: Dialogue, to: Default, when: [ReturnToDefault == true]}",
                             "{from: Dialogue, to: Default, when: [Spin]}"), None,
             "'Dialogue' of a character's controller have no way back to 'Default'"),
            ("starts elsewhere", ("default: Default", "default: Dialogue"), None, "starts in its state 'Default'"),
            ("one member name twice", ("Blink:", "Blink:\n          Blink_:"), None,
             "give one member name, 'Blink'"),
        ]
        for label, change, more, message in cases:
            with self.subTest(label):
                text = CHARACTER.replace(*change)
                if more:
                    text = text.replace(*more)
                t = Tree({"World/Mole/MoleController.controller.yaml": text})
                try:
                    with self.assertRaises(doc.ContentError) as e:
                        t.bake()
                    self.assertIn("World/Mole/MoleController.controller.yaml", str(e.exception))
                    self.assertIn(message, str(e.exception))
                finally:
                    t.close()

    def test_the_table_names_every_state_and_parameter_of_the_controller(self):
        baked, header = bake_one("World/Mole/MoleController.controller.yaml", CHARACTER)
        table = baked["Table"]
        self.assertEqual(table["Namespace"], ["World", "Mole", "MoleController"])
        self.assertEqual(table["Class"], "MoleControllerAnimations")
        # The inherited names are the base's; the rest keep the controller's order.
        self.assertEqual(table["States"], [["DigHole2", "Dig_Hole 2"]])
        self.assertEqual(table["Parameters"], [["Prop", "Prop"], ["Spin", "Spin"]])
        self.assertEqual(table["Layers"], [{"Class": "FaceLayer", "Index": 1,
                                            "States": [["NewState", "New State"], ["Blink", "Blink"]]}])
        self.assertIn("namespace Client::Animations::World::Mole::MoleController {", header)
        self.assertIn("struct MoleControllerAnimations : ::Client::ActorAnimations {", header)
        self.assertIn('static inline const ::Client::Animation DigHole2{"Dig_Hole 2"};', header)
        self.assertIn("static constexpr int Index = 1;", header)
        # A state named now whose clip comes with its game plays nothing yet.
        self.assertEqual(baked["Layers"][0]["States"]["Dig_Hole 2"], {})

    def test_a_table_may_have_no_base_and_a_name_of_its_own(self):
        text = "table: {class: FishAnimations, base: none}\nlayers:\n  - states: [Default, Swim]\n"
        baked, header = bake_one("Fishing/PikeFishAC.controller.yaml", text)
        self.assertEqual(baked["Table"]["States"], [["Default", "Default"], ["Swim", "Swim"]])
        self.assertNotIn("Parameters", baked["Table"])
        self.assertIn("struct FishAnimations {", header)
        self.assertIn("nullptr", header)


if __name__ == "__main__":
    unittest.main()
