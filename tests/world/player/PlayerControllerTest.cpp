/*
 * Drives a child over a strip of ground and checks how presses become walks, held steering,
 * interactions and cheat jumps, and how its clothes, outline and marker follow it. The fixture
 * hangs a camera over the origin, and Press() turns a world point into a screen point, feeds it in
 * as pointer input and steps the frames, so the child may already be walking when it returns.
 * Small interactables stand in for the world's things by overriding one or two answers each. Scene
 * objects made by a test lie outside the stage and are destroyed at its end.
 */
#include "OutfitFixture.h"
#include "assets/AssetKeys.h"
#include "avatar/OutfitData.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"

#include "layouts/WorldPhysicals.h"
#include "world/actors/SkinnedMeshCombiner.h"
#include "world/player/Player.h"
#include "world/player/PlayerController.h"
#include "world/player/PlayerMarker.h"
#include "world/props/Trigger.h"

#include "world/data/RuntimeObjects.h"

#include "framework/scene/OrvaneInput.h"

#include "app/config/WrenfoldApp.h"

#include "engine/input/Input.h"

#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/scene/Layers.h"

#include <glm/geometric.hpp>

namespace Client::Physicals::Testing {
namespace {

using Tech::Vexel::OrvaneInput;

/// A box the child can tap, standing on the ground.
class Crate : public Interactable {
public:
    using Interactable::Interactable;
    // No key: the tests build the scene object themselves and hand it to the constructor.
    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override { return {}; }
    int Interactions = 0;

protected:
    // Counts the use and finishes at once. The use itself goes on after that: the controller still
    // counts as interacting until a test calls EndInteraction().
    Tech::Flow::Routine InteractAsync(Engine::Weak<Actor>) override {
        ++Interactions;
        co_return;
    }
};

/// A bystander in the way of taps, who cannot be used.
class Bystander : public Crate {
public:
    using Crate::Crate;
    bool CanInteract() const override { return false; }
};

/// A thing that stops being usable at a word, as the world's things do once a game starts.
class Stall : public Crate {
public:
    using Crate::Crate;
    // Read afresh at each question, so a test can close the stall while the child is on its way.
    bool CanInteract() const override { return Open; }
    bool Open = true;
};

/// A bunk up on the wall: the child is met on the floor beside it and climbs up to use it.
class Bunk : public Crate {
public:
    using Crate::Crate;
    // Level with the top of the fixture's wall, which is centred at x 2 and 0.5 high with a height
    // of 1. Beside lies on the floor at x 1.2, half a unit short of the wall's face at 1.7.
    static constexpr glm::vec3 Top{2, 1, 0};
    static constexpr glm::vec3 Beside{1.2f, 0, 0};
    glm::vec3 InteractionPoint() const override { return Top; }
    glm::vec3 ApproachPoint() const override { return Beside; }
    bool SnapToInteractPosition() const override { return true; }
    bool FaceToInteract() const override { return false; }
    // Measured on the floor plane from Beside, not from Top, because the child has to arrive on
    // the floor first. Top is 0.8 away from Beside, so a child up on the bunk is not close enough
    // by this test.
    bool IsCloseEnough(const Actor& actor) const override {
        return glm::distance(glm::vec2(actor.Position().x, actor.Position().z),
                             glm::vec2(Beside.x, Beside.z)) <= 0.35f;
    }
};

/// The child on a long strip of ground seen from above, tapped through the real pointer path.
class PlayerControllerTest : public OutfitFixture {
protected:
    void SetUp() override {
        OutfitFixture::SetUp();
        Engine::Screen::Update({1152, 784}, 1, 96, false);
        OrvaneInput::Initialize();
        _camera = Engine::SceneObject::Create("MainCamera");
        _camera->SetTag("MainCamera");
        auto& camera = _camera->AddComponent<Engine::Camera>();
        camera.SetFieldOfView(60);
        // Thirty units up and pitched 90 degrees to look straight down. Tests with raised targets
        // depend on this height for where the line of sight crosses them.
        _camera->GetTransform().SetPosition({0, 30, 0});
        _camera->GetTransform().SetEulerAngles({90, 0, 0});
        // A wall across the direct way to positive x: 0.6 thick and 8 long, so it reaches from z
        // -4 to 4 and a walk to x 5 has to go round one end.
        Ground(70, {{{2, 0.5f, 0}, {0.6f, 1, 8}}});
        for (auto* collider : GroundColliders())
            collider->Owner().SetLayer(Engine::Layers::NameToLayer("GROUND"));
        player = Engine::New<Player>(*stage);
        EXPECT_TRUE(FramesUntil([&] { return player->IsLoaded(); }));
        player->Instantiate(glm::vec3(0, 0, 0));
        Frame();
    }
    // The camera belongs to the fixture and not to the stage, so it is destroyed here, before the
    // base takes down the rest.
    void TearDown() override {
        Engine::SceneObject::DestroyImmediate(*_camera);
        OutfitFixture::TearDown();
    }

