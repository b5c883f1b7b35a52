#include "world/areas/WorldFixture.h"

#include "support/canvas/GameCanvasRig.h"

#include "world/props/CameraThresholdTrigger.h"
#include "world/props/CameraTrigger.h"

#include "world/actors/Interactable.h"
#include "world/cameras/Cinecamera.h"
#include "world/cameras/GameCamera.h"
#include "world/data/RuntimeObjects.h"

#include "framework/flow/Coroutine.h"
#include "framework/flow/VexelMessagesProxy.h"

#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

using namespace Client;
using namespace Client::Physicals;
using Areas::AreaNames;
using EditorWorldData::RuntimeObjectCamera;

namespace {

class Stage : public Tech::Vexel::Scope {
protected:
    void CreatePhysicals() override {}
};

/// Stands in for the child's avatar: what the triggers ask the player locator for.
class Body : public Tech::Vexel::Physical {
public:
    Body(Engine::SceneObject& object, Tech::Vexel::Scope& scope) : Physical(object, scope, false) {}
    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override { return std::nullopt; }
};

/// A camera volume whose physics notifications the test sends itself.
class Volume : public CameraTrigger {
public:
    using AreaTrigger::OnTriggerEnter;
    using AreaTrigger::OnTriggerExit;
    using CameraTrigger::CameraTrigger;
};

Engine::Ref<RuntimeObjectCamera> CameraAt(glm::vec3 position) {
    auto camera = Engine::New<RuntimeObjectCamera>();
    camera->SetPosition(position);
    camera->Fov = 40;
    return camera;
}

class CameraTriggerTest : public Areas::Testing::WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        _objects = Tech::Vexel::Testing::PlainGameCanvas();
        stage = Engine::New<Stage>();
        game = Engine::New<GameCamera>(*stage, nullptr);
        auto& object = stage->NewSceneNode("Child");
        body = Engine::New<Body>(object, *stage);
        Interactable::PlayerLocator() = [weak = Engine::Weak<Body>(body.Get())]() -> Tech::Vexel::Physical* {
            return weak.Get();
        };
        MakeWorld();
    }

    void TearDown() override {
        Interactable::PlayerLocator() = nullptr;
        if (!game->IsDeleted())
            game->Delete();
        stage->Delete();
        Tech::Vexel::GameCanvas::Reset();
        for (auto& object : _objects)
            Engine::SceneObject::DestroyImmediate(*object);
        WorldFixture::TearDown();
    }

    /// Loads and places a trigger made in the hub after the hub itself loaded.
    template <class T>
    void Place(T& trigger) {
        auto* raw = &trigger;
        stage->NewCoroutine([raw] { return raw->Load(); });
        ASSERT_TRUE(Areas::Testing::FramesUntil([&] { return trigger.IsLoaded(); }));
        trigger.Instantiate();
    }

    void StandAt(glm::vec3 position) { body->SceneNode().GetTransform().SetPosition(position); }

    Engine::Ref<Stage> stage;
    Engine::Ref<GameCamera> game;
    Engine::Ref<Body> body;

private:
    std::vector<Engine::Ref<Engine::SceneObject>> _objects;
};

} // namespace

TEST_F(CameraTriggerTest, CrossingALineTakesTheCameraOfTheSideTheChildStandsOn) {
    auto front = CameraAt({0, 5, 10});
    auto back = CameraAt({0, 5, -10});
    auto data = Engine::New<EditorWorldData::RuntimeObjectTriggerCameraThreshold>();
    data->FrontCamera = front;
    data->BackCamera = back;
    data->TransitionTime = 0.5f;
    data->SetPosition({40, 0, 40});
    auto line = Engine::New<CameraThresholdTrigger>(*Manager().WorldInstance(), data);
    Place(*line);
    auto* moving = GameCamera::Cinecamera();

    struct Case {
        glm::vec3 standing;
        Engine::Ref<RuntimeObjectCamera> before, after;
        bool moves;
    } cases[] = {
        {{40, 0, 42}, back, front, true},       // onto the front from behind
        {{41, 0, 38}, front, back, true},       // onto the back
        {{40, 0, 37}, back, back, false},       // behind, and already on the back camera
        {{40, 0, 40}, back, front, true},       // on the line itself: its forward side
        {{45, 0, 45}, nullptr, nullptr, false}, // another camera altogether stays
    };
    for (const auto& c : cases) {
        game->SetDefaultCamera(c.before);
        StandAt(c.standing);
        line->PlayerCrossedCameraThreshold();
        EXPECT_EQ(game->DefaultCamera(), c.after) << c.standing.x << " " << c.standing.z;
        EXPECT_EQ(moving->IsMoving(), c.moves) << c.standing.x << " " << c.standing.z;
        ASSERT_TRUE(Areas::Testing::FramesUntil([&] { return !moving->IsMoving(); }));
    }

    // The area lists its standing lines for the child's jumps, and forgets a deleted one.
    auto* hub = Manager().WorldInstance();
    auto listed = hub->CameraThresholds();
    EXPECT_EQ(std::ranges::count(listed, static_cast<Areas::ICameraThreshold*>(line.Get())), 1);
    line->Delete();
    listed = hub->CameraThresholds();
    EXPECT_EQ(std::ranges::count(listed, static_cast<Areas::ICameraThreshold*>(line.Get())), 0);
}

TEST_F(CameraTriggerTest, TheLastVolumeEnteredWinsAndLeavingTheAreaFromInsideForgetsIt) {
    Enter(AreaNames::World);
    auto hubCamera = Manager().WorldInstance()->DefaultCamera();
    ASSERT_EQ(game->DefaultCamera(), hubCamera);
    auto volume = [&](glm::vec3 at) {
        auto data = Engine::New<EditorWorldData::RuntimeObjectTriggerCamera>();
        data->Camera = CameraAt(at);
        data->SetPosition(at);
        auto trigger = Engine::New<Volume>(*Manager().WorldInstance(), data);
        Place(*trigger);
        return trigger;
    };
    auto a = volume({30, 0, 30});
    auto b = volume({35, 0, 30});

    a->OnTriggerEnter(body.Get());
    b->OnTriggerEnter(body.Get());
    EXPECT_EQ(game->DefaultCamera(), b->Camera);
    b->OnTriggerExit(body.Get());
    EXPECT_EQ(game->DefaultCamera(), a->Camera);
    b->OnTriggerEnter(body.Get());
    a->OnTriggerExit(body.Get());
    EXPECT_EQ(game->DefaultCamera(), b->Camera);
    b->OnTriggerExit(body.Get());
    EXPECT_EQ(game->DefaultCamera(), hubCamera);
    EXPECT_TRUE(CameraTrigger::ActiveCameraTriggers().empty());

    // Gone through a doorway while inside: the volume is forgotten with its area, and its late
    // exit leaves the next area's camera alone.
    a->OnTriggerEnter(body.Get());
    Enter(AreaNames::Bedroom);
    EXPECT_TRUE(CameraTrigger::ActiveCameraTriggers().empty());
    auto bedroomCamera = game->DefaultCamera();
    EXPECT_NE(bedroomCamera, a->Camera);
    a->OnTriggerExit(body.Get());
    EXPECT_EQ(game->DefaultCamera(), bedroomCamera);
}
