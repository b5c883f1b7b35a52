/*
 * Runs the microphone prompt through whole recording turns with the real Sphinx recogniser but a
 * fake capture device. One recogniser serves the whole suite, while each test gets a new canvas,
 * holder and prompt. A test first chooses what the device will play, then activates the prompt and
 * steps frames by hand until the finished event sets Finished and fills Heard. The device must be
 * chosen before activation, because the prompt starts capturing from it during the turn.
 */
#include "activities/common/MicrophonePrompt.h"

#include "app/services/AssetMappings.h"
#include "assets/AssetKeys.h"
#include "audio/speech/Recognition.h"
#include "audio/speech/SphinxRecognizer.h"
#include "audio/speech/SphinxWrapper.h"

#include "framework/scene/Scope.h"

#include "engine/animation/Animation.h"
#include "engine/assets/AssetStore.h"
#include "engine/scene/FrameHelper.h"
#include "engine/scene/SceneObject.h"
#include "engine/sound/Microphone.h"
#include "engine/sound/Pcm.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIComponents.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

using namespace Client::Activities::Common::UI;
using Tech::Speech::Recognition;

namespace {

// One full step: pending asset loads settle, the engine advances, the coroutines run, and only
// then are deleted objects freed, so nothing is released while that step may still use it.
void Frame() {
    Engine::AssetStore::WaitIdle();
    Engine::Testing::Frame();
    Tech::Flow::Transient::StepAll();
    Engine::Object::FreePending();
}

/// A microphone that plays the given samples, then silence.
class FilePlayer : public Engine::Sound::CaptureDevice {
public:
    explicit FilePlayer(std::vector<float> samples) : Samples(std::move(samples)) {}
    // The requested rate is ignored, so the samples have to be at the recording's rate already;
    // Word() converts them.
    bool Start(int) override { return true; }
    // The first call hands over the whole buffer and leaves it empty, so 16000 samples come out
    // once and later calls return none.
    std::vector<float> Take() override { return std::exchange(Samples, {}); }
    void Stop() override {}
    std::vector<float> Samples;
};

void Speak(std::vector<float> samples) {
    // The factory keeps its own copy and gives each opened device a new one, so a second recording
    // hears the sound from its start again.
    Engine::Sound::Microphone::SetDevices(
        {"file"}, [samples](const std::string&) { return std::make_unique<FilePlayer>(samples); });
}

class Holder : public Tech::Vexel::Scope {
public:
    Engine::Ref<MicrophonePrompt> Prompt;

protected:
    void CreatePhysicals() override { Prompt = Engine::New<MicrophonePrompt>(*this); }
    bool ShouldShowLoadingIcon() const override { return false; }
};

class MicrophonePromptTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        Tech::Speech::SphinxRecognizer::PackagedAssetsFolder = WF_TEST_ASSETS;
        // The process ID in the folder name keeps test processes running at the same time out of
        // each other's files.
        Tech::Speech::SphinxRecognizer::WritableDataFolder =
            (std::filesystem::temp_directory_path() / ("wf-prompt-tests-" + std::to_string(getpid())))
                .string();
        Recognizer = Engine::New<Tech::Speech::SphinxRecognizer>();
        // Gives loading at most 30 steps. Running out is not reported here; the assertion in SetUp
        // catches it for each test.
        for (int i = 0; i < 30 && !Recognizer->Ready(); ++i)
            Tech::Flow::Transient::StepAll();
    }
    static void TearDownTestSuite() {
        Tech::Speech::SphinxWrapper::Delete();
        // Released here because a static reference would otherwise live until the program's static
        // objects are destroyed.
        Recognizer = nullptr;
    }
    void SetUp() override {
        ASSERT_TRUE(Recognizer->Ready());
        Recognition::Initialize(Recognizer.Get());
        Engine::AssetStore::Reset();
        Engine::AssetStore::Mount(WF_TEST_ASSETS);
        Engine::UI::RegisterComponents();
        Engine::Animation::RegisterComponentKinds();
        Client::Assets::RegisterAssetKeys();
        Client::AssetMappings::Initialize();
        _canvas = Engine::SceneObject::Create("Canvas");
        // The callback captures this fixture, so TearDown has to clear it before the fixture goes
        // away.
        Tech::Vexel::Physical::SetCanvasParenting(
            [this](Engine::Transform& t, bool, bool stays) { t.Owner().SetParent(_canvas.Get(), stays); });
        _holder = Engine::New<Holder>();
        for (int i = 0; i < 60 && _holder->IsLoading(); ++i)
            Frame();
        ASSERT_FALSE(_holder->IsLoading());
        Prompt().Instantiate();
        Prompt().SetCanvasAsParent();
        Prompt().OnRecordingFinished.Add([this](const std::vector<RecognitionResult>& results) {
            Finished = true;
            // Cleared for every recording, so an earlier word cannot linger. Words are joined with
            // single spaces, and an empty result list leaves an empty text.
            Heard.clear();
            for (const auto& result : results)
                Heard += (Heard.empty() ? "" : " ") + result.Word;
        });
    }
    void TearDown() override {
        _holder->Delete();
        Engine::SceneObject::Destroy(*_canvas);
        Tech::Vexel::Physical::SetCanvasParenting({});
        Engine::Sound::Microphone::UsePlatformDevices();
        // A few more frames let deferred deletions finish before the next test sets up.
        for (int i = 0; i < 3; ++i)
            Frame();
    }
    MicrophonePrompt& Prompt() { return *_holder->Prompt; }
    // Returns when the turn ends or after 600 frames, whichever comes first, so callers still have
    // to check Finished.
    void RecordFor(float seconds) {
        Finished = false;
        Prompt().ActivateButton(seconds);
        for (int i = 0; i < 600 && !Finished; ++i)
            Frame();
    }
    static std::vector<float> Word(const char* word) {
        auto pcm = Engine::Sound::DecodeAudioFile(std::string(WF_TEST_ASSETS) + "/Curriculum/words/en-GB/" +
                                                  word + ".ogg");
        // A file that cannot be decoded gives an empty vector, not an error.
        return pcm ? Engine::Sound::MonoAt(*pcm, Recognition::SampleRate) : std::vector<float>{};
    }

    static inline Engine::Ref<Tech::Speech::SphinxRecognizer> Recognizer;
    Engine::Ref<Engine::SceneObject> _canvas;
    Engine::Ref<Holder> _holder;
    bool Finished = false;
    std::string Heard;
};

} // namespace

