#pragma once

#include <any>
#include <string>
#include <typeindex>
#include <vector>

namespace Client::Dialogue {

class DialogueNode;

/// What the editor is editing when it asks for standard values: the node, when it is one, and
/// the name of the property.
struct EditorContext {
    const DialogueNode* Instance = nullptr;
    std::string PropertyName;
};

/// The conversions a property editor asks of a field's type: to and from text, and the values
/// it may offer in a list.
class EditorTypeConverter {
public:
    virtual ~EditorTypeConverter() = default;
    virtual bool CanConvertFrom(std::type_index type) const = 0;
    virtual bool CanConvertTo(std::type_index type) const = 0;
    virtual std::any ConvertFrom(const std::any& value) const = 0;
    virtual std::any ConvertTo(const std::any& value, std::type_index type) const = 0;
    virtual bool GetStandardValuesSupported() const { return false; }
    virtual bool GetStandardValuesExclusive() const { return false; }
    virtual std::vector<std::string> GetStandardValues(const EditorContext&) const { return {}; }
};

/// A converter whose field is edited as text: it converts from text and back to text only.
class TextTypeConverter : public EditorTypeConverter {
public:
    bool CanConvertFrom(std::type_index type) const override { return type == typeid(std::string); }
    bool CanConvertTo(std::type_index type) const override { return type == typeid(std::string); }
};

} // namespace Client::Dialogue
