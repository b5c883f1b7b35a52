#pragma once

#include "activities/flashphonics/FlashPhonicsRules.h"

#include "framework/scene/Physical.h"
#include "framework/scene/Physical2D.h"

#include "engine/core/Color.h"

#include <functional>
#include <memory>
#include <string>

namespace Engine {
class SceneObject;
class Sprite;
} // namespace Engine
namespace Engine::Sound {
class AudioClip;
}
namespace Tech::Flow {
class Timer;
}
namespace Orvane::Curriculum::Data::Objects {
class CurriculumPhonic;
}
namespace Client::Layouts::Activities::DigitalActivities::PhonicsGrid::UIs {
namespace PhonicGrid {
class PhonicGridLayout;
}
namespace PhonicElement {
class PhonicElementLayout;
}
namespace SplashScreen {
class SplashScreenLayout;
}
} // namespace Client::Layouts::Activities::DigitalActivities::PhonicsGrid::UIs

namespace Client::Activities::Activities2D::FlashPhonics::UIs {

/// One cell of the board; a tile stands on it while it is occupied.
class PhonicGrid : public Tech::Vexel::CloneableWrapper<PhonicGrid, Tech::Vexel::Physical2D> {
public:
    explicit PhonicGrid(Tech::Vexel::Scope& scope);
    PhonicGrid(const PhonicGrid& other);
    ~PhonicGrid() override;

    bool Occupy = false;
    /// The cell's place on the board, row after row.
    int32_t Index = -1;

    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override;
    /// The cell's width and height in world units, as its template sizes it.
    float Size() const;

protected:
    void PostInstantiate() override;

private:
    std::shared_ptr<Layouts::Activities::DigitalActivities::PhonicsGrid::UIs::PhonicGrid::PhonicGridLayout>
        _layout;
};

/// A tile of the board: the focus grapheme's letters, a picture of the focus word, or the
/// letters of the distraction. A press says its sound and asks the judge; a right one jumps
/// away, a wrong one and one whose time is up shrink away. It counts once.
class PhonicPhysical : public Tech::Vexel::CloneableWrapper<PhonicPhysical, Tech::Vexel::Physical2D> {
public:
    using PhonicRef = Engine::Ref<Orvane::Curriculum::Data::Objects::CurriculumPhonic>;

    explicit PhonicPhysical(Tech::Vexel::Scope& scope);
    PhonicPhysical(const PhonicPhysical& other);
    ~PhonicPhysical() override;

    /// The main loop's judge: true scores, false costs a life.
    std::function<bool(PhonicPhysical&)> DetermineCorrectnessFunc;
    /// What a press plays: the word for a picture, the phoneme for letters.
    std::function<void(Engine::Ref<Engine::Sound::AudioClip>)> PlaySound;
    PhonicRef Phonic;
    PhonicElementType Type = PhonicElementType::Letter;
    /// The cell the tile stands on.
    int32_t Cell = -1;

    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override;
    /// Shows the letters or the picture and leaves after `lifetime` seconds.
    void SetLearningData(PhonicRef phonic, Engine::Ref<Engine::Sprite> picture,
                         Engine::Ref<Engine::Sound::AudioClip> phonemeAudio,
                         Engine::Ref<Engine::Sound::AudioClip> wordAudio, PhonicElementType type,
                         float lifetime, Engine::Color colour);
    /// A right press: the jump, then the tile goes.
    void Tap();
    /// Time up or a wrong press: it shrinks away, then goes; presses are ignored from now on.
    void Exit();
    bool DidTapOrExit() const noexcept { return _didTapOrExit; }
    const std::string& ShownText() const noexcept { return _shownText; }
    /// A press, as the 2D input or the autoplay sends it.
    void Press();

protected:
    void PostInstantiate() override;
    void OnMouseDown() override;

private:
    void PlayAndDelete(const std::string& state);

    std::shared_ptr<
        Layouts::Activities::DigitalActivities::PhonicsGrid::UIs::PhonicElement::PhonicElementLayout>
        _layout;
    Engine::Ref<Engine::Sprite> _picture;
    Engine::Ref<Engine::Sound::AudioClip> _phonemeAudio, _wordAudio;
    Engine::Ref<Tech::Flow::Timer> _lifetime;
    std::string _shownText;
    bool _didTapOrExit = false;
};

/// The page before the minute starts: the game's name, up to three of the lesson's sounds and
/// the button that begins, which deletes the page.
class SplashScreen : public Tech::Vexel::CloneableWrapper<SplashScreen, Tech::Vexel::Physical> {
public:
    explicit SplashScreen(Tech::Vexel::Scope& scope);
    SplashScreen(const SplashScreen& other);
    ~SplashScreen() override;

    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override;
    bool CanvasObject() const override { return true; }

    std::string Title() const;
    void SetTitle(const std::string& title);
    /// The letters of the box 0, 1 or 2; a box without letters is hidden.
    std::string Letter(int box) const;
    void SetLetter(int box, const std::string& letters);
    /// The button's press, as the child or the autoplay gives it.
    void Begin();
    /// The button's object; none before the page is shown.
    Engine::SceneObject* ButtonObject() const;

protected:
    void PostInstantiate() override;

private:
    std::shared_ptr<
        Layouts::Activities::DigitalActivities::PhonicsGrid::UIs::SplashScreen::SplashScreenLayout>
        _layout;
};

} // namespace Client::Activities::Activities2D::FlashPhonics::UIs
