/*
 * Checks that a doorway and its door follow the visibility of the area they belong to. The fixture
 * registers the props, finds the doorways among an area's physicals, waits until they and their
 * doors are instantiated, and then reads the active state of their scene nodes. One test hides the
 * area before its doorways stand, the other afterwards, and both show it again.
 */
#include "world/areas/WorldFixture.h"

#include "world/props/DoorPhysical.h"
#include "world/props/DoorwayTrigger.h"
#include "world/props/Props.h"

#include "engine/scene/SceneObject.h"

using namespace Client;
using namespace Client::Physicals;
using Areas::AreaNames;

namespace {

class DoorwayVisibilityTest : public Areas::Testing::WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        RegisterProps();
    }
    void TearDown() override {
        WorldFixture::TearDown();
        // The trigger is reached through the class rather than through a world, so a value left
        // here would carry over into the next test.
        Areas::Area::SpawnTrigger() = nullptr;
    }

    static std::vector<DoorwayTrigger*> Doorways(Areas::Area& area) {
        std::vector<DoorwayTrigger*> doorways;
        for (auto& physical : area.Physicals())
            if (auto* doorway = dynamic_cast<DoorwayTrigger*>(physical.Get()))
                doorways.push_back(doorway);
        return doorways;
    }

    static bool AllStand(Areas::Area& area) {
        auto doorways = Doorways(area);
        // all_of is true for an empty list, so an area whose doorways have not been made yet is
        // ruled out first. A doorway without a door counts once it stands itself.
        return !doorways.empty() && std::ranges::all_of(doorways, [](DoorwayTrigger* d) {
            return d->IsInstatiated() && (!d->Door() || d->Door()->IsInstatiated());
        });
    }

    /// Whether every doorway of the area and every door is in sight.
    static void ExpectShown(Areas::Area& area, bool shown) {
        int doors = 0;
        for (auto* doorway : Doorways(area)) {
            EXPECT_EQ(doorway->SceneNode().ActiveInHierarchy(), shown) << doorway->DoorName;
            if (auto* door = doorway->Door()) {
                ++doors;
                EXPECT_EQ(door->SceneNode().ActiveInHierarchy(), shown) << doorway->DoorName << "'s door";
            }
        }
        // With no door in the area the loop would pass without having checked one.
        EXPECT_GT(doors, 0) << "the area has no door to look at";
    }
};

} // namespace

TEST_F(DoorwayVisibilityTest, AnAreaHiddenBeforeItsDoorwaysStandKeepsThemHiddenUntilShown) {
    MakeWorld();
    Enter(AreaNames::World);
    // As the intro does: the bedroom is loaded behind the hub and hidden at once.
    auto loading = Manager().PreLoadNextArea(AreaNames::Bedroom);
    ASSERT_TRUE(Areas::Testing::FramesUntil([&] { return loading->IsDeleted(); }));
    auto& bedroom = Manager().GetLoadedArea(AreaNames::Bedroom);
    bedroom.Hide();
    ASSERT_TRUE(Areas::Testing::FramesUntil([&] { return AllStand(bedroom); }));
    ExpectShown(bedroom, false);
    bedroom.Show();
    ExpectShown(bedroom, true);
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(Errors.empty()) << Errors.front();
}

TEST_F(DoorwayVisibilityTest, TheHubsDoorsHideWithItAndComeBackWithIt) {
    MakeWorld();
    Enter(AreaNames::World);
    auto& hub = *Manager().WorldInstance();
    ASSERT_TRUE(Areas::Testing::FramesUntil([&] { return AllStand(hub); }));
    hub.Hide();
    ExpectShown(hub, false);
    hub.Show();
    ExpectShown(hub, true);
    EXPECT_TRUE(Errors.empty()) << Errors.front();
}
