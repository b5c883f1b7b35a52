// The mystery box and the reward item stand on their baked templates, bound to their layouts.
#include "world/areas/WorldFixture.h"

#include "world/props/ItemReward.h"
#include "world/props/Physicals2D.h"
#include "world/props/RewardsBox.h"

#include "layouts/MindfulnessMemoryVideoAndJigsaw.h"

#include "engine/animation/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

using namespace Client::Physicals;

namespace {

// An empty scope to own the props. It makes no physicals itself, so what loads in it is what a
// test puts there.
class Stage : public Tech::Vexel::Scope {
protected:
    void CreatePhysicals() override {}
};

class RewardsTest : public Client::Areas::Testing::WorldFixture {
protected:
    // Brings a prop from made to standing: it loads within the stage, is instantiated at a fixed
    // place, and gets one frame before the caller looks at its layout.
    template <class T>
    void Stand(T& physical) {
        // A scope still in its loading phase loads what was made in it by itself.
        if (!stage->InLoadingPhase()) {
            // The coroutine runs on after this block, so it holds a counted reference of its own
            // to the prop.
            Engine::Ref<T> loading(&physical);
            stage->NewCoroutine([loading]() { return loading->Load(); });
        }
        // A recorded error ends the wait too, so a failed load is reported below with its message
        // and not as a timeout.
        ASSERT_TRUE(Client::Areas::Testing::FramesUntil([&] {
            return physical.IsLoaded() || !Errors.empty();
        })) << "it did not load";
        // The wait has succeeded, so a prop that is still not loaded means an error was recorded,
        // and front() has something to print.
        ASSERT_TRUE(physical.IsLoaded()) << Errors.front();
        physical.Instantiate(glm::vec3(1, 0, 2));
        Client::Areas::Testing::Frame();
    }

    void TearDown() override {
        // The stage goes first, while the world set up by the base fixture is still there.
        stage->Delete();
        WorldFixture::TearDown();
    }

    Engine::Ref<Stage> stage = Engine::New<Stage>();
};

} // namespace

TEST_F(RewardsTest, TheBoxStandsWithItsLidAndCentreAndOpensFromAfarOnlyWhenAsked) {
    auto box = Engine::New<RewardsBox>(*stage);
    Stand(*box);
    auto* layout = box->GetLayout();
    ASSERT_NE(layout, nullptr);
    ASSERT_NE(layout->GMPresentAnimator.Get(), nullptr);
    ASSERT_NE(layout->BoxTopTransform.Get(), nullptr);
    ASSERT_NE(layout->BoxCentreTransform.Get(), nullptr);
    EXPECT_GT(layout->BoxTopTransform->Position().y, box->Position().y) << "the lid is on top";
    EXPECT_FALSE(box->Colliders.empty()) << "a tap finds it";
    EXPECT_FALSE(box->InteractAtDistance());
    box->SetInteractableAtRange(true);
    EXPECT_TRUE(box->InteractAtDistance());
    // It pops up and then waits, bobbing.
    EXPECT_TRUE(Client::Areas::Testing::FramesUntil(
        [&] { return layout->GMPresentAnimator->GetCurrentAnimatorStateInfo(0).name == "Idle"; }));
    EXPECT_TRUE(Errors.empty()) << Errors.front();
}

TEST_F(RewardsTest, TheRewardItemsParticlesGoOnTheDefaultLayer) {
    auto item = Engine::New<ItemReward>(*stage);
    Stand(*item);
    auto* layout = item->GetLayout();
    ASSERT_NE(layout, nullptr);
    // The count is asserted before the loops, which would pass on an empty list.
    ASSERT_EQ(layout->RewardParticlesSceneNodes.size(), 3u);
    for (auto& node : layout->RewardParticlesSceneNodes)
        node->SetLayer(5);
    item->SetToDefaultLayer();
    // The nodes were moved to layer 5 beforehand, so a match here comes from SetToDefaultLayer and
    // not from the layer baked into the template.
    for (auto& node : layout->RewardParticlesSceneNodes)
        EXPECT_EQ(node->Layer(), ItemReward::DefaultLayer) << node->Name();
    EXPECT_NE(layout->RewardsImageSpriteRenderer.Get(), nullptr);
    EXPECT_TRUE(Errors.empty()) << Errors.front();
}

TEST_F(RewardsTest, ATwoDimensionalObjectWrapsWhatStandsAndRaisesOnlyWhatOthersRaise) {
    auto object = Engine::SceneObject::Create("Card");
    // Built from a scene object, the wrapper uses that very object and has no mould key; built
    // from a key, as below, it reports that key.
    auto generic = Engine::New<PhysicalGeneric2D>(*stage, *object, true);
    EXPECT_EQ(&generic->SceneNode(), object.Get());
    EXPECT_FALSE(generic->MouldKey());
    EXPECT_EQ(Engine::New<PhysicalGeneric2D>(*stage, Tech::Vexel::Assets::AssetKey("a.mould"))->MouldKey(),
              Tech::Vexel::Assets::AssetKey("a.mould"));
    auto tappable = Engine::New<Interactable2D>(*object, *stage, true);
    int clicks = 0;
    tappable->OnClick.Add([&] { ++clicks; });
    tappable->OnClick.Raise();
    EXPECT_EQ(clicks, 1);
    generic->Delete();
    tappable->Delete();
    // Destruction may be put off to the end of a frame, so one passes before the object is
    // checked.
    Client::Areas::Testing::Frame();
    EXPECT_FALSE(object->IsDestroyed()) << "the scene keeps the object it wrapped";
    // Neither wrapper destroyed the object, so the test that created it has to.
    Engine::SceneObject::DestroyImmediate(*object);
}
