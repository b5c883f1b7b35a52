/*
 * Tests how a tutorial runs its queued sequences, how its spots switch the overlay and the final
 * pass, and how its hand shows gestures. In the queue tests, scripted sequences write each step
 * they reach to the fixture's Log, Hold flags stall a step, and TutorialFrame moves the running
 * routine on, so the order of the log is the result. The spot and hand tests take a tutorial from
 * ShownSpots and read what it leaves on the overlay, the pass or the hand. The force setting and
 * the spot size are checked through static calls alone.
 */
#include "TutorialFixture.h"

#include "activities/TutorialHand.h"
#include "app/services/Overlay.h"

#include "framework/scene/FinalCamera.h"
#include "framework/scene/GameCanvas.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"

#include <glm/gtc/quaternion.hpp>

using namespace ActivityTests;
using Strings = std::vector<std::string>;

namespace {

/// Counts the times its queue ran dry.
class CountingTutorial : public UITutorialSpots {
public:
    using UITutorialSpots::UITutorialSpots;
    // Goes up once per call, so a value of 1 after two sequences shows that the call marks the end
    // of the queue and not the end of each sequence.
    int Empty = 0;
    void OnSequenceEmpty() override { ++Empty; }
};

} // namespace

TEST_F(TutorialFixture, TheQueueRunsOneSequenceAtATimeInArrivalOrderAndCleansEachUp) {
    auto tutorial = New<CountingTutorial>(*Run->MainLoop);
    auto first = New<ScriptedSequence>(*tutorial, *Run->MainLoop, Log, "A");
    auto second = New<ScriptedSequence>(*tutorial, *Run->MainLoop, Log, "B");
    // Stalls A after it has logged A.Begin, so that the checks below see one sequence running and
    // one waiting.
    first->HoldBegin = true;
    tutorial->AddSequence(first);
    tutorial->AddSequence(second);
    EXPECT_EQ(tutorial->SequenceCount(), 2);
    EXPECT_TRUE(Log.empty()) << "queuing starts nothing";

    tutorial->NextSequence();
    EXPECT_EQ(Log, (Strings{"A.Await"})) << "the first step runs inside the call";
    TutorialFrame();
    EXPECT_EQ(Log, (Strings{"A.Await", "A.Begin"}));
    EXPECT_TRUE(tutorial->IsSequenceRunning());
    EXPECT_TRUE(tutorial->RunningSequence<ScriptedSequence>());
    // The running sequence is not in the queue: only the waiting one is found there.
    EXPECT_EQ(tutorial->GetSequence(typeid(ScriptedSequence)), second.Get());
    tutorial->NextSequence();
    EXPECT_EQ(Log.size(), 2u) << "a second call while one runs changes nothing";

    // Nothing calls NextSequence from here on: once A is cleaned up the queue has to start B by
    // itself, and B's await may not be logged before A's clean-up.
    first->HoldBegin = false;
    for (int i = 0; i < 8; ++i)
        TutorialFrame();
    EXPECT_EQ(Log, (Strings{"A.Await", "A.Begin", "A.End", "A.Cleanup", "B.Await", "B.Begin", "B.End",
                            "B.Cleanup"}));
    EXPECT_TRUE(first->IsEndedSuccessfully);
    // A.Cleanup is in the log by now, yet State still reads Ending: the clean-up does not move it
    // on.
    EXPECT_EQ(first->State, ProgressionState::Ending);
    EXPECT_TRUE(tutorial->SequenceIsFree());
    EXPECT_EQ(tutorial->Empty, 1);
}

TEST_F(TutorialFixture, AnInterruptedSequenceNeverBeginsOrEndsButIsStillCleanedUp) {
    auto tutorial = New<CountingTutorial>(*Run->MainLoop);
    auto sequence = New<ScriptedSequence>(*tutorial, *Run->MainLoop, Log, "A");
    bool ended = false;
    sequence->OnEndedSuccessfully = [&] { ended = true; };
    sequence->HoldAwait = true;
    tutorial->AddSequence(sequence);
    tutorial->NextSequence();
    EXPECT_EQ(sequence->State, ProgressionState::Waiting);
    // The state changes inside the call, with no frame in between.
    sequence->SetIsInterrupted(true);
    EXPECT_EQ(sequence->State, ProgressionState::Interrupted);
    // Lets the wait go only after the interruption. A routine that simply resumed would now log
    // A.Begin; this one has to go straight to its clean-up.
    sequence->HoldAwait = false;
    for (int i = 0; i < 4; ++i)
        TutorialFrame();
    EXPECT_EQ(Log, (Strings{"A.Await", "A.Cleanup"}));
    EXPECT_FALSE(sequence->IsEndedSuccessfully);
    EXPECT_FALSE(ended);
}

