/*
 * Puts the logo sprite on the scene node after instantiation, then moves it up and down through an
 * endless coroutine that yields once per step.
 */
#include "app/startup/LogoPhysical.h"

#include "engine/render/RenderAssets.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"

#include <cmath>

namespace Client::App {

namespace {
constexpr const char* LogoAddress = "assets/internalassets/common/uikit/logo.png";
} // namespace

void LogoPhysical::PostInstantiate() {
    auto& renderer = SceneNode().AddComponent<Engine::SpriteRenderer>();
    renderer.SetSprite(Engine::RenderAssets::LoadSprite(LogoAddress, 100));
}

void LogoPhysical::StartBobbing() { NewCoroutine(&LogoPhysical::Bob, this); }

Tech::Flow::Routine LogoPhysical::Bob() {
    float time = 0;
    for (;;) {
        time += Tech::Flow::Transient::DeltaTimeSeconds();
        // Time runs on even without a scene node. The height swings between 0.32 and 0.48, a full
        // cycle taking about 2.86 seconds (2π / 2.2).
        if (HasSceneNode())
            SetPosition(glm::vec3(0, 0.4f + 0.08f * std::sin(time * 2.2f), 0));
        co_yield nullptr;
    }
}

} // namespace Client::App
