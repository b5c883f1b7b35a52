#pragma once

#include "world/data/AreaNames.h"
#include "world/data/SceneObjectReference.h"

#include "curriculum/CurriculumEnums.h"

#include <glm/vec3.hpp>

#include <cstdint>

namespace Client::EditorWorldData {

/// The settings of a placed activity launcher that are plain values: the runtime record and the
/// editor object that becomes it both carry them, so the two cannot drift apart. The launcher's
/// object template is a key text in one and a template choice in the other, and stays with each.
struct ActivityLauncherSettings {
    Orvane::Curriculum::Data::VexelActivityType ActivityType{};
    /// 0 chooses its content adaptively, 1 names a fixed document.
    int32_t ActivityLauncherType = 0;
    /// A member of the activity data-source names.
    int32_t ActivityDataSourceName = 0;
    bool UseInteractionPoint = false;
    glm::vec3 InteractionPoint{0.0f};
    SceneObjectReference PlayableDirectorReference;
    bool ActivityVariationSpecified = false;
    Areas::AreaNames ActivityVariation = Areas::AreaNames::Undefined;
    bool UseYesNoPrompt = true;
};

} // namespace Client::EditorWorldData
