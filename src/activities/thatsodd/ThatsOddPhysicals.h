#pragma once

#include "framework/scene/Physical2D.h"

#include "engine/core/Event.h"

#include <memory>
#include <vector>

namespace Engine {
class Sprite;
}
namespace Client::Layouts::Activities::DigitalActivities::ThatsOdd::Physicals::DraggableAnswer {
class DraggableAnswerLayout;
}

namespace Client::Activities::DigitalActivities::ThatsOdd {
struct RoundAssetData;
}

namespace Client::Activities::DigitalActivities::ThatsOdd::Physicals {

/// A picture of a round: it fades in, may be picked up while ready, glides back to the middle of
/// its holder or into the socket, and can ring itself; in a round's record it is never picked up.
class DraggableAnswer : public Tech::Vexel::CloneableWrapper<DraggableAnswer, Tech::Vexel::Physical2D> {
public:
    using Layout =
        Layouts::Activities::DigitalActivities::ThatsOdd::Physicals::DraggableAnswer::DraggableAnswerLayout;

    explicit DraggableAnswer(Tech::Vexel::Scope& scope);
    DraggableAnswer(const DraggableAnswer& other);
    ~DraggableAnswer() override;

    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override;
    bool CanvasObject() const override { return true; }

    /// The odd one of its round.
    bool Correct = false;
    Engine::Event<DraggableAnswer&> DragStarted;
    bool Draggable() const noexcept { return _draggable && _readyToDrag; }

    void Initialise(Engine::Ref<Engine::Sprite> sprite, bool draggable);
    void SetAlpha(float alpha);
    Engine::Ref<Tech::Flow::Transient> FadeTo(float target);
    Tech::Flow::Routine Show();
    Tech::Flow::Routine Hide();
    void ShowCircle();
    /// Back to the middle of its holder, then ready again.
    Tech::Flow::Routine ResetPosition();
    void Submit(glm::vec3 worldPosition);
    float CircleFill() const;

protected:
    void PostInstantiate() override;

private:
    void OnPointerDown();

    std::shared_ptr<Layout> _layout;
    bool _draggable = false;
    bool _readyToDrag = false;
};

/// A finished round in the row of previous rounds: its pictures, small, the odd one ringed.
class RoundResult : public Tech::Vexel::CloneableWrapper<RoundResult, Tech::Vexel::Physical2D> {
public:
    RoundResult(Tech::Vexel::Scope& scope, Engine::Ref<DraggableAnswer> answerMaster);
    RoundResult(const RoundResult& other);
    ~RoundResult() override;

    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override;
    bool CanvasObject() const override { return true; }

    void Initialise(const RoundAssetData& data);
    Tech::Flow::Routine Show();
    const std::vector<Engine::Ref<DraggableAnswer>>& Answers() const noexcept { return _answers; }

private:
    Engine::Ref<DraggableAnswer> _draggableAnswerMaster;
    std::vector<Engine::Ref<DraggableAnswer>> _answers;
};

} // namespace Client::Activities::DigitalActivities::ThatsOdd::Physicals
