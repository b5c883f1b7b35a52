#pragma once
// Short names the document classes use for their field types.
#include "curriculum/CurriculumDocument.h"
#include "curriculum/CurriculumEnums.h"
#include "curriculum/Translatable.h"
#include "curriculum/Values.h"
#include "engine/core/OrderedMap.h"

#include <optional>
#include <string>
#include <vector>

namespace Orvane::Curriculum::Data::Documents {

template <class T>
using Link = Engine::Ref<DocumentLinkT<T>>;
template <class T>
using WeightedLink = Engine::Ref<WeightedDocumentLink<T>>;
/// A list that may be absent: absent and empty differ in files and to the validator.
template <class T>
using List = std::optional<std::vector<T>>;
/// A text per interface language.
using Text = Engine::Ref<Translatables::Translatable<std::string>>;
/// A text per teaching culture.
using CultureText = Engine::Ref<Translatables::TeachingTranslatable<std::string>>;
using OptionalString = std::optional<std::string>;

inline Text NewText() { return Engine::New<Translatables::Translatable<std::string>>(); }
inline CultureText NewCultureText() {
    return Engine::New<Translatables::TeachingTranslatable<std::string>>();
}
template <class T>
List<T> EmptyList() {
    return std::vector<T>{};
}

} // namespace Orvane::Curriculum::Data::Documents
