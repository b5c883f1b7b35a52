#pragma once
#include "curriculum/DocumentID.h"
#include "curriculum/StringCollection.h"
#include "engine/core/Ref.h"

#include <optional>
#include <string>

namespace Orvane::Curriculum::Data {

struct ClassInfo;
class DocumentLink;
class DocumentLinkCollection;

/// What every curriculum document and every run-time curriculum object offers, so that
/// stores, links and tools treat the two alike.
class ICurriculumDocument : public Engine::Object {
public:
    virtual const DocumentID& GetID() const = 0;
    virtual void SetID(DocumentID id) = 0;
    /// The internal name for people; not unique. Empty when absent.
    virtual std::string GetName() const = 0;
    virtual void SetName(std::optional<std::string> name) = 0;
    virtual const Engine::Ref<TagCollection>& GetTags() const = 0;
    virtual void SetTags(Engine::Ref<TagCollection> tags) = 0;
    /// A link to this document bound to `collection` as its document store.
    virtual Engine::Ref<DocumentLink> AsLink(const Engine::Ref<DocumentLinkCollection>& collection) const = 0;
    /// The field description of the most derived class; none for classes without one.
    virtual const ClassInfo* Describe() const = 0;
};

} // namespace Orvane::Curriculum::Data
