#pragma once

#include "framework/scene/Physical.h"

#include "engine/core/Event.h"

#include <memory>

namespace Engine {
class Sprite;
}
namespace Engine::Sound {
class AudioClip;
}
namespace Client::Layouts::Activities::DigitalActivities::ScoreMore::Physicals::ScoreMoreChoice {
class ScoreMoreChoiceLayout;
}

namespace Client::Activities::DigitalActivities::ScoreMore::Physicals {

/// One picture of a round: a press reports the choice and then says its own word.
class ScoreMoreChoice : public Tech::Vexel::CloneableWrapper<ScoreMoreChoice, Tech::Vexel::Physical> {
public:
    using Layout =
        Layouts::Activities::DigitalActivities::ScoreMore::Physicals::ScoreMoreChoice::ScoreMoreChoiceLayout;

    explicit ScoreMoreChoice(Tech::Vexel::Scope& scope);
    ScoreMoreChoice(const ScoreMoreChoice& other);
    ~ScoreMoreChoice() override;

    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override;
    bool CanvasObject() const override { return true; }

    /// Whether the choice shows the round's word.
    bool IsCorrect() const noexcept { return _isCorrect; }
    Engine::Event<ScoreMoreChoice&> OnClick;

    void SetDetails(Engine::Ref<Engine::Sprite> sprite, Engine::Ref<Engine::Sound::AudioClip> sound,
                    bool isCorrect);
    /// What a press of the button does.
    void ChoiceClicked();
    const Layout* GetLayout() const noexcept { return _layout.get(); }

protected:
    void PostInstantiate() override;

private:
    std::shared_ptr<Layout> _layout;
    Engine::Ref<Engine::Sound::AudioClip> _sound;
    bool _isCorrect = false;
};

} // namespace Client::Activities::DigitalActivities::ScoreMore::Physicals