TEST_F(MicrophonePromptTest, ASpokenWordIsAcceptedAndSilenceIsRefused) {
    Prompt().ListenForWords({"cat", "dog", "cow", "pig", "duck", "sheep"});
    // The flag is false here, where the words to listen for were given just above; the tests that
    // pass true give no list of their own.
    Prompt().SetTargetSpeech("sheep", false);
    auto sheep = Word("sheep");
    ASSERT_FALSE(sheep.empty());
    Speak(sheep);
    int started = 0;
    Prompt().OnRecordingStarted.Add([&] { ++started; });
    RecordFor(2.0f);
    ASSERT_TRUE(Finished);
    EXPECT_EQ(started, 1);
    EXPECT_EQ(Heard, "sheep");
    EXPECT_TRUE(Prompt().DidYouSay("sheep"));
    ASSERT_TRUE(Prompt().LastAudioClip());
    EXPECT_FALSE(Prompt().IsRecording());
    EXPECT_FALSE(Prompt().IsActive());

    // Silence gives nothing, and the previous recording's word is not reported again.
    Speak(std::vector<float>(16000 * 2, 0.0f));
    RecordFor(2.0f);
    ASSERT_TRUE(Finished);
    EXPECT_EQ(Heard, "");
    EXPECT_FALSE(Prompt().DidYouSay("sheep"));
    EXPECT_FALSE(Prompt().IsAccurateEnough({}));
}

