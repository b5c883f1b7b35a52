/*
 * Takes one scene filled with many kinds of editor object through text files, a fresh scene and
 * generated C++ code. The fixture sets values away from their defaults and links the objects to
 * each other, so a field lost on the way shows up as a difference. Text files are named by object
 * id, and a reload creates the objects, then loads their fields, then attaches them to parents.
 * The remaining tests cover content in older forms, values that the text format cannot hold, and
 * how a mould key is resolved from its form.
 */
#include "AuthoringFixture.h"

#include "world/editor/EditorObjectCamera.h"
#include "world/editor/EditorObjectCrowds.h"
#include "world/editor/EditorObjectInteractives.h"
#include "world/editor/EditorObjectSerializer.h"
#include "world/editor/EditorObjectSounds.h"
#include "world/editor/MouldTypeObject.h"

#include "framework/general/CodeFileWriter.h"

#include "engine/core/Errors.h"
#include "engine/scene/FrameHelper.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace Client::EditorWorldData;
using namespace Client::EditorWorldData::EditorObjects;
using Client::EditorWorldData::Testing::Place;
using Client::EditorWorldData::Testing::ReadAll;
using Engine::Ref;
using Engine::SceneObject;
using Tech::Vexel::CameraMode;

namespace {

// The stream is a temporary that closes at the end of the statement, so the file is complete
// before anything loads it. Binary mode keeps the line ends as given.
void WriteAll(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

/// One object of every character, crowd, sound, launcher and interactive kind, each with
/// settings away from its defaults and references between them.
class EveryKind : public Client::EditorWorldData::Testing::AuthoringFixture {
protected:
    // The scene's name matters: the generated code is expected to give the hotspot the area
    // AreaNames::Kitchen.
    EveryKind() : AuthoringFixture("Kitchen", "editor-kinds") {}

    // The base runs first because it makes the folder and the root that everything below is placed
    // in.
    void SetUp() override {
        AuthoringFixture::SetUp();
        // The second save goes here, so it cannot overwrite the files it is compared with.
        std::filesystem::create_directories(folder / "again");
        global = &Place<EditorObject>("Global", *root);

        camera = &Place<EditorObjectCamera>("TalkCamera", global->Owner());
        camera->Mode = CameraMode::Spline;
        camera->GetTransform().SetLocalRotation(glm::quat(0.5f, 0.5f, -0.5f, 0.5f));
        // A new node takes the camera's field of view at the moment it is added, so the order of
        // these calls counts: the node at 0.25 gets 35 and the node at 0.75 gets 50.
        camera->SetFov(35);
        camera->AddCameraNode(0.25f).Name = "Start";
        camera->SetFov(50);
        camera->AddCameraNode(0.75f);
        auto& spot = Place<EditorObject>("Stand", global->Owner());
        hotspot = &Place<EditorObjectNpcHotspot>("PondSpot", global->Owner());
        hotspot->Camera = camera;
        hotspot->NpcPosition = &spot;
        hotspot->IsDefaultHotspot = true;
        auto& hotspots = Place<EditorObjectHotspotGroup>("Spots", global->Owner());
        hotspots.AddHotspot(*hotspot);
        hotspots.AddHotspot(*hotspot);
        EXPECT_EQ(hotspots.Hotspots().size(), 1u) << "a spot is held once";
        auto& combat = Place<EditorObjectCombatHotspot>("Arena", global->Owner());
        combat.Boss = true;
        combat.EnemyPosition = &spot;
        combat.NpcHotspot = hotspot;
        auto& crowdSpot = Place<EditorObjectCrowdSpot>("Bench", global->Owner());
        crowdSpot.AllowSittingBench = crowdSpot.AllowYoyo = true;
        crowdSpot.Objects = {Engine::Weak<EditorObject>(&spot)};
        auto& crowd = Place<EditorObjectCrowdGroup>("Crowd", global->Owner());
        crowd.TraversalNPC = 3;
        crowd.NonTraversalNPC = 2;
        crowd.Spots = {Engine::Weak<EditorObjectCrowdSpot>(&crowdSpot)};
        // This one is placed below the crowd, not below Global, so that a nested object's
        // generated name is covered too: Crowd_Seat.
        auto& studentSpot = Place<EditorObjectStudentCrowdSpot>("Seat", crowd.Owner());
        studentSpot.SittingAllowed = true;
        auto& students = Place<EditorObjectStudentCrowdSpots>("Students", global->Owner());
        students.MinNpc = 2;
        // Larger than 32 bits can hold, so a narrowing anywhere between the field and the
        // generated code would change the number.
        students.MaxNpc = 5'000'000'000;
        students.SpotRange = 1.25f;
        students.Spots = {Engine::Weak<EditorObjectStudentCrowdSpot>(&studentSpot)};
        sound = &Place<EditorObjectFMODEventInstance>("Birds", global->Owner());
        sound->FMODEventKey = SerializableFieldInfo("Client.FMOD.Banks.World.sfx.Ambience.Fountain");
        sound->MaxAttenuation = 30;
        sound->TriggerOnce = true;
        auto& key = Place<EditorObjectFMODEventKey>("Splash", global->Owner());
        key.FMODEventKey = SerializableFieldInfo("Client.FMOD.Banks.World.sfx.Ambience.Splash");
        launcher = &Place<EditorObjectActivityLauncher>("Boat", global->Owner());
        launcher->ActivityType = Orvane::Curriculum::Data::VexelActivityType::Fishing;
        launcher->ActivityLauncherType = 1;
        launcher->ActivityDataSourceName = 8;
        launcher->RepresentativeObjectAssetKey = MouldTypeObject("e9aedaae3d4eac14e986a6bcf3c8ddeb");
        launcher->PlayableDirectorReference = {"f9db6db6-6d72-40d7-a729-337d892f62e0"};
        launcher->ActivityVariation = Client::Areas::AreaNames::FishingHole_Beach;
        interactive = &Place<InteractiveActivityLauncher>("Swing", global->Owner());
        interactive->MouldType = MouldTypeObject("world/interactives/swing.mould");
        // The empty template in the middle has to drop out when the list is written: three entries
        // go in, two are saved and two are generated.
        interactive->PropTypes = std::vector{MouldTypeObject("world/props/bat.mould"), MouldTypeObject(),
                                             MouldTypeObject("world/props/ball.mould")};
        interactive->PropBones = {"skin_joint_group/skin_prop_1_jnt", "skin_joint_group/skin_prop_2_jnt"};
        interactive->InteractedCamera = &interactive->AddInteractedCamera();
        interactive->InteractedCameraLerpMode = Client::Enums::LerpMode::Smooth;
        interactive->PlayerAnimation =
            SerializableFieldInfo("Client.Animations.World.Physicals.Actors.Player.StudentAnimController."
                                  "StudentAnimControllerAnimations."
                                  "BedEnter");
        interactive->SetLightmapScaleOffset({0.5f, 0.25f, 0.125f, 1});
        interactive->SetInteractionPointRotation(glm::quat(1, 0, 0, 0));
        // This value belongs to the launcher object below the swing. After a reload it shows
        // whether the swing found that launcher or made a new one with default settings.
        interactive->RuntimeActivityLauncher().ActivityType =
            Orvane::Curriculum::Data::VexelActivityType::Fishing;
        learning = &Place<InteractableLearningEditorObject>("Apple", global->Owner());
        learning->Words = {"Apple", "Red apple"};
    }
    EditorObject* global = nullptr;
    EditorObjectCamera* camera = nullptr;
    EditorObjectNpcHotspot* hotspot = nullptr;
    EditorObjectFMODEventInstance* sound = nullptr;
    EditorObjectActivityLauncher* launcher = nullptr;
    InteractiveActivityLauncher* interactive = nullptr;
    InteractableLearningEditorObject* learning = nullptr;
};

// Saves the scene, rebuilds it from the files alone and saves it again. The two sets of files must
// match byte for byte, which covers each saved field without naming it.
TEST_F(EveryKind, TextFilesLoadIntoAFreshSceneAndSaveAgainUnchanged) {
    std::map<std::string, std::string> before;
    for (auto* object : All())
        object->PostLoad();
    // Saving is a loop of its own, so whatever PostLoad changes in one object is in place before
    // the first file is written.
    for (auto* object : All()) {
        ASSERT_TRUE(EditorObjectSerializer::SaveAsText(*object, Prefix()));
        before[object->ID] = ReadAll(folder / (object->ID + ".txt"));
    }
    auto interactiveText = before[interactive->ID];
    EXPECT_NE(interactiveText.find("\nPropTypes : 2\nworld/props/bat.mould\nworld/props/ball.mould\n"),
              std::string::npos)
        << "only templates with a key are counted and listed\n"
        << interactiveText;
    EXPECT_NE(interactiveText.find("\nPropBones : 2\n"), std::string::npos);
    // The nodes are written as a count followed by each node's entries. The 35 here is the value
    // the camera had when the first node was added, not its later 50.
    EXPECT_NE(
        before[camera->ID].find("\nCameraNodes : 2\nName : Start\nSplineTime : 0.25\nFieldOfView : 35\n"),
        std::string::npos)
        << before[camera->ID];
    EXPECT_NE(before[sound->ID].find("\nFMODEventKey : Client.FMOD.Banks.World.sfx.Ambience.Fountain\n"),
              std::string::npos);
    // The leading line break ties the match to the start of a line, so an entry whose name merely
    // ends in Area would not count.
    EXPECT_EQ(before[hotspot->ID].find("\nArea :"), std::string::npos) << "read-only";

    // The ids are collected while the old root still stands, because All() walks its children.
    // They are what ties the new objects to the old files.
    auto ids = [&] {
        std::vector<std::string> out;
        for (auto* object : All())
            out.push_back(object->ID);
        return out;
    }();
    // The old objects must go before the files are loaded, since the new ones take over the same
    // ids.
    SceneObject::DestroyImmediate(*root);
    root = SceneObject::Create("WorldData");
    std::vector<EditorObject*> loaded;
    // Every object is created before the first is loaded, so a reference by id can find its target
    // whichever file comes first.
    for (const auto& id : ids)
        loaded.push_back(
            EditorObjectSerializer::CreateFromFile(folder / (id + ".txt"), id, root->GetTransform()));
    for (auto* object : loaded)
        EditorObjectSerializer::LoadFromText(*object);
    // Attaching comes last, when each object has read its file and the possible parents exist.
    for (auto* object : loaded)
        object->AttachToParent(root->GetTransform());
    for (auto* object : loaded) {
        // Prefix() ends in a separator, so this path leads into the "again" folder made in SetUp.
        ASSERT_TRUE(EditorObjectSerializer::SaveAsText(*object, Prefix() + "again/"));
        EXPECT_EQ(ReadAll(folder / "again" / (object->ID + ".txt")), before[object->ID]) << object->Name();
    }

    auto* newCamera = dynamic_cast<EditorObjectCamera*>(EditorObject::FindById(camera->ID));
    ASSERT_TRUE(newCamera);
    ASSERT_EQ(newCamera->CameraNodes.size(), 2u);
    EXPECT_EQ(newCamera->CameraNodes[0].Name, "Start");
    // The second node was never given a name, so this is the default one after a round trip.
    EXPECT_EQ(newCamera->CameraNodes[1].Name, "New Node");
    EXPECT_EQ(newCamera->CameraNodes[1].FieldOfView, 50.0f);
    EXPECT_EQ(newCamera->CameraNodes[1].Rotation, camera->GetTransform().Rotation());
    auto* newSwing = dynamic_cast<InteractiveActivityLauncher*>(EditorObject::FindById(interactive->ID));
    ASSERT_TRUE(newSwing);
    EXPECT_EQ(newSwing->RuntimeActivityLauncher().ActivityType,
              Orvane::Curriculum::Data::VexelActivityType::Fishing)
        << "the launcher below it is found again, not made anew";
    ASSERT_TRUE(newSwing->PropTypes);
    // The empty template was left out of the file, so it does not come back as an empty entry.
    EXPECT_EQ(newSwing->PropTypes->size(), 2u);
    EXPECT_EQ(newSwing->PreviewType(), EditorObjectPreviewType::Custom);
    EXPECT_EQ(newSwing->PreviewMouldKey(), "world/interactives/swing.mould");
}

// Looks for single statements in the generated text, so these checks do not depend on the order of
// the records. Absent fields are checked as well, because the runtime records hold less than the
// editor objects do.
TEST_F(EveryKind, GeneratedCodeHoldsEachKindsFieldsInTheRuntimeForm) {
    Tech::General::CodeFileWriter writer(folder / "Kitchen.cpp", "the kitchen's editor objects");
    // The table is made for the object passed in, here Global, and covers what stands below it.
    EditorObjectSerializer::SaveTableAsCode(*global, writer);
    // The checks read the text held by the writer, not a file on disk.
    const auto& code = writer.Text();
    auto has = [&](const std::string& text) { return code.find(text) != std::string::npos; };

    EXPECT_TRUE(has("t.PondSpot = Engine::New<Client::EditorWorldData::RuntimeObjectNpcHotspot>();")) << code;
    EXPECT_TRUE(has("t.Swing = Engine::New<Client::EditorWorldData::RuntimeObjects::"
                    "InteractiveActivityLauncherRuntimeObject>();"));
    // The area is absent from the text files but present here, taken from the scene named
    // "Kitchen".
    EXPECT_TRUE(has("PondSpot.Area = Client::Areas::AreaNames::Kitchen;"));
    EXPECT_TRUE(has("PondSpot.IsDefaultHotspot = true;"));
    EXPECT_TRUE(has("Arena.Name = \"Arena\";")) << "the battle place's record has a name";
    EXPECT_FALSE(has("PondSpot.Name")) << "the spot's record has none";
    EXPECT_TRUE(has("Students.MaxNpc = 5000000000;"));
    // A nested object's name joins its parent's name and its own with an underscore; Global itself
    // is left out of it.
    EXPECT_TRUE(has("Crowd_Seat.SittingAllowed = true;"));
    // The dotted name kept in the text file becomes a C++ scope: "Banks.World.sfx" turns into
    // Banks::World::sfx, and the result is wrapped in a SoundKey.
    EXPECT_TRUE(has("Birds.FMODEventKey = Client::FMOD::SoundKey(Client::FMOD::Banks::World::sfx::Ambience::"
                    "Fountain);"));
    EXPECT_TRUE(has("Boat.ActivityType = Orvane::Curriculum::Data::VexelActivityType::Fishing;"));
    EXPECT_TRUE(has("Boat.RepresentativeObjectAssetKey = \"e9aedaae3d4eac14e986a6bcf3c8ddeb\";"));
    EXPECT_TRUE(has("Boat.PlayableDirectorReference = Client::EditorWorldData::SceneObjectReference{"
                    "\"f9db6db6-6d72-40d7-a729-337d892f62e0\"};"));
    EXPECT_TRUE(
        has("Swing.PropTypes = std::vector<std::string>\n\t\t\t{\n\t\t\t\t\"world/props/bat.mould\",\n"
            "\t\t\t\t\"world/props/ball.mould\",\n\t\t\t};"))
        << "only templates with a key are listed";
    EXPECT_FALSE(has("Swing.PropType =")) << "an empty template writes nothing";
    // A reference is written as the table's pointer to the other record, so both names lead to the
    // same record.
    EXPECT_TRUE(has("Swing.InteractedCamera = t.Swing_InteractedCamera;"));
    EXPECT_TRUE(has("Swing.RuntimeActivityLauncher = t.Swing_ActivityLauncher;"));
    EXPECT_TRUE(has("Swing.InteractedCameraLerpMode = Client::Enums::LerpMode::Smooth;"));
    EXPECT_TRUE(has("Swing.PlayerAnimation = Client::Animations::World::Physicals::Actors::Player::"
                    "StudentAnimController::StudentAnimControllerAnimations::BedEnter.Name;"))
        << "an animation is its table's handle";
    // Floats always carry a decimal point and the f suffix here: the 1 given in SetUp is written
    // as 1.0f.
    EXPECT_TRUE(has("Swing.LightmapScaleOffset = {0.5f, 0.25f, 0.125f, 1.0f};"));
    EXPECT_TRUE(has("Apple.Words = std::vector<std::string>"));
    EXPECT_TRUE(has("TalkCamera.CameraNodes = std::vector<Client::EditorWorldData::CameraNode>"));
    EXPECT_TRUE(has(".SplineTime = 0.25f,"));
    EXPECT_TRUE(has(".FieldOfView = 50.0f,"));
    EXPECT_FALSE(has("\"Start\"")) << "a node's name stays in the authoring files";
}

TEST_F(EveryKind, OlderContentIsBroughtUpToDateOnLoading) {
    // A sound written as "Member Type", and an interactive object with its one prop of old.
    auto path = folder / "old-sound.txt";
    // The old form puts the member first and its type second. "Fountain
    // Client.FMOD.Banks.World.sfx.Ambience" must become the type, a dot and the member. The
    // upper-case TRUE checks that the case of a truth value does not matter.
    WriteAll(path, "Type : EditorObjectFMODEventInstance\nFMODEventKey : Fountain "
                   "Client.FMOD.Banks.World.sfx.Ambience\nTriggerOnce : TRUE\n");
    auto* old = EditorObjectSerializer::CreateFromFile(path, "old-sound", root->GetTransform());
    ASSERT_TRUE(old);
    EditorObjectSerializer::LoadFromText(*old);
    // Casting to a reference throws std::bad_cast if the file made another kind, so the test stops
    // here and does not read a wrong object.
    auto& oldSound = dynamic_cast<EditorObjectFMODEventInstance&>(*old);
    EXPECT_EQ(oldSound.FMODEventKey.FieldName, "Client.FMOD.Banks.World.sfx.Ambience.Fountain");
    EXPECT_TRUE(oldSound.TriggerOnce);

    path = folder / "old-swing.txt";
    // A file with the single PropType and no PropTypes must load as a list of one. It names no
    // bone either, so the default bone is filled in and the two lists keep equal length.
    WriteAll(path, "Type : NewInteractiveEditorObject\nPropType : world/props/bat.mould\n");
    auto& swing = dynamic_cast<NewInteractiveEditorObject&>(
        *EditorObjectSerializer::CreateFromFile(path, "old-swing", root->GetTransform()));
    EditorObjectSerializer::LoadFromText(swing);
    ASSERT_TRUE(swing.PropTypes);
    ASSERT_EQ(swing.PropTypes->size(), 1u);
    EXPECT_EQ(swing.PropTypes->front().MouldGuid, "world/props/bat.mould");
    EXPECT_EQ(swing.PropBones, std::vector<std::string>{NewInteractiveEditorObject::DefaultPropBone});

    // No file stands under this name, so PostLoad has to manage without one.
    learning->Filename = (folder / "missing.txt").string();
    learning->PostLoad();
    EXPECT_EQ(learning->PreviewMouldKey(), "") << "not custom, so not shown";
    learning->SetPreviewType(EditorObjectPreviewType::Custom);
    // The key is the preview folder, then "Apple", then ".mould"; "Apple" is both the object's
    // name and its first word.
    EXPECT_EQ(learning->PreviewMouldKey(),
              std::string(InteractableLearningEditorObject::PreviewFolder) + "Apple.mould");
}

TEST_F(EveryKind, AValueItsFileCannotKeepIsRefusedAndNothingIsWritten) {
    // A colon separates an entry's name from its value in the text files, so a value that holds
    // one is refused.
    interactive->CustomNameTag = "Swing: the big one";
    EXPECT_THROW(EditorObjectSerializer::SaveAsText(*interactive, Prefix()), Engine::InvalidArgumentError);
    // Each entry is one line; the part after this line break would be read back as an entry of its
    // own.
    learning->Words = {"two\nlines"};
    EXPECT_THROW(EditorObjectSerializer::SaveAsText(*learning, Prefix()), Engine::InvalidArgumentError);
    // Neither object has been saved before in this test, so a file here could only come from a
    // refused save.
    EXPECT_FALSE(std::filesystem::exists(folder / (interactive->ID + ".txt")));
    EXPECT_FALSE(std::filesystem::exists(folder / (learning->ID + ".txt")));
}

TEST(MouldTypeObjects, KeysResolveByTheirForm) {
    struct Case {
        std::string key;
        std::string mouldGuid;
        std::string name;
    };
    // An id or a path is kept as the guid with no name. A dotted key of an unknown enumeration
    // gives an empty object and no error. A dotted key of a known member fills both fields.
    const Case cases[] = {
        {"e9aedaae3d4eac14e986a6bcf3c8ddeb", "e9aedaae3d4eac14e986a6bcf3c8ddeb", ""},
        {"assets/internalassets/world/props/bat.mould", "assets/internalassets/world/props/bat.mould", ""},
        {"NoSuchEnumeration.Thing", "", ""},
        {"Tech.Vexel.CameraMode.Spline", "Tech.Vexel.CameraMode.Spline", "Tech.Vexel.CameraMode.Spline"},
    };
    (void)Engine::EnumType::Of<CameraMode>();
    for (const auto& c : cases) {
        MouldTypeObject mould(c.key);
        EXPECT_EQ(mould.MouldGuid, c.mouldGuid) << c.key;
        EXPECT_EQ(mould.Name, c.name) << c.key;
    }
    EXPECT_EQ(MouldTypeObject("Tech.Vexel.CameraMode.Spline").EnumObject,
              Engine::EnumKey(CameraMode::Spline));
    // Unlike an unknown enumeration, a known one with a member it does not have is an error.
    EXPECT_THROW(MouldTypeObject("Tech.Vexel.CameraMode.Sideways"), Engine::InvalidArgumentError);
}

} // namespace
