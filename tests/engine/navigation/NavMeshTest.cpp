#include "NavigationFixture.h"

#include "engine/assets/AssetStore.h"
#include "engine/core/Errors.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshAreaVolume.h"
#include "engine/navigation/NavMeshData.h"
#include "engine/scene/TemplateReader.h"

#include <glm/geometric.hpp>

#include <nlohmann/json.hpp>

#include <cmath>
#include <filesystem>
#include <fstream>

using namespace Engine;
using Engine::Testing::NavigationTest;

namespace {

float PathLength(const NavMeshPath& path) {
    float sum = 0;
    for (size_t i = 1; i < path.Corners().size(); ++i)
        sum += glm::length(path.Corners()[i] - path.Corners()[i - 1]);
    return sum;
}

} // namespace

TEST_F(NavigationTest, SamplesTheNearestGroundPointWithinTheDistance) {
    Builder({20, 0, 20}).BuildNavMesh();
    struct Case {
        glm::vec3 Position;
        float MaxDistance;
        bool Hit;
    };
    // On the floor, above it, beyond its edge within and past the distance; the floor is
    // eroded by the agent radius, so its walkable edge is at 9.5.
    for (const Case& c :
         {Case{{1, 0, 1}, 0.5f, true}, Case{{1, 1.5f, 1}, 2.0f, true}, Case{{1, 1.5f, 1}, 1.0f, false},
          Case{{12, 0, 0}, 3.0f, true}, Case{{12, 0, 0}, 2.0f, false}, Case{{500, 0, 0}, 1e9f, true}}) {
        NavMeshHit hit;
        EXPECT_EQ(NavMesh::SamplePosition(c.Position, hit, c.MaxDistance, NavMesh::AllAreas), c.Hit)
            << c.Position.x << "," << c.Position.y << " within " << c.MaxDistance;
        EXPECT_EQ(hit.Hit, c.Hit);
        if (c.Hit) {
            EXPECT_LE(hit.Distance, c.MaxDistance);
            EXPECT_NEAR(hit.Position.y, 0.0f, 0.2f);
            EXPECT_LE(std::abs(hit.Position.x), 9.6f);
        }
    }
}

TEST_F(NavigationTest, PathsAreCompletePartialOrInvalid) {
    Builder({20, 0, 20}).BuildNavMesh();
    // A wall across the floor with a gap at one end.
    Box({-1.5f, 1, 0}, {17, 2, 0.4f});
    auto& builder = *_builder->GetComponent<NavMeshBuilder>();
    builder.BuildNavMesh();
    auto path = New<NavMeshPath>();

    EXPECT_TRUE(NavMesh::CalculatePath({0, 0, -5}, {0, 0, 5}, NavMesh::AllAreas, *path));
    EXPECT_EQ(path->Status(), NavMeshPathStatus::Complete);
    ASSERT_GE(path->Corners().size(), 3u) << "the path bends round the wall";
    EXPECT_NEAR(path->Corners().back().z, 5.0f, 0.01f);
    EXPECT_GT(PathLength(*path), 10.0f);

    // A target far off the ground: the path leads as near as it can and says so.
    EXPECT_TRUE(NavMesh::CalculatePath({0, 0, -5}, {40, 0, 5}, NavMesh::AllAreas, *path));
    EXPECT_EQ(path->Status(), NavMeshPathStatus::Partial);
    EXPECT_NEAR(path->Corners().back().x, 9.5f, 0.3f);

    // A source off the ground gives no path at all.
    EXPECT_FALSE(NavMesh::CalculatePath({40, 0, -5}, {0, 0, 5}, NavMesh::AllAreas, *path));
    EXPECT_EQ(path->Status(), NavMeshPathStatus::Invalid);
    EXPECT_TRUE(path->Corners().empty());
    // A target that is not a number is refused without a crash.
    EXPECT_FALSE(NavMesh::CalculatePath({0, 0, -5}, {NAN, 0, 5}, NavMesh::AllAreas, *path));

    // The ray stops at the wall; along the wall it runs free.
    NavMeshHit hit;
    EXPECT_TRUE(NavMesh::Raycast({0, 0, -5}, {0, 0, 5}, hit, NavMesh::AllAreas));
    EXPECT_NEAR(hit.Position.z, -0.7f, 0.2f);
    EXPECT_FALSE(NavMesh::Raycast({0, 0, -5}, {5, 0, -5}, hit, NavMesh::AllAreas));
    EXPECT_NEAR(hit.Position.x, 5.0f, 1e-3f);
}

