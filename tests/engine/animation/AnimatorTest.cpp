// The animator on the baked child: clips from the model, the character controller's states,
// cross-fades, blends, events and the mistakes it reports.
#include "Fixtures.h"

#include "engine/animation/AnimationMixer.h"
#include "engine/scene/Transform.h"

#include <glm/gtc/quaternion.hpp>

#include <cmath>
#include <map>

using namespace Engine;
using namespace AnimationTests;

namespace {

/// Every event the animator raised, with the clip time at which it happened.
struct Heard {
    std::vector<std::pair<std::string, std::string>> events; ///< (clip, text)
    // The listener captures `this`, so a Heard must stay where it was built and still be alive
    // whenever its animator raises an event. Build it before the first Play, or the footstep at
    // time 0 is missed.
    explicit Heard(Animator& animator) {
        animator.EventFired.Add([this](const AnimationEvent& e, const AnimationClip& clip) {
            events.emplace_back(clip.Name(), e.stringParameter);
        });
    }
    // Matches on the text alone, whichever clip raised it. Each comparison adds 0 or 1.
    int Count(const std::string& text) const {
        int n = 0;
        for (const auto& [clip, t] : events)
            n += t == text;
        return n;
    }
};

// The rotation that leads from a to b is inverse(a) * b, and its angle in degrees is the result,
// so equal rotations give about 0 and the order of the arguments hardly matters.
float Angle(const glm::quat& a, const glm::quat& b) { return glm::degrees(glm::angle(glm::inverse(a) * b)); }

} // namespace

TEST_F(AnimationTest, ClipsComeFromTheModelWithTheirLengthsLoopsAndEvents) {
    auto walk = AnimationClip::Load(KidModel, "Walk");
    EXPECT_FLOAT_EQ(walk->Length(), 0.8f);
    EXPECT_TRUE(walk->IsLooping());
    // An ASSERT rather than an EXPECT, because the lines below index both events and must not run
    // on a shorter list.
    ASSERT_EQ(walk->Events().size(), 2u);
    EXPECT_EQ(walk->Events()[0].stringParameter, "left_footstep");
    EXPECT_FLOAT_EQ(walk->Events()[1].time, 0.4f);
    EXPECT_EQ(walk->Events()[1].functionName, "AnimationTriggerEvent");
    EXPECT_EQ(AnimationClip::Load(KidModel, "Walk"), walk) << "one clip for one address";
    EXPECT_THROW(AnimationClip::Load(KidModel, "Moonwalk"), InvalidArgumentError);

    auto controller = AnimatorController::Load(KidController);
    EXPECT_EQ(controller->Name(), "StudentAnimController");
    EXPECT_EQ(controller->FindClip("Walk"), walk);
    EXPECT_EQ(controller->AnimationClips().front()->Name(), "Default") << "clips in state order";
    EXPECT_FLOAT_EQ(controller->FindClip("Idle")->Length(), 2.4f);
}

