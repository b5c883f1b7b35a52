/*
 * Keeps the stack of screens, bottom first, with the last element as the current one that gets the
 * input. Add puts screens on; Back, Remove and RemoveWithOwnScreens take them off through TakeOff,
 * which drops each from the stack before deleting it and tells a new top of its focus once at the
 * end. RemoveAll goes its own way and deletes screens while they are still listed. Initialize must
 * run before input reaches a screen, and Screen::LoadAllContent refuses a screen that checks for
 * the manager and was not added.
 */
#include "framework/scene/Screen.h"

#include "engine/core/Diagnostics.h"
#include "engine/core/Format.h"
#include "engine/core/StaticReset.h"

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <utility>

namespace Tech::Vexel {

namespace {
struct Stack {
    std::vector<Engine::Ref<Screen>> Screens;
    Engine::Event<> Pushed;
    Engine::Event<Screen&> PushedWithScreen;
    Engine::Event<> Popped;
    // While set, Back and RemoveWithOwnScreens return at once, so a tear-down cannot start a
    // second such removal inside the first; Remove does not look at it.
    bool IsRemovingScreens = false;
    Engine::Ref<Flow::Service> StepService;
};
Stack& TheStack() {
    static Stack stack;
    static bool registered = [] {
        Engine::StaticReset::Register("ScreenManager", [] { ScreenManager::Reset(); });
        return true;
    }();
    (void)registered;
    return stack;
}
size_t IndexOf(const Screen& screen, bool last = false) {
    auto& screens = TheStack().Screens;
    if (last) {
        for (size_t i = screens.size(); i-- > 0;)
            if (screens[i].Get() == &screen)
                return i;
    } else {
        for (size_t i = 0; i < screens.size(); ++i)
            if (screens[i].Get() == &screen)
                return i;
    }
    return SIZE_MAX;
}
size_t Require(const Screen& screen) {
    size_t at = IndexOf(screen);
    if (at == SIZE_MAX)
        throw std::out_of_range("The screen is not on the stack: " + screen.ToString());
    return at;
}
/// How screens leave the stack: as Back takes them, each popped with the guard against a
/// second Back up until the target goes, or quietly, as Remove takes one out.
enum class Popping { Popped, Quietly };

/// The one step that takes screens off the stack: each that `next` names, until it names none,
/// is taken out and deleted; then a new top screen gains the focus.
void TakeOff(const std::function<Screen*()>& next, const Screen& target, Popping popping) {
    auto& stack = TheStack();
    Screen* top = ScreenManager::Current();
    const bool popped = popping == Popping::Popped;
    // While the screens above the target go, a Back from their tear-down is ignored; during
    // the target's own deletion it is allowed again.
    if (popped)
        stack.IsRemovingScreens = true;
    while (Screen* leaving = next()) {
        // The stack may hold the last reference, so this one keeps the screen alive through the
        // erase, the event and Delete.
        Engine::Ref<Screen> keep(leaving);
        stack.Screens.erase(stack.Screens.begin() + static_cast<ptrdiff_t>(IndexOf(*keep, true)));
        if (popped) {
            stack.Popped.Raise();
            if (keep.Get() == &target)
                stack.IsRemovingScreens = false;
        }
        // A screen whose own deletion led here is already deleted and must not be deleted again.
        if (!keep->IsDeleted())
            keep->Delete();
    }
    // Needed when the target went with another screen's deletion and so was never taken out by the
    // loop.
    if (popped)
        stack.IsRemovingScreens = false;
    // One call for the whole removal: with A, B, C on the stack and Back called for B, C and B go
    // and A gains the focus once. If the top stayed, no screen is told.
    if (Screen* current = ScreenManager::Current(); current && current != top)
        current->GainedFocus();
}

/// Takes off the listed screens in turn; one that went with another's deletion is off the
/// stack already and is passed over.
void TakeOff(const std::vector<Engine::Ref<Screen>>& leaving, const Screen& target, Popping popping) {
    size_t next = 0;
    TakeOff(
        [&]() -> Screen* {
            // The index moves on before the test, so each entry is tried once; the list's
            // references keep a deleted screen alive for Owns to ask about.
            while (next < leaving.size())
                if (Screen* screen = leaving[next++].Get(); ScreenManager::Owns(*screen))
                    return screen;
            return nullptr;
        },
        target, popping);
}

} // namespace

Flow::Routine Screen::LoadAllContent() {
    // Checked when the routine runs rather than in the constructor, which leaves the creator time
    // to add the screen first.
    if (ManagerCheck() && !ScreenManager::Owns(*this))
        throw Engine::InvalidOperationError(
            "You have created a screen and not added it to the ScreenManager: " + ToString());
    co_yield ScopeLoading();
}

Engine::Event<>& ScreenManager::OnScreenPushed() { return TheStack().Pushed; }
Engine::Event<Screen&>& ScreenManager::OnScreenPushedWithScreen() { return TheStack().PushedWithScreen; }
Engine::Event<>& ScreenManager::OnScreenPopped() { return TheStack().Popped; }

Screen* ScreenManager::Current() {
    auto& screens = TheStack().Screens;
    return screens.empty() ? nullptr : screens.back().Get();
}

int ScreenManager::Count() { return static_cast<int>(TheStack().Screens.size()); }
const std::vector<Engine::Ref<Screen>>& ScreenManager::Screens() { return TheStack().Screens; }

void ScreenManager::Initialize() {
    auto service = Engine::New<Flow::Service>("service");
    service->Tick.Add([] {
        Screen* top = Current();
        // Only the top screen gets input, and not until its load has ended.
        if (top && Flow::Transient::IsNullOrDeleted(top->Loading.Get()))
            top->HandleInput();
    });
    TheStack().StepService = service;
}

void ScreenManager::Add(Screen& screen, int index) {
    if (Owns(screen))
        throw Engine::InvalidOperationError("Attempted to add same screen to manager twice: " +
                                            screen.ToString());
    auto& stack = TheStack();
    // Events are raised before the screen goes on, so handlers still see the old top in Current.
    // Any other index, which must lie between 0 and the count, inserts without events.
    if (index == -1) {
        stack.Pushed.Raise();
        stack.PushedWithScreen.Raise(screen);
        stack.Screens.emplace_back(&screen);
    } else {
        stack.Screens.insert(stack.Screens.begin() + index, Engine::Ref<Screen>(&screen));
    }
}

void ScreenManager::OverlayScreen(Screen& screen) {
    if (Screen* top = Current())
        top->LostFocus();
    Add(screen);
}

void ScreenManager::UnderlayScreen(Screen& screen, std::type_index staticType) {
    auto& screens = TheStack().Screens;
    size_t at = IndexOf(screen);
    if (at == SIZE_MAX) {
        Add(screen, 0);
        return;
    }
    Engine::Ref<Screen> keep = screens[at];
    screens.erase(screens.begin() + static_cast<ptrdiff_t>(at));
    // The lowest screen of that type is sought after the removal, so the index needs no
    // correction: from A, B, C, placing C under B leaves A, B, finds 1 and gives A, C, B.
    size_t target = 0;
    for (size_t i = 0; i < screens.size(); ++i) {
        if (const Screen& s = *screens[i];
            std::type_index(typeid(s)) == staticType || s.IsKindOf(staticType)) {
            target = i;
            break;
        }
        // No other screen of that type: the bottom keeps the stack intact.
    }
    screens.insert(screens.begin() + static_cast<ptrdiff_t>(target), keep);
}

void ScreenManager::BringToFront(Screen& screen) {
    auto& screens = TheStack().Screens;
    size_t at = Require(screen);
    if (at + 1 == screens.size() || screens.size() == 1)
        return;
    // The old top is told while it is still in front. The reference below keeps the moved screen
    // alive between erase and push_back: A, B, C with A brought forward becomes B, C, A.
    screens.back()->LostFocus();
    Engine::Ref<Screen> keep = screens[at];
    screens.erase(screens.begin() + static_cast<ptrdiff_t>(at));
    screens.push_back(keep);
    screen.GainedFocus();
}

void ScreenManager::SendToBack(Screen& screen) {
    auto& screens = TheStack().Screens;
    size_t at = Require(screen);
    if (at == 0 || screens.size() == 1)
        return;
    if (at + 1 == screens.size())
        screen.LostFocus();
    Engine::Ref<Screen> keep = screens[at];
    screens.erase(screens.begin() + static_cast<ptrdiff_t>(at));
    screens.insert(screens.begin(), keep);
    screens.back()->GainedFocus();
}

void ScreenManager::Back(Screen& screenToRemove) {
    auto& stack = TheStack();
    size_t at = IndexOf(screenToRemove, true);
    if (at == SIZE_MAX || stack.IsRemovingScreens)
        return;
    // Whatever stands above it at each turn goes, top first, a screen a tear-down put up too.
    TakeOff(
        [at]() -> Screen* {
            // The target's place is fixed at the start: for B in A, B, C, D it is 1, so D, C and B
            // go until one screen is left.
            auto& screens = TheStack().Screens;
            return screens.size() > at ? screens.back().Get() : nullptr;
        },
        screenToRemove, Popping::Popped);
}

// Takes out this one screen and leaves those above it; it throws for a screen not on the stack,
// raises no Popped event, and a focus call follows if the top changed.
void ScreenManager::Remove(Screen& screenToRemove) {
    Require(screenToRemove);
    TakeOff({Engine::Ref<Screen>(&screenToRemove)}, screenToRemove, Popping::Quietly);
}

void ScreenManager::RemoveWithOwnScreens(Screen& screenToRemove, const Flow::Transient* owner) {
    auto& stack = TheStack();
    size_t at = IndexOf(screenToRemove, true);
    if (at == SIZE_MAX || stack.IsRemovingScreens)
        return;
    std::vector<const Flow::Transient*> own;
    for (const Flow::Transient* root : {static_cast<const Flow::Transient*>(&screenToRemove), owner})
        if (root)
            for (const auto& dependant : root->GetDependantsRecursive())
                own.push_back(dependant.Get());
    std::vector<Engine::Ref<Screen>> leaving;
    // Top first, stopping above the target, which is added last so the guard holds until it goes.
    // With A, B, C, D where D depends on B but C does not, D and B go and C gains the focus.
    for (size_t i = stack.Screens.size(); i-- > at + 1;)
        if (std::ranges::find(own, stack.Screens[i].Get()) != own.end())
            leaving.push_back(stack.Screens[i]);
    leaving.emplace_back(&screenToRemove);
    TakeOff(leaving, screenToRemove, Popping::Popped);
}

void ScreenManager::Remove(std::type_index screenType) {
    while (Screen* screen = GetScreen(screenType))
        Remove(*screen);
}

void ScreenManager::RemoveAll(Screen* exceptScreen) {
    auto& screens = TheStack().Screens;
    // The copy holds references, so the screens, exceptScreen included if it was listed, outlive
    // the clear below. The old top is also noted now, before the stack changes.
    auto snapshot = screens;
    bool wasTop = exceptScreen && !screens.empty() && screens.back().Get() == exceptScreen;
    bool wasEmpty = screens.empty();
    for (auto& screen : snapshot) {
        if (screen.Get() == exceptScreen)
            continue;
        // Deletion happens with the screen still on the stack; one that takes itself off is
        // reported, and the loop goes on over the copy.
        screen->Delete();
        if (!Owns(*screen))
            Engine::Diagnostics::Report(
                Engine::Severity::Error, "ScreenManager",
                Engine::Format(
                    "#{0}#[{1}] Error replacing all screens, {2} removed itself from stack when deleted",
                    "ScreenManager", "ScreenManager", std::string(screen->ClassName())));
    }
    screens.clear();
    if (exceptScreen) {
        screens.emplace_back(exceptScreen);
        if (!wasTop && !wasEmpty)
            exceptScreen->GainedFocus();
    }
}

void ScreenManager::ReplaceAll(Screen& screen) {
    RemoveAll();
    Add(screen);
}

bool ScreenManager::Owns(const Screen& screen) { return IndexOf(screen) != SIZE_MAX; }

bool ScreenManager::OwnsKind(std::type_index type) {
    return std::ranges::any_of(TheStack().Screens, [&](const auto& s) { return s->IsKindOf(type); });
}

Screen* ScreenManager::GetScreen(std::type_index screenType) {
    for (auto& screen : TheStack().Screens)
        if (const Screen& s = *screen; std::type_index(typeid(s)) == screenType)
            return screen.Get();
    return nullptr;
}

Screen* ScreenManager::GetScreenImplementing(std::type_index screenType) {
    for (auto& screen : TheStack().Screens)
        if (screen->IsKindOf(screenType))
            return screen.Get();
    return nullptr;
}

bool ScreenManager::OwnsPopup() {
    return std::ranges::any_of(TheStack().Screens, [](const auto& s) { return s->IsPopup(); });
}

Screen& ScreenManager::TheOne(std::type_index type, std::string_view name) {
    Screen* found = nullptr;
    // Counting goes on past the first match because two are as much an error as none.
    int count = 0;
    for (auto& screen : TheStack().Screens)
        if (screen->IsKindOf(type)) {
            found = screen.Get();
            ++count;
        }
    if (count != 1)
        throw Engine::Error(
            "[ScreenManager:] That screen either doesn't exist or there's more than one of them! " +
            std::string(name));
    return *found;
}

void ScreenManager::Reset() {
    auto& stack = TheStack();
    // Drops the references without Delete, events or focus calls; the service is deleted so its
    // tick no longer reaches HandleInput.
    stack.Screens.clear();
    stack.IsRemovingScreens = false;
    if (stack.StepService)
        stack.StepService->Delete();
    stack.StepService = nullptr;
}

void ParentToCommonContainer(Physical& physical) {
    // The common container is the canvas's second; the canvas installs the parenting.
    physical.SetCanvasParentTo(false, true);
}

} // namespace Tech::Vexel
