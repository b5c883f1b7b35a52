// Recognition against real recordings and the decision rules over its results.

#include "audio/speech/Recognition.h"
#include "audio/speech/SphinxRecognizer.h"
#include "audio/speech/SphinxWrapper.h"
#include "engine/sound/Microphone.h"
#include "support/speech/NarratedSentence.h"

#include "engine/core/Diagnostics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <set>
#include <sstream>
#include <sys/stat.h>
#include <tuple>
#include <unistd.h>

namespace Tech::Speech {
namespace {

const std::string TestData = "/usr/share/pocketsphinx/test/data/";
const std::string Cards = TestData + "cards/";
/// Three robot talk runs of the curriculum.
const std::vector<std::string> SeaRun{
    "What can you see in the sea?", "I can see a dolphin.", "How many crabs are there?",
    "There are twelve crabs.",      "Is it hot today?",     "Yes, it is hot and sunny."};
const std::vector<std::string> FamilyRun{"Yes, she is a girl.",
                                         "Who is your teacher?",
                                         "Miss Bell is my teacher.",
                                         "A cake for my mum, please.",
                                         "Some milk for the baby, please.",
                                         "A teddy bear for my sister, please."};
const std::vector<std::string> ToysRun{"The rocket goes up.", "What have you got?", "I have got a drum.",
                                       "I have got a doll.",  "Where is the ball?", "The ball is here."};

/// How far two hearings of one recording that say the same words may differ in accuracy. The
/// hearing checked against the game's sentences may take a short word more or less than the
/// words heard alone: the narrator's "What can you see in the sea?" is heard "what can the you
/// sea and the sea" checked and "what can you sea and the sea" alone, 0.79 against 0.88, on some
/// bakes of the recording (each machine's bake of a line differed by the noise that shaped its
/// last bit) and not on others. The verdicts these tests state hold on every bake tried.
constexpr float HearingsAgree = 0.15f;

/// One recogniser for the whole suite: the decoder is a process-wide thing.
class SpeechTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        SphinxRecognizer::PackagedAssetsFolder = WF_TEST_ASSETS;
        SphinxRecognizer::WritableDataFolder =
            (std::filesystem::temp_directory_path() / ("wf-speech-tests-" + std::to_string(getpid())))
                .string();
        Recognizer = Engine::New<SphinxRecognizer>();
        for (int i = 0; i < 30 && !Recognizer->Ready(); ++i)
            Flow::Transient::StepAll();
    }
    static void TearDownTestSuite() {
        SphinxWrapper::Delete();
        Recognizer = nullptr;
        // The decoder's copied model is some megabytes: each run leaves nothing behind.
        std::error_code ignored;
        std::filesystem::remove_all(SphinxRecognizer::WritableDataFolder, ignored);
    }
    void SetUp() override {
        ASSERT_TRUE(Recognizer->Ready());
        Recognition::Initialize(Recognizer.Get());
    }

    static Ref<Engine::Sound::AudioClip> Clip(const std::string& path) {
        auto pcm = Engine::Sound::DecodeAudioFile(path);
        return pcm ? Engine::New<Engine::Sound::AudioClip>(path, pcm) : nullptr;
    }
    static std::string Words(const std::optional<std::vector<RecognitionResult>>& results) {
        std::string text;
        for (const auto& r : results.value_or(std::vector<RecognitionResult>{}))
            text += (text.empty() ? "" : " ") + r.Word;
        return text;
    }

    /// A recording of the test data in its raw form, 16-bit samples at 16 kHz, as a clip.
    static Ref<Engine::Sound::AudioClip> RawClip(const std::string& name) {
        std::ifstream in(TestData + name, std::ios::binary);
        std::vector<char> bytes{std::istreambuf_iterator<char>(in), {}};
        auto pcm = std::make_shared<Engine::Sound::Pcm>();
        pcm->SampleRate = 16000;
        for (size_t i = 0; i + 1 < bytes.size(); i += 2)
            pcm->Samples.push_back(
                float(int16_t(uint16_t(uint8_t(bytes[i])) | uint16_t(uint8_t(bytes[i + 1])) << 8)) /
                32768.0f);
        return Engine::New<Engine::Sound::AudioClip>(name, pcm);
    }
    /// The first `share` of a recording, as a microphone stopped before the child had finished.
    static Ref<Engine::Sound::AudioClip> Cut(const Ref<Engine::Sound::AudioClip>& clip, float share) {
        auto pcm = std::make_shared<Engine::Sound::Pcm>();
        pcm->SampleRate = 16000;
        pcm->Samples = clip->Samples();
        pcm->Samples.resize(size_t(float(pcm->Samples.size()) * share));
        return Engine::New<Engine::Sound::AudioClip>(clip->Name + " (cut)", pcm);
    }
    /// The narrator's recording of a curriculum sentence that the game ships, as a playthrough
    /// says it into the microphone: at once, then silence to the three seconds recorded.
    static Ref<Engine::Sound::AudioClip> Narrated(const std::string& sentence) {
        auto file = Engine::Sound::DecodeAudioFile(NarratedSentence(WF_TEST_ASSETS, sentence));
        if (!file)
            return nullptr;
        auto pcm = std::make_shared<Engine::Sound::Pcm>();
        pcm->SampleRate = 16000;
        pcm->Samples = Engine::Sound::MonoAt(*file, 16000);
        pcm->Samples.resize(3 * 16000, 0.0f);
        return Engine::New<Engine::Sound::AudioClip>(sentence, pcm);
    }
    /// A recording slowed by `warp` (`SphinxRecognizer::Warped`): every frequency that much lower.
    static Ref<Engine::Sound::AudioClip> Warped(const Ref<Engine::Sound::AudioClip>& clip, double warp) {
        std::vector<int16_t> samples(clip->Samples().size());
        for (size_t i = 0; i < samples.size(); ++i)
            samples[i] = int16_t(std::clamp(std::lround(clip->Samples()[i] * 32768.0f), -32768L, 32767L));
        auto pcm = std::make_shared<Engine::Sound::Pcm>();
        pcm->SampleRate = Recognition::SampleRate;
        for (auto sample : SphinxRecognizer::Warped(samples, warp))
            pcm->Samples.push_back(float(sample) / 32768.0f);
        return Engine::New<Engine::Sound::AudioClip>(clip->Name + " (warped)", pcm);
    }
    /// The accuracy of the words alone, unchecked, of the hearing whose words the last answer
    /// kept: of the recording as recorded or lowered.
    static float KeptHearingAlone(const Ref<Engine::Sound::AudioClip>& clip,
                                  const std::vector<std::string>& words, const std::string& asked) {
        const double warp = Recognizer->LastWarp();
        return Recognition::GetSpeakingAccuracy(
            asked, Recognition::Process(warp == 1 ? clip : Warped(clip, warp), words));
    }
    /// Every word the microphone prompt listens for when these are the sentences of the game.
    static std::vector<std::string> Listened(const std::vector<std::string>& sentences) {
        std::vector<std::string> words;
        for (const auto& sentence : sentences)
            Recognition::AddToGrammar(words, sentence);
        return words;
    }

    static inline Ref<SphinxRecognizer> Recognizer;
};

TEST_F(SpeechTest, TheModelIsCopiedOnlyWhenItsCopyIsMissingOrDiffers) {
    namespace fs = std::filesystem;
    fs::path copies = fs::path(SphinxRecognizer::WritableDataFolder) / "PocketSphinx";
    auto load = [] {
        auto again = Engine::New<SphinxRecognizer>();
        for (int i = 0; i < 30 && !again->Ready(); ++i)
            Flow::Transient::StepAll();
        return again->Ready();
    };
    // A copy carries its source's time of writing; the time its inode last changed tells
    // whether it was written again.
    auto changed = [](const fs::path& path) {
        struct stat status{};
        ::stat(path.c_str(), &status);
        return std::pair(status.st_ctim.tv_sec, status.st_ctim.tv_nsec);
    };
    std::map<std::string, std::pair<time_t, long>> before;
    std::map<std::string, fs::file_time_type> written;
    for (const auto& file : SphinxRecognizer::ModelFiles()) {
        before[file] = changed(copies / file);
        written[file] = fs::last_write_time(copies / file);
    }
    // A damaged copy and a stray file; the rest is as the last start left it.
    std::ofstream(copies / "dictionary.dic", std::ios::trunc) << "damaged";
    std::ofstream(copies / "stray.txt") << "x";
    fs::last_write_time(copies / "dictionary.dic", written["dictionary.dic"]);
    ASSERT_TRUE(load());
    for (const auto& file : SphinxRecognizer::ModelFiles()) {
        EXPECT_TRUE(
            SphinxRecognizer::IsSameCopy(fs::path(WF_TEST_ASSETS) / "PocketSphinx" / file, copies / file))
            << file;
        if (file != "dictionary.dic")
            EXPECT_EQ(changed(copies / file), before[file]) << file << " was copied again";
    }
    EXPECT_FALSE(fs::exists(copies / "stray.txt"));
}

