// The director over timelines made in code and the baked welcome: its events, seeks, signals,
// the engine's track kinds and a track kind of the game's own.
#include "engine/animation/Animation.h"
#include "engine/animation/Animator.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/Diagnostics.h"
#include "engine/core/StaticReset.h"
#include "engine/render/Model.h"
#include "engine/render/RenderAssets.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/timeline/PlayableDirector.h"
#include "engine/timeline/SignalReceiver.h"
#include "engine/timeline/Timeline.h"

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Engine;

namespace {

const char* KidModel = "Assets/InternalAssets/World/Physicals/Actors/Player/Models/Kid.glb";
const char* KidController =
    "Assets/InternalAssets/World/Physicals/Actors/Player/StudentAnimController.controller";

// Gives each test a stage object that carries a director. Three lists record what happens: the
// director's events in log, signal names in heard, and diagnostics of warning level or above in
// warnings.
class DirectorTest : public ::testing::Test {
protected:
    void SetUp() override {
        AssetStore::Mount(WF_TEST_ASSETS);
        RenderAssets::Register();
        Animation::RegisterComponentKinds();
        Timeline::RegisterComponentKinds();
        // The sink holds a pointer to this fixture, so TearDown has to take it out before the
        // fixture is gone.
        Diagnostics::SetSink([this](Severity severity, std::string_view, std::string_view line) {
            if (severity >= Severity::Warning)
                warnings.emplace_back(line);
        });
        stage = SceneObject::Create("Stage");
        director = &stage->AddComponent<PlayableDirector>();
        director->Played.Add([this](PlayableDirector&) { log.push_back("played"); });
        director->Paused.Add([this](PlayableDirector&) { log.push_back("paused"); });
        director->Stopped.Add([this](PlayableDirector&) { log.push_back("stopped"); });
    }
    void TearDown() override {
        Diagnostics::SetSink(nullptr);
        // Destroying the stage also ends the director that the plain pointer refers to, so nothing
        // may use it from here on.
        SceneObject::DestroyImmediate(*stage);
        Object::FreePending();
        StaticReset::ResetAll();
        AssetStore::Reset();
        // The audio test installs callbacks that refer to its local variables. They are replaced
        // with empty ones before another test can run.
        Timeline::SetAudioPlayer({});
    }

    /// A signal track with signals at the given times, heard by a receiver on the stage.
    std::vector<std::string>& Signals(TimelineAsset& timeline,
                                      std::vector<std::pair<double, std::string>> at) {
        auto& track = timeline.AddTrack("signal", "Cues", "Stage");
        for (auto& [time, name] : at) {
            TimelineClip clip;
            clip.start = time;
            clip.signal = name;
            track.clips.push_back(clip);
        }
        auto& receiver = stage->GetComponent<SignalReceiver>() ? *stage->GetComponent<SignalReceiver>()
                                                               : stage->AddComponent<SignalReceiver>();
        // Each call adds one more listener to the same receiver. A test that calls this repeatedly
        // has to clear them in between, or one signal would be recorded several times.
        receiver.Notified.Add([this](const Signal& s) { heard.push_back(s.name); });
        return heard;
    }

    // Advances by equal steps and shortens the last one to land on the total: 3.2 s in steps of 3
    // runs 3.0 and then 0.2. The small margin prevents an extra, nearly empty step when rounding
    // leaves the sum just short.
    void Run(double seconds, double step) {
        for (double t = 0; t < seconds - 1e-9; t += step)
            director->Advance(std::min(step, seconds - t));
    }

    Ref<SceneObject> stage;
    PlayableDirector* director = nullptr;
    std::vector<std::string> log, heard, warnings;
};

TimelineClip Clip(double start, double duration) {
    TimelineClip clip;
    clip.start = start;
    clip.duration = duration;
    return clip;
}

} // namespace

