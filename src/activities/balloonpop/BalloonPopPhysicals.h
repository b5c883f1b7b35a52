#pragma once

#include "framework/scene/Physical2D.h"

#include "engine/core/Color.h"
#include "engine/core/Event.h"

#include <memory>

namespace Client::Layouts::Activities::BalloonPop::Physicals::BalloonSprite {
class BalloonSpriteLayout;
}
namespace Client::Activities::DigitalActivities::Common::Physicals {
class VocabPhysical;
}
namespace GameWorld::Learning::Assets {
class WordAssets;
}

namespace Client::Activities::Activities2D::BalloonPop::Physicals {

/// A balloon with a word's picture that floats up by its template's own animation. A tap
/// bursts it, shows a +1, says the word and raises BalloonPopped, once: a tap on its burst does
/// nothing. It goes a second later, or ten seconds after it appeared when nobody popped it.
class BalloonPhysical : public Tech::Vexel::CloneableWrapper<BalloonPhysical, Tech::Vexel::Physical2D> {
public:
    explicit BalloonPhysical(Tech::Vexel::Scope& scope);
    BalloonPhysical(const BalloonPhysical& other);
    ~BalloonPhysical() override;

    Engine::Event<> BalloonPopped;

    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override;
    void SetBalloonColour(Engine::Color colour);
    /// The word's picture rides on the balloon; taps go to the balloon, not to it.
    void SetVocabPhysical(Engine::Ref<DigitalActivities::Common::Physicals::VocabPhysical> picture,
                          const GameWorld::Learning::Assets::WordAssets* word);
    void BringSuccessToFront();
    /// The place on the balloon's body where the word's picture rides; none before instantiation.
    Engine::SceneObject* LearningObjectPlaceHolder() const;
    void OnBalloonPopped() { BalloonPopped.Raise(); }
    bool Popped() const noexcept { return _popped; }
    Engine::Color Colour() const noexcept { return _colour; }
    const Engine::Ref<DigitalActivities::Common::Physicals::VocabPhysical>& Picture() const noexcept {
        return _picture;
    }

protected:
    void PostInstantiate() override;
    void OnMouseDown() override;

private:
    Tech::Flow::Routine DeleteAfter(float seconds);

    std::shared_ptr<Layouts::Activities::BalloonPop::Physicals::BalloonSprite::BalloonSpriteLayout> _layout;
    Engine::Ref<DigitalActivities::Common::Physicals::VocabPhysical> _picture;
    Engine::Color _colour = Engine::Color::White();
    bool _popped = false;
};

/// The sky behind the balloons: a tap on it raises BackgroundClicked.
class ClickableBackgroundPhysical
    : public Tech::Vexel::CloneableWrapper<ClickableBackgroundPhysical, Tech::Vexel::Physical2D> {
public:
    explicit ClickableBackgroundPhysical(Tech::Vexel::Scope& scope);
    ClickableBackgroundPhysical(const ClickableBackgroundPhysical& other);

    Engine::Event<> BackgroundClicked;

    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override;
    void OnBackgroundClicked() { BackgroundClicked.Raise(); }

protected:
    void PostInstantiate() override;
    void OnMouseDown() override;
};

} // namespace Client::Activities::Activities2D::BalloonPop::Physicals