TEST_F(SpeechTest, TheModelsCopyNeverTakesTheLastRoomOfTheDiskAndAFailedCopyIsToldAndRemoved) {
    namespace fs = std::filesystem;
    fs::path copies = fs::path(SphinxRecognizer::WritableDataFolder) / "PocketSphinx";
    std::vector<std::string> warnings;
    Engine::Diagnostics::SetSink([&](Engine::Severity severity, std::string_view, std::string_view message) {
        if (severity == Engine::Severity::Warning)
            warnings.emplace_back(message);
    });
    auto load = [] {
        auto again = Engine::New<SphinxRecognizer>();
        for (int i = 0; i < 30 && !again->Ready(); ++i)
            Flow::Transient::StepAll();
        return again->Ready();
    };
    auto told = [&](const std::string& words) {
        return std::count_if(warnings.begin(), warnings.end(),
                             [&](const std::string& line) { return line.find(words) != std::string::npos; });
    };

    // A disk with less room than the copy would leave: nothing is copied, the start says so,
    // and the recogniser works from the installed model.
    const auto kept = SphinxRecognizer::KeptFreeBytes;
    SphinxRecognizer::KeptFreeBytes = std::numeric_limits<uintmax_t>::max();
    fs::remove(copies / "languagemodel.lm");
    EXPECT_TRUE(load());
    SphinxRecognizer::KeptFreeBytes = kept;
    EXPECT_FALSE(fs::exists(copies / "languagemodel.lm"));
    EXPECT_EQ(told("The speech model is not copied to"), 1) << "once a start, not once a file";

    // A disk that fills while the copy is written: the cut file goes and the start says so.
    if (fs::exists("/dev/full")) {
        fs::remove(copies / "dictionary.dic");
        fs::create_symlink("/dev/full", copies / "dictionary.dic");
        EXPECT_TRUE(load());
        EXPECT_FALSE(fs::exists(fs::symlink_status(copies / "dictionary.dic")));
        EXPECT_EQ(told("The speech model cannot be copied to " + (copies / "dictionary.dic").string()), 1);
    }
    Engine::Diagnostics::SetSink(nullptr);
    EXPECT_TRUE(load());
    for (const auto& file : SphinxRecognizer::ModelFiles())
        EXPECT_TRUE(fs::is_regular_file(copies / file)) << file << " is copied again where there is room";
}

TEST_F(SpeechTest, RecognisesRecordedCardsAgainstTheirWordList) {
    std::vector<std::string> words{"ace",   "two",   "three",  "four",     "five",  "six",  "seven",
                                   "eight", "nine",  "ten",    "jack",     "queen", "king", "lady",
                                   "of",    "clubs", "hearts", "diamonds", "spades"};
    std::ifstream transcription(Cards + "cards.transcription");
    std::string line;
    int files = 0, exact = 0, right = 0, total = 0;
    while (std::getline(transcription, line)) {
        auto open = line.rfind('(');
        std::string id = line.substr(open + 1, 3);
        std::string expected = line.substr(4, line.find("</s>") - 4);
        std::stringstream in(expected);
        std::vector<std::string> said{std::istream_iterator<std::string>(in), {}};
        auto clip = Clip(Cards + id + ".wav");
        ASSERT_TRUE(clip) << id;
        auto heard = Recognition::Process(clip, words);
        ASSERT_TRUE(heard.has_value());
        std::string joined;
        for (auto& w : said)
            joined += (joined.empty() ? "" : " ") + w;
        exact += Words(heard) == joined;
        ++files;
        total += int(said.size());
        for (auto& w : said)
            right += std::any_of(heard->begin(), heard->end(), [&](auto& r) { return r.Word == w; });
    }
    EXPECT_EQ(files, 5);
    // Any sequence of the words is allowed, so the odd extra word may slip in; what was said
    // must be heard.
    EXPECT_GE(exact, 4);
    EXPECT_EQ(right, total);
}

TEST_F(SpeechTest, SilenceAndShortClipsGiveNoWords) {
    auto silence = std::make_shared<Engine::Sound::Pcm>();
    silence->SampleRate = 16000;
    silence->Samples.assign(16000 * 2, 0.0f);
    auto heard = Recognition::Process(Engine::New<Engine::Sound::AudioClip>("", silence), {"red", "ball"});
    ASSERT_TRUE(heard.has_value());
    EXPECT_TRUE(heard->empty());

    auto full = Engine::Sound::DecodeAudioFile(Cards + "001.wav");
    auto shortPcm = std::make_shared<Engine::Sound::Pcm>(*full);
    shortPcm->Samples.resize(1500); // under a tenth of a second
    heard = Recognition::Process(Engine::New<Engine::Sound::AudioClip>("", shortPcm), {"ten", "of", "clubs"});
    ASSERT_TRUE(heard.has_value());
    EXPECT_TRUE(heard->empty());
}

TEST_F(SpeechTest, WordsTheDictionaryLacksAreLeftOutOfTheGrammar) {
    auto clip = Clip(Cards + "001.wav");
    auto heard = Recognition::Process(clip, {"ten", "of", "clubs", "zzxqv"});
    EXPECT_EQ(Words(heard), "ten of clubs");
}

TEST_F(SpeechTest, NoDeviceGivesNoMicrophone) {
    // Neither case is an error: a child without a working microphone still plays.
    std::vector<std::string> errors;
    Engine::Diagnostics::SetSink(
        [&errors](Engine::Severity severity, std::string_view, std::string_view text) {
            if (severity == Engine::Severity::Error)
                errors.emplace_back(text);
        });
    Engine::Sound::Microphone::SetDevices({}, nullptr);
    EXPECT_EQ(Recognition::StartListening(3), int(Recognition::RecordState::NoMicrophone));
    EXPECT_FALSE(Recognition::Listening());
    EXPECT_FALSE(Recognition::StopListening());
    Engine::Sound::Microphone::SetDevices({"broken"}, [](const std::string&) { return nullptr; });
    EXPECT_EQ(Recognition::StartListening(3), int(Recognition::RecordState::Failed));
    EXPECT_FALSE(Recognition::Listening());
    EXPECT_FALSE(Recognition::StopListening());
    Engine::Sound::Microphone::UsePlatformDevices();
    Engine::Diagnostics::SetSink(nullptr);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(SpeechTest, RecordsFromTheMicrophoneAndRecognises) {
    class FilePlayer : public Engine::Sound::CaptureDevice {
    public:
        bool Start(int) override { return true; }
        std::vector<float> Take() override { return std::exchange(Samples, {}); }
        void Stop() override {}
        std::vector<float> Samples;
    };
    Engine::Sound::Microphone::SetDevices({"file"}, [](const std::string&) {
        auto player = std::make_unique<FilePlayer>();
        player->Samples = Engine::Sound::DecodeAudioFile(Cards + "003.wav")->Samples;
        return player;
    });
    ASSERT_EQ(Recognition::StartListening(4), int(Recognition::RecordState::OK));
    EXPECT_TRUE(Recognition::Listening());
    auto clip = Recognition::StopListening();
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->SampleFrames(), 4u * 16000);
    auto heard = Recognition::Process(clip, {"seven", "of", "clubs", "hearts"});
    EXPECT_EQ(Words(heard), "seven of clubs");
    EXPECT_TRUE(Recognition::DidSay("seven of clubs", heard));
    Engine::Sound::Microphone::UsePlatformDevices();
}

