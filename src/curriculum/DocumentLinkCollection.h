#pragma once
#include "curriculum/DocumentID.h"
#include "curriculum/StringCollection.h"
#include "engine/core/Event.h"
#include "engine/core/OrderedMap.h"

#include <string>

namespace Orvane::Curriculum::Data {

class ICurriculumDocument;
class DocumentLink;
template <class T>
class DocumentLinkT;

/// A store from identity to document (or, as a second store, to run-time object).
///
/// Enumerates in registration order; a replacement keeps the place of what it replaced.
class DocumentLinkCollection : public Engine::Object {
public:
    explicit DocumentLinkCollection(std::string name);

    /// The store's name, used in its error lines.
    const std::string& ID() const noexcept { return _id; }
    /// Every tag of every document registered so far, duplicates kept, never removed.
    const Engine::Ref<TagCollection>& Tags() const noexcept { return _tags; }
    /// Raised when a registration replaced a document of the same identity.
    Engine::Event<const Engine::Ref<ICurriculumDocument>&> DocumentRegistered;

    bool Contains(const DocumentID& id) const;
    bool Contains(const ICurriculumDocument& document) const;
    /// The document, or none after the error line "{0} [LinkCollection] document id not known: {1}".
    Engine::Ref<ICurriculumDocument> Get(const DocumentID& id) const;
    template <class T>
    Engine::Ref<T> Get(const DocumentID& id) const {
        return Engine::Cast<T>(Get(id));
    }
    /// False with nothing when not registered (no message); true otherwise, with the document
    /// only when it is a T.
    bool TryGet(const DocumentID& id, Engine::Ref<ICurriculumDocument>& out) const;
    template <class T>
    bool TryGet(const DocumentID& id, Engine::Ref<T>& out) const {
        Engine::Ref<ICurriculumDocument> found;
        bool known = TryGet(id, found);
        out = Engine::Cast<T>(found);
        return known;
    }
    /// The registered document without a message; none when unknown.
    Engine::Ref<ICurriculumDocument> Find(const DocumentID& id) const;

    void Register(const Engine::Ref<ICurriculumDocument>& document);
    /// Throws Engine::Error when the document is not in the store.
    virtual void Remove(const ICurriculumDocument& document);
    size_t Count() const noexcept { return _indexedDocuments.Size(); }
    /// Removes every document; the tags stay.
    void Clear() { _indexedDocuments.Clear(); }

    Engine::Ref<DocumentLink> CreateLink(const DocumentID& id);
    template <class T>
    Engine::Ref<DocumentLinkT<T>> CreateLink(const DocumentID& id) {
        return Engine::New<DocumentLinkT<T>>(id, Engine::Ref<DocumentLinkCollection>(this));
    }

    /// Registration order.
    std::vector<Engine::Ref<ICurriculumDocument>> Documents() const;
    template <class Fn>
    void ForEach(Fn&& fn) const {
        for (const auto& [id, document] : _indexedDocuments)
            fn(document);
    }

private:
    std::string _id;
    Engine::Ref<TagCollection> _tags;
    Engine::OrderedMap<DocumentID, Engine::Ref<ICurriculumDocument>> _indexedDocuments;
};

} // namespace Orvane::Curriculum::Data
