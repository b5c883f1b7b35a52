#pragma once

#include "world/dialogue/EditorTypeConverter.h"

namespace Client::Dialogue {

/// Lets the editor of an entry or an answer pick its animations by name from the animator
/// table of the actor concerned. Each conversion says what it does on the standard output.
class AnimationTypeConverter : public TextTypeConverter {
public:
    bool CanConvertTo(std::type_index type) const override;
    /// A handle named after the text; one with no name for any other value.
    std::any ConvertFrom(const std::any& value) const override;
    /// A handle's name; text and nothing are given back as they are.
    std::any ConvertTo(const std::any& value, std::type_index type) const override;
    bool GetStandardValuesSupported() const override { return true; }
    bool GetStandardValuesExclusive() const override { return true; }
    /// The names of the actor's table: the target's for a property about the target, the
    /// speaker's for an entry, the answering actor's for an answer, else the child's. Fails for
    /// an actor without a table.
    std::vector<std::string> GetStandardValues(const EditorContext& context) const override;
};

} // namespace Client::Dialogue