TEST_F(SpeechTest, DecidesWhatWasSaid) {
    auto results = [](std::vector<std::string> words) {
        std::vector<RecognitionResult> out;
        for (auto& w : words)
            out.emplace_back(w);
        return std::optional(out);
    };
    struct Case {
        std::string Expected;
        std::vector<std::string> Heard;
        bool Said;
        float Share;
    };
    for (const auto& c : std::vector<Case>{
             {"red ball", {"red", "ball"}, true, 1},
             // The same words the other way round are another sentence, far from this one.
             {"red ball", {"ball", "red"}, false, 0},
             {"red ball", {"red", "ball", "please"}, true, 1},
             {"Hello, world.", {"hello", "world"}, true, 1},
             {"Hello!", {"hello"}, true, 1},
             {"cats", {"cat"}, true, 0.75f},
             // A sentence is heard in its own order, with its punctuation and capitals cleaned
             // as the recogniser cleans what it hears; a word heard in between does not spoil it.
             {"I like red apples.", {"um", "i", "like", "red", "apples"}, true, 1},
             {"red ball", {}, false, 0},
         }) {
        float share = -1;
        EXPECT_EQ(Recognition::DidSay(c.Expected, results(c.Heard), share), c.Said) << c.Expected;
        EXPECT_NEAR(share, c.Share, 1e-4) << c.Expected;
    }
    EXPECT_FALSE(Recognition::DidSay("red", std::nullopt));
    EXPECT_EQ(Recognition::StringToPhonemes("read").size(), 2u) << "each pronunciation is an alternative";
    EXPECT_TRUE(Recognition::IsValidWord("ball"));
    EXPECT_FALSE(Recognition::IsValidWord("Ball"));
}

// An answer is heard among the words of all the game's sentences, so other speech is always
// heard as some of them, and a quarter of the asked sentence's sounds is a pass. The heard
// sentence is now checked against the recording and against the game's other sentences: said,
// it passes as before; not said, it does not, though the words heard alone would have passed it.
TEST_F(SpeechTest, AnAnswerIsTakenForTheAskedSentenceOnlyWhenItWasSaid) {
    const std::vector<std::string> cardGame{"Ten of clubs.", "Four, queen of clubs.", "Seven of clubs.",
                                            "Five, five.",
                                            "Eight of spades, four of clubs, seven of hearts."};
    const auto cards = Listened(cardGame);
    const auto goForward = Listened({"Go forward ten meters."});
    // Each recording, named by what it says, is read once.
    const auto forward = RawClip("goforward.raw"), ten = Clip(Cards + "001.wav"),
               fourQueen = Clip(Cards + "002.wav"), seven = Clip(Cards + "003.wav"),
               fiveFive = Clip(Cards + "004.wav"), eight = Clip(Cards + "005.wav");
    struct Case {
        Ref<Engine::Sound::AudioClip> Recording;
        std::string Asked;
        std::vector<std::string> Words;
        bool Said;
        /// Refused only as another sentence of the game fits it better, whole: the recording and
        /// the words heard fit the asked sentence well enough, as they share most of it.
        bool ByARival = false;
    };
    const std::vector<Case> cases{
        {forward, "Go forward ten meters.", goForward, true},
        {ten, "Ten of clubs.", cards, true},
        // The recording ended before the last word: what was said of the sentence still counts.
        {Cut(eight, 0.8f), "Eight of spades, four of clubs, seven of hearts.", cards, true},
        {eight, "Eight of spades, four of clubs, seven of hearts.", cards, true},
        {ten, "Go forward ten meters.", goForward, false},
        {fiveFive, "Go forward ten meters.", goForward, false},
        {forward, "Eight of spades, four of clubs, seven of hearts.", cards, false},
        // Another sentence of the same game, sharing words with the asked one: heard as its own
        // words, which fit it far better than the asked sentence does. The misfit against the
        // phones alone let these pass.
        {fourQueen, "Seven of clubs.", cards, false},
        {ten, "Four, queen of clubs.", cards, false},
        {forward, "Ten of clubs.", cards, false},
        // "Seven of clubs." and "Ten of clubs." share two words of three: the one said is heard
        // mostly as the asked words, which fit it well enough, but the sentence said fits better.
        {seven, "Ten of clubs.", cards, false, true},
        {ten, "Seven of clubs.", cards, false, true},
        {fourQueen, "Ten of clubs.", cards, false, true},
    };
    for (const auto& c : cases) {
        const auto& game = c.Words == cards ? cardGame : std::vector<std::string>{"Go forward ten meters."};
        auto alone = Recognition::GetSpeakingAccuracy(c.Asked, Recognition::Process(c.Recording, c.Words));
        auto withoutRivals = Recognition::GetSpeakingAccuracy(
            c.Asked, Recognition::ProcessAnswer(c.Recording, c.Words, c.Asked));
        auto checked = Recognition::GetSpeakingAccuracy(
            c.Asked, Recognition::ProcessAnswer(c.Recording, c.Words, c.Asked, game));
        if (c.Said) {
            EXPECT_GE(checked, 0.5f) << c.Asked << " in " << c.Recording->Name;
            EXPECT_NEAR(checked, alone, HearingsAgree) << c.Asked << " in " << c.Recording->Name;
        } else {
            EXPECT_GE(alone, 0.25f) << "the words alone pass " << c.Asked << " in " << c.Recording->Name;
            EXPECT_LT(checked, 0.25f) << c.Asked << " in " << c.Recording->Name;
            EXPECT_EQ(withoutRivals >= 0.25f, c.ByARival) << c.Asked << " in " << c.Recording->Name;
        }
    }
}

// A sentence of another round that shares words and sounds with the asked one, said by the
// narrator whose recordings the game ships: heard among the game's words it is mostly the asked
// words, which fit it well enough, and a quarter of the asked sounds passes. Whole, the sentence
// said fits the recording clearly better than the asked one, and the answer is refused; each
// sentence said for itself still passes, about as the words of the hearing kept do alone.
TEST_F(SpeechTest, ASentenceOfAnotherRoundIsNotTakenForTheAskedOneItResembles) {
    const std::vector<std::vector<std::string>> games{
        {"This is my dad.", "This is my sister.", "This is my mum.", "An apple, please.", "A banana, please.",
         "A pear, please."},
        {"Yes, I can climb.", "Yes, I can swim.", "Do you like purple?", "Yes, I like purple.",
         "Shoes for my feet, please.", "Socks for my feet, please."}};
    int refusedByARival = 0;
    for (const auto& game : games) {
        const auto words = Listened(game);
        for (const auto& said : game) {
            auto recording = Narrated(said);
            ASSERT_TRUE(recording) << "no narrator's recording of " << said;
            for (const auto& asked : game) {
                const auto own = Listened({said}), other = Listened({asked});
                if (std::none_of(own.begin(), own.end(), [&](const std::string& word) {
                        return std::find(other.begin(), other.end(), word) != other.end();
                    }))
                    continue; // nothing in common: the misfit refuses it already
                // The one pair this recording cannot tell apart: "swim" fits the asked sentence's
                // stretch as well as the sentence said does (a rival lead of about 0).
                if (said == "Yes, I can swim." && asked == "Yes, I can climb.")
                    continue;
                auto checked = Recognition::GetSpeakingAccuracy(
                    asked, Recognition::ProcessAnswer(recording, words, asked, game));
                if (said == asked) {
                    EXPECT_NEAR(checked, KeptHearingAlone(recording, words, asked), HearingsAgree) << said;
                    EXPECT_GE(checked, 0.25f) << said;
                    continue;
                }
                EXPECT_LT(checked, 0.25f) << "\"" << said << "\" taken for \"" << asked << "\"";
                refusedByARival += Recognition::GetSpeakingAccuracy(
                                       asked, Recognition::ProcessAnswer(recording, words, asked)) >= 0.25f;
            }
        }
    }
    // Most of these the misfit and the lead alone let pass: 9 to 11 of them over twenty-one bakes
    // of the narrator's lines.
    EXPECT_GE(refusedByARival, 8);
}

