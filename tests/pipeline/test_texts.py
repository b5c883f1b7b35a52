"""The interface-text tables: what the content build refuses, and what it writes."""

import os
import shutil
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
SCRIPT = os.path.join(ROOT, "pipeline", "localisation", "build_texts.py")
CODES = ["zh-CN", "en-GB", "ja-JP", "vi", "ru", "es-MX", "uk-UA", "ko", "en-US", "th-TH"]
ENGLISH = {"Common/Okay": "OK", "Greeting/Hello": "Hello {0}, welcome to [BRAND]!", "Menu/Quit": "Quit"}


class Texts(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.mkdtemp(prefix="wf-texts-test-")
        self.source = os.path.join(self.dir, "source")
        os.makedirs(self.source)
        for code in CODES:
            self.write(code, {} if code == "en-US" else dict(ENGLISH))

    def tearDown(self):
        shutil.rmtree(self.dir, ignore_errors=True)

    def write(self, code, texts, extra=""):
        with open(os.path.join(self.source, code + ".texts"), "w", encoding="utf-8") as out:
            out.write("// a note\n")
            for key, text in texts.items():
                out.write(f"{key} = {text}\n")
            out.write(extra)

    def run_build(self):
        return subprocess.run([sys.executable, SCRIPT, "--source", self.source, "--assets",
                               os.path.join(self.dir, "assets"), "--generated", os.path.join(self.dir, "gen")],
                              capture_output=True, text=True)

    def test_good_tables_are_written_and_american_english_falls_back_to_british(self):
        self.write("en-US", {"Menu/Quit": "Exit"})
        result = self.run_build()
        self.assertEqual(result.returncode, 0, result.stderr)
        with open(os.path.join(self.dir, "assets", "Localisation", "EnUS.csv"), encoding="utf-8") as table:
            rows = table.read().splitlines()
        self.assertEqual(rows, ['Common/Okay,"OK"', 'Greeting/Hello,"Hello {0}, welcome to [BRAND]!"',
                                'Menu/Quit,"Exit"'])
        with open(os.path.join(self.dir, "gen", "localisation", "Strings.h"), encoding="utf-8") as header:
            text = header.read()
        self.assertIn("namespace Greeting {", text)
        self.assertIn('inline std::string Hello() { return ::Client::Localisation::LocalisationManager::'
                      'GetLocalisation("Greeting/Hello"); }', text)

    def test_each_fault_names_its_file_and_line(self):
        cases = [
            ("ja-JP", {"Common/Okay": "OK", "Menu/Quit": "Q"}, "", "ja-JP.texts: missing keys: Greeting/Hello"),
            ("ko", dict(ENGLISH), "Menu/Quit = again\n", "ko.texts:5: the key Menu/Quit is given twice"),
            ("ru", {**ENGLISH, "Greeting/Hello": "Hello {1}, [BRAND]"}, "", "ru.texts:3: Greeting/Hello has the placeholders"),
            ("vi", {**ENGLISH, "Greeting/Hello": "Hello {0}!"}, "", "vi.texts:3: Greeting/Hello has the placeholders"),
            ("zh-CN", {**ENGLISH, "Menu/Quit": "Quit #1"}, "", "zh-CN.texts:4: Menu/Quit: the table reader drops"),
            ("th-TH", {**ENGLISH, "Menu/Quit": 'Say "quit"'}, "", "th-TH.texts:4: Menu/Quit: the table reader takes"),
            ("es-MX", dict(ENGLISH), "Other/Key = more\n", "es-MX.texts:5: Other/Key is not a key of en-GB.texts"),
            ("uk-UA", dict(ENGLISH), "Bad Key = x\n", "uk-UA.texts:5: 'Bad Key' is not a key"),
        ]
        for code, texts, extra, message in cases:
            with self.subTest(code=code):
                self.setUp()
                self.write(code, texts, extra)
                result = self.run_build()
                self.assertNotEqual(result.returncode, 0)
                self.assertIn(message, result.stderr)
                self.tearDown()

    def test_the_shipped_tables_pass(self):
        result = subprocess.run([sys.executable, SCRIPT, "--source", os.path.join(ROOT, "content", "_localisation")],
                                capture_output=True, text=True)
        self.assertEqual(result.returncode, 0, result.stderr)


if __name__ == "__main__":
    unittest.main()
