/*
 * Runs the first-run questions as a row of panels and moves between them. Loading reads the bundle
 * manifest and the settings, then creates the panels and keeps those that are needed; once loaded,
 * the panels are parented to the background and the first navigation starts. From then on a
 * panel's Continue or Back event starts Navigate, which finishes the current panel, looks for the
 * next one to display, prepares it and animates the change. The current node, an iterator into the
 * panel list, is the shared state, so the list must not be rebuilt while navigation is under way.
 * Going right past the last panel stores the completion flag and leaves the screen.
 */
#include "screens/setupflow/SetupFlow.h"

#include "screens/setupflow/AuthPromptPanel.h"
#include "screens/setupflow/CurriculumLanguageSelectPanel.h"
#include "screens/setupflow/EmailOfferPanel.h"
#include "screens/setupflow/LanguageBundleDownloader.h"
#include "screens/setupflow/RegionSelectPanel.h"
#include "screens/setupflow/UILanguageSelectPanel.h"

#include "screens/loading/LoadingIcons.h"

#include "app/localisation/LocalisationManager.h"
#include "services/accounts/PlayerPrefs.h"

#include "assets/Screens.h"

#include "framework/assets/Asset.h"
#include "framework/flow/Barrier.h"
#include "framework/general/Log.h"
#include "framework/scene/LoadingIcon.h"

#include "engine/assets/AssetStore.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"