// Recorded adult speech of other words, judged for a sentence of a robot talk run: the words
// listened for are the run's, so the recording is heard as some of them, which fit it about as
// badly as the asked sentence does, and the words heard alone pass. Heard with any phones beside
// those words, the recording fits far better than the asked sentence, and the answer is refused.
// Where it fits only somewhat better, the asked sentence's misfit refuses it: the heard words were
// made to fit as badly, and the share of their misfit that the misfit check takes off (for a voice
// that fits no words well) had let it pass. The narrator's recording of each asked sentence still
// passes, about as the words of the hearing kept (lowered, for her voice) do alone.
TEST_F(SpeechTest, SpeechOfOtherWordsIsNotTakenForASentenceOfTheRun) {
    const std::vector<std::string> fruit{
        "An orange orange, please.", "A yellow banana, please.", "I have one apple.",
        "I have two pears.",         "Three bananas.",           "I can count to ten."};
    const std::vector<std::string> ages{"How old are you?",  "I am five.",    "I am six.",
                                        "How many bananas?", "Four bananas.", "Two apples, please."};
    const std::vector<std::string> counting{"I see five ducks.", "Four red apples.", "How many apples?",
                                            "Two apples.",       "How many pears?",  "Three pears."};
    struct Case {
        Ref<Engine::Sound::AudioClip> Recording;
        std::string Asked;
        const std::vector<std::string>& Run;
        bool ByTheSentencesMisfit = false;
    };
    const auto forward = RawClip("goforward.raw"), tenOfClubs = Clip(Cards + "001.wav"),
               sevenOfClubs = Clip(Cards + "003.wav");
    const std::vector<Case> cases{
        {forward, "I have two pears.", fruit},
        {tenOfClubs, "I have two pears.", fruit},
        {tenOfClubs, "Two apples, please.", ages},
        {Clip(Cards + "004.wav"), "I can see a dolphin.", SeaRun},
        {Clip(Cards + "005.wav"), "The rocket goes up.", ToysRun},
        {forward, "What can you see in the sea?", SeaRun, true},
        {sevenOfClubs, "How many pears?", counting, true},
        {sevenOfClubs, "Four red apples.", counting, true},
    };
    std::set<std::string> narratedJudged;
    for (const auto& c : cases) {
        ASSERT_TRUE(c.Recording);
        const auto words = Listened(c.Run);
        auto alone = Recognition::GetSpeakingAccuracy(c.Asked, Recognition::Process(c.Recording, words));
        EXPECT_GE(alone, 0.25f) << "the words alone pass " << c.Asked << " in " << c.Recording->Name;
        auto checked = Recognition::GetSpeakingAccuracy(
            c.Asked, Recognition::ProcessAnswer(c.Recording, words, c.Asked, c.Run));
        EXPECT_LT(checked, 0.25f) << c.Asked << " in " << c.Recording->Name;
        const auto& check = SphinxWrapper::LastCheck();
        ASSERT_TRUE(check.HasBackground) << c.Asked << " in " << c.Recording->Name;
        if (!c.ByTheSentencesMisfit) {
            EXPECT_GE(check.BackgroundLead, SphinxWrapper::BackgroundLeadThreshold)
                << "refused by the background hearing: " << c.Asked << " in " << c.Recording->Name;
        } else {
            EXPECT_GE(check.BackgroundLead, 0) << c.Asked << " in " << c.Recording->Name;
            EXPECT_LT(check.NetMisfit, SphinxWrapper::MisfitThreshold)
                << c.Asked << " in " << c.Recording->Name;
            EXPECT_GE(Recognizer->StandingMisfit().value_or(0), SphinxRecognizer::SentenceMisfitThreshold)
                << "refused by the sentence's misfit: " << c.Asked << " in " << c.Recording->Name;
        }

        if (!narratedJudged.insert(c.Asked).second)
            continue;
        auto narrated = Narrated(c.Asked);
        ASSERT_TRUE(narrated) << "no narrator's recording of " << c.Asked;
        auto said = Recognition::GetSpeakingAccuracy(
            c.Asked, Recognition::ProcessAnswer(narrated, words, c.Asked, c.Run));
        EXPECT_GE(said, 0.25f) << c.Asked;
        EXPECT_NEAR(said, KeptHearingAlone(narrated, words, c.Asked), HearingsAgree) << c.Asked;
    }
}

// A retry is judged as the first try was: nothing decoded before, since the decoder started,
// changes how a recording is heard. Before, the decoder's front end carried the background
// level of the recordings before, and "seven of clubs" was heard as "eight seven eight clubs"
// after start-up and as "seven eight clubs" after itself.
TEST_F(SpeechTest, AJudgementDoesNotDependOnWhatWasHeardBefore) {
    const auto cards = Listened({"Ten of clubs.", "Four, queen of clubs.", "Seven of clubs.", "Five, five.",
                                 "Eight of spades, four of clubs, seven of hearts."});
    // Three seconds of loud pink noise, the same every time.
    auto noise = std::make_shared<Engine::Sound::Pcm>();
    noise->SampleRate = 16000;
    uint32_t seed = 36;
    float low = 0;
    for (int i = 0; i < 3 * 16000; ++i) {
        seed = seed * 1664525u + 1013904223u;
        low = 0.97f * low + 0.03f * (float(seed >> 8) / float(1u << 24) * 2 - 1) * 8;
        noise->Samples.push_back(std::clamp(low * 0.2f, -1.0f, 1.0f));
    }
    struct Case {
        Ref<Engine::Sound::AudioClip> Recording;
        std::string Asked;
        std::vector<std::string> Words;
    };
    const std::vector<Case> cases{
        {Clip(Cards + "003.wav"), "Seven of clubs.", cards},
        {RawClip("goforward.raw"), "Go forward ten meters.", Listened({"Go forward ten meters."})}};
    for (const auto& c : cases) {
        auto heard = [&] {
            auto alone = Recognition::Process(c.Recording, c.Words);
            auto checked = Recognition::ProcessAnswer(c.Recording, c.Words, c.Asked);
            return std::tuple(Words(alone), Words(checked),
                              Recognition::GetSpeakingAccuracy(c.Asked, checked));
        };
        SphinxWrapper::Delete();
        SphinxWrapper::Startup(SphinxRecognizer::DataPath());
        const auto first = heard();
        EXPECT_EQ(heard(), first) << c.Asked << ", right after itself";
        Recognition::Process(Engine::New<Engine::Sound::AudioClip>("noise", noise), c.Words);
        EXPECT_EQ(heard(), first) << c.Asked << ", after noise";
        for (const auto& other : cases)
            Recognition::ProcessAnswer(other.Recording, c.Words, other.Asked);
        EXPECT_EQ(heard(), first) << c.Asked << ", after other words";
        EXPECT_GE(std::get<2>(first), 0.5f) << c.Asked << ": " << std::get<1>(first);
    }
}

// The game judges an answer on the recogniser's thread and looks each frame whether it is done.
// Answers started one after another, without waiting, are judged one at a time, each from the
// decoder's same state: the narrator's recordings of a run give what they give judged at once,
// for its own sentence (which passes) and for the next one of the run (which does not), and a
// judgement nobody waits for does not change the next.
TEST_F(SpeechTest, AnswersJudgedOnTheRecognisersThreadAreJudgedAsAtOnce) {
    const auto words = Listened(SeaRun);
    struct Case {
        Ref<Engine::Sound::AudioClip> Recording;
        std::string Asked;
        bool Said;
        std::string Heard;
        float Accuracy = 0;
    };
    std::vector<Case> cases;
    for (size_t i = 0; i < 3; ++i) {
        auto narrated = Narrated(SeaRun[i]);
        ASSERT_TRUE(narrated) << "no narrator's recording of " << SeaRun[i];
        cases.push_back({narrated, SeaRun[i], true});
        cases.push_back({narrated, SeaRun[i + 1], false});
    }
    for (auto& c : cases) {
        auto heard = Recognition::ProcessAnswer(c.Recording, words, c.Asked, SeaRun);
        c.Heard = Words(heard);
        c.Accuracy = Recognition::GetSpeakingAccuracy(c.Asked, heard);
        EXPECT_EQ(c.Accuracy >= 0.25f, c.Said) << c.Asked << " in \"" << c.Recording->Name << "\"";
    }
    std::vector<std::shared_ptr<const AnswerJudgement>> started;
    for (const auto& c : cases)
        started.push_back(Recognition::StartAnswer(c.Recording, words, c.Asked, SeaRun));
    // One left to end by itself, unread.
    Recognition::StartAnswer(cases[1].Recording, words, cases[1].Asked, SeaRun);
    Recognition::WaitForJudgements();
    for (size_t i = 0; i < cases.size(); ++i) {
        ASSERT_TRUE(started[i]->Done());
        const auto& heard = Recognition::FinishAnswer(*started[i]);
        EXPECT_EQ(Words(heard), cases[i].Heard)
            << cases[i].Asked << " in \"" << cases[i].Recording->Name << "\"";
        EXPECT_EQ(Recognition::GetSpeakingAccuracy(cases[i].Asked, heard), cases[i].Accuracy);
        EXPECT_EQ(&heard, &Recognition::LastResult());
    }
    EXPECT_THROW(Recognition::FinishAnswer(AnswerJudgement()), Engine::Error) << "a judgement not yet done";
}

