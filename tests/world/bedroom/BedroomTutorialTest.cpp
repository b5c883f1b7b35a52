/*
 * Checks which lessons the bedroom's tutorial queues for a child, and how those lessons hold the
 * wardrobe and the door. The flag store remembers what the child has done, while the welcome also
 * keeps a static memory for the run. The bedroom builds its tutorial while its objects load, so
 * flags meant for that tutorial must be set before LoadBedroom. A test then reads the queue by
 * type, or raises the doorway's event as if an actor had used it.
 */
#include "support/content/TestMappings.h"
#include "world/areas/WorldFixture.h"

#include "world/actors/Actor.h"
#include "world/actors/ActorComponents.h"
#include "world/bedroom/BedroomTutorial.h"
#include "world/cameras/Cinecamera.h"
#include "world/props/DoorwayTrigger.h"
#include "world/props/Props.h"

#include "support/canvas/GameCanvasRig.h"

#include "app/services/AssetMappings.h"
#include "assets/AssetKeys.h"
#include "services/accounts/FlagStore.h"
#include "support/RewardFlags.h"

#include <typeindex>

using namespace Client;
using Areas::AreaNames;
using Areas::Bedroom;
using Areas::Tutorials::BedroomTutorial;
using Areas::Tutorials::ExitingBedroom;
using Areas::Tutorials::MonkeyInstructions;
using Areas::Tutorials::OpeningWardrobe;
using Areas::Tutorials::OpeningWardrobeToBuy;
using Tech::Fernwick::InGameFlags;

namespace {

class BedroomTutorialTest : public Areas::Testing::WorldFixture {
protected:
    // The welcome's memory is static and outlives a test, so it is reset here; otherwise only the
    // first test to run would see the welcome. The flag store is new for each test and starts
    // empty, which stands for a new child.
    void SetUp() override {
        WorldFixture::SetUp();
        Client::Testing::InstallAssetMappings();
        Physicals::RegisterProps();
        Physicals::RegisterActorComponents();
        _cameras = Tech::Vexel::Testing::PlainGameCanvas();
        BedroomTutorial::Install();
        MonkeyInstructions::Reset();
        Flags = Engine::New<Tech::Fernwick::InGameFlagMemoryStore>();
        Client::Testing::RewardFlags::Install(Flags);
    }
    // The base goes first because it deletes the areas, which may still use the canvas, the flags
    // and the hooks. The hooks are static, so they are emptied afterwards to keep them out of the
    // next test.
    void TearDown() override {
        WorldFixture::TearDown();
        Tech::Vexel::GameCanvas::Reset();
        for (auto& camera : _cameras)
            Engine::SceneObject::Destroy(*camera);
        Client::Testing::RewardFlags::Install(nullptr);
        Bedroom::MakeTutorial() = nullptr;
        Bedroom::TutorialHoldsWardrobe() = nullptr;
        Bedroom::LockDoorway() = nullptr;
        Areas::Area::SpawnTrigger() = nullptr;
    }

    /// A bedroom loaded behind the hub, its doorways standing; its tutorial is not started.
    Bedroom& LoadBedroom() {
        MakeWorld();
        Enter(AreaNames::World);
        auto loading = Manager().PreLoadNextArea(AreaNames::Bedroom);
        EXPECT_TRUE(Areas::Testing::FramesUntil([&] { return loading->IsDeleted(); }));
        auto& bedroom = dynamic_cast<Bedroom&>(Manager().GetLoadedArea(AreaNames::Bedroom));
        EXPECT_TRUE(Areas::Testing::FramesUntil([&] { return Doorway(bedroom) != nullptr; }));
        return bedroom;
    }

    // Gives null while there is no doorway data, no trigger of that type for it, or a trigger not
    // yet instantiated. That lets LoadBedroom poll it frame by frame.
    static Physicals::DoorwayTrigger* Doorway(Bedroom& bedroom) {
        auto* data = bedroom.GetDoorwayToArea(AreaNames::World);
        auto* doorway =
            data ? dynamic_cast<Physicals::DoorwayTrigger*>(Physicals::Trigger::Of(bedroom, *data)) : nullptr;
        return doorway && doorway->IsInstatiated() ? doorway : nullptr;
    }

