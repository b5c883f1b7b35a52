/*
 * Generates whole stores from the test assets and checks what a play relies on: shelves within
 * reach, words spread over them, hazards, customer places, settings and the debug view of the
 * grid. The fixture hands out a generator, which needs resources, either loaded synchronously or
 * through LoadAll on a stage, before Generate is called and Layout is read. Navigation, physics
 * and the random seed are global, so the fixture resets the first two after each test and the
 * walking test sets its seed itself. Time moves only when a test calls Frame.
 */
#include "ShopStage.h"

#include "activities/shop/HazardGenerator.h"
#include "activities/shop/LevelGenerator.h"
#include "activities/shop/LevelGeneratorGizmos.h"
#include "activities/shop/OrvaneMartLevel.h"
#include "activities/shop/OrvaneMartSettings.h"
#include "activities/shop/ShelfStocking.h"
#include "activities/shop/StoreLoading.h"
#include "activities/shop/levelgen/LevelGenerationResources.h"

#include "support/ErrorLines.h"
#include "support/content/TestContent.h"

#include "framework/engine/DebugDraw.h"
#include "framework/flow/Coroutine.h"
#include "framework/scene/Physical.h"
#include "framework/scene/Scope.h"

#include "engine/core/Clock.h"
#include "engine/core/StaticReset.h"
#include "engine/navigation/NavMesh.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Preferences.h"
#include "engine/scene/FrameHelper.h"
#include "engine/scene/Transform.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <thread>

namespace Client::Activities::OrvaneMart::Testing {
namespace {

/// A hazard with no template of its own: an empty object marks where it stands.
class Bucket : public Tech::Vexel::CloneableWrapper<Bucket, HazardPhysical> {
public:
    using CloneableWrapper::CloneableWrapper;
    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override { return std::nullopt; }
};

class Store : public StoreAssetsTest {
protected:
    void SetUp() override {
        StoreAssetsTest::SetUp();
        RegisterLevelGenComponentKinds();
    }
    // Lets go of the generator first, then destroys the level objects and runs one engine frame
    // with them gone, before the navigation and physics worlds are reset and the base fixture
    // takes down its own part.
    void TearDown() override {
        _generator = nullptr;
        for (auto& object : _objects)
            Engine::SceneObject::DestroyImmediate(*object);
        _objects.clear();
        Engine::Testing::Frame();
        Engine::NavMesh::Reset();
        Engine::Physics::Reset();
        StoreAssetsTest::TearDown();
    }

    // Replaces the generator held by the fixture, so a reference from an earlier call must not be
    // used after the next one. The level objects of earlier generators are kept until TearDown,
    // which lets one test build several stores.
    LevelGenerator& Generator() {
        _generator = Engine::New<LevelGenerator>(StoreEssentialPieces{});
        _generator->PostLoad(nullptr);
        _objects.emplace_back(_generator->LevelObject());
        return *_generator;
    }

