/*
 * Gives run-time curriculum objects their refusal to become links and an equality that checks
 * class before identity.
 */
#include "curriculum/CurriculumObject.h"

#include "curriculum/DocumentLink.h"

#include <typeinfo>

namespace Orvane::Curriculum::Data::Objects {

Engine::Ref<DocumentLink> CurriculumObject::AsLink(const Engine::Ref<DocumentLinkCollection>&) const {
    throw Engine::InvalidOperationError("Curriculum objects cannot be turned into links");
}

bool CurriculumObject::EqualsObject(const Engine::Object* other) const {
    if (!other)
        return false;
    if (other == this)
        return true;
    // The match of run-time classes makes the static_cast below valid; a derived object never
    // equals a base object with the same ID.
    if (typeid(*other) != typeid(*this))
        return false;
    return Equals(static_cast<const CurriculumObject&>(*other));
}

} // namespace Orvane::Curriculum::Data::Objects
