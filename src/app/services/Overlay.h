#pragma once

#include "framework/general/Seam.h"

#include <cstdint>

namespace Client {

/// What the common overlay shows: the world's buttons with or without their bottom row, a game's
/// own buttons (its pause among them), or nothing.
enum class OverlayMode : int32_t { Main = 0, MainWithoutBottom = 1, InGame = 2, Hidden = 3 };

/// How a switch of the overlay's mode is made.
struct OverlaySwitch {
    /// Whether the shown coins and stars are read again.
    bool UpdateStats = true;
    /// Whether the switch makes no sound.
    bool Mute = false;
    /// Whether the world's buttons come back even while the intro runs.
    bool Force = false;
    /// While a game plays the child can always leave it: hiding the overlay then keeps the game's
    /// buttons. The run's own end and the end of play let them go.
    bool KeepGameButtons = true;
};

/// The common overlay, which the screens own and the world, the games and the end of play switch.
/// The null form has no overlay: it is hidden and a switch does nothing.
class Overlay : public Tech::General::Seam<Overlay> {
public:
    virtual OverlayMode Mode() const { return OverlayMode::Hidden; }
    virtual void SetMode(OverlayMode mode, OverlaySwitch how = {}) {}
    /// Whether a screen keeps the overlay to itself (the open wardrobe): whoever would give the
    /// overlay back leaves that to the screen.
    virtual bool HeldByScreen() const { return false; }
    /// Whether the game's menu button takes presses: a recording switches it off meanwhile.
    virtual void SetMenuButtonInteractable(bool interactable) {}

    /// A game's buttons, the way out among them, unless they show already.
    void ShowInGame() {
        if (Mode() != OverlayMode::InGame)
            SetMode(OverlayMode::InGame, {.Mute = true, .Force = true});
    }
};

} // namespace Client
