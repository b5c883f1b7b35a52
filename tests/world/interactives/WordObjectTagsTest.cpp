/*
 * Checks the name tags of the hub's word objects: one master tag is loaded but never placed, and
 * each object wears a clone of it. PlacedHub brings the hub to the state the tests start from,
 * with as many objects as there are spots, and MasterTags counts the masters left in the active
 * scopes. The world has to be made before PlacedHub is called, and Clear must take the master and
 * the objects' tags away.
 */
#include "world/areas/WorldFixture.h"
#include "world/interactives/DynamicInteractable.h"
#include "world/interactives/InteractiveWorldController.h"
#include "world/npcs/NameTags.h"

#include "app/widgets/WidgetComponents.h"
#include "framework/scene/Scope.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

#include <set>

using namespace Client::Areas;
using namespace Client::Areas::Testing;
using Client::InteractiveWorld::InteractiveWorldController;
using Client::Physicals::InteractiveObjectNameTag;

namespace {

class WordObjectTags : public WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        Client::UiExtensions::RegisterWidgetComponents();
        InteractiveWorldController::Install();
    }

    /// Waits until the hub's word spots all hold their objects.
    InteractiveWorldController& PlacedHub() {
        if (!InteractiveWorldController::Current())
            Enter(AreaNames::World);
        auto* world = Manager().WorldInstance();
        const size_t spots = world->Data().InteractiveObjects.size();
        // EXPECT is used because ASSERT returns without a value and so does not compile in a
        // function that returns a reference.
        EXPECT_GT(spots, 1u);
        EXPECT_TRUE(FramesUntil(
            [&] {
                // Current() is asked anew on each pass and may be null until the hub has its
                // controller, hence the test before the sizes are compared.
                auto* controller = InteractiveWorldController::Current();
                return controller && controller->Interactables().size() == spots;
            },
            900));
        return *InteractiveWorldController::Current();
    }

    /// Master name tags of word objects standing in any active scope.
    static int MasterTags() {
        // A master is a tag that is neither deleted nor placed in the scene; the placed clones
        // fail the last condition and are not counted.
        int masters = 0;
        for (auto* scope : Tech::Vexel::Scope::ActiveScopes())
            if (!scope->IsDeleted())
                for (const auto& physical : scope->Physicals())
                    masters += dynamic_cast<InteractiveObjectNameTag*>(physical.Get()) &&
                                       !physical->IsDeleted() && !physical->IsInstatiated()
                                   ? 1
                                   : 0;
        return masters;
    }
};

TEST_F(WordObjectTags, EveryWordObjectWearsItsOwnCloneOfTheOneLoadedTag) {
    MakeWorld();
    auto& controller = PlacedHub();
    ASSERT_TRUE(controller.NameTagMaster);
    EXPECT_TRUE(controller.NameTagMaster->IsLoaded()) << "the master is loaded, never placed";
    EXPECT_EQ(MasterTags(), 1);
    std::set<InteractiveObjectNameTag*> tags;
    for (const auto& object : controller.Interactables()) {
        auto* tag = object->NameTag();
        ASSERT_TRUE(tag) << object->Word();
        EXPECT_TRUE(tag->IsInstatiated());
        EXPECT_NE(tag, controller.NameTagMaster.Get());
        // The tag hangs beside the object under their common parent, not beneath the object.
        EXPECT_EQ(tag->GetTransform().Parent(), object->GetTransform().Parent()) << "on the holder";
        EXPECT_GT(tag->GetTransform().LocalPosition().y, 1.0f) << "over the object";
        tags.insert(tag);
    }
    EXPECT_EQ(tags.size(), controller.Interactables().size());
    EXPECT_TRUE(Errors.empty()) << Errors.front();
}

TEST_F(WordObjectTags, ClearTakesTheMasterTagAwaySoVisitsLeaveNoneBehind) {
    MakeWorld();
    auto& controller = PlacedHub();
    // Weak references, so that the test does not itself keep the master or the tag alive past
    // Clear.
    Engine::Weak<InteractiveObjectNameTag> master(controller.NameTagMaster.Get());
    auto object = controller.Interactables().front();
    Engine::Weak<InteractiveObjectNameTag> tag(object->NameTag());
    controller.Clear();
    EXPECT_FALSE(controller.NameTagMaster);
    // Clear empties the controller's field, yet the tag itself must still exist here, marked as
    // deleted.
    ASSERT_TRUE(master.Get());
    EXPECT_TRUE(master.Get()->IsDeleted());
    EXPECT_TRUE(!tag.Get() || tag.Get()->IsDeleted()) << "an object's tag goes with it";
    Frame();
    EXPECT_EQ(MasterTags(), 0);

    // Out of the hub and back: one master again, not two.
    Enter(AreaNames::Bedroom);
    Enter(AreaNames::World);
    PlacedHub();
    EXPECT_EQ(MasterTags(), 1);
}

} // namespace
