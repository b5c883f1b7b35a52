#pragma once
#include "curriculum/DocumentLink.h"
#include "curriculum/ICurriculumDocument.h"
#include "curriculum/Reflection.h"

#include <boost/describe/class.hpp>

namespace Orvane::Curriculum::Data {

/// The field description of T; defined for every described class of the curriculum.
template <class T>
const ClassInfo& ClassInfoOf();

namespace Documents {

/// A marker for document classes.
class IDocument {
public:
    virtual ~IDocument() = default;
};

/// The base of every document class; T is the concrete class itself.
///
/// ID, Name and Tags are written after the class's own keys.
template <class T>
class CurriculumDocument : public ICurriculumDocument, public IDocument {
public:
    DocumentID ID = DocumentID::NewRandom();
    std::optional<std::string> Name;
    Engine::Ref<TagCollection> Tags = Engine::New<TagCollection>();

    static constexpr FieldMeta Meta[] = {{"ID", {}, 25}, {"Name", {}, 26}, {"Tags", {}, 27}};

    const DocumentID& GetID() const override { return ID; }
    void SetID(DocumentID id) override { ID = std::move(id); }
    std::string GetName() const override { return Name.value_or(std::string()); }
    void SetName(std::optional<std::string> name) override { Name = std::move(name); }
    const Engine::Ref<TagCollection>& GetTags() const override { return Tags; }
    void SetTags(Engine::Ref<TagCollection> tags) override { Tags = std::move(tags); }
    Engine::Ref<DocumentLink> AsLink(const Engine::Ref<DocumentLinkCollection>& collection) const override {
        return AsLinkT(collection);
    }
    Engine::Ref<DocumentLinkT<T>> AsLinkT(const Engine::Ref<DocumentLinkCollection>& collection) const {
        return Engine::New<DocumentLinkT<T>>(ID, collection);
    }
    Engine::Ref<WeightedDocumentLink<T>>
    AsWeightedLinkT(const Engine::Ref<DocumentLinkCollection>& collection, float weight) const {
        return Engine::New<WeightedDocumentLink<T>>(ID, collection, weight);
    }
    const ClassInfo* Describe() const override { return &ClassInfoOf<T>(); }
    /// A shallow copy: it shares the name, tags and linked objects of the source.
    Engine::Ref<T> Clone() const { return Engine::New<T>(static_cast<const T&>(*this)); }
    /// "name (id)".
    std::string ToString() const override { return GetName() + " (" + ID.ToString() + ")"; }

    BOOST_DESCRIBE_CLASS(CurriculumDocument, (), (ID, Name, Tags), (), ())
};

/// A shallow copy of any document.
Engine::Ref<ICurriculumDocument> CloneDocument(const ICurriculumDocument& document);

} // namespace Documents
} // namespace Orvane::Curriculum::Data