TEST_F(DirectorTest, PlayPauseSeekAndStopRaiseTheirEventsAndMoveTheTime) {
    auto timeline = New<TimelineAsset>("Test");
    timeline->SetDuration(2.0);
    director->SetAsset(timeline);
    // Setting the asset builds nothing yet; the graph exists from Play on.
    EXPECT_FALSE(director->IsGraphValid());
    director->Play();
    EXPECT_TRUE(director->IsGraphValid());
    EXPECT_EQ(director->State(), PlayState::Playing);
    Run(0.5, 0.1);
    EXPECT_NEAR(director->Time(), 0.5, 1e-9);
    director->Pause();
    Run(0.5, 0.1);
    EXPECT_NEAR(director->Time(), 0.5, 1e-9) << "a paused run keeps its time";
    director->SetTime(1.5);
    director->Evaluate();
    EXPECT_EQ(director->Time(), 1.5);
    director->Resume();
    Run(0.4, 0.1);
    // Resuming reports "played" again, while setting the time and evaluating report nothing. The
    // time is now 1.9 of 2, so the run has not ended.
    EXPECT_TRUE(log == (std::vector<std::string>{"played", "paused", "played"}));
    Run(0.2, 0.1);
    EXPECT_FALSE(director->IsGraphValid()) << "a run without wrapping ends at its end";
    // The step across 2.0 ends the run, and the time goes back to 0 instead of staying at the end.
    EXPECT_EQ(director->Time(), 0);
    EXPECT_EQ(log.back(), "stopped");
    director->Stop();
    EXPECT_EQ(std::count(log.begin(), log.end(), "stopped"), 1) << "stopping twice says so once";

    director->SetExtrapolationMode(DirectorWrapMode::Hold);
    director->Play();
    // The run is 3 s long on a timeline of 2 s, so in this mode it stays at the end and the graph
    // stays alive.
    Run(3.0, 0.25);
    EXPECT_TRUE(director->IsGraphValid());
    EXPECT_EQ(director->Time(), 2.0) << "held at the end";
}

TEST_F(DirectorTest, NoFrameLengthOrLoopSkipsOrRepeatsASignal) {
    // The steps range from a normal frame to one of 3 s, which crosses several loop ends in a
    // single advance.
    for (double step : {1.0 / 60.0, 0.25, 0.5, 0.7, 3.0}) {
        SCOPED_TRACE(step);
        heard.clear();
        auto timeline = New<TimelineAsset>("Cues");
        timeline->SetDuration(1.0);
        Signals(*timeline, {{0.0, "a"}, {0.5, "b"}, {1.0, "c"}});
        director->SetAsset(timeline);
        director->SetExtrapolationMode(DirectorWrapMode::Loop);
        director->Play();
        Run(3.2, step); // three passes and a little
        // In 3.2 s "a" is due at 0, 1, 2 and 3, so four times. "b" is due at 0.5, 1.5 and 2.5, and
        // "c" at 1, 2 and 3. A signal lying exactly on the end is therefore still sent before the
        // time wraps.
        EXPECT_EQ(std::count(heard.begin(), heard.end(), "a"), 4);
        EXPECT_EQ(std::count(heard.begin(), heard.end(), "b"), 3);
        EXPECT_EQ(std::count(heard.begin(), heard.end(), "c"), 3);
        director->Stop();
        // Without this the listener of this round would stay, and the next round would record each
        // signal twice.
        stage->GetComponent<SignalReceiver>()->Notified.Clear();
    }
    // A seek passes over signals; playing on from there sends the later ones.
    heard.clear();
    auto timeline = New<TimelineAsset>("Seek");
    Signals(*timeline, {{0.2, "early"}, {0.8, "late"}});
    timeline->SetDuration(1.0);
    director->SetAsset(timeline);
    director->SetExtrapolationMode(DirectorWrapMode::None);
    director->Play();
    // Jumps over the signal at 0.2 without sending it; the one at 0.8 is still ahead.
    director->SetTime(0.5);
    Run(1.0, 0.1);
    EXPECT_EQ(heard, (std::vector<std::string>{"late"}));
    EXPECT_TRUE(warnings.empty());
}

TEST_F(DirectorTest, ActivationShowsTheBoundObjectInsideItsClips) {
    auto door = SceneObject::Create("Door", stage.Get());
    auto timeline = New<TimelineAsset>("Doors");
    timeline->AddTrack("activation", "Door").clips = {Clip(1, 1)};
    timeline->SetDuration(3);
    director->Play(timeline);
    // Play already evaluates time 0, which lies outside the clip from 1 to 2 s, so the door is
    // hidden before the first step. The checks below look at 1.5 s and 2.5 s.
    EXPECT_FALSE(door->ActiveSelf());
    Run(1.5, 0.1);
    EXPECT_TRUE(door->ActiveSelf());
    Run(1.0, 0.1);
    EXPECT_FALSE(door->ActiveSelf());
}

