#pragma once

#include "framework/assets/AssetKey.h"

#include "engine/core/Object.h"

#include <optional>
#include <vector>

namespace Client::Activities::Common {

/// One spoken segment of a page's script: a voice-over clip named by its key. A segment that
/// is sounded out from a word instead has no clip key.
struct ScriptPartSpeechData {
    std::optional<Tech::Vexel::Assets::AssetKey> ClipKey;
};

/// What is spoken on one page of a page-turning book, in the order it is said.
class ScriptPart : public Engine::Object {
public:
    std::vector<ScriptPartSpeechData> SpeechParts;
};

} // namespace Client::Activities::Common
