#pragma once

#include "world/data/AreaNames.h"
#include "world/data/RuntimeObjects.h"

#include "engine/core/Enum.h"

namespace Client::Activities::Common {

/// One place a game of its own area can be played in, with what every such game takes from
/// the area's placed objects; a game's detail adds its own places and its variant. A field the
/// area does not give stays empty (0 for the numbers).
struct CustomAreaDetail {
    Areas::AreaNames Area = Areas::AreaNames::Undefined;
    Engine::Ref<EditorWorldData::RuntimeObject> Player;
    Engine::Ref<EditorWorldData::RuntimeObjectCamera> AreaCamera;
    Engine::Ref<EditorWorldData::RuntimeObjectCamera> ActivityCamera;
    Engine::Ref<EditorWorldData::RuntimeObjectCamera> WowCamera;
    /// The area's music.
    Engine::EnumKey Bgm;
    /// Selects the area's variant of the game's sound events.
    int32_t FMODVariantParam = 0;
};

} // namespace Client::Activities::Common
