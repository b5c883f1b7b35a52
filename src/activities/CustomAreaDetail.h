#pragma once

#include "world/data/AreaNames.h"
#include "world/data/RuntimeObjects.h"

#include "engine/core/Enum.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

#include <string>
#include <utility>
#include <vector>

namespace Client::Activities {

/// What one of an activity's places changes beyond the place itself. The games' own variants
/// derive it and add the templates they theme.
class ActivityVariant : public Engine::Object {
public:
    /// The texture the activity's character wears in this place; empty for its own.
    virtual std::string NPCOutfitTexture() const { return {}; }
    /// What that character says when the activity starts here; none for nothing special.
    virtual Engine::Ref<Engine::Object> NPCStartActivityDialogue() const { return {}; }
};

/// One place of the world set up for one activity: where the child stands, the cameras, the
/// music and the variant. The games derive it with the places of their own.
class CustomAreaDetail : public Engine::Object {
public:
    /// The area the place is in.
    Areas::AreaNames Area = Areas::AreaNames::Undefined;
    Engine::Ref<EditorWorldData::RuntimeObject> Player;
    Engine::Ref<EditorWorldData::RuntimeObjectCamera> AreaCamera;
    Engine::Ref<EditorWorldData::RuntimeObjectCamera> ActivityCamera;
    Engine::Ref<EditorWorldData::RuntimeObjectCamera> WowCamera;
    /// The area's music; empty for none.
    Engine::EnumKey Bgm;
    /// Selects the place's variant of the activity's sound events.
    int32_t FMODVariantParam = 0;
    /// None where the place changes nothing.
    Engine::Ref<ActivityVariant> Variant;
};

/// Every place an activity can be played in, in a fixed order.
using CustomAreaCollection = std::vector<std::pair<Areas::AreaNames, Engine::Ref<CustomAreaDetail>>>;

} // namespace Client::Activities