TEST_F(NavigationTest, AreasMaskAndCostPaths) {
    NavMesh::DefineArea(3, "Area");
    NavMesh::DefineArea(4, "World");
    EXPECT_EQ(NavMesh::GetAreaFromName("World"), 4);
    EXPECT_EQ(NavMesh::GetAreaFromName("Nowhere"), -1);
    EXPECT_THROW(NavMesh::DefineArea(16, "Past the end"), InvalidArgumentError);
    EXPECT_THROW(NavMesh::SetAreaCost(0, 0.5f), InvalidArgumentError);

    auto& builder = Builder({20, 0, 20});
    // A strip of "World" ground across the middle, on its own layer.
    Box({0, 0.0f, 0}, {20, 0.2f, 4}, 9);
    builder.SetLayerArea(9, 4);
    builder.BuildNavMesh();
    int areaOnly = 1 << 3 | 1 << 0;

    NavMeshHit hit;
    ASSERT_TRUE(NavMesh::SamplePosition({0, 0, 0}, hit, 0.5f, NavMesh::AllAreas));
    EXPECT_EQ(hit.Area, 4);
    EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 0}, hit, 0.5f, 1 << 0));

    auto path = New<NavMeshPath>();
    EXPECT_TRUE(NavMesh::CalculatePath({0, 0, -6}, {0, 0, 6}, NavMesh::AllAreas, *path));
    EXPECT_EQ(path->Status(), NavMeshPathStatus::Complete);
    // Without the strip's area the far side cannot be reached.
    EXPECT_TRUE(NavMesh::CalculatePath({0, 0, -6}, {0, 0, 6}, areaOnly, *path));
    EXPECT_EQ(path->Status(), NavMeshPathStatus::Partial);
    // An unknown area's bit (31) selects no ground.
    EXPECT_FALSE(NavMesh::CalculatePath({0, 0, -6}, {0, 0, 6}, int(1u << 31), *path));
}

TEST_F(NavigationTest, BakedBytesLoadBackAndDamageIsRefused) {
    auto& builder = Builder({20, 0, 20});
    Box({0, 1, 0}, {4, 2, 4});
    builder.BuildNavMesh();
    Ref<NavMeshData> baked = builder.Data();
    std::vector<uint8_t> bytes = baked->ToBytes();
    Ref<NavMeshData> loaded = NavMeshData::FromBytes(bytes);
    EXPECT_EQ(loaded->PolygonCount(), baked->PolygonCount());
    EXPECT_GT(loaded->PolygonCount(), 0);

    auto before = New<NavMeshPath>();
    ASSERT_TRUE(NavMesh::CalculatePath({0, 0, -6}, {0, 0, 6}, NavMesh::AllAreas, *before));
    builder.SetData(loaded);
    auto after = New<NavMeshPath>();
    ASSERT_TRUE(NavMesh::CalculatePath({0, 0, -6}, {0, 0, 6}, NavMesh::AllAreas, *after));
    EXPECT_EQ(after->Corners(), before->Corners());

    std::vector<uint8_t> cut(bytes.begin(), bytes.begin() + long(bytes.size() / 2));
    EXPECT_THROW(NavMeshData::FromBytes(cut), Error);
    std::vector<uint8_t> wrong = bytes;
    wrong[0] ^= 0xff;
    EXPECT_THROW(NavMeshData::FromBytes(wrong), Error);
    std::vector<uint8_t> damaged = bytes;
    damaged[bytes.size() / 2] ^= 0x5a;
    damaged[bytes.size() / 2 + 1] ^= 0x5a;
    // A damaged layer either fails to load or loads as some mesh; it never crashes.
    try {
        NavMeshData::FromBytes(damaged);
    } catch (const Error&) {
    }
}