    // The lessons' types in queue order. Applied to a reference to a polymorphic object, typeid
    // gives the type of the lesson itself and not of its base, so each entry must point to a real
    // object.
    static std::vector<std::type_index> Queue(const Activities::UITutorial& tutorial) {
        std::vector<std::type_index> types;
        for (const auto& sequence : tutorial.SequenceList) {
            const auto& queued = *sequence.Get();
            types.emplace_back(typeid(queued));
        }
        return types;
    }

    void Set(std::initializer_list<InGameFlags> flags) {
        for (auto flag : flags)
            Flags->Set(flag, 1);
    }

    Engine::Ref<Tech::Fernwick::IInGameFlagStore> Flags;

private:
    std::vector<Engine::Ref<Engine::SceneObject>> _cameras;
};

} // namespace

TEST_F(BedroomTutorialTest, QueuesWhatTheChildHasStillToSeeAndTheWelcomeOnceARun) {
    auto& bedroom = LoadBedroom();
    // The bedroom made its own tutorial with its objects: a new child's first room.
    auto* first = bedroom.PublicTutorial();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(MonkeyInstructions::HasBeenAdded);
    EXPECT_EQ(Queue(*first),
              (std::vector<std::type_index>{typeid(MonkeyInstructions), typeid(OpeningWardrobe),
                                            typeid(ExitingBedroom), typeid(OpeningWardrobeToBuy)}));

    struct Case {
        const char* what;
        std::vector<InGameFlags> flags;
        std::vector<std::type_index> queued;
    };
    // The flags add up from case to case, as nothing clears the store. The last case therefore
    // also has the opened wardrobe from the one before, and the queue shrinks from three lessons
    // to two to none.
    const std::vector<Case> cases = {
        {"a later room of the same run",
         {},
         {typeid(OpeningWardrobe), typeid(ExitingBedroom), typeid(OpeningWardrobeToBuy)}},
        {"the wardrobe seen",
         {InGameFlags::BedroomTutorial_DidOpenWardrobe},
         {typeid(ExitingBedroom), typeid(OpeningWardrobeToBuy)}},
        {"everything seen and bought",
         {InGameFlags::BedroomTutorial_DidExitBedroom, InGameFlags::FittingTutorial_DidBuyOutfit},
         {}},
    };
    for (const auto& c : cases) {
        for (auto flag : c.flags)
            Flags->Set(flag, 1);
        auto tutorial = Engine::New<BedroomTutorial>(bedroom);
        // HasBeenAdded speaks of the newest tutorial only: true after the bedroom's own, false
        // after each of these. It is already false when the second case begins and still no
        // welcome is queued, so what Reset forgets is kept apart from it.
        EXPECT_FALSE(MonkeyInstructions::HasBeenAdded) << c.what;
        EXPECT_EQ(Queue(*tutorial), c.queued) << c.what;
        tutorial->Delete();
    }
    // A forgotten run welcomes again.
    MonkeyInstructions::Reset();
    auto again = Engine::New<BedroomTutorial>(bedroom);
    EXPECT_TRUE(MonkeyInstructions::HasBeenAdded);
    // Every flag from the cases is still set, so the welcome stands alone: it depends on the run
    // and not on the lessons already done.
    EXPECT_EQ(Queue(*again), std::vector<std::type_index>{typeid(MonkeyInstructions)});
    again->Delete();
    // The message is built only if the check fails, when the list has a first entry to show.
    EXPECT_TRUE(Errors.empty()) << Errors.front();
}

TEST_F(BedroomTutorialTest, TheWelcomeSaysHelloToANewChildAndHiToOneItKnows) {
    auto& bedroom = LoadBedroom();
    auto tutorial = Engine::New<BedroomTutorial>(bedroom);
    MonkeyInstructions::Reset();
    // The lesson is built directly rather than taken from the queue, so its choice of line can be
    // checked under both flag states.
    auto fresh = Engine::New<MonkeyInstructions>(*tutorial, bedroom);
    EXPECT_EQ(fresh->GetScriptIdsRegardCurrentStageQuest(),
              std::vector<int32_t>{MonkeyInstructions::WelcomeLine});
    Set({InGameFlags::MonkeyInstructions_MonkeyDidWelcome});
    auto known = Engine::New<MonkeyInstructions>(*tutorial, bedroom);
    EXPECT_EQ(known->GetScriptIdsRegardCurrentStageQuest(),
              std::vector<int32_t>{MonkeyInstructions::GreetingLine});
    tutorial->Delete();
}

