#pragma once
#include "curriculum/Reflection.h"

#include <string>
#include <string_view>
#include <typeinfo>
#include <unordered_map>

namespace Orvane::Curriculum::Data::Serialization {

/// Maps each document class to the short type name its JSON carries in "$type", and back.
class CurriculumDocumentTypesBinder {
public:
    /// The one binder, holding every named class of the curriculum.
    static const CurriculumDocumentTypesBinder& Instance();

    /// "Word, Orvane" for a named class; the simple name and the module's qualifier otherwise.
    std::string BindToName(const ClassInfo& info) const;
    /// The class registered under `typeName`; the qualifier is not looked at. Logs
    /// "Unknown document type: " and throws DocumentReadError for an unknown name.
    const ClassInfo& BindToType(std::string_view qualifier, std::string_view typeName) const;
    const ClassInfo* Find(std::string_view typeName) const;
    const ClassInfo* Find(const std::type_info& type) const;
    /// Every named class, in registration order.
    const std::vector<const ClassInfo*>& All() const noexcept { return _all; }

private:
    CurriculumDocumentTypesBinder();
    std::vector<const ClassInfo*> _all;
    std::unordered_map<std::string_view, const ClassInfo*> _deserializableTypes;
    std::unordered_map<const std::type_info*, const ClassInfo*> _byType;
};

/// Lists the field descriptions of every named class (defined with the document classes).
std::vector<const ClassInfo*> NamedClasses();

} // namespace Orvane::Curriculum::Data::Serialization
