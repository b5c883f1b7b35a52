#pragma once
#include "engine/core/Ref.h"

#include <nlohmann/json_fwd.hpp>

#include <string>
#include <string_view>
#include <typeinfo>
#include <unordered_map>
#include <vector>

namespace Orvane::Curriculum::Data {

class DocumentLink;
struct DocumentLinkContext;
using Json = nlohmann::ordered_json;

/// Facts about a document class.
enum class DocumentInfoTag {
    Template = 0,
    RequiredForCourse = 1,
    DontExportCollection = 2,
    CourseTemplate = 3,
    SupportsEmbedded = 4,
    Legacy = 5
};

/// How a property's value stands, for the validator.
enum class Presence { Absent, EmptyText, EmptyList, Present };

struct ClassInfo;

/// One value of an object graph as the finder and the dependency tools see it.
struct Node {
    enum class Kind { Absent, Link, Object, Record, Sequence, Scalar };
    Kind NodeKind = Kind::Absent;
    /// The link of a Link node.
    const DocumentLink* Link = nullptr;
    /// The object of an Object node (documents, polymorphic records).
    const Engine::Object* Object = nullptr;
    /// The value of a Record node, or the most derived address of an Object node.
    const void* Address = nullptr;
    const ClassInfo* Class = nullptr;
    /// Elements of a list; keys then values of a table; the per-key values of a translatable.
    std::vector<Node> Items;
    bool IsTable = false;
    bool IsTranslatable = false;
};

/// Per-property marks a class gives beside its field list.
struct FieldMeta {
    std::string_view Property;
    /// The JSON key when it differs from the property name.
    std::string_view Key = {};
    /// An explicit order; 0 is none. Keys without one are written first.
    int Order = 0;
    /// The validator reports the property when it is absent or empty.
    bool Required = false;
};

/// One property: its key, its marks, and what reading, writing and the walks do with it.
struct FieldInfo {
    std::string_view Property;
    std::string_view Key;
    int Order = 0;
    bool Required = false;
    bool IsLink = false;
    /// The target class of a link property (or of the links in a list property).
    const std::type_info* LinkTarget = nullptr;
    void (*Read)(void* owner, const Json& value, DocumentLinkContext* context) = nullptr;
    /// False when the value is absent and the key is left out.
    bool (*Write)(const void* owner, Json& out, const DocumentLinkContext* context) = nullptr;
    Node (*GetNode)(const void* owner) = nullptr;
    Presence (*GetPresence)(const void* owner) = nullptr;
    /// The address of the stored value, for code that knows its type.
    void* (*Address)(void* owner) = nullptr;
};

/// The one field description of a class, serving reading, writing, the finder and the validator.
struct ClassInfo {
    /// The class's simple name.
    std::string Name;
    /// The name in "$type", or empty for a class that has none.
    std::string TypeName;
    const std::type_info* Type = nullptr;
    /// In written order.
    std::vector<FieldInfo> Fields;
    std::vector<DocumentInfoTag> DocumentTags;
    /// The curriculum collection the class's documents belong to, for editing tools; may be empty.
    std::string CollectionName;
    /// Runs before the reader fills an object.
    void (*BeforeRead)(void* object) = nullptr;
    /// Runs after the reader has filled an object.
    void (*AfterRead)(void* object, DocumentLinkContext* context) = nullptr;
    /// Makes an empty object of the class (classes held by reference only).
    Engine::Ref<Engine::Object> (*Create)() = nullptr;
    /// A shallow copy of an object of the class (classes held by reference only).
    Engine::Ref<Engine::Object> (*Clone)(const void* object) = nullptr;
    /// The most derived address of an object of the class, for the field functions.
    const void* (*AddressOf)(const Engine::Object* object) = nullptr;

    const FieldInfo* Find(std::string_view key) const {
        auto found = _byKey.find(key);
        return found == _byKey.end() ? nullptr : &Fields[found->second];
    }
    bool HasTag(DocumentInfoTag tag) const {
        for (DocumentInfoTag t : DocumentTags)
            if (t == tag)
                return true;
        return false;
    }
    void Index() {
        _byKey.clear();
        for (size_t i = 0; i < Fields.size(); ++i)
            _byKey.emplace(Fields[i].Key, i);
    }

private:
    std::unordered_map<std::string_view, size_t> _byKey;
};

} // namespace Orvane::Curriculum::Data