TEST_F(BedroomTutorialTest, AskingForTheBuyingLessonAgainQueuesNoSecondCopy) {
    auto& bedroom = LoadBedroom();
    auto* tutorial = bedroom.PublicTutorial();
    ASSERT_NE(tutorial, nullptr);
    // With no flags set, the bedroom's tutorial already holds this lesson from its construction.
    // The two calls therefore make three requests in all, and one copy must remain.
    tutorial->AddOpeningWardrobeToBuy();
    tutorial->AddOpeningWardrobeToBuy();
    int buying = 0;
    for (const auto& type : Queue(*tutorial))
        buying += type == typeid(OpeningWardrobeToBuy);
    EXPECT_EQ(buying, 1);
}

TEST_F(BedroomTutorialTest, LockingTheRoomLocksItsDoorToTheWorldAndANewRoomIsOpen) {
    auto& bedroom = LoadBedroom();
    auto* doorway = Doorway(bedroom);
    ASSERT_NE(doorway, nullptr);
    EXPECT_FALSE(bedroom.Locked());
    EXPECT_FALSE(doorway->DoorLocked);
    // One call governs both the door and the wardrobe, and unlocking has to release both again.
    bedroom.SetLocked(true);
    EXPECT_TRUE(doorway->DoorLocked);
    EXPECT_TRUE(bedroom.WardrobeLocked());
    bedroom.SetLocked(false);
    EXPECT_FALSE(doorway->DoorLocked);
    EXPECT_FALSE(bedroom.WardrobeLocked());
}

TEST_F(BedroomTutorialTest, GoingOutBeforeTheDoorLessonMarksItDoneAtOnce) {
    // Set before loading, so the wardrobe lesson is left out and the door lesson comes directly
    // after the welcome.
    Set({InGameFlags::BedroomTutorial_DidOpenWardrobe});
    auto& bedroom = LoadBedroom();
    auto* tutorial = bedroom.PublicTutorial();
    ASSERT_NE(tutorial, nullptr);
    // As the room is entered the door lesson is tied to its doorway, queued behind the welcome.
    tutorial->Instantiate();
    auto* exiting = dynamic_cast<ExitingBedroom*>(tutorial->GetSequence(typeid(ExitingBedroom)));
    ASSERT_NE(exiting, nullptr);
    // Using the door takes the lesson out of the tutorial's queue. This reference keeps the object
    // alive so that its interrupted state can still be read.
    Engine::Ref<ExitingBedroom> kept(exiting);
    // While the welcome runs, the wardrobe stays shut.
    EXPECT_TRUE(tutorial->RunningSequence<MonkeyInstructions>());
    EXPECT_TRUE(bedroom.WardrobeLocked());
    auto* welcome = dynamic_cast<MonkeyInstructions*>(tutorial->SequenceCurrent.Get());
    ASSERT_TRUE(welcome && welcome->PhysicalMonkey);
    // The event needs an actor, and the welcome's monkey is one already standing in the room.
    auto& someone = *welcome->PhysicalMonkey;
    auto* doorway = Doorway(bedroom);
    ASSERT_NE(doorway, nullptr);
    doorway->OnInteract.Raise(someone);
    EXPECT_EQ(Flags->GetValue(InGameFlags::BedroomTutorial_DidExitBedroom, 0), 1);
    EXPECT_TRUE(kept->IsInterrupted());
    EXPECT_EQ(tutorial->GetSequence(typeid(ExitingBedroom)), nullptr);
    // Tied once: a second use finds nothing to cancel.
    Flags->Set(InGameFlags::BedroomTutorial_DidExitBedroom, 0);
    doorway->OnInteract.Raise(someone);
    EXPECT_EQ(Flags->GetValue(InGameFlags::BedroomTutorial_DidExitBedroom, 0), 0);
}
