/*
 * Enters areas of a loaded world and checks the interactive objects that each places on its scene
 * objects: names, places, colliders, props, tags and light. The fixture registers the objects
 * before a test builds the world; after that Enter changes the area and NewInteractiveObjects::Of
 * gives the set of the current one. Expected counts and names follow the area tables, so a change
 * to that data has to be matched here. Each test ends by requiring that Errors is empty, so a
 * reported error fails it even when its values fit.
 */
#include "world/interactives/NewInteractiveObjects.h"
#include "world/areas/CloudController.h"
#include "world/areas/WorldFixture.h"
#include "world/interactives/NewInteractiveObject.h"
#include "world/interactives/NewInteractiveProp.h"
#include "world/npcs/NameTags.h"

#include "AreaTables.h"

#include "engine/core/Enum.h"
#include "engine/navigation/NavMesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"

#include <set>

using namespace Client::Areas;
using namespace Client::Areas::Testing;
using Client::InteractiveWorld::NewInteractiveObject;
using Client::InteractiveWorld::NewInteractiveObjects;

namespace {

class HubObjects : public WorldFixture {
protected:
    void SetUp() override {
        // The base fixture comes first, and both steps run before a test body calls MakeWorld, so
        // the areas are built with the objects already registered.
        WorldFixture::SetUp();
        NewInteractiveObjects::Register();
    }
};

} // namespace

TEST_F(HubObjects, EveryEntryOfTheHubBecomesAnObjectOnItsSceneObjectInPlace) {
    MakeWorld();
    Enter(AreaNames::World);
    auto* objects = NewInteractiveObjects::Of(Manager().Current());
    ASSERT_NE(objects, nullptr);
    ASSERT_EQ(objects->Objects().size(), 44u);
    // A set drops duplicates, so its size of 44 at the end shows that no two entries share a name.
    std::set<std::string> names;
    int tagged = 0, looping = 0, withCamera = 0;
    for (const auto& object : objects->Objects()) {
        const auto& data = object->Data();
        names.insert(data.Name);
        ASSERT_TRUE(object->HasSceneNode()) << data.Name << " wraps nothing";
        EXPECT_EQ(object->SceneNodeName(), "InteractiveObject_" + data.Name);
        EXPECT_LT(glm::distance(object->Position(), data.Position()), 1e-4f) << data.Name;
        EXPECT_FALSE(object->Colliders.empty()) << data.Name << " cannot be tapped";
        // Every prop is a loaded template carried on the bone its entry names.
        size_t props = data.PropTypes ? data.PropTypes->size() : 0;
        // Asserted, not expected, because the loop below indexes Props by the entry's own count.
        // An entry without PropTypes counts as zero and must carry no props.
        ASSERT_EQ(object->Props.size(), props) << data.Name;
        for (size_t i = 0; i < props; ++i) {
            EXPECT_TRUE(object->Props[i]->IsLoaded()) << data.Name << " prop " << i;
            EXPECT_EQ(object->Props[i]->Bone(), data.PropBones[i]);
        }
        tagged += data.CustomNameTag.empty() ? 0 : 1;
        looping += data.UsesLoopingAnimation ? 1 : 0;
        withCamera += data.InteractedCamera ? 1 : 0;
        if (!data.CustomNameTag.empty()) {
            auto* tag = object->NameTag();
            ASSERT_NE(tag, nullptr) << data.Name << " shows no tag";
            // Over the object's place, above the top of its models: an object with nothing to
            // show would put its tag at the feet of the child who stands there to use it.
            glm::vec3 at = tag->Position(), own = object->Position();
            EXPECT_LT(glm::distance(glm::vec2(at.x, at.z), glm::vec2(own.x, own.z)), 1e-3f) << data.Name;
            EXPECT_GT(at.y, NewInteractiveObject::NameTagHeightOffset + 0.25f)
                << data.Name << " has no model under its tag";
        }
    }
    EXPECT_EQ(names.size(), 44u);
    EXPECT_EQ(tagged, 22);
    EXPECT_EQ(looping, 7);
    EXPECT_EQ(withCamera, 13);
    EXPECT_NE(objects->Find("Fountain Interactive"), nullptr);
    EXPECT_EQ(objects->Find("Wallball")->PropLifetime, 5.0f);
    // The message is built only when the check fails, so front() is not reached on an empty list.
    EXPECT_TRUE(Errors.empty()) << Errors.front();
}

