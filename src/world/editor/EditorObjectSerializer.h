#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class Transform;
}
namespace Tech::General {
class CodeFileWriter;
}

namespace Client::EditorWorldData {

class EditorObject;

/// Moves editor objects in and out of their two stored forms: one text file an object, which
/// keeps its settings outside the authoring scene, and the statements of the generated area
/// tables that build the runtime records. Both go through the objects' property lists.
class EditorObjectSerializer {
public:
    /// Writes folder + ID + ".txt", replacing any file there. An unbaked spline is not saved;
    /// the result says whether a file was written.
    static bool SaveAsText(EditorObject& object, const std::string& folder);
    /// Reads the object's `Filename` into its properties and runs PostLoad; nothing when the
    /// file does not exist. A malformed line throws, naming the file and line, and leaves the
    /// object as it was; a reference to an unknown identity is reported and left empty.
    static void LoadFromText(EditorObject& object);
    /// A new editor object of the kind the file names, under `root`, with the file name and
    /// identity set and its properties not yet read. Null, reported, for an empty file;
    /// throws for a kind that does not exist.
    static EditorObject* CreateFromFile(const std::filesystem::path& file, const std::string& id,
                                        Engine::Transform& root);

    /// Appends the statements that fill the object's record `t.<code-safe name>` of its table.
    static void SaveAsCode(EditorObject& object, Tech::General::CodeFileWriter& writer);
    /// Writes the `Get` of one sub-area's table of the area class: every record created, then
    /// filled, in the form the world data build gives the area tables.
    static void SaveTableAsCode(EditorObject& subArea, Tech::General::CodeFileWriter& writer);

    /// The objects of one sub-area's table, in scene order: every editor object below it but
    /// unbaked splines.
    static std::vector<EditorObject*> TableRecords(EditorObject& subArea);
    /// The runtime kind the object becomes, with its namespaces, as generated code names it.
    static std::string RuntimeKindName(const EditorObject& object);

    /// Exact text of a float: its double's bit pattern in upper-case hexadecimal, "0" for zero.
    static std::string ExactHex(float value);
    /// Reads ExactHex text; throws for anything but 16 digits or "0".
    static float ReadExactHex(std::string_view text);
};

} // namespace Client::EditorWorldData