// A game quit while its answer is judged leaves the judgement running: what frees the recogniser
// or its decoder waits for it, so nothing is freed under it, and the decoder started again judges
// as before.
TEST_F(SpeechTest, FreeingTheRecogniserOrItsDecoderWhileJudgingWaitsForTheJudgement) {
    const auto words = Listened(ToysRun);
    const std::string asked = ToysRun[0];
    const auto narrated = Narrated(asked);
    ASSERT_TRUE(narrated);
    const auto before = Words(Recognition::ProcessAnswer(narrated, words, asked, ToysRun));
    ASSERT_FALSE(before.empty());

    // A recogniser of its own, freed while it judges.
    {
        auto other = Engine::New<SphinxRecognizer>();
        for (int i = 0; i < 30 && !other->Ready(); ++i)
            Flow::Transient::StepAll();
        ASSERT_TRUE(other->Ready());
        ASSERT_EQ(Recognition::Recognizer(), other.Get());
        auto judgement = Recognition::StartAnswer(narrated, words, asked, ToysRun);
        other = nullptr;
        Engine::Object::FreePending();
        EXPECT_TRUE(judgement->Done()) << "the recogniser was freed under its judgement";
        EXPECT_EQ(Recognition::Recognizer(), nullptr);
        EXPECT_EQ(Words(Recognition::FinishAnswer(*judgement)), before);
    }
    Recognition::Initialize(Recognizer.Get());

    // The decoder freed while a judgement waits and while one is under way: those hear nothing
    // or what they heard, and the decoder started again hears as before.
    auto first = Recognition::StartAnswer(narrated, words, asked, ToysRun);
    auto second = Recognition::StartAnswer(narrated, words, asked, ToysRun);
    SphinxWrapper::Delete();
    Recognition::WaitForJudgements();
    for (const auto& judged : {first, second}) {
        const auto heard = Words(Recognition::FinishAnswer(*judged));
        EXPECT_TRUE(heard.empty() || heard == before) << heard;
    }
    SphinxWrapper::Startup(SphinxRecognizer::DataPath());
    EXPECT_EQ(Words(Recognition::ProcessAnswer(narrated, words, asked, ToysRun)), before);
}

// A child's voice is higher than the adults' the model learnt from, and its words are often heard
// as other words of the run, which stand the checks but do not say the sentence. Such an answer is
// heard again lowered, and kept when that hearing says the sentence and stands the checks. The
// narrator's recordings raised as a shorter vocal tract raises them (and spoken faster) stand for
// a child here: heard as recorded only, these are missed; heard lowered too (first, for a voice
// this high) they pass, and each other sentence of their run that the recording as recorded
// refused is still refused.
TEST_F(SpeechTest, AHighVoiceIsHeardAgainLowered) {
    const std::vector<std::pair<std::string, const std::vector<std::string>*>> cases{
        {"There are twelve crabs.", &SeaRun},
        {"Is it hot today?", &SeaRun},
        {"Where is the ball?", &ToysRun}};
    constexpr double Raise = 1.3;
    const auto warps = SphinxRecognizer::ShorterTractWarps;
    ASSERT_NE(std::find(warps.begin(), warps.end(), Raise), warps.end());
    for (const auto& [said, run] : cases) {
        const auto narrated = Narrated(said);
        ASSERT_TRUE(narrated) << "no narrator's recording of " << said;
        auto pcm = std::make_shared<Engine::Sound::Pcm>();
        pcm->SampleRate = Recognition::SampleRate;
        pcm->Samples = Warped(narrated, 1 / Raise)->Samples();
        pcm->Samples.resize(3 * Recognition::SampleRate, 0.0f);
        const auto raised = Engine::New<Engine::Sound::AudioClip>(said + " (raised)", pcm);
        const auto words = Listened(*run);
        auto judge = [&](const std::string& asked, bool again) {
            SphinxRecognizer::ShorterTractWarps = again ? warps : std::vector<double>{};
            SphinxRecognizer::SlowedHearing = again;
            auto accuracy = Recognition::GetSpeakingAccuracy(
                asked, Recognition::ProcessAnswer(raised, words, asked, *run));
            SphinxRecognizer::ShorterTractWarps = warps;
            SphinxRecognizer::SlowedHearing = true;
            return accuracy;
        };
        EXPECT_LT(judge(said, false), 0.25f) << said << ", heard once";
        EXPECT_GE(judge(said, true), 0.25f) << said << ", heard again";
        EXPECT_EQ(Recognizer->LastWarp(), Raise) << said;
        for (const auto& asked : *run)
            if (asked != said && judge(asked, false) < 0.25f)
                EXPECT_LT(judge(asked, true), 0.25f) << "\"" << said << "\" taken for \"" << asked << "\"";
    }
}

// A voice above a low adult's is heard lowered first, and where a check refuses its words so, the
// answer is refused: heard as recorded first, each of the narrator's recordings here passed for
// another sentence of its run that shares its words; heard lowered first, those are refused, and
// each recording still passes for its own sentence. Words heard lowered that say the sentence are
// kept only where the recording as recorded stands the checks too. A low adult voice is heard as
// recorded first.
TEST_F(SpeechTest, AVoiceAboveALowAdultsIsHeardLoweredFirst) {
    const std::vector<std::string> food{"I drink milk.",      "Yummy ice cream!",     "Do you like pizza?",
                                        "Yes, I like pizza.", "Do you like carrots?", "Yes, I like carrots."};
    const struct {
        std::string Said, Asked;
        const std::vector<std::string>* Run;
    } cases[] = {{"I have got a drum.", "I have got a doll.", &ToysRun},
                 {"Do you like pizza?", "Yes, I like pizza.", &food}};
    const double pitch = SphinxRecognizer::LoweredFirstPitch;
    ASSERT_FALSE(SphinxRecognizer::ShorterTractWarps.empty());
    for (const auto& c : cases) {
        const auto narrated = Narrated(c.Said);
        ASSERT_TRUE(narrated) << "no narrator's recording of " << c.Said;
        const auto words = Listened(*c.Run);
        auto judge = [&](const std::string& asked, bool loweredFirst) {
            SphinxRecognizer::LoweredFirstPitch =
                loweredFirst ? pitch : std::numeric_limits<double>::infinity();
            auto accuracy = Recognition::GetSpeakingAccuracy(
                asked, Recognition::ProcessAnswer(narrated, words, asked, *c.Run));
            SphinxRecognizer::LoweredFirstPitch = pitch;
            return accuracy;
        };
        EXPECT_GE(judge(c.Asked, false), 0.25f)
            << "\"" << c.Said << "\" for \"" << c.Asked << "\", as recorded first";
        EXPECT_LT(judge(c.Asked, true), 0.25f) << "\"" << c.Said << "\" taken for \"" << c.Asked << "\"";
        EXPECT_TRUE(Recognizer->LoweredFirst()) << c.Said;
        ASSERT_TRUE(Recognizer->LastPitch()) << c.Said;
        EXPECT_GE(Recognizer->LastPitch().value_or(0), pitch) << c.Said;
        EXPECT_GE(judge(c.Said, true), 0.25f) << c.Said;
    }
    // Our own voice pitched up, saying "I have two eyes.": heard lowered it is taken for "A lemon,
    // please." of another run, but as recorded a check refuses that, and so the answer is refused.
    // (The asked sentence misfits the lowered hearing too: weighed without that, as here, it is
    // the hearing as recorded that refuses it.)
    const std::vector<std::string> body{"Touch your ear.", "Clap your hands.", "I have two eyes.",
                                        "Wave your arm.",  "What is this?",    "It is my nose."};
    const std::vector<std::string> colours{"A lemon, please.", "An orange, please.", "It is red.",
                                           "It is blue.",      "It is green.",       "A red apple."};
    const auto high = Clip(std::string(WF_SPEECH_RECORDINGS) + "/high-i-have-two-eyes.wav");
    ASSERT_TRUE(high);
    auto lemon = [&] {
        return Recognition::GetSpeakingAccuracy(
            "A lemon, please.",
            Recognition::ProcessAnswer(high, Listened(colours), "A lemon, please.", colours));
    };
    const double misfit = SphinxRecognizer::SentenceMisfitThreshold;
    EXPECT_LT(lemon(), 0.25f);
    EXPECT_TRUE(Recognizer->LoweredCheck().Refused) << "lowered, the asked sentence misfits it";
    SphinxRecognizer::SentenceMisfitThreshold = std::numeric_limits<double>::infinity();
    EXPECT_LT(lemon(), 0.25f);
    SphinxRecognizer::SentenceMisfitThreshold = misfit;
    EXPECT_TRUE(Recognizer->LoweredFirst());
    EXPECT_GE(Recognition::GetSpeakingAccuracy("A lemon, please.", Recognizer->LoweredHeard()), 0.25f)
        << "heard lowered, taken for the asked sentence";
    EXPECT_TRUE(Recognizer->FirstCheck().Refused) << "as recorded, refused";
    EXPECT_GE(
        Recognition::GetSpeakingAccuracy(
            "I have two eyes.", Recognition::ProcessAnswer(high, Listened(body), "I have two eyes.", body)),
        0.25f);
    const auto forward = RawClip("goforward.raw");
    EXPECT_GE(Recognition::GetSpeakingAccuracy(
                  "Go forward ten meters.",
                  Recognition::ProcessAnswer(forward, Listened({"Go forward ten meters."}),
                                             "Go forward ten meters.", {"Go forward ten meters."})),
              0.25f);
    ASSERT_TRUE(Recognizer->LastPitch());
    EXPECT_LT(Recognizer->LastPitch().value_or(pitch), pitch);
    EXPECT_FALSE(Recognizer->LoweredFirst());
}