TEST_F(DirectorTest, AnAnimationTrackPosesTheFigureThenHandsItBack) {
    auto kid = SceneObject::Create("Kid", stage.Get());
    Model::Load(KidModel)->Instantiate(kid.Get());
    auto& animator = kid->AddComponent<Animator>();
    animator.SetController(AnimatorController::Load(KidController));
    Transform* hip = nullptr;
    for (auto* t : kid->GetComponentsInChildren<Transform>(true))
        if (t->Name() == "skin_leg_l_jnt")
            hip = t;
    ASSERT_NE(hip, nullptr);
    // A step of zero poses the figure without moving its time on. The leg is then read as the
    // state machine holds it, for comparison later.
    animator.Advance(0);
    glm::quat rest = hip->LocalRotation();

    auto timeline = New<TimelineAsset>("Walkies");
    TimelineClip walk = Clip(0, 1.0);
    walk.animation = AnimationClip::Load(KidModel, "Walk");
    timeline->AddTrack("animation", "Steps", "Kid").clips = {walk};
    // The timeline is 1 s longer than the walk, so the director is still running when the clip
    // ends and the figure is handed back.
    timeline->SetDuration(2);
    director->Play(timeline);
    Run(0.8, 0.1); // the walk is back at its start: the leg swung forward
    animator.Advance(0);
    // The inverse of the rest rotation times the present one is the turn between them, and its
    // angle tells how far the leg has moved.
    EXPECT_GT(glm::degrees(glm::angle(glm::inverse(rest) * hip->LocalRotation())), 10.0f);
    EXPECT_NE(animator.Mixer(), nullptr);
    Run(0.5, 0.1);
    // The time is now 1.3 s, past the clip's end at 1.0 but before the timeline's end at 2.
    EXPECT_EQ(animator.Mixer(), nullptr) << "past the clip the state machine shows again";
    animator.Advance(0);
    EXPECT_LT(glm::degrees(glm::angle(glm::inverse(rest) * hip->LocalRotation())), 0.5f);
}

namespace {
/// A kind of the game: each clip's behaviour writes what happens to it; the mixer keeps the
/// weights and the binding it was given.
struct Journal {
    std::vector<std::string> lines;
    std::vector<std::vector<float>> weights;
    std::vector<Object*> bindings;
};
// The behaviours and mixers are made by factories inside the director, so they reach the test's
// notes through this pointer. It has to be set before the run starts and stay set until the clips
// are destroyed, because the destroy hook writes here too.
Journal* journal = nullptr;

class NoteBehaviour : public ClipBehaviour {
public:
    explicit NoteBehaviour(std::string name) : _name(std::move(name)) {}
    void OnGraphStart(ClipPlayable&) override { journal->lines.push_back(_name + " start"); }
    void OnBehaviourPlay(ClipPlayable&, const FrameData&) override {
        journal->lines.push_back(_name + " play");
    }
    void OnBehaviourPause(ClipPlayable&, const FrameData&) override {
        journal->lines.push_back(_name + " pause");
    }
    void OnPlayableDestroy(ClipPlayable&) override { journal->lines.push_back(_name + " destroy"); }

private:
    std::string _name;
};

// Stores one list of weights for each frame, in the order of the track's clips. A clip that is not
// playing still has its entry, with weight 0.
class WeightMixer : public TrackMixer {
public:
    void ProcessFrame(PlayableDirector&, const FrameData&, Object* binding,
                      std::span<const MixerInput> inputs) override {
        std::vector<float> w;
        for (const auto& input : inputs)
            w.push_back(input.weight);
        journal->weights.push_back(w);
        journal->bindings.push_back(binding);
    }
};
} // namespace

