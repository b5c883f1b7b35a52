#pragma once
#include "curriculum/DocumentLinkCollection.h"

namespace Orvane::Curriculum::Data {

/// What one read or write hands to every converter and every document read.
struct DocumentLinkContext {
    /// The store every link read is bound to, and into which documents register themselves.
    Engine::Ref<DocumentLinkCollection> DocumentCollection;
    /// The run-time object store every link read is bound to.
    Engine::Ref<DocumentLinkCollection> ObjectDictionary;
    /// Links to documents that support embedding are written as the whole document.
    bool EmbeddedMode = false;
    /// Every document read registers itself in DocumentCollection.
    bool AutoRegisterDocuments = false;
};

} // namespace Orvane::Curriculum::Data
