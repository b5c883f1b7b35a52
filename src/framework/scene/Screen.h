#pragma once

#include "framework/scene/Physical.h"
#include "framework/scene/Scope.h"

#include <typeindex>
#include <vector>

namespace Tech::Vexel {

/// A scope shown on the screen stack, which can hold the input focus. It must be on the stack
/// by the time its loading routine takes its first step.
class Screen : public Scope {
public:
    Engine::Event<Screen&> LosingFocus;
    Engine::Event<Screen&> GainingFocus;
    Engine::Event<> HandlingInput;

    virtual bool IsFullScreen() const { return false; }
    virtual bool IsPopup() const { return false; }
    virtual void HandleInput() { HandlingInput.Raise(); }
    virtual void LostFocus() { LosingFocus.Raise(*this); }
    virtual void GainedFocus() { GainingFocus.Raise(*this); }
    /// Whether this screen is a `type` or derives from it (classes or interfaces alike).
    virtual bool IsKindOf(std::type_index type) const { return type == std::type_index(typeid(Screen)); }

protected:
    Screen() : Scope(false) {}
    virtual bool ManagerCheck() const { return true; }
    Flow::Routine LoadAllContent() override;

private:
    Flow::Routine ScopeLoading() { return Scope::LoadAllContent(); }
};

/// Gives a screen subclass its kind test: `class Map : public ScreenKind<Map, Screen>`.
template <class Derived, class Base>
class ScreenKind : public Base {
public:
    using Base::Base;
    bool IsKindOf(std::type_index type) const override {
        return type == std::type_index(typeid(Derived)) || Base::IsKindOf(type);
    }
};

/// The wrapper of a popup screen.
class PopupPhysical : public Physical {
public:
    explicit PopupPhysical(Scope& scope) : Physical(scope) {}
    bool IsKindOf(std::type_index type) const override {
        return type == std::type_index(typeid(PopupPhysical)) || Physical::IsKindOf(type);
    }
};

/// The static screen stack; its top screen has the focus and alone handles input.
class ScreenManager {
public:
    static Engine::Event<>& OnScreenPushed();
    static Engine::Event<Screen&>& OnScreenPushedWithScreen();
    static Engine::Event<>& OnScreenPopped();

    static Screen* Current();
    static int Count();
    static const std::vector<Engine::Ref<Screen>>& Screens();
    /// Creates the stack's frame-step service.
    static void Initialize();

    template <class T>
    static T& Overlay(T& screen) {
        OverlayScreen(screen);
        return screen;
    }
    template <class T>
    static T& Underlay(T& screen) {
        UnderlayScreen(screen, std::type_index(typeid(T)));
        return screen;
    }
    static void BringToFront(Screen& screen);
    static void SendToBack(Screen& screen);
    static void Back(Screen& screenToRemove);
    template <class T>
    static void Back() {
        Back(TheOne(typeid(T), Engine::ShortTypeName(typeid(T))));
    }
    static void Remove(Screen& screenToRemove);
    /// Takes `screen` off the stack with those of the screens above it that are its own or
    /// `owner`'s (their dependants, however deep), top first, as Back does; the other screens
    /// above it (another run's, a grown-up's gate) keep their places and their focus.
    static void RemoveWithOwnScreens(Screen& screen, const Flow::Transient* owner = nullptr);
    static void Remove(std::type_index screenType);
    static void RemoveAll(Screen* exceptScreen = nullptr);
    static void ReplaceAll(Screen& screen);
    static bool Owns(const Screen& screen);
    template <class T>
    static bool Owns() {
        return OwnsKind(typeid(T));
    }
    template <class T>
    static bool CurrentIs() {
        return Current() && Current()->IsKindOf(typeid(T));
    }
    static Screen* GetScreen(std::type_index screenType);
    template <class T>
    static T* GetScreen() {
        return static_cast<T*>(GetScreen(typeid(T)));
    }
    static Screen* GetScreenImplementing(std::type_index screenType);
    static bool OwnsPopup();
    /// Empties the stack without deleting anything (restart, tests).
    static void Reset();

private:
    static void Add(Screen& screen, int index = -1);
    static void OverlayScreen(Screen& screen);
    static void UnderlayScreen(Screen& screen, std::type_index staticType);
    static bool OwnsKind(std::type_index type);
    static Screen& TheOne(std::type_index type, std::string_view name);
};

/// A screen of one wrapper of class T placed on the canvas; when the wrapper is deleted the
/// screen goes back, with every screen above it.
template <class T>
class GenericScreen : public ScreenKind<GenericScreen<T>, Screen> {
public:
    explicit GenericScreen(bool isCommonUIScreen = false, bool shouldShowLoadingIcon = false,
                           bool doManagerCheck = true)
        : IsCommonUIScreen(isCommonUIScreen), DoManagerCheck(doManagerCheck),
          _shouldShowLoadingIcon(shouldShowLoadingIcon) {}

    Engine::Event<> Instantiated;
    bool IsCommonUIScreen;
    bool DoManagerCheck;

    T* GetPhysical() const { return _physical.Get(); }
    bool IsPopup() const override { return _physical && _physical->IsKindOf(typeid(PopupPhysical)); }
    std::string ToString() const override { return std::string(Engine::ShortTypeName(typeid(T))); }

protected:
    bool ShouldShowLoadingIcon() const override { return _shouldShowLoadingIcon; }
    bool ManagerCheck() const override { return DoManagerCheck; }
    void CreatePhysicals() override {
        _physical = Engine::New<T>(static_cast<Scope&>(*this));
        _physical->Deleted.Add(this, [this](Flow::Transient&) { ScreenManager::Back(*this); });
    }
    void PostLoad() override {
        if (!_physical->IsInstatiated())
            _physical->Instantiate();
        _physical->SetCanvasAsParent();
        if (IsCommonUIScreen)
            CanvasParentCommon(*_physical);
        Instantiated.Raise();
    }

private:
    static void CanvasParentCommon(Physical& physical);
    Engine::Ref<T> _physical;
    bool _shouldShowLoadingIcon;
};

/// Parents a wrapper under the canvas's common interface container, keeping its world pose.
void ParentToCommonContainer(Physical& physical);

template <class T>
void GenericScreen<T>::CanvasParentCommon(Physical& physical) {
    ParentToCommonContainer(physical);
}

} // namespace Tech::Vexel
