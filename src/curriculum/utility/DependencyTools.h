#pragma once
#include "curriculum/DocumentLinkCollection.h"
#include "curriculum/utility/Finder.h"

#include <functional>
#include <typeindex>
#include <unordered_set>

namespace Orvane::Curriculum::Data::Utility {

/// Every document reachable from the curriculum's root documents; a document that no root
/// reaches plays no part in the curriculum.
class DependencyChart {
public:
    DependencyChart(const std::vector<Engine::Ref<ICurriculumDocument>>& allDocuments, Finder& finder);
    bool Contains(const ICurriculumDocument& document) const {
        return DocumentsWithDependencies.contains(&document);
    }
    /// The root classes, exactly (a subclass is no root).
    static const std::vector<std::type_index>& RootTypes();
    /// By object; an unresolved link enters as an absent entry (nullptr).
    std::unordered_set<const ICurriculumDocument*> DocumentsWithDependencies;

private:
    void AddNodes(const Engine::Ref<ICurriculumDocument>& document, Finder& finder);
    std::vector<Engine::Ref<ICurriculumDocument>> _kept;
};

/// The documents that refer to a document, and the objects of a kind below one.
struct DependencyFinder {
    static constexpr int SearchDepth = 14;
    static std::vector<Engine::Ref<ICurriculumDocument>>
    GetDependencies(const ICurriculumDocument& referredDocument,
                    const std::vector<Engine::Ref<ICurriculumDocument>>& searchDocuments);
    /// Whether the value is a link.
    static bool IsOfTypeDocumentLink(const Engine::Object& value);
    template <class T>
    static std::vector<const T*> FindAllChildInstancesOf(const Engine::Object& startingObject,
                                                         bool traverseDocumentLinks, int searchDepth) {
        Finder finder(searchDepth);
        auto found = finder.GetAllInstancesOf<T>(startingObject, traverseDocumentLinks);
        std::vector<const T*> unique;
        std::unordered_set<const T*> seen;
        for (const T* item : found)
            if (seen.insert(item).second)
                unique.push_back(item);
        return unique;
    }
};

/// Runs registered actions over every document of a store, by exact class, in the order added.
class DocumentProcessor {
public:
    template <class TDocument>
    void AddProcessor(std::function<void(TDocument&)> processor) {
        _processors[std::type_index(typeid(TDocument))].push_back([processor](ICurriculumDocument& document) {
            auto* typed = dynamic_cast<TDocument*>(&document);
            if (!typed)
                throw Engine::Error("The document " + document.ToString() + " is not a " +
                                    std::string(Engine::ShortTypeName(typeid(TDocument))));
            processor(*typed);
        });
    }
    /// An action that throws stops the run and the failure reaches the caller.
    void Run(const DocumentLinkCollection& documents);

private:
    std::unordered_map<std::type_index, std::vector<std::function<void(ICurriculumDocument&)>>> _processors;
};

} // namespace Orvane::Curriculum::Data::Utility
