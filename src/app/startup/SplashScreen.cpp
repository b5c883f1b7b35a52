#include "app/startup/SplashScreen.h"

#include "engine/render/RenderAssets.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/UIText.h"

#include <cmath>

namespace Client::App {

namespace {
constexpr const char* LogoAddress = "assets/internalassets/common/uikit/logo.png";
constexpr const char* PanelAddress = "Assets/InternalAssets/Common/UI/LoadingPanel.mould";

void SetLine(Engine::SceneObject& root, std::string_view name, const std::string& text) {
    if (auto* line = root.Find(name))
        if (auto* label = line->GetComponent<Engine::UI::UIText>())
            label->SetText(text);
}

/// A gentle bob, so the picture is alive.
void PlaceLogo(LogoPhysical& logo, float time) {
    if (logo.HasSceneNode())
        logo.SetPosition(glm::vec3(0, 0.4f + 0.08f * std::sin(time * 2.2f), 0));
}
} // namespace

void LogoPhysical::PostInstantiate() {
    auto& renderer = SceneNode().AddComponent<Engine::SpriteRenderer>();
    renderer.SetSprite(Engine::RenderAssets::LoadSprite(LogoAddress, 100));
}

std::optional<Tech::Vexel::Assets::AssetKey> LoadingPanelPhysical::MouldKey() const {
    // By address, so the loading screen needs no asset mappings: it shows before they are read.
    return Tech::Vexel::Assets::AssetKey(std::string(PanelAddress));
}

void LoadingPanelPhysical::Show(const std::string& top, const std::string& bottom) {
    _top = top;
    _bottom = bottom;
    if (!HasSceneNode())
        return;
    SetLine(SceneNode(), "TopText", _top);
    SetLine(SceneNode(), "BottomText", _bottom);
}

void LoadingPanelPhysical::PostInstantiate() { Show(_top, _bottom); }

void SplashScreen::CreatePhysicals() {
    _logo = Engine::New<LogoPhysical>(*this);
    _panel = Engine::New<LoadingPanelPhysical>(*this);
}

void SplashScreen::PostLoad() {
    _logo->Instantiate(glm::vec3(0, 0.4f, 0));
    _panel->Instantiate();
    _panel->SetCanvasAsParent();
    Refresh();
    NewCoroutine(&SplashScreen::Bob, this);
}

void SplashScreen::SetTopText(const std::string& text) {
    _top = text;
    Refresh();
}

void SplashScreen::SetBottomText(const std::string& text) {
    _bottom = text;
    Refresh();
}

void SplashScreen::Refresh() {
    if (_panel)
        _panel->Show(_top, _bottom);
}

Tech::Flow::Routine SplashScreen::Bob() {
    float time = 0;
    for (;;) {
        time += Tech::Flow::Transient::DeltaTimeSeconds();
        PlaceLogo(*_logo, time);
        co_yield nullptr;
    }
}

void StandInRuntime::CreatePhysicals() { _logo = Engine::New<LogoPhysical>(*this); }

void StandInRuntime::InstantiatePhysicals() {
    if (!_logo->IsInstatiated())
        _logo->Instantiate(glm::vec3(0, 0.4f, 0));
    NewCoroutine(&StandInRuntime::Bob, this);
}

Tech::Flow::Routine StandInRuntime::Destroy(bool) {
    Delete();
    co_return;
}

Tech::Flow::Routine StandInRuntime::Bob() {
    float time = 0;
    for (;;) {
        time += Tech::Flow::Transient::DeltaTimeSeconds();
        PlaceLogo(*_logo, time);
        co_yield nullptr;
    }
}

} // namespace Client::App
