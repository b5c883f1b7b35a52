#include "world/editor/WorldDataFolder.h"
#include "world/editor/WorldDataImport.h"

#include "world/editor/EditorObject.h"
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
using Engine::Ref;
using Engine::SceneObject;

namespace {

std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

/// Every text file of a folder by name.
std::map<std::string, std::string> Files(const std::filesystem::path& folder) {
    std::map<std::string, std::string> out;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        out[entry.path().filename().string()] = ReadAll(entry.path());
    return out;
}

size_t RecordCount(const NamedTables& tables) {
    size_t count = 0;
    for (const auto& [name, records] : tables)
        count += records.size();
    return count;
}

/// The hub's authoring scene, made from the tables the content build compiled.
class HubWorldData : public testing::Test {
protected:
    void SetUp() override {
        scene = Engine::SceneManager::CreateScene("World");
        Engine::SceneManager::SetActiveScene(*scene);
        folder = std::filesystem::temp_directory_path() / ("hub-world-data-" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder);
        root = SceneObject::Create("WorldData");
    }
    void TearDown() override {
        for (auto& made : roots)
            SceneObject::DestroyImmediate(*made);
        SceneObject::DestroyImmediate(*root);
        std::filesystem::remove_all(folder);
        Engine::Testing::Frame();
    }

    Ref<Engine::Scene> scene;
    std::filesystem::path folder;
    Ref<SceneObject> root;
    std::vector<Ref<SceneObject>> roots;
};

/// The objects below a root by identity.
std::map<std::string, EditorObject*> ById(const std::vector<ImportedObject>& objects) {
    std::map<std::string, EditorObject*> out;
    for (const auto& imported : objects)
        out[imported.Object->ID] = imported.Object;
    return out;
}

/// Whether two values of one property agree: references by identity, rotations within the
/// rounding of the unit length the engine keeps them at, everything else exactly.
bool Same(const EditorValue& a, const EditorValue& b) {
    return std::visit(
        [&]<class T>(const T& x) {
            const T& y = std::get<T>(b);
            auto id = [](const EditorObject* object) { return object ? object->ID : std::string(); };
            if constexpr (std::is_same_v<T, glm::quat>)
                return std::abs(glm::dot(x, y)) > 1 - 1e-6f;
            else if constexpr (std::is_same_v<T, EditorReference>)
                return id(x) == id(y);
            else if constexpr (std::is_same_v<T, EditorReferences>) {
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

TEST_F(HubWorldData, IsWrittenOutAndReadBackEqual) {
    const auto tables = Client::Areas::Generated::WorldAreaData::Tables();
    auto imported = WorldDataImport::Import(tables, root->GetTransform());
    ASSERT_EQ(imported.size(), RecordCount(tables) + tables.size()) << "one object a record, one a table";
    for (auto& [object, record] : imported) {
        if (!record)
            continue;
        object->SavingCode = true;
        EXPECT_EQ(object->Position(), record->Position()) << object->GetCodeSafeName();
        EXPECT_NEAR(std::abs(glm::dot(object->Rotation(), record->Rotation())), 1.0f, 1e-6f);
        object->SavingCode = false;
    }
    std::vector<EditorObject*> objects;
    for (auto& made : imported)
        objects.push_back(made.Object);
    ASSERT_EQ(WorldDataFolder::Save(objects, folder / "first"), objects.size());
    auto first = Files(folder / "first");
    auto byId = ById(imported);

    // A fresh scene from the files alone holds the same objects and writes the same files.
    auto& other = roots.emplace_back(SceneObject::Create("LoadedWorldData"));
    auto loaded = WorldDataFolder::Load(folder / "first", other->GetTransform());
    ASSERT_EQ(loaded.size(), objects.size());
    for (auto* object : loaded) {
        auto* original = byId[object->ID];
        ASSERT_TRUE(original);
        EXPECT_EQ(EditorObjectKinds::NameOf(*object), EditorObjectKinds::NameOf(*original));
        EXPECT_EQ(object->GetCodeSafeName(), original->GetCodeSafeName());
        auto mine = object->Properties();
        auto theirs = original->Properties();
        ASSERT_EQ(mine.size(), theirs.size());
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
    auto expected = ById(WorldDataImport::Import(content, root->GetTransform()));
    auto actual = ById(WorldDataImport::Import(authored, other->GetTransform()));
    ASSERT_EQ(actual.size(), expected.size());
    for (const auto& [id, wanted] : expected) {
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

} // namespace
