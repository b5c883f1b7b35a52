/*
 * Keeps the number of live waits, the display mode, the last progress and the icon in use in one
 * static state, and passes changes on to that icon if there is one. Show raises the count and
 * hooks the wait's deletion to lower it again. PrepareIcons has to finish before UseIcon is
 * called, because it ends by clearing the active icon.
 */
#include "framework/scene/LoadingIcon.h"

#include "framework/assets/Asset.h"

#include "engine/core/StaticReset.h"
#include "engine/scene/SceneObject.h"

namespace Tech::Vexel {

namespace {
struct State {
    float Progress = 0;
    bool AssetBundles = false;
    Engine::Ref<ILoadingIcon> Icon;
    LoadingIconDisplayMode Mode = LoadingIconDisplayMode::Default;
    int Count = 0;
};
State& TheState() {
    static State state;
    static bool registered = [] {
        Engine::StaticReset::Register("LoadingIcon", [] { TheState() = State(); });
        return true;
    }();
    (void)registered;
    return state;
}
void SetCount(int count) {
    // Stored before the refresh, so an icon that asks CurrentlyVisible from RefreshVisibility sees
    // the new count.
    TheState().Count = count;
    if (auto& icon = TheState().Icon)
        icon->RefreshVisibility();
}
} // namespace

void LoadingIcon::Show(Flow::Transient* loading) {
    if (Flow::Transient::IsNullOrDeleted(loading))
        return;
    SetCount(TheState().Count + 1);
    // The handler reads the count when the wait is deleted, not when it is shown, so waits may end
    // in any order: with two shown, the count goes 2, 1, 0 whichever goes first.
    loading->Deleted.Add([](Flow::Transient&) { SetCount(TheState().Count - 1); });
}

bool LoadingIcon::CurrentlyVisible() {
    switch (TheState().Mode) {
    case LoadingIconDisplayMode::ForceOn: return true;
    case LoadingIconDisplayMode::ForceOff: return false;
    case LoadingIconDisplayMode::Default: return TheState().Count > 0;
    }
    // Reached only when the mode holds a value outside the enum, since each named case returns.
    throw std::out_of_range("displayMode");
}

void LoadingIcon::SetDisplayMode(LoadingIconDisplayMode displayMode) {
    TheState().Mode = displayMode;
    if (auto& icon = TheState().Icon)
        icon->RefreshVisibility();
}

LoadingIconDisplayMode LoadingIcon::DisplayMode() { return TheState().Mode; }

void LoadingIcon::SetProgress(float progress, bool assetBundles) {
    // Kept even while no icon is active, because UseIcon replays both values.
    TheState().Progress = progress;
    TheState().AssetBundles = assetBundles;
    if (auto& icon = TheState().Icon)
        icon->SetProgress(progress, assetBundles);
}

void LoadingIcon::RefreshLocalsation() {
    if (auto& icon = TheState().Icon)
        icon->RefreshLocalisation();
}

Flow::Routine LoadingIcon::PrepareIcons(std::vector<Engine::Ref<ILoadingIcon>> icons) {
    for (auto& icon : icons) {
        auto future = Assets::Asset::LoadAsync<Engine::TemplateAsset>(icon->MouldKey(), nullptr);
        co_yield future;
        if (!future->Available())
            continue; // the failure was logged; that icon stays without a drawing
        auto copy = Engine::SceneObject::Instantiate(future->Value()->Root());
        icon->Initialize(*copy);
    }
    TheState().Icon = nullptr;
}

void LoadingIcon::UseIcon(ILoadingIcon& icon) {
    auto& state = TheState();
    if (state.Icon.Get() == &icon)
        return;
    if (state.Icon)
        state.Icon->Disable();
    // The new icon becomes the active one before it is refreshed, and then receives the saved
    // progress, so one put in use at 0.5 starts there and not at zero.
    state.Icon = Engine::Ref<ILoadingIcon>(&icon);
    icon.RefreshVisibility();
    icon.SetProgress(state.Progress, state.AssetBundles);
}

int LoadingIcon::LoadCount() { return TheState().Count; }
ILoadingIcon* LoadingIcon::ActiveIcon() { return TheState().Icon.Get(); }

} // namespace Tech::Vexel
