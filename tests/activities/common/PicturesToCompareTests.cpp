/*
 * Checks four spot-the-difference pictures from the mounted content against the list of
 * differences each one carries. For each key a scope creates the picture, frames are stepped until
 * the scope has loaded, and the picture is instantiated so that its root's container can be read.
 * Each listed difference must resolve to two distinct objects, both with a tappable area and a
 * circle that starts unfilled. The layout and container types are registered before the first
 * picture is created.
 */
#include "activities/common/DifferenceContainer.h"
#include "activities/common/SceneItemLayout.h"

#include "ContentFixture.h"

#include "assets/Activities.h"
#include "framework/flow/Flow.h"
#include "framework/scene/PhysicalGeneric.h"
#include "framework/scene/Scope.h"

#include "engine/scene/FrameHelper.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

#include <gtest/gtest.h>

namespace {

using Client::Activities::Common::DifferenceContainer;
using Keys = Client::Assets::Activities::DigitalActivities::Find5::Scenes;

class Table : public Tech::Vexel::Scope {
public:
    explicit Table(Keys key) : _key(key) {}
    Engine::Ref<Tech::Vexel::PhysicalGeneric> Picture;

protected:
    void CreatePhysicals() override {
        Picture = Engine::New<Tech::Vexel::PhysicalGeneric>(*this, Tech::Vexel::Assets::AssetKey(_key));
    }
    bool ShouldShowLoadingIcon() const override { return false; }

private:
    Keys _key;
};

TEST(PicturesToCompare, EachDifferenceNamesAPlaceOfBothPicturesThatTakesATapAndHasACircle) {
    ActivityTests::MountContent();
    Client::Activities::Common::SceneItemLayout::Register();
    DifferenceContainer::Register();
    const std::pair<Keys, size_t> pictures[] = {
        {Keys::PetShopSpot, 6}, {Keys::SkyRoadWaterSpot, 5}, {Keys::SnowFunSpot, 5}, {Keys::WeatherSpot, 5}};
    for (const auto& [key, count] : pictures) {
        auto table = Engine::New<Table>(key);
        // Each round lets the asset store finish, runs a frame and steps the transients. The limit
        // of 60 rounds makes a picture that never loads fail the assertion below instead of
        // hanging the run.
        for (int i = 0; i < 60 && table->IsLoading(); ++i) {
            Engine::AssetStore::WaitIdle();
            Engine::Testing::Frame();
            Tech::Flow::Transient::StepAll();
        }
        ASSERT_FALSE(table->IsLoading());
        table->Picture->Instantiate();
        auto& root = table->Picture->SceneNode();
        auto* container = root.GetComponent<DifferenceContainer>();
        ASSERT_TRUE(container) << root.Name();
        ASSERT_EQ(container->Differences.size(), count) << root.Name();
        for (const auto& difference : container->Differences) {
            auto [left, right] = container->Resolve(difference);
            for (auto* side : {left, right}) {
                // This has to be an ASSERT, because the next line dereferences what Find returned.
                ASSERT_TRUE(side->Find("SelectableArea")) << side->Name();
                EXPECT_TRUE(side->Find("SelectableArea")->GetComponent<Engine::UI::Button>()) << side->Name();
                auto* circle = side->Find("Circle");
                ASSERT_TRUE(circle && circle->GetComponent<Engine::UI::Image>()) << side->Name();
                EXPECT_EQ(circle->GetComponent<Engine::UI::Image>()->FillAmount(), 0)
                    << "closed until spotted";
            }
            EXPECT_NE(left, right);
        }
        // A path that names nothing is an error, not an empty place.
        EXPECT_THROW(container->Resolve({"Left/Nothing", "Right/Pet"}), Engine::InvalidOperationError);
        // Deleted and freed inside the loop, so one picture is gone before the next key is loaded.
        table->Delete();
        Engine::Object::FreePending();
    }
}

} // namespace