    // Advances both clocks by the same sixtieth of a second: the engine's takes seconds, the
    // flow's takes milliseconds, about 16.67. Changing one without the other would let coroutines
    // and engine time drift apart. Waiting flow work is stepped before the engine's own frame.
    static void Frame() {
        Engine::Time::BeginFrame(1.0 / 60.0);
        Tech::Flow::Transient::DeltaTimeMS = 1000.0f / 60.0f;
        Tech::Flow::Transient::StepAll();
        Engine::Testing::Frame();
    }

private:
    Engine::Ref<LevelGenerator> _generator;
    std::vector<Engine::Ref<Engine::SceneObject>> _objects;
};

TEST_F(Store, EveryShelvedItemCanBeWalkedToInEitherLook) {
    for (int32_t tileset = 0; tileset < 2; ++tileset)
        for (uint64_t seed = 1; seed <= 6; ++seed) {
            // The twelve runs get twelve different seeds: the first look uses 31, 62 and so on up
            // to 186, the second uses 32, 63 and so on up to 187. A failing store can be built
            // again from the two numbers in the trace.
            Engine::RandomSeed::Set(seed * 31 + static_cast<uint64_t>(tileset));
            Engine::StaticReset::ResetAll();
            // The static reset comes after the fixture's SetUp, so the assets and the component
            // kinds are set up once more here, before any resource is loaded.
            Client::Testing::MountTestAssets();
            Client::Testing::RegisterEngineKinds();
            RegisterLevelGenComponentKinds();
            Wrenfold::Testing::ErrorLines errors;
            LevelGenerator& generator = Generator();
            generator.UseResources(LoadResourcesSynchronously(LevelGenerationResourcesAddress, tileset));
            generator.Generate();
            const LevelLayout& layout = generator.Layout();
            SCOPED_TRACE("tileset " + std::to_string(tileset) + ", seed " + std::to_string(seed) + ":\n" +
                         DumpGrid(*layout.Grid, layout.Hazards));
            // The message is evaluated only when the expectation fails, and then the list has at
            // least one line, so front() is never called on an empty list.
            EXPECT_TRUE(errors.Lines.empty()) << errors.Lines.front();
            ASSERT_TRUE(layout.MissingKeyPoints().empty());
            EXPECT_GE(layout.Hazards.size(), 4u);
            EXPECT_LE(layout.Hazards.size(), 8u);

            glm::vec3 spawn = layout.KeyPointOf(KeyPoint::PlayerSpawn)->GetTransform().Position();
            Engine::NavMeshHit start;
            // This has to be an assertion, since start is where each path below begins; without a
            // hit its position would mean nothing.
            ASSERT_TRUE(Engine::NavMesh::SamplePosition(spawn, start, 0.5f, Engine::NavMesh::AllAreas))
                << "the child starts on walkable floor";
            for (KeyPoint point : {KeyPoint::WalkInsidePoint, KeyPoint::Register}) {
                Engine::NavMeshHit hit;
                EXPECT_TRUE(
                    Engine::NavMesh::SamplePosition(layout.KeyPointOf(point)->GetTransform().Position(), hit,
                                                    0.6f, Engine::NavMesh::AllAreas))
                    << ToString(point);
            }
            ASSERT_FALSE(layout.ItemShelving.empty());
            int items = 0;
            // The child takes an item from within two units: some floor that far from it must be
            // reached from where the child starts.
            auto reachable = [&](glm::vec3 item) {
                // Tries nine spots, 0.9 apart, around the item. The item's own height is dropped
                // and the probes lie at y 0, because it is the floor that matters here, not the
                // shelf board.
                for (int dx = -1; dx <= 1; ++dx)
                    for (int dz = -1; dz <= 1; ++dz) {
                        Engine::NavMeshHit near;
                        glm::vec3 probe(item.x + dx * 0.9f, 0, item.z + dz * 0.9f);
                        // A corner probe lies about 1.27 from the item and sampling may move it by
                        // up to 0.5, which makes about 1.77. The limit of 1.8 is measured flat,
                        // without height, and keeps a margin of 0.2 to the child's reach of two
                        // units.
                        if (!Engine::NavMesh::SamplePosition(probe, near, 0.5f, Engine::NavMesh::AllAreas) ||
                            glm::distance(glm::vec2(near.Position.x, near.Position.z),
                                          glm::vec2(item.x, item.z)) > 1.8f)
                            continue;
                        auto path = Engine::New<Engine::NavMeshPath>();
                        // A path that is found may still end short of its goal, so only the status
                        // Complete counts as reached. One good probe is enough for the item.
                        if (Engine::NavMesh::CalculatePath(start.Position, near.Position,
                                                           Engine::NavMesh::AllAreas, *path) &&
                            path->Status() == Engine::NavMeshPathStatus::Complete)
                            return true;
                    }
                return false;
            };
            for (const auto& weak : layout.ItemShelving)
                for (const auto& position : weak->ItemPositions) {
                    EXPECT_TRUE(reachable(position->GetTransform().Position())) << weak->Owner().Name();
                    ++items;
                }
            // Keeps the loop above from passing on shelves that hold hardly any positions.
            EXPECT_GT(items, 20);

            // Six words of a play spread over the store: each gets its three positions, on
            // shelves that all can be walked to, and no two roots stand within 2 of each other.
            auto shelves = ShelfStocking::ShuffleShelves(layout.ItemShelving);
            auto roots = ShelfStocking::PlaceWords(shelves, {1, 2, 1, 1, 4, 1});
            ASSERT_EQ(roots.size(), 6u);
            for (size_t i = 0; i < roots.size(); ++i) {
                // ItemsToSpawn is what the word still lacks. It may fall below zero, as a shelf is
                // taken whole: one with four positions overshoots a word that needs three. Hence
                // at most zero, not exactly zero.
                EXPECT_LE(roots[i].ItemsToSpawn(), 0) << "word " << i;
                for (size_t j = 0; j < i; ++j)
                    EXPECT_GE(glm::distance(shelves[roots[i].ShelfRoot].Position,
                                            shelves[roots[j].ShelfRoot].Position),
                              2.0f);
            }
        }
}

TEST_F(Store, LoadingWithTheShopTakesTheTilesetsInTurnAndGenerates) {
    // The look used in each play, in order. A new stage and a new generator are made for each, so
    // the turn between looks has to survive outside both of them for the result to be 0, 1, 0.
    std::vector<int32_t> looks;
    for (int play = 0; play < 3; ++play) {
        auto stage = Engine::New<Stage>();
        LevelGenerator& generator = Generator();
        stage->NewCoroutine(
            [&] { return generator.LoadAll(*stage, std::string(LevelGenerationResourcesAddress)); });
        Wrenfold::Testing::ErrorLines errors;
        // Templates decode on the store's workers: give them real time, within a bound.
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        // Both halves of the loop are needed: Frame steps the loading coroutine, and the sleep
        // gives the workers real time, which the simulated sixtieths of a second do not. The
        // deadline uses the steady clock, so a change of the system time cannot stretch or cut it.
        while (!generator.ReadyToGenerate() && std::chrono::steady_clock::now() < until) {
            Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        ASSERT_TRUE(generator.ReadyToGenerate()) << (errors.Lines.empty() ? "" : errors.Lines.front());
        const auto& tileset = *generator.Resources()->CurrentTileset;
        EXPECT_EQ(tileset.LoadedEdgePieces.Pieces().size(), 3u);
        EXPECT_EQ(tileset.LoadedFloorPieces.Templates().size(), 2u);
        // Look 0 is recognised by two signs together, the name of the first end piece and the
        // folder in its reference. Whatever lacks either sign is noted as 1.
        looks.push_back(tileset.LoadedEndPieces.Pieces().front().SceneNode->Name() == "End" &&
                                tileset.EndPieceReferences.front().find("/wooden/") != std::string::npos
                            ? 0
                            : 1);
        generator.Generate();
        EXPECT_TRUE(generator.Layout().MissingKeyPoints().empty());
        EXPECT_GT(generator.GridOrigin()->ChildCount(), 500u);
        stage->Delete();
        Frame();
    }
    EXPECT_EQ(looks, (std::vector<int32_t>{0, 1, 0}));
}

TEST_F(Store, ANewStoreReplacesTheLastOneWhole) {
    LevelGenerator& generator = Generator();
    generator.UseResources(LoadResourcesSynchronously(LevelGenerationResourcesAddress, 1));
    generator.Generate();
    // Weak references let the test watch the first store's pieces without keeping them alive, so
    // Exists can tell whether the second Generate really removed them.
    std::vector<Engine::Weak<Engine::SceneObject>> first;
    for (const auto& child : generator.GridOrigin()->Children())
        first.emplace_back(child.Get());
    // Runs on the resources given before the first call; nothing is loaded again in between.
    generator.Generate();
    for (const auto& old : first)
        EXPECT_FALSE(Engine::Exists(old)) << "a piece of the first store is left";
    for (const auto& weak : generator.Layout().AllPieces)
        EXPECT_EQ(weak->Owner().Parent(), generator.GridOrigin());
    glm::vec3 centre = generator.Grid()->Center();
    EXPECT_NEAR(glm::length(centre), 0.0f, 1e-4f) << "the new grid is centred on the world's zero again";
}

TEST_F(Store, HazardsStandOnTheirSpotsAndAFreeOneIsHandedOut) {
    auto stage = Engine::New<Stage>();
    // These two are only the patterns: the hazards in the level are clones of them, as IsClone
    // shows below. They are loaded before the generator gets them, and the generator must have
    // them before Generate places any hazard.
    std::vector<Engine::Ref<HazardPhysical>> masters{Engine::New<Bucket>(*stage),
                                                     Engine::New<Bucket>(*stage)};
    ASSERT_TRUE(LoadMasters(*stage, [] { Frame(); }));

    LevelGenerator& generator = Generator();
    generator.UseResources(LoadResourcesSynchronously(LevelGenerationResourcesAddress, 0));
    generator.SetHazardBlueprints(masters);
    std::vector<size_t> raised;
    // Notes the count each time the event is raised. Comparing with a list of one entry later
    // proves both the count and that one Generate raises the event once.
    generator.OnHazardsGenerated.Add([&](const auto& hazards) { raised.push_back(hazards.size()); });
    generator.Generate();
    const auto& hazards = generator.LevelHazards();
    ASSERT_EQ(hazards.size(), generator.Layout().Hazards.size());
    EXPECT_EQ(raised, (std::vector<size_t>{hazards.size()}));
    // Hazards and spots are paired by index, so the generator must keep its hazards in the
    // layout's order.
    for (size_t i = 0; i < hazards.size(); ++i) {
        const HazardSpot& spot = generator.Layout().Hazards[i];
        EXPECT_TRUE(hazards[i]->IsClone());
        EXPECT_EQ(hazards[i]->Position(), spot.Cell->Position);
        // Compares where the two rotations turn the forward axis instead of the quaternions
        // themselves, since a quaternion and its negative are the same rotation but differ in
        // every component.
        glm::vec3 facing = hazards[i]->Rotation() * glm::vec3(0, 0, 1);
        glm::vec3 expected = DirectionExtensions::AsQuaternion(spot.Facing) * glm::vec3(0, 0, 1);
        EXPECT_NEAR(glm::distance(facing, expected), 0.0f, 1e-4f) << "turned back across its walkway";
    }

    // Marks odd indices as activated and even ones as targeted, leaving out index 0. Either flag
    // alone must rule a hazard out, and with a single one left the random pick has a certain
    // answer.
    for (size_t i = 1; i < hazards.size(); ++i)
        (i % 2 ? hazards[i]->Activated : hazards[i]->Targeted) = true;
    EXPECT_EQ(generator.GetRandomInactiveHazard(), hazards[0].Get());
    hazards[0]->Targeted = true;
    EXPECT_EQ(generator.GetRandomInactiveHazard(), nullptr) << "every hazard is active or picked";

    // A copy, because hazards refers to the generator's own list, which the next Generate fills
    // anew. The copied references keep the old hazards readable so that IsDeleted can be asked.
    std::vector<Engine::Ref<HazardPhysical>> first = hazards;
    generator.Generate();
    for (const auto& old : first)
        EXPECT_TRUE(old->IsDeleted()) << "the last store's hazards go with it";
    EXPECT_FALSE(generator.LevelHazards().empty());
    stage->Delete();
    Frame();
}

TEST_F(Store, CustomersGoWhereTheNewStoreSays) {
    LevelGenerator& generator = Generator();
    generator.UseResources(LoadResourcesSynchronously(LevelGenerationResourcesAddress, 0));
    generator.Generate();
    const LevelLayout& layout = generator.Layout();
    OrvaneMartLevel run;
    run.Initialise(layout);
    ASSERT_EQ(run.PointsOfInterest().size(), layout.PointsOfInterest.size());
    EXPECT_EQ(run.CustomerPurchasePoint(), layout.KeyPointOf(KeyPoint::Register)->GetTransform().Position());
    EXPECT_EQ(run.CustomerWalkInsidePoint(),
              layout.KeyPointOf(KeyPoint::WalkInsidePoint)->GetTransform().Position());

    // With all places taken the random choice returns null. Vacating the one at index 3 then
    // leaves a single candidate, which makes the choice predictable; the layout must therefore
    // have at least four places.
    for (const auto& point : run.PointsOfInterest())
        point->OccupyPoint();
    EXPECT_EQ(run.GetRandomAvailablePointOfInterest(), nullptr) << "every place is taken: ask later";
    run.PointsOfInterest()[3]->VacatePoint();
    EXPECT_EQ(run.GetRandomAvailablePointOfInterest(), run.PointsOfInterest()[3].Get());

    // The store taken again replaces its places instead of adding to them.
    run.Initialise(layout);
    EXPECT_EQ(run.PointsOfInterest().size(), layout.PointsOfInterest.size());
    OrvaneMartLevel next;
    EXPECT_TRUE(next.PointsOfInterest().empty()) << "a new run starts without the last store's places";
    // An empty layout lacks all five key points, and the error has to name them together in one
    // list, not just the first it meets.
    LevelLayout bare;
    try {
        next.Initialise(bare);
        ADD_FAILURE() << "a store without its key points is played";
    } catch (const Engine::InvalidOperationError& error) {
        EXPECT_NE(std::string(error.what()).find("Entrance, Exit, Register, PlayerSpawn, WalkInsidePoint"),
                  std::string::npos)
            << error.what();
    }

    auto turned = Engine::SceneObject::Create("Turned");
    turned->GetTransform().SetEulerAngles({0, -90, 0});
    // A turn of -90 degrees is reported as 270, the same angle counted upwards from zero.
    EXPECT_NEAR(Engine::New<PointOfInterest>(*turned)->EulerRotation().y, 270.0f, 1e-3f);
    Engine::SceneObject::DestroyImmediate(*turned);
}

TEST_F(Store, TheShippedSettingsRead) {
    auto text = Engine::AssetStore::Load<Engine::TextAsset>(OrvaneMartSettings::Address);
    auto settings = OrvaneMartSettings::FromJson(nlohmann::json::parse(text->Text()));
    // Min and Max stand for the start and the end of the range the wait moves through, not for the
    // smaller and larger number: freshly read settings start at Min, and Min is the longer wait.
    EXPECT_FLOAT_EQ(settings->CurrentSecondsBetweenCustomerSpawns(),
                    settings->SecondsBetweenCustomerSpawnsMin);
    EXPECT_GT(settings->SecondsBetweenCustomerSpawnsMin, settings->SecondsBetweenCustomerSpawnsMax)
        << "customers come more often as the shift goes on";
}

TEST(GridView, DrawsACellABoxInTheColourOfItsType) {
    using Tech::Vexel::DebugDrawing::DebugDraw;
    using Tech::Vexel::DebugDrawing::DebugDrawBehaviour;
    auto holder = Engine::SceneObject::Create("Debug");
    auto& drawing = holder->AddComponent<DebugDrawBehaviour>();
    DebugDraw::Use(&drawing);
    auto view = Engine::SceneObject::Create("View");
    auto& gizmos = view->AddComponent<LevelGeneratorGizmos>();
    gizmos.DrawGrid();
    EXPECT_TRUE(drawing.Cubes().empty()) << "no grid yet";

    auto origin = Engine::SceneObject::Create("Origin");
    // Two rows of two cells. The cubes come out row by row, so a cell's index is row * 2 + column:
    // the blocked cell (0, 1) is cube 1 and the obstacle at (1, 0) is cube 2.
    auto grid = Engine::New<GridArea>(origin.Get(), 2, 2, 0);
    grid->SetCellType(0, 1, CellType::Blocked);
    grid->SetCellType(1, 0, CellType::GeneratedObstacle);
    gizmos.SetGrid(grid);
    gizmos.SetDrawGizmos(false);
    gizmos.DrawGrid();
    EXPECT_TRUE(drawing.Cubes().empty()) << "switched off";
    gizmos.SetDrawGizmos(true);
    gizmos.DrawGrid();
    // The two earlier calls drew nothing, so these four cubes come from the last call alone, one
    // for each cell.
    ASSERT_EQ(drawing.Cubes().size(), 4u);
    const auto& cubes = drawing.Cubes();
    EXPECT_EQ(cubes[1].Colour(), LevelGeneratorGizmos::ReservedColour) << "row 0, column 1";
    EXPECT_EQ(cubes[2].Colour(), LevelGeneratorGizmos::ShelfCellColour) << "row 1, column 0";
    EXPECT_EQ(cubes[0].Colour(), LevelGeneratorGizmos::EmptyCellColour);
    // Centre plus half the height is the top of the box, which has to lie 0.05 above the cell's
    // position.
    EXPECT_NEAR(cubes[0].Centre.y + cubes[0].Size.y / 2 - grid->GetCellPosition(0, 0).y, 0.05f, 1e-6f)
        << "the top lies just above the cell";
    // The drawing target is a global bare pointer to a component on holder, so it is cleared
    // before holder is destroyed.
    DebugDraw::Use(nullptr);
    for (auto* object : {holder.Get(), view.Get(), origin.Get()})
        Engine::SceneObject::DestroyImmediate(*object);
}

} // namespace
} // namespace Client::Activities::OrvaneMart::Testing
