/*
 * Runs the objects of an authoring scene through their editor previews: templates loaded by path,
 * asset key or preview type, copies of objects that have a preview, and the debug shapes drawn for
 * them. The fixture puts assets, component kinds, asset mappings and two message hooks in place
 * before the base SetUp runs. Tests then place objects under the shared root, set a preview or
 * call PostLoad, and inspect the child object that results. Errors and Warnings collect what is
 * reported meanwhile, so a test can demand silence or exactly one message. The last tests cover
 * how objects find their parent and the world data root.
 */
#include "AuthoringFixture.h"
#include "support/content/TestContent.h"
#include "support/content/TestMappings.h"

#include "world/editor/EditorObjectCamera.h"
#include "world/editor/EditorObjectCrowds.h"
#include "world/editor/EditorObjectInteractives.h"
#include "world/editor/EditorObjectKinds.h"
#include "world/editor/WorldDataBehaviour.h"

#include "world/actors/Blink.h"

#include "app/services/AssetMappings.h"
#include "assets/AssetKeys.h"
#include "audio/components/SoundComponents.h"

#include "services/accounts/PlayerPrefs.h"

#include "framework/engine/DebugDraw.h"
#include "framework/general/Colours.h"
#include "framework/general/Log.h"

#include "engine/assets/AssetStore.h"
#include "engine/core/Diagnostics.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Storage.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Transform.h"

#include <gtest/gtest.h>

using namespace Client::EditorWorldData;
using namespace Client::EditorWorldData::EditorObjects;
using Client::EditorWorldData::Testing::Place;
using Engine::SceneObject;

namespace {

constexpr const char* Bat = "Assets/InternalAssets/World/Interactives/Props/Bat.mould";
constexpr const char* Apple = "Assets/InternalAssets/World/Interactives/Props/Apple.mould";

// A quaternion and its negative are the same rotation, hence the absolute value. The dot product
// is the cosine of half the angle between the two, so the limit of 1 - 1e-6 lets them differ by
// about 0.16 degrees.
bool Same(glm::quat a, glm::quat b) { return std::abs(glm::dot(a, b)) > 1 - 1e-6f; }

/// An authoring scene over the baked content, with its asset keys.
class EditorPreview : public Client::EditorWorldData::Testing::AuthoringFixture {
protected:
    EditorPreview() : AuthoringFixture("Kitchen", "editor-previews") {}

    void SetUp() override {
        Client::Testing::MountTestAssets();
        // The kinds of the child's and the effects' templates, as the app registers them.
        Client::Testing::RegisterEngineKinds();
        Client::FMOD::RegisterSoundComponents();
        Client::Physicals::Blink::Register();
        Client::Testing::InstallAssetMappings();
        // Both message hooks are in place before the base SetUp, so anything reported while it
        // runs is collected too. The sink keeps errors and drops other severities.
        Engine::Diagnostics::SetSink([this](Engine::Severity s, std::string_view, std::string_view m) {
            if (s == Engine::Severity::Error)
                Errors.emplace_back(m);
        });
        Tech::General::Log::SubscribeWarning(_warned);
        AuthoringFixture::SetUp();
        // Stored preferences of the test's own.
        Engine::Storage::UseRoot(folder / "storage");
        // Preferences are unloaded after the storage root has moved, so that values read earlier
        // from another root do not show up in the test.
        Engine::Preferences::Unload();
    }
    // Undoes SetUp. Preferences are unloaded while storage still points at the test's folder, and
    // the hooks go last, so messages from the base TearDown still find their lists. Both hooks
    // capture this and must not outlive the fixture.
    void TearDown() override {
        Engine::Preferences::Unload();
        Engine::Storage::UseSystemFolders();
        AuthoringFixture::TearDown();
        Tech::General::Log::UnsubscribeWarning(_warned);
        Engine::Diagnostics::SetSink({});
    }

    // Filled by the hooks from SetUp in the order the messages arrive. Most tests end by expecting
    // no errors, so a message from any earlier step fails them.
    std::vector<std::string> Errors;
    std::vector<std::string> Warnings;

