#pragma once
#include "curriculum/ICurriculumDocument.h"

namespace Orvane::Curriculum::Data::Objects {

/// The run-time object built from one curriculum document: its links already turned into
/// references to other objects and its texts resolved for the current culture.
class CurriculumObject : public ICurriculumDocument {
public:
    DocumentID ID;
    std::string Name;
    Engine::Ref<TagCollection> Tags;

    const DocumentID& GetID() const override { return ID; }
    void SetID(DocumentID id) override { ID = std::move(id); }
    std::string GetName() const override { return Name; }
    void SetName(std::optional<std::string> name) override { Name = name.value_or(std::string()); }
    const Engine::Ref<TagCollection>& GetTags() const override { return Tags; }
    void SetTags(Engine::Ref<TagCollection> tags) override { Tags = std::move(tags); }
    /// Objects are never turned back into links: throws.
    Engine::Ref<DocumentLink> AsLink(const Engine::Ref<DocumentLinkCollection>& collection) const override;
    const ClassInfo* Describe() const override { return nullptr; }

    /// Equal identities, compared as text.
    bool Equals(const CurriculumObject& other) const { return ID == other.ID; }
    /// Also requires the same run-time class.
    bool EqualsObject(const Engine::Object* other) const;
    size_t Hash() const noexcept { return ID.HasValue() ? std::hash<DocumentID>()(ID) : 0; }
    /// "name(id)".
    std::string ToString() const override { return Name + "(" + ID.ToString() + ")"; }
};

} // namespace Orvane::Curriculum::Data::Objects
