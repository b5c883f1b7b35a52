/*
 * Saves editor objects to a folder of text files, reads such a folder back, and generates the C++
 * tables for what stands below a root. Save and Load leave the text of a single file to
 * EditorObjectSerializer and handle the folder and the order of steps. WriteTables walks the same
 * sub-areas and records for the header and for the source, so that declared fields and generated
 * statements agree.
 */
#include "world/editor/WorldDataFolder.h"

#include "world/editor/EditorObject.h"
#include "world/editor/EditorObjectSerializer.h"

#include "framework/general/CodeFileWriter.h"

#include "engine/core/Errors.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"

#include <algorithm>

namespace Client::EditorWorldData {

namespace {

// Looks at direct children alone; a child without an EditorObject is passed over together with
// everything below it.
std::vector<EditorObject*> SubAreas(Engine::Transform& root) {
    std::vector<EditorObject*> out;
    for (size_t i = 0; i < root.ChildCount(); ++i)
        if (auto* object = root.Child(i).GetComponent<EditorObject>())
            out.push_back(object);
    return out;
}

} // namespace

size_t WorldDataFolder::Save(const std::vector<EditorObject*>& objects, const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder);
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().extension() == ".txt")
            std::filesystem::remove(entry.path());
    // SaveAsText joins folder, ID and ".txt" without a separator, so the slash has to be added
    // here.
    auto prefix = folder.string() + "/";
    size_t written = 0;
    for (auto* object : objects)
        written += EditorObjectSerializer::SaveAsText(*object, prefix) ? 1 : 0;
    return written;
}

std::vector<EditorObject*> WorldDataFolder::Load(const std::filesystem::path& folder,
                                                 Engine::Transform& root) {
    if (!std::filesystem::is_directory(folder))
        throw Engine::InvalidArgumentError("There is no folder " + folder.string());
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().extension() == ".txt")
            files.push_back(entry.path());
    // Directory iteration has no fixed order; sorting makes the order of creation, and with it the
    // returned list, the same on each load.
    std::sort(files.begin(), files.end());
    std::vector<EditorObject*> objects;
    for (const auto& file : files)
        if (auto* object = EditorObjectSerializer::CreateFromFile(file, file.stem().string(), root))
            objects.push_back(object);
    // A property may refer to an object whose file sorts later, so reading waits until the objects
    // of all files exist with their identities.
    for (auto* object : objects)
        EditorObjectSerializer::LoadFromText(*object);
    for (auto* object : objects)
        object->AttachToParent(root);
    return objects;
}

void WorldDataFolder::WriteTables(Engine::Transform& root, const std::string& nameSpace,
                                  const std::filesystem::path& header, const std::filesystem::path& source) {
    // The active scene names the class, so the area's scene must be active when this runs:
    // "Harbour" gives "HarbourAreaData".
    auto area = Engine::SceneManager::ActiveScene().Name();
    auto owner = area + "AreaData";
    auto subAreas = SubAreas(root);

    Tech::General::CodeFileWriter declarations(header, "the world data's authoring files");
    declarations.WriteLine("#pragma once");
    declarations.WriteLine("");
    declarations.WriteLine("#include \"world/data/RuntimeObjects.h\"");
    declarations.WriteLine("");
    declarations.WriteLine("namespace " + nameSpace + " {");
    declarations.WriteLine("");
    declarations.WriteLine("class " + owner);
    declarations.WriteOpeningBrace();
    declarations.WriteLine("public:");
    for (auto* subArea : subAreas) {
        // The generated Tables() builds its calls and keys from GetCodeSafeName as well, so the
        // two places must keep using the same name.
        auto table = subArea->GetCodeSafeName();
        declarations.WriteLine("/// Built whole on first use and kept for the run.");
        declarations.WriteLine("struct " + table);
        declarations.WriteOpeningBrace();
        for (auto* record : EditorObjectSerializer::TableRecords(*subArea))
            declarations.WriteLine("Engine::Ref<" + EditorObjectSerializer::RuntimeKindName(*record) + "> " +
                                   record->GetCodeSafeName() + ";");
        declarations.WriteLine("static const " + table + "& Get();");
        declarations.WriteClosingBrace(";");
    }
    declarations.WriteLine("/// Every table's records by field name, in field order.");
    declarations.WriteLine("static Client::EditorWorldData::NamedTables Tables();");
    declarations.WriteClosingBrace(";");
    declarations.WriteLine("");
    declarations.WriteLine("} // namespace " + nameSpace);
    declarations.Close();

    Tech::General::CodeFileWriter code(source, "the world data's authoring files");
    // Only the file name is written, so the include does not depend on the folder part of the path
    // passed in.
    code.WriteLine("#include \"" + header.filename().string() + "\"");
    code.WriteLine("");
    code.WriteLine("#include \"SoundKeys.h\"");
    code.WriteLine("#include \"animations/World/Physicals/Actors/Player/StudentAnimController.h\"");
    code.WriteLine("");
    code.WriteLine("namespace " + nameSpace + " {");
    code.WriteLine("");
    for (auto* subArea : subAreas) {
        EditorObjectSerializer::SaveTableAsCode(*subArea, code);
        code.WriteLine("");
    }
    code.WriteLine("Client::EditorWorldData::NamedTables " + owner + "::Tables()");
    code.WriteOpeningBrace();
    code.WriteLine("Client::EditorWorldData::NamedTables tables;");
    for (auto* subArea : subAreas) {
        auto table = subArea->GetCodeSafeName();
        // Each table gets a block of its own, so the generated function can declare t and records
        // again for the next one.
        code.WriteOpeningBrace();
        code.WriteLine("const auto& t = " + table + "::Get();");
        // The generated reference is used only inside its block, before the next emplace_back on
        // tables can move the elements.
        code.WriteLine("auto& records = tables.emplace_back(\"" + table +
                       "\", Client::EditorWorldData::NamedRecords()).second;");
        // Follows the order of TableRecords, as the struct's fields do. A record named bench_left
        // gives records.emplace_back("bench_left", t.bench_left);
        for (auto* record : EditorObjectSerializer::TableRecords(*subArea)) {
            auto name = record->GetCodeSafeName();
            code.WriteLine("records.emplace_back(\"" + name + "\", t." + name + ");");
        }
        code.WriteClosingBrace();
    }
    code.WriteLine("return tables;");
    code.WriteClosingBrace();
    code.WriteLine("");
    code.WriteLine("} // namespace " + nameSpace);
    code.Close();
}

} // namespace Client::EditorWorldData