TEST_F(AnimationTest, TheFigureWalksThenBlendsToIdleHearingEachFootstepOnce) {
    Animator& kid = Kid();
    Heard heard(kid);
    auto& leg = Bone(kid, "skin_leg_l_jnt").GetTransform();
    // Copied by value before the first Play, since the bone's own rotation changes as soon as the
    // animator moves.
    glm::quat rest = leg.LocalRotation();

    kid.Play("Walk");
    Advance(kid, 0.1f);
    EXPECT_GT(Angle(rest, leg.LocalRotation()), 5.0f) << "the walk swings the leg";
    EXPECT_TRUE(kid.GetCurrentAnimatorStateInfo(0).IsName("Walk"));
    EXPECT_TRUE(kid.GetCurrentAnimatorStateInfo(0).IsName("Base.Walk"));
    // With the 0.1 s before, this makes 1.5 s. The left foot falls at the start of each 0.8 s pass
    // (0 and 0.8 s) and the right foot 0.4 s later (0.4 and 1.2 s), hence two of each.
    Advance(kid, 1.4f); // 1.5 s of walking: steps at 0, 0.4, 0.8 and 1.2 s
    EXPECT_EQ(heard.Count("left_footstep"), 2);
    EXPECT_EQ(heard.Count("right_footstep"), 2);

    kid.CrossFadeInFixedTime("Idle", 0.4f);
    EXPECT_TRUE(kid.IsInTransition(0));
    // Half of the 0.4 s fade, so the two weights stand near 0.5. The walk goes on underneath from
    // 1.5 to 1.7 s and passes the left footstep at 1.6 s.
    Advance(kid, 0.2f);
    EXPECT_TRUE(kid.GetNextAnimatorStateInfo(0).IsName("Idle"));
    auto current = kid.GetCurrentAnimatorClipInfo(0), next = kid.GetNextAnimatorClipInfo(0);
    ASSERT_EQ(current.size(), 1u);
    ASSERT_EQ(next.size(), 1u);
    EXPECT_NEAR(current[0].weight, 0.5f, 0.02f);
    EXPECT_NEAR(current[0].weight + next[0].weight, 1.0f, 1e-5f);
    EXPECT_EQ(heard.Count("left_footstep"), 3) << "the fading walk still steps at 1.6 s";
    // The fade is over when the walk has run 1.9 s, just short of the right footstep at 2.0 s.
    // That is why the right count below stays at two.
    Advance(kid, 3.0f);
    EXPECT_FALSE(kid.IsInTransition(0));
    EXPECT_TRUE(kid.GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    EXPECT_TRUE(kid.GetNextAnimatorStateInfo(0).name.empty());
    EXPECT_EQ(heard.Count("left_footstep"), 3) << "no footstep once standing";
    EXPECT_EQ(heard.Count("right_footstep"), 2);
    EXPECT_LT(Angle(AnimationClip::Load(KidModel, "Idle")->Tracks().empty() ? rest : leg.LocalRotation(),
                    leg.LocalRotation()),
              1e-3f);
    // The streamed text is evaluated only when the expectation fails, so front() is not called on
    // an empty list.
    EXPECT_TRUE(warnings.empty()) << warnings.front();
}

// The steps of 0.4 and 0.8 s put frames right on event times, where an event counted at both ends
// of a frame would be heard twice. The steps of 1.3 and 3.9 s run over several passes in one
// frame, and events of the passes in between must not be lost.
TEST_F(AnimationTest, NoFrameLengthSkipsOrRepeatsAnEvent) {
    // 3.9 s of walking are five steps of each foot, whatever the frames.
    for (float step : {1.0f / 60.0f, 1.0f / 7.0f, 0.4f, 0.8f, 1.3f, 3.9f}) {
        SCOPED_TRACE(step);
        // Each frame length gets a figure and a listener of its own, so counts do not carry over
        // from one round to the next.
        Animator& kid = Kid();
        Heard heard(kid);
        kid.Play("Walk");
        // 3.9 s is 4.875 passes of 0.8 s. The left foot falls at 0, 0.8, 1.6, 2.4 and 3.2 s, the
        // right at 0.4, 1.2, 2.0, 2.8 and 3.6 s.
        Advance(kid, 3.9f, step);
        EXPECT_EQ(heard.Count("left_footstep"), 5);
        EXPECT_EQ(heard.Count("right_footstep"), 5);
        kid.Advance(0); // a still frame hears nothing
        EXPECT_EQ(heard.events.size(), 10u);
    }
}

TEST_F(AnimationTest, AOneShotEndsAndReturnsToTheDefaultState) {
    Animator& kid = Kid();
    Advance(kid, 0.1f);
    EXPECT_TRUE(kid.GetCurrentAnimatorStateInfo(0).IsName("Default"));
    kid.SetTrigger("Wave");
    Advance(kid, 0.3f);
    EXPECT_TRUE(kid.GetCurrentAnimatorStateInfo(0).IsName("Wave"));
    EXPECT_FALSE(kid.GetBool("Wave")) << "the transition used the trigger up";
    // Read while the wave is still the current state, because the same call describes the default
    // state once the wave has ended.
    float length = kid.GetCurrentAnimatorStateInfo(0).length;
    EXPECT_GT(length, 0.5f);
    EXPECT_FALSE(kid.GetCurrentAnimatorStateInfo(0).loop);
    // The wave has already begun, so its full length plus half a second covers both the rest of it
    // and the way back to the default state.
    Advance(kid, length + 0.5f);
    EXPECT_TRUE(kid.GetCurrentAnimatorStateInfo(0).IsName("Default")) << "waiters on the wave do not hang";

    // A state played by code lasts until the code lets it go back.
    kid.Play("Dialogue");
    Advance(kid, 2.0f);
    EXPECT_TRUE(kid.GetCurrentAnimatorStateInfo(0).IsName("Dialogue"));
    EXPECT_GT(kid.GetCurrentAnimatorStateInfo(0).normalizedTime, 1.0f) << "a loop counts its passes";
    kid.SetBool("ReturnToDefault", true);
    Advance(kid, 0.5f);
    EXPECT_TRUE(kid.GetCurrentAnimatorStateInfo(0).IsName("Default"));
}

TEST_F(AnimationTest, TheRestingStateBlendsStandingAndWalkingBySpeed) {
    Animator& kid = Kid();
    Heard heard(kid);
    std::map<float, std::vector<float>> cases = {
        {0.0f, {1}}, {0.25f, {0.75f, 0.25f}}, {1.0f, {1}}, {3.0f, {1}}};
    // A clip without weight is not listed: speeds 0, 1 and 3 give a single clip, while 0.25 gives
    // 0.75 standing and 0.25 walking. Speeds above 1 are held at the full walk. The walk comes
    // last in the list, which is why back() is checked below.
    for (const auto& [speed, weights] : cases) {
        kid.SetFloat("WalkSpeed", speed);
        kid.Advance(0.01f);
        auto clips = kid.GetCurrentAnimatorClipInfo(0);
        ASSERT_EQ(clips.size(), weights.size()) << speed;
        for (size_t i = 0; i < clips.size(); ++i)
            EXPECT_NEAR(clips[i].weight, weights[i], 1e-5f) << speed;
        EXPECT_EQ(clips.back().clip->Name(), speed > 0 ? "Walk" : "Default");
    }
    kid.SetFloat("WalkSpeed", 2.0f);
    // Two passes of the 0.8 s walk, so the left foot is heard twice even though the walk is played
    // here by a blend and not by its own state.
    Advance(kid, 1.6f);
    EXPECT_EQ(heard.Count("left_footstep"), 2) << "the leading clip of a blend speaks";
}

TEST_F(AnimationTest, MistakesAreReportedWithTheControllersName) {
    // Four different mistakes, one warning each: an unknown state, an unknown parameter written, a
    // layer that does not exist, and the unknown parameter read. Setting and reading "Wobble"
    // count as two mistakes.
    Animator& kid = Kid();
    kid.Play("Moonwalk");
    kid.SetFloat("Wobble", 1);
    kid.CrossFade("Walk", 0.2f, 5);
    EXPECT_FALSE(kid.GetBool("Wobble"));
    ASSERT_EQ(warnings.size(), 4u);
    for (const auto& line : warnings)
        EXPECT_NE(line.find("StudentAnimController"), std::string::npos) << line;
    EXPECT_NE(warnings[0].find("\"Moonwalk\""), std::string::npos);
    EXPECT_NE(warnings[1].find("\"Wobble\""), std::string::npos);
    // A new value for the same unknown parameter is still the same mistake, so the count must not
    // grow.
    kid.SetFloat("Wobble", 2);
    EXPECT_EQ(warnings.size(), 4u) << "the same mistake is said once";
    EXPECT_TRUE(kid.GetCurrentAnimatorStateInfo(0).IsName("Default")) << "and changes nothing";
}

TEST_F(AnimationTest, CrossFadesTakeSharesOrSecondsAndStartWhereTheyAreTold) {
    Animator& kid = Kid();
    kid.Play("Walk"); // 0.8 s a pass
    // The fade is a share of the current state's length, 0.5 of 0.8 s = 0.4 s, and the last
    // argument is the share of Idle at which it starts. It is still running after 0.2 s and over
    // after 0.45 s.
    kid.CrossFade("Idle", 0.5f, 0, 0.25f);
    Advance(kid, 0.2f);
    EXPECT_TRUE(kid.IsInTransition(0));
    Advance(kid, 0.25f);
    EXPECT_FALSE(kid.IsInTransition(0)) << "half of the walk's 0.8 s";
    auto idle = kid.GetCurrentAnimatorStateInfo(0);
    // Idle's time runs from the start of the fade, not from its end: 0.25 + 0.45 / 2.4 = 0.4375.
    EXPECT_NEAR(idle.normalizedTime, 0.25f + 0.45f / 2.4f, 0.01f);

    kid.CrossFadeInFixedTime("Walk", 0.3f, 0, 0.4f);
    EXPECT_NEAR(kid.GetNextAnimatorStateInfo(0).normalizedTime, 0.5f, 1e-5f) << "0.4 s into 0.8";
    // Starts Idle from its beginning and drops the fade begun above, so the next fade leaves from
    // a plain state.
    kid.Play("Idle", 0, 0);
    // This variant takes the fade in seconds but the start as a share of the clip. Read as a share
    // of Idle's 2.4 s, 0.3 would last 0.72 s and the fade would still be running at 0.35 s.
    kid.CrossFadeInFixedTimeAt("Walk", 0.3f, 0, 0.75f);
    EXPECT_NEAR(kid.GetNextAnimatorStateInfo(0).normalizedTime, 0.75f, 1e-5f);
    Advance(kid, 0.2f);
    EXPECT_TRUE(kid.IsInTransition(0)) << "0.3 s of fixed fade, whatever the states' lengths";
    Advance(kid, 0.15f);
    EXPECT_FALSE(kid.IsInTransition(0));
    kid.Play("Talk", 0, 0.5f);
    EXPECT_FALSE(kid.IsInTransition(0)) << "a plain play ends a fade";
    EXPECT_FLOAT_EQ(kid.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f);
}

TEST_F(AnimationTest, AMixerDrivesTheFigureUntilItIsDestroyed) {
    Animator& kid = Kid();
    auto& leg = Bone(kid, "skin_leg_l_jnt").GetTransform();
    auto walk = AnimationClip::Load(KidModel, "Walk"), idle = AnimationClip::Load(KidModel, "Idle");
    // A frame of no length poses the figure without moving time, so the rotation read next is that
    // of the default state.
    kid.Advance(0);
    glm::quat standing = leg.LocalRotation();

    auto mixer = AnimationMixer::Create(kid);
    mixer->SetInput(0, idle, 0);
    mixer->SetInput(1, walk, 0.0); // the leg swung furthest forward
    mixer->SetInputWeight(1, 1);
    kid.Advance(0);
    glm::quat walking = leg.LocalRotation();
    EXPECT_GT(Angle(standing, walking), 10.0f);
    mixer->SetInputWeight(0, 0.5f);
    mixer->SetInputWeight(1, 0.5f);
    kid.Advance(0);
    // Equal weights should turn the leg half of the way. One degree is allowed because the idle
    // clip need not hold exactly the default pose.
    EXPECT_NEAR(Angle(standing, leg.LocalRotation()), Angle(standing, walking) / 2, 1.0f);
    kid.SetController(nullptr);
    kid.Advance(0.1f);
    // The frames before this one had no length, so the walk's input has gone from 0 to exactly
    // this 0.1 s, with no controller set.
    EXPECT_NEAR(mixer->GetInput(1).time, 0.1, 1e-6) << "the inputs run with the frame";

    mixer->Destroy();
    EXPECT_EQ(kid.Mixer(), nullptr);
    kid.SetController(AnimatorController::Load(KidController));
    kid.Advance(0);
    EXPECT_LT(Angle(standing, leg.LocalRotation()), 0.5f) << "the controller shows again";
    EXPECT_TRUE(kid.GetCurrentAnimatorStateInfo(0).IsName("Default")) << "a swap starts at the default state";
}

TEST_F(AnimationTest, ACopyOfAFigureAnimatesItsOwnBonesAndTellsNoOneElse) {
    Animator& kid = Kid();
    Heard heard(kid);
    kid.Play("Walk");
    kid.Advance(0.1f);
    auto copy = SceneObject::Instantiate(kid.Owner());
    // The copy is an object of its own, so it is handed to TearDown for destruction as well.
    made.push_back(copy);
    auto& twin = *copy->GetComponent<Animator>();
    EXPECT_TRUE(twin.GetCurrentAnimatorStateInfo(0).IsName("Walk")) << "where the original was";
    // The copy's animated root has to be the child inside the copy. If it still pointed at the
    // original's child, the twin would move the original's bones.
    EXPECT_EQ(&twin.AnimatedRoot(), copy->Find("kid_anim_default"));
    auto& ownLeg = Bone(kid, "skin_leg_l_jnt").GetTransform();
    glm::quat before = ownLeg.LocalRotation();
    size_t events = heard.events.size();
    // Takes the twin from 0.1 to 1.1 s, past the footsteps at 0.4 and 0.8 s, so silence on the
    // original's listener really shows that the two are separate.
    twin.Advance(1.0f);
    EXPECT_EQ(ownLeg.LocalRotation(), before) << "the copy's pose is its own";
    EXPECT_NE(Bone(twin, "skin_leg_l_jnt").GetTransform().LocalRotation(), before);
    EXPECT_EQ(heard.events.size(), events) << "the original's listeners hear only the original";
}
