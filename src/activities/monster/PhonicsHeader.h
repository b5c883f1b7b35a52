#pragma once

#include "activities/ActivityBeat.h"
#include "activities/monster/Inputs.h"

#include "framework/scene/Physical.h"

#include "layouts/SpellFighting.h"

#include "engine/core/Event.h"

#include <optional>
#include <variant>
#include <vector>

namespace Engine {
class SceneObject;
namespace Sound {
class AudioClip;
}
namespace UI {
class Image;
class RectTransform;
} // namespace UI
} // namespace Engine

namespace Client::Activities::Monster {

class MonsterActivity;

/// The letters a phonic is written with.
std::string GraphemeOf(const PhonicRef& phonic);

/// A blank of a word spelt by its sounds, waiting for its letters; the next one to fill is red.
class PhonicsBlank : public Tech::Vexel::CloneableWrapper<PhonicsBlank, Tech::Vexel::Physical> {
public:
    explicit PhonicsBlank(MonsterActivity& activity);
    PhonicsBlank(const PhonicsBlank& other) = default;
    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override;
    bool CanvasObject() const override { return true; }

    static Engine::Ref<PhonicsBlank> Spawn(MonsterActivity& activity);
    void SetAsNext(bool isNext);
    bool IsNext() const noexcept { return _next; }
    /// Swells and comes back in half a second.
    Engine::Ref<Tech::Flow::Timer> Punch();

protected:
    void PostInstantiate() override;

private:
    Engine::Weak<MonsterActivity> _activity;
    std::optional<Layouts::Activities::Monster::Physicals::PhonicsBlank::PhonicsBlankLayout> _layout;
    glm::vec2 _defaultSize{0.0f};
    Engine::Ref<Tech::Flow::Timer> _punch;
    bool _next = false;
};

/// The letters of one sound of a word, on the sign or following a flying spell.
class PhonicsItem : public Tech::Vexel::CloneableWrapper<PhonicsItem, Tech::Vexel::Physical> {
public:
    explicit PhonicsItem(MonsterActivity& activity);
    PhonicsItem(const PhonicsItem& other) = default;
    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override;
    bool CanvasObject() const override { return true; }

    static Engine::Ref<PhonicsItem> Spawn(MonsterActivity& activity, std::string text);
    std::string Text() const;
    Engine::Ref<Tech::Flow::Timer> Punch();

protected:
    void PostInstantiate() override;

private:
    Engine::Weak<MonsterActivity> _activity;
    std::optional<Layouts::Activities::Monster::Physicals::PhonicsItem::PhonicsItemLayout> _layout;
    float _defaultFontSize = 0;
    Engine::Ref<Tech::Flow::Timer> _punch;
};

/// The row of blanks under the sign for a word spelt by its sounds: each blank becomes the
/// letters of its sound once a right spell lands on it.
class PhonicsHeader : public TypedActivityBeat<MonsterActivity> {
public:
    PhonicsHeader(MonsterActivity& activity, Engine::UI::RectTransform& contentParent,
                  Engine::UI::Image& background);

    using Element = std::variant<Engine::Ref<PhonicsBlank>, Engine::Ref<PhonicsItem>>;
    Engine::Ref<Tech::Flow::Timer> Refreshing;

    void SetQuestion(Engine::Ref<Question> question);
    void Empty();
    void AddToContent(size_t index, Element element);
    void PunchPhoneme(size_t index);
    void PunchAllPhonemes();
    /// Blanks before the question's progress turn into letters; the one at it turns red.
    void RefreshProgressText();
    const std::vector<Element>& Content() const noexcept { return _content; }
    glm::vec3 GetPhonemeCanvasPosition(size_t index) const;
    /// The point behind a slot on a plane through the monster facing the camera: where a right
    /// sound's spell flies.
    glm::vec3 GetPhonemeWorldPosition(size_t index, const Tech::Vexel::Physical& monster) const;

private:
    Engine::Weak<Engine::UI::RectTransform> _contentParent;
    Engine::Weak<Engine::UI::Image> _background;
    std::vector<Element> _content;
    Engine::Ref<Question> _question;
};

/// A word sounded out: each sound in turn with its slot punching, a pause between, then the
/// whole word with every slot punching at once. It deletes itself when done.
class VocalisedPhonics : public Tech::Flow::Transient {
public:
    VocalisedPhonics(std::vector<Engine::Ref<Engine::Sound::AudioClip>> phonics,
                     Engine::Ref<Engine::Sound::AudioClip> word, Tech::Vexel::Scope& scope, float interval,
                     std::string name);

    Engine::Event<int32_t> PunchPhoneme;
    Engine::Event<> PunchWord;
    std::vector<Engine::Ref<Engine::Sound::AudioClip>> Phonics;
    Engine::Ref<Engine::Sound::AudioClip> WordAudio;
    Engine::Weak<Tech::Vexel::Scope> PhonicsScope;
    float Interval = 0;

    static Engine::Ref<VocalisedPhonics> Vocalise(Tech::Vexel::Scope& scope,
                                                  std::vector<Engine::Ref<Engine::Sound::AudioClip>> phonics,
                                                  Engine::Ref<Engine::Sound::AudioClip> word, float interval,
                                                  std::string name, bool startAtOnce);
    /// One clip once; what to wait for while it sounds.
    static Engine::Ref<Tech::Flow::Transient> Vocalise(Tech::Vexel::Scope& scope,
                                                       Engine::Ref<Engine::Sound::AudioClip> clip);

private:
    Tech::Flow::Routine Perform();
};

/// A word's recording said once in the game's scope.
struct VocalisedWord {
    static Engine::Ref<Tech::Flow::Transient> Vocalise(MonsterActivity& activity,
                                                       Engine::Ref<Engine::Sound::AudioClip> clip);
};

} // namespace Client::Activities::Monster
