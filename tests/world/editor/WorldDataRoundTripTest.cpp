/*
 * Carries area tables through the whole authoring path: imported into a scene, saved as text
 * files, loaded into a second scene and saved again. Objects are matched between scenes by their
 * ID, since the pointers differ, and then compared property by property. One test uses the hub's
 * tables, one sets the content build's tables against those compiled from the text files, and one
 * builds its records by hand to reach links between objects. Source and result must be alive
 * together, so each test puts the second scene under an extra root that TearDown destroys.
 */
#include "world/editor/WorldDataFolder.h"
#include "world/editor/WorldDataImport.h"

#include "AuthoringFixture.h"

#include "world/editor/EditorObject.h"
#include "world/editor/EditorObjectCamera.h"
#include "world/editor/EditorObjectCrowds.h"
#include "world/editor/EditorObjectInteractives.h"
#include "world/editor/EditorObjectKinds.h"
#include "world/editor/EditorObjectSounds.h"

#include "framework/assets/AssetNames.h"

#include "engine/scene/FrameHelper.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"

#include "AreaTables.h"
#include "WorldTables.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

using namespace Client::EditorWorldData;
using Client::EditorWorldData::Testing::ReadAll;
using Engine::Ref;
using Engine::SceneObject;

namespace {

/// Every text file of a folder by name.
std::map<std::string, std::string> Files(const std::filesystem::path& folder) {
    // The map sorts by file name, so two folders compare equal whatever order the directory lists
    // them in. Subfolders are not descended into, and a folder that does not exist throws.
    std::map<std::string, std::string> out;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        out[entry.path().filename().string()] = ReadAll(entry.path());
    return out;
}

// Counts records over all tables but not the tables themselves. Import makes an object for each
// table as well, which is why the first test adds tables.size().
size_t RecordCount(const NamedTables& tables) {
    size_t count = 0;
    for (const auto& [name, records] : tables)
        count += records.size();
    return count;
}

/// The hub's authoring scene, made from the tables the content build compiled.
class HubWorldData : public Client::EditorWorldData::Testing::AuthoringFixture {
protected:
    HubWorldData() : AuthoringFixture("World", "hub-world-data") {}

    // The extra scenes go before the base fixture clears its own.
    void TearDown() override {
        for (auto& made : roots)
            SceneObject::DestroyImmediate(*made);
        AuthoringFixture::TearDown();
    }