TEST_F(MicrophonePromptTest, AnUnsureRecordingAsksTheGrownUpWhoseAnswerEndsIt) {
    Prompt().OverridePromptEnabled = true;
    Prompt().SetTargetSpeech("sheep", true);
    Speak(std::vector<float>(16000, 0.0f));
    int didWell = 0;
    Prompt().OnDidWell.Add([&] { ++didWell; });
    Finished = false;
    Prompt().ActivateButton(1.0f);
    // Waits for the question rather than for Finished, because an unsure recording holds the turn
    // open until someone answers.
    for (int i = 0; i < 200 && !Prompt().OverridePromptRunning(); ++i)
        Frame();
    ASSERT_TRUE(Prompt().OverridePromptRunning());
    EXPECT_FALSE(Finished);
    auto* question = Prompt().SceneNode().Find("SpeechRecordQuestion");
    ASSERT_TRUE(question && question->ActiveInHierarchy());
    // Raises the button's click event directly, so no pointer position or hit test is involved.
    question->Find("DidWell")->GetComponent<Engine::UI::Button>()->OnClick.Raise();
    for (int i = 0; i < 5 && !Finished; ++i)
        Frame();
    EXPECT_TRUE(Finished);
    EXPECT_EQ(didWell, 1);
    EXPECT_FALSE(Prompt().OverridePromptRunning());
}

TEST_F(MicrophonePromptTest, PlaybackShowsTheLevelBarsAndLeavesThemAtRest) {
    Prompt().PlaybackEnabled = true;
    Prompt().SetTargetSpeech("sheep", true);
    Speak(Word("sheep"));
    bool barsShown = false;
    float tallest = 0;
    Finished = false;
    Prompt().ActivateButton(1.0f);
    auto* bar = Prompt().SceneNode().Find("SpeechRecordBar");
    auto* column = bar->Find("RecordBar/Screen/SoundColumn (3)")->GetComponent<Engine::UI::RectTransform>();
    // Both values are gathered on every frame, since the bars are back at rest by the time the
    // turn ends and a single look afterwards would miss the movement.
    for (int i = 0; i < 600 && !Finished; ++i) {
        Frame();
        barsShown = barsShown || bar->ActiveInHierarchy();
        tallest = std::max(tallest, column->SizeDelta().y);
    }
    ASSERT_TRUE(Finished);
    EXPECT_EQ(Heard, "sheep");
    EXPECT_TRUE(barsShown);
    EXPECT_GT(tallest, MicrophonePrompt::BarHeightRest);
    EXPECT_LE(tallest, MicrophonePrompt::BarHeightMax);
    EXPECT_FLOAT_EQ(column->SizeDelta().y, MicrophonePrompt::BarHeightRest);
}

TEST_F(MicrophonePromptTest, AMicrophoneThatCannotStartStillEndsTheTurnWithNoAudio) {
    Prompt().SetTargetSpeech("duck", true);
    // The device is listed, but opening it yields a null pointer.
    Engine::Sound::Microphone::SetDevices({"broken"}, [](const std::string&) { return nullptr; });
    RecordFor(1.0f);
    EXPECT_TRUE(Finished);
    EXPECT_EQ(Heard, "");
    EXPECT_FALSE(Prompt().LastAudioClip());
}

TEST_F(MicrophonePromptTest, DeletingThePromptMidRecordingStopsTheRecogniser) {
    Prompt().SetTargetSpeech("pig", true);
    Speak(Word("pig"));
    Prompt().ActivateButton(3.0f);
    // Recording does not begin in the same call as activation, so the deletion waits until it is
    // really under way.
    for (int i = 0; i < 30 && !Prompt().IsRecording(); ++i)
        Frame();
    ASSERT_TRUE(Recognition::Listening());
    _holder->Prompt->Delete();
    // Checked without stepping a frame in between, so deletion itself has to stop the listening,
    // not a later update.
    EXPECT_FALSE(Recognition::Listening());
}

TEST_F(MicrophonePromptTest, TheGrammarTakesCleanKnownWordsOfThreeLettersOrMore) {
    // The three escaped bytes are the UTF-8 curly apostrophe, which becomes a plain one; the
    // capital is lowered and the comma dropped.
    EXPECT_EQ(MicrophonePrompt::SanitizeWordForRecognitionValidation("Don\xE2\x80\x99t,"), "don't");
    Prompt().SetTargetSpeech("I like cats", true);
    // "I" is too short for the word list, but the target sentence checked next keeps it.
    EXPECT_EQ(Prompt().WordList(), (std::vector<std::string>{"like", "cats"}));
    EXPECT_EQ(Prompt().TargetSentence(), "I like cats");
    MicrophonePrompt& prompt = Prompt();
    prompt.SetTargetSpeech("", true);
    // With an empty target there is nothing to listen for, and activating throws instead of
    // starting a turn.
    EXPECT_THROW(prompt.ActivateButton(1.0f), Engine::Error);
}
