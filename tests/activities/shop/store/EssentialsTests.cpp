/*
 * Runs the store's fixed pieces on a stage with physics: the counter, entryway and exit, the
 * doors, the timelines and the baskets. The fixture registers what the masters need, makes the
 * essentials and a BasketManager that takes its places from them, then loads and instantiates. The
 * tests move bodies, start timelines or take baskets, let time pass with Wait or Frame, and read
 * the state back. Door and basket checks rest on elapsed time, so their waits add up from one step
 * to the next.
 */
#include "ShopStage.h"

#include "activities/shop/OrvaneMartEssentials.h"
#include "activities/shop/ShopItems.h"
#include "activities/shop/levelgen/GridPiece.h"

#include "AnimationTables.h"
#include "app/services/Layers.h"
#include "app/widgets/WidgetComponents.h"
#include "world/timeline/CutsceneTracks.h"

#include "framework/flow/Coroutine.h"
#include "framework/scene/Scope.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/FrameHelper.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/timeline/PlayableDirector.h"

#include <gtest/gtest.h>

namespace Client::Activities::OrvaneMart::Testing {
namespace {

class Essentials : public StageTest {
protected:
    void SetUp() override {
        StageTest::SetUp();
        _simulatesPhysics = true;
        // Component kinds, animation tables, track kinds and layer names are registered before
        // LoadMasters and Instantiate, so that they are known by the time anything is built from
        // them.
        Client::UiExtensions::RegisterWidgetComponents();
        Client::FMOD::RegisterAnimationTables();
        Client::Timeline::RegisterTrackKinds();
        Client::LayersUtility::DefineNames();
        RegisterLevelGenComponentKinds();
        _shell = Engine::New<OrvaneMartEssentials>(*_stage);
        // The two functions below hold the essentials weakly, so the manager does not keep them
        // alive. If they are gone, it gets no place and a null spawn point.
        Engine::Weak<OrvaneMartEssentials> weak(_shell.Get());
        _baskets = Engine::New<BasketManager>(
            *_stage,
            [weak]() -> BasketManager::Place {
                // The point is looked up on each call, so the place given follows the entryway
                // when it moves. Missing essentials and a missing point both end in nullopt.
                auto* point = weak.Get() ? weak->BasketLocation() : nullptr;
                return point ? BasketManager::Place(std::make_pair(point->Position(), point->Rotation()))
                             : std::nullopt;
            },
            [weak]() -> Engine::Transform* { return weak.Get() ? weak->BasketSpawn() : nullptr; });
        ASSERT_TRUE(LoadMasters());
        _shell->Instantiate();
    }
    void TearDown() override {
        for (auto& object : _objects)
            Engine::SceneObject::DestroyImmediate(*object);
        _objects.clear();
        StageTest::TearDown();
    }

    /// A body of the given layer standing where the doors are, or far from them.
    Engine::SceneObject& Walker(const char* name, Client::Layers layer) {
        auto object = Engine::SceneObject::Create(name);
        // Parked far from the doors until a test moves it.
        object->GetTransform().SetPosition({0, 0, 30});
        object->AddComponent<Engine::CapsuleCollider>();
        object->SetLayer(static_cast<int>(layer));
        // The stored reference keeps the object alive, so the plain reference returned stays valid
        // until TearDown.
        _objects.push_back(object);
        return *object;
    }
    // Worked out anew on each call from where the entryway stands. The offset is along the world's
    // axes, so it would not turn with the entryway.
    glm::vec3 Doorway() const { return _shell->Entryway()->Position() + glm::vec3(0, 0.5f, -0.45f); }