TEST_F(NavigationTest, HiddenGroundDoesNotCount) {
    Builder({20, 0, 20}).BuildNavMesh();
    NavMeshHit hit;
    EXPECT_TRUE(NavMesh::SamplePosition({0, 0, 0}, hit, 1, NavMesh::AllAreas));
    _builder->SetActive(false);
    EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 0}, hit, 1, NavMesh::AllAreas));
    _builder->SetActive(true);
    EXPECT_TRUE(NavMesh::SamplePosition({0, 0, 0}, hit, 1, NavMesh::AllAreas));
    SceneObject::DestroyImmediate(*_builder);
    EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 0}, hit, 1, NavMesh::AllAreas));
}

TEST_F(NavigationTest, TemplatesReadBakedGroundAndAgents) {
    auto& builder = Builder({20, 0, 20});
    builder.BuildNavMesh();
    std::vector<uint8_t> bytes = builder.Data()->ToBytes();
    SceneObject::DestroyImmediate(*_builder);
    _objects.clear();
    NavMeshHit hit;
    ASSERT_FALSE(NavMesh::SamplePosition({0, 0, 0}, hit, 1, NavMesh::AllAreas));

    namespace fs = std::filesystem;
    fs::path folder = fs::temp_directory_path() / ("navigation-" + std::to_string(::getpid()));
    fs::create_directories(folder / "world");
    std::ofstream(folder / "world" / "floor.navmesh", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    NavMesh::RegisterComponentKinds();
    AssetStore::Mount(folder);
    auto document = nlohmann::json::parse(R"({"Name": "Room", "Children": [
        {"Name": "Floor", "Components": [{"Type": "NavMeshBuilder", "data": "world/floor.navmesh"}]},
        {"Name": "Kid", "Position": [2, 0, 2], "Components": [
            {"Type": "NavMeshAgent", "speed": 2, "stoppingDistance": 0, "avoidance": "Low",
             "avoidancePriority": 30}]}]})");
    auto room = SceneObject::Instantiate(*TemplateReader::ReadTemplate(document, "World/Room"));
    _objects.push_back(room);
    auto* agent = room->Find("Kid")->GetComponent<NavMeshAgent>();
    ASSERT_NE(agent, nullptr);
    EXPECT_EQ(agent->Speed(), 2.0f);
    EXPECT_EQ(agent->AvoidanceType(), ObstacleAvoidanceType::Low);
    EXPECT_EQ(agent->AvoidancePriority(), 30);
    EXPECT_TRUE(NavMesh::SamplePosition({0, 0, 0}, hit, 1, NavMesh::AllAreas));
    Step();
    EXPECT_TRUE(agent->IsOnNavMesh());

    std::ofstream(folder / "world" / "broken.navmesh") << "not a mesh";
    auto broken = nlohmann::json::parse(
        R"({"Name": "Bad", "Components": [{"Type": "NavMeshBuilder", "data": "world/broken.navmesh"}]})");
    EXPECT_ANY_THROW(TemplateReader::ReadTemplate(broken, "World/Bad"));
    AssetStore::Reset();
    fs::remove_all(folder);
}

TEST_F(NavigationTest, ABuilderOfItsSceneTakesFurnitureStandingBesideIt) {
    auto& builder = Builder({20, 0, 20});
    // A table that is no child of the builder, on a layer whose ground nobody walks.
    builder.SetLayerArea(3, NavMesh::NotWalkableArea);
    SceneObject& table = Object("Table", {0, 0.5f, 0});
    table.SetLayer(3);
    table.AddComponent<BoxCollider>().SetSize({4, 1, 4});
    auto path = New<NavMeshPath>();

    builder.BuildNavMesh();
    ASSERT_TRUE(NavMesh::CalculatePath({0, 0, -5}, {0, 0, 5}, NavMesh::AllAreas, *path));
    EXPECT_EQ(path->Corners().size(), 2u) << "only its children count: the table is not seen";

    builder.SetCollectScene(true);
    builder.BuildNavMesh();
    NavMeshHit hit;
    ASSERT_TRUE(NavMesh::SamplePosition({0, 0, 0}, hit, 5.0f, NavMesh::AllAreas));
    EXPECT_GE(std::max(std::abs(hit.Position.x), std::abs(hit.Position.z)), 2.0f);
    ASSERT_TRUE(NavMesh::CalculatePath({0, 0, -5}, {0, 0, 5}, NavMesh::AllAreas, *path));
    EXPECT_GE(path->Corners().size(), 3u) << "the path goes round the table";
    EXPECT_GT(PathLength(*path), 10.5f);
}

