/*
 * Raises the dialogue runner's events by hand and checks how the actors answer: which states they
 * play, when they count as involved, where they stand and how Bud's mouth moves. Standing readies
 * an actor, Sequence and Line build the data, and Runner gives the manager whose events are
 * raised. The start of a line makes its speaker and listener involved, and finishing the sequence
 * ends the interaction of those involved. Frames run between an event and a check where an
 * animation needs time.
 */
#include "world/npcs/VillageFixture.h"

#include "world/npcs/NPC.h"
#include "world/npcs/NPCBehaviour.h"
#include "world/npcs/NPCConfiguration.h"

#include "world/actors/Actor.h"
#include "world/actors/ActorController.h"
#include "world/data/RuntimeObjects.h"
#include "world/stories/DialogueNode.h"
#include "world/stories/StoryPoint.h"

#include "engine/scene/Transform.h"

#include <glm/gtx/quaternion.hpp>
#include <gtest/gtest.h>

using namespace Client::Physicals;
using Client::Areas::AreaNames;
using Client::Dialogue::DialogueEntry;
using Client::Dialogue::DialogueManager;
using Client::Stories::ActorNames;
using Client::Stories::DialogueSequence;

namespace {

/// The characters of an area as they stand once it is entered, and the dialogue runner's events
/// raised as a running dialogue raises them.
class DialogueHooks : public Testing::VillageFixture {
protected:
    // The area has to be entered before the call. The actor may not be placed yet at that point,
    // so this waits for it first, and then stops the behaviours of the area's characters, not just
    // those of this one.
    Actor& Standing(ActorNames name) {
        auto* npc = NPCManager::Of(Manager().Current())->Get(name);
        if (!npc)
            throw std::runtime_error("no such character here");
        Actor& actor = *npc->Actor;
        EXPECT_TRUE(Client::Areas::Testing::FramesUntil([&] { return actor.IsInstatiated(); }));
        // Their own behaviours would play states of their own meanwhile.
        NPCManager::Of(Manager().Current())->BehaviourOrganizer().Stop();
        return actor;
    }

    static Engine::Ref<DialogueSequence> Sequence(ActorNames owner, std::set<ActorNames> participants) {
        auto sequence = Engine::New<DialogueSequence>(std::nullopt, Engine::Guid{});
        sequence->Owner = owner;
        sequence->Participants = std::move(participants);
        return sequence;
    }

    // States left out stay unset in the entry, and each actor then falls back on its own dialogue
    // state.
    static std::shared_ptr<DialogueEntry> Line(ActorNames speaker, ActorNames listener,
                                               std::optional<std::string> speakerState = {},
                                               std::optional<std::string> listenerState = {}) {
        auto entry = std::make_shared<DialogueEntry>();
        entry->Actor = speaker;
        entry->TargetActor = listener;
        entry->ActorAnimation = std::move(speakerState);
        entry->TargetActorAnimation = std::move(listenerState);
        return entry;
    }

    static void Frames(int count) {
        for (int i = 0; i < count; ++i)
            Client::Areas::Testing::Frame();
    }

    static DialogueManager& Runner() { return *DialogueManager::Instance(); }
};

} // namespace

