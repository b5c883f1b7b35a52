/*
 * Follows scopes through their whole life: creation, loading over several frames, instantiation,
 * ownership of nodes and assets, and deletion. The fixture writes small template files once, then
 * remounts the store, maps the keys and collects engine errors before each test. Room is the usual
 * subject: its physicals are created in the first frame after construction, then loaded, and
 * placed from PostLoad. Tests step the frames by hand and compare asset counts, node state and the
 * list of active scopes around a deletion.
 */
#include "framework/scene/Scope.h"
#include "framework/assets/Asset.h"
#include "framework/scene/LoadingIcon.h"
#include "framework/scene/Physical.h"
#include "framework/scene/ScopeOwnership.h"

#include "engine/assets/AssetStore.h"
#include "engine/core/Diagnostics.h"
#include "engine/core/Errors.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshBuilder.h"
#include "engine/physics/Collider.h"
#include "engine/scene/FrameHelper.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "framework/scene/FrameSteps.h"

#include <algorithm>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace Client::Assets::Test {
// Missing is mapped to a path with no file behind it, until the walking test maps it to a template
// of its own. The group name Test, asked for near the end, is that of the enclosing namespace.
enum class Moulds { Crate = 0, Lamp = 1, Missing = 2 };
BOOST_DESCRIBE_ENUM(Moulds, Crate, Lamp, Missing)
} // namespace Client::Assets::Test

using namespace Tech::Vexel;
using Client::Assets::Test::Moulds;
using Tech::Vexel::Assets::Asset;
namespace fs = std::filesystem;

namespace {

/// One engine frame as the application runs it: completions, the scheduler, the scene.
using Tech::Vexel::Testing::Frame;

class Crate : public CloneableWrapper<Crate, Physical> {
public:
    using CloneableWrapper::CloneableWrapper;
    std::optional<Assets::AssetKey> MouldKey() const override { return Moulds::Crate; }
    // Counts how often the crate was bound to a node; one load and one instantiation must give 1.
    int Bound = 0;

protected:
    void PostInstantiate() override { ++Bound; }
};

class Lamp : public CloneableWrapper<Lamp, Physical> {
public:
    using CloneableWrapper::CloneableWrapper;
    std::optional<Assets::AssetKey> MouldKey() const override { return Moulds::Lamp; }
};

class Broken : public CloneableWrapper<Broken, Physical> {
public:
    using CloneableWrapper::CloneableWrapper;
    std::optional<Assets::AssetKey> MouldKey() const override { return Moulds::Missing; }
};

class Room : public Scope {
public:
    // Can be set after construction, because CreatePhysicals doesn't run before the next frame.
    bool WithBroken = false;
    int PostLoads = 0;
    Engine::Ref<Crate> TheCrate;
    Engine::Ref<Lamp> TheLamp;
    Engine::Ref<Broken> TheBroken;

protected:
    void CreatePhysicals() override {
        TheCrate = Engine::New<Crate>(*this);
        TheLamp = Engine::New<Lamp>(*this);
        if (WithBroken)
            TheBroken = Engine::New<Broken>(*this);
    }
    // Puts the crate on the +z axis, where the ray cast looks for it, and the lamp off to the
    // side. Since the crate is placed here, a test that calls Instantiate on it again gets an
    // error.
    void PostLoad() override {
        ++PostLoads;
        TheCrate->Instantiate(glm::vec3(0, 0, 5));
        TheLamp->Instantiate(glm::vec3(4, 0, 0));
    }
};

class ScopeTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        Engine::Physics::RegisterComponentKinds();
        _folder = fs::temp_directory_path() / "wrenfold-scope-test";
        fs::create_directories(_folder / "moulds");
        std::ofstream(_folder / "moulds/crate.mould")
            << R"({"name": "Crate", "components": [{"type": "BoxCollider", "size": [1, 1, 1]}]})";
        std::ofstream(_folder / "moulds/lamp.mould") << R"({"name": "Lamp", "children": [{"name": "Glow"}]})";
    }
    void SetUp() override {
        // An empty store gives each test counts that start from zero.
        Engine::AssetStore::Reset();
        Engine::AssetStore::Mount(_folder);
        Asset::Mappings mappings;
        mappings.Set(Moulds::Crate, {"moulds/Crate.mould"});
        mappings.Set(Moulds::Lamp, {"moulds/Lamp.mould"});
        mappings.Set(Moulds::Missing, {"moulds/Missing.mould"});
        Asset::SetAssetMappings(std::move(mappings), "en-uk");
        Engine::Diagnostics::SetSink([this](Engine::Severity s, std::string_view, std::string_view m) {
            if (s == Engine::Severity::Error)
                _errors.emplace_back(m);
        });
    }
    void TearDown() override {
        // The sink captures the fixture, so it is taken out before the fixture dies.
        Engine::Diagnostics::SetSink({});
        for (int i = 0; i < 3; ++i)
            Frame();
        Engine::Physics::Reset();
    }
    template <class Pred>
    void FramesUntil(Pred done, int limit = 60) {
        // The condition is checked before each frame, so nothing runs if it already holds. The
        // loop gives up quietly at its limit, so callers have to assert what they waited for.
        for (int i = 0; i < limit && !done(); ++i)
            Frame();
    }
    static inline fs::path _folder;
    std::vector<std::string> _errors;
};

