/*
 * Answers who refers to whom among curriculum documents, in two ways. The first walks the
 * reflected object graph to a limited depth and hands each object to a match callback; the second
 * searches the serialised text of a document for identities. The text comes from a cache that each
 * Finder owns, so a document changed after its first use is still judged by its earlier text. Link
 * collection, dependency lookup and validation rest on the walk, hierarchy checks on the text.
 */
#include "curriculum/utility/Finder.h"

#include "curriculum/CurriculumDocument.h"
#include "curriculum/CurriculumDocumentLoader.h"

#include <regex>

namespace Orvane::Curriculum::Data::Utility {

const std::string& NoIdJsonCollection::GetOrConvertToJson(const ICurriculumDocument& document) {
    auto found = _documentBreakdown.find(document.GetID());
    if (found != _documentBreakdown.end())
        return found->second;
    // Works on a clone so that the document keeps its name, tags and identity. Clearing the
    // identity matters to the text searches: otherwise each document would appear to refer to
    // itself.
    auto clone = Documents::CloneDocument(document);
    clone->SetName(std::nullopt);
    clone->SetTags(nullptr);
    clone->SetID(DocumentID());
    std::string json = CurriculumDocumentLoader::SerializeDocument(*clone);
    return _documentBreakdown.emplace(document.GetID(), std::move(json)).first->second;
}

bool NoIdJsonCollection::IsMatching(const ICurriculumDocument& a, const ICurriculumDocument& b) {
    if (typeid(a) != typeid(b))
        return false;
    // Both references are held at once; this works because adding an entry to an unordered_map
    // does not move the existing ones.
    return GetOrConvertToJson(a) == GetOrConvertToJson(b);
}

void Finder::Walk(const Engine::Object& target, bool followLinks,
                  const std::function<bool(const Engine::Object&)>& match) {
    std::unordered_set<const void*> visited;
    const ClassInfo* info = nullptr;
    if (auto* document = dynamic_cast<const ICurriculumDocument*>(&target))
        info = document->Describe();
    // Only documents bring a ClassInfo here, so any other target is itself offered to the match
    // but its fields are not entered.
    const void* address = info && info->AddressOf ? info->AddressOf(&target) : nullptr;
    WalkObject(target, info, address, _searchDepth, followLinks, visited, match);
}

void Finder::WalkObject(const Engine::Object& object, const ClassInfo* info, const void* address, int depth,
                        bool followLinks, std::unordered_set<const void*>& visited,
                        const std::function<bool(const Engine::Object&)>& match) {
    if (depth <= 0)
        return;
    // Matching comes before the visited check, so a matching document is reported each time it is
    // reached, not once per walk. Callers that need distinct results have to remove repeats
    // themselves.
    if (match(object))
        return;
    if (dynamic_cast<const ICurriculumDocument*>(&object)) {
        // Stops cycles among followed links. Only documents are recorded; the depth limit bounds
        // everything else.
        if (!visited.insert(&object).second)
            return;
    }
    if (auto* link = dynamic_cast<const DocumentLink*>(&object)) {
        // Without followLinks the walk ends at the link. With it, an identity that the link's
        // collection does not hold is passed over silently.
        if (followLinks)
            if (auto documents = link->Documents())
                if (auto document = documents->Get(link->ID()))
                    WalkObject(*document, document->Describe(),
                               document->Describe()->AddressOf(document.Get()), depth - 1, followLinks,
                               visited, match);
        return;
    }
    if (!info || !address)
        return;
    for (const FieldInfo& field : info->Fields) {
        // A link held by a property is looked at on the property's own level.
        Node node = field.GetNode(address);
        // With a depth of 14, a link property is examined at 14, an object property at 13 and a
        // link inside a list property at 12.
        WalkNode(node, node.NodeKind == Node::Kind::Link ? depth : depth - 1, followLinks, visited, match);
    }
}

void Finder::WalkNode(const Node& node, int depth, bool followLinks, std::unordered_set<const void*>& visited,
                      const std::function<bool(const Engine::Object&)>& match) {
    if (depth <= 0)
        return;
    switch (node.NodeKind) {
    case Node::Kind::Link:
        WalkObject(*node.Link, nullptr, nullptr, depth, followLinks, visited, match);
        break;
    case Node::Kind::Object:
        WalkObject(*node.Object, node.Class, node.Address, depth, followLinks, visited, match);
        break;
    // A record is not an Engine::Object, so it is not offered to the match itself; only its fields
    // are walked.
    case Node::Kind::Record:
        for (const FieldInfo& field : node.Class->Fields) {
            Node child = field.GetNode(node.Address);
            WalkNode(child, child.NodeKind == Node::Kind::Link ? depth : depth - 1, followLinks, visited,
                     match);
        }
        break;
    case Node::Kind::Sequence:
        for (const Node& item : node.Items)
            WalkNode(item, depth - 1, followLinks, visited, match);
        break;
    default: break;
    }
}

std::vector<const DocumentLink*> Finder::GetLinks(const ICurriculumDocument& document) {
    return GetAllInstancesOf<DocumentLink>(document, false);
}

std::vector<Engine::Ref<ICurriculumDocument>>
Finder::GetDependencies(const ICurriculumDocument& referred,
                        const std::vector<Engine::Ref<ICurriculumDocument>>& searchDocuments) {
    std::vector<Engine::Ref<ICurriculumDocument>> result;
    for (const auto& document : searchDocuments) {
        if (!document)
            continue;
        // Compares identities rather than objects, so a link counts even if it cannot be resolved.
        // The break keeps a document with several such links from being listed twice.
        for (const DocumentLink* link : GetLinks(*document))
            if (link->ID() == referred.GetID()) {
                result.push_back(document);
                break;
            }
    }
    return result;
}

std::vector<Engine::Ref<ICurriculumDocument>>
Finder::GetDependenciesByJson(const ICurriculumDocument& referred,
                              const std::vector<Engine::Ref<ICurriculumDocument>>& searchDocuments) {
    std::vector<Engine::Ref<ICurriculumDocument>> result;
    for (const auto& document : searchDocuments)
        if (document && ContainsDocumentLinkReferences(referred, *document))
            result.push_back(document);
    return result;
}

bool Finder::ContainsDocumentLinkReferences(const ICurriculumDocument& document,
                                            const ICurriculumDocument& documentToScan) {
    // A plain, case-sensitive text search: the identity counts wherever it stands in the JSON, not
    // only inside a link.
    return _noIdJsonCollection.GetOrConvertToJson(documentToScan).find(document.GetID().ToString()) !=
           std::string::npos;
}

std::vector<std::string> Finder::GetChildDocuments(const ICurriculumDocument& document,
                                                   const std::unordered_set<std::string>* ignore) {
    static const std::regex pattern(
        R"(\b[0-9a-fA-F]{8}-[0-9a-fA-F]{4}-[0-9a-fA-F]{4}-[0-9a-fA-F]{4}-[0-9a-fA-F]{12}\b)");
    // The regex iterators point into this string, so it has to be the cached text and not a
    // temporary. Identities come out in order of first appearance, without repeats.
    const std::string& json = _noIdJsonCollection.GetOrConvertToJson(document);
    std::vector<std::string> children;
    std::unordered_set<std::string> seen;
    for (auto it = std::sregex_iterator(json.begin(), json.end(), pattern); it != std::sregex_iterator();
         ++it) {
        std::string id = it->str();
        if (ignore && ignore->contains(id))
            continue;
        if (seen.insert(id).second)
            children.push_back(id);
    }
    return children;
}

// Checks all direct children before going deeper, so a near match is found without loading further
// documents. One ignore set is shared by the whole recursion, and a set passed in by the caller
// grows with every child entered; identities already in it are neither matched nor followed.
bool Finder::IsWithinHierarchy(const ICurriculumDocument& parent, const ICurriculumDocument& searchTarget,
                               const DocumentLinkCollection& collection,
                               std::unordered_set<std::string>* ignore) {
    std::unordered_set<std::string> own;
    if (!ignore)
        ignore = &own;
    auto children = GetChildDocuments(parent, ignore);
    for (const auto& child : children)
        if (child == searchTarget.GetID().ToString())
            return true;
    for (const auto& child : children) {
        // Marked before descending so that cycles end: from A to B and back to A, the second look
        // at A no longer sees B. The target cannot be hidden by this, as every child was compared
        // with it above.
        ignore->insert(child);
        Engine::Ref<ICurriculumDocument> document;
        // Text that merely looks like an identity, or names a document outside the collection,
        // fails the lookup and is skipped.
        if (collection.TryGet(DocumentID(child), document) && document &&
            IsWithinHierarchy(*document, searchTarget, collection, ignore))
            return true;
    }
    return false;
}

std::vector<Engine::Ref<ICurriculumDocument>>
Finder::FindAllReferences(const ICurriculumDocument& document, const DocumentLinkCollection& linkCollection) {
    Finder finder(DefaultSearchDepth);
    return finder.GetDependencies(document, linkCollection.Documents());
}

} // namespace Orvane::Curriculum::Data::Utility
