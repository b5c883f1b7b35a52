"""Nursery rhymes: the karaoke script and the timeline made from one rhyme source agree with each
other and with the song, and a source whose syllables and notes do not pair up is refused."""

import os
import re
import sys
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, os.path.join(ROOT, "pipeline"))

from wfbake import doc, rhymes  # noqa: E402

EVENT = "Client.FMOD.Banks.NurseryRhymes.vo.Activities.NurseryRhyme.Test"
SOURCE = {"tempo": 120, "lines": ["Twin-:C4/4 kle,:C4/4 twin-:G4/4 kle:G4/4 r/4", "star!:A4/2"]}


def centis(clock):
    h, m, s = clock.split(":")
    return round((int(h) * 3600 + int(m) * 60 + float(s)) * 100)


class Rhymes(unittest.TestCase):
    def test_each_line_is_timed_as_it_is_sung_with_a_syllable_per_note(self):
        tempo, _, lines = rhymes.read(SOURCE, "test")
        events = [l for l in rhymes.ass_script("Test", tempo, lines).splitlines() if l.startswith("Dialogue: ")]
        self.assertEqual(len(events), 2)
        # One bar of the tune first at 120 beats a minute: the first line starts at 2 s, each
        # syllable half a second; the rest inside the first line is not sung.
        first = events[0].split(",", 9)
        self.assertEqual((centis(first[1]), centis(first[2])), (200, 400))
        self.assertEqual(re.findall(r"\{\\k(\d+)\}([^{]*)", first[9]),
                         [("50", "Twin"), ("50", "kle, "), ("50", "twin"), ("50", "kle")])
        second = events[1].split(",", 9)
        self.assertEqual((centis(second[1]), centis(second[2])), (450, 550))
        self.assertEqual(second[9], "{\\k100}star!")

    def test_the_timeline_plays_the_song_after_its_lead_and_each_kid_sings_each_line(self):
        tempo, _, lines = rhymes.read(SOURCE, "test")
        tracks, duration = rhymes.timeline(tempo, lines, EVENT, 2, ["Clap"])
        song = tracks[0]
        self.assertEqual((song["Type"], song["Clips"][0]["start"], song["Clips"][0]["sound"]), ("audio", rhymes.LEAD, EVENT))
        _, length = rhymes.timing(tempo, lines)
        self.assertAlmostEqual(duration, rhymes.LEAD + length + rhymes.TAIL)
        kids = tracks[1:]
        self.assertEqual([k["Name"] for k in kids], ["Animation Track Kid 1", "Animation Track Kid 2"])
        self.assertEqual([k["Binding"] for k in kids], ["RhymeKid1", "RhymeKid2"])
        sung = [(c["start"], c["duration"]) for c in kids[0]["Clips"] if c["clip"].endswith("#Sing")]
        self.assertEqual(sung, [(rhymes.LEAD + 2.0, 2.0), (rhymes.LEAD + 4.5, 1.0)])
        ends = [c["start"] + c["duration"] for c in kids[0]["Clips"]]
        self.assertAlmostEqual(ends[-1], duration, places=3)

    def test_a_note_without_a_syllable_or_a_syllable_on_a_rest_is_refused(self):
        for line in ["Twin-:C4/4 :C4/4", "Twin:r/4", "Twin:C4/4+", "Twin:C4/5", "r/4"]:
            with self.subTest(line=line), self.assertRaises(doc.ContentError):
                rhymes.read({"tempo": 100, "lines": [line]}, "test")
        with self.assertRaises(doc.ContentError):
            rhymes.read({"tempo": 100, "lines": ["Twin:C4/4"], "tune": "x"}, "test")

    def test_the_american_words_keep_the_syllables_and_their_times_and_change_only_the_spelling(self):
        source = {"tempo": 120, "lines": ["round:C4/4 and:C4/4 round,:G4/4 r/4", "star!:A4/2"], "us": {"round": "'round"}}
        tempo, _, lines = rhymes.read(source, "test")
        uk = rhymes.ass_script("Test", tempo, lines)
        us = rhymes.ass_script("Test", tempo, rhymes.american(source, lines, "test"))
        self.assertEqual(uk.replace("round", "'round"), us)
        self.assertIn("{\\k50}'round {\\k50}and {\\k50}'round,", us)
        # With no American spelling the words are the same; a word the rhyme does not sing is refused.
        self.assertEqual(rhymes.ass_script("Test", tempo, rhymes.american({}, lines, "test")), uk)
        for spelling in ({"colour": "color"}, {"round": ""}, ["round"]):
            with self.subTest(spelling=spelling), self.assertRaises(doc.ContentError):
                rhymes.american({"us": spelling}, lines, "test")


if __name__ == "__main__":
    unittest.main()