    /// Whether one warning was given since the last call, naming `text`; forgets the warnings.
    bool WarnedOnceOf(const std::string& text) {
        // The size is tested first, so front() is not reached on an empty list. Two warnings fail
        // the check even if one of them names the text.
        bool once = Warnings.size() == 1 && Warnings.front().find(text) != std::string::npos;
        Warnings.clear();
        return once;
    }

    /// The name of the template the preview was made from: its root's name.
    static std::string Shown(const EditorObject& object) {
        // Lock yields nothing once the preview object is destroyed. An empty result therefore
        // stands for no living preview as well as for no template, which the table of cases
        // further down relies on.
        auto preview = object.PreviewObject.Lock();
        return preview && object.PreviewMould() ? object.PreviewMould()->Root().Name() : std::string();
    }
    // Counts direct children by name instead of trusting PreviewObject, so a preview left behind
    // after a replacement is found although the object no longer points at it.
    static size_t PreviewCount(const EditorObject& object) {
        size_t count = 0;
        auto& transform = object.GetTransform();
        for (size_t i = 0; i < transform.ChildCount(); ++i)
            count += transform.Child(i).Owner().Name() == EditorObject::PreviewObjectName ? 1 : 0;
        return count;
    }

private:
    // Kept as a member so that TearDown can hand back the same handler that SetUp subscribed.
    Tech::General::LogHandler _warned{[this](const std::string& m) { Warnings.push_back(m); }};
};

// Goes through the ways to name a custom preview on one object, so each step starts from the
// preview the last one left. No PostLoad is called: the setters themselves load, replace and
// clear.
TEST_F(EditorPreview, ACustomPreviewIsLoadedAtOnceReplacedAndClearedByAnEmptyKey) {
    auto& object = Place<EditorObject>("Bench", *root);
    object.SetPreviewType(EditorObjectPreviewType::Custom);
    EXPECT_FALSE(object.PreviewObject.Get()) << "a custom type alone names no template";

    object.SetCustomPreviewMouldGuid(Bat);
    ASSERT_TRUE(object.PreviewObject.Get());
    EXPECT_EQ(Shown(object), "Bat");
    EXPECT_EQ(object.PreviewObject.Get()->GetTransform().Parent(), &object.GetTransform());

    // By asset key, and by a path below the internal assets without its ending.
    object.SetCustomPreviewMouldGuid("Client.Assets.World.Interactives.Props.Apple");
    EXPECT_EQ(Shown(object), "Apple");
    EXPECT_EQ(PreviewCount(object), 1u) << "the bat's preview went";
    object.SetCustomPreviewMouldName("World/Interactives/Props/Bat");
    EXPECT_EQ(Shown(object), "Bat");
    // The two setters treat an empty string differently: as a name it leaves Bat showing, as a
    // GUID below it removes the preview, the template and the key.
    object.SetCustomPreviewMouldName("");
    EXPECT_EQ(Shown(object), "Bat") << "an empty name changes nothing";

    object.SetCustomPreviewMouldGuid("");
    EXPECT_FALSE(object.PreviewObject.Get());
    EXPECT_FALSE(object.PreviewMould());
    EXPECT_EQ(PreviewCount(object), 0u);
    EXPECT_EQ(object.PreviewMouldKey(), "");

    // A missing template is not reported as an error, which the empty list afterwards confirms.
    object.SetCustomPreviewMouldGuid("Assets/InternalAssets/World/Nothing.mould");
    EXPECT_FALSE(object.PreviewObject.Get()) << "a template that is not there shows nothing";
    EXPECT_TRUE(Errors.empty());
}

TEST_F(EditorPreview, ACopyShowsOneReviewOfItsOwn) {
    auto& original = Place<NewInteractiveEditorObject>("Swing", *root);
    original.MouldType = MouldTypeObject(Apple);
    original.PostLoad();
    ASSERT_EQ(Shown(original), "Apple");

    // The original already has its preview child when it is copied. If that child came along and
    // the copy made another, the count would be 2; if the copy kept the old reference, both
    // objects would point at one preview.
    auto copy = SceneObject::Instantiate(original.Owner(), root.Get());
    auto* copied = copy->GetComponent<NewInteractiveEditorObject>();
    ASSERT_TRUE(copied);
    EXPECT_EQ(Shown(*copied), "Apple");
    EXPECT_EQ(PreviewCount(*copied), 1u);
    EXPECT_NE(copied->PreviewObject.Get(), original.PreviewObject.Get());
    EXPECT_EQ(Shown(original), "Apple") << "the original keeps its own";
}

TEST_F(EditorPreview, PropObjectsArePropTypesLoadedInOrder) {
    auto& swing = Place<NewInteractiveEditorObject>("Swing", *root);
    // Three spellings in one list: a full path, a path with nothing behind it and an asset key.
    // The result is index for index with PropTypes, so a failed load must leave an empty slot;
    // dropping it would move Apple from 2 to 1.
    swing.PropTypes = std::vector{MouldTypeObject(Bat), MouldTypeObject("World/Nowhere/Kite.mould"),
                                  MouldTypeObject("Client.Assets.World.Interactives.Props.Apple")};
    swing.PostLoad();
    ASSERT_EQ(swing.PropObjects.size(), 3u);
    ASSERT_TRUE(swing.PropObjects[0]);
    EXPECT_EQ(swing.PropObjects[0]->Root().Name(), "Bat");
    EXPECT_FALSE(swing.PropObjects[1]) << "a prop that is not there keeps its place, empty";
    ASSERT_TRUE(swing.PropObjects[2]);
    EXPECT_EQ(swing.PropObjects[2]->Root().Name(), "Apple");
    // The single PropObject belongs to PropType, which is not set here, so the list alone is
    // filled.
    EXPECT_FALSE(swing.PropObject);

    // Older content names one prop; it becomes the list of one.
    auto& old = Place<NewInteractiveEditorObject>("OldSwing", *root);
    old.PropType = MouldTypeObject(Bat);
    old.PostLoad();
    ASSERT_TRUE(old.PropObject);
    ASSERT_EQ(old.PropObjects.size(), 1u);
    ASSERT_TRUE(old.PropObjects[0]);
    EXPECT_EQ(old.PropObjects[0]->Root().Name(), "Bat");
}

TEST_F(EditorPreview, TheChildAndTheTypesWithTemplatesOfTheirOwn) {
    auto key = EditorObject::GetPreviewMouldAssetKey(EditorObjectPreviewType::Student);
    // The last dot parts the enumeration's name from the value's.
    // Client.Assets.World.Interactives.Props.Apple, for instance, splits into
    // Client.Assets.World.Interactives.Props and Apple. Looking both up proves that the key names
    // a registered value and is not just well-formed text.
    const auto* type = Engine::EnumRegistry::Find(key.substr(0, key.rfind('.')));
    ASSERT_TRUE(type) << key;
    auto value = type->ValueOf(key.substr(key.rfind('.') + 1));
    ASSERT_TRUE(value);
    const auto* paths = Tech::Vexel::Assets::Asset::MappingPaths(Engine::EnumKey(*type, *value));
    // The mapping is a pointer that is null when the value has no paths, so it is tested before
    // the list is looked into.
    ASSERT_TRUE(paths && !paths->empty());
    EXPECT_EQ(paths->front(), "Assets/InternalAssets/World/Physicals/Actors/Kid.mould");
    // These types have no template chosen by the type itself: nothing, drawn shapes, or one the
    // object names on its own.
    for (auto none : {EditorObjectPreviewType::None, EditorObjectPreviewType::Sphere,
                      EditorObjectPreviewType::CubeScaled, EditorObjectPreviewType::Custom})
        EXPECT_EQ(EditorObject::GetPreviewMouldAssetKey(none), "");
}

TEST_F(EditorPreview, EachPreviewTypeWithATemplateShowsItOrWarnsThatThereIsNone) {
    struct Case {
        // An empty shown marks a type that has a key but no template behind it; such a case must
        // give one warning that names the key.
        EditorObjectPreviewType type;
        std::string shown;
    };
    const Case cases[] = {
        {EditorObjectPreviewType::Student, "Kid"},
        {EditorObjectPreviewType::Portal, "TeleportStartEffect"},
        {EditorObjectPreviewType::Monster, ""},
    };
    for (const auto& c : cases) {
        // Warnings are cleared and a new object is placed for each case, so neither a message nor
        // a preview of the previous type can count towards this one.
        Warnings.clear();
        auto& object = Place<EditorObject>("Marker", *root);
        object.SetPreviewType(c.type);
        EXPECT_EQ(object.PreviewType(), c.type);
        EXPECT_EQ(Shown(object), c.shown) << Engine::EnumKey(c.type).ToString();
        if (c.shown.empty()) {
            EXPECT_EQ(PreviewCount(object), 0u);
            EXPECT_TRUE(WarnedOnceOf(EditorObject::GetPreviewMouldAssetKey(c.type)));
        } else {
            EXPECT_EQ(PreviewCount(object), 1u);
            // The streamed message is evaluated only when the expectation fails, which is when the
            // list has a first element to show.
            EXPECT_TRUE(Warnings.empty()) << Warnings.front();
        }
    }
    EXPECT_TRUE(Errors.empty());
}

TEST_F(EditorPreview, AnAssetKeysTemplateIsLoadedWithTheKeyAndAKeyWithoutOneIsKeptWithAWarning) {
    const std::string apple = "Client.Assets.World.Interactives.Props.Apple";
    // With an asset key the constructor itself loads the template; no object and no PostLoad is
    // involved yet.
    MouldTypeObject loaded(apple);
    ASSERT_TRUE(loaded.Mould);
    EXPECT_EQ(loaded.Mould->Root().Name(), "Apple");
    EXPECT_TRUE(Warnings.empty());

    // A picture's key and a value of an enumeration that names no assets: nothing to load, and
    // the key stays as it was written.
    (void)Engine::EnumType::Of<EditorObjectPreviewType>();
    for (const std::string key :
         {"Client.Assets.Common.UIKit.Sparkle", "Client.EditorWorldData.EditorObjectPreviewType.Portal"}) {
        MouldTypeObject mould(key);
        EXPECT_FALSE(mould.Mould) << key;
        EXPECT_EQ(mould.MouldGuid, key);
        EXPECT_EQ(mould.Name, key);
        // The key did resolve to an enumeration value; it is the template that is absent. That
        // sets this case apart from the GUID and the path below, which give no warning.
        EXPECT_FALSE(mould.EnumObject.Empty()) << key;
        EXPECT_TRUE(WarnedOnceOf(key)) << key;
    }
    // GUIDs and addresses resolve nothing, so nothing is loaded with them.
    EXPECT_FALSE(MouldTypeObject("e9aedaae3d4eac14e986a6bcf3c8ddeb").Mould);
    // A path is loaded later, by the object that uses it: the same kind of value gives a prop
    // after PostLoad in the test of prop order.
    EXPECT_FALSE(MouldTypeObject(Bat).Mould);
    EXPECT_TRUE(Warnings.empty());

    // The props take the template loaded with their key, and warn no second time.
    auto& swing = Place<NewInteractiveEditorObject>("Swing", *root);
    swing.PropTypes = std::vector{loaded, MouldTypeObject("Client.Assets.Common.UIKit.Sparkle")};
    // Building the Sparkle entry has just warned once, as in the loop above. Clearing here leaves
    // only what PostLoad itself would say.
    Warnings.clear();
    swing.PostLoad();
    ASSERT_EQ(swing.PropObjects.size(), 2u);
    // Compares the pointers, not the names: the prop must be the very template loaded with the
    // key, not a second load of it.
    EXPECT_EQ(swing.PropObjects[0], loaded.Mould);
    EXPECT_FALSE(swing.PropObjects[1]);
    EXPECT_TRUE(Warnings.empty());
    EXPECT_TRUE(Errors.empty());
}

TEST_F(EditorPreview, TheInteractionPointIsWhereItsPreviewStandsAndTheLightmapsAreThePreviewsRenderers) {
    // Moves the root away from the origin so that local and world coordinates differ. Otherwise a
    // mix-up of the two would pass unnoticed.
    root->GetTransform().SetPosition({10, 0, 0});
    auto& swing = Place<NewInteractiveEditorObject>("Swing", *root);
    const glm::quat turned = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
    swing.SetInteractionPoint({1, 0, 2});
    EXPECT_EQ(swing.InteractionPoint(), glm::vec3(1, 0, 2)) << "without a preview, the stored value";

    auto stand = SceneObject::Create("Stand", &swing.Owner());
    // From here the stand decides the point. It sits at the swing's origin, so the world position
    // (10, 0, 0) is read and the stored (1, 0, 2) is not pushed onto it.
    swing.SetInteractionPointPreviewObject(stand.Get());
    EXPECT_EQ(swing.InteractionPoint(), glm::vec3(10, 0, 0)) << "where the preview stands, in the world";
    swing.SetInteractionPoint({4, 0, 1});
    swing.SetInteractionPointRotation(turned);
    EXPECT_EQ(stand->GetTransform().Position(), glm::vec3(4, 0, 1));
    // World (4, 0, 1) less the root's (10, 0, 0) gives local (-6, 0, 1): the setter takes world
    // coordinates.
    EXPECT_EQ(stand->GetTransform().LocalPosition(), glm::vec3(-6, 0, 1));
    EXPECT_TRUE(Same(stand->GetTransform().Rotation(), turned));
    // The designer moves the preview; the property the serializer reads follows it.
    stand->GetTransform().SetPosition({5, 0, 5});
    // Finds a property by name and returns a copy of it. An unknown name throws, so a renamed
    // property fails the test with its name instead of being passed over.
    auto property = [&](const std::string& name) {
        for (auto& p : swing.Properties())
            if (p.Name == name)
                return p;
        throw std::runtime_error("no property " + name);
    };
    EXPECT_EQ(std::get<glm::vec3>(property("InteractionPoint").Get()), glm::vec3(5, 0, 5));

    // A copy's preview is its own copy of the stand.
    auto copy = SceneObject::Instantiate(swing.Owner(), root.Get());
    auto* copied = copy->GetComponent<NewInteractiveEditorObject>();
    ASSERT_TRUE(copied && copied->InteractionPointPreviewObject());
    // The reference has to be carried over to the copied child; if it still led to the original
    // stand, moving one object's point would move the other's.
    EXPECT_NE(copied->InteractionPointPreviewObject(), stand.Get());
    EXPECT_EQ(copied->InteractionPointPreviewObject()->GetTransform().Parent(), &copy->GetTransform());

    SceneObject::DestroyImmediate(*stand);
    // Falls back to (4, 0, 1), the value last given to the setter, and not to (5, 0, 5): moving
    // the stand by hand was visible through the getter but did not change the stored value.
    EXPECT_EQ(swing.InteractionPoint(), glm::vec3(4, 0, 1))
        << "with the preview gone, the value last written";
    EXPECT_TRUE(Same(swing.InteractionPointRotation(), turned));

    // The lightmap settings: stored, given to the preview's renderer, then read from it.
    swing.SetLightmapIndex(2);
    swing.SetLightmapScaleOffset({0.5f, 0.5f, 0, 0});
    swing.MouldType = MouldTypeObject(Apple);
    swing.PostLoad();
    auto* renderer = swing.PreviewObject.Get()
                         ? swing.PreviewObject.Get()->GetComponentInChildren<Engine::Renderer>(true)
                         : nullptr;
    ASSERT_TRUE(renderer);
    EXPECT_EQ(renderer->LightmapIndex(), 2);
    EXPECT_EQ(renderer->LightmapScaleOffset(), glm::vec4(0.5f, 0.5f, 0, 0));
    swing.SetRealtimeLightmapIndex(4);
    swing.SetRealtimeLightmapScaleOffset({1, 1, 0.25f, 0});
    EXPECT_EQ(renderer->RealtimeLightmapIndex(), 4);
    EXPECT_EQ(renderer->RealtimeLightmapScaleOffset(), glm::vec4(1, 1, 0.25f, 0));
    // A change made on the renderer itself is read through the object but not stored there: the
    // index reads 7 now and returns to the written 2 once the preview is cleared.
    renderer->SetLightmapIndex(7);
    EXPECT_EQ(swing.LightmapIndex(), 7);
    EXPECT_EQ(std::get<int32_t>(property("LightmapIndex").Get()), 7);

    swing.SetCustomPreviewMouldGuid("");
    EXPECT_EQ(swing.LightmapIndex(), 2) << "with the preview gone, the value last written";
    EXPECT_EQ(swing.RealtimeLightmapIndex(), 4);
    EXPECT_EQ(swing.RealtimeLightmapScaleOffset(), glm::vec4(1, 1, 0.25f, 0));
    EXPECT_TRUE(Errors.empty());
}

TEST_F(EditorPreview, TheDesignerSeesEachKindsShapeAndNothingOfCamerasHotspotsAndSubAreas) {
    using namespace Tech::Vexel::DebugDrawing;
    using Tech::General::Colours;
    auto drawing = SceneObject::Create("Drawing");
    auto& shapes = drawing->AddComponent<DebugDrawBehaviour>();
    // Drawing goes through one shared target. It is released at the end before the object that
    // holds it is destroyed, or it would be left pointing at a dead component.
    DebugDraw::Use(&shapes);
    auto& global = Place<EditorObject>("Global", *root);
    global.SetPreviewType(EditorObjectPreviewType::CubeScaled);
    global.GetTransform().SetPosition({0, 0, 10});

    // The flush empties the shapes of the object drawn before, so the counts that follow belong to
    // one object.
    auto draw = [&](const EditorObject& object) {
        DebugDraw::Flush();
        object.OnDrawGizmos();
    };
    draw(global);
    EXPECT_TRUE(shapes.Cubes().empty()) << "a sub-area is a folder";

    // Placed below global and not below the root, since an object directly under the root is a
    // sub-area and draws nothing. Global stands at z = 10, which is where the sphere's centre
    // comes from.
    auto& plain = Place<EditorObject>("Marker", global.Owner());
    plain.GetTransform().SetLocalScale(glm::vec3(2));
    plain.SetPreviewType(EditorObjectPreviewType::Sphere);
    draw(plain);
    ASSERT_EQ(shapes.Spheres().size(), 1u);
    EXPECT_EQ(shapes.Spheres()[0].Centre, glm::vec3(0, 0, 10));
    // The scale of 2 set above leaves the radius at 0.5: the plain Sphere type ignores scale.
    EXPECT_EQ(shapes.Spheres()[0].Radius, 0.5f);
    EXPECT_FALSE(shapes.Spheres()[0].IsWireframe());
    ASSERT_EQ(shapes.Lines().size(), 1u) << "a plain object shows where it faces";
    // One unit along the object's forward axis: from z = 10 to z = 11.
    EXPECT_EQ(shapes.Lines()[0].To, glm::vec3(0, 0, 11));

    auto& group = Place<EditorObjectGroup>("Group", global.Owner());
    group.SetPreviewType(EditorObjectPreviewType::Cube);
    draw(group);
    ASSERT_EQ(shapes.Cubes().size(), 1u);
    EXPECT_EQ(shapes.Cubes()[0].Size, glm::vec3(0.25f));
    EXPECT_TRUE(shapes.Lines().empty()) << "only a plain object";

    auto& point = Place<EditorObjectActionPoint>("Point", global.Owner());
    point.Radius = 3;
    // No preview type has been set: the wire sphere comes from the action point itself and takes
    // its Radius.
    draw(point);
    ASSERT_EQ(shapes.Spheres().size(), 1u);
    EXPECT_EQ(shapes.Spheres()[0].Radius, 3.0f);
    EXPECT_TRUE(shapes.Spheres()[0].IsWireframe());
    EXPECT_EQ(shapes.Spheres()[0].Colour(), Colours::Green);

    auto& door = Place<EditorObjectTriggerDoorWay>("Door", global.Owner());
    door.InteractionPoint = {1, 0, 1};
    door.GetTransform().SetLocalScale({2, 3, 1});
    draw(door);
    ASSERT_EQ(shapes.Spheres().size(), 1u);
    // The door's InteractionPoint is used as a world position, so global's z of 10 is not added.
    // The wire box does take its size from the transform's scale.
    EXPECT_EQ(shapes.Spheres()[0].Centre, glm::vec3(1, 0, 1));
    EXPECT_EQ(shapes.Spheres()[0].Radius, 0.3f);
    EXPECT_EQ(shapes.Spheres()[0].Colour(), Colours::Blue);
    ASSERT_EQ(shapes.Cubes().size(), 1u);
    EXPECT_EQ(shapes.Cubes()[0].Size, glm::vec3(2, 3, 1));
    EXPECT_TRUE(shapes.Cubes()[0].IsWireframe());
    door.SetPreviewType(EditorObjectPreviewType::Custom);
    draw(door);
    EXPECT_TRUE(shapes.Spheres().empty() && shapes.Cubes().empty()) << "a custom preview shows itself";

    auto& camera = Place<EditorObjectCamera>("Camera", global.Owner());
    auto& hotspot = Place<EditorObjectNpcHotspot>("Hotspot", global.Owner());
    // The casts give the list one element type; pointers to two different classes would not deduce
    // to one. Both get a type that would otherwise draw a sphere.
    for (EditorObject* silent : {static_cast<EditorObject*>(&camera), static_cast<EditorObject*>(&hotspot)}) {
        silent->SetPreviewType(EditorObjectPreviewType::SphereScaled);
        draw(*silent);
        EXPECT_TRUE(shapes.Spheres().empty() && shapes.Lines().empty()) << silent->Name();
    }
    DebugDraw::Use(nullptr);
    SceneObject::DestroyImmediate(*drawing);
}

TEST_F(EditorPreview, AnObjectWithoutAParentObjectGoesUnderTheWorldDataRoot) {
    root->GetTransform().SetPosition({10, 0, 0});
    auto& global = Place<EditorObject>("Global", *root);
    auto loose = SceneObject::Create("Loose");
    auto& object = loose->AddComponent<EditorObject>();
    loose->GetTransform().SetPosition({1, 2, 3});
    // No parent object is set, so the root takes it and the world position is what stays. With the
    // root at x = 10 the local position becomes (-9, 2, 3).
    object.AttachToParent();
    EXPECT_EQ(object.GetTransform().Parent(), &root->GetTransform());
    EXPECT_EQ(object.GetTransform().Position(), glm::vec3(1, 2, 3)) << "its world placement kept";

    object.SetParentObject(&global);
    // Set before the second attach to show the other rule: with a parent object named, the local
    // placement is carried over unchanged.
    object.GetTransform().SetLocalPosition({0, 1, 0});
    object.AttachToParent();
    EXPECT_EQ(object.GetTransform().Parent(), &global.GetTransform());
    EXPECT_EQ(object.GetTransform().LocalPosition(), glm::vec3(0, 1, 0)) << "its local placement kept";
}

TEST_F(EditorPreview, TheWorldDataRootIsFoundAgainOnceTheOneFoundIsGone) {
    // This first call finds the root; the stored id read below must match that object.
    ASSERT_EQ(WorldDataBehaviour::Instance(), root->GetComponent<WorldDataBehaviour>());
    EXPECT_EQ(WorldDataBehaviour::Transform(), &root->GetTransform());
    const std::string key(WorldDataBehaviour::WorldParentIdKey);
    EXPECT_EQ(Tech::Fernwick::PlayerPrefs::GetInt(key), static_cast<int32_t>(root->InstanceId()));
    EXPECT_EQ(WorldDataBehaviour::AreaScene(), Engine::SceneManager::LoadedScenes().front());

    SceneObject::DestroyImmediate(*root);
    EXPECT_EQ(WorldDataBehaviour::Instance(), nullptr);
    // The default of -1 tells a stored 0 from a missing key: the id is overwritten, not deleted.
    EXPECT_EQ(Tech::Fernwick::PlayerPrefs::GetInt(key, -1), 0) << "the stored id is cleared";
    auto loose = SceneObject::Create("Loose");
    auto& object = loose->AddComponent<EditorObject>();
    object.AttachToParent();
    EXPECT_EQ(object.GetTransform().Parent(), nullptr) << "with no root it stays";
    // Exactly one error has been collected since SetUp, though both the lookup and the attach ran
    // without a root.
    EXPECT_EQ(Errors.size(), 1u);

    // Assigned to the fixture's own root. The null result seen before must not stick: a new root
    // has to be found by the next call.
    root = SceneObject::Create("WorldData");
    root->AddComponent<WorldDataBehaviour>();
    EXPECT_EQ(WorldDataBehaviour::Instance(), root->GetComponent<WorldDataBehaviour>());
    // It has no parent, so destroying the root would not take it along.
    SceneObject::DestroyImmediate(*loose);
}

} // namespace
