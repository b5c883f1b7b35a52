/*
 * Keeps one shared set of three loading icons behind Instance, builds them in Load and turns their
 * spinners frame by frame. Load deletes older icons, waits for the new ones to be prepared,
 * follows language changes and starts the Spin loop. The Use functions only hand an existing icon
 * to LoadingIcon, so before Load they change nothing. Reset drops the holder, and Spin stops once
 * it no longer finds itself there.
 */
#include "screens/loading/LoadingIcons.h"

#include "screens/common/LoadingIconDashboard.h"
#include "screens/common/LoadingIconSimpleSpinner.h"
#include "screens/loading/LoadingIconGame.h"

#include "app/localisation/LocalisationManager.h"
#include "framework/flow/Coroutine.h"
#include "framework/scene/LoadingIcon.h"

#include "engine/core/StaticReset.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

#include <glm/gtc/quaternion.hpp>

#include <memory>

namespace Client::Screens::LoadingScreen {

using Client::Localisation::LocalisationManager;
using Tech::Vexel::LoadingIcon;

namespace {
std::unique_ptr<LoadingIcons>& Holder() {
    static std::unique_ptr<LoadingIcons> holder;
    // A function static is initialised once, so the reset hook is registered on the first call and
    // not again after a reset.
    static bool registered = [] {
        Engine::StaticReset::Register("LoadingIcons", [] { LoadingIcons::Reset(); });
        return true;
    }();
    (void)registered;
    return holder;
}

/// Degrees a second that the spinners turn, clockwise.
constexpr float SpinSpeed = 180.0f;

// Adds to the spinner's current rotation instead of setting an angle, so no total is kept: at 180
// degrees a second, a frame of 0.02 s adds 3.6 degrees. Only the first path found is turned, and
// an icon that is null or inactive is left as it is.
void Turn(Engine::SceneObject* icon, float degrees) {
    if (icon == nullptr || !icon->ActiveInHierarchy())
        return;
    // The bare spinner turns its dots at its root; the world's badge holds them on its round.
    for (const char* path : {"Spinner", "Badge/Spinner"})
        if (auto* spinner = icon->GetTransform().Find(path)) {
            auto rotation =
                spinner->LocalRotation() * glm::angleAxis(glm::radians(-degrees), glm::vec3(0, 0, 1));
            spinner->SetLocalRotation(rotation);
            return;
        }
}
} // namespace

LoadingIcons& LoadingIcons::Instance() {
    auto& holder = Holder();
    if (!holder)
        holder = std::make_unique<LoadingIcons>();
    return *holder;
}

void LoadingIcons::Reset() {
    auto& holder = Holder();
    // The subscription goes first, as its handle is lost with the holder.
    if (holder && holder->_languageSubscription)
        LocalisationManager::LanguageChangedAndLoaded().Remove(holder->_languageSubscription);
    holder.reset();
}

Tech::Flow::Routine LoadingIcons::Load() {
    for (Tech::Vexel::ILoadingIcon* old : {static_cast<Tech::Vexel::ILoadingIcon*>(_game.Get()),
                                           static_cast<Tech::Vexel::ILoadingIcon*>(_dashboard.Get()),
                                           static_cast<Tech::Vexel::ILoadingIcon*>(_simpleSpinner.Get())})
        if (old != nullptr)
            old->Delete();
    _game = Engine::New<LoadingIconGame>();
    _dashboard = Engine::New<LoadingIconDashboard>();
    _simpleSpinner = Engine::New<LoadingIconSimpleSpinner>();
    co_yield LoadingIcon::PrepareIcons({_game, _dashboard, _simpleSpinner});
    // Without this a second run would leave two handlers, and a language change would refresh the
    // icons twice.
    if (_languageSubscription)
        LocalisationManager::LanguageChangedAndLoaded().Remove(_languageSubscription);
    _languageSubscription =
        LocalisationManager::LanguageChangedAndLoaded().Add([] { LoadingIcon::RefreshLocalsation(); });
    // The loop reads the icon fields anew each frame, so it picks up replaced icons by itself; a
    // second loop would double their speed.
    if (!_spinning) {
        _spinning = true;
        Engine::New<Tech::Flow::Coroutine>([] { return Instance().Spin(); }, std::string("loading spinners"),
                                           true);
    }
}

Tech::Flow::Routine LoadingIcons::Spin() {
    // Only the holder of this run turns its spinners; a reset ends the loop.
    LoadingIcons* self = this;
    // Compared before any member is read, because the object may have been destroyed while the
    // routine waited.
    while (Holder().get() == self) {
        const float degrees = SpinSpeed * Tech::Flow::Transient::DeltaTimeSeconds();
        Turn(_game ? _game->SceneNode() : nullptr, degrees);
        Turn(_simpleSpinner ? _simpleSpinner->SceneNode() : nullptr, degrees);
        // A screen's own spinner (the teacher's) turns while it is the one in use.
        if (auto* own = dynamic_cast<LoadingIconSimpleSpinner*>(LoadingIcon::ActiveIcon());
            own && own != _simpleSpinner.Get())
            Turn(own->SceneNode(), degrees);
        co_yield nullptr;
    }
}

void LoadingIcons::UseDashboard() {
    if (auto* icon = Instance().Dashboard())
        LoadingIcon::UseIcon(*icon);
}

void LoadingIcons::UseGame() {
    if (auto* icon = Instance().Game())
        LoadingIcon::UseIcon(*icon);
}

void LoadingIcons::UseSimpleSpinner(Tech::Flow::Transient& user) {
    auto* spinner = Instance().SimpleSpinner();
    if (!spinner)
        return;
    auto* before = LoadingIcon::ActiveIcon();
    if (before == spinner)
        return; // whoever chose it first gives it back
    LoadingIcon::UseIcon(*spinner);
    // With no icon in use before, there is nothing to go back to, so the spinner stays chosen.
    if (!before)
        return;
    // Weak references let the handler outlive both icons; if either is gone by then, nothing is
    // switched.
    Engine::Weak<Tech::Vexel::ILoadingIcon> previous(before);
    Engine::Weak<Tech::Vexel::ILoadingIcon> chosen(spinner);
    user.Deleted.Add([previous, chosen](Tech::Flow::Transient&) {
        if (previous && chosen && LoadingIcon::ActiveIcon() == chosen.Get())
            LoadingIcon::UseIcon(*previous.Get());
    });
}

} // namespace Client::Screens::LoadingScreen
