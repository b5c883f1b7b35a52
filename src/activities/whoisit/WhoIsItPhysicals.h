#pragma once

#include "framework/scene/Physical.h"
#include "framework/scene/Physical2D.h"

#include "engine/core/Color.h"
#include "engine/core/Event.h"

#include <functional>
#include <memory>

namespace Engine {
class Sprite;
}
namespace Client::Layouts::Activities::DigitalActivities::WhoIsIt::Physicals {
namespace ClueButton {
class ClueButtonLayout;
}
namespace WhoIsItOption {
class WhoIsItOptionLayout;
}
} // namespace Client::Layouts::Activities::DigitalActivities::WhoIsIt::Physicals

namespace Client::Activities::Activities2D::WhoIsIt {

/// A clue's button: the garment's picture on a coloured background that says how the clue
/// went in the review. A press hears the clue again.
class ClueButton : public Tech::Vexel::CloneableWrapper<ClueButton, Tech::Vexel::Physical> {
public:
    explicit ClueButton(Tech::Vexel::Scope& scope);
    ClueButton(const ClueButton& other);
    ~ClueButton() override;

    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override;
    void SetBackgroundImage(Engine::Ref<Engine::Sprite> sprite);
    /// The background shown now, none before the game sets one.
    Engine::Sprite* BackgroundImage() const;
    void SetForegroundImage(Engine::Ref<Engine::Sprite> sprite);
    bool Interactable() const;
    void SetInteractable(bool interactable);
    /// Every earlier handler goes: a press calls this one alone.
    void SetButtonClickEvent(std::function<void()> action);

protected:
    void PostInstantiate() override;

private:
    std::shared_ptr<Layouts::Activities::DigitalActivities::WhoIsIt::Physicals::ClueButton::ClueButtonLayout>
        _layout;
};

/// A character to choose: its picture, a press that the game judges, a cross over it while it
/// is crossed out, and a fade once it has gone for good.
class WhoIsItOption : public Tech::Vexel::CloneableWrapper<WhoIsItOption, Tech::Vexel::Physical2D> {
public:
    explicit WhoIsItOption(Tech::Vexel::Scope& scope);
    WhoIsItOption(const WhoIsItOption& other);
    ~WhoIsItOption() override;

    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override;

    /// Raised by a press while the character can be pressed.
    Engine::Event<> Pressed;

    void SetSprite(Engine::Ref<Engine::Sprite> sprite);
    /// Greyed with the cross over it, or back in colour.
    void MarkAsWrong(bool wrong);
    bool IsMarkedWrong() const noexcept { return _isWrong; }
    /// At each new clue: a character that is out goes for good (it fades and takes no more
    /// presses); one still in stays open. Once locked it stays locked.
    void TryLock(bool alive);
    bool IsLocked() const noexcept { return _locked; }
    /// No picture, no cross and no button: the gap in the back row.
    void Hide();
    void SetColor(Engine::Color colour);
    bool Interactable() const;

    static constexpr Engine::Color WrongColour{0.5f, 0.5f, 0.5f, 1};

protected:
    void PostInstantiate() override;

private:
    bool _isWrong = false;
    bool _locked = false;
    std::shared_ptr<
        Layouts::Activities::DigitalActivities::WhoIsIt::Physicals::WhoIsItOption::WhoIsItOptionLayout>
        _layout;
};

} // namespace Client::Activities::Activities2D::WhoIsIt
