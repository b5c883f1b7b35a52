/*
 * Keeps the on or off state of the profiling strip, and loads, places and refreshes the strip
 * while it is on. New has to run before SetShown has any effect. Switching on creates an overlay
 * and a coroutine that loads it and puts it in its corner; once instantiated, the overlay runs its
 * own loop to rewrite the figures. All of this shares one state record, which a static reset
 * returns to its defaults.
 */
#include "screens/devmenu/ProfilingController.h"

#include "assets/Screens.h"
#include "layouts/DevMenu.h"

#include "app/services/GlobalScope.h"

#include "framework/flow/Coroutine.h"

#include "engine/core/Object.h"
#include "engine/core/StaticReset.h"
#include "engine/platform/Application.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIText.h"

#include <cstdio>

namespace Client::Screens::DevMenu {

namespace {
struct ControllerState {
    bool exists = false;
    bool shown = false;
    Engine::Weak<ProfilingOverlay> overlay;
};

ControllerState& State() {
    static ControllerState state;
    // The initialiser of a local static runs once, so the reset is registered a single time
    // however often State is called.
    static bool registered = [] {
        Engine::StaticReset::Register("ProfilingController", [] {
            // The overlay is deleted before the record is cleared, as the record's weak reference
            // is the way to find it.
            if (auto* overlay = State().overlay.Get(); overlay && !overlay->IsDeleted())
                overlay->Delete();
            State() = {};
        });
        return true;
    }();
    (void)registered;
    return state;
}

constexpr glm::vec2 StripSize{300, 76};

/// The figures of the last frame that was drawn: frames the draw interval leaves undrawn count
/// no calls and no triangles.
struct Drawn {
    double ms = 0;
    int64_t calls = 0, triangles = 0;
};

Drawn& LastDrawn() {
    static Drawn drawn;
    // A draw time of zero marks a frame that was not drawn; the earlier figures then stay, so the
    // strip does not flicker to zeros.
    if (Engine::Application::LastDrawMs() > 0.0)
        drawn = {Engine::Application::LastDrawMs(), Engine::Application::LastDrawCalls(),
                 Engine::Application::LastTriangles()};
    return drawn;
}

// Takes the overlay by strong reference, which keeps the object in memory while the load is waited
// for.
Tech::Flow::Routine Place(Engine::Ref<ProfilingOverlay> overlay) {
    co_yield overlay->Load();
    // The strip may have been switched off during the load, and a deleted overlay must not be
    // instantiated.
    if (overlay->IsDeleted())
        co_return;
    overlay->Instantiate();
    overlay->SetCanvasParentTo(false, false);
    // The strip keeps to the bottom left corner whatever the shape of the screen, clear of the
    // menu's page turners.
    if (auto* rect = dynamic_cast<Engine::UI::RectTransform*>(&overlay->SceneNode().GetTransform())) {
        rect->SetAnchors({0, 0}, {0, 0});
        rect->SetSizeDelta(StripSize);
        // Half the size is added to a margin of 8, giving (158, 46): with a centred pivot the
        // strip's edges stand 8 units from the left and the bottom.
        rect->SetAnchoredPosition(glm::vec2(8) + StripSize * 0.5f);
    }
}
} // namespace

ProfilingOverlay::ProfilingOverlay(Tech::Vexel::Scope& scope) : CanvasLayoutWrapper(scope) {}
ProfilingOverlay::ProfilingOverlay(const ProfilingOverlay& other) : CanvasLayoutWrapper(other) {}
ProfilingOverlay::~ProfilingOverlay() = default;

std::optional<Tech::Vexel::Assets::AssetKey> ProfilingOverlay::MouldKey() const {
    return Tech::Vexel::Assets::AssetKey(Client::Assets::Screens::DevMenu::ProfilingOverlay);
}

std::string ProfilingOverlay::Figures() {
    const Drawn& drawn = LastDrawn();
    char line[160];
    // The size limit cuts an overlong text short instead of writing past the buffer, and the casts
    // match the counts to %lld on every platform.
    std::snprintf(line, sizeof line, "logic %.1f ms  draw %.1f ms\n%lld calls  %lld tris  %lld objects",
                  Engine::Application::LastLogicMs(), drawn.ms, static_cast<long long>(drawn.calls),
                  static_cast<long long>(drawn.triangles),
                  static_cast<long long>(Engine::Object::LiveCount()));
    return line;
}

void ProfilingOverlay::PostInstantiate() {
    CanvasLayoutWrapper::PostInstantiate();
    NewCoroutine(&ProfilingOverlay::Refresh, this);
}

Tech::Flow::Routine ProfilingOverlay::Refresh() {
    while (!IsDeleted()) {
        if (auto* text = GetLayout().Figures.Get())
            text->SetText(Figures());
        // Screens opened later go under it.
        if (auto* parent = SceneNode().Parent();
            parent && &parent->Child(parent->ChildCount() - 1) != &SceneNode())
            SceneNode().SetAsLastSibling();
        // Gives up control until the next frame; without it the loop would never return.
        co_yield nullptr;
    }
}

void ProfilingController::New() { State().exists = true; }
bool ProfilingController::Exists() { return State().exists; }
bool ProfilingController::Shown() { return State().shown; }
ProfilingOverlay* ProfilingController::Overlay() { return State().overlay.Get(); }

void ProfilingController::SetShown(bool shown) {
    auto& state = State();
    // A repeated request changes nothing, so asking twice for the strip does not create a second
    // overlay.
    if (!state.exists || shown == state.shown)
        return;
    state.shown = shown;
    if (!shown) {
        if (auto* overlay = state.overlay.Get(); overlay && !overlay->IsDeleted())
            overlay->Delete();
        state.overlay.Reset();
        return;
    }
    auto* global = Client::GlobalScope::Instance();
    if (global == nullptr)
        return;
    auto overlay = Engine::New<ProfilingOverlay>(*global);
    state.overlay = Engine::Weak<ProfilingOverlay>(overlay.Get());
    // The closure holds a strong reference too, since the state record has only a weak one.
    Engine::New<Tech::Flow::Coroutine>([overlay] { return Place(overlay); }, std::string("profiling overlay"),
                                       true);
}

} // namespace Client::Screens::DevMenu
