"""The alphabet game's narration: a spoken line for every letter, and one for each of a letter's
words laid out in the order the game's two parameters pick them."""

import os
import shutil
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, os.path.join(ROOT, "pipeline", "sound"))

import banks  # noqa: E402


class AlphabetNarration(unittest.TestCase):
    def setUp(self):
        self.content = tempfile.mkdtemp()
        os.makedirs(os.path.join(self.content, "sound"))
        shutil.copy(os.path.join(ROOT, "content", "sound", "alphabet.narration.yaml"),
                    os.path.join(self.content, "sound"))
        self.words(("A", "Apple", 1), ("A", "Ant", 0), ("X", "Fox", 2), ("Y", "Yoghurt", 0))

    def tearDown(self):
        shutil.rmtree(self.content)

    def words(self, *words):
        for letter, word, number in words:
            folder = os.path.join(self.content, "Activities", "AlphabetPhonics", "Physicals", "Alphabet", letter)
            os.makedirs(folder, exist_ok=True)
            open(os.path.join(folder, f"AlphabetPhonics{word}{number}.mould.yaml"), "w").close()

    def texts(self, bank, member, items=3):
        recipes, select = banks.read_alphabet(self.content, items)[(bank, member)]
        return [r["text"] for r in recipes], select

    def test_each_letter_holds_a_block_of_its_words_by_their_numbers(self):
        texts, select = self.texts("FoundationPhonics_UK", "VocabItems")
        self.assertEqual(select, ["AlphabetLetter", "FoundationPhonicsItem"])
        self.assertEqual(len(texts), 26 * 3)
        self.assertEqual(texts[0:3], ["Ay is for ant!", "Ay is for apple!", "ay"])
        # A letter that ends its words, and a word the culture spells its own way.
        self.assertEqual(texts[23 * 3 + 2], "Fox has ex in it!")
        self.assertEqual(texts[24 * 3], "Why is for yoghurt!")
        us, _ = self.texts("FoundationPhonics_US", "VocabItems")
        self.assertEqual(us[24 * 3], "Why is for yogurt!")

    def test_each_culture_names_its_letters_in_its_own_way(self):
        uk, select = self.texts("FoundationPhonics_UK", "LetterIntro")
        us, _ = self.texts("FoundationPhonics_US", "LetterOutro")
        self.assertEqual(select, ["AlphabetLetter"])
        self.assertEqual((len(uk), uk[0], uk[25]), (26, "This is the letter ay!", "This is the letter zed!"))
        self.assertEqual(us[25], "Well done! Now you know the letter zee!")

    def test_a_word_numbered_beyond_a_letters_words_is_refused(self):
        self.words(("B", "Ball", 3))
        with self.assertRaises(SystemExit):
            banks.read_alphabet(self.content, 3)


if __name__ == "__main__":
    unittest.main()
