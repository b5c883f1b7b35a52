/*
 * Keeps documents by identity in registration order and gathers their tags in one shared
 * collection. Find reads the index silently; Get builds on it and adds an error line for an
 * unknown identity, while TryGet turns the result into a bool. Register adds or replaces, and
 * Remove goes by identity alone.
 */
#include "curriculum/DocumentLinkCollection.h"

#include "curriculum/DocumentLink.h"
#include "curriculum/ICurriculumDocument.h"
#include "engine/core/Diagnostics.h"
#include "engine/core/Format.h"

namespace Orvane::Curriculum::Data {

DocumentLinkCollection::DocumentLinkCollection(std::string name)
    : _id(std::move(name)), _tags(Engine::New<TagCollection>()) {}

bool DocumentLinkCollection::Contains(const DocumentID& id) const {
    // The empty identity has no hash: it is never a key.
    if (!id.HasValue() || id.ToString().empty())
        return false;
    return _indexedDocuments.Contains(id);
}

bool DocumentLinkCollection::Contains(const ICurriculumDocument& document) const {
    return Contains(document.GetID());
}

Engine::Ref<ICurriculumDocument> DocumentLinkCollection::Find(const DocumentID& id) const {
    if (!id.HasValue())
        return {};
    auto* found = _indexedDocuments.Find(id);
    return found ? *found : Engine::Ref<ICurriculumDocument>();
}

Engine::Ref<ICurriculumDocument> DocumentLinkCollection::Get(const DocumentID& id) const {
    auto found = Find(id);
    // An identity without text takes this path too, and the line then ends after the colon.
    if (!found && !Contains(id))
        Engine::Diagnostics::Report(
            Engine::Severity::Error, "LinkCollection",
            Engine::Format("{0} [LinkCollection] document id not known: {1}", _id, id.ToString()));
    return found;
}

bool DocumentLinkCollection::TryGet(const DocumentID& id, Engine::Ref<ICurriculumDocument>& out) const {
    out = Find(id);
    return out != nullptr;
}

void DocumentLinkCollection::Register(const Engine::Ref<ICurriculumDocument>& document) {
    if (!document)
        return;
    const DocumentID& id = document->GetID();
    // A replacement keeps the place of the document it replaces.
    auto* existing = _indexedDocuments.Find(id);
    bool replacement = existing != nullptr;
    if (existing)
        *existing = document;
    else
        _indexedDocuments.Insert(id, document);
    // Tags are appended for replacements too: replacing a document tagged A with one tagged A and
    // B leaves A, A, B.
    if (const auto& tags = document->GetTags(); tags && tags->Count() > 0)
        _tags->AddRange(tags->Items());
    // Comes last, so handlers find the new document and its tags in place; a first registration
    // raises nothing.
    if (replacement && !DocumentRegistered.Empty())
        DocumentRegistered.Raise(document);
}

void DocumentLinkCollection::Remove(const ICurriculumDocument& document) {
    // The match is by identity: another document object with the same one removes the stored
    // entry.
    if (!Contains(document))
        throw Engine::Error("Tried removing document " + document.GetName() +
                            " when it doesn't exist in the collection");
    _indexedDocuments.Erase(document.GetID());
}

Engine::Ref<DocumentLink> DocumentLinkCollection::CreateLink(const DocumentID& id) {
    return Engine::New<DocumentLink>(id, Engine::Ref<DocumentLinkCollection>(this));
}

// A snapshot that holds its own references: later changes to the store leave the list as it is.
std::vector<Engine::Ref<ICurriculumDocument>> DocumentLinkCollection::Documents() const {
    std::vector<Engine::Ref<ICurriculumDocument>> documents;
    documents.reserve(_indexedDocuments.Size());
    for (const auto& [id, document] : _indexedDocuments)
        documents.push_back(document);
    return documents;
}

} // namespace Orvane::Curriculum::Data
