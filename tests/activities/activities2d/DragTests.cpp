#include "activities/ActivityPointer.h"
#include "activities/activities2d/SpriteDrag.h"

#include "framework/flow/Flow.h"
#include "framework/scene/Physical2D.h"
#include "framework/scene/Scope.h"
#include "framework/scene/Screen.h"

#include "engine/core/Errors.h"
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTarget.h"
#include "engine/scene/FrameHelper.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Graphic.h"

#include <gtest/gtest.h>

namespace {

using namespace Client::Activities::Activities2D;

/// A wrapper of an object made here, with no template.
class Token : public Tech::Vexel::CloneableWrapper<Token, Tech::Vexel::Physical2D> {
public:
    Token(Engine::SceneObject& object, Tech::Vexel::Scope& scope) : CloneableWrapper(object, scope, false) {}
    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override { return std::nullopt; }
};

/// A scope that hands out the pointer as a game's loop does.
class Table : public Tech::Vexel::Scope, public Client::Activities::ActivityPointerSource {
protected:
    void CreatePhysicals() override {}
    bool ShouldShowLoadingIcon() const override { return false; }
};

/// A scope of no game: nothing hands its objects a pointer.
class Shelf : public Tech::Vexel::Scope {
protected:
    void CreatePhysicals() override {}
    bool ShouldShowLoadingIcon() const override { return false; }
};

void Step() {
    Engine::Input::BeginFrame();
    Engine::Testing::Frame();
    Tech::Flow::Transient::StepAll();
}

/// A flat view ten units high over the 1152 x 784 screen, and a token at (1, 1).
class Dragging : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Input::Reset();
        Engine::Screen::Update({1152, 784}, 1, 96, false);
        Engine::RenderTarget::SetScreen(0, 1152, 784);
        view = Engine::SceneObject::Create("View");
        view->GetTransform().SetPosition({0, 0, -10});
        camera = &view->AddComponent<Engine::Camera>();
        camera->SetOrthographic(true);
        camera->SetOrthographicSize(5);
        table = Engine::New<Table>();
        for (int i = 0; i < 5 && table->IsLoading(); ++i)
            Step();
        object = Engine::SceneObject::Create("Token");
        object->GetTransform().SetPosition({1, 1, 0});
        token = Engine::New<Token>(*object, *table);
    }
    void TearDown() override {
        table->Delete();
        Engine::Object::FreePending();
        Engine::Input::Reset();
    }
    glm::vec2 OnScreen(glm::vec2 world) const {
        auto point = camera->WorldToScreenPoint({world.x, world.y, 0});
        return {point.x, point.y};
    }
    /// A frame whose pointer the game's input pass hands out at the world point.
    void PointAt(glm::vec2 world, bool pressed = false, bool released = false) {
        Client::Activities::ActivityPointer pointer;
        pointer.Position = OnScreen(world);
        pointer.Pressed = pressed;
        pointer.Held = pressed;
        pointer.Released = released;
        table->HandOut(pointer);
        Step();
    }
    void Tap(glm::vec2 world) {
        PointAt(world, true, false);
        PointAt(world, false, true);
    }
    glm::vec2 TokenAt() const { return glm::vec2(token->Position()); }

    Engine::Ref<Engine::SceneObject> view, object;
    Engine::Camera* camera = nullptr;
    Engine::Ref<Table> table;
    Engine::Ref<Token> token;
};

TEST_F(Dragging, AnObjectGrabbedOffItsCentreKeepsItsOffsetUntilItsDragEnds) {
    PointAt({0, 0});
    auto drag = Engine::New<Tech::Flow::Transient>(std::string("drag"));
    SpriteDrag::AttachToMouse(*token, *drag, camera);
    PointAt({2, -1});
    PointAt({3, 0});
    EXPECT_NEAR(TokenAt().x, 4, 1e-3);
    EXPECT_NEAR(TokenAt().y, 1, 1e-3);
    drag->Delete();
    PointAt({-3, -3});
    EXPECT_NEAR(TokenAt().x, 4, 1e-3) << "the drag is over";
}

TEST_F(Dragging, TheReleaseEndsTheDragAndReportsIt) {
    PointAt({0, 0});
    int released = 0;
    auto hold = SpriteDrag::AttachToMouse(*token, [&] { ++released; }, camera);
    PointAt({1, 0});
    EXPECT_NEAR(TokenAt().x, 2, 1e-3);
    Tap({1, 0});
    EXPECT_TRUE(hold->IsDeleted());
    EXPECT_EQ(released, 1);
    PointAt({-2, 0});
    EXPECT_NEAR(TokenAt().x, 2, 1e-3);
    // A drag begun with an ended transient moves nothing.
    auto ended = Engine::New<Tech::Flow::Transient>(std::string("ended"));
    ended->Delete();
    SpriteDrag::AttachToMouse(*token, *ended, camera);
    PointAt({3, 3});
    EXPECT_NEAR(TokenAt().x, 2, 1e-3);
}

// A game taken down while a piece is held: the piece is gone from its scene, or deleted, and the
// drag ends without a release to drop it somewhere.
TEST_F(Dragging, ADragEndsWithoutAReleaseOnceItsObjectIsGone) {
    int released = 0;
    auto hold = SpriteDrag::AttachToMouse(*token, [&] { ++released; }, camera);
    Engine::SceneObject::Destroy(*object);
    Step();
    Tap({1, 0});
    EXPECT_TRUE(hold->IsDeleted());
    auto other = Engine::New<Token>(*Engine::SceneObject::Create("Other"), *table);
    auto otherHold = SpriteDrag::AttachToMouse(*other, [&] { ++released; }, camera);
    other->Delete();
    Step();
    EXPECT_TRUE(otherHold->IsDeleted());
    EXPECT_EQ(released, 0);
}

} // namespace

// A drag follows the pointer its object's game hands out: an object of no game has none, and
// its drag is refused at once instead of never moving.
TEST_F(Dragging, AnObjectOfNoGameIsNotDragged) {
    auto shelf = Engine::New<Shelf>();
    for (int i = 0; i < 5 && shelf->IsLoading(); ++i)
        Step();
    auto loose = Engine::New<Token>(*Engine::SceneObject::Create("Loose"), *shelf);
    EXPECT_THROW(SpriteDrag::AttachToMouse(*loose, [] {}, camera), Engine::InvalidOperationError);
    auto drag = Engine::New<Tech::Flow::Transient>(std::string("drag"));
    EXPECT_THROW(SpriteDrag::AttachToMouse(*loose, *drag, camera), Engine::InvalidOperationError);
    drag->Delete();
    shelf->Delete();
}