TEST_F(TutorialFixture, KillingOrDeletingEndsTheRunningRoutineAndADeletedTutorialAsksForNothingMore) {
    auto tutorial = New<CountingTutorial>(*Run->MainLoop);
    auto sequence = New<ScriptedSequence>(*tutorial, *Run->MainLoop, Log, "A");
    auto queued = New<OtherSequence>(*tutorial, *Run->MainLoop, Log, "B");
    // Both sequences are held in their begin step, so they can leave it only by being killed or
    // deleted. That is why neither A.End nor B.End may turn up in the log.
    sequence->HoldBegin = true;
    queued->HoldBegin = true;
    tutorial->AddSequence(sequence);
    tutorial->AddSequence(queued);
    tutorial->NextSequence();
    TutorialFrame();
    // Exact classes only: a base class of the running one does not match.
    EXPECT_FALSE(tutorial->RunningSequence<OtherSequence>());
    EXPECT_TRUE(tutorial->ContainsSequence(typeid(OtherSequence)));
    // The running A has left the queue, and the queued OtherSequence does not answer to
    // ScriptedSequence either.
    EXPECT_FALSE(tutorial->ContainsSequence(typeid(ScriptedSequence)));

    // Killing A still cleans it up and makes way for the next in the queue: one frame later B has
    // begun, without a call to NextSequence.
    tutorial->KillSequence();
    TutorialFrame();
    EXPECT_EQ(Log, (Strings{"A.Await", "A.Begin", "A.Cleanup", "B.Await", "B.Begin"}));
    EXPECT_TRUE(tutorial->RunningSequence<OtherSequence>());

    EXPECT_FALSE(tutorial->RemoveSequence(*queued)) << "the running one is not queued";
    // B's clean-up is expected inside the call, as no frame follows. The queue is empty by then,
    // but OnSequenceEmpty must stay silent, since a deleted tutorial could not run what it asked
    // for.
    tutorial->Delete();
    EXPECT_EQ(Log.back(), "B.Cleanup");
    EXPECT_EQ(tutorial->Empty, 0) << "a deleted tutorial does not ask for more";
}

// The setting starts as Disabled, where the argument comes back unchanged. The toggles then lead
// to always show, always hide and back to Disabled. As the setting is static, going the full round
// also leaves it as the test found it.
TEST_F(TutorialFixture, TheForceSettingOverridesEligibilityAndGoesRoundInThree) {
    EXPECT_TRUE(TutorialSequence::ApplyTutorialForceSetting(true));
    EXPECT_FALSE(TutorialSequence::ApplyTutorialForceSetting(false));
    TutorialSequence::ToggleForceSetting();
    EXPECT_TRUE(TutorialSequence::AlwaysShowTutorial());
    EXPECT_TRUE(TutorialSequence::ApplyTutorialForceSetting(false));
    TutorialSequence::ToggleForceSetting();
    EXPECT_TRUE(TutorialSequence::AlwaysHideTutorial());
    EXPECT_FALSE(TutorialSequence::ApplyTutorialForceSetting(true));
    TutorialSequence::ToggleForceSetting();
    EXPECT_EQ(TutorialSequence::ForceSetting(), TutorialForceSetting::Disabled);
}

TEST_F(TutorialFixture, AnInstantiatedTutorialPutsItsHandInThePlaceholdersStead) {
    auto tutorial = ShownSpots();
    ASSERT_TRUE(tutorial->IsInstatiated());
    EXPECT_EQ(tutorial->SceneNodeName(), "UITutorialSpots");
    ASSERT_TRUE(tutorial->Hand->IsInstatiated());
    EXPECT_EQ(tutorial->Hand->GetTransform().Parent(), &tutorial->GetTransform());
    TutorialFrame();
    EXPECT_EQ(tutorial->SceneNode().Find("TutorialHand"), nullptr) << "the placeholder is gone";
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(Errors.empty()) << Errors.front();
}