TEST_F(DirectorTest, AGameTrackKindGetsWeightedClipsItsHooksAndTheBindingAsItStands) {
    Journal notes;
    journal = &notes;
    // A track kind consists of two factories: one makes the mixer for a track, the other a
    // behaviour for each clip. Here the clip's text becomes the name in the notes.
    TrackKinds::Register("notes", {[](const TrackAsset&) { return Ref<TrackMixer>(New<WeightMixer>()); },
                                   [](const TrackAsset&, const TimelineClip& clip) {
                                       return Ref<ClipBehaviour>(New<NoteBehaviour>(clip.text));
                                   }});
    auto timeline = New<TimelineAsset>("Notes");
    // a runs from 0 to 2 s and b from 1 to 3 s. No easing is set, so the overlap alone blends
    // them. No duration is set either, and the run ends within 3.5 s.
    TimelineClip a = Clip(0, 2), b = Clip(1, 2);
    a.text = "a";
    b.text = "b";
    timeline->AddTrack("notes", "Notes", "Target").clips = {a, b};
    auto first = SceneObject::Create("Target", stage.Get());
    auto second = SceneObject::Create("Other", stage.Get());

    director->Play(timeline);
    Run(1.5, 0.5); // at 1.5 s, half through the overlap of 1 to 2 s
    ASSERT_FALSE(notes.weights.empty());
    EXPECT_NEAR(notes.weights.back()[0], 0.5f, 1e-5f);
    EXPECT_NEAR(notes.weights.back()[1], 0.5f, 1e-5f);
    EXPECT_EQ(notes.bindings.back(), first.Get()) << "bound by name in the director's scene";
    // The track asks for "Target", and the director maps that name to another object while the
    // graph is running.
    director->SetGenericBinding("Target", second.Get());
    Run(1.0, 0.5);
    EXPECT_EQ(notes.bindings.back(), second.Get()) << "a binding changed during the run is used";
    // At 2.5 s the first clip is over, but it is still listed among the inputs.
    EXPECT_EQ(notes.weights.back()[0], 0.0f);
    Run(1.0, 0.5);
    // All clips are started before any plays, and all are destroyed together once the run is over.
    // a pauses when its clip ends, b when the run does.
    std::vector<std::string> expected = {"a start", "b start", "a play",    "b play",
                                         "a pause", "b pause", "a destroy", "b destroy"};
    EXPECT_EQ(notes.lines, expected);
    EXPECT_EQ(std::count(log.begin(), log.end(), "stopped"), 1);

    director->SetReferenceValue("Prompt", second.Get());
    EXPECT_EQ(director->GetReferenceValue("Prompt"), second.Get());
    director->ClearReferenceValue("Prompt");
    EXPECT_EQ(director->GetReferenceValue("Prompt"), nullptr);
    EXPECT_EQ(director->GetReferenceValue("Other"), second.Get()) << "a name of the scene resolves by itself";
    // The notes are a local variable, so the pointer must not outlive the test. The run has ended
    // by now and no hook will write again.
    journal = nullptr;
}

/// Records the content time and the weight of the track's first clip at each evaluation.
class TimeMixer : public TrackMixer {
public:
    void ProcessFrame(PlayableDirector&, const FrameData&, Object*,
                      std::span<const MixerInput> inputs) override {
        Seen.push_back({inputs[0].playable->localTime, inputs[0].weight});
    }
    // Static because the director makes the mixer itself and the test has no handle on it. The
    // list is shared by all cases, so it is cleared for each.
    static inline std::vector<std::pair<double, float>> Seen;
};

TEST_F(DirectorTest, AClipPlaysAfterItsEndAsItsExtrapolationSaysUntilTheNextClip) {
    // The second factory returns no behaviour: a clip then has only its time and weight.
    TrackKinds::Register("times",
                         {[](const TrackAsset&) { return Ref<TrackMixer>(New<TimeMixer>()); },
                          [](const TrackAsset&, const TimelineClip&) { return Ref<ClipBehaviour>(); }});
    // The local times follow from the 2 s length. Loop at 5.5 is past two full rounds, so 1.5.
    // PingPong at 3 is 1 s into the way back, so 1, and at 5.5 it runs forwards again at 1.5.
    // Continue just counts on to 5. Hold at 1.75 has 0.25 of its 0.5 s of ease-out left, so weight
    // 0.5; at 7.5 the next clip has taken over and the weight is 0.
    struct Case {
        ClipExtrapolation mode;
        double at;
        double localTime;
        float weight;
    };
    // A 2 s clip with 0.5 s of ease-out, then another clip from 7 s; the timeline lasts 8 s.
    const std::vector<Case> cases = {
        {ClipExtrapolation::None, 3, 2, 0},         {ClipExtrapolation::Hold, 3, 2, 1},
        {ClipExtrapolation::Loop, 3, 1, 1},         {ClipExtrapolation::Loop, 5.5, 1.5, 1},
        {ClipExtrapolation::PingPong, 3, 1, 1},     {ClipExtrapolation::PingPong, 5.5, 1.5, 1},
        {ClipExtrapolation::Continue, 5, 5, 1},     {ClipExtrapolation::Hold, 7.5, 2, 0},
        {ClipExtrapolation::Hold, 1.75, 1.75, 0.5},
    };
    for (const Case& c : cases) {
        auto timeline = New<TimelineAsset>("Times");
        TimelineClip first = Clip(0, 2), next = Clip(7, 1);
        first.easeOut = 0.5;
        first.postExtrapolation = c.mode;
        timeline->AddTrack("times", "Times", "Stage").clips = {first, next};
        director->Play(timeline);
        // Drops anything recorded when the run started, so what is read below comes from the
        // evaluation at the time of the case.
        TimeMixer::Seen.clear();
        director->SetTime(c.at);
        director->Evaluate();
        ASSERT_FALSE(TimeMixer::Seen.empty());
        EXPECT_NEAR(TimeMixer::Seen.back().first, c.localTime, 1e-9) << int(c.mode) << " at " << c.at;
        EXPECT_NEAR(TimeMixer::Seen.back().second, c.weight, 1e-6f) << int(c.mode) << " at " << c.at;
        director->Stop();
    }
}

