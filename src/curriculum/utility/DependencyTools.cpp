/*
 * Finds which curriculum documents are in use and runs actions over stored ones. The chart starts
 * at documents of the root classes and follows their links through a Finder, recording each object
 * once. DependencyFinder answers the opposite question, which documents refer to a given one, and
 * DocumentProcessor picks its actions by the exact class of each document.
 */
#include "curriculum/utility/DependencyTools.h"

#include "curriculum/CurriculumDocuments.h"

namespace Orvane::Curriculum::Data::Utility {

namespace Docs = Documents;

const std::vector<std::type_index>& DependencyChart::RootTypes() {
    static const std::vector<std::type_index> types = {
        typeid(Docs::CourseDocument),           typeid(Docs::Library::LibraryDocument),
        typeid(Docs::WorldProgressionDocument), typeid(Docs::Rulesets::CourseRulesetDocument),
        typeid(Docs::CourseTemplateDocument),   typeid(Docs::Rulesets::SubjectRulesetDocument),
        typeid(Docs::ExclusionListDocument),    typeid(Docs::SimpleStructureDocument),
        typeid(Docs::CurriculumWordDocument),   typeid(Docs::PhonicDocument),
        typeid(Docs::GraphemeDocument),         typeid(Docs::PhonemeDocument)};
    return types;
}

DependencyChart::DependencyChart(const std::vector<Engine::Ref<ICurriculumDocument>>& allDocuments,
                                 Finder& finder) {
    for (const auto& document : allDocuments) {
        if (!document)
            continue;
        const ICurriculumDocument& item = *document;
        auto type = std::type_index(typeid(item));
        // A document of another class is not ruled out here; it enters the chart only when a link
        // from a root leads to it.
        if (std::find(RootTypes().begin(), RootTypes().end(), type) != RootTypes().end())
            AddNodes(document, finder);
    }
}

void DependencyChart::AddNodes(const Engine::Ref<ICurriculumDocument>& document, Finder& finder) {
    // Inserting before recursing is what ends a cycle: A adds B, B reaches A again, and the failed
    // insert returns. The null test comes second, so an unresolved link still leaves its nullptr
    // entry.
    if (!DocumentsWithDependencies.insert(document.Get()).second || !document)
        return;
    // The public set holds bare pointers; this reference keeps the object behind each one alive as
    // long as the chart.
    _kept.push_back(document);
    for (const DocumentLink* link : finder.GetLinks(*document))
        AddNodes(link->Get(), finder);
}

std::vector<Engine::Ref<ICurriculumDocument>>
DependencyFinder::GetDependencies(const ICurriculumDocument& referredDocument,
                                  const std::vector<Engine::Ref<ICurriculumDocument>>& searchDocuments) {
    Finder finder(SearchDepth);
    return finder.GetDependencies(referredDocument, searchDocuments);
}

bool DependencyFinder::IsOfTypeDocumentLink(const Engine::Object& value) {
    return dynamic_cast<const DocumentLink*>(&value) != nullptr;
}

void DocumentProcessor::Run(const DocumentLinkCollection& documents) {
    for (const auto& document : documents.Documents()) {
        const ICurriculumDocument& item = *document;
        auto found = _processors.find(std::type_index(typeid(item)));
        if (found == _processors.end())
            continue;
        for (auto& action : found->second)
            action(*document);
    }
}

} // namespace Orvane::Curriculum::Data::Utility
