/*
 * Exercises 2D scene wrappers against a real template file, scene graph and physics step. The
 * fixture mounts one card template and loads a Table scope, whose master card many tests clone;
 * others wrap hand-built sprite trees instead. A card writes the hooks it hears into a list, so a
 * test can compare whole call sequences, order included. The highest and lowest sorting orders are
 * static state shared between wrappers, which is why the fixture resets them before the table
 * exists.
 */
#include "framework/scene/Physical2D.h"
#include "framework/scene/Physical2DExtensions.h"
#include "framework/scene/PhysicalCollisionListener2D.h"

#include "engine/input/Input.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Layers.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

#include "framework/scene/SceneTestSupport.h"

#include <limits>

namespace Client::Assets::FlatTest {
enum class Flat { Card = 0 };
BOOST_DESCRIBE_ENUM(Flat, Card)
} // namespace Client::Assets::FlatTest

using namespace Tech::Vexel;
using namespace Tech::Vexel::Testing;
using Client::Assets::FlatTest::Flat;
using Ext = Tech::Vexel::Physical2DExtensions;

namespace {

// Test double that logs its hooks by name, so that a hook called twice, or out of turn, shows up
// as a different list.
class Card : public CloneableWrapper<Card, Physical2D> {
public:
    using CloneableWrapper::CloneableWrapper;
    std::optional<Assets::AssetKey> MouldKey() const override { return Flat::Card; }
    // Set on the master: a clone made after KeepLayers is switched on there stays on its
    // template's layer.
    bool IgnoreLayerChange() const override { return KeepLayers; }
    bool KeepLayers = false;
    std::vector<std::string> Heard;
    std::vector<Physical2D*> Triggered;

protected:
    // Asks for collision events as soon as the card has its node; the tests on the listener
    // component and on triggers count on it.
    void PostInstantiate() override { SetListenForCollisions(true); }
    void OnMouseDown() override { Heard.push_back("down"); }
    void OnMouseUp() override { Heard.push_back("up"); }
    void OnMouseEnter() override { Heard.push_back("enter"); }
    void OnMouseExit() override { Heard.push_back("exit"); }
    void OnMouseUpIgnoringRaycast() override { Heard.push_back("up-anywhere"); }
    void OnTriggerEnter2D(Physical2D* other) override {
        Heard.push_back("trigger-enter");
        Triggered.push_back(other);
    }
    void OnTriggerStay2D(Physical2D*) override { Heard.push_back("trigger-stay"); }
};

class Table : public Scope {
public:
    Engine::Ref<Card> Master;
    // Flips the switch for the whole scope; a card sees the result in its AllowMouseInput flag.
    void AllowInput(bool allow) { AllowPhysical2DMouseInput(allow); }

protected:
    void CreatePhysicals() override { Master = Engine::New<Card>(*this); }
};

/// A root with two children that have one child each, all carrying sprite renderers.
Engine::Ref<Engine::SceneObject> SpriteTree() {
    auto root = Engine::SceneObject::Create("root");
    root->AddComponent<Engine::SpriteRenderer>();
    for (int i = 0; i < 2; ++i) {
        auto child = Engine::SceneObject::Create("child", root.Get());
        child->AddComponent<Engine::SpriteRenderer>();
        Engine::SceneObject::Create("grandchild", child.Get())->AddComponent<Engine::SpriteRenderer>();
    }
    return root;
}
int Order(const Engine::SceneObject& object) {
    return object.GetComponent<Engine::SpriteRenderer>()->SortingOrder();
}

class Physical2DTest : public SceneFixture {
protected:
    void SetUp() override {
        // Cards are expected to land on layer 9, so the name has to exist before one is
        // instantiated.
        Engine::Layers::Define(9, "2DActivities");
        Engine::RenderAssets::Register();
        Assets::Asset::Mappings mappings;
        // The mapping spells the file name with a capital while the file on disk is lower case, so
        // this load also covers the lower-casing of paths.
        mappings.Set(Flat::Card, {"flat/Card.mould"});
        Mount("wrenfold-flat-test",
              {{"flat/card.mould", R"({"name": "Card", "components": [{"type": "SpriteRenderer"},
                   {"type": "BoxCollider2D", "size": [1, 1]}],
                   "children": [{"name": "Label", "components": [{"type": "SpriteRenderer"}]}]})"}},
              std::move(mappings));
        Engine::Input::Reset();
        Ext::ResetSortingOrderBackAndFront();
        _table = Engine::New<Table>();
        FramesUntil([&] { return !_table->IsLoading(); });
        ASSERT_TRUE(_table->Master->IsLoaded());
    }
    void TearDown() override {
        // The table goes first, while the template folder and the physics world still exist; the
        // base class clears both.
        _table->Delete();
        Engine::Input::Reset();
        SceneFixture::TearDown();
    }
    Engine::Ref<Card> NewCard(glm::vec3 at = glm::vec3(0)) {
        return _table->Master->CloneInstantiate<Card>(at);
    }
    Engine::Ref<Table> _table;
};