namespace Client::Screens::SetupFlow {

using Tech::Fernwick::PlayerPrefs;
using Tech::Vexel::ScreenManager;

bool SetupFlow::FirstTimeSetupCompleted() {
    return PlayerPrefs::GetBool(FirstTimeSetupCompletedPlayerPrefsKey, false);
}

void SetupFlow::SetFirstTimeSetupCompleted(bool completed) {
    PlayerPrefs::SetBool(FirstTimeSetupCompletedPlayerPrefsKey, completed);
}

Tech::Flow::Routine SetupFlow::LoadAllContent() {
    // The bundles of a language chosen here are fetched before the next question.
    _bundleDownloader = SetDependant(Engine::New<LanguageBundleDownloader>(*this));
    co_yield _bundleDownloader->LoadManifestFile();
    auto future = Tech::Vexel::Assets::Asset::LoadAsync<Engine::TextAsset>(
        Tech::Vexel::Assets::AssetKey(Client::Assets::Screens::SetupFlow::SetupFlowSettings), this);
    co_yield future;
    auto settings = std::make_shared<SetupFlowSettings>();
    if (future->Available() && future->Value()) {
        try {
            *settings = SetupFlowSettings::Parse(future->Value()->Text());
        } catch (const std::exception& error) {
            // Without its tables the flow still asks every question; nothing is chosen for the user.
            Tech::General::Log::Error(error.what());
        }
    }
    // Must be set before the panels are created, as each constructor takes this pointer.
    _settings = settings;
    CreatePanels();
    // With no question to ask, the screen announces that bundles may be downloaded and leaves at
    // once; it does not go through Close, so the completion flag is not written on this path.
    if (_panels.empty()) {
        RaiseReady();
        ScreenManager::Back(*this);
        co_return;
    }
    co_yield Screen::LoadAllContent();
}

// The order here is the order of the questions, and it matters: the e-mail offer, for one, depends
// on the region stored by an earlier panel.
void SetupFlow::CreatePanels() {
    _panels.clear();
    HandlePanelCreation(Engine::New<UILanguageSelectPanel>(*this, _settings));
    HandlePanelCreation(Engine::New<RegionSelectPanel>(*this, _settings));
    HandlePanelCreation(Engine::New<CurriculumLanguageSelectPanel>(*this, _settings));
    HandlePanelCreation(Engine::New<AuthPromptPanel>(*this, _settings, _product));
    HandlePanelCreation(Engine::New<EmailOfferPanel>(*this, _settings, _product));
}

void SetupFlow::HandlePanelCreation(const Engine::Ref<SetupFlowPanel>& panel) {
    if (panel->ShouldInstantiate()) {
        _panels.push_back(panel);
        return;
    }
    // A panel that is not needed was already constructed with this screen as its scope, so it is
    // taken off the screen's physicals before being deleted.
    RemovePhysical(*panel);
    panel->Delete();
}

void SetupFlow::CreatePhysicals() { _bg = Engine::New<SetupFlowBG>(*this); }

void SetupFlow::PostLoad() {
    Screen::PostLoad();
    // The background comes first because its panel holder becomes the parent of the panels.
    _bg->Instantiate();
    _bg->SetCanvasAsParent();
    for (auto& panel : _panels)
        InstantiatePanel(*panel);
    // No node is current yet, so this first step to the right starts at the beginning of the list.
    NewCoroutine(&SetupFlow::Navigate, this, Direction::Right);
}

void SetupFlow::OnContinue() { NewCoroutine(&SetupFlow::Navigate, this, Direction::Right); }

void SetupFlow::OnBack() { NewCoroutine(&SetupFlow::Navigate, this, Direction::Left); }

void SetupFlow::InstantiatePanel(SetupFlowPanel& panel) {
    panel.Instantiate();
    panel.SetParentAndReset(_bg->PanelHolder().Owner());
    panel.Continue.Add(this, &SetupFlow::OnContinue);
    panel.Back.Add(this, &SetupFlow::OnBack);
    panel.RequestShowSetupFlowScreen.Add(this, [this](bool show) { OnRequestShowSetupFlowScreen(show); });
    // Panels start hidden and unusable; Navigate enables one only after its transition is over.
    panel.SetInteractable(false);
    panel.SetActive(false);
}

// ShouldDisplay is asked afresh on each call, since stored choices can change the answer. With
// panels A, B and C where B is not to be displayed, going right from A gives C and going left from
// C gives A. Nothing is returned when no panel is left in that direction.
std::optional<SetupFlow::Node> SetupFlow::GetNext(std::optional<Node> node, Direction direction) {
    if (direction == Direction::Right) {
        Node candidate = node ? std::next(*node) : _panels.begin();
        while (candidate != _panels.end() && !(*candidate)->ShouldDisplay())
            ++candidate;
        if (candidate == _panels.end())
            return std::nullopt;
        return candidate;
    }
    if (!node || *node == _panels.begin())
        return std::nullopt;
    Node candidate = std::prev(*node);
    // The candidate is tested before the comparison with the beginning, so the first panel is
    // considered too and the iterator never steps before it.
    for (;;) {
        if ((*candidate)->ShouldDisplay())
            return candidate;
        if (candidate == _panels.begin())
            return std::nullopt;
        --candidate;
    }
}

// The caller keeps the returned transient and deletes it when the wait is over.
Engine::Ref<Tech::Flow::Transient> SetupFlow::ShowLoadingIcon() {
    auto loading = NewTransient("setup navigation");
    Client::Screens::LoadingScreen::LoadingIcons::UseSimpleSpinner(*this);
    Tech::Vexel::LoadingIcon::Show(loading.Get());
    return loading;
}

Tech::Flow::Routine SetupFlow::Navigate(Direction direction) {
    Engine::Ref<SetupFlowPanel> current = _currentNode ? **_currentNode : nullptr;
    // Disabled before the first wait, so a second click cannot start another navigation from the
    // same panel while this one is working.
    if (current)
        current->SetInteractable(false);
    auto loading = ShowLoadingIcon();

    // The panel that is left stores its choice before the next one is looked for: the next
    // panel's conditions may depend on it, and the last panel's choice must not be lost.
    if (current)
        co_yield current->Finish();
    // Only moving forward from the language panel fetches bundles. It comes after Finish, so that
    // the current language is the one just chosen.
    if (current && direction == Direction::Right && current->IsKindOf(typeid(UILanguageSelectPanel)) &&
        _bundleDownloader)
        co_yield _bundleDownloader->DownloadIfNeeded(
            Client::Localisation::LocalisationManager::CurrentLanguage());

    auto next = GetNext(_currentNode, direction);
    if (!next) {
        if (direction == Direction::Right) {
            RaiseReady();
            Close();
            co_return;
        }
        // Nothing displayed before this panel: it stays, usable again.
        if (current)
            current->SetInteractable(true);
        loading->Delete();
        co_return;
    }
    Engine::Ref<SetupFlowPanel> panel = **next;
    panel->SetInteractable(false);
    co_yield panel->Prepare();

    // Laid out once while hidden, so it enters already in shape.
    panel->SetActive(true);
    Engine::UI::Canvas::ForceUpdateCanvases();
    panel->SetActive(false);

    // Moved on only after Prepare has ended; until then the panel being left is still the current
    // one.
    _currentNode = next;
    panel->SetBackActive(*next != _panels.begin());
    co_yield Transition(current, panel, direction);

    // Once the language panel has been left, the interface language is settled and the owner may
    // start its own bundle downloads.
    if (current && current->IsKindOf(typeid(UILanguageSelectPanel)))
        RaiseReady();

    // Hidden after the transition, because the panel being left has to stay visible while it
    // slides out.
    if (current && current != panel)
        current->SetActive(false);
    panel->SetInteractable(true);
    loading->Delete();
    co_yield panel->Shown();
}

Tech::Flow::Routine SetupFlow::Transition(Engine::Ref<SetupFlowPanel> from, Engine::Ref<SetupFlowPanel> to,
                                          Direction direction) {
    const bool mirrored = direction == Direction::Left;
    if (from)
        from->SetActive(true);
    to->SetActive(true);
    // Both animations are added to one barrier, so they run side by side and the routine continues
    // when both have ended. Going left plays them mirrored.
    auto barrier = Engine::New<Tech::Flow::Barrier>();
    if (from && from != to)
        barrier->Add(from->Exit(mirrored));
    barrier->Add(to->Enter(mirrored));
    co_yield barrier;
}

void SetupFlow::OnRequestShowSetupFlowScreen(bool shouldShow) {
    SetActive(shouldShow);
    // Before the first panel has been entered there is no current node to compare with.
    if (!_currentNode)
        return;
    for (auto& panel : _panels)
        if (panel != **_currentNode)
            panel->SetActive(false);
}

// Can be called more than once in a run, after the language panel and again at the end, so the
// callback has to cope with repeated calls. It may also be unset.
void SetupFlow::RaiseReady() {
    if (OnReadyToDownloadAssetBundles)
        OnReadyToDownloadAssetBundles();
}

void SetupFlow::Close() {
    // Stored before the screen is left, so the flag is already true for whatever runs next.
    SetFirstTimeSetupCompleted(true);
    ScreenManager::Back(*this);
}

} // namespace Client::Screens::SetupFlow
