#pragma once

#include "teacher/curriculum/CollectionManager.h"

#include <string>

namespace Wrenfold::Testing {

/// Builds the curriculum objects the way the collection manager does, from one collection given
/// as a JSON array; every other collection is empty.
inline void BuildCollection(Client::Teacher::Collection collection, const std::string& json) {
    Client::Teacher::CollectionManager::InitializeNonAsync(
        collection,
        [&](Client::Teacher::Collection member) { return member == collection ? json : std::string(); });
}

/// A built curriculum object of kind T by its identity.
template <class T>
Engine::Ref<T> BuiltObject(const char* id) {
    return Client::Teacher::CollectionManager::CurriculumObjects().Get<T>(
        Orvane::Curriculum::Data::DocumentID(id));
}

} // namespace Wrenfold::Testing