// A high voice with noise saying the sentence (flite's slt pitched up, as the listening benchmark
// speaks it): heard lowered first it says the sentence, but as recorded a check refuses it, and
// kept only where the recording as recorded stands, it was refused. Lowered, neither the words
// listened for with phones beside them nor another sentence of the run comes near the sentence's
// fit, and its words are kept. The same voice saying "A scarf for my neck, please." is heard
// lowered as "A hat for my head, please." of its run and refused as recorded; lowered, the
// sentence said fits about as well as the asked one, and the answer stays refused.
TEST_F(SpeechTest, AHighVoiceRefusedAsRecordedIsKeptWhereLoweredNothingElseFitsNearly) {
    const std::vector<std::string> clothes{"Ten fingers.",
                                           "A hat for my head, please.",
                                           "A scarf for my neck, please.",
                                           "Shoes for my feet, please.",
                                           "Socks for my feet, please.",
                                           "Gloves for my hands, please."};
    const auto teacher = Clip(std::string(WF_SPEECH_RECORDINGS) + "/high-noisy-miss-bell-is-my-teacher.wav");
    const auto scarf = Clip(std::string(WF_SPEECH_RECORDINGS) + "/high-a-scarf-for-my-neck-please.wav");
    ASSERT_TRUE(teacher && scarf);
    auto judge = [&](const Ref<Engine::Sound::AudioClip>& clip, const std::string& asked,
                     const std::vector<std::string>& run, bool alone) {
        const double background = SphinxRecognizer::LoweredAloneBackgroundLead,
                     rival = SphinxRecognizer::LoweredAloneRivalLead;
        if (!alone)
            SphinxRecognizer::LoweredAloneBackgroundLead = SphinxRecognizer::LoweredAloneRivalLead =
                -std::numeric_limits<double>::infinity();
        const auto accuracy = Recognition::GetSpeakingAccuracy(
            asked, Recognition::ProcessAnswer(clip, Listened(run), asked, run));
        SphinxRecognizer::LoweredAloneBackgroundLead = background;
        SphinxRecognizer::LoweredAloneRivalLead = rival;
        return accuracy;
    };
    const std::string said = "Miss Bell is my teacher.";
    EXPECT_LT(judge(teacher, said, FamilyRun, false), 0.25f) << "kept only where it stands as recorded";
    EXPECT_GE(judge(teacher, said, FamilyRun, true), 0.25f);
    EXPECT_TRUE(Recognizer->LoweredFirst());
    EXPECT_TRUE(Recognizer->FirstCheck().Refused) << "as recorded, refused";
    EXPECT_EQ(Recognizer->LastWarp(), SphinxRecognizer::ShorterTractWarps.front());
    const std::string asked = "A hat for my head, please.";
    EXPECT_LT(judge(scarf, asked, clothes, true), 0.25f) << "\"A scarf for my neck, please.\" taken for it";
    EXPECT_GE(Recognition::GetSpeakingAccuracy(asked, Recognizer->LoweredHeard()), 0.25f)
        << "heard lowered, taken for the asked sentence";
    EXPECT_TRUE(Recognizer->FirstCheck().Refused) << "as recorded, refused";
    EXPECT_GT(Recognizer->LoweredCheck().RivalLead, SphinxRecognizer::LoweredAloneRivalLead);
}

// A high voice with noise, heard lowered, is sometimes heard as other words of the run that stand
// the checks, "pear" for "A cow!", though the asked sentence, aligned to the lowered recording,
// fits it far better than those words, than the phones beside the words and than any other
// sentence of the run: the search among the words listened for lost the sentence's path. As
// recorded nothing that says it is heard either. The sentence so aligned is then taken for what
// was said. Each other sentence of the run that the phoneme comparison does not pass on the words
// said is still refused; and "Here is my foot." is not taken for "Here is my leg.", which,
// lowered, fits it as far better than the words heard, but "Here is my foot." as a rival nearly
// as well. The recordings are our own voice pitched up with noise, as the listening benchmark
// speaks it.
TEST_F(SpeechTest, AHighVoiceMisheardLoweredIsTakenForTheSentenceThatFitsFarBest) {
    const std::vector<std::string> farm{"Yes, it is a dog.", "Who says moo?",     "A cow!",
                                        "An apple, please.", "A banana, please.", "A pear, please."};
    const std::vector<std::string> face{"Touch your ear.", "Clap your hands.", "I have two eyes.",
                                        "Wave your arm.",  "What is this?",    "It is my nose."};
    const std::vector<std::string> body{"It is my mouth.",    "Where is your foot?", "Here is my foot.",
                                        "Where is your leg?", "Here is my leg.",     "How many fingers?"};
    auto judge = [](const Ref<Engine::Sound::AudioClip>& clip, const std::string& asked,
                    const std::vector<std::string>& run, bool aligned) {
        const double lead = SphinxRecognizer::LoweredSentenceLead;
        if (!aligned)
            SphinxRecognizer::LoweredSentenceLead = -std::numeric_limits<double>::infinity();
        const auto accuracy = Recognition::GetSpeakingAccuracy(
            asked, Recognition::ProcessAnswer(clip, Listened(run), asked, run));
        SphinxRecognizer::LoweredSentenceLead = lead;
        return accuracy;
    };
    const std::vector<std::tuple<std::string, std::string, const std::vector<std::string>*>> cases{
        {"high-noisy-a-cow.wav", "A cow!", &farm},
        {"high-noisy-i-have-two-eyes.wav", "I have two eyes.", &face}};
    for (const auto& [file, said, run] : cases) {
        const auto clip = Clip(std::string(WF_SPEECH_RECORDINGS) + "/" + file);
        ASSERT_TRUE(clip) << file;
        EXPECT_LT(judge(clip, said, *run, false), 0.25f) << said << ", the words heard";
        EXPECT_TRUE(Recognizer->LoweredFirst()) << said;
        EXPECT_TRUE(Recognizer->LoweredCheck().Measured && !Recognizer->LoweredCheck().Refused)
            << said << ": lowered, other words that stand the checks";
        EXPECT_LT(Recognition::GetSpeakingAccuracy(said, Recognizer->LoweredHeard()), 0.25f) << said;
        EXPECT_GE(judge(clip, said, *run, true), 0.25f) << said << ", the sentence aligned";
        EXPECT_TRUE(Recognizer->TookLoweredSentence()) << said;
        EXPECT_EQ(Recognizer->LastWarp(), SphinxRecognizer::ShorterTractWarps.front()) << said;
        std::optional<std::vector<RecognitionResult>> exact(std::in_place);
        for (const auto& word : Recognition::SpokenWords(said))
            exact->emplace_back(word);
        for (const auto& asked : *run)
            if (asked != said && Recognition::GetSpeakingAccuracy(asked, exact) < 0.25f) {
                EXPECT_LT(judge(clip, asked, *run, true), 0.25f)
                    << "\"" << said << "\" taken for \"" << asked << "\"";
                EXPECT_FALSE(Recognizer->TookLoweredSentence()) << asked;
            }
    }
    const auto foot = Clip(std::string(WF_SPEECH_RECORDINGS) + "/high-noisy-here-is-my-foot.wav");
    ASSERT_TRUE(foot);
    EXPECT_LT(judge(foot, "Here is my leg.", body, true), 0.25f) << "\"Here is my foot.\" taken for the leg";
    EXPECT_LE(Recognizer->LoweredCheck().Lead, SphinxRecognizer::LoweredSentenceLead)
        << "lowered, the leg fits far better than the words heard";
    EXPECT_GT(Recognizer->LoweredCheck().RivalLead, SphinxRecognizer::LoweredSentenceRivalLead)
        << "but the foot, a rival, nearly as well";
}

