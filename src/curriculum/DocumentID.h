#pragma once
#include "curriculum/Guid.h"

#include <functional>
#include <optional>
#include <string>

namespace Orvane::Curriculum::Data {

/// The identity of a curriculum document or of the run-time object built from it.
///
/// Compared as exact text: an identity is never validated, trimmed or case-folded, so the
/// upper-case form of a GUID is a different identity from its canonical lower-case form.
class DocumentID {
public:
    /// The empty identity: no text at all.
    DocumentID() = default;
    DocumentID(std::string value) : _value(std::move(value)) {}
    DocumentID(const char* value) : _value(std::string(value)) {}
    DocumentID(const Guid& guid) : _value(guid.ToString()) {}

    static DocumentID NewRandom() { return DocumentID(Guid::New()); }

    /// Whether the identity holds text (the empty string counts as text).
    bool HasValue() const noexcept { return _value.has_value(); }
    const std::optional<std::string>& Value() const noexcept { return _value; }
    /// The text, or the empty string for the empty identity.
    const std::string& ToString() const noexcept;
    /// Parses the text as a GUID; throws FormatError when it is not one.
    Guid ToGuid() const;

    bool operator==(const DocumentID& other) const noexcept { return _value == other._value; }
    /// Equal only when the text is the GUID's canonical lower-case form.
    bool operator==(const Guid& guid) const { return _value && *_value == guid.ToString(); }

private:
    std::optional<std::string> _value;
};

/// Identities derived from other identities.
struct DocumentIdExtensions {
    /// The version-5 name-based identity of the text of `id` followed by that of `otherId`.
    /// Throws InvalidArgumentError "Primary ID was null" / "Secondary ID was null" for an
    /// identity without text, and for an empty name.
    static DocumentID Combine(const DocumentID& id, const DocumentID& otherId);
};

} // namespace Orvane::Curriculum::Data

template <>
struct std::hash<Orvane::Curriculum::Data::DocumentID> {
    size_t operator()(const Orvane::Curriculum::Data::DocumentID& id) const noexcept {
        return std::hash<std::string>()(id.ToString());
    }
};
