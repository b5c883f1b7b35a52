"""The area descriptions: the character-spot kinds, their references and the C++ they set."""

import os
import sys
import textwrap
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "pipeline"))

from wfbake import areas, doc  # noqa: E402
from world import areas as generated  # noqa: E402

SPOTS = """\
    areas:
      World:
        tables:
          Global:
            Cam: {type: Camera, fov: 30}
            Here: {type: Object}
            There: {type: Object}
            SpotA: {type: Hotspot, camera: Cam, player: Here, npc: There}
            SpotB: {type: Hotspot, camera: Cam, player: Here, npc: There, default: true}
            Spots: {type: HotspotGroup, hotspots: [SpotA, SpotB]}
            Duel: {type: CombatHotspot, boss: true, player: Here, enemy: There, camera: Cam, npc-hotspot: SpotA}
            Seat: {type: StudentCrowdSpot, sitting: true}
            Crowd: {type: StudentCrowdSpots, min: 2, max: 5, range: 1.5, walk-only: true, spots: [Seat]}
    """


def read(text):
    return areas.read(doc.parse("World.scene.yaml", textwrap.dedent(text)), "World.scene.yaml")


class SpotTests(unittest.TestCase):
    def test_spot_kinds_set_every_field(self):
        (area,) = read(SPOTS)
        table = area.tables["Global"]
        lines = {name: generated.configure("World", name, obj) for name, obj in table.items()}
        self.assertIn("o.IsDefaultHotspot = true;", lines["SpotB"])
        self.assertIn("o.IsDefaultHotspot = false;", lines["SpotA"])
        self.assertIn("o.Hotspots = {t.SpotA, t.SpotB};", lines["Spots"])
        for line in ('o.Name = "Duel";', "o.Boss = true;", "o.PlayerPosition = t.Here;", "o.EnemyPosition = t.There;",
                     "o.Camera = t.Cam;", "o.NpcHotspot = t.SpotA;"):
            self.assertIn(line, lines["Duel"])
        for line in ("o.MinNpc = 2;", "o.MaxNpc = 5;", "o.SpotRange = 1.5f;", "o.WalkOnly = true;", "o.Spots = {t.Seat};"):
            self.assertIn(line, lines["Crowd"])
        self.assertIn("o.SittingAllowed = true;", lines["Seat"])

    def test_mistakes_name_the_line(self):
        cases = [
            ("no default", "SpotB: {type: Hotspot, camera: Cam, player: Here, npc: There, default: true}",
             "SpotB: {type: Hotspot, camera: Cam, player: Here, npc: There}", "needs exactly one default hotspot, not 0"),
            ("two defaults", "SpotA: {type: Hotspot, camera: Cam, player: Here, npc: There}",
             "SpotA: {type: Hotspot, camera: Cam, player: Here, npc: There, default: true}", "not 2"),
            ("a group of objects", "hotspots: [SpotA, SpotB]", "hotspots: [SpotA, Here]", "expected a Hotspot, found the kind Object"),
            ("camera of another kind", "camera: Cam, npc-hotspot", "camera: Here, npc-hotspot", "expected a Camera"),
            ("unknown spot", "spots: [Seat]", "spots: [Bench]", "'Bench' is not a field of the table Global"),
        ]
        for label, old, new, message in cases:
            with self.subTest(label):
                self.assertIn(old, SPOTS)
                with self.assertRaises(doc.ContentError) as e:
                    read(SPOTS.replace(old, new))
                self.assertIn(message, str(e.exception))
                self.assertIn("World.scene.yaml:", str(e.exception))


LIGHT = """\
    areas:
      World:
        tables:
          Interactives:
            Lamp: {type: Interactive, lightmap-index: 2, lightmap-scale-offset: [0.5, 0.25, 0, 0.75],
                   realtime-lightmap-index: -1, realtime-lightmap-scale-offset: [1, 1, 0.125, 0]}
            Bench: {type: Interactive}
    """


