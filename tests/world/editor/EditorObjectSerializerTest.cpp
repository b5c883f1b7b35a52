/*
 * Follows an authored hub scene to its text files and back, and on to the C++ table that the
 * runtime uses. The round trip demands exact bits for the saved transforms and vectors and checks
 * that references, parents and the spline point at the newly loaded objects. Other tests feed the
 * loader broken files and require that a failed load leaves the object as it was. The last one
 * needs no fixture and checks defaults, mode-dependent camera settings and the path preview.
 */
#include "world/editor/EditorObjectSerializer.h"

#include "AuthoringFixture.h"

#include "world/editor/EditorObjectCamera.h"
#include "world/editor/EditorObjectKinds.h"
#include "world/editor/EditorObjectSpline.h"

#include "framework/general/CodeFileWriter.h"

#include "engine/core/Errors.h"
#include "engine/scene/FrameHelper.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"

#include <gtest/gtest.h>

#include <bit>
#include <filesystem>
#include <fstream>

using namespace Client::EditorWorldData;
using Client::EditorWorldData::Testing::Place;
using Client::EditorWorldData::Testing::ReadAll;
using Engine::Ref;
using Engine::SceneObject;
using Tech::Vexel::CameraMode;

namespace {

// Compares the stored bits, so 0.0 and -0.0 count as different although == calls them equal. A
// value rounded in the text file cannot slip through.
bool SameBits(glm::vec3 a, glm::vec3 b) {
    return std::bit_cast<std::array<uint32_t, 3>>(a) == std::bit_cast<std::array<uint32_t, 3>>(b);
}

/// An authoring scene of the hub: a root, two sub-areas, a spline camera with its spline, a
/// doorway whose door stands below it, a group and a camera threshold.
class AuthoringScene : public Client::EditorWorldData::Testing::AuthoringFixture {
protected:
    // The scene's name reaches the results: it gives AreaNames::World and the WorldAreaData table.
    AuthoringScene() : AuthoringFixture("World", "editor-objects") {}