TEST_F(TutorialFixture, SpotsSwitchTheOverlayAndTheCommonOverlayTogether) {
    struct RecordedOverlay : Client::Overlay {
        Client::OverlayMode Shown = Client::OverlayMode::InGame;
        std::vector<Client::OverlayMode> Modes;
        Client::OverlayMode Mode() const override { return Shown; }
        // Records every call, even one that sets the mode already shown, so a needless switch by
        // the tutorial would show up as an extra entry in Modes.
        void SetMode(Client::OverlayMode mode, Client::OverlaySwitch) override {
            Modes.push_back(Shown = mode);
        }
    };
    auto overlay = std::make_shared<RecordedOverlay>();
    Client::Overlay::Install(overlay);
    auto tutorial = ShownSpots();
    auto target = Engine::SceneObject::Create("Target");
    target->AddComponent<Engine::UI::RectTransform>();

    tutorial->AddSpot2D(*target);
    EXPECT_TRUE(tutorial->IsOverlayEnabled());
    tutorial->DisableOverlay();
    tutorial->AddSpot3D(*target);
    EXPECT_FALSE(tutorial->IsOverlayEnabled()) << "a second spot does not switch it on again";
    EXPECT_EQ(tutorial->GetTotalSpotCount(), 2);
    tutorial->RemoveAllSpots();
    EXPECT_EQ(tutorial->GetTotalSpotCount(), 0);

    // Enabling twice may switch the common overlay only once, and removing spots when there are
    // none must still switch it off.
    tutorial->EnableOverlay();
    tutorial->EnableOverlay();
    tutorial->RemoveAllSpots();
    EXPECT_FALSE(tutorial->IsOverlayEnabled());
    using Client::OverlayMode;
    // The first pair comes from AddSpot2D and DisableOverlay, the second from the first
    // EnableOverlay and the last RemoveAllSpots. The second spot, the removal with the overlay
    // already off and the repeated enable add nothing.
    EXPECT_EQ(overlay->Modes, (std::vector<OverlayMode>{OverlayMode::Hidden, OverlayMode::InGame,
                                                        OverlayMode::Hidden, OverlayMode::InGame}));
    Engine::SceneObject::DestroyImmediate(*target);
}

// A step on the final pass sends every frame through the composed picture and its copy to the
// screen; the spots need one only while their veil is shown.
TEST_F(TutorialFixture, SpotsDrawOnTheFinalPassOnlyWhileTheirVeilIsShown) {
    auto pass = Engine::SceneObject::Create("FinalPass");
    auto& final = pass->AddComponent<Tech::Vexel::FinalCamera>();
    Tech::Vexel::FinalCamera::SetInstance(&final);
    auto tutorial = ShownSpots();
    auto target = Engine::SceneObject::Create("Target");
    target->AddComponent<Engine::UI::RectTransform>();

    EXPECT_TRUE(final.CanDrawStraight()) << "a tutorial with no veil shown";
    tutorial->AddSpot2D(*target);
    ASSERT_TRUE(tutorial->IsOverlayEnabled());
    EXPECT_FALSE(final.CanDrawStraight()) << "the spots go into the veil's mask";
    tutorial->DisableOverlay();
    EXPECT_TRUE(final.CanDrawStraight());
    // A second enable must not count twice on the pass: the single RemoveAllSpots below has to
    // free it again.
    tutorial->EnableOverlay();
    tutorial->EnableOverlay();
    EXPECT_FALSE(final.CanDrawStraight());
    tutorial->RemoveAllSpots();
    EXPECT_TRUE(final.CanDrawStraight()) << "the veil went with the last spot";
    // The veil is on, without a spot, when the tutorial is deleted, so the deletion itself has to
    // take the veil's step off the pass.
    tutorial->EnableOverlay();
    tutorial->Delete();
    TutorialFrame();
    EXPECT_TRUE(final.CanDrawStraight()) << "a tutorial gone leaves nothing on the pass";

    // The static instance points into the pass object, so it is cleared before that object is
    // destroyed.
    Tech::Vexel::FinalCamera::SetInstance(nullptr);
    Engine::SceneObject::DestroyImmediate(*target);
    Engine::SceneObject::DestroyImmediate(*pass);
}

