#pragma once

#include "activities/countingsheep/AnimalType.h"

#include "app/animation/Animation.h"

#include "framework/flow/Routine.h"
#include "framework/scene/Physical2D.h"

#include "engine/core/Event.h"

#include <glm/vec3.hpp>

#include <memory>

namespace Engine {
class Animator;
class Sprite;
class TemplateAsset;
} // namespace Engine
namespace Tech::Flow {
class Timer;
}
namespace Client::Layouts::Activities::CountingSheep {
namespace Physicals::Animal {
class AnimalLayout;
}
namespace Physicals::CountingSheepUI {
class CountingSheepUILayout;
}
namespace Cloud {
class ButtonLayout;
}
} // namespace Client::Layouts::Activities::CountingSheep

namespace Client::Activities::Activities2D::CountingSheep::Physicals {

/// The three templates of one look of the game: the field, the number cloud and the win.
struct CountingTheme {
    Engine::Ref<Engine::TemplateAsset> Background;
    Engine::Ref<Engine::TemplateAsset> Button;
    Engine::Ref<Engine::TemplateAsset> Wow;
};

/// An animal on the field. It runs on from its place off screen, runs off again when the round
/// is answered, hops to help when a wrong cloud was tapped, and says its sound when tapped; a
/// tap never answers the question.
class Animal : public Tech::Vexel::CloneableWrapper<Animal, Tech::Vexel::Physical2D> {
public:
    explicit Animal(Tech::Vexel::Scope& scope);
    Animal(const Animal& other);
    ~Animal() override;

    AnimalType Kind = AnimalType::Sheep;
    glm::vec3 OffScreenPosition{0};
    glm::vec3 DestinationPosition{0};

    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override;

    void SetAnimal(AnimalType type, Engine::Ref<Engine::Sprite> sprite);
    /// Puts the animal at `start`, where it leaves to again, and keeps where it stands.
    void SetPositions(glm::vec3 start, glm::vec3 destination);
    void SetCustomScale(glm::vec3 scale);
    /// Faces the way from `origin` to `destination`, keeping the size.
    void SetDirectionalScale(glm::vec3 origin, glm::vec3 destination);
    Tech::Flow::Routine MoveOnScreen();
    void MoveOffScreen();
    Tech::Flow::Routine PlayBounceAnimation();
    Tech::Flow::Routine PlayClickAnimation();
    void PlayRunAnimation();
    void PlayIdleAnimation();
    Tech::Flow::Routine PlayAnimationAndWait(Client::Animation animation);
    /// Whether it has reached its place on the field.
    bool IsStanding() const noexcept { return _standing; }

protected:
    void PostInstantiate() override;
    void OnMouseUp() override;

private:
    void Play(const Client::Animation& animation);

    std::shared_ptr<Layouts::Activities::CountingSheep::Physicals::Animal::AnimalLayout> _layout;
    Engine::Ref<Tech::Flow::Timer> _animationTimer;
    bool _standing = false;
};

/// A number cloud: built around a copy of the theme's cloud, which goes when the cloud is
/// deleted. A tap raises ButtonClicked while the game lets the clouds be tapped.
class Button : public Tech::Vexel::Physical2D {
public:
    Button(Engine::SceneObject& cloud, Tech::Vexel::Scope& scope);
    ~Button() override;

    int32_t AnimalCount = 0;
    /// Set once a wrong or passed-over cloud has shrunk away.
    bool IsHidden = false;
    Engine::Event<Button&> ButtonClicked;

    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override { return std::nullopt; }

    void SetAnimalCount(int32_t count);
    void SetEnableButton(bool enable) noexcept { _raiseClick = enable; }
    bool ClicksEnabled() const noexcept { return _raiseClick; }
    /// Raises ButtonClicked whatever the switch.
    void OnButtonClicked();
    Tech::Flow::Routine PlayEnterAnimation();
    Tech::Flow::Routine PlayCorrectAnimation();
    Tech::Flow::Routine PlayIncorrectAnimation();
    Tech::Flow::Routine PlayDisappearAnimation();
    void PlayIdleAnimation();
    Tech::Flow::Routine PlayAnimationAndWait(Client::Animation animation);

protected:
    void OnConstructed() override;
    void OnMouseUp() override;

private:
    void Play(const Client::Animation& animation);

    std::shared_ptr<Layouts::Activities::CountingSheep::Cloud::ButtonLayout> _layout;
    Engine::Ref<Tech::Flow::Timer> _animationTimer;
    bool _raiseClick = false;
};

} // namespace Client::Activities::Activities2D::CountingSheep::Physicals

namespace Client::Activities::CountingSheep {

/// The counting game's overlay: the question at the top, the win over the field and the
/// classroom's play-again button.
class CountingSheepUI : public Tech::Vexel::CloneableWrapper<CountingSheepUI, Tech::Vexel::Physical2D> {
public:
    explicit CountingSheepUI(Tech::Vexel::Scope& scope);
    CountingSheepUI(const CountingSheepUI& other);
    ~CountingSheepUI() override;

    Engine::Event<> PlayAgainClicked;

    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override;
    bool CanvasObject() const override { return true; }

    void SetTheme(const Activities2D::CountingSheep::Physicals::CountingTheme& theme);
    void EnableHeader(bool enable);
    /// The header with the title while playing; the win, and no header, when finished.
    void SetUIStateAndTitle(const std::string& title, bool isFinished);
    void SetAnimalImageInWoWMoment(const Engine::Ref<Engine::Sprite>& sprite);
    void ShowPlayAgain(bool enable);
    Tech::Flow::Routine FadePlayAgainButton();

    const std::string& Title() const;
    bool HeaderShown() const;
    bool WowShown() const;
    bool PlayAgainShown() const;
    /// The play-again button, once it is on the screen.
    Engine::SceneObject* PlayAgainObject() const;
    Engine::SceneObject* WowObject() const { return _wow.Get(); }

protected:
    void PostInstantiate() override;

private:
    std::shared_ptr<Layouts::Activities::CountingSheep::Physicals::CountingSheepUI::CountingSheepUILayout>
        _layout;
    Engine::Ref<Engine::SceneObject> _wow;
    std::string _title;
};

} // namespace Client::Activities::CountingSheep