TEST_F(ScopeTest, LoadsInTheNextFrameShowsTheIconAndIsFoundByARayCast) {
    // The load count is shared between scopes, so the test compares against its starting value.
    int iconBefore = LoadingIcon::LoadCount();
    auto room = Engine::New<Room>();
    EXPECT_TRUE(room->InLoadingPhase());
    EXPECT_EQ(room->Physicals().size(), 0u); // nothing created inside the constructor
    EXPECT_EQ(LoadingIcon::LoadCount(), iconBefore);
    Frame();
    EXPECT_EQ(room->Physicals().size(), 2u);
    EXPECT_EQ(LoadingIcon::LoadCount(), iconBefore + 1);
    FramesUntil([&] { return !room->IsLoading(); });
    EXPECT_EQ(room->PostLoads, 1);
    EXPECT_FALSE(room->InLoadingPhase());
    EXPECT_EQ(LoadingIcon::LoadCount(), iconBefore);
    EXPECT_TRUE(std::ranges::count(Scope::ActiveScopes(), room.Get()));
    EXPECT_EQ(room->TheCrate->State(), PhysicalState::Instantiated);
    EXPECT_EQ(room->TheCrate->Bound, 1);
    EXPECT_EQ(room->GetParentSceneNode().Name(), room->ToString());

    // The ray starts at the origin and the crate is a unit box centred at z = 5, so its near face
    // is 4.5 away, well within the reach of 100.
    auto hit = Scope::Raycast(Engine::Ray{{0, 0, 0}, {0, 0, 1}}, 100, Engine::Physics::AllLayers);
    ASSERT_TRUE(hit.HitSomething);
    EXPECT_EQ(hit.HitPhysical.Get(), room->TheCrate.Get());

    // Taken while the crate still has its node; the check after the delete goes through this
    // handle.
    auto crateNode = Engine::Weak<Engine::SceneObject>(&room->TheCrate->SceneNode());
    EXPECT_EQ(Engine::AssetStore::Count("moulds/crate.mould"), 1);
    room->Delete();
    EXPECT_TRUE(crateNode->IsDestroyed());
    EXPECT_EQ(Engine::AssetStore::Count("moulds/crate.mould"), 0);
    EXPECT_FALSE(std::ranges::count(Scope::ActiveScopes(), room.Get()));
    EXPECT_EQ(room->TheCrate->State(), PhysicalState::Destroyed);
    EXPECT_FALSE(
        Scope::Raycast(Engine::Ray{{0, 0, 0}, {0, 0, 1}}, 100, Engine::Physics::AllLayers).HitSomething);
}

