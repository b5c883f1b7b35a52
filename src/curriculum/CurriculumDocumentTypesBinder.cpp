/*
 * Builds two look-up tables once from NamedClasses(), one keyed by type name and one by run-time
 * type, and answers from them in both directions. Writing goes through BindToName; reading goes
 * through BindToType, which turns a miss in Find into a logged error and an exception. The tables
 * hold pointers and string views into the ClassInfo objects, so those must outlive the binder.
 */
#include "curriculum/CurriculumDocumentTypesBinder.h"

#include "curriculum/Errors.h"
#include "engine/core/Diagnostics.h"

namespace Orvane::Curriculum::Data::Serialization {

namespace {
constexpr std::string_view Qualifier = "Orvane";
constexpr std::string_view ModuleQualifier = "Wrenfold";
} // namespace

const CurriculumDocumentTypesBinder& CurriculumDocumentTypesBinder::Instance() {
    static const CurriculumDocumentTypesBinder binder;
    return binder;
}

CurriculumDocumentTypesBinder::CurriculumDocumentTypesBinder() : _all(NamedClasses()) {
    for (const ClassInfo* info : _all) {
        // A class without a type name can be found by its run-time type only. If two classes share
        // a name, the later one replaces the earlier.
        if (!info->TypeName.empty())
            _deserializableTypes[info->TypeName] = info;
        _byType[info->Type] = info;
    }
}

std::string CurriculumDocumentTypesBinder::BindToName(const ClassInfo& info) const {
    if (!info.TypeName.empty())
        return info.TypeName + ", " + std::string(Qualifier);
    return info.Name + ", " + std::string(ModuleQualifier);
}

const ClassInfo* CurriculumDocumentTypesBinder::Find(std::string_view typeName) const {
    auto found = _deserializableTypes.find(typeName);
    return found == _deserializableTypes.end() ? nullptr : found->second;
}

const ClassInfo* CurriculumDocumentTypesBinder::Find(const std::type_info& type) const {
    auto found = _byType.find(&type);
    return found == _byType.end() ? nullptr : found->second;
}

const ClassInfo& CurriculumDocumentTypesBinder::BindToType(std::string_view,
                                                           std::string_view typeName) const {
    if (const ClassInfo* info = Find(typeName))
        return *info;
    std::string message = "Unknown document type: " + std::string(typeName);
    Engine::Diagnostics::Report(Engine::Severity::Error, "CurriculumDocumentTypesBinder", message);
    throw DocumentReadError(message);
}

} // namespace Orvane::Curriculum::Data::Serialization
