/*
 * Shows the logo and a panel with two lines of text during loading. Texts travel from the setters
 * through Refresh to the panel, and both sides keep copies, so a text set early still appears once
 * the panel has its scene node.
 */
#include "app/startup/SplashScreen.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/UIText.h"

namespace Client::App {

namespace {
constexpr const char* PanelAddress = "Assets/InternalAssets/Common/UI/LoadingPanel.mould";

// A missing child or label is skipped silently.
void SetLine(Engine::SceneObject& root, std::string_view name, const std::string& text) {
    if (auto* line = root.Find(name))
        if (auto* label = line->GetComponent<Engine::UI::UIText>())
            label->SetText(text);
}
} // namespace

std::optional<Tech::Vexel::Assets::AssetKey> LoadingPanelPhysical::MouldKey() const {
    // By address, so the loading screen needs no asset mappings: it shows before they are read.
    return Tech::Vexel::Assets::AssetKey(std::string(PanelAddress));
}

void LoadingPanelPhysical::Show(const std::string& top, const std::string& bottom) {
    _top = top;
    _bottom = bottom;
    // Before instantiation the lines are only kept; PostInstantiate calls Show again with them.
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
    // The logo was placed at height 0.4, the centre of the swing, so the bob starts without a
    // jump.
    _logo->StartBobbing();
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
    // Before CreatePhysicals there is no panel; the text waits in _top and _bottom until PostLoad
    // refreshes.
    if (_panel)
        _panel->Show(_top, _bottom);
}

} // namespace Client::App
