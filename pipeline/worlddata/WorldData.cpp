// wrenfold-worlddata: carries an area's world data between the compiled tables of the content
// build, a folder of authoring text files (one an editor object), and the table code that a
// folder compiles to.
//
//   wrenfold-worlddata export AREA FOLDER
//       writes the text files of AREA's compiled tables into FOLDER
//   wrenfold-worlddata compile FOLDER HEADER SOURCE NAMESPACE
//       writes the tables of the area named like FOLDER's last part, declared in HEADER and
//       built in SOURCE, in NAMESPACE

#include "world/editor/WorldDataBehaviour.h"
#include "world/editor/WorldDataFolder.h"
#include "world/editor/WorldDataImport.h"

#include "world/data/AreaNames.h"

#include "assets/AssetKeys.h"

#include "engine/core/Enum.h"
#include "engine/platform/PlayMode.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"

#include "AreaTables.h"

#include <iostream>
#include <string>
#include <vector>

namespace {

int Usage() {
    std::cerr << "usage: wrenfold-worlddata export AREA FOLDER\n"
                 "       wrenfold-worlddata compile FOLDER HEADER SOURCE NAMESPACE\n";
    return 2;
}

/// The authoring scene of an area: the active scene, named like the area, with its world-data
/// root.
Engine::Ref<Engine::SceneObject> AuthoringScene(const std::string& area) {
    auto scene = Engine::SceneManager::CreateScene(area);
    Engine::SceneManager::SetActiveScene(*scene);
    auto root = Engine::SceneObject::Create("WorldData");
    root->AddComponent<Client::EditorWorldData::WorldDataBehaviour>();
    return root;
}

int Export(const std::string& areaName, const std::string& folder) {
    using Client::Areas::AreaNames;
    auto area = Engine::TryParseEnum<AreaNames>(areaName);
    const auto& tables = Client::Areas::Generated::GeneratedAreaTables();
    auto found = area ? tables.find(*area) : tables.end();
    if (found == tables.end()) {
        std::cerr << "error: " << areaName << " is no area with world data\n";
        return 1;
    }
    auto root = AuthoringScene(areaName);
    std::vector<Client::EditorWorldData::EditorObject*> objects;
    for (auto& imported :
         Client::EditorWorldData::WorldDataImport::Import(found->second(), root->GetTransform()))
        objects.push_back(imported.Object);
    auto written = Client::EditorWorldData::WorldDataFolder::Save(objects, folder);
    std::cout << areaName << ": " << written << " text files in " << folder << "\n";
    return 0;
}

int Compile(const std::filesystem::path& folder, const std::string& header, const std::string& source,
            const std::string& nameSpace) {
    auto area = folder.filename().empty() ? folder.parent_path().filename() : folder.filename();
    auto root = AuthoringScene(area.string());
    Client::EditorWorldData::WorldDataFolder::Load(folder, root->GetTransform());
    Client::EditorWorldData::WorldDataFolder::WriteTables(root->GetTransform(), nameSpace, header, source);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    // The tool edits world data; no game runs.
    Engine::PlayMode::SetPlaying(false);
    // The records name their templates by asset key; the keys are read by name.
    Client::Assets::RegisterAssetKeys();
    try {
        if (args.size() == 3 && args[0] == "export")
            return Export(args[1], args[2]);
        if (args.size() == 5 && args[0] == "compile")
            return Compile(args[1], args[2], args[3], args[4]);
        return Usage();
    } catch (const std::exception& error) {
        std::cerr << "error: " << error.what() << "\n";
        return 1;
    }
}