TEST_F(DialogueHooks, SpeakerAndListenerPlayTheLinesStatesOrTheirOwn) {
    Enter(AreaNames::World);
    Actor& mole = Standing(ActorNames::Mole);
    Actor& squirrel = Standing(ActorNames::Squirrel);
    // Both are participants in each case below, yet the line of others involves neither: the
    // entry's speaker and listener decide, not this list.
    auto sequence = Sequence(ActorNames::Mole, {ActorNames::Mole, ActorNames::Squirrel});
    // The squirrel talks with her own talking state; the mole listens in his end-of-dialogue one.
    std::string squirrelTalks = squirrel.GetDialogueTalkAnimation()->Name;
    std::string moleListens = mole.GetDialogueEndAnimation()->Name;
    // An empty state name means that no animation is checked for that actor.
    struct Case {
        const char* what;
        std::shared_ptr<DialogueEntry> line;
        std::string moleState, squirrelState;
        bool moleInvolved, squirrelInvolved;
    };
    const Case cases[] = {
        {"the speaker talks, the listener rests", Line(ActorNames::Squirrel, ActorNames::Mole), moleListens,
         squirrelTalks, true, true},
        {"a line's own states", Line(ActorNames::Mole, ActorNames::Squirrel, "Wave", "Cheer"), "Wave",
         "Cheer", true, true},
        {"a line of others", Line(ActorNames::Bat, ActorNames::Player), "", "", false, false},
    };
    for (const auto& c : cases) {
        // Rest first, so that each case starts from the same state.
        mole.PlayAnimation(Client::ActorAnimations::Default());
        squirrel.PlayAnimation(Client::ActorAnimations::Default());
        Frames(30);
        Runner().OnDialogueEntryStarted.Raise(*sequence, *c.line);
        Frames(15);
        EXPECT_EQ(mole.IsInvolvedInDialogueSequence(), c.moleInvolved) << c.what;
        EXPECT_EQ(squirrel.IsInvolvedInDialogueSequence(), c.squirrelInvolved) << c.what;
        if (!c.moleState.empty())
            EXPECT_TRUE(mole.Controller().IsPlayingAnimation(std::string_view(c.moleState))) << c.what;
        if (!c.squirrelState.empty())
            EXPECT_TRUE(squirrel.Controller().IsPlayingAnimation(std::string_view(c.squirrelState)))
                << c.what;
    }
    EXPECT_TRUE(Errors.empty()) << Errors.front();
}

TEST_F(DialogueHooks, OnlyTheInvolvedEndTheirInteractionWhenTheDialogueFinishes) {
    Enter(AreaNames::World);
    Actor& mole = Standing(ActorNames::Mole);
    Actor& squirrel = Standing(ActorNames::Squirrel);
    int moleEnded = 0, squirrelEnded = 0;
    mole.OnInteractEnded.Add(&mole, [&] { ++moleEnded; });
    squirrel.OnInteractEnded.Add(&squirrel, [&] { ++squirrelEnded; });
    auto sequence = Sequence(ActorNames::Squirrel, {ActorNames::Squirrel, ActorNames::Player});
    auto talking = Line(ActorNames::Squirrel, ActorNames::Player);
    // This start is what makes the squirrel involved. The mole is in neither the line nor the
    // sequence, so the finish must pass it by.
    Runner().OnDialogueEntryStarted.Raise(*sequence, *talking);
    Frames(20);
    ASSERT_TRUE(squirrel.Controller().IsPlayingAnimation(*squirrel.GetDialogueTalkAnimation()));
    Runner().OnDialogueFinished.Raise(*sequence);
    Frames(30);
    EXPECT_EQ(squirrelEnded, 1);
    EXPECT_EQ(moleEnded, 0);
    EXPECT_FALSE(squirrel.IsInvolvedInDialogueSequence());
    EXPECT_TRUE(squirrel.Controller().IsPlayingDefaultAnimation());
    // A second end finds it no longer involved.
    Runner().OnDialogueFinished.Raise(*sequence);
    EXPECT_EQ(squirrelEnded, 1);
    // A reset frees an actor that is still in its interaction.
    mole.StartInteraction();
    Runner().OnDialogueReset.Raise(*sequence);
    EXPECT_EQ(mole.CurrentState, Actor::ActorState::Idle);
}