    Engine::Ref<OrvaneMartEssentials> _shell;
    Engine::Ref<BasketManager> _baskets;
    std::vector<Engine::Ref<Engine::SceneObject>> _objects;
};

TEST_F(Essentials, ThePiecesAreTheCounterTheEntrywayAndTheExitInThatOrder) {
    auto pieces = _shell->AllEssentialPieces();
    ASSERT_EQ(pieces.size(), 3u);
    EXPECT_EQ(pieces[0], _shell->GetEssentialPiece(EssentialPiece::RegisterCounter));
    EXPECT_EQ(pieces[1], _shell->GetEssentialPiece(EssentialPiece::Entryway));
    EXPECT_EQ(pieces[2], _shell->GetEssentialPiece(EssentialPiece::Exit));
    EXPECT_EQ(pieces[0]->Name(), "RegisterCounter");
    EXPECT_EQ(pieces[1]->Name(), "Entryway");
    EXPECT_EQ(pieces[2]->Name(), "Exit");
    // Values just past either end of the three pieces must give null rather than reach outside
    // them.
    EXPECT_EQ(_shell->GetEssentialPiece(static_cast<EssentialPiece>(3)), nullptr);
    EXPECT_EQ(_shell->GetEssentialPiece(static_cast<EssentialPiece>(-1)), nullptr);
    for (const char* timeline :
         {"IntroTimeline", "CustomerEntranceTimeline", "OutfitSwapTutorialTimeline",
          "QuickSwapOutfitTimeline", "MainCameraToShopkeeperTimeline", "ShopkeeperToMainCameraTimeline"}) {
        auto* director = _shell->Director(timeline);
        ASSERT_NE(director, nullptr) << timeline;
        EXPECT_TRUE(director->Asset()) << timeline << " has its timeline";
    }
}

TEST_F(Essentials, TheDoorsOpenForWhoeverWalksAndCloseHalfASecondAfterTheLastHasGone) {
    // The floor and the fittings never open them, however near they stand.
    auto& floor = Walker("floor", Client::Layers::GROUND);
    auto& child = Walker("child", Client::Layers::Player);
    auto& customer = Walker("customer", Client::Layers::INTERACT);
    // The floor stays in the doorway for the rest of the test, so the later closings also show
    // that it does not hold the doors open.
    floor.GetTransform().SetPosition(Doorway());
    Wait(0.2f);
    EXPECT_FALSE(_shell->DoorOpen());

    child.GetTransform().SetPosition(Doorway());
    Wait(0.1f);
    EXPECT_TRUE(_shell->DoorOpen());
    child.GetTransform().SetPosition({0, 0, 30});
    Wait(0.3f);
    EXPECT_TRUE(_shell->DoorOpen()) << "the doors wait a moment before they close";
    // A customer coming in while they wait does not call the close off: they still close when
    // the half second the child's leaving started is up.
    customer.GetTransform().SetPosition(Doorway());
    Wait(0.1f);
    EXPECT_TRUE(_shell->DoorOpen());
    // By now 0.3 + 0.1 + 0.2 = 0.6 seconds have passed since the child left, so the doors have
    // shut even though the customer still stands in the doorway.
    Wait(0.2f);
    EXPECT_FALSE(_shell->DoorOpen());

    // A second leaving starts the wait again rather than adding another close.
    child.GetTransform().SetPosition(Doorway());
    Wait(0.1f);
    customer.GetTransform().SetPosition({0, 0, 30});
    Wait(0.3f);
    child.GetTransform().SetPosition({0, 0, 30});
    // It is now 0.6 seconds since the customer left but 0.3 since the child did, so the doors are
    // still open. Another 0.25 makes 0.55 after the child, and they are shut.
    Wait(0.3f);
    EXPECT_TRUE(_shell->DoorOpen()) << "the first close was called off by the second leaving";
    Wait(0.25f);
    EXPECT_FALSE(_shell->DoorOpen());
}

TEST_F(Essentials, EachTimelineCallsTheGameBackThroughItsSignal) {
    int prompts = 0, outfits = 0, entrances = 0;
    _shell->onTutorialPromptTriggered.Add([&] { ++prompts; });
    _shell->onOutfitChangeTriggered.Add([&] { ++outfits; });
    _shell->onCustomerEntranceTriggered.Add([&] { ++entrances; });

    // The greeting asks once and then waits on the answer until it is stopped.
    auto intro = _shell->PlayIntroTimeline();
    Wait(6.0f);
    EXPECT_EQ(prompts, 1);
    EXPECT_FALSE(intro->IsDeleted()) << "the greeting waits for the answer";
    _shell->CancelIntroTimeline();
    // The cancelled greeting is given one frame before it is expected to be gone.
    Frame();
    EXPECT_TRUE(intro->IsDeleted());

    // Pointers to member functions let one loop play all five. Each is played to its end before
    // the next starts, with a limit of 600 frames so that one that never ends fails instead of
    // hanging.
    for (auto play :
         {&OrvaneMartEssentials::PlayQuickSwapOutfitTimeline,
          &OrvaneMartEssentials::PlaySwapOutfitTutorialTimeline,
          &OrvaneMartEssentials::PlayCustomerEntranceTimeline, &OrvaneMartEssentials::TransitionToShopkeeper,
          &OrvaneMartEssentials::TransitionToMainCamera}) {
        auto playing = ((*_shell).*play)();
        for (int frame = 0; frame < 600 && !playing->IsDeleted(); ++frame)
            Frame();
        EXPECT_TRUE(playing->IsDeleted()) << "every other timeline ends by itself";
    }
    // Both outfit timelines raise the same signal, which makes two. The camera transitions raise
    // none of the three, and the one prompt is still the greeting's.
    EXPECT_EQ(outfits, 2);
    EXPECT_EQ(entrances, 1);
    EXPECT_EQ(prompts, 1);
}

TEST_F(Essentials, TheNextCustomerWaitsUntilTheNextBasketHasGrownIn) {
    _baskets->SpawnBasket();
    ASSERT_TRUE(_baskets->BasketReady());
    // The first basket stands in the stand's spawn point and goes where the entryway goes.
    _shell->Entryway()->SetPosition({4, 0, -6});
    auto* spawn = _shell->BasketSpawn();
    ASSERT_TRUE(_baskets->BasketLocation());
    EXPECT_NEAR(glm::distance(_baskets->BasketLocation()->first, _shell->BasketLocation()->Position()), 0.0f,
                1e-4f);

    // Taking the basket leaves the stand empty and starts the wait for the next; until that one is
    // ready, TakeBasket gives null.
    Basket* first = _baskets->TakeBasket();
    ASSERT_NE(first, nullptr);
    EXPECT_NEAR(glm::distance(first->Position(), spawn->Position()), 0.0f, 1e-4f);
    EXPECT_FALSE(_baskets->BasketReady());
    EXPECT_EQ(_baskets->TakeBasket(), nullptr) << "a second customer arriving with the first waits";
    Wait(2.1f);
    EXPECT_FALSE(_baskets->BasketReady()) << "the next basket is still growing in";
    // Together with the wait before it this makes 2.45 seconds, so the next basket must become
    // ready between 2.1 and 2.45 seconds after the first was taken.
    Wait(0.35f);
    ASSERT_TRUE(_baskets->BasketReady());
    Basket* second = _baskets->TakeBasket();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_NEAR(glm::distance(second->Position(), spawn->Position()), 0.0f, 1e-4f);
    EXPECT_NEAR(second->GetTransform().LocalScale().x, first->GetTransform().LocalScale().x, 1e-4f)
        << "it grows to the first basket's size";
}

} // namespace
} // namespace Client::Activities::OrvaneMart::Testing
