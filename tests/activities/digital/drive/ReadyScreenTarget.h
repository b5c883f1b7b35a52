#pragma once

#include "activities/digital/ReadyScreen.h"

#include "framework/scene/GameCanvas.h"

#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

#include <glm/vec2.hpp>

#include <optional>

namespace Drive {

/// Where a digital game's ready screen shows its button; none while the screen is not up.
inline std::optional<glm::vec2>
ReadyButtonOnScreen(Client::Activities::DigitalActivities::Common::UIs::ReadyScreen* ready) {
    auto* camera = Tech::Vexel::GameCanvas::CanvasCamera();
    if (!ready || ready->IsDeleted() || !ready->IsInstatiated() || !camera)
        return std::nullopt;
    auto* button = ready->SceneNode().Find("Modal/Button");
    if (!button)
        return std::nullopt;
    const glm::vec3 point = camera->WorldToScreenPoint(button->GetTransform().Position());
    return glm::vec2(point.x, point.y);
}

} // namespace Drive