TEST_F(HubObjects, CloudsShowOverTheHubAndGoIndoors) {
    MakeWorld();
    Enter(AreaNames::World);
    ASSERT_TRUE(Client::CloudController::Controllers().contains("World"));
    EXPECT_TRUE(Client::CloudController::CloudsEnabled());
    const auto* controller = Client::CloudController::Controllers().at("World").get();
    Enter(AreaNames::Bedroom);
    EXPECT_FALSE(Client::CloudController::CloudsEnabled());
    Enter(AreaNames::World);
    EXPECT_TRUE(Client::CloudController::CloudsEnabled());
    // The hub stays loaded, so its controller is the one made first.
    EXPECT_EQ(Client::CloudController::Controllers().at("World").get(), controller);
    // A picture twice as wide as high is projected half as tall as wide.
    auto projection = controller->Projection(2.0f);
    // Element [0][0] is the x scale and [1][1] the y scale. Scale goes as one over extent, so at
    // aspect 2 the halved height gives a y scale twice the x scale.
    EXPECT_NEAR(projection[1][1], 2.0f * projection[0][0], 1e-5f);
    EXPECT_TRUE(Errors.empty()) << Errors.front();
}

TEST_F(HubObjects, TheOtherAreasThingsStandOnTheirSceneObjectsAndCanBeTapped) {
    // The order is compared from index 0 and may be shorter than the count: the robot station
    // gives 3 names for 13 objects, while the other areas name each of theirs.
    struct Case {
        AreaNames area;
        size_t objects;
        std::vector<std::string> order;
    };
    // The robot station's lists its things out of name order; the first and the last tell.
    const Case cases[] = {
        {AreaNames::RobotStation, 13, {"Robot Rocking Horse", "Photoshoot", "Claw Machine"}},
        {AreaNames::Observatory, 6, {"Door", "Bench1", "Sandcastle", "Kite", "Bench2", "Campfire"}},
        {AreaNames::Formal_Garden, 3, {"Kite", "StoneBench2", "StoneBench1"}},
        {AreaNames::FishingHole, 2, {"CampfireMarshmallow", "Tent"}},
    };
    MakeWorld();
    for (const auto& c : cases) {
        Enter(c.area);
        auto* objects = NewInteractiveObjects::Of(Manager().Current());
        ASSERT_NE(objects, nullptr) << Engine::EnumName(c.area);
        // A wrong count stops the test here, which keeps the index loop below within Objects().
        ASSERT_EQ(objects->Objects().size(), c.objects) << Engine::EnumName(c.area);
        for (size_t i = 0; i < c.order.size(); ++i)
            EXPECT_EQ(objects->Objects()[i]->Data().Name, c.order[i]) << Engine::EnumName(c.area);
        for (const auto& object : objects->Objects()) {
            const auto& data = object->Data();
            ASSERT_TRUE(object->HasSceneNode()) << data.Name << " wraps nothing";
            EXPECT_FALSE(object->Colliders.empty()) << data.Name << " cannot be tapped";
            EXPECT_FALSE(data.PlayerAnimation.empty()) << data.Name << " does nothing";
            for (const auto& prop : object->Props)
                EXPECT_TRUE(prop->IsLoaded()) << data.Name << " holds nothing";
        }
        // Going back to the hub after each case means that no listed area is entered straight from
        // another.
        Enter(AreaNames::World);
    }
    // The station's claw machine is used from beside it, facing it.
    const auto& claw = *Generated::RobotStationAreaData::Interactives::Get().ClawMachine;
    EXPECT_EQ(claw.InteractionPoint, glm::vec3(-10.67f, 0, -4.51f));
    EXPECT_NE(claw.InteractionPoint, claw.Position());
    EXPECT_TRUE(Errors.empty()) << Errors.front();
}

