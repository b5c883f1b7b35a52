#pragma once

#include "activities/WordListActivityData.h"

#include "framework/scene/Physical.h"

#include "engine/core/Color.h"
#include "engine/core/Event.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Client::Layouts::Activities::DigitalActivities::MotionMatch::Physicals {
namespace MotionElement {
class MotionElementLayout;
}
} // namespace Client::Layouts::Activities::DigitalActivities::MotionMatch::Physicals

namespace Client::Activities::DigitalActivities::MotionMatch {
class MotionMatchActivity;
}

namespace Client::Activities::DigitalActivities::MotionMatch::Physicals {

/// The "+1" over a matched picture; it goes a second after it shows.
class ScoreEffect : public Tech::Vexel::CloneableWrapper<ScoreEffect, Tech::Vexel::Physical> {
public:
    explicit ScoreEffect(Tech::Vexel::Scope& scope);
    ScoreEffect(const ScoreEffect& other);
    ~ScoreEffect() override;

    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override;
    bool CanvasObject() const override { return true; }

protected:
    void PostInstantiate() override;
};

/// A picture of a row. A row is a chain: the head moves at the row's speed and every other
/// picture sits right behind the one it follows, or eases into that place while a gap closes.
class MotionElement : public Tech::Vexel::CloneableWrapper<MotionElement, Tech::Vexel::Physical> {
public:
    using Layout =
        Layouts::Activities::DigitalActivities::MotionMatch::Physicals::MotionElement::MotionElementLayout;
    using Row = std::vector<Engine::Ref<MotionElement>>;
    /// The yellow of a chosen picture, "#FFFC00".
    static constexpr uint32_t HighlightColorHex = 0xFFFC00;
    static constexpr Engine::Color HighlightColor = Engine::Color::Hex(HighlightColorHex);

    explicit MotionElement(MotionMatchActivity& activity);
    MotionElement(const MotionElement& other);
    ~MotionElement() override;

    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override;
    bool CanvasObject() const override { return true; }

    WordElement Word;
    Engine::Weak<MotionElement> Following;
    Engine::Weak<MotionElement> Follower;
    int32_t RowIndex = 0;
    /// A press of the picture's button.
    Engine::Event<MotionElement&> Clicked;

    float Width() const;
    float Height() const;
    glm::vec3 LocalPosition() const;
    void SetLocalPosition(glm::vec3 position);
    bool MovesLeft() const noexcept { return _moveLeft; }
    float GapLerp() const noexcept { return _gapLerp; }

    void Initialise(bool slideLeft, float targetX, float startY, int32_t row);
    /// With a lead, right behind it from now on; with none, the row's head at full speed.
    void Follow(MotionElement* lead);
    glm::vec3 FindTargetPosition() const;
    /// Right behind the lead, or as a head just inside the edge it moves toward.
    void SnapToTarget();
    void Move(float seconds);
    bool ReachTarget() const;
    void CloseGap() { _gapLerp = 0; }
    void SetWord(const WordElement& word);
    void SetHighlight(bool on);
    bool Highlighted() const noexcept { return _highlighted; }
    /// One frame of every row; a picture that passes its exit joins the back of its row and
    /// leaves the selection.
    /// A press of the button raises Clicked.
    void HandleButtonClick();
    static void MoveAll(std::map<int32_t, Row>& rows, std::vector<Engine::Ref<MotionElement>>& selected,
                        float seconds);

protected:
    void PostInstantiate() override;

private:
    Engine::Weak<MotionMatchActivity> _activity;
    std::shared_ptr<Layout> _layout;
    bool _moveLeft = true;
    float _targetX = 0;
    float _startY = 0;
    float _gapLerp = 1;
    bool _highlighted = false;
};

} // namespace Client::Activities::DigitalActivities::MotionMatch::Physicals