TEST_F(DialogueHooks, TheOwnerGoesHomeAndTheOthersStandAtItsHotspot) {
    Enter(AreaNames::World);
    Actor& mole = Standing(ActorNames::Mole);
    Actor& squirrel = Standing(ActorNames::Squirrel);
    // Moved 1.5 aside, the mole would fail the 0.3 limit below unless the owner event brings it
    // home.
    mole.Controller().Warp(mole.Position() + glm::vec3(1.5f, 0, 0), mole.GetTransform().Rotation());
    glm::vec3 squirrelHome = squirrel.Position();
    auto sequence = Sequence(ActorNames::Mole, {ActorNames::Mole, ActorNames::Squirrel});
    // The owner is sent home before the others are placed, since they are turned to face it. No
    // frame runs before the checks, so the actors must have moved by the time Raise returns.
    Runner().OnPrepareDialogueOwner.Raise(*sequence);
    Runner().OnPrepareDialogueParticipants.Raise(*sequence);
    ASSERT_TRUE(mole.DefaultTransform);
    EXPECT_LT(glm::distance(mole.Position(), mole.DefaultTransform->Position), 0.3f);
    auto place =
        NPCConfigurationsFactory::CreateSingle(ActorNames::Mole)->Location()->PlayerPosition->Position();
    // Put exactly there, not on the nearest ground, and turned to the mole.
    EXPECT_EQ(squirrel.Position(), place);
    // Turning the z axis by the rotation gives the facing. Height is dropped from both vectors, so
    // uneven ground does not count, and a dot product over 0.99 allows about 8 degrees of error.
    glm::vec3 facing = squirrel.GetTransform().Rotation() * glm::vec3(0, 0, 1);
    glm::vec3 toMole = mole.Position() - place;
    EXPECT_GT(glm::dot(glm::normalize(glm::vec3(facing.x, 0, facing.z)),
                       glm::normalize(glm::vec3(toMole.x, 0, toMole.z))),
              0.99f);
    EXPECT_NE(squirrel.Position(), squirrelHome);
    // Nobody who takes no part moves.
    glm::vec3 before = squirrel.Position();
    // Neither the mole nor the squirrel is in this sequence, so both events must leave the
    // squirrel where it was put.
    auto others = Sequence(ActorNames::Bat, {ActorNames::Bat, ActorNames::Player});
    Runner().OnPrepareDialogueOwner.Raise(*others);
    Runner().OnPrepareDialogueParticipants.Raise(*others);
    EXPECT_EQ(squirrel.Position(), before);
}

TEST_F(DialogueHooks, BudsMouthMovesWhileHeSpeaksAndRestsWhenHeListens) {
    Enter(AreaNames::Kitchen);
    Actor& bud = Standing(ActorNames::Bulldog);
    // Waits for the texture animator and for its list to fill, since the code below takes front()
    // of that list; the null test has to come first.
    ASSERT_TRUE(Client::Areas::Testing::FramesUntil([&] {
        return bud.TextureAnimator() && !bud.TextureAnimator()->Animations().empty();
    })) << "Bud's mouth was never bound";
    auto sequence = Sequence(ActorNames::Bulldog, {ActorNames::Bulldog, ActorNames::Player});
    auto speaks = Line(ActorNames::Bulldog, ActorNames::Player);
    Runner().OnDialogueEntryStarted.Raise(*sequence, *speaks);
    // A set keeps each frame number once, so the count below is of different mouth frames, and a
    // mouth stuck on one talking frame fails.
    std::set<int32_t> shown;
    for (int i = 0; i < 120; ++i) {
        Frames(1);
        shown.insert(bud.TextureAnimator()->Animations().front().CurrentFrame());
    }
    // The talking frames of the mouth, several of them.
    EXPECT_GE(std::count_if(shown.begin(), shown.end(), [](int32_t f) { return f >= 100; }), 3);
    // The roles are swapped within the same sequence: Bud is still in the dialogue but now
    // listens, and his mouth must return to frame 0.
    auto answers = Line(ActorNames::Player, ActorNames::Bulldog);
    Runner().OnDialogueEntryStarted.Raise(*sequence, *answers);
    Frames(60);
    EXPECT_EQ(bud.TextureAnimator()->Animations().front().CurrentFrame(), 0);
    EXPECT_TRUE(Errors.empty()) << Errors.front();
}
