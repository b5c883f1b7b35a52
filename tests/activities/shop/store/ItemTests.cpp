/*
 * Tests the stock on a shelf: how a word's items wiggle, and how a taken item is replaced. The
 * fixture loads the tracker's masters, builds a shelf by hand and lets the tracker fill its
 * positions, so each test starts with three items standing. The tests then step time and compare
 * positions, counts and effects before and after each delay.
 */
#include "ShopStage.h"

#include "activities/shop/ItemTracker.h"
#include "activities/shop/OrvaneMartActivitySettings.h"
#include "activities/shop/levelgen/GridPiece.h"

#include "AnimationTables.h"
#include "app/services/Layers.h"
#include "curriculum/objects/CurriculumObjects.h"
#include "world/actors/ActorComponents.h"
#include "world/actors/Effect.h"

#include "engine/scene/FrameHelper.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

namespace Client::Activities::OrvaneMart::Testing {
namespace {

/// One shelf of three item positions holding the one word of the play, from the baked
/// templates.
class Items : public StageTest {
protected:
    void SetUp() override {
        StageTest::SetUp();
        Client::FMOD::RegisterAnimationTables();
        Client::Physicals::RegisterActorComponents();
        Client::LayersUtility::DefineNames();
        RegisterLevelGenComponentKinds();
        // The word and its count of three share an index in the two lists, and three matches the
        // shelf's positions. The last argument answers with a null reference, so no word assets
        // are used.
        tracker = Engine::New<ItemTracker>(
            *_stage,
            std::vector<ItemWordRef>{Engine::New<Orvane::Curriculum::Data::Objects::CurriculumWord>()},
            std::vector<int32_t>{3},
            [](size_t) { return Engine::Ref<GameWorld::Learning::Assets::WordAssets>(); });
        ASSERT_TRUE(LoadMasters());
        // The shelf is made outside the stage, so deleting the stage does not cover it and
        // `TearDown` destroys it by hand, after the stage.
        _shelf = Engine::SceneObject::Create("Shelf");
        auto& piece = _shelf->AddComponent<GridPiece>();
        for (float x : {-0.4f, 0.0f, 0.4f}) {
            auto position = Engine::SceneObject::Create("ItemPosition", _shelf.Get());
            position->GetTransform().SetPosition({x, 1, 0});
            piece.ItemPositions.emplace_back(position.Get());
        }
        // The tracker gets a weak reference; the piece itself belongs to the shelf.
        tracker->SpawnItems({Engine::Weak<GridPiece>(&piece)});
    }
    void TearDown() override {
        StageTest::TearDown();
        Engine::SceneObject::DestroyImmediate(*_shelf);
    }

    /// The puffs standing in the store now.
    std::vector<Client::Physicals::Effect*> Puffs() const {
        // The stage lists masters beside their clones, so an effect counts only if it is a clone,
        // is not deleted and has a scene node. The pointers are for use before the next frame.
        std::vector<Client::Physicals::Effect*> puffs;
        for (const auto& physical : _stage->Physicals())
            if (auto* effect = dynamic_cast<Client::Physicals::Effect*>(physical.Get());
                effect && effect->IsClone() && !effect->IsDeleted() && effect->HasSceneNode())
                puffs.push_back(effect);
        return puffs;
    }

    Engine::Ref<ItemTracker> tracker;

private:
    Engine::Ref<Engine::SceneObject> _shelf;
};

TEST_F(Items, AWordsItemsWiggleOnceWhenShownAndSettleBack) {
    auto items = tracker->AllItems();
    ASSERT_EQ(items.size(), 3u);
    ASSERT_EQ(tracker->WordRoots().size(), 1u);
    // At rest the holder has local scale 1 and local position 0. The small margins keep rounding
    // from counting as movement.
    auto moved = [](ItemContainer& item) {
        const auto& holder = item.ItemHolder()->GetTransform();
        return glm::distance(holder.LocalScale(), glm::vec3(1)) > 0.02f ||
               glm::distance(holder.LocalPosition(), glm::vec3(0)) > 0.01f;
    };
    Wait(0.5f);
    for (auto* item : items)
        EXPECT_FALSE(moved(*item)) << "goods rest on their shelf";

    tracker->WordRoots()[0].WiggleAllItems(*tracker);
    // Looks at 0.2 s, while the wiggle is under way, and then at 1.2 s, when it must be over.
    Wait(0.2f);
    for (auto* item : items)
        EXPECT_TRUE(moved(*item)) << "every item of the word wiggles";
    Wait(1.0f);
    for (auto* item : items)
        EXPECT_FALSE(moved(*item)) << "and comes back to rest";
}

TEST_F(Items, ATakenItemIsReplacedWithAPuffOfStarsOnceItsDelayIsUp) {
    auto items = tracker->AllItems();
    ASSERT_EQ(items.size(), 3u);
    EXPECT_TRUE(Puffs().empty()) << "the first stock comes with no puff";
    tracker->InitialiseCollectionEvents();
    // Copied now, because the item it comes from is about to be taken away.
    const glm::vec3 at = items[1]->Position();

    // It reaches the basket: its place stays empty for the delay, then a new box comes.
    items[1]->OnCollectEnd.Raise(0);
    // No frame has run since the event, so the item must leave the list at once.
    EXPECT_EQ(tracker->AllItems().size(), 2u);
    // The two waits straddle the delay: the first ends 0.2 s before it is up, the second about 0.2
    // s after.
    Wait(OrvaneMartActivitySettings::ItemRespawnTime - 0.2f);
    EXPECT_EQ(tracker->AllItems().size(), 2u);
    EXPECT_TRUE(Puffs().empty());
    Wait(0.4f);
    // The list is fetched again because the earlier one still names the item that was taken. The
    // new item must stand at the same index, 1.
    auto restocked = tracker->AllItems();
    ASSERT_EQ(restocked.size(), 3u);
    EXPECT_NEAR(glm::distance(restocked[1]->Position(), at), 0.0f, 1e-4f);
    ASSERT_EQ(restocked[1]->Item()->TargetWord, 0u) << "the same word comes back";
    auto puffs = Puffs();
    ASSERT_EQ(puffs.size(), 1u);
    EXPECT_NEAR(glm::distance(puffs[0]->Position(), at), 0.0f, 1e-4f);
    // The puff goes once its particles have died out.
    Wait(2.5f);
    EXPECT_TRUE(Puffs().empty());
}

} // namespace
} // namespace Client::Activities::OrvaneMart::Testing