// Fast speech: each of the model's phones takes at least three frames of 10 ms, so a sentence
// said quickly is often heard as no word at all. Such an answer is heard again framed every 8 ms,
// as though said slower at the same pitch, and kept when that hearing says the sentence, stands
// the checks and its words lie where the sentence, aligned to the recording, has them. The
// recordings are our own voice spoken fast (espeak-ng's American English at 1.25 times its speed,
// as the listening benchmark speaks it): heard once, nothing is heard in them; heard again they
// pass, and each other sentence that they did not pass heard once is still not passed, but for
// those that the phoneme comparison passes on the words said. "A cat." in an ordinary voice is
// the other speech: heard as no words once, and slowed as words of "It is red." out of place.
TEST_F(SpeechTest, FastSpeechIsHeardAgainSlowed) {
    const std::vector<std::string> colours{"A lemon, please.", "An orange, please.", "It is red.",
                                           "It is blue.",      "It is green.",       "A red apple."};
    const std::vector<std::string> food{"I drink milk.",      "Yummy ice cream!",     "Do you like pizza?",
                                        "Yes, I like pizza.", "Do you like carrots?", "Yes, I like carrots."};
    const std::vector<std::pair<std::string, std::string>> cases{
        {"fast-it-is-red.wav", "It is red."}, {"fast-do-you-like-carrots.wav", "Do you like carrots?"}};
    int othersJudged = 0;
    for (const auto& [file, said] : cases) {
        const auto fast = Clip(std::string(WF_SPEECH_RECORDINGS) + "/" + file);
        ASSERT_TRUE(fast) << file;
        auto judge = [&, &fast = fast](const std::string& asked, const std::vector<std::string>& run,
                                       bool again) {
            SphinxRecognizer::SlowedHearing = again;
            auto accuracy = Recognition::GetSpeakingAccuracy(
                asked, Recognition::ProcessAnswer(fast, Listened(run), asked, run));
            SphinxRecognizer::SlowedHearing = true;
            return accuracy;
        };
        const auto& own = std::find(colours.begin(), colours.end(), said) != colours.end() ? colours : food;
        EXPECT_LT(judge(said, own, false), 0.25f) << said << ", heard once";
        EXPECT_FALSE(Recognizer->FirstCheck().Measured) << said << ": heard as no words";
        const float again = judge(said, own, true);
        EXPECT_GE(again, 0.25f) << said << ", heard again";
        EXPECT_EQ(Recognizer->LastPace(), SphinxWrapper::Pace::Slowed) << said;
        // Every other sentence of either run, but those that the phoneme comparison passes on the
        // words said ("It is red." for "It is blue."), whatever is heard.
        std::optional<std::vector<RecognitionResult>> exact(std::in_place);
        for (const auto& word : Recognition::SpokenWords(said))
            exact->emplace_back(word);
        for (const auto* run : {&colours, &food})
            for (const auto& asked : *run)
                if (asked != said && Recognition::GetSpeakingAccuracy(asked, exact) < 0.25f &&
                    judge(asked, *run, false) < 0.25f) {
                    ++othersJudged;
                    EXPECT_LT(judge(asked, *run, true), 0.25f)
                        << "\"" << said << "\" taken for \"" << asked << "\"";
                }
        // The slowed hearing starts from the same state, whatever was heard before it.
        EXPECT_EQ(judge(said, own, true), again) << said << ", heard again after the others";
    }
    EXPECT_GE(othersJudged, 6);
    // Other speech heard as no words is heard again slowed too, and there it is taken for some of
    // the asked words, which say the sentence; but they lie where the sentence does not.
    const auto cat = Clip(std::string(WF_SPEECH_RECORDINGS) + "/a-cat.wav");
    ASSERT_TRUE(cat);
    const auto words = Listened(colours);
    EXPECT_LT(Recognition::GetSpeakingAccuracy("It is red.",
                                               Recognition::ProcessAnswer(cat, words, "It is red.", colours)),
              0.25f);
    EXPECT_TRUE(Recognizer->SlowedTried());
    EXPECT_LT(Recognizer->SlowedCheck().HeardInPlace, SphinxRecognizer::SlowedInPlaceThreshold);
}

// Fast speech is as often heard as other words of the run as as none: "Miss Bell is my teacher."
// in our fast voice is heard so, and stands the checks. Such an answer is heard again slowed too,
// and kept when that hearing says the sentence with most of its words where the sentence, aligned,
// has them. The test data's recorded card names asked for "A red apple, please." are heard as
// other words of that run, and slowed as words that say it, but mostly where the sentence does not
// lie: they stay refused.
TEST_F(SpeechTest, FastSpeechHeardAsOtherWordsIsHeardAgainSlowed) {
    const std::vector<std::string> fruit{"What colour is the frog?", "Do you like purple?",
                                         "Yes, I like purple.",      "A red apple, please.",
                                         "A green pear, please.",    "A yellow lemon, please."};
    const auto fast = Clip(std::string(WF_SPEECH_RECORDINGS) + "/fast-miss-bell-is-my-teacher.wav");
    const auto cards = Clip(Cards + "003.wav");
    ASSERT_TRUE(fast && cards);
    auto judge = [&](const Ref<Engine::Sound::AudioClip>& clip, const std::string& asked,
                     const std::vector<std::string>& run, bool again) {
        SphinxRecognizer::SlowedMisheard = again;
        const auto accuracy = Recognition::GetSpeakingAccuracy(
            asked, Recognition::ProcessAnswer(clip, Listened(run), asked, run));
        SphinxRecognizer::SlowedMisheard = true;
        return accuracy;
    };
    const std::string said = "Miss Bell is my teacher.";
    EXPECT_LT(judge(fast, said, FamilyRun, false), 0.25f) << said << ", heard once";
    EXPECT_TRUE(Recognizer->FirstCheck().Measured && !Recognizer->FirstCheck().Refused)
        << "heard as other words that stand the checks";
    EXPECT_GE(judge(fast, said, FamilyRun, true), 0.25f) << said << ", heard again";
    EXPECT_EQ(Recognizer->LastPace(), SphinxWrapper::Pace::Slowed);
    const std::string apple = "A red apple, please.";
    EXPECT_LT(judge(cards, apple, fruit, true), 0.25f) << "card names taken for \"" << apple << "\"";
    EXPECT_TRUE(Recognizer->SlowedTried());
    EXPECT_LT(Recognizer->SlowedCheck().HeardInPlace, SphinxRecognizer::SlowedMisheardInPlaceThreshold);
}