TEST_F(Physical2DTest, SortingOrdersClimbDownTheHierarchyAndAreRemembered) {
    auto tree = SpriteTree();
    auto& first = *tree->Children()[0];
    auto& second = *tree->Children()[1];
    // A child gets its parent's order plus one plus its index among its siblings: the two children
    // become 0 + 1 + 0 = 1 and 0 + 1 + 1 = 2, and their own children 2 and 3.
    Ext::ForceSetSortingLayer(tree.Get(), 0);
    EXPECT_EQ(Order(*tree), 0);
    EXPECT_EQ(Order(first), 1);
    EXPECT_EQ(Order(*first.Children()[0]), 2);
    EXPECT_EQ(Order(second), 2);
    EXPECT_EQ(Order(*second.Children()[0]), 3);
    EXPECT_EQ(Ext::HighestLayer(), 3);
    EXPECT_EQ(Ext::LowestLayer(), 0);

    auto wrapped = Engine::New<Card>(*tree, *_table, true);
    // The remembered highest is 3, so the root moves to 4 and the deepest sprite to 4 + 3 = 7.
    Ext::BringToFront(*wrapped);
    EXPECT_EQ(Order(*tree), 4);
    EXPECT_EQ(Ext::GetHighestSortingOrder(*wrapped), 7);

    Ext::SendToBack(*wrapped); // spans 3, so the root goes to 0 - 3 - 1
    EXPECT_EQ(Order(*tree), -4);
    EXPECT_EQ(Ext::LowestLayer(), -4);

    auto bare = Engine::SceneObject::Create("bare");
    Engine::SceneObject::Create("child", bare.Get());
    // With no renderer to read, the searches return the extremes of the integer range, which lose
    // every comparison with a real order.
    EXPECT_EQ(Ext::GetHighestSortingOrder(*bare), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(Ext::GetLowestSortingOrder(*bare), std::numeric_limits<int32_t>::max());
    Ext::ForceSetSortingLayer(nullptr, 5); // a missing object is left alone
    Engine::SceneObject::Destroy(*bare);
    Engine::SceneObject::Destroy(*tree);
}

TEST_F(Physical2DTest, TheRigidBodyIsFoundAgainOnceItIsGone) {
    auto tree = SpriteTree();
    auto wrapped = Engine::New<Card>(*tree, *_table, true);
    EXPECT_EQ(wrapped->Rigidbody(), nullptr);
    EXPECT_THROW(wrapped->SetKinematic(true), Engine::NullReferenceError);
    auto& first = tree->AddComponent<Engine::Rigidbody2D>();
    EXPECT_EQ(wrapped->Rigidbody(), &first);
    wrapped->SetKinematic(true);
    EXPECT_TRUE(first.IsKinematic());
    // The wrapper has already handed out the first body, so a pointer it remembered must not
    // outlive that body: the next call has to look again and find the second.
    Engine::SceneObject::Destroy(first);
    auto& second = tree->AddComponent<Engine::Rigidbody2D>();
    EXPECT_EQ(wrapped->Rigidbody(), &second);
    Engine::SceneObject::Destroy(*tree);
}

TEST_F(Physical2DTest, SendBehindAndBringInFrontOfMoveByTheGap) {
    auto back = Engine::New<Card>(*SpriteTree(), *_table, false);
    auto front = Engine::New<Card>(*SpriteTree(), *_table, false);
    Ext::ForceSetSortingLayer(*front, 17); // highest 20
    Ext::ForceSetSortingLayer(*back, 10);  // lowest 10
    // The gap is the front's highest less the back's lowest plus one: 20 - 10 + 1 = 11, so the
    // root goes from 17 to 6.
    Ext::SendBehindOf(*front, *back);
    EXPECT_EQ(Order(front->SceneNode()), 17 - 11);
    EXPECT_EQ(Order(*front->SceneNode().Children()[0]),
              18 - 11 + 1); // children move by 11 less their increment
    EXPECT_EQ(Ext::GetHighestSortingOrder(*front), 20 - 11 + 3);

    Ext::ForceSetSortingLayer(*front, 0);
    Ext::BringToFrontOf(*front, *back); // by 13 - 0 + 1
    EXPECT_EQ(Order(front->SceneNode()), 14);
    EXPECT_GT(Ext::GetLowestSortingOrder(*front), Ext::GetHighestSortingOrder(*back));

    // Nothing drawn under a physical: nothing goes in front of or behind it, and it spans nothing.
    auto bare = Engine::SceneObject::Create("bare");
    auto empty = Engine::New<Card>(*bare, *_table, false);
    Ext::BringToFrontOf(*front, *empty);
    Ext::SendBehindOf(*front, *empty);
    Ext::BringToFrontOf(*empty, *front);
    EXPECT_EQ(Order(front->SceneNode()), 14);
    const int32_t back0 = Ext::LowestLayer();
    Ext::SendToBack(*empty);
    EXPECT_EQ(Ext::LowestLayer(), back0);
    Engine::SceneObject::Destroy(*bare);
}

TEST_F(Physical2DTest, InstantiationRegistersCollidersMovesLayersAndSetsOrders) {
    auto card = NewCard();
    auto& node = card->SceneNode();
    ASSERT_EQ(card->Colliders.size(), 1u);
    // Physical2D has a collider list of its own that hides the one in Physical; the base list is
    // reached by its qualified name and has to stay empty.
    EXPECT_TRUE(card->Physical::Colliders.empty());
    auto* collider = card->Colliders[0];
    EXPECT_EQ(Scope::GetPhysical(collider), card.Get());
    EXPECT_EQ(Scope::GetPhysical2D(node), card.Get());
    EXPECT_EQ(node.Layer(), 9);
    EXPECT_EQ(node.Children()[0]->Layer(), 9); // the whole hierarchy, not only the collider
    EXPECT_EQ(Order(node), 0);
    EXPECT_EQ(Order(*node.Children()[0]), 1);
    EXPECT_EQ(Ext::HighestLayer(), 1);
    EXPECT_NE(node.GetComponent<PhysicalCollisionListener2D>(), nullptr);

    // The flag stops the move to layer 9 but not the registration of colliders.
    _table->Master->KeepLayers = true;
    auto kept = NewCard();
    EXPECT_EQ(kept->SceneNode().Layer(), 0);
    EXPECT_EQ(Scope::GetPhysical(kept->Colliders.at(0)), kept.Get());

    card->Delete();
    // The old pointer serves as a lookup key here: deleting the card takes its collider out of the
    // scope's records.
    EXPECT_EQ(Scope::GetPhysical(collider), nullptr);
    EXPECT_TRUE(node.IsDestroyed());
}

TEST_F(Physical2DTest, APressHearsItsReleaseOverTheWrapperOrAnywhere) {
    auto card = NewCard();
    const PointerFrame pointer;
    card->PointerPressed(pointer);
    card->PointerDragged(pointer);
    card->PointerReleased(pointer, false); // released off the card
    EXPECT_EQ(card->Heard, (std::vector<std::string>{"down", "up-anywhere"}));

    card->Heard.clear();
    card->PointerPressed(pointer);
    card->PointerReleased(pointer, true); // released on the card
    EXPECT_EQ(card->Heard, (std::vector<std::string>{"down", "up", "up-anywhere"}));
}

TEST_F(Physical2DTest, HoversEnterOnceAndExitOnce) {
    auto card = NewCard();
    // Hover is reported on change, not per call: three true calls in a row give one enter.
    for (int i = 0; i < 3; ++i)
        card->PointerHovered(true);
    EXPECT_EQ(card->Heard, (std::vector<std::string>{"enter"}));
    card->PointerHovered(false);
    card->PointerHovered(false);
    EXPECT_EQ(card->Heard, (std::vector<std::string>{"enter", "exit"}));
    card->PointerHovered(true);
    EXPECT_EQ(card->Heard, (std::vector<std::string>{"enter", "exit", "enter"}));
}

TEST_F(Physical2DTest, WithoutMouseInputTheBookkeepingGoesOnButNoHookIsCalled) {
    auto card = NewCard();
    _table->AllowInput(false);
    EXPECT_FALSE(card->AllowMouseInput);
    const PointerFrame pointer;
    card->PointerPressed(pointer);
    card->PointerReleased(pointer, true);
    // With input off the hover is still remembered, though no hook hears it. That decides what
    // happens once input returns: no enter while the pointer stays, but an exit when it leaves.
    card->PointerHovered(true);
    card->InvokeMouseDown();
    EXPECT_TRUE(card->Heard.empty());

    _table->AllowInput(true);
    card->PointerHovered(true); // already over it: no second enter
    EXPECT_TRUE(card->Heard.empty());
    card->PointerHovered(false);
    card->PointerHovered(true);
    card->PointerPressed(pointer);
    EXPECT_EQ(card->Heard, (std::vector<std::string>{"exit", "enter", "down"}));
}

TEST_F(Physical2DTest, TriggersReachTheWrapperWithTheOtherWrapper) {
    auto a = NewCard(glm::vec3(0));
    auto b = NewCard(glm::vec3(0.5f, 0, 0));
    // One-unit boxes half a unit apart overlap, and a single trigger is enough for both cards to
    // hear the contact.
    a->Colliders[0]->SetIsTrigger(true);
    Engine::Physics2D::Simulate(1.0f / 60);
    Engine::Physics2D::Simulate(1.0f / 60);
    ASSERT_EQ(a->Triggered.size(), 1u);
    EXPECT_EQ(a->Triggered[0], b.Get());
    EXPECT_EQ(b->Triggered.at(0), a.Get());
    EXPECT_EQ(a->Heard, (std::vector<std::string>{"trigger-enter", "trigger-stay"}));
}

TEST_F(Physical2DTest, InterpolationsEndExactlyAtTheTarget) {
    auto card = NewCard();
    auto moving = Ext::LerpPosition(*card, glm::vec3(3, 4, 0), 0.1f);
    Frame();
    Frame();
    auto midway = card->Position();
    EXPECT_GT(midway.x, 0);
    EXPECT_LT(midway.x, 3);
    FramesUntil([&] { return moving->IsDeleted(); });
    // The comparison is exact: the last step has to land on the target itself, since adding up
    // fractions could stop a hair short.
    EXPECT_EQ(card->Position(), glm::vec3(3, 4, 0));

    // A zero duration leaves no time to divide up, yet the card still has to arrive, within five
    // frames.
    auto instant = Ext::LerpPosition(*card, glm::vec3(-1, 0, 2), 0);
    FramesUntil([&] { return instant->IsDeleted(); }, 5);
    EXPECT_EQ(card->Position(), glm::vec3(-1, 0, 2));

    // Each lambda holds its own reference to the card, so the card outlives both coroutines, which
    // turn and scale it at the same time.
    auto turning = card->NewCoroutine([card] { return Ext::LerpRotation(card, 90, 0.1f); });
    auto growing = card->NewCoroutine([card] { return Ext::LerpScale(card, glm::vec3(2), 0.1f); });
    FramesUntil([&] { return turning->IsDeleted() && growing->IsDeleted(); });
    EXPECT_NEAR(card->GetTransform().EulerAngles().z, 90, 1e-3);
    EXPECT_EQ(card->LocalScale(), glm::vec3(2));
}

} // namespace