TEST_F(ScopeTest, AnObjectGoesWithTheScopeThatDestroysIt) {
    auto room = Engine::New<Room>();
    auto hall = Engine::New<Room>();
    FramesUntil([&] { return !room->IsLoading() && !hall->IsLoading(); });
    // The glow is a child inside the lamp's template, so ownership has to reach below a physical's
    // root node.
    auto& glow = *room->TheLamp->SceneNode().Children().front();
    auto& extra = hall->NewSceneNode("extra");
    auto& inside = *Engine::SceneObject::Create("inside");
    // Created loose and moved under the hall's node afterwards: ownership follows the present
    // parent, not the place of creation.
    inside.SetParent(&extra, false);
    auto loose = Engine::SceneObject::Create("loose");
    struct Case {
        const Engine::SceneObject* Object;
        Scope* Owner;
    };
    for (const auto& c : {Case{&room->TheCrate->SceneNode(), room.Get()}, Case{&glow, room.Get()},
                          Case{&room->GetParentSceneNode(), room.Get()}, Case{&inside, hall.Get()},
                          Case{loose.Get(), nullptr}})
        EXPECT_EQ(ScopeOwnership::Of(*c.Object), c.Owner) << c.Object->Name();
    // An object of a scene that a scope loaded for itself goes with that scope.
    auto scene = Engine::SceneManager::CreateScene("hall's own");
    // Moving into a scene isn't enough; the owner appears once AddScene ties that scene to the
    // hall.
    Engine::SceneManager::MoveObjectToScene(*loose, *scene);
    EXPECT_EQ(ScopeOwnership::Of(*loose), nullptr);
    ScopeOwnership::AddScene(*hall, *scene);
    EXPECT_EQ(ScopeOwnership::Of(*loose), hall.Get());
    hall->Delete();
    EXPECT_EQ(ScopeOwnership::Of(*loose), nullptr) << "a deleted scope owns nothing";
    Engine::SceneObject::Destroy(*loose);
    room->Delete();
}

TEST_F(ScopeTest, AskingWhoOwnsAnObjectPassesOverAScopeWhoseObjectIsGone) {
    // The first active scope's object goes with the scene it was moved into, as a 2D game's
    // does while the game is taken down; the scope itself is not deleted yet.
    auto room = Engine::New<Room>();
    auto hall = Engine::New<Room>();
    FramesUntil([&] { return !room->IsLoading() && !hall->IsLoading(); });
    // The room must come first in the list; otherwise the search could find the hall's nodes
    // without ever meeting the scope that has lost its object.
    ASSERT_LT(std::ranges::find(Scope::ActiveScopes(), room.Get()),
              std::ranges::find(Scope::ActiveScopes(), hall.Get()));
    Engine::SceneObject::Destroy(room->GetParentSceneNode());
    // FindParentSceneNode reports the loss as null while GetParentSceneNode throws; the ownership
    // lookup below must not let such an error escape.
    ASSERT_EQ(room->FindParentSceneNode(), nullptr);
    EXPECT_THROW(room->GetParentSceneNode(), Engine::InvalidOperationError);
    auto loose = Engine::SceneObject::Create("loose");
    for (const auto& [object, owner] :
         {std::pair<const Engine::SceneObject*, Scope*>{&hall->TheCrate->SceneNode(), hall.Get()},
          {&hall->GetParentSceneNode(), hall.Get()},
          {loose.Get(), nullptr}}) {
        Scope* found = nullptr;
        ASSERT_NO_THROW(found = ScopeOwnership::Of(*object)) << object->Name();
        EXPECT_EQ(found, owner) << object->Name();
    }
    Engine::SceneObject::Destroy(*loose);
    room->Delete();
    hall->Delete();
}

TEST_F(ScopeTest, DeletedInMidLoadNeverRunsPostLoadAndTheIconGoes) {
    int iconBefore = LoadingIcon::LoadCount();
    auto room = Engine::New<Room>();
    Frame();
    EXPECT_EQ(LoadingIcon::LoadCount(), iconBefore + 1);
    room->Delete();
    // The icon goes within Delete itself, without another frame.
    EXPECT_EQ(LoadingIcon::LoadCount(), iconBefore);
    // Ten more frames give the abandoned load time to finish; its completion must not bring the
    // room to PostLoad.
    for (int i = 0; i < 10; ++i)
        Frame();
    EXPECT_EQ(room->PostLoads, 0);
    EXPECT_FALSE(std::ranges::count(Scope::ActiveScopes(), room.Get()));
}

