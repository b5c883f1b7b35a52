/*
 * Turns an identity's optional text into a string, a GUID, or a new identity derived from two
 * others, which is the same for the same pair in the same order.
 */
#include "curriculum/DocumentID.h"

#include "curriculum/Errors.h"

namespace Orvane::Curriculum::Data {

namespace {
/// The namespace of every combined identity; changing it would re-identify stored pairs.
const Guid& CombineNamespace() {
    static const Guid value = ParseGuid("56b0f84f-cdb9-4faa-bef7-8c26efc18d67");
    return value;
}
} // namespace

const std::string& DocumentID::ToString() const noexcept {
    // Returned by reference, so the fallback has to outlive the call.
    static const std::string empty;
    return _value ? *_value : empty;
}

Guid DocumentID::ToGuid() const {
    if (!_value)
        throw FormatError("An empty identity is not a GUID");
    return ParseGuid(*_value);
}

DocumentID DocumentIdExtensions::Combine(const DocumentID& id, const DocumentID& otherId) {
    if (!id.HasValue())
        throw Engine::InvalidArgumentError("Primary ID was null");
    if (!otherId.HasValue())
        throw Engine::InvalidArgumentError("Secondary ID was null");
    std::string name = id.ToString() + otherId.ToString();
    // Reached when both identities hold text but it is the empty string, which the HasValue checks
    // let through.
    if (name.empty())
        throw Engine::InvalidArgumentError("A name-based identity needs a name");
    return DocumentID(Guid::NameBased(CombineNamespace(), name));
}

} // namespace Orvane::Curriculum::Data