TEST_F(TutorialFixture, TheHandShowsOneGestureAtATimeForAsLongAsItsHandleLives) {
    auto tutorial = ShownSpots();
    auto& hand = *tutorial->Hand;
    auto* tapping = hand.SceneNode().Find("Tapping");
    auto* pointing = hand.SceneNode().Find("Pointing");
    ASSERT_TRUE(tapping && pointing);
    EXPECT_FALSE(tapping->ActiveSelf());

    auto first = hand.Gesture(GestureType::Tapping, glm::vec3(0));
    EXPECT_TRUE(tapping->ActiveSelf());
    // A new gesture ends the one before: its handle is deleted and its picture hidden, without the
    // caller letting go of first.
    auto second = hand.Gesture(GestureType::Pointing, glm::vec3(0));
    EXPECT_TRUE(first->IsDeleted());
    EXPECT_FALSE(tapping->ActiveSelf());
    EXPECT_TRUE(pointing->ActiveSelf());
    // Deleting the handle is all it takes to hide the picture; the hand itself is not told.
    second->Delete();
    EXPECT_FALSE(pointing->ActiveSelf());
    EXPECT_EQ(hand.GetHandGesture(GestureType::None), nullptr);
}

TEST_F(TutorialFixture, AFollowingGestureEndsWithItsObjectAndTurnsTowardsItsTarget) {
    auto tutorial = ShownSpots();
    auto& hand = *tutorial->Hand;
    auto a = Engine::SceneObject::Create("A");
    auto b = Engine::SceneObject::Create("B");
    // Straight to the right is a quarter turn clockwise, since the picture points up.
    b->GetTransform().SetPosition({5, 0, 0});
    auto handle = hand.Gesture2D(GestureType::Pointing, *a, b.Get(), true);
    // The direction from a to b is at 0 degrees, and the picture's own 90 are taken off, which
    // gives -90. With b straight above, 90 - 90 leaves no turn.
    glm::vec3 euler = glm::degrees(glm::eulerAngles(hand.LocalRotation()));
    EXPECT_NEAR(euler.z, -90.0f, 0.01f);
    b->GetTransform().SetPosition({0, 5, 0});
    hand.Gesture2D(GestureType::Pointing, *a, b.Get(), true);
    EXPECT_NEAR(glm::degrees(glm::eulerAngles(hand.LocalRotation())).z, 0.0f, 0.01f);
    // A new gesture replaces the old one even when both are of the same type.
    EXPECT_TRUE(handle->IsDeleted());

    auto following = hand.Gesture2D(GestureType::Tapping, *a, nullptr, true);
    a->GetTransform().SetPosition({1, 2, 0});
    TutorialFrame();
    EXPECT_NEAR(hand.Position().y, 2.0f, 1e-4f);
    // Switching the object off is enough to end the gesture; it need not be destroyed. The hand
    // notices at the next frame.
    a->SetActive(false);
    TutorialFrame();
    EXPECT_TRUE(following->IsDeleted());
    EXPECT_EQ(hand.CurrentGesture(), GestureType::None);

    a->SetActive(true);
    // The hand is put at a's place of the moment, (1, 2). When a moves on to (3, 3) its x has to
    // stay 1.
    auto still = hand.Gesture2D(GestureType::Tapping, *a, nullptr, false);
    a->GetTransform().SetPosition({3, 3, 0});
    TutorialFrame();
    EXPECT_NEAR(hand.Position().x, 1.0f, 1e-4f) << "without follow the hand stays where it was put";
    EXPECT_FALSE(still->IsDeleted());
    Engine::SceneObject::DestroyImmediate(*a);
    Engine::SceneObject::DestroyImmediate(*b);
}

TEST(TutorialSpots, SpotsGrowAsTheCameraComesNearerTheScalingPoint) {
    struct Case {
        float scaleDistance, cameraDistance, share;
    };
    // At the scaling distance a spot is 1.15 times its size, 300 giving 345, and at twice that
    // distance half as much, 172.5. A scaling distance of -1 turns scaling off, so the camera's
    // distance no longer matters.
    for (auto c : {Case{13, 13, 1.15f}, Case{13, 26, 0.575f}, Case{-1, 26, 1.0f}, Case{-1, 1, 1.0f}})
        EXPECT_NEAR(UITutorialSpots::ScaledSpotSize(300, c.scaleDistance, c.cameraDistance), 300 * c.share,
                    1e-3f)
            << c.scaleDistance << " at " << c.cameraDistance;
}
