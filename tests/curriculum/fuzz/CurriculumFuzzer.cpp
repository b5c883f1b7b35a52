// Any input either reads or fails with the library's own errors: never a crash, a hang or an
// escaping exception of another kind. What reads is written back and validated.
#include "curriculum/CurriculumDocumentLoader.h"
#include "curriculum/Errors.h"
#include "curriculum/utility/DocumentValidator.h"
#include "engine/core/Diagnostics.h"
#include "engine/core/Object.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

using namespace Orvane::Curriculum::Data;

namespace {
// The written text and the findings are dropped, since what counts here is whether the calls
// return or throw. Null entries are skipped before they are dereferenced.
void Exercise(const CurriculumDocumentLoader::Documents& documents) {
    for (const auto& document : documents) {
        if (!document)
            continue;
        CurriculumDocumentLoader::SerializeDocument(*document);
        std::vector<std::string> findings;
        Utility::DocumentValidator::Validate(*document, findings);
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // A static local is initialised once, so the silent sink is installed on the first input and
    // stays for later ones.
    static const bool quiet = [] {
        Engine::Diagnostics::SetSink([](Engine::Severity, std::string_view, std::string_view) {});
        return true;
    }();
    (void)quiet;
    // The input may hold zero bytes and has no terminator, so the view takes its length from size.
    std::string_view text(reinterpret_cast<const char*>(data), size);
    auto documents = Engine::New<DocumentLinkCollection>("documents");
    CurriculumDocumentLoader::Initialize(documents, Engine::New<DocumentLinkCollection>("objects"), true);
    // The two readings have separate try blocks, so a refusal by the first doesn't skip the
    // second. An exception that is not an Engine::Error escapes and ends the run.
    try {
        Exercise(CurriculumDocumentLoader::CreateCollection(text));
    } catch (const Engine::Error&) {
    }
    try {
        if (auto document = CurriculumDocumentLoader::CreateDocument(text))
            Exercise({document});
    } catch (const Engine::Error&) {
    }
    // The loader is given null stores and the local reference is dropped before FreePending, so
    // neither still refers to this input's store when pending objects are freed.
    CurriculumDocumentLoader::Initialize(nullptr, nullptr, true);
    documents = nullptr;
    Engine::Object::FreePending();
    return 0;
}