TEST_F(DirectorTest, AudioClipsStartWhereThePlayheadIsAndPauseWithTheTimeline) {
    std::vector<std::string> sounds;
    // The object returned here is the handle for the playing sound, which the director gives back
    // to the other two callbacks to stop or pause it.
    Timeline::SetAudioPlayer({[&](const std::string& sound, double offset, const SceneObject&) {
                                  sounds.push_back("start " + sound + " " + std::to_string(int(offset * 10)));
                                  return Ref<Object>(New<Object>());
                              },
                              [&](Object&) { sounds.push_back("stop"); },
                              [&](Object&, bool paused) { sounds.push_back(paused ? "pause" : "resume"); }});
    auto timeline = New<TimelineAsset>("Talk");
    TimelineClip line = Clip(1, 2);
    line.sound = "Voices/Hello";
    timeline->AddTrack("audio", "Voice").clips = {line};
    director->Play(timeline);
    // Only moves the playhead into the clip. The sound starts on the first step after it, at 1.6
    // s, which is 0.6 s into a clip that starts at 1, hence the 6 in the expected list.
    director->SetTime(1.5);
    Run(0.2, 0.1);
    director->Pause();
    director->Resume();
    Run(2.0, 0.1);
    // Pausing holds the sound and resuming continues it; there is no second start. The one stop
    // comes when the playhead passes the end of the line at 3 s.
    std::vector<std::string> expected = {"start Voices/Hello 6", "pause", "resume", "stop"};
    EXPECT_EQ(sounds, expected);
}

TEST_F(DirectorTest, TheBakedWelcomeReadsWhole) {
    auto welcome = TimelineAsset::Load("Assets/InternalAssets/Common/Timelines/Welcome.playable");
    EXPECT_EQ(welcome->Name(), "Welcome");
    EXPECT_DOUBLE_EQ(welcome->Duration(), 4.5);
    ASSERT_NE(welcome->FindTrack("signal"), nullptr);
    EXPECT_EQ(welcome->FindTrack("signal")->clips[0].signal, "WelcomeDone");
    const TrackAsset* animation = nullptr;
    // Matches both the type and the binding, as a timeline can have several animation tracks.
    for (const auto& t : welcome->Tracks())
        if (t.type == "animation" && t.binding == "Kid")
            animation = &t;
    ASSERT_NE(animation, nullptr);
    EXPECT_EQ(animation->clips[0].animation->Name(), "Wave");

    auto& receiver = stage->AddComponent<SignalReceiver>();
    int done = 0;
    // Hears just the signal with this name, unlike Notified, which passes on each signal.
    receiver.Reaction("WelcomeDone").Add([&](const Signal&) { ++done; });
    // The signal track is pointed at the stage, where the receiver sits. No Kid is created here,
    // so the run also has to get through with nothing for the animation track to pose.
    director->SetGenericBinding("signal", stage.Get());
    director->Play(welcome);
    // 5 s is longer than the 4.5 s of the timeline, so the signal must have come exactly once and
    // the run must have ended by itself.
    Run(5.0, 1.0 / 30);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(director->IsGraphValid());
}