/// An owner holds one count on an asset for as long as it lives, however often it loads it; a
/// blocking load with no owner holds no count once it returns.
TEST_F(ScopeTest, ABlockingLoadIsCountedByItsOwnerAndByNobodyWithoutOne) {
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(Asset::LoadSynchronous<Engine::TemplateAsset>(Moulds::Lamp, nullptr));
    EXPECT_EQ(Engine::AssetStore::Count("moulds/lamp.mould"), 0);
    auto room = Engine::New<Room>();
    FramesUntil([&] { return !room->IsLoading(); });
    ASSERT_EQ(Engine::AssetStore::Count("moulds/lamp.mould"), 1) << "its lamp";
    Engine::Ref<Engine::TemplateAsset> held;
    for (int i = 0; i < 3; ++i)
        held = Asset::LoadSynchronous<Engine::TemplateAsset>(Moulds::Lamp, room.Get());
    auto later = Asset::LoadAsync<Engine::TemplateAsset>(Moulds::Lamp, room.Get());
    FramesUntil([&] { return later->IsDeleted(); });
    EXPECT_TRUE(later->Available());
    EXPECT_EQ(Engine::AssetStore::Count("moulds/lamp.mould"), 1) << "one count for the room";
    room->Delete();
    EXPECT_EQ(Engine::AssetStore::Count("moulds/lamp.mould"), 0);
    EXPECT_TRUE(held) << "the reference keeps the template";
}

TEST_F(ScopeTest, AReadOnceLoadIsHandedItsObjectAndNeitherTheStoreNorAnOwnerKeepsIt) {
    // Written straight into the mounted folder and loaded by its path, so it needs no entry in the
    // mappings.
    std::ofstream(_folder / "notes.txt") << "first";
    auto room = Engine::New<Room>();
    FramesUntil([&] { return !room->IsLoading(); });
    ASSERT_EQ(Engine::AssetStore::Count("moulds/lamp.mould"), 1) << "its lamp";

    // Whoever waits is handed the object while the store still has it, so a texture or a sound
    // made from it in that moment finds it there instead of reading the file again.
    auto once = Asset::ReadOnceAsync<Engine::TextAsset>(Assets::AssetKey("notes.txt"));
    // Weak, so that watching the asset doesn't keep it alive and spoil the check that it is gone.
    Engine::Weak<Engine::TextAsset> seen;
    bool sameInStore = false;
    once->Deleted.Add([&](Tech::Flow::Transient&) {
        ASSERT_TRUE(once->Available());
        seen = once->Value();
        // This load adds a count of its own and the Release below gives it back; without that the
        // count couldn't return to 0.
        auto again = Engine::AssetStore::Load<Engine::TextAsset>("notes.txt");
        sameInStore = again.Get() == once->Value().Get();
        Engine::AssetStore::Release("notes.txt");
    });
    FramesUntil([&] { return once->IsDeleted(); });
    // The future still holds its value here, so the weak handle can be locked; dropping the future
    // below ends that.
    EXPECT_EQ(seen.Lock()->Text(), "first");
    EXPECT_TRUE(sameInStore);
    EXPECT_EQ(Engine::AssetStore::Count("notes.txt"), 0);
    once = nullptr;
    Frame();
    EXPECT_FALSE(seen.Lock()) << "nothing keeps the file once it is read";

    // The next load reads the file again.
    std::ofstream(_folder / "notes.txt") << "second";
    auto next = Asset::ReadOnceAsync<Engine::TextAsset>(Assets::AssetKey("notes.txt"));
    FramesUntil([&] { return next->IsDeleted(); });
    ASSERT_TRUE(next->Available());
    EXPECT_EQ(next->Value()->Text(), "second");

    // An owner's count is its own: a read-once load of what the room holds gives back only its own.
    auto lamp = Asset::ReadOnceAsync<Engine::TemplateAsset>(Moulds::Lamp);
    FramesUntil([&] { return lamp->IsDeleted(); });
    EXPECT_TRUE(lamp->Available());
    EXPECT_EQ(Engine::AssetStore::Count("moulds/lamp.mould"), 1) << "the room's count";

    // A missing file ends the future without a value and holds nothing.
    auto missing = Asset::ReadOnceAsync<Engine::TextAsset>(Assets::AssetKey("missing.txt"));
    FramesUntil([&] { return missing->IsDeleted(); });
    // IsDeleted says only that the future is over; Available tells success from failure.
    EXPECT_FALSE(missing->Available());
    EXPECT_EQ(Engine::AssetStore::Count("missing.txt"), 0);
    EXPECT_FALSE(_errors.empty());
    room->Delete();
    EXPECT_EQ(Engine::AssetStore::Count("moulds/lamp.mould"), 0);
}

