#include "app/startup/SplashScreen.h"

#include "engine/render/RenderAssets.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

#include <cmath>

namespace Client::App {

namespace {
constexpr const char* LogoAddress = "assets/internalassets/common/uikit/logo.png";
}

void LogoPhysical::PostInstantiate() {
    auto& renderer = SceneNode().AddComponent<Engine::SpriteRenderer>();
    renderer.SetSprite(Engine::RenderAssets::LoadSprite(LogoAddress, 100));
}

void SplashScreen::CreatePhysicals() { _logo = Engine::New<LogoPhysical>(*this); }

void SplashScreen::PostLoad() {
    _logo->Instantiate(glm::vec3(0, 0.4f, 0));
    NewCoroutine(&SplashScreen::Bob, this);
}

Tech::Flow::Routine SplashScreen::Bob() {
    // A gentle bob, so the first picture is alive.
    float time = 0;
    for (;;) {
        time += Tech::Flow::Transient::DeltaTimeSeconds();
        if (_logo->HasSceneNode())
            _logo->SetPosition(glm::vec3(0, 0.4f + 0.08f * std::sin(time * 2.2f), 0));
        co_yield nullptr;
    }
}

} // namespace Client::App
