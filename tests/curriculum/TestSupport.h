/*
 * Gives curriculum tests a fixture that points the static loader at two new, empty stores and
 * reads JSON collections into them.
 */
#pragma once
// What the curriculum's tests share: the error lines reported, and a loader over fresh stores.
#include "curriculum/CurriculumDocumentLoader.h"
#include "support/ErrorLines.h"

#include <string>
#include <vector>

namespace CurriculumTests {

using ErrorLines = Wrenfold::Testing::ErrorLines;

struct Stores {
    Engine::Ref<Orvane::Curriculum::Data::DocumentLinkCollection> Documents =
        Engine::New<Orvane::Curriculum::Data::DocumentLinkCollection>("documents");
    Engine::Ref<Orvane::Curriculum::Data::DocumentLinkCollection> Objects =
        Engine::New<Orvane::Curriculum::Data::DocumentLinkCollection>("curriculum objects");
    Stores() { Orvane::Curriculum::Data::CurriculumDocumentLoader::Initialize(Documents, Objects, true); }
    // Reads into the stores the loader was last initialised with, so a second Stores object
    // created meanwhile would receive the documents instead.
    Orvane::Curriculum::Data::CurriculumDocumentLoader::Documents Read(std::string_view json) const {
        return Orvane::Curriculum::Data::CurriculumDocumentLoader::CreateCollection(json);
    }
};

} // namespace CurriculumTests