TEST_F(ScopeTest, AFailedLoadEndsWithoutAValueAndTheScopeStillLoads) {
    auto room = Engine::New<Room>();
    room->WithBroken = true;
    FramesUntil([&] { return !room->IsLoading(); });
    EXPECT_EQ(room->PostLoads, 1);
    EXPECT_EQ(room->TheBroken->State(), PhysicalState::NotLoaded);
    EXPECT_FALSE(room->Assets.Contains(Moulds::Missing));
    // One error for one bad file, naming the path in lower case although the mapping spells it
    // with a capital.
    ASSERT_EQ(_errors.size(), 1u);
    EXPECT_NE(_errors[0].find("moulds/missing.mould"), std::string::npos);
    // Here the failure reaches the caller: a synchronous load throws, where the scope's own
    // loading just reported it. A value with no enumerator, such as 7, is refused at the call
    // itself, even for an asynchronous load.
    EXPECT_THROW(Asset::LoadSynchronous<Engine::TemplateAsset>(Moulds::Missing, room.Get()), Engine::Error);
    EXPECT_THROW(Asset::LoadAsync<Engine::TemplateAsset>(Moulds{7}, room.Get()),
                 Engine::InvalidArgumentError);
    room->Delete();
}

TEST_F(ScopeTest, AClonesHasItsOwnIdObjectAndLifetime) {
    auto room = Engine::New<Room>();
    FramesUntil([&] { return !room->IsLoading(); });
    // A fresh lamp master to clone from.
    auto master = Engine::New<Lamp>(*room);
    // The room has finished loading, so the test drives this load itself; the lambda's own
    // reference keeps the master alive meanwhile.
    auto loading = Engine::New<Tech::Flow::Coroutine>([master] { return master->Load(); });
    FramesUntil([&] { return master->IsLoaded(); });
    int instantiated = 0;
    master->Instantiated.Add([&] { ++instantiated; });
    auto a = master->CloneInstantiate(glm::vec3(1, 0, 0));
    auto b = master->CloneInstantiate<Lamp>(glm::vec3(2, 0, 0));
    ASSERT_TRUE(b);
    EXPECT_EQ(instantiated, 2); // the master's handlers run for each clone
    EXPECT_TRUE(master->IsMaster());
    EXPECT_GT(a->ID(), master->ID());
    EXPECT_GT(b->ID(), a->ID());
    EXPECT_NE(a->Id(), b->Id());
    EXPECT_NE(&a->SceneNode(), &b->SceneNode());
    EXPECT_TRUE(a->IsClone());
    // Two lamps in this room are not clones; the search gives the one the room created first.
    EXPECT_EQ(room->FindMaster<Lamp>(), room->TheLamp.Get());
    auto aNode = Engine::Weak<Engine::SceneObject>(&a->SceneNode());
    a->Delete();
    EXPECT_TRUE(aNode->IsDestroyed());
    EXPECT_FALSE(b->SceneNode().IsDestroyed());
    EXPECT_FALSE(a->Running());
    EXPECT_THROW(a->CloneInstantiate(), Engine::InvalidOperationError);
    EXPECT_THROW(room->TheCrate->Instantiate(), Engine::InvalidOperationError);
    room->Delete();
    EXPECT_TRUE(b->IsDeleted());
}

TEST_F(ScopeTest, APhysicalLoadedByItsScopeAndByACallerAtOnceStaysInstantiated) {
    // The caller's load starts at once, or a frame or two into the scope's own.
    for (int late = 0; late < 3; ++late) {
        SCOPED_TRACE(late);
        auto room = Engine::New<Room>();
        FramesUntil([&] { return room->TheCrate.Get() != nullptr; });
        ASSERT_TRUE(room->TheCrate);
        auto crate = room->TheCrate;
        // Lets the scope's load get up to two frames ahead, but stops once it is through, as there
        // would be no overlap left to test.
        for (int i = 0; i < late && crate->State() == PhysicalState::NotLoaded; ++i)
            Frame();
        if (crate->State() != PhysicalState::NotLoaded)
            continue;
        auto second = Engine::New<Tech::Flow::Coroutine>([crate] { return crate->Load(); });
        FramesUntil([&] { return !room->IsLoading() && second->IsDeleted(); });
        // Extra frames let a late completion arrive; it must not set the crate back from
        // Instantiated to an earlier state.
        for (int i = 0; i < 5; ++i)
            Frame();
        EXPECT_EQ(room->PostLoads, 1);
        EXPECT_EQ(crate->State(), PhysicalState::Instantiated);
        EXPECT_NO_THROW(room->Delete());
        EXPECT_TRUE(crate->IsDeleted());
    }
}

