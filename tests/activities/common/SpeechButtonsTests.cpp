/*
 * Drives the microphone prompt, record button and dictaphone through simulated frames, with
 * recorded or silent samples standing in for a live microphone and a real speech recogniser
 * judging them. The suite shares one recogniser, while each test gets its own canvas and a scope
 * holding the three widgets. A test first sets what to listen for and which samples the microphone
 * will give, then activates a widget and steps frames until a callback or state change arrives.
 * Waiting loops are bounded, so a widget that never finishes shows up as a failed expectation and
 * not as a hang.
 */
#include "activities/common/DictaphoneButton.h"
#include "activities/common/MicrophonePrompt.h"
#include "activities/common/RecordButton.h"
#include "support/content/TestContent.h"
#include "support/content/TestMappings.h"
#include "support/speech/NarratedSentence.h"

#include "app/services/AssetMappings.h"
#include "app/widgets/WidgetComponents.h"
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
#include "engine/sound/SoundAssets.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIComponents.h"
#include "framework/scene/FrameSteps.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

using namespace Client::Activities::Common::UI;
using Tech::Speech::Recognition;

namespace {

/// A frame of the game, once the answer being judged, if any, has been judged, as the driver
/// steps: each test takes the same frames however busy the machine is.
void Frame() {
    Recognition::WaitForJudgements();
    Tech::Vexel::Testing::Frame();
}

/// A microphone that plays the given samples, then silence.
class FilePlayer : public Engine::Sound::CaptureDevice {
public:
    explicit FilePlayer(std::vector<float> samples) : Samples(std::move(samples)) {}
    // The argument is ignored and no conversion happens here, so spoken samples must already be at
    // the rate the recogniser works with; the tests pass them through MonoAt with
    // Recognition::SampleRate first.
    bool Start(int) override { return true; }
    // The first call hands over the whole clip at once and the exchange leaves an empty vector
    // behind, so later calls return no samples.
    std::vector<float> Take() override { return std::exchange(Samples, {}); }
    void Stop() override {}
    std::vector<float> Samples;
};

// Replaces the microphone list with a single device. The factory keeps its own copy of the samples
// and copies them again into each player it makes, so a second recording hears the clip from its
// start. Call it before the recording is activated.
void Speak(std::vector<float> samples) {
    Engine::Sound::Microphone::SetDevices(
        {"file"}, [samples](const std::string&) { return std::make_unique<FilePlayer>(samples); });
}

// The scope that owns the three widgets under test. The references are null until CreatePhysicals
// has run, which is why SetUp steps frames until loading is over before touching them.
class Holder : public Tech::Vexel::Scope {
public:
    Engine::Ref<MicrophonePrompt> Prompt;
    Engine::Ref<RecordButton> Record;
    Engine::Ref<DictaphoneButton> Dictaphone;

protected:
    void CreatePhysicals() override {
        Prompt = Engine::New<MicrophonePrompt>(*this);
        Record = Engine::New<RecordButton>(*this);
        Dictaphone = Engine::New<DictaphoneButton>(*this);
    }
    bool ShouldShowLoadingIcon() const override { return false; }
};

// The recogniser is static and lives for the whole suite, while the canvas, the holder and the
// recorded outcome belong to a single test. Tests of the other two widgets use this fixture too,
// since the holder creates all three.
class MicrophonePromptTest : public testing::Test {
protected:
    // The two folders are static settings and are filled in before the recogniser is constructed.
    // It becomes ready over several steps, so the flows are stepped by hand, at most 30 times; if
    // it is still not ready, the assertion in SetUp reports it.
    static void SetUpTestSuite() {
        Tech::Speech::SphinxRecognizer::PackagedAssetsFolder = WF_TEST_ASSETS;
        // The process id in the folder name keeps test processes running at the same time from
        // sharing, or deleting, each other's data.
        Tech::Speech::SphinxRecognizer::WritableDataFolder =
            (std::filesystem::temp_directory_path() / ("wf-prompt-tests-" + std::to_string(getpid())))
                .string();
        Recognizer = Engine::New<Tech::Speech::SphinxRecognizer>();
        for (int i = 0; i < 30 && !Recognizer->Ready(); ++i)
            Tech::Flow::Transient::StepAll();
    }
    static void TearDownTestSuite() {
        Tech::Speech::SphinxWrapper::Delete();
        Recognizer = nullptr;
        // The decoder's copied model is some megabytes: each run leaves nothing behind.
        std::error_code ignored;
        // The error_code overload reports a failed removal through its argument instead of
        // throwing, so leftover files cannot fail the suite.
        std::filesystem::remove_all(Tech::Speech::SphinxRecognizer::WritableDataFolder, ignored);
    }
    // Order matters here: assets, component kinds and mappings are registered before the holder is
    // built from them, and the canvas and its parenting hook exist before any widget calls
    // SetCanvasAsParent.
    void SetUp() override {
        ASSERT_TRUE(Recognizer->Ready());
        Recognition::Initialize(Recognizer.Get());
        Client::Testing::MountTestAssets();
        Engine::UI::RegisterComponents();
        Client::UiExtensions::RegisterWidgetComponents();
        Engine::Animation::RegisterComponentKinds();
        Client::Testing::InstallAssetMappings();
        _canvas = Engine::SceneObject::Create("Canvas");
        // The hook captures this fixture and moves a widget's object under the test's own canvas.
        // TearDown replaces it with an empty one, so it does not outlive the fixture it points to.
        Tech::Vexel::Physical::SetCanvasParenting(
            [this](Engine::Transform& t, bool, bool stays) { t.Owner().SetParent(_canvas.Get(), stays); });
        _holder = Engine::New<Holder>();
        for (int i = 0; i < 60 && _holder->IsLoading(); ++i)
            Frame();
        ASSERT_FALSE(_holder->IsLoading());
        Prompt().Instantiate();
        Prompt().SetCanvasAsParent();
        _holder->Record->Instantiate();
        _holder->Record->SetCanvasAsParent();
        _holder->Dictaphone->Instantiate();
        _holder->Dictaphone->SetCanvasAsParent();
        // Keeps the latest outcome only. The words are joined by single spaces, so results "shoes"
        // and "for" become "shoes for", and an empty result list leaves an empty string.
        Prompt().OnRecordingFinished.Add([this](const std::vector<RecognitionResult>& results) {
            Finished = true;
            Heard.clear();
            for (const auto& result : results)
                Heard += (Heard.empty() ? "" : " ") + result.Word;
        });
    }
    // The widgets go first, while their canvas and the test microphone are still in place. The
    // closing frames each wait for pending judgements, so none begun by this test runs on into the
    // next.
    void TearDown() override {
        _holder->Delete();
        Engine::SceneObject::Destroy(*_canvas);
        Tech::Vexel::Physical::SetCanvasParenting({});
        Engine::Sound::Microphone::UsePlatformDevices();
        for (int i = 0; i < 3; ++i)
            Frame();
    }
    MicrophonePrompt& Prompt() { return *_holder->Prompt; }
    // Runs one complete turn of the prompt. Finished is cleared before activation so that an
    // earlier turn cannot end the loop at once. It also returns when 600 frames pass without a
    // result, so callers check Finished themselves.
    void RecordFor(float seconds) {
        Finished = false;
        Prompt().ActivateButton(seconds);
        for (int i = 0; i < 600 && !Finished; ++i)
            Frame();
    }
    // Loads a recorded word as mono samples at the recogniser's rate. A file that cannot be
    // decoded gives an empty vector, which the microphone would play as silence.
    static std::vector<float> Word(const char* word) {
        auto pcm = Engine::Sound::DecodeAudioFile(std::string(WF_TEST_ASSETS) + "/Curriculum/words/en-GB/" +
                                                  word + ".ogg");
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
    Prompt().SetTargetSpeech("sheep", false);
    auto sheep = Word("sheep");
    ASSERT_FALSE(sheep.empty());
    // The samples are installed before RecordFor, because the device is made from whatever factory
    // is set when recording begins.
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
    // An empty result list is refused as well, so having heard nothing can never pass as an
    // accurate answer.
    EXPECT_FALSE(Prompt().IsAccurateEnough({}));
}

// Given the sentences of a game to listen for, as robot talk gives them, the prompt refuses an
// answer that another of them fits clearly better than the target: "Shoes for my feet, please."
// heard for "Socks for my feet, please." is mostly the target's words, and half its sounds.
TEST_F(MicrophonePromptTest, AnotherSentenceListenedForIsNotTakenForTheTarget) {
    const std::vector<std::string> sentences{"Shoes for my feet, please.", "Socks for my feet, please.",
                                             "A hat for my head, please.", "Gloves for my hands, please."};
    Prompt().ListenForWords(sentences);
    Prompt().RecognitionThreshold = 0.25f; // robot talk's Good
    auto shoes = Engine::Sound::DecodeAudioFile(Tech::Speech::NarratedSentence(WF_TEST_ASSETS, sentences[0]));
    ASSERT_TRUE(shoes);
    // The same recording of sentences[0] is judged twice: with sentences[0] as the target it must
    // be taken, and with sentences[1] as the target it must be refused. Only the target changes
    // between the two turns.
    for (const auto& [target, taken] : {std::pair{sentences[0], true}, std::pair{sentences[1], false}}) {
        Prompt().SetTargetSpeech(target, false);
        Speak(Engine::Sound::MonoAt(*shoes, Recognition::SampleRate));
        RecordFor(2.7f);
        ASSERT_TRUE(Finished);
        EXPECT_EQ(Prompt().IsAccurateEnough(*Recognition::LastResult()), taken) << target << ": " << Heard;
    }
}

// RecordFor is not used here, because the turn stays open after the recording until the question
// is answered; waiting for Finished alone would use up all the frames.
TEST_F(MicrophonePromptTest, AnUnsureRecordingAsksTheGrownUpWhoseAnswerEndsIt) {
    Prompt().OverridePromptEnabled = true;
    Prompt().SetTargetSpeech("sheep", true);
    Speak(std::vector<float>(16000, 0.0f));
    int didWell = 0;
    Prompt().OnDidWell.Add([&] { ++didWell; });
    Finished = false;
    Prompt().ActivateButton(1.0f);
    for (int i = 0; i < 200 && !Prompt().OverridePromptRunning(); ++i)
        Frame();
    ASSERT_TRUE(Prompt().OverridePromptRunning());
    // The question is up but the result has not been reported: the turn is held back until someone
    // answers.
    EXPECT_FALSE(Finished);
    auto* question = Prompt().SceneNode().Find("SpeechRecordQuestion");
    ASSERT_TRUE(question && question->ActiveInHierarchy());
    // Raising the click event directly answers the question without any pointer input. It should
    // count one "did well" and let the turn finish within a few frames.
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
    // The bars are only seen while the turn runs, so the loop samples them after every frame,
    // remembering whether they were ever shown and the greatest height one column reached.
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
    // The peak must lie above the rest height and no higher than the maximum, and once the turn is
    // over the same column must be back at rest.
    EXPECT_FLOAT_EQ(column->SizeDelta().y, MicrophonePrompt::BarHeightRest);
}

TEST_F(MicrophonePromptTest, AMicrophoneThatCannotStartStillEndsTheTurnWithNoAudio) {
    Prompt().SetTargetSpeech("duck", true);
    // A factory that returns no device stands for a microphone that cannot be opened. The turn
    // must still report, with no words and no clip, or a game waiting on the prompt would be
    // stuck.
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
    // Recording does not have to begin in the frame of activation, so the test waits for it before
    // deleting the prompt.
    for (int i = 0; i < 30 && !Prompt().IsRecording(); ++i)
        Frame();
    ASSERT_TRUE(Recognition::Listening());
    _holder->Prompt->Delete();
    // Checked without stepping a frame: the deletion itself must stop the listening.
    EXPECT_FALSE(Recognition::Listening());
}

// The answer is judged on the recogniser's thread while the game goes on: the prompt is judging
// once the recording ends, and a prompt deleted then, as a game quit, leaves the judgement to end
// by itself, reports nothing, and changes nothing of the next judgement.
TEST_F(MicrophonePromptTest, APromptDeletedWhileItsAnswerIsJudgedLeavesTheJudgementToEnd) {
    const std::vector<std::string> sentences{"Shoes for my feet, please.", "Socks for my feet, please.",
                                             "A hat for my head, please.", "Gloves for my hands, please."};
    auto shoes = Engine::Sound::DecodeAudioFile(Tech::Speech::NarratedSentence(WF_TEST_ASSETS, sentences[0]));
    ASSERT_TRUE(shoes);
    const auto said = Engine::Sound::MonoAt(*shoes, Recognition::SampleRate);
    Prompt().ListenForWords(sentences);
    Prompt().SetTargetSpeech(sentences[0], false);
    Speak(said);
    // A first, undisturbed turn gives the reference text that the last judgement is compared with.
    RecordFor(2.7f);
    ASSERT_TRUE(Finished);
    const std::string heard = Heard;
    ASSERT_FALSE(heard.empty());
    EXPECT_FALSE(Prompt().IsJudging());

    Speak(said);
    Finished = false;
    Prompt().ActivateButton(2.7f);
    // Frame waits for judgements before it steps, not after, so a judgement begun during the step
    // is still pending when the condition is tested. That is the moment this loop catches.
    for (int i = 0; i < 600 && !Prompt().IsJudging(); ++i)
        Frame();
    ASSERT_TRUE(Prompt().IsJudging());
    // The clip and the word list are taken now because the prompt is about to be deleted, and both
    // are needed to judge the same answer again.
    const auto clip = Prompt().LastAudioClip();
    const auto words = Prompt().WordList();
    ASSERT_TRUE(clip);
    _holder->Prompt->Delete();
    // Plain frames without the wait, so the game steps on after the deletion without first letting
    // the judgement end; the wait comes afterwards. Finished staying false shows that the deleted
    // prompt reported nothing.
    for (int i = 0; i < 3; ++i)
        Tech::Vexel::Testing::Frame();
    Recognition::WaitForJudgements();
    EXPECT_FALSE(Finished);
    std::string again;
    // Judges the same clip directly, without a prompt. No result is treated as an empty list,
    // which would then differ from the non-empty reference.
    for (const auto& result : Recognition::ProcessAnswer(clip, words, sentences[0], sentences)
                                  .value_or(std::vector<RecognitionResult>{}))
        again += (again.empty() ? "" : " ") + result.Word;
    EXPECT_EQ(again, heard);
}

TEST_F(MicrophonePromptTest, TheGrammarTakesCleanKnownWordsOfThreeLettersOrMore) {
    // The three escaped bytes are the UTF-8 form of the curly apostrophe. It becomes a plain one,
    // the capital is lowered and the trailing comma is dropped.
    EXPECT_EQ(MicrophonePrompt::SanitizeWordForRecognitionValidation("Don\xE2\x80\x99t,"), "don't");
    Prompt().SetTargetSpeech("I like cats", true);
    // "I" is too short for the word list, so two words remain, while the target sentence keeps the
    // full text.
    EXPECT_EQ(Prompt().WordList(), (std::vector<std::string>{"like", "cats"}));
    EXPECT_EQ(Prompt().TargetSentence(), "I like cats");
    MicrophonePrompt& prompt = Prompt();
    prompt.SetTargetSpeech("", true);
    // With an empty target there is nothing to listen for, and activation throws instead of
    // starting a turn.
    EXPECT_THROW(prompt.ActivateButton(1.0f), Engine::Error);
}

namespace {
// Sends a pointer event straight to the object's handlers with blank event data, so no cursor
// position or hit test is involved. The object must carry an EventTrigger.
void Raise(Engine::SceneObject& object, Engine::UI::EventTriggerType type) {
    Engine::UI::BaseEventData data;
    object.GetComponent<Engine::UI::EventTrigger>()->On(type).Raise(data);
}
} // namespace

TEST_F(MicrophonePromptTest, TheRecordButtonHearsWhatIsSaidWhileItIsHeld) {
    auto& button = *_holder->Record;
    int started = 0, finished = 0;
    RecordButton::Results heard;
    button.StartedListening.Add([&] { ++started; });
    button.FinishedListening.Add([&](const RecordButton::Results& results) {
        ++finished;
        heard = results;
    });
    Speak(Word("sheep"));
    button.Initialize("sheep", std::make_shared<std::vector<std::string>>(
                                   std::vector<std::string>{"cat", "dog", "cow", "pig", "duck", "sheep"}));
    Raise(button.SceneNode(), Engine::UI::EventTriggerType::PointerDown);
    EXPECT_EQ(started, 1);
    // Holds the button for 30 frames so the recording has time to take in the word before the
    // release ends it.
    for (int i = 0; i < 30; ++i)
        Frame();
    Raise(button.SceneNode(), Engine::UI::EventTriggerType::PointerUp);
    // The answer is judged on the recogniser's thread: the verdict comes in a later frame.
    EXPECT_TRUE(button.IsJudging());
    EXPECT_EQ(finished, 0);
    // A press meanwhile waits for the verdict: it starts nothing.
    Raise(button.SceneNode(), Engine::UI::EventTriggerType::PointerDown);
    EXPECT_EQ(started, 1);
    EXPECT_FALSE(Recognition::Listening());
    Raise(button.SceneNode(), Engine::UI::EventTriggerType::PointerUp);
    for (int i = 0; i < 100 && finished == 0; ++i)
        Frame();
    ASSERT_EQ(finished, 1);
    EXPECT_FALSE(button.IsJudging());
    // The results are held through a pointer that is null until the callback runs, so it is tested
    // before the size.
    ASSERT_TRUE(heard && heard->size() == 1);
    EXPECT_EQ(heard->front().Word, "sheep");
    EXPECT_TRUE(button.DidYouSay("sheep"));
    ASSERT_TRUE(button.LastAudioClip);
    // The clip may not exceed the button's recording limit; the extra hundredth of a second allows
    // for rounding in the length.
    EXPECT_LE(button.LastAudioClip->Length(), float(RecordButton::RecordingSeconds) + 0.01f);
    // The target is cleared once the verdict is in, so the button is given a new one below before
    // it is pressed again.
    EXPECT_TRUE(button.TargetSpeech().empty());

    // A press the button ignored is followed by a release that raises nothing.
    button.SetEnabled(false);
    Raise(button.SceneNode(), Engine::UI::EventTriggerType::PointerDown);
    Raise(button.SceneNode(), Engine::UI::EventTriggerType::PointerUp);
    EXPECT_EQ(finished, 1);

    // Deleted while held, it stops the recogniser and reports.
    button.SetEnabled(true);
    button.Initialize("dog",
                      std::make_shared<std::vector<std::string>>(std::vector<std::string>{"dog", "cat"}));
    Raise(button.SceneNode(), Engine::UI::EventTriggerType::PointerDown);
    ASSERT_TRUE(Recognition::Listening());
    button.Delete();
    EXPECT_FALSE(Recognition::Listening());
    // The count goes from 1 to 2 during Delete itself, with no frame in between, so a listener
    // waiting for the end of the turn is still told.
    EXPECT_EQ(finished, 2);
}

TEST_F(MicrophonePromptTest, TheDictaphoneSaysItsClipsAndNeverEmptiesTheCallersList) {
    auto& button = *_holder->Dictaphone;
    auto pcm =
        Engine::Sound::DecodeAudioFile(std::string(WF_TEST_ASSETS) + "/Curriculum/words/en-GB/cat.ogg");
    ASSERT_TRUE(pcm);
    // Two clips made from the same samples, so the expected total is simply twice the length of
    // the first.
    auto clips = std::make_shared<Client::Activities::Common::SpokenAudio>(
        Client::Activities::Common::SpokenAudio{Engine::New<Engine::Sound::AudioClip>("cat", pcm),
                                                Engine::New<Engine::Sound::AudioClip>("cat", pcm)});
    int ended = 0;
    button.OnEndSpeaking.Add([&] { ++ended; });
    button.InitialiseWithAudioClips(clips);
    EXPECT_TRUE(button.IsLoaded());
    EXPECT_FLOAT_EQ(button.GetTotalSpeechTime(), 2 * clips->front()->Length());
    // The release, not the press, starts the line. While it plays the button cannot be pressed,
    // and giving it a new line throws.
    Raise(button.SceneNode(), Engine::UI::EventTriggerType::PointerUp);
    EXPECT_TRUE(button.IsPlayingSound());
    auto* face = button.SceneNode().GetComponent<Engine::UI::Button>();
    EXPECT_FALSE(face->Interactable());
    EXPECT_THROW(button.InitialiseWithKey(Client::Assets::Activities::Common::Pictures::Speaker),
                 Engine::Error);
    // The end of a stopped line is checked after two frames, and must have been reported exactly
    // once.
    button.StopSpeaking();
    for (int i = 0; i < 2; ++i)
        Frame();
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(button.IsPlayingSound());
    EXPECT_TRUE(face->Interactable());

    // A new line neither empties the caller's clips nor keeps the old ones.
    button.InitialiseWithKey(Client::Assets::Activities::Common::Pictures::Speaker);
    // The list is shared with the button, so its size shows whether the button cleared the
    // caller's clips or merely let go of them. The new line has nothing loaded yet, hence a length
    // of zero.
    EXPECT_EQ(clips->size(), 2u);
    EXPECT_FALSE(button.IsLoaded());
    EXPECT_FLOAT_EQ(button.GetTotalSpeechTime(), 0.0f);

    // Played to its end, the line ends by itself.
    button.InitialiseWithAudioClips(clips);
    button.Speak();
    for (int i = 0; i < 200 && button.IsPlayingSound(); ++i)
        Frame();
    EXPECT_FALSE(button.IsPlayingSound());
    // One end came from the stopped line and one from this line, so each line reports its end once
    // however it came about.
    EXPECT_EQ(ended, 2);
}

TEST_F(MicrophonePromptTest, TheDictaphoneLoadsAPageScriptIntoItsScopeAndSaysItsClipsInTurn) {
    namespace Voice = Client::Assets::Activities::VoiceOver;
    using Tech::Vexel::Assets::AssetKey;
    // Registers the sound asset support before the script's clips are loaded by key.
    Engine::Sound::SoundAssets::Register();
    auto& button = *_holder->Dictaphone;
    auto script = Engine::New<Client::Activities::Common::ScriptPart>();
    // A segment sounded out from a word has no clip of its own and is passed over.
    using Part = Client::Activities::Common::ScriptPartSpeechData;
    script->SpeechParts = {Part(AssetKey(Voice::Narrator::Five), 0, 0), Part(0, true),
                           Part(AssetKey(Voice::Narrator::Six), 0, 0)};
    button.InitialiseWithScriptPart(script);
    EXPECT_EQ(button.CurrentMode(), DictaphoneButton::Mode::ScriptPart);
    EXPECT_FALSE(button.IsLoaded());
    EXPECT_THROW(button.GetTotalSpeechTime(), Engine::Error) << "a script's clips are not held";

    // The holder runs the loading coroutine, which is deleted when it is done, so IsDeleted marks
    // the end of loading. The clips must then be found among the holder's assets.
    auto loading = _holder->NewCoroutine(&DictaphoneButton::LoadVoiceContent, &button);
    for (int i = 0; i < 120 && !loading->IsDeleted(); ++i)
        Frame();
    ASSERT_TRUE(button.IsLoaded());
    EXPECT_TRUE(_holder->Assets.Contains(AssetKey(Voice::Narrator::Five)));
    EXPECT_TRUE(_holder->Assets.Contains(AssetKey(Voice::Narrator::Six)));

    int started = 0, ended = 0;
    button.OnStartSpeaking.Add([&] { ++started; });
    button.OnEndSpeaking.Add([&] { ++ended; });
    button.Speak();
    EXPECT_EQ(started, 1);
    for (int i = 0; i < 5; ++i)
        Frame();
    EXPECT_TRUE(button.IsPlayingSound()) << "two spoken numbers take longer than a few frames";
    for (int i = 0; i < 600 && button.IsPlayingSound(); ++i)
        Frame();
    EXPECT_FALSE(button.IsPlayingSound());
    // Start and end are each raised once for the whole script, not once per segment, even though
    // two clips were played.
    EXPECT_EQ(ended, 1);
    EXPECT_TRUE(button.SceneNode().GetComponent<Engine::UI::Button>()->Interactable());

    // A line of clips after the script: the script is let go and the clips time the line.
    button.InitialiseWithAudioClips(std::make_shared<Client::Activities::Common::SpokenAudio>());
    EXPECT_EQ(button.CurrentMode(), DictaphoneButton::Mode::Speech);
    EXPECT_FLOAT_EQ(button.GetTotalSpeechTime(), 0.0f);
}
