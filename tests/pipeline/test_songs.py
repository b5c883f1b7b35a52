"""The music room's songs: an event laid out by its source keeps its markers where they stand,
repeated ones included, and skips a part whose parameter the variant leaves at 0; a jump that
does not go forward, or a marker outside the song, is refused."""

import os
import sys
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, os.path.join(ROOT, "pipeline"))
sys.path.insert(0, os.path.join(ROOT, "pipeline", "sound"))

import songs  # noqa: E402

OPTIONS = {"Age": ["Five", "Six"]}


def source(**extra):
    data = {"event": "bgm_Test", "length": 9000,
            "markers": {"1.Verse": 0, "3.Vocals": [4000, 2000], "4.Outro": 8000},
            "parts": [{"at": 0, "length": 2000, "lines": ["Hel-:C4/8 lo!:E4/8"]},
                      {"at": 2010, "length": 1990, "by": {"Age": {"lines": ["I:D4/4 am:E4/4 {item:G4}"],
                                                                  "items": {"Five": ["five"], "Six": ["six"]}}}},
                      {"at": 8000, "length": 1000, "notes": "C4/4"}],
            "loops": [{"start": 0, "end": 8000, "while-not": "IsOver"}],
            "jumps": [{"at": 2010, "to": 4000, "unless": "Age"}]}
    data.update(extra)
    return data


class Songs(unittest.TestCase):
    def test_markers_stand_at_each_of_their_times_and_a_part_is_skipped_unless_its_parameter_is_set(self):
        song = songs._shown(source(), 170, 0, OPTIONS, "test")
        event = songs.event_json(song, lambda recipe: recipe["kind"])
        self.assertEqual([(m["name"], m["at"]) for m in event["markers"]],
                         [("1.Verse", 0), ("3.Vocals", 2000), ("3.Vocals", 4000), ("4.Outro", 8000)])
        # The jump leaves the part before it starts, while the age is still below its first item.
        self.assertEqual(event["jumps"], [{"at": 2010, "to": 4000, "param": "Age", "max": 0.5}])
        self.assertEqual(event["loops"], [{"start": 0, "end": 8000, "param": "IsOver", "max": 0.5}])
        aged = next(i for i in event["instruments"] if i.get("select") == "Age")
        self.assertEqual((aged["start"], len(aged["sounds"])), (2010, 3))
        self.assertEqual(aged["sounds"][0], "silence")

    def test_a_jump_that_does_not_go_forward_or_a_marker_outside_the_song_is_refused(self):
        for bad in ({"jumps": [{"at": 4000, "to": 2010, "unless": "Age"}]},
                    {"jumps": [{"at": 2010, "to": 9500, "unless": "Age"}]},
                    {"markers": {"3.Vocals": [2000, 9500]}}):
            with self.subTest(bad=bad), self.assertRaises(songs.SongError):
                songs._shown(source(**bad), 170, 0, OPTIONS, "test")


if __name__ == "__main__":
    unittest.main()
