#pragma once

#include "world/actors/Interactable.h"

#include <memory>
#include <string>

namespace Engine::Sound {
class AudioClip;
}

namespace Tech::FMOD {
class FMODEvent;
}

namespace Client {
struct Animation;
}

namespace Client::Physicals {
class InteractiveObjectNameTag;
}

namespace Client::InteractiveWorld {

/// A word object: an animal, a fruit or a flower standing on one of an area's spots. It idles,
/// shows its word when the child comes near and, tapped, says the word, plays its own sound and
/// hops, and the child cheers. Copies of one word share its template and spoken word; each copy
/// has its own sounds and its own name tag, cloned from the area's one loaded tag.
class DynamicInteractable
    : public Tech::Vexel::CloneableWrapper<DynamicInteractable, Physicals::Interactable> {
public:
    static constexpr int32_t RandomInterval = 1000;
    /// For this long after a tap the name tag shows, however far the child stands.
    static constexpr float TappedTagSeconds = 2.0f;

    /// A word without a template raises an exception.
    DynamicInteractable(Tech::Vexel::Scope& scope, const std::string& word);
    DynamicInteractable(const DynamicInteractable& other);
    ~DynamicInteractable() override;

    /// The template of a word object, by the word with its first letter capitalised.
    static std::string TemplateAddress(const std::string& word);
    /// Whether a word has a template.
    static bool HasTemplate(const std::string& word);

    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override { return _objectToLoad; }
    float InteractRange() const override { return 10.0f; }
    bool InteractAtDistance() const override { return false; }
    void Interact(Physicals::Actor& actor) override;

    const std::string& Word() const noexcept { return _word; }
    /// The template's member name, as the name tag shows it.
    const std::string& Member() const noexcept { return _member; }
    bool HasEnvironmentalSounds() const noexcept { return _hasEnvironmentalSounds; }
    bool IsCloned() const noexcept { return _cloned; }
    const Engine::Ref<Engine::Sound::AudioClip>& SpokenWord() const noexcept { return _loadedAudioClip; }
    bool NameTagShown() const;
    /// How many taps it answered.
    int32_t Reactions() const noexcept { return _reactions; }
    /// The avatar's animation when the object is tapped, from the template's player reaction;
    /// null without one.
    const Client::Animation* ReactionAnimation() const noexcept { return _animation; }

    /// Carried by a holder that shows and hides it.
    void SetHolder(Engine::SceneObject& holder);
    /// Gives the placed object its name tag: a clone of the loaded `master` on the holder, over
    /// the object, showing the word. The clone is the object's own and goes with it.
    void AttachNameTag(Physicals::InteractiveObjectNameTag& master);
    Physicals::InteractiveObjectNameTag* NameTag() const { return _nameTag.Get(); }
    void Show();
    void Hide();
    /// What a tap does.
    void React();
    /// Kept for callers that stop sounds by hand; the object's events end with the object.
    void StopSounds();

protected:
    Tech::Flow::Routine LoadInternal() override;
    void PostInstantiate() override;

private:
    Tech::Flow::Routine Watch();
    void IdleTick();
    void FaceCamera();
    void MakeSounds();
    /// Takes the avatar's reaction from the template's player reaction, when it carries one.
    void LoadReaction();

    std::string _word;
    std::string _member;
    std::string _objectToLoad;
    Engine::Weak<Engine::SceneObject> _holder;
    Engine::Ref<Physicals::InteractiveObjectNameTag> _nameTag;
    /// Seconds left in which a tap keeps the name tag shown.
    float _tappedTagLeft = 0;
    Engine::Ref<Tech::Flow::Timer> _parameterTimer;
    /// Puts the avatar back to rest once it walks on after its reaction.
    Engine::Ref<Tech::Flow::Timer> _resetTimer;
    const Client::Animation* _animation = nullptr;
    Engine::Ref<Tech::Flow::Coroutine> _watching;
    Engine::Ref<Tech::FMOD::FMODEvent> _idleEvent;
    Engine::Ref<Tech::FMOD::FMODEvent> _interactEvent;
    Engine::Ref<Engine::Sound::AudioClip> _loadedAudioClip;
    bool _hasEnvironmentalSounds = false;
    bool _cloned = false;
    int32_t _reactions = 0;
};

} // namespace Client::InteractiveWorld