TEST_F(ScopeTest, ManagedAssetsKeepTheFirstObject) {
    Assets::ManagedAssets assets;
    auto first = Engine::New<Engine::TextAsset>("one");
    assets.Add(Moulds::Crate, first);
    // The second object under the same key is dropped, not swapped in.
    assets.Add(Moulds::Crate, Engine::New<Engine::TextAsset>("two"));
    assets.Add(std::string("Assets/A/B.mould"), Engine::New<Engine::TextAsset>("three"));
    EXPECT_EQ(assets.Get<Engine::TextAsset>(Moulds::Crate)->Text(), "one");
    // An unknown key and a wrong type are told apart by their errors: no lamp was added, while the
    // crate's entry holds text rather than an image.
    EXPECT_THROW(assets.Get<Engine::TextAsset>(Moulds::Lamp), Engine::InvalidArgumentError);
    EXPECT_THROW(assets.Get<Engine::ImageAsset>(Moulds::Crate), Engine::InvalidOperationError);
    auto group = assets.GetGroup<Engine::TextAsset, Moulds>();
    // The entry keyed by a path is not part of the enum, so one of the two stored objects counts.
    EXPECT_EQ(group.Size(), 1u);
    EXPECT_EQ(assets.GetGroup<Engine::TextAsset>("Test").size(), 1u);
}

} // namespace

namespace {

class Walker : public CloneableWrapper<Walker, Physical> {
public:
    using CloneableWrapper::CloneableWrapper;
    std::optional<Assets::AssetKey> MouldKey() const override { return Moulds::Missing; }
};

class Field : public Scope {
public:
    Engine::Ref<Walker> TheWalker;

protected:
    void CreatePhysicals() override { TheWalker = Engine::New<Walker>(*this); }
};

TEST_F(ScopeTest, AWalkingTemplateStartsOnTheGround) {
    // The template names a NavMeshAgent, so that kind has to be known before the template is
    // loaded.
    Engine::NavMesh::RegisterComponentKinds();
    std::ofstream(_folder / "moulds/walker.mould")
        << R"({"name": "Walker", "components": [{"type": "NavMeshAgent"}]})";
    // Field loads nothing but the walker, so one mapping is enough; SetUp puts the usual ones back
    // for the next test.
    Asset::Mappings mappings;
    mappings.Set(Moulds::Missing, {"moulds/Walker.mould"});
    Asset::SetAssetMappings(std::move(mappings), "en-uk");
    auto ground = Engine::SceneObject::Create("Ground");
    auto& builder = ground->AddComponent<Engine::NavMeshBuilder>();
    builder.SetSize({20, 6, 20});
    auto floor = Engine::SceneObject::Create("Floor", ground.Get());
    // The box is 0.2 thick and centred at -0.1, so its top lies at 0; being 20 wide, it reaches
    // from -10 to 10.
    floor->GetTransform().SetPosition({0, -0.1f, 0});
    floor->AddComponent<Engine::BoxCollider>().SetSize({20, 0.2f, 20});
    // Built last, once the floor's collider is there to be found.
    builder.BuildNavMesh();

    auto field = Engine::New<Field>();
    FramesUntil([&] { return !field->IsLoading(); });
    ASSERT_TRUE(field->TheWalker->IsLoaded());
    field->TheWalker->Instantiate(glm::vec3(3, 5, 40)); // above the ground and beyond its edge
    // Read without a frame in between, so the placing happens within Instantiate: from (3, 5, 40)
    // the height drops to the ground, z is held at the edge near 10 and x stays about 3.
    auto at = field->TheWalker->Position();
    EXPECT_NEAR(at.y, 0, 0.3);
    EXPECT_LE(at.z, 10.01f);
    EXPECT_NEAR(at.x, 3, 0.5);
    // The agent goes before the ground it stands on, and the shared navigation data last.
    field->Delete();
    Engine::SceneObject::DestroyImmediate(*ground);
    Engine::NavMesh::Reset();
}

} // namespace
