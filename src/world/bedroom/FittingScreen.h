#pragma once

#include "avatar/OutfitData.h"

#include "app/services/Overlay.h"

#include "framework/scene/Screen.h"

#include <memory>
#include <optional>
#include <set>
#include <string_view>
#include <vector>

namespace Client::Layouts::World::UI::FittingScreen {
class FittingScreenLayout;
}

namespace Engine::UI {
class Button;
}

namespace Tech::Flow {
class Coroutine;
}

namespace Client {
struct Animation;
}

namespace Client::CharacterCustomization {

enum class FittingScreenMode { Customization = 0, NpcDebug = 1 };

/// The wardrobe's panel on the canvas.
class FittingPanel : public Tech::Vexel::Physical {
public:
    using Physical::Physical;
    ~FittingPanel() override;
    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override;
    bool CanvasObject() const override { return true; }
    std::unique_ptr<Layouts::World::UI::FittingScreen::FittingScreenLayout> Layout;

protected:
    void PostInstantiate() override;
};

/// The wardrobe: every garment of the catalogue the child's body can wear, on cards with their
/// prices. A tap on a garment the child has dresses the child in it; one the child has not is
/// bought first when the coins are enough. The cross closes it: the child shows off the new look
/// with a little dance, and the wardrobe goes once that is over.
class FittingScreen : public Tech::Vexel::ScreenKind<FittingScreen, Tech::Vexel::Screen> {
public:
    struct Item {
        const OutfitData* Data = nullptr;
        Engine::Weak<Engine::UI::Button> Button;
    };

    /// The longest the wardrobe waits for the child's dance on leaving.
    static constexpr float CostumeAtMostSeconds = 4.0f;

    explicit FittingScreen(FittingScreenMode mode);

    /// Lets the bedroom open the wardrobe and has the wardrobe in the room answer taps.
    static void Install();
    /// The overlay's display mode to give back when the open wardrobe closes (the overlay is
    /// hidden while it is open); a lesson that ends meanwhile may change it.
    static OverlayMode& NextDisplayMode();
    /// Raised when the child's look changed; what dresses the avatar listens.
    static Engine::Event<>& LookChanged();
    /// Whether the child owns a garment: free ones always, others once bought (kept by the
    /// account's owned outfits, so a purchase outlives the run).
    static bool Owns(const OutfitData& item);
    /// The state of the wardrobe's animator that trying a garment on plays: the hat's own turn
    /// that its catalogue row names, or the look at the part of the outfit it dresses. Null for
    /// a hat whose row names no state the animator has.
    static const Animation* TryOnState(const OutfitData& item);
    /// The first of comma-separated state names ("Hats_Straw") that the wardrobe's animator
    /// has, or null.
    static const Animation* WardrobeState(std::string_view names);
    /// The picture of a garment, by its type and shelf: its card's here, and the mystery box's
    /// when the box holds it.
    static std::string PictureOf(const OutfitData& item);

    FittingScreenMode Mode() const noexcept { return _mode; }
    const std::vector<Item>& Items() const noexcept { return _items; }
    bool IsOwned(const OutfitData& item) const;
    bool IsWorn(const OutfitData& item) const;
    int32_t Coins() const;
    /// A tap on a garment's card.
    void Choose(const OutfitData& item);
    void Close();
    const std::string& Message() const noexcept { return _message; }

protected:
    void CreatePhysicals() override;
    void PostLoad() override;
    bool ShouldShowLoadingIcon() const override { return false; }

private:
    void Refresh();
    void Say(std::string message);
    /// Puts the wardrobe's animator on the child while the wardrobe is open.
    void DressTheChild();
    /// Whether it played: only once the wardrobe's animator is on the child.
    bool PlayOnTheChild(const Animation& state);
    /// Leaves once the child's dance in the costume is over, or at most after a while.
    Tech::Flow::Routine LeaveAfterTheCostume();
    /// Once the wardrobe is gone, however it went, the child's own animator comes back at once:
    /// the child walks and uses things only at rest in it.
    void GiveBackTheChild();
    /// Draws the room only beside the wardrobe's backdrop, so the child, in the middle of the
    /// camera's view, stands in sight of the cards; again after each change of the screen's
    /// shape, and the whole view again once the wardrobe goes or leaves the child to dance.
    void KeepTheChildInSight();
    void GiveBackTheView();

    FittingScreenMode _mode;
    Engine::Ref<FittingPanel> _panel;
    std::vector<Item> _items;
    std::string _message;
    bool _closing = false;
    /// The push of the wardrobe's animator onto the child, and the child's animator depth once it is on.
    Engine::Ref<Tech::Flow::Coroutine> _dressing;
    size_t _dressedDepth = 0;
    /// The narrowed view of the room while the panel shows, and the watch on the screen's shape.
    Engine::Ref<Tech::Flow::Transient> _roomView;
    std::optional<Engine::Subscription> _shapeChanged;
};

} // namespace Client::CharacterCustomization