class LightmapFieldTests(unittest.TestCase):
    def test_interactives_carry_their_baked_light_and_zero_without(self):
        (area,) = read(LIGHT)
        table = area.tables["Interactives"]
        lamp = generated.configure("World", "Lamp", table["Lamp"])
        for line in ("o.LightmapIndex = 2;", "o.LightmapScaleOffset = std::array<float, 4>{0.5f, 0.25f, 0.0f, 0.75f};",
                     "o.RealtimeLightmapIndex = -1;",
                     "o.RealtimeLightmapScaleOffset = std::array<float, 4>{1.0f, 1.0f, 0.125f, 0.0f};"):
            self.assertIn(line, lamp)
        bench = generated.configure("World", "Bench", table["Bench"])
        for line in ("o.LightmapIndex = 0;", "o.LightmapScaleOffset = std::array<float, 4>{0.0f, 0.0f, 0.0f, 0.0f};",
                     "o.RealtimeLightmapIndex = 0;",
                     "o.RealtimeLightmapScaleOffset = std::array<float, 4>{0.0f, 0.0f, 0.0f, 0.0f};"):
            self.assertIn(line, bench)

    def test_a_malformed_field_names_its_line(self):
        for old, new, message in (("lightmap-index: 2", "lightmap-index: 2.5", "lightmap-index: a whole number"),
                                  ("[0.5, 0.25, 0, 0.75]", "[0.5, 0.25]", "lightmap-scale-offset: 4 numbers")):
            with self.subTest(new):
                (area,) = read(LIGHT.replace(old, new))
                with self.assertRaises(doc.ContentError) as e:
                    generated.configure("World", "Lamp", area.tables["Interactives"]["Lamp"])
                self.assertIn(message, str(e.exception))
                self.assertIn("World.scene.yaml:5", str(e.exception))


STAGE = """\
    areas:
      Monster_Lake:
        sounds: [LakeAmb]
        tables:
          Stage:
            SceneAudio_LakeAmb: {type: Sound, key: World.sfx.Ambience/MonsterLake}
          Interactives:
            Lamp: {type: Interactive, animation: StudentAnimControllerAnimations.LampToggle}
    """


class SoundAndAnimationTests(unittest.TestCase):
    def test_a_sound_plays_from_the_table_that_holds_it_and_an_animation_is_a_table_member(self):
        (area,) = read(STAGE)
        area.address = "assets/internalassets/areas/monster_lake.scene"
        self.assertEqual(areas.sound_table(area, "LakeAmb"), "Stage")
        self.assertIn("FMODEventMapping.Set(\"LakeAmb\", Stage::Get().SceneAudio_LakeAmb);", generated.source([area]))
        lamp = generated.configure("Monster_Lake", "Lamp", area.tables["Interactives"]["Lamp"])
        self.assertIn("o.PlayerAnimation = PlayerAnimations::LampToggle.Name;", lamp)

    def test_a_sound_in_no_table_or_an_animation_by_clip_name_names_its_line(self):
        for old, new, message in (
                ("SceneAudio_LakeAmb: {type: Sound", "SceneAudio_Lake: {type: Sound", "needs one field 'SceneAudio_LakeAmb'"),
                ("SceneAudio_LakeAmb: {type: Sound", "SceneAudio_LakeAmb: {type: SoundKey", "is no Sound"),
                ("StudentAnimControllerAnimations.LampToggle", "Lamp_Toggle", "a member of the avatar's table")):
            with self.subTest(new):
                with self.assertRaises(doc.ContentError) as e:
                    (area,) = read(STAGE.replace(old, new))
                    generated.configure("Monster_Lake", "Lamp", area.tables["Interactives"]["Lamp"])
                self.assertIn(message, str(e.exception))
                self.assertIn("World.scene.yaml:", str(e.exception))


if __name__ == "__main__":
    unittest.main()
