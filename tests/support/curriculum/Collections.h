#pragma once

#include "teacher/curriculum/CollectionManager.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace Wrenfold::Testing {

/// A whole file as text; empty where there is none.
inline std::string ReadText(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

/// The collection manager reads its packaged collections from the curriculum baked into
/// `folder`, as the application reads them from its assets.
inline void UsePackagedCurriculum(const std::filesystem::path& folder) {
    Client::Teacher::CollectionManager::SetPackagedSource([folder](Client::Assets::Curriculum key) {
        return ReadText(folder / Client::Teacher::CollectionManager::FileName(key));
    });
}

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