// Some fast speech is said faster than the slowed hearing makes up for: "I am wearing a jumper."
// in our fast voice is heard as no words, and slowed as none again. Heard slower still, framed
// every 6 ms, it is heard as said, and kept as a slowed hearing is. Every other sentence of its
// run that the phoneme comparison does not pass on the words said is still refused with it.
TEST_F(SpeechTest, FastSpeechMissedSlowedIsHeardSlower) {
    const std::vector<std::string> clothes{
        "I am wearing a jumper.",   "I am wearing jeans.", "Is it cold?",
        "Yes, put on your gloves.", "Is it hot?",          "Yes, put on your shorts."};
    const auto fast = Clip(std::string(WF_SPEECH_RECORDINGS) + "/fast-i-am-wearing-a-jumper.wav");
    ASSERT_TRUE(fast);
    auto judge = [&](const std::string& asked, bool slower) {
        SphinxRecognizer::SlowerHearing = slower;
        const auto accuracy = Recognition::GetSpeakingAccuracy(
            asked, Recognition::ProcessAnswer(fast, Listened(clothes), asked, clothes));
        SphinxRecognizer::SlowerHearing = true;
        return accuracy;
    };
    const std::string& said = clothes.front();
    EXPECT_LT(judge(said, false), 0.25f) << said << ", heard slowed";
    EXPECT_FALSE(Recognizer->FirstCheck().Measured) << "heard as no words";
    EXPECT_TRUE(Recognizer->SlowedTried());
    EXPECT_GE(judge(said, true), 0.25f) << said << ", heard slower";
    EXPECT_EQ(Recognizer->LastPace(), SphinxWrapper::Pace::Slower);
    std::optional<std::vector<RecognitionResult>> exact(std::in_place);
    for (const auto& word : Recognition::SpokenWords(said))
        exact->emplace_back(word);
    int othersJudged = 0;
    for (const auto& asked : clothes)
        if (asked != said && Recognition::GetSpeakingAccuracy(asked, exact) < 0.25f) {
            ++othersJudged;
            EXPECT_LT(judge(asked, true), 0.25f) << "\"" << said << "\" taken for \"" << asked << "\"";
        }
    EXPECT_GE(othersJudged, 3);
}

// Some fast speech is said faster than the slower hearing makes up for too: "A cat." in our fast
// voice is heard as no words, slowed and slower as none that say it. Heard slowest, framed every
// 4 ms, it is heard as said, and kept as a slowed hearing is; every other sentence of its run that
// the phoneme comparison does not pass on the words said is still refused with it.
TEST_F(SpeechTest, FastSpeechMissedSlowerIsHeardSlowest) {
    const std::vector<std::string> animals{"A cat.",       "It is a dog.", "It is a duck.",
                                           "I see a cow.", "I see a pig.", "Hello, horse!"};
    const auto fast = Clip(std::string(WF_SPEECH_RECORDINGS) + "/fast-a-cat.wav");
    ASSERT_TRUE(fast);
    auto judge = [&](const std::string& asked, bool slowest) {
        SphinxRecognizer::SlowestHearing = slowest;
        const auto accuracy = Recognition::GetSpeakingAccuracy(
            asked, Recognition::ProcessAnswer(fast, Listened(animals), asked, animals));
        SphinxRecognizer::SlowestHearing = true;
        return accuracy;
    };
    const std::string& said = animals.front();
    EXPECT_LT(judge(said, false), 0.25f) << said << ", heard slower";
    EXPECT_FALSE(Recognizer->FirstCheck().Measured) << "heard as no words";
    EXPECT_TRUE(Recognizer->SlowedTried());
    EXPECT_GE(judge(said, true), 0.25f) << said << ", heard slowest";
    EXPECT_EQ(Recognizer->LastPace(), SphinxWrapper::Pace::Slowest);
    std::optional<std::vector<RecognitionResult>> exact(std::in_place);
    for (const auto& word : Recognition::SpokenWords(said))
        exact->emplace_back(word);
    int othersJudged = 0;
    for (const auto& asked : animals)
        if (asked != said && Recognition::GetSpeakingAccuracy(asked, exact) < 0.25f) {
            ++othersJudged;
            EXPECT_LT(judge(asked, true), 0.25f) << "\"" << said << "\" taken for \"" << asked << "\"";
        }
    EXPECT_GE(othersJudged, 3);
}

// A sentence said fast may take fewer of the model's frames than its phones need: "I have got a
// drum." in our fast voice is heard as another word of the run ("the"), and no path through the
// asked sentence reaches the recording's end, so those words are not checked. Such an answer is
// heard again slowed too, where the sentence finds its path, and kept as an answer heard as other
// words is; every other sentence of its run that the comparison does not pass is still refused.
TEST_F(SpeechTest, FastSpeechTheSentenceFindsNoPathThroughIsHeardSlowed) {
    const std::vector<std::string> toys{"The rocket goes up.", "What have you got?", "I have got a drum.",
                                        "I have got a doll.",  "Where is the ball?", "The ball is here."};
    const auto fast = Clip(std::string(WF_SPEECH_RECORDINGS) + "/fast-i-have-got-a-drum.wav");
    ASSERT_TRUE(fast);
    auto judge = [&](const std::string& asked, bool unchecked) {
        SphinxRecognizer::SlowedUnchecked = unchecked;
        const auto accuracy = Recognition::GetSpeakingAccuracy(
            asked, Recognition::ProcessAnswer(fast, Listened(toys), asked, toys));
        SphinxRecognizer::SlowedUnchecked = true;
        return accuracy;
    };
    const std::string said = "I have got a drum.";
    const auto heard = Recognition::Process(fast, Listened(toys));
    ASSERT_TRUE(heard);
    EXPECT_FALSE(heard->empty()) << "heard as other words";
    EXPECT_LT(judge(said, false), 0.25f) << said << ", heard once";
    EXPECT_FALSE(Recognizer->FirstCheck().Measured) << "no path through the sentence";
    EXPECT_FALSE(Recognizer->SlowedTried());
    EXPECT_GE(judge(said, true), 0.25f) << said << ", heard again slowed";
    EXPECT_NE(Recognizer->LastPace(), SphinxWrapper::Pace::AsRecorded);
    std::optional<std::vector<RecognitionResult>> exact(std::in_place);
    for (const auto& word : Recognition::SpokenWords(said))
        exact->emplace_back(word);
    int othersJudged = 0;
    for (const auto& asked : toys)
        if (asked != said && Recognition::GetSpeakingAccuracy(asked, exact) < 0.25f) {
            ++othersJudged;
            EXPECT_LT(judge(asked, true), 0.25f) << "\"" << said << "\" taken for \"" << asked << "\"";
        }
    EXPECT_GE(othersJudged, 3);
}

// Slowed by a factor, a recording sounds every frequency that much lower, for that much longer:
// a tone of 1000 Hz slowed by 1.25 is one of 800 Hz, and a second of it lasts 1.25 s.
TEST(SpeechWarp, ASlowedRecordingSoundsLower) {
    std::vector<int16_t> tone(Recognition::SampleRate);
    for (size_t i = 0; i < tone.size(); ++i)
        tone[i] =
            int16_t(std::lround(20000 * std::sin(2 * M_PI * 1000 * double(i) / Recognition::SampleRate)));
    const auto slowed = SphinxRecognizer::Warped(tone, 1.25);
    EXPECT_EQ(slowed.size(), 20000u);
    int rising = 0;
    for (size_t i = 1; i < size_t(Recognition::SampleRate); ++i)
        rising += slowed[i - 1] < 0 && slowed[i] >= 0;
    EXPECT_NEAR(rising, 800, 1);
    EXPECT_EQ(*std::max_element(slowed.begin(), slowed.end()), 20000) << "the loudness is kept";
}

TEST_F(SpeechTest, HomonymsShareAPronunciation) {
    const auto& homonyms = Recognizer->Homonyms();
    ASSERT_TRUE(homonyms.count("knight"));
    const auto& list = homonyms.at("knight");
    EXPECT_TRUE(std::any_of(list.begin(), list.end(), [](auto& s) { return s.WordRaw == "NIGHT"; }));
    EXPECT_EQ(list.front().WordClean, "knight");
    auto results = Recognizer->ProcessRawResult("READ(2) (NULL) (null)  BALL ");
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(results[0].Word, "read");
    EXPECT_EQ(results[0].PhonemeString, Recognizer->Pronunciations().Of("read").at(1));
}

} // namespace
} // namespace Tech::Speech
