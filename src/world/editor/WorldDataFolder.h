#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace Engine {
class Transform;
}

namespace Client::EditorWorldData {

class EditorObject;

/// An area's world data as a folder of text files, one an editor object, and the table code
/// the folder compiles to.
class WorldDataFolder {
public:
    /// Writes the text file of every object into `folder`, made when missing, after removing
    /// the text files already there, so the folder holds exactly these objects. Returns the
    /// number of files written (unbaked splines have none).
    static size_t Save(const std::vector<EditorObject*>& objects, const std::filesystem::path& folder);
    /// An object for every text file of the folder below `root`, in file-name order, each
    /// named by its file; all are read before any is put below its parent, so references
    /// between them resolve. An empty file is reported and skipped.
    static std::vector<EditorObject*> Load(const std::filesystem::path& folder, Engine::Transform& root);
    /// Writes the tables of the editor objects below `root`, one for each sub-area, as the
    /// area class of the active scene in `nameSpace`: the declarations to `header`, the code
    /// that builds them to `source`. Either file is rewritten only when its text changes.
    static void WriteTables(Engine::Transform& root, const std::string& nameSpace,
                            const std::filesystem::path& header, const std::filesystem::path& source);
};

} // namespace Client::EditorWorldData