    // Scene roots beyond the fixture's own. Tests hold a reference to the element they append,
    // which a further append could invalidate; here each test appends once.
    std::vector<Ref<SceneObject>> roots;
};

/// The objects below a root by identity.
std::map<std::string, EditorObject*> ById(const std::vector<ImportedObject>& objects) {
    // If two objects shared an ID the later would replace the earlier and the map would come out
    // smaller than the list.
    std::map<std::string, EditorObject*> out;
    for (const auto& imported : objects)
        out[imported.Object->ID] = imported.Object;
    return out;
}

/// Whether two values of one property agree: references by identity, rotations within the
/// rounding of the unit length the engine keeps them at, everything else exactly.
bool Same(const EditorValue& a, const EditorValue& b) {
    // The type held by the first value decides the comparison. If the second holds another type,
    // std::get throws and the test fails, so a property that changed its type cannot pass as
    // equal.
    return std::visit(
        [&]<class T>(const T& x) {
            const T& y = std::get<T>(b);
            // An empty reference becomes an empty string, so two empty references agree, while one
            // that was lost on the way differs from the ID it should have had.
            auto id = [](const EditorObject* object) { return object ? object->ID : std::string(); };
            if constexpr (std::is_same_v<T, glm::quat>)
                return std::abs(glm::dot(x, y)) > 1 - 1e-6f;
            else if constexpr (std::is_same_v<T, EditorReference>)
                return id(x) == id(y);
            else if constexpr (std::is_same_v<T, EditorReferences>) {
                // A list that is absent differs from one that is present but empty. When both are
                // absent, the test of x in the loop below keeps it from being read.
                if (x.has_value() != y.has_value() || (x && x->size() != y->size()))
                    return false;
                for (size_t i = 0; x && i < x->size(); ++i)
                    if (id((*x)[i]) != id((*y)[i]))
                        return false;
                return true;
            } else if constexpr (std::is_same_v<T, SceneObjectReference>)
                return x.Id == y.Id;
            else if constexpr (std::is_same_v<T, Engine::Ref<Tech::Vexel::Splines::BezierSpline>>)
                return x.Get() == y.Get();
            else
                return x == y;
        },
        a);
}

// The full circle for the hub: tables to scene, scene to files, files to a second scene, and back
// to files. Objects are checked in between, so a value lost in the same way by both saves is still
// noticed.
TEST_F(HubWorldData, IsWrittenOutAndReadBackEqual) {
    const auto tables = Client::Areas::Generated::WorldAreaData::Tables();
    auto imported = WorldDataImport::Import(tables, root->GetTransform());
    ASSERT_EQ(imported.size(), RecordCount(tables) + tables.size()) << "one object a record, one a table";
    for (auto& [object, record] : imported) {
        // The objects that stand for tables have no record to compare with.
        if (!record)
            continue;
        // Switched on just for the comparison with the record and off again before anything is
        // saved.
        object->SavingCode = true;
        EXPECT_EQ(object->Position(), record->Position()) << object->GetCodeSafeName();
        EXPECT_NEAR(std::abs(glm::dot(object->Rotation(), record->Rotation())), 1.0f, 1e-6f);
        object->SavingCode = false;
    }
    std::vector<EditorObject*> objects;
    for (auto& made : imported)
        objects.push_back(made.Object);
    // Save returns how many objects it wrote, so one that was skipped shows here.
    ASSERT_EQ(WorldDataFolder::Save(objects, folder / "first"), objects.size());
    auto first = Files(folder / "first");
    auto byId = ById(imported);

    // A fresh scene from the files alone holds the same objects and writes the same files.
    auto& other = roots.emplace_back(SceneObject::Create("LoadedWorldData"));
    auto loaded = WorldDataFolder::Load(folder / "first", other->GetTransform());
    ASSERT_EQ(loaded.size(), objects.size());
    for (auto* object : loaded) {
        // An ID that is not in the map inserts a null pointer, which the next line catches. The
        // originals are still alive under the fixture's root.
        auto* original = byId[object->ID];
        ASSERT_TRUE(original);
        EXPECT_EQ(EditorObjectKinds::NameOf(*object), EditorObjectKinds::NameOf(*original));
        EXPECT_EQ(object->GetCodeSafeName(), original->GetCodeSafeName());
        auto mine = object->Properties();
        auto theirs = original->Properties();
        ASSERT_EQ(mine.size(), theirs.size());
        // Properties are paired by index. That works because the kinds were found equal above and
        // the sizes are asserted first.
        for (size_t i = 0; i < mine.size(); ++i)
            EXPECT_TRUE(Same(mine[i].Get(), theirs[i].Get())) << object->Name() << "." << mine[i].Name;
    }
    // The transform keeps a rotation at unit length, and making a float quaternion unit
    // length again can move its last bit: the rotations agree within that (above), and every
    // other line to the bit.
    auto steady = [](std::map<std::string, std::string> files) {
        for (auto& [name, text] : files)
            for (size_t at; (at = text.find("\nRotation : ")) != std::string::npos;)
                text.erase(at, text.find('\n', at + 1) - at);
        return files;
    };
    WorldDataFolder::Save(loaded, folder / "again");
    EXPECT_EQ(steady(Files(folder / "again")), steady(first));

    // Gives the first match or null. The casts below turn null into null, so one assertion covers
    // both a missing object and one of the wrong kind.
    auto find = [&](const std::string& codeSafeName) -> EditorObject* {
        for (auto* object : loaded)
            if (object->GetCodeSafeName() == codeSafeName)
                return object;
        return nullptr;
    };
    auto* door = dynamic_cast<EditorObjectTriggerDoorWay*>(find("DoorwayToBedroom"));
    ASSERT_TRUE(door);
    EXPECT_EQ(door->TargetArea, Client::Areas::AreaNames::Bedroom);
    EXPECT_EQ(door->Area(), Client::Areas::AreaNames::World);
    auto* sound = dynamic_cast<EditorObjectFMODEventInstance*>(find("SceneAudio_Windmill"));
    ASSERT_TRUE(sound) << "a sound below its folder keeps the table's name";
    // The code-safe name joins the folder's name and the object's own, SceneAudio and Windmill,
    // while the object itself keeps the short one.
    EXPECT_EQ(sound->Name(), "Windmill");
    EXPECT_TRUE(sound->FMODEventKey.FieldName.starts_with("Client.FMOD.Banks."))
        << sound->FMODEventKey.FieldName;
}

TEST_F(HubWorldData, CompiledFromItsTextFilesBuildsTheRecordsOfTheContentBuild) {
    // The tables compiled into this test from the text files of the hub, and the content
    // build's own, carried into authoring scenes side by side: every object alike.
    const auto content = Client::Areas::Generated::WorldAreaData::Tables();
    const auto authored = Client::Areas::Authored::WorldAreaData::Tables();
    EXPECT_EQ(RecordCount(authored), RecordCount(content));
    auto& other = roots.emplace_back(SceneObject::Create("AuthoredWorldData"));
    // The imported lists are temporary, but the objects in the maps belong to the two scenes and
    // stay alive under their roots.
    auto expected = ById(WorldDataImport::Import(content, root->GetTransform()));
    auto actual = ById(WorldDataImport::Import(authored, other->GetTransform()));
    ASSERT_EQ(actual.size(), expected.size());
    for (const auto& [id, wanted] : expected) {
        // A missing ID adds a null entry to actual. The loop runs over expected, so that does not
        // disturb it, and the sizes were compared beforehand.
        auto* made = actual[id];
        ASSERT_TRUE(made) << wanted->GetCodeSafeName() << " is missing";
        EXPECT_EQ(EditorObjectKinds::NameOf(*made), EditorObjectKinds::NameOf(*wanted));
        auto mine = made->Properties();
        auto theirs = wanted->Properties();
        ASSERT_EQ(mine.size(), theirs.size());
        for (size_t i = 0; i < mine.size(); ++i) {
            // A name that is no identifier comes back as one; the interactive objects' records
            // carry their names, so theirs must survive.
            bool carried = dynamic_cast<EditorObjects::NewInteractiveEditorObject*>(wanted) != nullptr;
            if (mine[i].Name == "Name" && !carried)
                continue;
            EXPECT_TRUE(Same(mine[i].Get(), theirs[i].Get()))
                << wanted->GetCodeSafeName() << "." << mine[i].Name;
        }
    }
}

// Builds records by hand so that links, list order and shared targets are known exactly, then
// follows them through import, save and load.
TEST_F(HubWorldData, HotspotGroupsBattlePlacesAndRangedCrowdsComeBackWithTheirLinks) {
    using Engine::New;
    // Makes a bare record that has just a position, for the places where people stand.
    auto at = [](glm::vec3 position) {
        auto record = New<RuntimeObject>();
        record->SetPosition(position);
        return record;
    };
    auto camera = New<RuntimeObjectCamera>();
    camera->SetPosition({1, 2, 3});
    camera->Fov = 35;
    auto spot = New<RuntimeObjectNpcHotspot>();
    spot->SetPosition({4, 0, 4});
    spot->Camera = camera;
    spot->PlayerPosition = at({4, 0, 5});
    spot->NpcPosition = at({4, 0, 3});
    spot->IsDefaultHotspot = true;
    // Has neither a camera nor positions, so a hotspot with empty links makes the trip too.
    auto other = New<RuntimeObjectNpcHotspot>();
    other->SetPosition({-4, 0, 4});
    auto group = New<RuntimeObjectHotspotGroup>();
    // The reverse of the order in the table below, where Spot comes before Other. A group rebuilt
    // in table order would fail the check of the stored order.
    group->Hotspots = {other, spot};
    auto battle = New<RuntimeObjectCombatHotspot>();
    battle->SetPosition({0, 0, 9});
    battle->Name = "BossFight";
    battle->Boss = true;
    battle->PlayerPosition = at({0, 0, 8});
    battle->EnemyPosition = at({0, 0, 11});
    // The same camera that spot uses, so two objects link to one target.
    battle->Camera = camera;
    battle->NpcHotspot = spot;
    auto sitting = New<RuntimeObjectStudentCrowdSpot>();
    sitting->SetPosition({2, 0, -2});
    sitting->SittingAllowed = true;
    auto standing = New<RuntimeObjectStudentCrowdSpot>();
    standing->SetPosition({-2, 0, -2});
    auto crowd = New<RuntimeObjectStudentCrowdSpots>();
    crowd->SetPosition({0, 0, -2});
    crowd->MinNpc = 2;
    crowd->MaxNpc = 5;
    crowd->SpotRange = 1.5f;
    crowd->WalkOnly = true;
    // Standing first, although the table lists Crowd_Sitting before Crowd_Standing; the checks on
    // SittingAllowed at the end depend on this order.
    crowd->Spots = {standing, sitting};
    // Every record that another one links to also has a row of its own here, so each link has an
    // imported object to lead to.
    NamedTables tables = {{"Global",
                           {{"Camera", camera},
                            {"Spot", spot},
                            {"Spot_Player", spot->PlayerPosition},
                            {"Spot_Npc", spot->NpcPosition},
                            {"Other", other},
                            {"Spots", group},
                            {"BossFight", battle},
                            {"BossFight_Player", battle->PlayerPosition},
                            {"BossFight_Enemy", battle->EnemyPosition},
                            {"Crowd", crowd},
                            {"Crowd_Sitting", sitting},
                            {"Crowd_Standing", standing}}}};
    auto imported = WorldDataImport::Import(tables, root->GetTransform());
    std::vector<EditorObject*> objects;
    for (auto& made : imported)
        objects.push_back(made.Object);
    ASSERT_EQ(WorldDataFolder::Save(objects, folder / "first"), objects.size());
    auto& loadedRoot = roots.emplace_back(SceneObject::Create("LoadedWorldData"));
    auto loaded = WorldDataFolder::Load(folder / "first", loadedRoot->GetTransform());
    // T occurs only in the return type and cannot be deduced, hence the explicit operator() in the
    // calls. A name found on an object of another kind gives null, just like a name not found.
    auto find = [&]<class T>(const std::string& name) -> T* {
        for (auto* object : loaded)
            if (object->GetCodeSafeName() == name)
                return dynamic_cast<T*>(object);
        return nullptr;
    };
    auto* readSpot = find.operator()<EditorObjectNpcHotspot>("Spot");
    auto* readOther = find.operator()<EditorObjectNpcHotspot>("Other");
    auto* readCamera = find.operator()<EditorObjectCamera>("Camera");
    ASSERT_TRUE(readSpot && readOther && readCamera);

    auto* readGroup = find.operator()<EditorObjectHotspotGroup>("Spots");
    ASSERT_TRUE(readGroup) << "a hotspot group comes back as one";
    // References are kept by identity, which the read objects share with the imported ones.
    ASSERT_EQ(readGroup->Hotspots().size(), 2u);
    // The targets are tested before their IDs are read, since a link that was not restored gives
    // null here.
    ASSERT_TRUE(readGroup->Hotspots()[0].Get() && readGroup->Hotspots()[1].Get());
    EXPECT_EQ(readGroup->Hotspots()[0].Get()->ID, readOther->ID) << "in the stored order";
    EXPECT_EQ(readGroup->Hotspots()[1].Get()->ID, readSpot->ID);

    auto* readBattle = find.operator()<EditorObjectCombatHotspot>("BossFight");
    ASSERT_TRUE(readBattle) << "a battle place comes back as one";
    EXPECT_EQ(readBattle->Name(), "BossFight");
    EXPECT_TRUE(readBattle->Boss);
    ASSERT_TRUE(readBattle->Camera.Get() && readBattle->NpcHotspot.Get());
    EXPECT_EQ(readBattle->Camera.Get()->ID, readCamera->ID);
    EXPECT_EQ(readBattle->NpcHotspot.Get()->ID, readSpot->ID);
    ASSERT_TRUE(readBattle->PlayerPosition.Get() && readBattle->EnemyPosition.Get());
    EXPECT_EQ(readBattle->PlayerPosition.Get()->Position(), glm::vec3(0, 0, 8));
    EXPECT_EQ(readBattle->EnemyPosition.Get()->Position(), glm::vec3(0, 0, 11));

    auto* readCrowd = find.operator()<EditorObjectStudentCrowdSpots>("Crowd");
    ASSERT_TRUE(readCrowd) << "the ranged crowd comes back as one";
    EXPECT_EQ(readCrowd->MinNpc, 2);
    EXPECT_EQ(readCrowd->MaxNpc, 5);
    EXPECT_EQ(readCrowd->SpotRange, 1.5f);
    EXPECT_TRUE(readCrowd->WalkOnly);
    ASSERT_EQ(readCrowd->Spots.size(), 2u);
    ASSERT_TRUE(readCrowd->Spots[0].Get() && readCrowd->Spots[1].Get());
    // Index 0 is the standing spot, whose SittingAllowed was left at its default, and index 1 the
    // sitting one.
    EXPECT_FALSE(readCrowd->Spots[0].Get()->SittingAllowed);
    EXPECT_TRUE(readCrowd->Spots[1].Get()->SittingAllowed);
    EXPECT_EQ(readCrowd->Spots[1].Get()->Position(), glm::vec3(2, 0, -2));

    // Read back and written again, the files are the same.
    WorldDataFolder::Save(loaded, folder / "again");
    EXPECT_EQ(Files(folder / "again"), Files(folder / "first"));
}

} // namespace