TEST_F(HubObjects, TheBedroomsBedIsUsedOnItsMattressAndReachedFromTheFloorBesideIt) {
    MakeWorld();
    Enter(AreaNames::Bedroom);
    auto* objects = NewInteractiveObjects::Of(Manager().Current());
    ASSERT_NE(objects, nullptr);
    auto* bed = objects->Find("Bed");
    ASSERT_NE(bed, nullptr);
    glm::vec3 use = bed->InteractionPoint(), floor = bed->ApproachPoint();
    // Compares heights only, so the use point has to lie more than 0.3 above the approach point,
    // however far apart the two are sideways.
    EXPECT_GT(use.y - floor.y, 0.3f) << "the child lies on the mattress, not at the bed's foot";
    EXPECT_GT(glm::distance(use, floor), NewInteractiveObject::ArrivalTolerance);
    // With the line above, this holds the gap between two limits: too wide for the points to pass
    // as one within the arrival tolerance, yet below the greatest approach distance.
    EXPECT_LT(glm::distance(use, floor), NewInteractiveObject::MaxApproachDistance);
    Engine::NavMeshHit hit;
    // The 0.05 is the search distance, so the approach point must lie almost on the mesh; a wider
    // search would also accept a point well off it.
    ASSERT_TRUE(Engine::NavMesh::SamplePosition(floor, hit, 0.05f, Engine::NavMesh::AllAreas))
        << "the walk there ends on the walkable floor";
    // The lamp and the guitar are used where the child stands, on the floor.
    for (const char* name : {"Lamp", "Guitar"}) {
        auto* thing = objects->Find(name);
        ASSERT_NE(thing, nullptr) << name;
        EXPECT_EQ(thing->ApproachPoint(), thing->InteractionPoint()) << name;
    }
    EXPECT_TRUE(Errors.empty()) << Errors.front();
}

TEST_F(HubObjects, AnObjectsMeshesTakeTheLightOfItsRecordCountedFromItsAreasFirstLightmap) {
    MakeWorld();
    Enter(AreaNames::Formal_Garden);
    auto& garden = *Manager().Current();
    // The hub brings no lightmap of its own; the garden's scene brings two, first in the table.
    EXPECT_EQ(Manager().WorldInstance()->LightMapCount, 0);
    EXPECT_EQ(garden.LightMapIndex, 0);
    EXPECT_EQ(garden.LightMapCount, 2);

    // Has to be set before the object is made and loaded. The record's index counts from here, so
    // its 1 becomes 3 + 1 = 4 on the renderer.
    garden.LightMapIndex = 3; // as if three lightmaps stood before the garden's
    auto entry = Engine::New<Client::EditorWorldData::RuntimeObjects::NewInteractiveRuntimeObject>();
    entry->Name = "Lamp";
    entry->LightmapIndex = 1;
    entry->LightmapScaleOffset = {0.5f, 0.25f, 0.0f, 0.75f};
    entry->RealtimeLightmapIndex = 2;
    entry->RealtimeLightmapScaleOffset = {1.0f, 1.0f, 0.125f, 0.0f};
    auto& node = garden.NewSceneNode("Lamp");
    // The renderer sits on a child, not on the wrapped node itself, so the light has to reach the
    // meshes below the node.
    auto* shade = &Engine::SceneObject::Create("Shade", &node)->AddComponent<Engine::MeshRenderer>();
    auto lamp = Engine::New<NewInteractiveObject>(entry, garden, node);
    // Load runs as a coroutine, so frames must pass before its effects can be checked. The lambda
    // captures lamp by value and so holds its own reference meanwhile.
    garden.NewCoroutine([lamp] { return lamp->Load(); });
    // A wrapped object takes its place (and its light) as it loads.
    ASSERT_TRUE(FramesUntil([&] { return node.Name() == "InteractiveObject_Lamp"; }));
    EXPECT_EQ(shade->LightmapIndex(), 4);
    EXPECT_EQ(shade->LightmapScaleOffset(), glm::vec4(0.5f, 0.25f, 0.0f, 0.75f));
    // The realtime index passes through unchanged: it stays 2 and does not become 3 + 2 = 5.
    EXPECT_EQ(shade->RealtimeLightmapIndex(), 2);
    EXPECT_EQ(shade->RealtimeLightmapScaleOffset(), glm::vec4(1.0f, 1.0f, 0.125f, 0.0f));
    lamp->Delete();
    EXPECT_TRUE(Errors.empty()) << Errors.front();
}
