#pragma once

#include "activities/SoundSortActivityData.h"

#include "framework/assets/AssetKey.h"
#include "framework/scene/Physical2D.h"

#include "engine/core/Color.h"
#include "engine/core/Event.h"

#include <glm/vec3.hpp>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Engine {
class Sprite;
}
namespace Engine::Sound {
class AudioClip;
}
namespace Client::Activities {
class AssetContainer;
}
namespace Client::Layouts::Activities::DigitalActivities::SoundSort::UIs {
namespace SplashScreen {
class SplashScreenLayout;
}
namespace PhonemeSlot {
class PhonemeSlotLayout;
}
namespace PhonemeElement {
class PhonemeElementLayout;
}
} // namespace Client::Layouts::Activities::DigitalActivities::SoundSort::UIs

namespace Client::Activities::DigitalActivities::SoundSort::UIs {

/// A picture tile: pressed, it says its word, and while it is draggable it asks to be picked up.
class PhonemeElement : public Tech::Vexel::CloneableWrapper<PhonemeElement, Tech::Vexel::Physical2D> {
public:
    using Layout =
        Layouts::Activities::DigitalActivities::SoundSort::UIs::PhonemeElement::PhonemeElementLayout;

    explicit PhonemeElement(Tech::Vexel::Scope& scope);
    PhonemeElement(const PhonemeElement& other);
    ~PhonemeElement() override;

    bool Draggable = false;
    Engine::Event<> OnDraggableSelected;
    /// Where a wrong or missed drop sends it back.
    glm::vec3 OriginalPosition{0};
    Engine::Ref<Engine::Sound::AudioClip> WordAudio;
    /// The word it shows; for the scripts and the log.
    std::string Word;

    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override;
    Engine::Ref<Engine::Sprite> Sprite() const;
    void SetSprite(Engine::Ref<Engine::Sprite> sprite);
    /// Half the tile's width, in world units: a drop this close to a slot's centre is on it.
    float HalfWidth() const;

protected:
    void PostInstantiate() override;
    void OnMouseDown() override;

private:
    Tech::Flow::Routine SayWord();

    std::shared_ptr<Layout> _layout;
    Engine::Ref<Tech::Flow::Transient> _audioCoroutine;
};

/// A slot of a row: the row's letter, which says its sound three times when tapped, or an
/// answer slot that takes one picture of the row's words, or an empty spacer.
class PhonemeSlot : public Tech::Vexel::CloneableWrapper<PhonemeSlot, Tech::Vexel::Physical2D> {
public:
    using Layout = Layouts::Activities::DigitalActivities::SoundSort::UIs::PhonemeSlot::PhonemeSlotLayout;
    using Tiles = std::vector<Engine::Weak<PhonemeElement>>;

    static constexpr int32_t HintSoundTime = 3;

    explicit PhonemeSlot(Tech::Vexel::Scope& scope);
    PhonemeSlot(const PhonemeSlot& other);
    ~PhonemeSlot() override;

    /// Alive while the slot waits for its picture.
    Engine::Ref<Tech::Flow::Transient> Incomplete;
    bool Audible = true;

    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override;
    void SetPhonemeLetter(const std::string& letter, Engine::Ref<Engine::Sound::AudioClip> sound,
                          std::optional<Engine::Color> colour);
    /// The tiles the row's answer slots share; none makes a spacer.
    void SetAcceptablePhonemeElementList(std::shared_ptr<Tiles> tiles);
    /// Takes the tile when the slot waits and the tile (or one of the same picture) is the row's.
    bool Determine(PhonemeElement& element);
    bool Waiting() const { return Incomplete && !Incomplete->IsDeleted(); }
    bool IsAnswer() const { return _tiles != nullptr; }
    std::string Letter() const;
    bool Saying() const { return _audioCoroutine && !_audioCoroutine->IsDeleted(); }

protected:
    void PostInstantiate() override;
    void OnMouseDown() override;

private:
    Tech::Flow::Routine SayHint();

    std::shared_ptr<Tiles> _tiles;
    Engine::Ref<Engine::Sound::AudioClip> _phonemeAudio;
    std::shared_ptr<Layout> _layout;
    Engine::Ref<Tech::Flow::Transient> _audioCoroutine;
};

/// The page before the rounds: the game's name, a sound of the run with pictures of words that
/// have it and of others, and the button that begins.
class SplashScreen : public Tech::Vexel::CloneableWrapper<SplashScreen, Tech::Vexel::Physical> {
public:
    using Layout = Layouts::Activities::DigitalActivities::SoundSort::UIs::SplashScreen::SplashScreenLayout;

    explicit SplashScreen(Tech::Vexel::Scope& scope);
    SplashScreen(const SplashScreen& other);
    ~SplashScreen() override;

    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override;
    bool CanvasObject() const override { return true; }
    std::string Title() const;
    void SetTitle(const std::string& title);
    std::string Letter() const;
    void SetOverviewContent(const SoundSortActivityData::Groups& groups, const std::string& title,
                            const Activities::AssetContainer& assets);

protected:
    void PostInstantiate() override;

private:
    std::shared_ptr<Layout> _layout;
};

} // namespace Client::Activities::DigitalActivities::SoundSort::UIs
