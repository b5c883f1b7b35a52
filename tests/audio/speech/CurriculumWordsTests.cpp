// The curriculum's own spoken words, said by a synthetic voice, are heard among eight
// candidates, as the microphone prompt listens for them.

#include "audio/speech/Recognition.h"
#include "audio/speech/SphinxRecognizer.h"
#include "audio/speech/SphinxWrapper.h"

#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

// Measures how many curriculum words the recogniser hears when a synthetic voice says them. The
// list is read and reduced to entries the dictionary knows; each is then spoken to a file by
// flite, converted by sox, and recognised against its own words mixed with those of seven other
// entries. The test passes when at least nine tenths are heard, and is skipped when there is no
// list. Startup has to finish before words are looked up, as the dictionary comes with the
// recogniser.
extern char** environ;

namespace Tech::Speech {
namespace {

namespace fs = std::filesystem;

/// Runs a program with its arguments as given: no shell reads them.
bool RunProgram(std::vector<std::string> args) {
    // The pointers lead into args, which is taken by value, so the strings are writable and live
    // until the program has ended. The closing null marks the end of the list.
    std::vector<char*> argv;
    for (auto& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0)
        return false;
    int status = 0;
    waitpid(pid, &status, 0);
    // A program killed by a signal counts as failed, just like one with a nonzero exit code.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

/// The words of the curriculum's vocabulary: the spoken (UK) text of each entry.
std::vector<std::string> CurriculumWords() {
    const char* override = std::getenv("WRENFOLD_WORD_LIST");
    const char* source = std::getenv("WRENFOLD_SOURCE_DIR");
    fs::path path =
        override ? fs::path(override) : fs::path(source ? source : ".") / "content/curriculum/words.list";
    std::ifstream in(path);
    std::vector<std::string> words;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#' || line[0] == '[')
            continue;
        auto first = line.find('|');
        if (first == std::string::npos)
            continue;
        auto second = line.find('|', first + 1);
        // Takes the second field, up to any slash: "x| colour / color |y" gives "colour" once
        // trimmed. Without a second bar the length is still larger than what remains, so substr
        // runs to the line's end.
        std::string text = line.substr(first + 1, second - first - 1);
        text = text.substr(0, text.find('/'));
        auto begin = text.find_first_not_of(' '), end = text.find_last_not_of(' ');
        if (begin != std::string::npos)
            words.push_back(text.substr(begin, end - begin + 1));
    }
    return words;
}

TEST(CurriculumWords, AreHeardAmongEightCandidates) {
    auto words = CurriculumWords();
    if (words.empty())
        GTEST_SKIP() << "no curriculum word list in this tree yet";
    SphinxRecognizer::PackagedAssetsFolder = WF_TEST_ASSETS;
    SphinxRecognizer::WritableDataFolder =
        (fs::temp_directory_path() / ("wf-speech-words-" + std::to_string(getpid()))).string();
    auto recognizer = Engine::New<SphinxRecognizer>();
    for (int i = 0; i < 30 && !recognizer->Ready(); ++i)
        Flow::Transient::StepAll();
    ASSERT_TRUE(recognizer->Ready());

    auto lower = [](std::string s) {
        for (auto& c : s)
            c = char(std::tolower(static_cast<unsigned char>(c)));
        return s;
    };
    std::vector<std::string> sayable;
    for (auto& w : words) {
        std::stringstream pieces(lower(w));
        std::string piece;
        bool known = true;
        // One unknown piece rules out the whole entry, since the grammar could not contain all of
        // it.
        while (pieces >> piece)
            known = known && Recognition::IsValidWord(piece);
        if (known)
            sayable.push_back(lower(w));
    }
    // Guards against a good share reached on a list from which most entries were dropped.
    ASSERT_GT(sayable.size(), words.size() / 2);

    // Each run works in its own folder: several test runs may share the machine.
    fs::path work = fs::temp_directory_path() / ("wf-speech-words-audio-" + std::to_string(getpid()));
    fs::create_directories(work);
    int heard = 0;
    std::vector<std::string> missed;
    for (size_t i = 0; i < sayable.size(); ++i) {
        std::vector<std::string> candidates;
        for (size_t k = 0; k < 8; ++k) {
            // k = 0 is the entry being said; the others lie 37 apart, wrapping round. With 100
            // entries and i = 0 these are 0, 37, 74, 11, 48, 85, 22 and 59. Entries of several
            // words are split and repeats left out, so the number of candidates can differ from
            // eight.
            std::stringstream pieces(sayable[(i + k * 37) % sayable.size()]);
            std::string piece;
            while (pieces >> piece)
                if (std::find(candidates.begin(), candidates.end(), piece) == candidates.end())
                    candidates.push_back(piece);
        }
        auto raw = (work / "raw.wav").string(), clip = (work / "clip.wav").string();
        ASSERT_TRUE(RunProgram({"flite", "-voice", "slt", "-t", sayable[i], "-o", raw}));
        // Brings the speech to 16 kHz mono, with 0.3 s of silence at both ends.
        ASSERT_TRUE(RunProgram({"sox", raw, "-r", "16000", "-c", "1", clip, "pad", "0.3", "0.3"}));
        auto pcm = Engine::Sound::DecodeAudioFile(clip);
        ASSERT_TRUE(pcm);
        auto results = Recognition::Process(Engine::New<Engine::Sound::AudioClip>("", pcm), candidates);
        bool said = false;
        // At least one recognised word must literally occur in the entry, because DidSay compares
        // sounds and could pass on similar words alone.
        for (auto& r : results.value_or(std::vector<RecognitionResult>{}))
            said = said || sayable[i].find(r.Word) != std::string::npos;
        if (said && Recognition::DidSay(sayable[i], results))
            ++heard;
        else
            missed.push_back(sayable[i]);
    }
    std::string list;
    for (auto& m : missed)
        list += m + ", ";
    double share = double(heard) / double(sayable.size());
    RecordProperty("heard", heard);
    RecordProperty("words", int(sayable.size()));
    EXPECT_GE(share, 0.9) << "missed: " << list;
    std::printf("curriculum words heard: %d of %zu (%.1f%%)\n", heard, sayable.size(), 100 * share);
    SphinxWrapper::Delete();
    std::error_code ignored;
    fs::remove_all(work, ignored);
    fs::remove_all(SphinxRecognizer::WritableDataFolder, ignored);
}

} // namespace
} // namespace Tech::Speech