    PlayerController& Controller() { return *player->GetPlayerController(); }

    /// A press of `ms` at the screen point over `world`, handled as the world screen does.
    void Press(glm::vec3 world, int ms) {
        // Projected once, before any frame runs: the finger stays at one screen point while the
        // child moves beneath it.
        glm::vec3 screen = Engine::Camera::Main()->WorldToScreenPoint(world);
        OrvaneInput::SetMouseInput(0, {screen.x, screen.y, 0}, ms, false);
        // Enough frames of about 16 ms to cover the press, and four more for the release to be
        // handled. A press of 100 gives 6 + 4 = 10 frames, one of 1500 gives 93 + 4 = 97.
        for (int i = 0; i < ms / 16 + 4; ++i) {
            player->HandleInput();
            Frame();
        }
    }

    // Drops the height, so the second component is the world's z.
    glm::vec2 Ground2D() const { return {player->Position().x, player->Position().z}; }

    Engine::Ref<Player> player;

private:
    Engine::Ref<Engine::SceneObject> _camera;
};

TEST_F(PlayerControllerTest, ATapOnTheGroundWalksThereRoundTheWallAndMarksThePoint) {
    std::vector<glm::vec3> marked;
    // The event belongs to the class and not to one controller, so the handler is added under the
    // player it is for.
    PlayerController::TapAccepted().Add(player.Get(), [&](glm::vec3 p) { marked.push_back(p); });
    int walked = 0;
    Controller().WalkedToNewPoint.Add([&] { ++walked; });
    Press({5, 0, 0}, 100);
    // Checked before the walk is over: the point is marked when the tap is accepted, not on
    // arrival.
    EXPECT_EQ(marked.size(), 1u);
    ASSERT_TRUE(FramesUntil([&] { return !player->IsMoving(); }));
    // The way round the wall's end is about 4.4 + 0.6 + 4.8 = 9.8 units, well within the twenty
    // that a tap may ask for.
    EXPECT_LT(glm::distance(Ground2D(), glm::vec2(5, 0)), 0.3f);
    EXPECT_EQ(walked, 1);
    EXPECT_TRUE(Errors.empty()) << Errors.front();
}

TEST_F(PlayerControllerTest, AWalkLongerThanTwentyUnitsIsRefused) {
    int marked = 0;
    PlayerController::TapAccepted().Add(player.Get(), [&](glm::vec3) { ++marked; });
    // This point is 24 units off in a straight line, with no wall on that side, so the length of
    // the walk is what has it refused.
    Press({-24, 0, 0}, 100);
    for (int i = 0; i < 60; ++i)
        Frame();
    EXPECT_EQ(marked, 0);
    EXPECT_LT(glm::length(Ground2D()), 0.1f) << "the child stays put";
    // The same child takes the next tap, which shows that a refusal leaves the controller ready
    // for input.
    Press({-15, 0, 0}, 100);
    EXPECT_EQ(marked, 1) << "a shorter walk is taken";
}

TEST_F(PlayerControllerTest, ALongPressSteersTheChildWhileHeld) {
    Engine::Ref<Tech::Flow::Transient> holding;
    // The event lends a plain reference, so the handler wraps it in a counted one. The hold can
    // then still be asked about after it has ended.
    Controller().OnHoldToMoveStarted.Add(
        [&](Tech::Flow::Transient& t) { holding = Engine::Ref<Tech::Flow::Transient>(&t); });
    Press({-3, 0, 6}, 1500);
    ASSERT_TRUE(holding);
    EXPECT_TRUE(holding->IsDeleted()) << "the hold ends with the release";
    EXPECT_EQ(Controller().State(), PlayerController::MouseState::Unlatched);
    // Only the direction is compared: a dot product above 0.9 allows about 26 degrees either side.
    // A child that had not moved would have no direction to normalise and would fail here as well.
    EXPECT_GT(glm::dot(glm::normalize(Ground2D()), glm::normalize(glm::vec2(-3, 6))), 0.9f);
    EXPECT_GT(glm::length(Ground2D()), 1.5f);
}

TEST_F(PlayerControllerTest, TheChildWalksOnThroughClassmatesHeldStillInItsWay) {
    // Two classmates set off across the child's way and are held still side by side, as a
    // guided step holds a game: the child keeps its line and they give way.
    std::vector<Engine::Ref<Actor>> classmates{Kid({-0.75f, 0, -0.42f}, "Ann"),
                                               Kid({-0.75f, 0, 0.42f}, "Kim")};
    for (auto& classmate : classmates) {
        auto walk =
            classmate->GetActorController()->WalkToWorldPoint(classmate->Position() + glm::vec3(0, 0, 6));
        ASSERT_TRUE(walk);
    }
    // A few frames let the classmates get under way, so that they are suspended in the middle of a
    // walk and not while standing idle.
    for (int i = 0; i < 3; ++i)
        Frame();
    for (auto& classmate : classmates)
        classmate->Suspend();
    EXPECT_EQ(Controller().Agent()->AvoidancePriority(), 0);
    Journey::Options options;
    options.AllowPartialPath = true;
    auto walk = Controller().WalkToWorldPoint({-2.5f, 0, 0}, std::move(options));
    ASSERT_TRUE(walk);
    // The test gives up its own reference and watches through a weak one, so that it does not keep
    // the journey alive. The wait below therefore takes either a vanished journey or a deleted one
    // as the end.
    Engine::Weak<Journey> watched(walk.Get());
    walk = {};
    EXPECT_TRUE(FramesUntil([&] { return !watched.Get() || watched.Get()->IsDeleted(); }, 300))
        << "the child stalled at (" << Ground2D().x << ", " << Ground2D().y << ")";
    // A journey can also end short of its goal, so its end alone proves nothing and the distance
    // is checked too.
    EXPECT_LT(glm::distance(Ground2D(), glm::vec2(-2.5f, 0)), 0.3f);
}

TEST_F(PlayerControllerTest, ATapOnAnInteractableWalksUpToItAndInteracts) {
    auto box = Engine::SceneObject::Create("Crate");
    box->GetTransform().SetPosition({-5, 0.5f, 0});
    box->AddComponent<Engine::BoxCollider>().SetSize({1, 1, 1});
    auto crate = Engine::New<Crate>(*box, *stage, true);
    int pre = 0;
    crate->OnPreInteract.Add([&](Actor&) { ++pre; });
    // Aimed at the middle of the crate's top face: the centre is at 0.5 and the height is 1.
    Press({-5, 1, 0}, 100);
    // The announcement comes while the press is still being handled, before the child has walked
    // up. The use itself is awaited separately below.
    EXPECT_EQ(pre, 1);
    ASSERT_TRUE(FramesUntil([&] { return crate->Interactions == 1; }));
    EXPECT_TRUE(crate->IsCloseEnough(*player));
    EXPECT_TRUE(Controller().IsInteractingWithNewInteractiveObject());
    crate->EndInteraction();
    EXPECT_FALSE(Controller().IsInteractingWithNewInteractiveObject());
    Engine::SceneObject::DestroyImmediate(*box);
}

TEST_F(PlayerControllerTest, AThingThatCannotBeUsedOnceTheChildArrivesIsNotUsed) {
    auto box = Engine::SceneObject::Create("Stall");
    box->GetTransform().SetPosition({-5, 0.5f, 0});
    box->AddComponent<Engine::BoxCollider>().SetSize({1, 1, 1});
    auto stall = Engine::New<Stall>(*box, *stage, true);
    Press({-5, 1, 0}, 100);
    // Guards the test's meaning: the stall has to close while the child is still walking, or the
    // check on arrival would not be the one tested.
    ASSERT_TRUE(player->IsMoving()) << "the child walks up to it";
    stall->Open = false;
    ASSERT_TRUE(FramesUntil([&] { return !player->IsMoving(); }));
    // Some frames beyond the arrival, so that a use starting late would be counted too.
    for (int i = 0; i < 10; ++i)
        Frame();
    EXPECT_EQ(stall->Interactions, 0);
    EXPECT_FALSE(Controller().IsInteractingWithNewInteractiveObject()) << "the child is free";
    Engine::SceneObject::DestroyImmediate(*box);
}

TEST_F(PlayerControllerTest, TheChildClimbsOntoWhatItUsesOffTheFloorAndATapElsewhereBringsItDown) {
    auto top = Engine::SceneObject::Create("Bunk");
    // Half a unit tall and centred at 1.25, the box rests on the wall's top at 1 and is tapped on
    // its own top at 1.5.
    top->GetTransform().SetPosition({2, 1.25f, 0});
    top->AddComponent<Engine::BoxCollider>().SetSize({0.6f, 0.5f, 1});
    auto bunk = Engine::New<Bunk>(*top, *stage, true);
    auto box = Engine::SceneObject::Create("Crate");
    box->GetTransform().SetPosition({-5, 0.5f, 0});
    box->AddComponent<Engine::BoxCollider>().SetSize({1, 1, 1});
    auto crate = Engine::New<Crate>(*box, *stage, true);
    Press({2, 1.5f, 0}, 100);
    ASSERT_TRUE(FramesUntil([&] { return bunk->Interactions == 1; }));
    // Up on the bunk, and kept there: the agent is put by, or it would pull the child down.
    for (int i = 0; i < 40; ++i)
        Frame();
    // The child stands exactly on the interaction point, although it was met at the approach point
    // on the floor.
    EXPECT_LT(glm::distance(player->Position(), Bunk::Top), 1e-3f);
    EXPECT_TRUE(Controller().IsOffTheFloor());
    EXPECT_FALSE(Controller().Agent()->Enabled());
    // A tap on the crate ends the use with the child back on the floor where it climbed up,
    // walking again, and goes on to the crate.
    std::optional<glm::vec3> endedAt;
    // The position is taken inside the callback, because by the time Press() returns the child may
    // have walked on towards the crate.
    bunk->OnInteractEnded.Add([&] { endedAt = player->Position(); });
    Press({-5, 1, 0}, 100);
    ASSERT_TRUE(endedAt);
    // Compared on the floor plane first. The height is checked by itself, since a child let go
    // while still up on the bunk would be a full unit too high.
    EXPECT_LT(glm::distance(glm::vec2(endedAt->x, endedAt->z), glm::vec2(Bunk::Beside.x, Bunk::Beside.z)),
              0.15f);
    EXPECT_LT(endedAt->y, 0.2f);
    EXPECT_FALSE(Controller().IsOffTheFloor());
    EXPECT_TRUE(Controller().Agent()->Enabled());
    ASSERT_TRUE(FramesUntil([&] { return crate->Interactions == 1; })) << "the tap was swallowed";
    EXPECT_TRUE(crate->IsCloseEnough(*player));
    EXPECT_TRUE(Errors.empty()) << Errors.front();
    Engine::SceneObject::DestroyImmediate(*box);
    Engine::SceneObject::DestroyImmediate(*top);
}

TEST_F(PlayerControllerTest, ATapThatMeetsTheMarkerOfAThingFirstUsesTheThing) {
    auto box = Engine::SceneObject::Create("Wardrobe");
    box->GetTransform().SetPosition({-5, 0.5f, 0});
    box->AddComponent<Engine::BoxCollider>().SetSize({1, 1, 1});
    auto wardrobe = Engine::New<Crate>(*box, *stage, true);
    // A marker volume round the thing and above it: the ray from above meets it first.
    auto data = Engine::New<EditorWorldData::RuntimeObjectTrigger>();
    data->SetPosition({-5, 0.75f, 0});
    // Centred at 0.75 and 1.5 tall, the marker reaches up to 1.5, half a unit above the box's top
    // at 1. The press is aimed at that upper face.
    data->SetLocalScale({1.4f, 1.5f, 1.4f});
    auto marker = Trigger::Spawn(*stage, "Marker", *data);
    stage->NewCoroutine([marker]() { return marker->Load(); });
    ASSERT_TRUE(FramesUntil([&] { return marker->IsLoaded(); }));
    marker->Instantiate();
    EXPECT_EQ(Trigger::Of(*stage, *data), marker.Get());
    // From here on a tap that lands on the marker counts for the wardrobe, so the wardrobe
    // announces and receives the use.
    marker->PassTapsTo(*wardrobe);
    int pre = 0;
    wardrobe->OnPreInteract.Add([&](Actor&) { ++pre; });
    Press({-5, 1.5f, 0}, 100);
    EXPECT_EQ(pre, 1) << "the tap selects the thing, so a hand pointing at it goes";
    ASSERT_TRUE(FramesUntil([&] { return wardrobe->Interactions == 1; }));
    EXPECT_TRUE(Controller().IsInteractingWithNewInteractiveObject());
    wardrobe->EndInteraction();
    EXPECT_FALSE(Controller().IsInteractingWithNewInteractiveObject()) << "its end frees the child";
    // Used on its own, the thing's end leaves the marker alone.
    int markerEnded = 0;
    // Attached only after the first use has ended, so it counts nothing but what the next call
    // sets off.
    marker->OnInteractEnded.Add([&] { ++markerEnded; });
    wardrobe->EndInteraction();
    EXPECT_EQ(markerEnded, 0);
    // The marker goes before the box, so that it does not outlive the thing it passes its taps to.
    marker->Delete();
    Engine::SceneObject::DestroyImmediate(*box);
}

TEST_F(PlayerControllerTest, APressThatEndsWhileTheChildTurnsDoesNotSwallowTheNextTap) {
    // Close behind the child: the tap selects it at once and the child turns round to it, and
    // the button goes up during that turn, while the child may not move.
    auto box = Engine::SceneObject::Create("Crate");
    // At z -0.8 and half a unit deep, the box comes to within 0.55 of the child's centre, so there
    // is a turn to make and hardly any walk.
    box->GetTransform().SetPosition({0, 0.5f, -0.8f});
    box->AddComponent<Engine::BoxCollider>().SetSize({0.5f, 1, 0.5f});
    auto crate = Engine::New<Crate>(*box, *stage, true);
    // A press of 50 is over after about three of the seven frames that Press() runs, which puts
    // the release within the turn.
    Press({0, 1, -0.8f}, 50);
    ASSERT_TRUE(FramesUntil([&] { return crate->Interactions == 1; }));
    crate->EndInteraction();
    int marked = 0;
    // Added only now, so the count starts after the crate and holds nothing but the tap on the
    // ground.
    PlayerController::TapAccepted().Add(player.Get(), [&](glm::vec3) { ++marked; });
    Press({5, 0, 0}, 100);
    EXPECT_EQ(marked, 1) << "the first tap after it walks the child";
    Engine::SceneObject::DestroyImmediate(*box);
}

TEST_F(PlayerControllerTest, ATapOnSomethingThatCannotBeUsedWalksToTheGroundBehindIt) {
    // Seen from the camera above the start, the bystander's top hides the ground at -5 and
    // lies over the ground at -4.25.
    auto box = Engine::SceneObject::Create("Bystander");
    // The camera is 30 up, so its line to the ground at -5 passes height 4 at x -5 * 26 / 30 =
    // -4.33, right through the middle of this box.
    box->GetTransform().SetPosition({-4.33f, 4, 0});
    box->AddComponent<Engine::BoxCollider>().SetSize({1, 1, 1});
    auto bystander = Engine::New<Bystander>(*box, *stage, true);
    int marked = 0;
    PlayerController::TapAccepted().Add(player.Get(), [&](glm::vec3) { ++marked; });
    Press({-5, 0, 0}, 100);
    EXPECT_EQ(marked, 1);
    ASSERT_TRUE(FramesUntil([&] { return !player->IsMoving(); }));
    // The goal is the ground along the ray behind the bystander, not the spot beneath its body:
    // -4.33 would lie 0.67 away and fail this limit.
    EXPECT_LT(glm::distance(Ground2D(), glm::vec2(-5, 0)), 0.3f);
    EXPECT_EQ(bystander->Interactions, 0);
    EXPECT_FALSE(Controller().IsInteractingWithNewInteractiveObject());
    Engine::SceneObject::DestroyImmediate(*box);
}

TEST_F(PlayerControllerTest, ASecondaryClickJumpsTheChildThereOnlyWhereCheatsAreAllowed) {
    // Shared by the whole program and replaced twice here, so it is reset at the end along with
    // the queued input, or both would carry over into other tests.
    auto& configuration = Client::Config::WrenfoldApp::Configuration;
    auto secondaryClick = [&](glm::vec3 world) {
        glm::vec3 screen = Engine::Camera::Main()->WorldToScreenPoint(world);
        Engine::Input::QueueMouseButton(1, true, {screen.x, screen.y});
        Engine::Input::BeginFrame();
        // The controller is asked between the press and its release, in the input frame where the
        // button has just gone down.
        Controller().HandleInput();
        Engine::Input::QueueMouseButton(1, false, {screen.x, screen.y});
        Engine::Input::BeginFrame();
        Engine::Input::BeginFrame();
        Frame();
    };
    configuration = std::make_shared<Client::Config::ReleaseBuildConfiguration>();
    secondaryClick({6, 0, 0});
    // The refused click comes first, while the child is still at the origin, so any jump at all
    // would show.
    EXPECT_LT(glm::length(Ground2D()), 0.1f) << "a release build has no jump";

    configuration = std::make_shared<Client::Config::DebugBuildConfiguration>();
    secondaryClick({6, 0, 0});
    EXPECT_LT(glm::distance(Ground2D(), glm::vec2(6, 0)), 0.2f);
    // The child's local z axis in the world. An x above 0.99 means within about 8 degrees of the
    // direction from the origin to x 6.
    glm::vec3 facing = Controller().Rotation() * glm::vec3(0, 0, 1);
    EXPECT_GT(facing.x, 0.99f) << "facing the way it jumped";
    EXPECT_FALSE(player->IsMoving()) << "a jump, not a walk";

    Controller().SetIsStatic(true);
    secondaryClick({-6, 0, 0});
    // The point clicked is on the far side of the origin, so a jump that did happen would end 12
    // units from here.
    EXPECT_LT(glm::distance(Ground2D(), glm::vec2(6, 0)), 0.2f) << "a static child stays";
    configuration.reset();
    Engine::Input::Reset();
}

TEST_F(PlayerControllerTest, TheChildWearsTheGarmentsOfItsLookOnItsOwnJoints) {
    using Client::CharacterCustomization::OutfitData;
    Client::Physicals::StudentData look;
    look.Gender = Orvane::Wrenfold::Shared::Gender::Boy;
    look.DefaultLooks();
    look.DefaultOutfits();
    player->Dress(look);
    const auto* dresser = player->Customizer();
    ASSERT_NE(dresser, nullptr);
    // Slot 1 is left out because it is the hat, which the default look does not have. It is
    // checked by itself below.
    for (int slot : {0, 2, 3, 4}) {
        auto* garment = dresser->Worn(slot);
        ASSERT_NE(garment, nullptr) << "slot " << slot;
        // Hidden renderers are asked for too, since a garment that has been merged into the
        // combined mesh is itself switched off.
        auto skins = garment->GetComponentsInChildren<Engine::SkinnedMeshRenderer>(true);
        ASSERT_FALSE(skins.empty());
        // Every bone is one of the child's own joints, not the garment's copy of the rig.
        for (const auto& bone : skins.front()->Bones())
            if (bone.Get())
                EXPECT_FALSE(bone.Get()->Owner().IsChildOf(*garment)) << bone.Get()->Owner().Name();
    }
    EXPECT_EQ(dresser->Worn(1), nullptr) << "no hat in the default look";

    // A new top takes the old one off: it stays on the model, hidden, ready to be worn again.
    Engine::Weak<Engine::SceneObject> oldTop(dresser->Worn(2));
    // The last key of the collection is used as the new top. The test rests on it being another
    // one than the default look's.
    look.SetOutfit(
        Client::Physicals::StudentData::OutfitSlot::Top,
        OutfitData::GetKeysForCollection(Client::CharacterCustomization::OutfitCategory::BoyTops).back(),
        false);
    player->Dress(look);
    Frame();
    ASSERT_NE(dresser->Worn(2), nullptr);
    EXPECT_NE(dresser->Worn(2), oldTop.Get());
    ASSERT_NE(oldTop.Get(), nullptr);
    EXPECT_FALSE(oldTop.Get()->ActiveSelf());
}

TEST_F(PlayerControllerTest, TheOutlineCoversWhatTheChildShowsAndATapOnTheGroundShowsIt) {
    using Client::CharacterCustomization::OutfitData;
    Client::Physicals::StudentData look;
    look.Gender = Orvane::Wrenfold::Shared::Gender::Girl;
    look.DefaultLooks();
    look.DefaultOutfits();
    player->Dress(look);
    auto* outline = player->Highlight();
    ASSERT_NE(outline, nullptr) << "the child has its outline once it stands";
    EXPECT_EQ(outline->Name(), "Player Highlight");
    // One outline piece on the mesh and bones of each piece the child shows, the mouth aside.
    std::vector<Engine::SkinnedMeshRenderer*> shown;
    // Only active renderers count as shown. The outline's own pieces hang under the same child and
    // would otherwise be counted too, so they are left out by parent and by shader.
    for (auto* renderer : player->SceneNode().GetComponentsInChildren<Engine::SkinnedMeshRenderer>(false))
        if (!renderer->Owner().IsChildOf(*outline) && renderer->Owner().Name() != "CommonMouthOverlay" &&
            !renderer->SharedMaterials().empty() &&
            renderer->SharedMaterials().front()->GetShader()->Name() != "Wrenfold/Outline")
            shown.push_back(renderer);
    auto pieces = outline->GetComponentsInChildren<Engine::SkinnedMeshRenderer>(true);
    // Has to hold before the loop, which pairs the two lists by index and so also expects the
    // pieces in the order of the renderers.
    ASSERT_EQ(pieces.size(), shown.size());
    for (size_t i = 0; i < pieces.size(); ++i) {
        EXPECT_EQ(pieces[i]->SharedMesh(), shown[i]->SharedMesh());
        EXPECT_EQ(pieces[i]->Bones().size(), shown[i]->Bones().size());
        ASSERT_FALSE(pieces[i]->SharedMaterials().empty());
        for (const auto& material : pieces[i]->SharedMaterials())
            EXPECT_EQ(material->GetShader()->Name(), "Wrenfold/Outline");
    }
    // Hidden, then shown again by a tap on the ground.
    player->SetPlayerOutlineActive(false, false);
    EXPECT_FALSE(outline->ActiveSelf());
    Press({5, 0, 0}, 100);
    EXPECT_TRUE(player->Highlight()->ActiveSelf());
    // A change of clothes outlines the new clothes, and keeps whether the outline shows.
    player->SetPlayerOutlineActive(false, false);
    look.SetOutfit(
        Client::Physicals::StudentData::OutfitSlot::Top,
        OutfitData::GetKeysForCollection(Client::CharacterCustomization::OutfitCategory::GirlTops).back(),
        false);
    // Dressing replaces the outline object. The old pointer may no longer be valid after this and
    // is only compared, not followed.
    player->Dress(look);
    ASSERT_NE(player->Highlight(), nullptr);
    EXPECT_NE(player->Highlight(), outline);
    EXPECT_FALSE(player->Highlight()->ActiveSelf());
    // The child is one mesh again, the new top merged into it and outlined with it.
    auto* top = player->Customizer()->Worn(2);
    ASSERT_NE(top, nullptr);
    auto* combiner = player->MeshCombiner();
    ASSERT_NE(combiner, nullptr);
    ASSERT_TRUE(combiner->Enabled());
    // The pieces that the combined mesh draws in their place. The new top has to be among them, or
    // the outline of the combined mesh would not cover it.
    const auto& merged = combiner->HiddenObjects();
    EXPECT_TRUE(std::ranges::any_of(merged, [&](const auto& piece) { return piece.Get() == top; }))
        << "the new top is drawn by the combined mesh";
    auto combined = combiner->FinalRenderer()->SharedMesh();
    bool outlined = false;
    // One outline piece has to share the very mesh that the combiner draws. Hidden pieces are
    // searched as well, because the outline is switched off at this point.
    for (auto* piece : player->Highlight()->GetComponentsInChildren<Engine::SkinnedMeshRenderer>(true))
        outlined = outlined || piece->SharedMesh() == combined;
    EXPECT_TRUE(outlined) << "the new top has its outline";
    auto* mouth = Client::Character::StudentCustomizer::KidLayout(player->SceneNode()).MouthRenderer.Get();
    ASSERT_NE(mouth, nullptr);
    EXPECT_TRUE(mouth->Owner().ActiveInHierarchy()) << "the mouth stays apart so it can talk";
    EXPECT_TRUE(Errors.empty()) << Errors.front();
}

TEST_F(PlayerControllerTest, TheMarkerRidesOnTheChildJustAboveItsFeet) {
    // Moves the child off the origin first, so that a marker left at its own spot or at the
    // world's origin could not pass for one that rides on the child.
    player->Controller().Warp(glm::vec3(3, 0, -2), glm::quat(1, 0, 0, 0));
    auto marker = Engine::New<PlayerMarker>(*stage, *player);
    Engine::Ref<PlayerMarker> loading = marker;
    stage->NewCoroutine([loading]() { return loading->Load(); });
    ASSERT_TRUE(FramesUntil([&] { return marker->IsLoaded(); }));
    // The position given here is far from the child on purpose: once it is parented, only the
    // offset above the feet remains.
    marker->Instantiate(glm::vec3(-5, 0, 5));
    EXPECT_EQ(marker->SceneNode().Parent(), &player->SceneNode());
    EXPECT_EQ(marker->SceneNode().GetTransform().LocalPosition(),
              glm::vec3(0, PlayerMarker::GroundOffset, 0));
    // It walks with the child.
    Press({5, 0, 0}, 100);
    ASSERT_TRUE(FramesUntil([&] { return !player->IsMoving(); }));
    // Compared in world space after a walk, which shows that the marker is carried along and was
    // not merely placed right once.
    EXPECT_LT(
        glm::distance(marker->Position(), player->Position() + glm::vec3(0, PlayerMarker::GroundOffset, 0)),
        1e-3f);
    EXPECT_TRUE(Errors.empty()) << Errors.front();
}

} // namespace
} // namespace Client::Physicals::Testing
