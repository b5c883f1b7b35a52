/*
 * Plays short timelines through a PlayableDirector and checks how skip, prompt, signal, sound and
 * camera clips act on the run. A test adds clips with AddClip, either from string settings or with
 * an asset made in code, then calls Play and moves time with Step and RunTo in steps of 0.1
 * seconds. It then reads the director's state and time, the events raised or the scene objects
 * touched. Settings that name a scene object are resolved through the director's reference values,
 * which the tests set before Play. Limits such as MaxTriggerCount hold for one run, so several
 * tests go back into a clip to see it stay quiet.
 */
#include "DirectorFixture.h"

#include "world/timeline/CutsceneTracks.h"
#include "world/timeline/TimelineControlBehaviour.h"
#include "world/timeline/TimelineExtensions.h"
#include "world/timeline/TimelineSkipBehaviour.h"

#include "engine/camera/CameraBrain.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "engine/timeline/Timeline.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"

#include <gtest/gtest.h>

namespace Client::Timeline {

namespace {
class CutsceneTracksTest : public DirectorFixture {
protected:
    void SetUp() override {
        // The base creates the timeline, so it has to run before the duration is cut from ten
        // seconds to five.
        DirectorFixture::SetUp();
        timeline->SetDuration(5);
    }
};
} // namespace

TEST_F(CutsceneTracksTest, ASkipFromTheStartJumpsOncePerRun) {
    AddClip("skip", 1, 1, {{"SkipFrom", "Start"}, {"SkipTo", "End"}, {"MaxTriggerCount", "1"}});
    std::vector<std::pair<double, double>> scrubs; // target, time when raised
    // Both handlers append to one list, so the index gives the order: entry 0 must come from
    // PreScrub and entry 1 from PostScrub.
    TimelineSkipBehaviour::PreScrub().Add([&](double t) { scrubs.emplace_back(t, director->Time()); });
    TimelineSkipBehaviour::PostScrub().Add([&](double t) { scrubs.emplace_back(t, director->Time()); });
    director->Play(timeline);
    RunTo(1.05);
    ASSERT_EQ(scrubs.size(), 2u);
    EXPECT_DOUBLE_EQ(scrubs[0].first, 2.0);
    EXPECT_LT(scrubs[0].second, 2.0) << "PreScrub comes before the jump";
    EXPECT_DOUBLE_EQ(scrubs[1].second, 2.0) << "PostScrub after it";

    // Back into the clip in the same run: the limit holds and the clip plays.
    director->SetTime(0.5);
    // A second jump would land on 2.0, so a time still under 2.0 shows that the clip played
    // through.
    RunTo(1.5);
    EXPECT_EQ(scrubs.size(), 2u);
    EXPECT_LT(director->Time(), 2.0);

    // A new run counts again.
    director->Stop();
    director->Play(timeline);
    RunTo(1.05);
    // Two runs with one jump each, and two events a jump, make four entries.
    EXPECT_EQ(scrubs.size(), 4u);
}

TEST_F(CutsceneTracksTest, ASkipFromTheEndJumpsOneFrameAfterTheClipEnds) {
    AddClip("skip", 1, 1, {{"SkipFrom", "End"}, {"SkipTo", "Start"}, {"MaxTriggerCount", "1"}});
    std::vector<double> times;
    TimelineSkipBehaviour::PostScrub().Add([&](double t) { times.push_back(t); });
    director->Play(timeline);
    RunTo(1.5);
    EXPECT_TRUE(times.empty()) << "nothing happens as the clip starts";
    RunTo(1.85);
    EXPECT_TRUE(times.empty());
    // Time stands near 1.9 here. One step reaches about 2.0, the clip's end, and the next notices
    // that the clip is over, which makes two. A third is allowed because sums of 0.1 may fall just
    // short of 2.0. The cap of ten keeps a missing jump from hanging the test.
    int steps = 0;
    while (times.empty() && steps < 10) {
        Step();
        steps++;
    }
    // A step reaches the end; the check of the first step without the clip sees it.
    EXPECT_GE(steps, 2);
    EXPECT_LE(steps, 3);
    ASSERT_EQ(times.size(), 1u);
    EXPECT_DOUBLE_EQ(times[0], 1.0);
}

TEST_F(CutsceneTracksTest, APromptPausesShowsItsButtonAndTheTapJumpsToTheEnd) {
    auto button = Engine::SceneObject::Create("Prompt");
    button->SetParent(stage.Get());
    auto& control = button->AddComponent<Engine::UI::Button>();
    // The clip's "Prompt" setting holds this key, not the object's name; the director maps the key
    // to the button.
    director->SetReferenceValue("PromptButton", button.Get());
    AddClip("prompt", 1, 1,
            {{"Prompt", "PromptButton"},
             {"IdleDuringPrompt", "Pause"},
             {"PromptLocation", "Start"},
             {"ActionAfterPrompt", "ScrubToEnd"},
             {"MaxTriggerCount", "1"}});
    director->Play(timeline);
    EXPECT_FALSE(button->ActiveSelf()) << "hidden until the clip asks";
    RunTo(1.05);
    EXPECT_EQ(director->State(), Engine::PlayState::Paused);
    EXPECT_TRUE(button->ActiveSelf());
    double held = director->Time();
    // While paused, Step still runs the scheduler but does not call Advance, so this shows that
    // nothing scheduled resumes the run or moves its time.
    for (int i = 0; i < 5; ++i)
        Step();
    EXPECT_DOUBLE_EQ(director->Time(), held);

    // No Step follows the tap before the checks, so resuming, jumping to the clip's end at 2.0 and
    // hiding the button must all happen inside Raise.
    control.OnClick.Raise();
    EXPECT_EQ(director->State(), Engine::PlayState::Playing);
    EXPECT_DOUBLE_EQ(director->Time(), 2.0);
    EXPECT_FALSE(button->ActiveSelf());

    // Past its limit the clip does not prompt again, and nothing is left waiting.
    director->SetTime(0.5);
    // Another prompt would pause the run near 1.0, and RunTo would then use up its 200 steps
    // without reaching 1.5.
    RunTo(1.5);
    EXPECT_EQ(director->State(), Engine::PlayState::Playing);
    EXPECT_FALSE(button->ActiveSelf());
    auto* prompt = dynamic_cast<TimelineControlBehaviour*>(director->Behaviours().at(0));
    ASSERT_NE(prompt, nullptr);
    EXPECT_FALSE(prompt->IsPrompting());
}

TEST_F(CutsceneTracksTest, ARefusedLoopingPromptLetsTheTimelineGoOnAndOldPromptsLeaveTheButtonAlone) {
    auto button = Engine::SceneObject::Create("Prompt");
    button->SetParent(stage.Get());
    auto& control = button->AddComponent<Engine::UI::Button>();
    director->SetReferenceValue("PromptButton", button.Get());
    // The first clip asks at its start and gives up at its end; the second asks at its end
    // and replays until the tap, once per run.
    AddClip("prompt", 0, 1, {{"Prompt", "PromptButton"}, {"IdleDuringPrompt", "None"}});
    AddClip("prompt", 2, 1,
            {{"Prompt", "PromptButton"},
             {"IdleDuringPrompt", "Loop"},
             {"PromptLocation", "End"},
             {"MaxTriggerCount", "1"}});
    director->Play(timeline);
    RunTo(0.2);
    EXPECT_TRUE(button->ActiveSelf());
    RunTo(1.3);
    EXPECT_FALSE(button->ActiveSelf()) << "withdrawn at the clip's end";

    // The replay may keep time below 3.05 for good, so the limit of 40 steps is what ends this
    // loop. Getting there from 1.3 without a replay would take about 18.
    RunTo(3.05, 40);
    for (int i = 0; i < 3; ++i)
        Step();
    EXPECT_TRUE(button->ActiveSelf()) << "the second clip asks at its end";
    // Step and RunTo no longer move a director whose graph is gone, so the time checked next has
    // meaning only while the run is alive.
    ASSERT_TRUE(director->IsGraphValid());
    // Without the replay, RunTo would stop near 3.1 and the three extra steps would bring the time
    // to about 3.4.
    EXPECT_LT(director->Time(), 3.2) << "and replays meanwhile";
    // A jump inside the second clip is outside the first: the first clip's prompt is long
    // gone and must not take the button away.
    TimelineSkipBehaviour::PostScrub().Raise(2.5);
    EXPECT_TRUE(button->ActiveSelf());
    control.OnClick.Raise();
    EXPECT_FALSE(button->ActiveSelf());

    RunTo(3.5, 40);
    ASSERT_GE(director->Time(), 3.5) << "the tap lets it go on";

    // Back into the clip: refused by its limit, it neither asks nor replays.
    director->SetTime(2.5);
    // From 2.5 to 4.0 takes about 15 steps. A replay would spend all 40 inside the clip and leave
    // the time below 4.0.
    RunTo(4.0, 40);
    EXPECT_FALSE(button->ActiveSelf());
    ASSERT_TRUE(director->IsGraphValid());
    EXPECT_GE(director->Time(), 4.0);
}

TEST_F(CutsceneTracksTest, WaitsEndWithTheDirector) {
    auto owner = Engine::New<Tech::Flow::Transient>("owner");
    timeline->SetDuration(0.5);
    // PlayAndWaitUntilFinished is given no timeline, so the director must already hold the one to
    // play.
    director->SetAsset(timeline);
    auto wait = TimelineExtensions::PlayAndWaitUntilFinished(*director, *owner);
    EXPECT_FALSE(wait->IsDeleted());
    // The timeline lasts 0.5 seconds, so the run ends well before the time asked for here.
    RunTo(1);
    EXPECT_TRUE(wait->IsDeleted()) << "the stop ends the wait";
    EXPECT_EQ(director->Stopped.Count(), 0u) << "and its handler goes with it";

    auto second = TimelineExtensions::WaitUntilFinished(*director, *owner);
    Engine::SceneObject::DestroyImmediate(*stage);
    // The director was a component of the destroyed stage. Step tests this pointer before using
    // it, so it must be null for the scheduler to run on without the director.
    director = nullptr;
    Step(0);
    Step(0);
    EXPECT_TRUE(second->IsDeleted()) << "a destroyed director ends the wait";
    // TearDown destroys whatever stage holds, so it needs a live object again.
    stage = Engine::SceneObject::Create("Stage");
    owner->Delete();
}

TEST_F(CutsceneTracksTest, ARunStoppedInTheMiddleOfAClipLeavesNothingAlive) {
    AddClip("skip", 0, 4, {});
    // Lets work left over from the set-up run first, so that the count taken next is a steady
    // baseline.
    Step(0);
    const size_t before = Tech::Flow::Transient::Registered().size();
    director->Play(timeline);
    RunTo(1);
    director->Stop();
    // Steps of zero seconds give the scheduler time to drop what the stopped run leaves behind,
    // without moving any timeline.
    for (int i = 0; i < 4; ++i)
        Step(0);
    EXPECT_EQ(Tech::Flow::Transient::Registered().size(), before);
}

TEST_F(CutsceneTracksTest, SignalsReachTheListenerAndActions) {
    auto& listener = stage->AddComponent<TimelineSignalListener>();
    std::vector<std::string> heard;
    listener.SignalEmitted.Add([&](const Engine::Signal& s) { heard.push_back(s.name); });
    TimelineExtensions::AddEventToSignal(listener, "go", [&] { heard.push_back("action 1"); });
    TimelineExtensions::AddEventToSignal(listener, "go", [&] { heard.push_back("action 2"); });
    // The last argument binds the track to the object named "Stage", which carries the listener.
    auto& track = timeline->AddTrack("signal", "Cues", "Stage");
    Engine::TimelineClip clip;
    clip.start = 0.5;
    clip.signal = "go";
    track.clips.push_back(clip);
    director->Play(timeline);
    RunTo(1);
    // If the listener also ran the actions added for "go", this list would hold three entries.
    // They are merely registered, as the count of two below shows.
    EXPECT_EQ(heard, (std::vector<std::string>{"go"})) << "the listener hands signals to its event only";
    EXPECT_EQ(listener.Reaction("go").Count(), 2u);
}

TEST_F(CutsceneTracksTest, ClipAssetsMadeInCodeGiveEachRunBehavioursOfTheirOwn) {
    auto& skip = AddClip("skip", 1, 1, {});
    auto jump = Engine::New<TimelineSkipPlayable>();
    jump->Template->SkipFrom = SkipLocation::Start;
    jump->Template->SkipTo = SkipLocation::End;
    // AddClip returns a reference into the track's vector. Set the clip up before adding another
    // to the same track, since growing the vector may move its clips.
    skip.asset = jump;
    auto& sound = AddClip("sound", 0, 4, {});
    auto music = Engine::New<FMODTimelineClip>();
    music->Template->Template->EnumPath = "Client.FMOD.Banks.World.bgm.World.bgm_OverworldMap";
    sound.asset = music;

    director->Play(timeline);
    auto first = director->Behaviours();
    ASSERT_EQ(first.size(), 2u);
    auto* played = dynamic_cast<FMODTimelineClipBehaviour*>(first[1]);
    ASSERT_NE(played, nullptr);
    EXPECT_EQ(played->Template->EnumPath, music->Template->Template->EnumPath);
    EXPECT_NE(played->Template.Get(), music->Template->Template.Get()) << "a sound of its own";
    // The clip starts at 0 and lasts 4 seconds, so it ends at 4.0. The run has this value on its
    // own copy of the sound.
    EXPECT_DOUBLE_EQ(played->Template->ClipEnd, 4.0);
    RunTo(1.05);
    EXPECT_GE(director->Time(), 2.0) << "the skip read its settings from the asset";

    // The Guid is read before Stop, and the first run's behaviour pointers are not used after it.
    auto guid = dynamic_cast<TimelineSkipBehaviour*>(first[0])->Guid();
    director->Stop();
    director->Play();
    auto second = director->Behaviours();
    ASSERT_EQ(second.size(), 2u);
    EXPECT_NE(dynamic_cast<TimelineSkipBehaviour*>(second[0])->Guid(), guid);
}

TEST_F(CutsceneTracksTest, ShotsDriveTheWorldCameraOnlyWhileTheTimelinePlays) {
    auto render = Engine::SceneObject::Create("Render", stage.Get());
    render->AddComponent<Engine::Camera>();
    auto& brain = render->AddComponent<Engine::CameraBrain>();
    auto place = [&](const char* name, float x, int priority) {
        auto object = Engine::SceneObject::Create(name, stage.Get());
        object->GetTransform().SetPosition({x, 0, 0});
        auto& camera = object->AddComponent<Engine::VirtualCamera>();
        camera.SetPriority(priority);
        return &camera;
    };
    // Each camera has its own x, so the brain's position tells which one is shown: -10 world, 0
    // ShotA, 20 ShotB. The world camera's higher priority makes it win when no shot overrides it.
    auto* world = place("World", -10, 10);
    auto* shotA = place("ShotA", 0, 0);
    auto* shotB = place("ShotB", 20, 0);
    std::vector<bool> suspensions;
    Engine::VirtualCamera* top = world;
    // The second callback captures top by reference, so changing top later changes what the mixer
    // sees as the world camera.
    OrvaneCamrigTimelineMixer::SetWorldCamera({[&] { return &brain; }, [&] { return top; },
                                               [&](bool suspended) { suspensions.push_back(suspended); }});
    director->SetReferenceValue("ShotA", &shotA->Owner());
    director->SetReferenceValue("ShotB", &shotB->Owner());
    AddClip("camrig", 0, 2, {{"VirtualCamera", "ShotA"}});
    AddClip("camrig", 2, 2, {{"VirtualCamera", "ShotB"}, {"MainCamera", "true"}});
    auto shownAt = [&](double seconds) {
        // Evaluate must come between the seek and the brain's update, or the brain would show the
        // shot of the earlier time.
        director->SetTime(seconds);
        director->Evaluate();
        brain.UpdateBrain(-1);
        return brain.CurrentState().Position.x;
    };

    director->Play(timeline);
    EXPECT_EQ(suspensions, (std::vector<bool>{true})) << "the world's camera choice is held";
    EXPECT_FLOAT_EQ(shownAt(1), 0.0f);
    EXPECT_FLOAT_EQ(shownAt(3), -10.0f) << "a main-camera shot shows what the world camera showed";
    director->Pause();
    EXPECT_EQ(suspensions, (std::vector<bool>{true, false}));
    director->Stop();
    EXPECT_EQ(suspensions.back(), false);
    brain.UpdateBrain(-1);
    EXPECT_FLOAT_EQ(brain.CurrentState().Position.x, -10.0f) << "the override went with the run";

    top = nullptr; // an empty world camera stack: the shot's own camera
    director->Play(timeline);
    EXPECT_FLOAT_EQ(shownAt(3), 20.0f);
    director->Stop();
}

TEST_F(CutsceneTracksTest, ShotsDampOverTheApplicationsFrameWhenTheTimeIsNotPlayed) {
    // The three cases expect different values, 0.02, 0.05 and 0.03, so a wrong choice of source
    // cannot pass by chance.
    Engine::Time::BeginFrame(0.05);
    struct Case {
        Engine::FrameData frame;
        float expected;
    } cases[] = {
        {{1.0, 0.02f, true}, 0.02f},  // played: the timeline's own step
        {{1.0, 0.0f, false}, 0.05f},  // a seek: the application's frame
        {{1.0, 0.03f, false}, 0.03f}, // evaluated by hand with a step of its own
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(OrvaneCamrigTimelineMixer::GetDeltaTime(c.frame), c.expected) << c.frame.playback;
    // The frame time is static state, so it is put back for the tests that follow.
    Engine::Time::Reset();
}

TEST_F(CutsceneTracksTest, SoundClipsAreNamedAfterTheirSoundsWhenARunIsBuilt) {
    AddClip("sound", 0, 1, {{"EnumPath", "Client.FMOD.Banks.World.bgm_OverworldMap"}});
    AddClip("sound", 1, 1, {});
    auto& made = AddClip("sound", 2, 1, {});
    auto music = Engine::New<FMODTimelineClip>();
    music->Template->Template->EnumPath = "World.bgm_Beach";
    made.asset = music;
    director->Play(timeline);
    // The three clips share one "sound" track. AddClip named each of them "sound", so the names
    // read here were written when Play built the run.
    const auto& clips = timeline->Tracks()[0].clips;
    // The last two parts of the dotted path make the name. The third clip has no settings, so its
    // name comes from the path in its asset.
    EXPECT_EQ(clips[0].displayName, "World.bgm_OverworldMap");
    EXPECT_EQ(clips[1].displayName, "???");
    EXPECT_EQ(clips[2].displayName, "World.bgm_Beach");
}

TEST_F(CutsceneTracksTest, SoundClipNamesAndSettingsThatDoNotRead) {
    EXPECT_EQ(FMODTimelineClipBehaviour::DisplayName(""), "???");
    EXPECT_EQ(FMODTimelineClipBehaviour::DisplayName("p1.p2.p3.p4"), "p3.p4");
    EXPECT_EQ(FMODTimelineClipBehaviour::DisplayName("p3.p4"), "p3.p4");
    AddClip("skip", 1, 1, {{"MaxTriggerCount", "lots"}});
    // Read directly from the clip, without a run: a count that is not a number is refused rather
    // than replaced by a default.
    EXPECT_THROW(TimelineSkipPlayable::FromSettings(timeline->Tracks()[0].clips[0]),
                 Engine::InvalidArgumentError);
}

} // namespace Client::Timeline
