#pragma once

#include "screens/overlay/CommonUI.h"

#include <functional>

namespace Client {
struct Animation;
}
namespace Client::Layouts::Screens::Common::Crown {
class CrownLayout;
}

namespace Client::Screens::Common {

/// One crown of the overlay: a ring that fills with progression points, and that flies up above
/// the avatar's head to fill while the child watches.
class CrownXP : public Tech::Vexel::CloneableWrapper<CrownXP, Tech::Vexel::Physical> {
public:
    explicit CrownXP(Tech::Vexel::Scope& scope) : CloneableWrapper(scope) {}
    CrownXP(const CrownXP& other);
    ~CrownXP() override;

    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override;
    bool CanvasObject() const override { return true; }

    void SetFill(float from, float to, int32_t effectSize);
    /// Applies the fill; the animated fill's tween, or none.
    Engine::Ref<Tech::Flow::Transient> Fill(bool animated);
    Engine::Ref<Tech::Flow::Transient> Enter();
    Engine::Ref<Tech::Flow::Transient> Exit();
    void SetToLayout(Engine::SceneObject& slot);

    float FillAmount() const;
    int32_t EffectSize() const noexcept { return _effectSize; }
    bool IsMounting() const noexcept { return _isMounting; }
    float XpTo() const noexcept { return _xpTo; }
    /// The animator state the crown shows now (one of its own "Crown2..." states), or empty.
    std::string CurrentState() const;

protected:
    void PostInstantiate() override;
    void Step() override;

private:
    /// Plays the state on the crown's animator; the length of its clip in seconds, which the
    /// flight or the fill it goes with takes too.
    float PlayState(const Client::Animation& state);

    std::unique_ptr<Client::Layouts::Screens::Common::Crown::CrownLayout> _layout;
    float _xpFrom = 0, _xpTo = 0;
    int32_t _effectSize = 0;
    bool _isMounting = false;
    Engine::Weak<Engine::SceneObject> _ui;
    Engine::Weak<Engine::SceneObject> _globalParent;
};

/// The up to three crowns of the home overlay and the points that fill each one.
class CommonUICrowns {
public:
    static constexpr int32_t MaxCrown = 3;
    static constexpr int32_t CrownThreshold() { return 25; }
    static constexpr int32_t HoldMilliseconds = 4000;

    explicit CommonUICrowns(CommonUI& ui);

    void InstantiateCrowns(const CommonUI::Layout& layout);
    void UpdateCrowns(float unitProgression);
    Tech::Flow::Routine RunCrownSequence(int32_t initialProgression, int32_t deltaProgression,
                                         std::function<void()> OnIncrease,
                                         std::function<void()> OnIncreasePost);
    const std::vector<Engine::Ref<CrownXP>>& Crowns() const noexcept { return _crowns; }

    /// The walk over crowns of 25, 25, 26, 26... points.
    static int32_t CrownsFull(int32_t points);
    static int32_t PointsToFillCurrentCrown(int32_t points);
    static std::pair<float, float> CrownFill(int32_t initial, int32_t add);

private:
    Engine::Weak<CommonUI> _ui;
    Engine::Ref<CrownXP> _master;
    std::vector<Engine::Ref<CrownXP>> _crowns;
};

} // namespace Client::Screens::Common
