#include "activities/shop/OrvaneMartEssentials.h"

#include "AnimationTables.h"
#include "app/services/Layers.h"
#include "app/services/StorageFixture.h"
#include "app/widgets/WidgetComponents.h"
#include "support/content/TestContent.h"
#include "support/content/TestMappings.h"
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

#include <chrono>
#include <thread>

namespace Client::Activities::OrvaneMart::Testing {
namespace {

class Stage : public Tech::Vexel::Scope {
protected:
    void CreatePhysicals() override {}
};

class Essentials : public testing::Test {
protected:
    void SetUp() override {
        _storage.Use();
        Client::Testing::MountTestAssets();
        Client::Testing::RegisterEngineKinds();
        Client::Testing::InstallAssetMappings();
        Client::UiExtensions::RegisterWidgetComponents();
        Client::FMOD::RegisterAnimationTables();
        Client::Timeline::RegisterTrackKinds();
        Client::LayersUtility::DefineNames();
        _stage = Engine::New<Stage>();
        _shell = Engine::New<OrvaneMartEssentials>(*_stage);
        Engine::Ref<OrvaneMartEssentials> shell = _shell;
        _stage->NewCoroutine([shell] { return shell->Load(); });
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!_shell->IsLoaded() && std::chrono::steady_clock::now() < until) {
            Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        ASSERT_TRUE(_shell->IsLoaded());
        _shell->Instantiate();
    }
    void TearDown() override {
        for (auto& object : _objects)
            Engine::SceneObject::DestroyImmediate(*object);
        _objects.clear();
        _stage->Delete();
        Frame();
        Engine::Physics::Reset();
        _storage.Release();
    }

    static void Frame(float seconds = 1.0f / 60.0f) {
        Tech::Flow::Transient::DeltaTimeMS = seconds * 1000.0f;
        Tech::Flow::Transient::StepAll();
        Engine::Testing::Frame(seconds);
        Engine::Physics::Simulate(seconds);
    }
    static void Wait(float seconds) {
        for (float t = 0; t < seconds; t += 1.0f / 60.0f)
            Frame();
    }

    /// A body of the given layer standing where the doors are, or far from them.
    Engine::SceneObject& Walker(const char* name, Client::Layers layer) {
        auto object = Engine::SceneObject::Create(name);
        object->GetTransform().SetPosition({0, 0, 30});
        object->AddComponent<Engine::CapsuleCollider>();
        object->SetLayer(static_cast<int>(layer));
        _objects.push_back(object);
        return *object;
    }
    glm::vec3 Doorway() const { return _shell->Entryway()->Position() + glm::vec3(0, 0.5f, -0.45f); }

    Client::Testing::FreshStorage _storage;
    Engine::Ref<Stage> _stage;
    Engine::Ref<OrvaneMartEssentials> _shell;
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
    Wait(0.2f);
    EXPECT_FALSE(_shell->DoorOpen());

    // A second leaving starts the wait again rather than adding another close.
    child.GetTransform().SetPosition(Doorway());
    Wait(0.1f);
    customer.GetTransform().SetPosition({0, 0, 30});
    Wait(0.3f);
    child.GetTransform().SetPosition({0, 0, 30});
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
    Frame();
    EXPECT_TRUE(intro->IsDeleted());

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
    EXPECT_EQ(outfits, 2);
    EXPECT_EQ(entrances, 1);
    EXPECT_EQ(prompts, 1);
}

} // namespace
} // namespace Client::Activities::OrvaneMart::Testing
