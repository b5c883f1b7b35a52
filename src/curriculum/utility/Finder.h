#pragma once
#include "curriculum/DocumentLinkCollection.h"
#include "curriculum/ICurriculumDocument.h"
#include "curriculum/Reflection.h"

#include <functional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace Orvane::Curriculum::Data::Utility {

/// The identity-less JSON of each document seen, by the document's identity. An entry is
/// written once and never replaced.
class NoIdJsonCollection {
public:
    const std::string& GetOrConvertToJson(const ICurriculumDocument& document);
    /// Same class and equal identity-less JSON.
    bool IsMatching(const ICurriculumDocument& a, const ICurriculumDocument& b);

private:
    std::unordered_map<DocumentID, std::string> _documentBreakdown;
};

/// Walks a document's object graph for instances of a kind and answers which documents refer
/// to a given one. A walk never fails on absent values.
class Finder {
public:
    static constexpr int DefaultSearchDepth = 14;
    explicit Finder(int searchDepth) : _searchDepth(searchDepth) {}
    int SearchDepth() const noexcept { return _searchDepth; }

    /// Instances of T below `target` (depth-limited); links are collected, not followed,
    /// when T is a link class.
    template <class T>
    std::vector<const T*> GetAllInstancesOf(const Engine::Object& target, bool traverseDocumentLinks) {
        std::vector<const T*> found;
        Walk(target, traverseDocumentLinks, [&](const Engine::Object& object) {
            if (auto* match = dynamic_cast<const T*>(&object)) {
                found.push_back(match);
                return true;
            }
            return false;
        });
        return found;
    }
    /// The instances of T in each target in order (links not followed), reporting each
    /// target's index to `progress` first; an instance in several targets is listed for each.
    template <class T>
    std::vector<const T*> GetAllInstancesOf(const std::vector<Engine::Ref<ICurriculumDocument>>& targets,
                                            const std::function<void(size_t)>& progress) {
        std::vector<const T*> found;
        for (size_t i = 0; i < targets.size(); ++i) {
            if (progress)
                progress(i);
            if (targets[i])
                for (const T* item : GetAllInstancesOf<T>(*targets[i], false))
                    found.push_back(item);
        }
        return found;
    }
    /// The links below a document, links not followed.
    std::vector<const DocumentLink*> GetLinks(const ICurriculumDocument& document);
    /// The search documents that hold, without following links, a link to `referred`.
    std::vector<Engine::Ref<ICurriculumDocument>>
    GetDependencies(const ICurriculumDocument& referred,
                    const std::vector<Engine::Ref<ICurriculumDocument>>& searchDocuments);
    /// The search documents whose identity-less JSON contains the referred identity.
    std::vector<Engine::Ref<ICurriculumDocument>>
    GetDependenciesByJson(const ICurriculumDocument& referred,
                          const std::vector<Engine::Ref<ICurriculumDocument>>& searchDocuments);
    bool ContainsDocumentLinkReferences(const ICurriculumDocument& document,
                                        const ICurriculumDocument& documentToScan);
    /// The GUID-shaped identities in the document's identity-less JSON, case kept.
    std::vector<std::string> GetChildDocuments(const ICurriculumDocument& document,
                                               const std::unordered_set<std::string>* ignore);
    bool IsWithinHierarchy(const ICurriculumDocument& parent, const ICurriculumDocument& searchTarget,
                           const DocumentLinkCollection& collection,
                           std::unordered_set<std::string>* ignore = nullptr);
    static std::vector<Engine::Ref<ICurriculumDocument>>
    FindAllReferences(const ICurriculumDocument& document, const DocumentLinkCollection& linkCollection);
    NoIdJsonCollection& Json() { return _noIdJsonCollection; }

private:
    /// Calls `match` on every object reached (documents, links, objects held by reference);
    /// a match is not entered.
    void Walk(const Engine::Object& target, bool followLinks,
              const std::function<bool(const Engine::Object&)>& match);
    void WalkNode(const Node& node, int depth, bool followLinks, std::unordered_set<const void*>& visited,
                  const std::function<bool(const Engine::Object&)>& match);
    void WalkObject(const Engine::Object& object, const ClassInfo* info, const void* address, int depth,
                    bool followLinks, std::unordered_set<const void*>& visited,
                    const std::function<bool(const Engine::Object&)>& match);

    int _searchDepth;
    NoIdJsonCollection _noIdJsonCollection;
};

} // namespace Orvane::Curriculum::Data::Utility
