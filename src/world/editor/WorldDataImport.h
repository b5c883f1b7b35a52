#pragma once

#include "world/data/RuntimeObjects.h"

#include <vector>

namespace Engine {
class Transform;
}

namespace Client::EditorWorldData {

class EditorObject;

/// An object an import made, and the record it was made from (none for a sub-area).
struct ImportedObject {
    EditorObject* Object = nullptr;
    Engine::Ref<RuntimeObject> Record;
};

/// Brings the compiled records of an area back into an authoring scene, so that world data
/// described elsewhere can be carried on as editor objects and their text files.
class WorldDataImport {
public:
    /// One sub-area object for each table below `root` (in the active scene, which names the
    /// area), and below it one editor object for each record, of the kind that becomes that
    /// record and holding its values. A record whose name extends another's by "_" and a part
    /// stands below that one when it is a plain folder (at the origin, unturned, unscaled), so
    /// that both keep their names in generated code. Identities follow from the names, so an
    /// import gives the same text files every time. Each object has run its PostLoad, as one read
    /// from its file has. Returns every object made, each sub-area before its own.
    static std::vector<ImportedObject> Import(const NamedTables& tables, Engine::Transform& root);
};

} // namespace Client::EditorWorldData