TEST_F(NavigationTest, AVolumeKeepsAgentsOffThinWaterButNotOffTheJettyAboveIt) {
    auto& builder = Builder({20, 0, 20});
    // An oval pond only a skin thick, 3 along x either way and 2 along z, and a jetty from the
    // shore out to the middle whose boards stand a step above the floor.
    builder.SetLayerArea(3, NavMesh::NotWalkableArea);
    Box({0, 0.01f, 0}, {6, 0.02f, 4}, 3);
    Box({0, 0.25f, -2.5f}, {1.6f, 0.1f, 5}, 0);
    NavMeshHit hit;
    builder.BuildNavMesh();
    ASSERT_TRUE(NavMesh::SamplePosition({2, 0, 0}, hit, 0.3f, NavMesh::AllAreas))
        << "the skin alone is walked on";

    SceneObject& pond = Object("Pond", {0, 0, 0});
    pond.GetTransform().SetLocalScale({3, 1, 2});
    auto& volume = pond.AddComponent<NavMeshAreaVolume>();
    volume.SetShape(NavMeshAreaVolumeShape::Cylinder);
    volume.SetSize({2, 0.3f, 2});
    builder.SetCollectScene(true);
    builder.BuildNavMesh();

    // In the water and by its edge nobody stands; just off the curve, inside its bounding box,
    // the ground is walked on, and so are the boards at the jetty's end.
    EXPECT_FALSE(NavMesh::SamplePosition({2, 0, 0}, hit, 0.3f, NavMesh::AllAreas));
    EXPECT_FALSE(NavMesh::SamplePosition({-2, 0, 1}, hit, 0.3f, NavMesh::AllAreas));
    EXPECT_TRUE(NavMesh::SamplePosition({2.9f, 0, 1.95f}, hit, 0.2f, NavMesh::AllAreas));
    ASSERT_TRUE(NavMesh::SamplePosition({0, 0.3f, -0.6f}, hit, 0.2f, NavMesh::AllAreas));
    auto path = New<NavMeshPath>();
    ASSERT_TRUE(NavMesh::CalculatePath({0, 0, -8}, hit.Position, NavMesh::AllAreas, *path));
    EXPECT_EQ(path->Status(), NavMeshPathStatus::Complete);
    // Across the pond the way goes round it, never through the water.
    ASSERT_TRUE(NavMesh::CalculatePath({-8, 0, 0}, {8, 0, 0}, NavMesh::AllAreas, *path));
    EXPECT_EQ(path->Status(), NavMeshPathStatus::Complete);
    EXPECT_GT(PathLength(*path), 16.5f);
    for (glm::vec3 corner : path->Corners())
        EXPECT_GE(std::pow(corner.x / 3.5f, 2.0f) + std::pow(corner.z / 2.5f, 2.0f), 0.75f)
            << corner.x << "," << corner.z;

    // A volume of no shape or of an unknown area is refused.
    NavMeshSources sources;
    sources.Volumes.push_back({{{0, 0}, {1, 0}}, 0, 1, 1});
    EXPECT_THROW(NavMeshData::Build(sources, {-1, -1, -1}, {1, 1, 1}), InvalidArgumentError);
    sources.Volumes = {{{{0, 0}, {1, 0}, {0, 1}}, 0, 1, 16}};
    EXPECT_THROW(NavMeshData::Build(sources, {-1, -1, -1}, {1, 1, 1}), InvalidArgumentError);
}