    // Places nine editor objects below the root, the number the reload test expects to find as
    // files. An object added here changes that count.
    void SetUp() override {
        AuthoringFixture::SetUp();
        global = &Place<EditorObject>("Global", *root);
        interactives = &Place<EditorObject>("Interactives", *root);

        spline = &Place<EditorObjectSpline>("PathSpline", global->Owner());
        spline->GetTransform().SetLocalPosition({1.1f, 0.2f, -3.3f});
        // Baking comes after the second curve is added, so the baked data describes the finished
        // spline. It cannot be left out, because an unbaked spline is not saved at all.
        spline->Initialise();
        spline->AddCurve(true);
        spline->Bake();

        camera = &Place<EditorObjectCamera>("MainCamera", global->Owner());
        camera->Mode = CameraMode::Spline;
        camera->CameraSpline = spline;
        camera->SetFov(41.5f);
        // Neither 1/3 nor 7e-8 survives being written with a few decimals, so a lossy text form
        // would fail the bit comparison.
        camera->PivotOffset = {0.1f, 1.0f / 3.0f, 7e-8f};
        camera->GetTransform().SetLocalPosition({0.1f, 2.7f, -12.345678f});
        camera->GetTransform().SetLocalRotation(glm::quat(0.5f, -0.5f, 0.5f, 0.5f));

        door = &Place<EditorObjectTriggerDoorWay>("HubDoor", global->Owner());
        door->TargetArea = Client::Areas::AreaNames::Bedroom;
        door->TargetTriggerName = "FrontDoor";
        door->Transition = Client::Areas::Transitions::TransitionType::CircleFade;
        door->GetTransform().SetLocalPosition({4, 0, 2});
        // The space in this name is deliberate input: generated names must be valid C++, so it
        // becomes HubDoor_DoorFrame.
        frame = &Place<EditorObject>("Door Frame", door->Owner());
        frame->GetTransform().SetLocalPosition({0, 1, 0.5f});
        door->DoorTransform = frame;

        group = &Place<EditorObjectGroup>("Spots", global->Owner());
        // The order counts, since the loaded group is checked entry by entry.
        group->Objects = {Engine::Weak<EditorObject>(camera), Engine::Weak<EditorObject>(door)};
        threshold = &Place<EditorObjectTriggerCameraThreshold>("Threshold", global->Owner());
        threshold->FrontCamera = camera;

        // Stands under the other sub-area, so that the table made for Global can be checked for
        // leaving it out.
        point = &Place<EditorObjectActionPoint>("Fountain", interactives->Owner());
        point->Radius = 2.5f;
    }
    EditorObject* global = nullptr;
    EditorObject* interactives = nullptr;
    EditorObjectSpline* spline = nullptr;
    EditorObjectCamera* camera = nullptr;
    EditorObjectTriggerDoorWay* door = nullptr;
    EditorObject* frame = nullptr;
    EditorObjectGroup* group = nullptr;
    EditorObjectTriggerCameraThreshold* threshold = nullptr;
    EditorObjectActionPoint* point = nullptr;
};

TEST_F(AuthoringScene, SavedObjectsLoadBackWithTheirReferencesParentsAndSpline) {
    for (auto* object : All())
        ASSERT_TRUE(EditorObjectSerializer::SaveAsText(*object, Prefix()));
    // These are copies, taken now because the originals go away with the root. The ids are what
    // finds the loaded counterparts.
    auto cameraId = camera->ID, doorId = door->ID, frameId = frame->ID, splineId = spline->ID;
    auto groupId = group->ID, thresholdId = threshold->ID;
    auto bakedBefore = spline->Spline->BakedData();
    auto pointsBefore = spline->ControlPoints;
    auto cameraRotation = camera->GetTransform().LocalRotation();

    auto text = ReadAll(folder / (doorId + ".txt"));
    EXPECT_TRUE(text.starts_with("Type : EditorObjectTriggerDoorWay\n")) << text;
    // Without the leading line break the search would also hit "TargetArea :", which is saved.
    EXPECT_EQ(text.find("\nArea :"), std::string::npos) << "a read-only property is not saved";
    // A reference is stored as the id of the object it points at.
    EXPECT_NE(text.find("\nDoorTransform : " + frameId + "\n"), std::string::npos) << text;
    EXPECT_LT(text.find("\nDoorType :"), text.find("\nExitPoint :")) << "entries are in name order";

    // A fresh authoring scene from the files alone.
    SceneObject::DestroyImmediate(*root);
    root = SceneObject::Create("WorldData");
    std::vector<EditorObject*> loaded;
    // A directory is listed in no fixed order, so a child or a reference may be met before its
    // target. That is why creating, loading and attaching are three passes. The file's stem serves
    // as the id.
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        loaded.push_back(EditorObjectSerializer::CreateFromFile(entry.path(), entry.path().stem().string(),
                                                                root->GetTransform()));
    ASSERT_EQ(loaded.size(), 9u);
    for (auto* object : loaded)
        EditorObjectSerializer::LoadFromText(*object);
    for (auto* object : loaded)
        object->AttachToParent(root->GetTransform());

    auto* newCamera = dynamic_cast<EditorObjectCamera*>(EditorObject::FindById(cameraId));
    auto* newDoor = dynamic_cast<EditorObjectTriggerDoorWay*>(EditorObject::FindById(doorId));
    auto* newSpline = dynamic_cast<EditorObjectSpline*>(EditorObject::FindById(splineId));
    auto* newGroup = dynamic_cast<EditorObjectGroup*>(EditorObject::FindById(groupId));
    auto* newThreshold =
        dynamic_cast<EditorObjectTriggerCameraThreshold*>(EditorObject::FindById(thresholdId));
    auto* newFrame = EditorObject::FindById(frameId);
    ASSERT_TRUE(newCamera && newDoor && newSpline && newGroup && newThreshold && newFrame);
    EXPECT_NE(newCamera, camera);

    EXPECT_EQ(newCamera->Name(), "MainCamera");
    EXPECT_TRUE(SameBits(newCamera->GetTransform().LocalPosition(), {0.1f, 2.7f, -12.345678f}));
    using Bits4 = std::array<uint32_t, 4>;
    EXPECT_EQ(std::bit_cast<Bits4>(newCamera->GetTransform().LocalRotation()),
              std::bit_cast<Bits4>(cameraRotation));
    EXPECT_TRUE(SameBits(newCamera->PivotOffset, {0.1f, 1.0f / 3.0f, 7e-8f}));
    EXPECT_EQ(newCamera->CurrentFov(), 41.5f);
    EXPECT_EQ(newCamera->Mode, CameraMode::Spline);
    // The reference must lead to the reloaded spline, which carries the same id as the destroyed
    // one.
    EXPECT_EQ(newCamera->CameraSpline.Get(), newSpline);
    // A reference that was never set comes back empty.
    EXPECT_EQ(newCamera->TrackSpline.Get(), nullptr);

    EXPECT_EQ(newDoor->TargetArea, Client::Areas::AreaNames::Bedroom);
    EXPECT_EQ(newDoor->TargetTriggerName, "FrontDoor");
    // The fixture never sets this, so it shows that a default survives the trip; the threshold's
    // 1.5 below does the same.
    EXPECT_EQ(newDoor->FadeDuration, 2.0f);
    EXPECT_EQ(newDoor->DoorTransform.Get(), newFrame);
    EXPECT_EQ(newFrame->ParentObject(), newDoor) << "the child is put back below its parent";
    EXPECT_EQ(newDoor->ParentObject()->Name(), "Global");
    // The parent's name and the object's own are joined by an underscore with the space removed.
    // The full name puts the area table and the sub-area in front, parted by dots.
    EXPECT_EQ(newFrame->GetCodeSafeName(), "HubDoor_DoorFrame");
    EXPECT_EQ(newFrame->GetFullyQualifiedName("World"), "WorldAreaData.Global.HubDoor_DoorFrame");

    ASSERT_EQ(newGroup->Objects.size(), 2u);
    EXPECT_EQ(newGroup->Objects[0].Get(), newCamera);
    EXPECT_EQ(newGroup->Objects[1].Get(), newDoor);
    EXPECT_EQ(newThreshold->FrontCamera.Get(), newCamera);
    EXPECT_EQ(newThreshold->TransitionTime, 1.5f);

    ASSERT_TRUE(newSpline->Spline && newSpline->Spline->HasBakedData());
    const auto& bakedAfter = newSpline->Spline->BakedData();
    ASSERT_EQ(bakedAfter.size(), bakedBefore.size());
    // The baked end point is allowed a small difference, whereas the control points below must be
    // equal.
    EXPECT_NEAR(bakedAfter.back().Position().z, bakedBefore.back().Position().z, 1e-5f);
    EXPECT_EQ(newSpline->Spline->Curves().size(), 2u);
    EXPECT_EQ(newSpline->ControlPoints, pointsBefore);
    // Each control point knows its spline. After loading that must be the new one, and the point
    // at index 5 serves as the sample.
    EXPECT_EQ(newSpline->ControlPoints[5].ParentSpline(), newSpline);
}

// Checks the generated table statement by statement: which records are made, how values are
// spelled in C++, and which editor settings stay out.
TEST_F(AuthoringScene, GeneratedTableBuildsTheRecordsTheRuntimeReads) {
    Tech::General::CodeFileWriter writer(folder / "Hub.cpp", "the hub's editor objects");
    EditorObjectSerializer::SaveTableAsCode(*global, writer);
    const auto& code = writer.Text();
    auto has = [&](const std::string& line) { return code.find(line) != std::string::npos; };

    EXPECT_TRUE(has("const WorldAreaData::Global& WorldAreaData::Global::Get()")) << code;
    EXPECT_TRUE(has("t.MainCamera = Engine::New<Client::EditorWorldData::RuntimeObjectCamera>();"));
    EXPECT_TRUE(has("t.HubDoor_DoorFrame = Engine::New<Client::EditorWorldData::RuntimeObject>();"));
    // Each record is filled through a local reference with the same name as its table entry, which
    // is why the lines below start with the bare name.
    EXPECT_TRUE(has("auto& MainCamera = *t.MainCamera;"));
    EXPECT_TRUE(has("MainCamera.Mode = Tech::Vexel::CameraMode::Spline;"));
    EXPECT_TRUE(has("MainCamera.CameraSpline = t.PathSpline;"));
    EXPECT_TRUE(has("MainCamera.Fov = 41.5f;"));
    // True is already the default, so this shows that a value is written even when nobody changed
    // it.
    EXPECT_TRUE(has("MainCamera.UseRotationNodes = true;"));
    EXPECT_FALSE(has("MainCamera.OrbitRadius")) << "another mode's settings are left out";
    EXPECT_FALSE(has("MainCamera.CameraA"));
    // The value comes from the scene's name, "World".
    EXPECT_TRUE(has("HubDoor.Area = Client::Areas::AreaNames::World;")) << "read-only, still generated";
    EXPECT_TRUE(has("HubDoor.TargetArea = Client::Areas::AreaNames::Bedroom;"));
    EXPECT_TRUE(has("HubDoor.Transition = Client::Areas::Transitions::TransitionType::CircleFade;"));
    EXPECT_TRUE(has("HubDoor.FadeColor = Engine::Color(0.0f, 0.0f, 0.0f, 1.0f);"));
    EXPECT_TRUE(has("HubDoor.DoorTransform = t.HubDoor_DoorFrame;"));
    // The frame's local (0, 1, 0.5) is added to the door's (4, 0, 2), which gives (4, 1, 2.5). The
    // runtime record has no parent to add it later.
    EXPECT_TRUE(has("HubDoor_DoorFrame.SetPosition(glm::vec3(4.0f, 1.0f, 2.5f));")) << "world position";
    EXPECT_TRUE(has("HubDoor.TargetTriggerName = \"FrontDoor\";"));
    EXPECT_TRUE(has("Spots.Objects =\n"));
    // The group lists its members as table pointers, one to a line.
    EXPECT_TRUE(has("\tt.HubDoor,\n"));
    EXPECT_TRUE(has("_PathSplineBakedData"));
    EXPECT_FALSE(has("PreviewType")) << "the runtime record has no such field";
    // The points that shape the curve stay in the authoring files; the runtime gets the baked data
    // instead.
    EXPECT_FALSE(has("ControlPoints"));
    EXPECT_FALSE(has("Fountain")) << "another sub-area's object";
}

TEST_F(AuthoringScene, AnUnbakedSplineWritesNeitherTextNorCode) {
    // This spline is neither initialised nor baked.
    auto& raw = Place<EditorObjectSpline>("Raw", global->Owner());
    // The refusal is a false return, not an exception, so a caller has to look at the result.
    EXPECT_FALSE(EditorObjectSerializer::SaveAsText(raw, Prefix()));
    EXPECT_FALSE(std::filesystem::exists(folder / (raw.ID + ".txt")));
    Tech::General::CodeFileWriter writer(folder / "Unbaked.cpp", "nothing");
    // A new writer may already hold a heading, so the text is compared with its state before the
    // call and not with an empty string.
    auto before = writer.Text();
    EditorObjectSerializer::SaveAsCode(raw, writer);
    EXPECT_EQ(writer.Text(), before);
}

TEST_F(AuthoringScene, CopiesGetIdentitiesOfTheirOwn) {
    // Copying takes over the settings, such as the mode, but must not take over the id. Two
    // objects with one id would make every lookup and saved reference ambiguous.
    auto copy = SceneObject::Instantiate(camera->Owner(), &global->Owner());
    auto* copied = copy->GetComponent<EditorObjectCamera>();
    ASSERT_NE(copied, nullptr);
    EXPECT_NE(copied->ID, camera->ID);
    // The text form of a UUID: 32 hexadecimal digits and 4 hyphens.
    EXPECT_EQ(copied->ID.size(), 36u);
    EXPECT_EQ(copied->Mode, CameraMode::Spline);
    EXPECT_EQ(EditorObject::FindById(camera->ID), camera);
}

TEST_F(AuthoringScene, BadFilesGiveClearErrorsAndChangeNothing) {
    // The stream closes within the first statement, so the file is complete when its path is
    // handed to the loader.
    auto write = [&](const std::string& name, const std::string& text) {
        std::ofstream(folder / name, std::ios::binary) << text;
        return folder / name;
    };
    // An empty file gives no object and no error, unlike a file that names an unknown kind.
    EXPECT_EQ(EditorObjectSerializer::CreateFromFile(write("empty.txt", ""), "x", root->GetTransform()),
              nullptr);
    try {
        EditorObjectSerializer::CreateFromFile(write("odd.txt", "Type : EditorObjectTeapot\n"), "id-1",
                                               root->GetTransform());
        ADD_FAILURE() << "an unknown kind must fail";
    } catch (const Engine::InvalidArgumentError& error) {
        EXPECT_NE(std::string(error.what()).find("Unknown EditorObject type: EditorObjectTeapot"),
                  std::string::npos);
    }

    // The radius is set first in name order; the bad rotation comes after it.
    auto bad = write("bad.txt", "Type : EditorObjectActionPoint\nRadius : 9\nRotation : 3FF0 0 0 0\n");
    // LoadFromText reads the file named here, so pointing an existing object at another file
    // reloads it from there.
    point->Filename = bad.string();
    try {
        EditorObjectSerializer::LoadFromText(*point);
        ADD_FAILURE() << "a malformed vector must fail";
    } catch (const Engine::InvalidArgumentError& error) {
        std::string message = error.what();
        EXPECT_NE(message.find("bad.txt:3: Rotation"), std::string::npos) << message;
        EXPECT_NE(message.find("3FF0"), std::string::npos) << message;
    }
    // SetUp gave 2.5. A 9 here would mean that the radius was applied before the bad rotation was
    // found.
    EXPECT_EQ(point->Radius, 2.5f) << "a failed load leaves the object as it was";
    EXPECT_EQ(ReadAll(bad), "Type : EditorObjectActionPoint\nRadius : 9\nRotation : 3FF0 0 0 0\n");

    // The file announces four control points but holds an entry for just one.
    auto count =
        write("count.txt", "Type : EditorObjectSpline\nControlPoints : 4\nControlPointType : Anchor\n");
    spline->Filename = count.string();
    EXPECT_THROW(EditorObjectSerializer::LoadFromText(*spline), Engine::InvalidArgumentError);
    // Still the eight points from SetUp, so the announced 4 was not used to resize the list before
    // the failure.
    EXPECT_EQ(spline->ControlPoints.size(), 8u);

    // A dangling reference is reported and left empty; the rest loads.
    auto dangling = write("dangling.txt", "Type : EditorObjectTriggerCameraThreshold\nFrontCamera : "
                                          "00000000-0000-4000-8000-000000000000\nTransitionTime : 3\n");
    threshold->Filename = dangling.string();
    EditorObjectSerializer::LoadFromText(*threshold);
    // SetUp had set this reference, so an empty one shows that the load replaced it and did not
    // keep the old camera.
    EXPECT_EQ(threshold->FrontCamera.Get(), nullptr);
    EXPECT_EQ(threshold->TransitionTime, 3.0f);
}

TEST_F(AuthoringScene, VectorsReadExactHexOrDecimal) {
    // Zero has a short form of its own.
    EXPECT_EQ(EditorObjectSerializer::ExactHex(0.0f), "0");
    // The float is widened to a double and its 64 bits are written as 16 hexadecimal digits. For
    // 1.0 the sign is 0, the exponent is 1023 or 3FF, and the fraction is 0. Widening loses
    // nothing, so reading the digits back gives the same float.
    EXPECT_EQ(EditorObjectSerializer::ExactHex(1.0f), "3FF0000000000000");
    EXPECT_EQ(EditorObjectSerializer::ReadExactHex("0"), 0.0f);
    // Neither the short zero nor 16 digits long, so it is refused and not padded.
    EXPECT_THROW(EditorObjectSerializer::ReadExactHex("3FF"), Engine::InvalidArgumentError);
    // Mixes what a hand-edited file may hold: decimals, a trailing // remark, short zeros next to
    // a full hexadecimal number in one vector, and a quoted name whose quotes are dropped.
    std::ofstream(folder / "decimal.txt") << "Type : EditorObjectActionPoint\nPosition : 1.5 -2 0.25 //x\n"
                                             "LocalScale : 0 3FF0000000000000 0\nName : \"Well\"\n";
    point->Filename = (folder / "decimal.txt").string();
    EditorObjectSerializer::LoadFromText(*point);
    EXPECT_EQ(point->GetTransform().LocalPosition(), glm::vec3(1.5f, -2, 0.25f));
    EXPECT_EQ(point->GetTransform().LocalScale(), glm::vec3(0, 1, 0));
    EXPECT_EQ(point->Name(), "Well");
}

TEST(EditorObjects, NewKindsCarryTheirDefaultsAndCameraModesGateTheirSettings) {
    // The name matches no area, which the door's Area() check below depends on.
    auto scene = Engine::SceneManager::CreateScene("Defaults");
    Engine::SceneManager::SetActiveScene(*scene);
    auto object = SceneObject::Create("Holder");
    auto& camera = object->AddComponent<EditorObjectCamera>();
    EXPECT_EQ(camera.FollowDistance, 15.0f);
    EXPECT_TRUE(camera.UseRotationNodes);
    EXPECT_EQ(camera.TargetRadius, 0.01f);
    EXPECT_EQ(camera.SlowDownRadius, 0.5f);
    EXPECT_EQ(camera.MaxTrackSpeed, 2.0f);
    EXPECT_EQ(camera.OrbitHeight, 1.0f);
    camera.Mode = CameraMode::Spline;
    // The argument is the mode a setting belongs to; the setting is kept when that is the camera's
    // current mode.
    EXPECT_TRUE(camera.ShouldSerialize(Engine::EnumKey(CameraMode::Spline)));
    EXPECT_FALSE(camera.ShouldSerialize(Engine::EnumKey(CameraMode::Path)));
    auto& door = SceneObject::Create("Door", object.Get())->AddComponent<EditorObjectTriggerDoorWay>();
    EXPECT_EQ(door.FadeColor.a, 1.0f);
    EXPECT_EQ(door.PreviewType(), EditorObjectPreviewType::CubeScaled);
    EXPECT_THROW(door.Area(), Engine::InvalidArgumentError) << "the scene is no area";
    EXPECT_EQ(EditorObject::GetPreviewMouldAssetKey(EditorObjectPreviewType::Student),
              "Client.Assets.World.Physicals.Actors.Kid");
    // A preview type without a mould gives an empty key, not an error.
    EXPECT_EQ(EditorObject::GetPreviewMouldAssetKey(EditorObjectPreviewType::Sphere), "");

    // A path camera stands where its test object is, between its two cameras.
    auto& a = SceneObject::Create("A")->AddComponent<EditorObjectCamera>();
    auto& b = SceneObject::Create("B")->AddComponent<EditorObjectCamera>();
    b.GetTransform().SetPosition({10, 0, 0});
    auto test = SceneObject::Create("Test");
    test->GetTransform().SetPosition({2.5f, 4, 0});
    camera.Mode = CameraMode::Path;
    camera.CameraA = &a;
    camera.CameraB = &b;
    camera.TestObject = test.Get();
    camera.UpdatePathPreview();
    // The first camera is at the origin and the second at (10, 0, 0). The test object at (2.5, 4,
    // 0) lies 25/100 = 0.25 of the way along the line between them, so the camera stands at x =
    // 2.5. The height of 4 is off the line and drops out.
    EXPECT_EQ(camera.GetTransform().Position(), glm::vec3(2.5f, 0, 0));
    test->GetTransform().SetPosition({-5, 0, 0});
    camera.UpdatePathPreview();
    // At x = -5 the share would be -0.5, which is held at 0.
    EXPECT_EQ(camera.GetTransform().Position(), glm::vec3(0, 0, 0)) << "clamped to the first camera";
    Engine::Testing::Frame();
}

} // namespace
