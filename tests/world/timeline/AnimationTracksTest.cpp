/*
 * Checks two kinds of animation track by playing a timeline through a director over small scene
 * objects. Tracked clips are mixed by weight in a legacy animation player while the bound
 * animators are off. Dynamic clips carry a tag, get their animation through the song clock and
 * follow the song's time and pauses. The tests add tracks and clips, start the director, move the
 * time on and read positions, states and mixers; clips have to be in place before the director
 * plays.
 */
#include "DirectorFixture.h"

#include "world/timeline/CutsceneTracks.h"
#include "world/timeline/DynamicAnimationTrack.h"
#include "world/timeline/TrackedAnimationTrack.h"

#include "engine/animation/Animation.h"
#include "engine/animation/LegacyAnimation.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/timeline/Timeline.h"

#include <gtest/gtest.h>

namespace Client::Timeline {

namespace {
/// A clip that moves its object along x from 0 to `to` over `length` seconds.
Engine::Ref<Engine::AnimationClip> Slide(const char* name, float length, float to) {
    auto clip = Engine::New<Engine::AnimationClip>(name);
    // Two key times, then an x, y, z triple for each. With linear interpolation x is to * t /
    // length, so a 4 s clip that goes to 40 stands at 30 after 3 s.
    clip->AddTrack({"",
                    Engine::AnimationClip::TrackTarget::Position,
                    Engine::AnimationClip::Interpolation::Linear,
                    {0, length},
                    {0, 0, 0, to, 0, 0}});
    return clip;
}

using AnimationTracksTest = DirectorFixture;
} // namespace

TEST_F(AnimationTracksTest, TrackedClipsMixByWeightAtTheirOwnTimesAndTheAnimatorsStayOff) {
    auto boat = Engine::SceneObject::Create("Boat", stage.Get());
    auto& animator = boat->AddComponent<Engine::Animator>();
    auto mast = Engine::SceneObject::Create("Mast", boat.Get());
    auto& mastAnimator = mast->AddComponent<Engine::Animator>();
    // The track finds its object by the name "Boat". The object needs an animator too, or the
    // track does nothing.
    auto& track = timeline->AddTrack(TrackedAnimationTrack::Kind, "rock", "Boat");
    // Two clips overlapping over [2, 4): the first fades out as the second fades in.
    AddClip(track, 0, 4).animation = Slide("Far", 4, 40);
    AddClip(track, 2, 4).animation = Slide("Near", 4, 4);
    EXPECT_EQ(TrackedAnimationTrack::Of(*timeline).size(), 1u);

    director->Play(timeline);
    EXPECT_FALSE(animator.Enabled()) << "the run switches the bound hierarchy's animators off";
    EXPECT_FALSE(mastAnimator.Enabled());
    // The time is set and evaluated by hand, so the sample falls exactly halfway through the
    // overlap: 30 * 0.5 + 1 * 0.5 = 15.5.
    director->SetTime(3.0);
    director->Evaluate();
    // At 3 s: "Far" is 3 s in (x 30) at weight 0.5, "Near" 1 s in (x 1) at weight 0.5.
    EXPECT_FLOAT_EQ(boat->GetTransform().LocalPosition().x, 15.5f);

    // The test never adds this player; the track puts it on the bound object, with one state for
    // each clip.
    auto* player = boat->GetComponent<Engine::LegacyAnimation>();
    ASSERT_NE(player, nullptr);
    ASSERT_EQ(player->States().size(), 2u);
    EXPECT_NE(player->States()[0].name, player->States()[1].name);
    // Searching backwards from position 0 can match only at the start, so this asks whether the
    // name begins with "Far ".
    EXPECT_EQ(player->States()[0].name.rfind("Far ", 0), 0u) << "the clip's name, then its identifier";
    for (const auto& state : player->States())
        EXPECT_FALSE(state.enabled) << "states run only inside the mixer's sample";

    director->Stop();
    EXPECT_FALSE(animator.Enabled()) << "nothing switches them on again";
}

TEST_F(AnimationTracksTest, TwoTrackedClipsFromOneTemplateHaveStatesOfTheirOwn) {
    auto boat = Engine::SceneObject::Create("Boat", stage.Get());
    boat->AddComponent<Engine::Animator>();
    auto& track = timeline->AddTrack(TrackedAnimationTrack::Kind, "rock", "Boat");
    // One asset serves two timeline clips with the same animation. Named after the animation
    // alone, their states would collide in the player; the identifier keeps them apart.
    auto shared = Engine::New<TrackedAnimationClip>();
    shared->Template->AnimationClip = Slide("Bob", 1, 1);
    AddClip(track, 0, 1).asset = shared;
    AddClip(track, 1, 1).asset = shared;
    director->Play(timeline);
    Step();
    auto* player = boat->GetComponent<Engine::LegacyAnimation>();
    ASSERT_NE(player, nullptr);
    ASSERT_EQ(player->States().size(), 2u);
    EXPECT_NE(player->States()[0].name, player->States()[1].name);
}

TEST_F(AnimationTracksTest, ATrackedTrackBoundToNoAnimatorDoesNothing) {
    auto boat = Engine::SceneObject::Create("Boat", stage.Get());
    auto& track = timeline->AddTrack(TrackedAnimationTrack::Kind, "rock", "Boat");
    AddClip(track, 0, 4).animation = Slide("Far", 4, 40);
    director->Play(timeline);
    // With an animator on the boat, x would be 10 after 1 s (40 / 4 * 1). Here it stays at 0 and
    // no player is made.
    Step(1);
    EXPECT_EQ(boat->GetComponent<Engine::LegacyAnimation>(), nullptr);
    EXPECT_EQ(boat->GetTransform().LocalPosition().x, 0.0f);
}

namespace {
/// A dancer: its own animator on the parent, the song's animator on a child.
struct Dancer {
    Engine::Ref<Engine::SceneObject> body, moves;
    Engine::Animator* own = nullptr;
    Engine::Animator* song = nullptr;
};
} // namespace

TEST_F(AnimationTracksTest, DynamicClipsPlayTheVerseAnimationWhileTheSongIsInsideThem) {
    Dancer dancer;
    dancer.body = Engine::SceneObject::Create("Dancer", stage.Get());
    dancer.own = &dancer.body->AddComponent<Engine::Animator>();
    dancer.moves = Engine::SceneObject::Create("Moves", dancer.body.Get());
    dancer.song = &dancer.moves->AddComponent<Engine::Animator>();
    double songTime = 0;
    bool paused = false;
    auto hop = Slide("Hop", 3, 1), spin = Slide("Spin", 3, 1);
    // The song clock is three callbacks: the song's time, whether it is paused and the animation
    // for a tag. They capture the locals by reference, so the test steers the song by changing
    // those variables.
    SongClock::Install({[&] { return songTime; }, [&] { return paused; },
                        [&](const std::string& tag) { return tag == "hop" ? hop : spin; }});
    // The track is bound to the child object. While a clip plays, the child's animator is on and
    // the parent's is off; outside the clips it is the other way round.
    auto& track = timeline->AddTrack(DynamicAnimationTrack::Kind, "dance", "Moves");
    // The clips cover 2 to 5 and 4 to 8 in song time, so both play between 4 and 5.
    AddClip(track, 2, 3).settings["Tag"] = "hop";
    AddClip(track, 4, 4).settings["Tag"] = "spin";
    director->Play(timeline);
    auto mixers = DynamicAnimationTrack::MixersOf(*director);
    ASSERT_EQ(mixers.size(), 1u);
    auto* mixer = mixers[0];

    // One frame of the song: its time moves first, then the director steps, then the track is
    // updated with the new time. A pause holds only the song's time. The director is still
    // stepped, so the mixer has to heed the pause by itself.
    auto frame = [&](double seconds) {
        songTime += paused ? 0 : seconds;
        Step(seconds);
        DynamicAnimationTrack::UpdateTrack(mixer);
    };
    frame(0.5);
    ASSERT_EQ(mixer->ClipPlayers().size(), 2u);
    auto& first = *mixer->ClipPlayers()[0];
    // The song is at 0.5 s, before the first clip, so its player exists but has no graph yet.
    EXPECT_FALSE(first.HasGraph());
    EXPECT_TRUE(dancer.own->Enabled());
    EXPECT_FALSE(dancer.song->Enabled());
    for (int i = 0; i < 16; ++i) // to 2.1 s
        frame(0.1);
    EXPECT_TRUE(first.HasGraph()) << "from the clip's start";
    EXPECT_EQ(first.CurrentlyPlayingClip, hop);
    EXPECT_TRUE(dancer.song->Enabled());
    EXPECT_FALSE(dancer.own->Enabled());

    // Paused: no clock moves, no graph is evaluated.
    paused = true;
    double before = first.Clock(), graph = first.GraphTime();
    frame(0.5);
    EXPECT_DOUBLE_EQ(first.Clock(), before);
    EXPECT_DOUBLE_EQ(first.GraphTime(), graph);
    paused = false;

    // Both playing at 4.5 s: the later one is reported, with the song time since its start.
    for (int i = 0; i < 25; ++i)
        frame(0.1);
    // The 25 frames bring the song to about 4.6 s. Setting it to 4.5 makes the answer exact: the
    // second clip starts at 4, so 0.5 s have passed.
    songTime = 4.5;
    auto [clip, since] = mixer->GetCurrentlyPlayingAnimationClip();
    EXPECT_EQ(clip, spin);
    EXPECT_FLOAT_EQ(since, 0.5f);

    // At 5 the first clip's graph goes; the second plays on until 8, then the dancer's own
    // animator is back.
    for (int i = 0; i < 6; ++i)
        frame(0.1);
    // Six frames on from 4.5 s, the song is at about 5.1 s.
    EXPECT_FALSE(first.HasGraph());
    EXPECT_EQ(first.CurrentlyPlayingClip, nullptr);
    for (int i = 0; i < 32; ++i)
        frame(0.1);
    // The song has reached about 8.3 s, past the end of the last clip.
    EXPECT_FALSE(mixer->ClipPlayers()[1]->HasGraph());
    EXPECT_TRUE(dancer.own->Enabled());
    EXPECT_FALSE(dancer.song->Enabled());

    // The song is moved into the first clip: its graph is made and stands 1.5 s in.
    SongClock::OnNewTimeSet().Raise(3.5);
    // No frame runs and songTime is still about 8.3, so the new position comes from the event's
    // argument alone: 3.5 - 2 = 1.5 s into the clip.
    EXPECT_TRUE(first.HasGraph());
    EXPECT_DOUBLE_EQ(first.GraphTime(), 1.5);
}

TEST_F(AnimationTracksTest, ATypedMixerKnowsItsDirectorAndTheRunsClipsAreListedUntilItEnds) {
    auto boat = Engine::SceneObject::Create("Boat", stage.Get());
    boat->AddComponent<Engine::Animator>();
    auto& track = timeline->AddTrack(TrackedAnimationTrack::Kind, "rock", "Boat");
    auto shared = Engine::New<TrackedAnimationClip>();
    shared->Template->AnimationClip = Slide("Bob", 1, 1);
    AddClip(track, 0, 1).asset = shared;
    AddClip(track, 1, 1).animation = Slide("Dip", 1, 1);
    director->Play(timeline);
    // The director finds a mixer by its track's name; the cast gives null if the mixer is of
    // another type.
    auto* mixer = dynamic_cast<TrackedAnimationMixer*>(director->MixerOf("rock"));
    ASSERT_NE(mixer, nullptr);
    EXPECT_EQ(mixer->Director.Get(), director);
    // The asset points at the entry in the track's own list, not at a copy, so the pointer is good
    // only while that entry stays where it is.
    EXPECT_EQ(shared->Clip, &track.clips[0]) << "the clip's own asset learnt its clip";

    // The map is returned by value, and listed below refers into this copy, so the comparisons
    // have to come before the clear.
    auto map = TimelineEventListener::GraphBehaviourMap();
    ASSERT_EQ(map.count(director), 1u);
    auto& listed = map.at(director);
    // One entry for each clip, whether it was given an asset or a bare animation.
    ASSERT_EQ(listed.size(), 2u);
    EXPECT_EQ(listed, TimelineEventListener::GetBehaviours(*director)) << "in the order they were made";
    map.clear();
    EXPECT_TRUE(TimelineEventListener::HasBehaviourMap(*director)) << "the copy is the caller's";

    director->Stop();
    // The entry need not be gone as soon as the director stops; the test allows two steps for it.
    Step();
    Step();
    EXPECT_EQ(TimelineEventListener::GraphBehaviourMap().count(director), 0u);
}

} // namespace Client::Timeline
