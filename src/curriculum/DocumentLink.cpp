/*
 * Resolves a link's identity at call time in the document store or the object store bound to it.
 * The stores are held weakly, so each lookup first locks one and gives none, false or the bare
 * identity text when it is unbound or gone.
 */
#include "curriculum/DocumentLink.h"

#include "curriculum/CurriculumObject.h"
#include "curriculum/Errors.h"

namespace Orvane::Curriculum::Data {

Engine::Ref<ICurriculumDocument> DocumentLink::Get() const {
    auto documents = Documents();
    return documents ? documents->Get(_id) : Engine::Ref<ICurriculumDocument>();
}

Engine::Ref<Objects::CurriculumObject> DocumentLink::GetObject() const {
    auto objects = ObjectDictionary();
    if (!objects)
        return {};
    auto entry = objects->Get(_id);
    if (!entry)
        return {};
    auto object = Engine::Cast<Objects::CurriculumObject>(entry);
    if (!object)
        throw InvalidCastError("The entry " + _id.ToString() + " of " + objects->ID() +
                               " is not a curriculum object");
    return object;
}

bool DocumentLink::IsValid() const {
    auto documents = Documents();
    return documents && documents->Contains(_id);
}

bool DocumentLink::EqualsObject(const Engine::Object* other) const {
    // The cast gives null for null or for another kind of object, and Equals answers false to
    // that.
    auto* link = dynamic_cast<const DocumentLink*>(other);
    return Equals(link);
}

size_t DocumentLink::Hash() const noexcept {
    if (!_id.HasValue())
        return std::hash<const void*>()(this);
    return std::hash<DocumentID>()(_id);
}

std::string DocumentLink::ToString() const {
    auto documents = Documents();
    if (documents) {
        // Find rather than Get, so printing an unresolved link reports no error.
        if (auto document = documents->Find(_id))
            return document->ToString();
    }
    return _id.ToString();
}

} // namespace Orvane::Curriculum::Data
