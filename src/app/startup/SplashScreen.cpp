#include "app/startup/SplashScreen.h"

#include "engine/assets/AssetStore.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

#include <cmath>

namespace Client::App {

namespace {
constexpr const char* LogoAddress = "assets/internalassets/common/uikit/logo.png";
}

void LogoPhysical::PostInstantiate() {
    auto image = Engine::AssetStore::Load<Engine::ImageAsset>(LogoAddress);
    auto texture = Engine::New<Engine::Texture2D>(image->Width, image->Height);
    std::vector<Engine::Color32> pixels(static_cast<size_t>(image->Width) * image->Height);
    // Image files store the top row first; textures the bottom row first.
    for (int y = 0; y < image->Height; ++y)
        for (int x = 0; x < image->Width; ++x) {
            const uint8_t* p =
                &image->Pixels[(static_cast<size_t>(image->Height - 1 - y) * image->Width + x) * 4];
            pixels[static_cast<size_t>(y) * image->Width + x] = Engine::Color32{p[0], p[1], p[2], p[3]};
        }
    texture->SetPixels32(pixels);
    texture->Apply();
    auto& renderer = SceneNode().AddComponent<Engine::SpriteRenderer>();
    renderer.SetSprite(Engine::Sprite::Create(texture, 100));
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
