#pragma once

#include "activities/PhonicsWordListActivityData.h"

#include "framework/assets/AssetKey.h"
#include "framework/flow/Routine.h"
#include "framework/scene/Physical2D.h"

#include "engine/core/Event.h"

#include <glm/vec3.hpp>

#include <memory>
#include <string>

namespace Engine {
class Sprite;
}
namespace Engine::Sound {
class AudioClip;
}
namespace Client::Layouts::Activities::DigitalActivities::SoundMatch::Physicals {
namespace SoundMatchCard {
class SoundMatchCardLayout;
}
namespace ResultsCard {
class ResultsCardLayout;
}
} // namespace Client::Layouts::Activities::DigitalActivities::SoundMatch::Physicals

namespace Client::Activities::DigitalActivities::SoundMatch {
class SoundMatchActivity;
}

namespace Client::Activities::DigitalActivities::SoundMatch::Physicals {

/// A card of the board: face down its back, face up a grapheme (or, on the final grid, a word's
/// picture and text). Tapped, it turns over and tells the game; it turns by spinning about its
/// upright axis, the back brought in front of the faces or behind them half-way.
class SoundMatchCard : public Tech::Vexel::CloneableWrapper<SoundMatchCard, Tech::Vexel::Physical2D> {
public:
    using Layout =
        Layouts::Activities::DigitalActivities::SoundMatch::Physicals::SoundMatchCard::SoundMatchCardLayout;

    static constexpr float TotalSpinTime = 0.5f;
    static constexpr float HalfSpinTime = 0.25f;
    static constexpr float ShrinkTime = 0.5f;
    static constexpr float ClickScale = 0.9f;
    static constexpr float ClickTime = 0.1f;
    static constexpr float PulseScale = 1.05f;
    static constexpr float PulseTime = 0.2f;
    static constexpr float PulseDelay = 0.8f;

    SoundMatchCard(Tech::Vexel::Scope& scope, SoundMatchActivity& activity);
    SoundMatchCard(const SoundMatchCard& other);
    ~SoundMatchCard() override;

    PhonicsWordListActivityData::WordWithPhonic CurriculumWord;
    Engine::Event<SoundMatchCard&> OnClick;

    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override;

    void SetAsGrapheme(PhonicsWordListActivityData::WordWithPhonic word,
                       Engine::Ref<Engine::Sound::AudioClip> phonicAudio);
    void SetAsWord(Engine::Ref<Engine::Sprite> sprite, const std::string& text,
                   Engine::Ref<Engine::Sound::AudioClip> wordAudio);
    void DisableCard(bool disable);
    bool Enabled() const;
    /// Face up; false while face down or turning down.
    bool Showing() const noexcept { return _showing; }
    bool Turning() const;
    std::string Grapheme() const;
    /// The tap: turns the card over unless it is turning or the game holds taps.
    void Clicked();
    void ShowCard(bool show, bool pulse);
    Engine::Ref<Tech::Flow::Transient> Turn() const { return _spinTransient; }
    Tech::Flow::Routine GrowCard();
    void ShrinkCard();
    void SetCenter();
    void ScaleFinalImage();
    Tech::Flow::Routine PlayWordAudio();

protected:
    void PostInstantiate() override;

private:
    Tech::Flow::Routine Spin(bool show, bool pulse);
    Tech::Flow::Routine Pulse();
    void Press(float scale);
    void PutBackOnTop(bool onTop);

    Engine::Weak<SoundMatchActivity> _activity;
    std::shared_ptr<Layout> _layout;
    Engine::Ref<Tech::Flow::Transient> _spinTransient;
    Engine::Ref<Tech::Flow::Transient> _scaleTransient;
    Engine::Ref<Engine::Sound::AudioClip> _phonicAudio;
    Engine::Ref<Engine::Sound::AudioClip> _wordAudio;
    bool _showing = false;
};

/// The card of a found pair: the picture and the word of a word with that grapheme, which spins
/// in from off the board to its centre, says the word and spins away again.
class ResultsCard : public Tech::Vexel::CloneableWrapper<ResultsCard, Tech::Vexel::Physical2D> {
public:
    using Layout =
        Layouts::Activities::DigitalActivities::SoundMatch::Physicals::ResultsCard::ResultsCardLayout;

    static constexpr float SpinDistance = 10.0f;
    static constexpr float SpinTime = 1.0f;
    static constexpr float SpinCount = 3.0f;

    explicit ResultsCard(Tech::Vexel::Scope& scope);
    ResultsCard(const ResultsCard& other);
    ~ResultsCard() override;

    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override;

    /// Its place now is the centre it spins to; it waits off the board.
    void SetCenterAndHide();
    void SetDetails(Engine::Ref<Engine::Sprite> sprite, const std::string& text,
                    Engine::Ref<Engine::Sound::AudioClip> wordAudio);
    std::string Word() const;
    /// At its centre, not spinning.
    bool Centred() const;
    Tech::Flow::Routine SpinIn();
    void SpinOut();

protected:
    void PostInstantiate() override;

private:
    glm::vec3 RandomOffset() const;

    std::shared_ptr<Layout> _layout;
    glm::vec3 _centerPoint{0};
    Engine::Ref<Engine::Sound::AudioClip> _wordAudio;
};

} // namespace Client::Activities::DigitalActivities::SoundMatch::Physicals
