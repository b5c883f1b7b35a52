#pragma once
#include "curriculum/DocumentID.h"
#include "curriculum/DocumentLinkCollection.h"
#include "curriculum/ICurriculumDocument.h"

#include <typeinfo>

namespace Orvane::Curriculum::Data {

namespace Objects {
class CurriculumObject;
}

/// A weight carried by a link.
class IWeighted {
public:
    virtual ~IWeighted() = default;
    virtual float GetWeight() const = 0;
    virtual void SetWeight(float weight) = 0;
};

/// A reference to a document by identity, resolved on demand in the store it is bound to.
///
/// A link refers to its stores weakly: the owner of the curriculum keeps them.
class DocumentLink : public Engine::Object {
public:
    DocumentLink() = default;
    explicit DocumentLink(DocumentID id) : _id(std::move(id)) {}
    DocumentLink(DocumentID id, const Engine::Ref<DocumentLinkCollection>& collection)
        : _id(std::move(id)), _documents(collection) {}
    DocumentLink(const ICurriculumDocument& document, const Engine::Ref<DocumentLinkCollection>& collection)
        : DocumentLink(document.GetID(), collection) {}

    const DocumentID& ID() const noexcept { return _id; }
    void SetLink(DocumentID id) { _id = std::move(id); }

    Engine::Ref<DocumentLinkCollection> Documents() const { return _documents.Lock(); }
    Engine::Ref<DocumentLinkCollection> ObjectDictionary() const { return _objects.Lock(); }
    void Bind(const Engine::Ref<DocumentLinkCollection>& documents,
              const Engine::Ref<DocumentLinkCollection>& objects) {
        _documents = documents;
        _objects = objects;
    }

    /// The linked document, or none after the store's error line; none when unbound.
    Engine::Ref<ICurriculumDocument> Get() const;
    /// The linked run-time object; throws InvalidCastError for an entry that is no object.
    Engine::Ref<Objects::CurriculumObject> GetObject() const;
    /// The object store's entry as a T, or none.
    template <class T>
    Engine::Ref<T> GetObjectAs() const {
        auto objects = ObjectDictionary();
        return objects ? objects->Get<T>(_id) : Engine::Ref<T>();
    }
    /// Bound to a document store that holds the identity.
    bool IsValid() const;

    /// The class of document the link names; ICurriculumDocument for an untyped link.
    virtual const std::type_info& TargetType() const { return typeid(ICurriculumDocument); }
    /// Every weighted link has a weight, 0 included; others none.
    virtual const IWeighted* Weighted() const { return nullptr; }
    /// The general equality: any link with an equal identity.
    virtual bool EqualsObject(const Engine::Object* other) const;

    bool Equals(const DocumentLink* other) const { return other && (other == this || other->_id == _id); }
    /// The identity's hash; the object's own for an empty identity, so empty links can share a set.
    size_t Hash() const noexcept;
    /// The linked document's text form when the store resolves it, else the identity text.
    std::string ToString() const override;

private:
    DocumentID _id;
    Engine::Weak<DocumentLinkCollection> _documents;
    Engine::Weak<DocumentLinkCollection> _objects;
};

/// A link whose target is a T.
template <class T>
class DocumentLinkT : public DocumentLink {
public:
    using Target = T;
    using DocumentLink::DocumentLink;

    /// The linked document when it is a T.
    Engine::Ref<T> Get() const {
        auto documents = Documents();
        return documents ? documents->template Get<T>(ID()) : Engine::Ref<T>();
    }
    Engine::Ref<ICurriculumDocument> GetUntyped() const { return DocumentLink::Get(); }
    const std::type_info& TargetType() const override { return typeid(T); }
    /// Only typed links of the same target are equal.
    bool EqualsObject(const Engine::Object* other) const override {
        auto* link = dynamic_cast<const DocumentLinkT<T>*>(other);
        return link && (link == this || link->ID() == ID());
    }
};

template <class T>
using TypedLink = DocumentLinkT<T>;

/// A typed link with a weight, used where a choice is drawn from several documents.
template <class T>
class WeightedDocumentLink : public DocumentLinkT<T>, public IWeighted {
public:
    WeightedDocumentLink() = default;
    explicit WeightedDocumentLink(DocumentID id, float weight = 0)
        : DocumentLinkT<T>(std::move(id)), Weight(weight) {}
    WeightedDocumentLink(DocumentID id, const Engine::Ref<DocumentLinkCollection>& collection,
                         float weight = 0)
        : DocumentLinkT<T>(std::move(id), collection), Weight(weight) {}
    WeightedDocumentLink(const ICurriculumDocument& document,
                         const Engine::Ref<DocumentLinkCollection>& collection, float weight = 0)
        : DocumentLinkT<T>(document.GetID(), collection), Weight(weight) {}

    float Weight = 0;
    float GetWeight() const override { return Weight; }
    void SetWeight(float weight) override { Weight = weight; }
    const IWeighted* Weighted() const override { return this; }
};

template <class T>
using LinkRef = Engine::Ref<DocumentLinkT<T>>;
template <class T>
using WeightedLinkRef = Engine::Ref<WeightedDocumentLink<T>>;

/// True for two absent links, false when one is absent, else the general equality.
inline bool LinksEqual(const DocumentLink* a, const DocumentLink* b) {
    if (!a || !b)
        return a == b;
    return a->EqualsObject(b);
}

} // namespace Orvane::Curriculum::Data
