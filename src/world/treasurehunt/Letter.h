#pragma once

#include "framework/scene/Physical.h"

#include "engine/core/Color.h"

#include <glm/vec3.hpp>

#include <optional>

namespace Client::Layouts::TreasureHunt::GuideLetter {
class GuideLetterLayout;
}

namespace Engine {
class Sprite;
}

namespace Client::TreasureHunt {

class HuntLetter;
class TreasureHunt;

/// The scene object of one hunt letter. A guide letter stands on the chest with its padlock; a
/// key letter lies in the area, turns to the camera, pulses now and then, is picked up when the
/// avatar comes close, shrinks into the avatar and later flies into its guide letter.
class Letter : public Tech::Vexel::CloneableWrapper<Letter, Tech::Vexel::Physical> {
public:
    static constexpr float GuideHeight = 0.0f;
    static constexpr float InitialScaleTime = 1.0f;
    static constexpr float MoveTweenTime = 1.0f;
    static constexpr int32_t MinPulseTime = 3000;
    static constexpr int32_t MaxPulseTime = 7000;
    static constexpr float CollectionDistance = 1.5f;
    static constexpr float CollectionTime = 1.0f;
    static constexpr float SubmissionTime = 1.0f;
    static constexpr int32_t FadeWaitTime = 1500;
    static constexpr const char* GuideLetterKey = "assets/internalassets/treasurehunt/guideletter.mould";
    static constexpr const char* CollectableLetterKey =
        "assets/internalassets/treasurehunt/collectable.mould";

    Letter(TreasureHunt& hunt, bool isGuideLetter);
    Letter(const Letter& other);
    ~Letter() override;

    Engine::Color DownFadedColour{1.0f, 1.0f, 1.0f, 0.4f};
    bool Collectable = false;
    Engine::Ref<Engine::Sprite> LockSprite;
    Engine::Ref<Engine::Sprite> UnlockedSprite;
    Engine::Ref<Engine::Sprite> KeySprite;
    /// Picked up; for a guide letter, revealed.
    bool Collected = false;
    /// The hunt's record of a key letter.
    Engine::Ref<HuntLetter> Record;

    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override;
    bool IsGuideLetter() const noexcept { return _isGuideLetter; }
    char32_t Character() const noexcept { return _character; }
    void SetCharacter(char32_t character);

    void MoveToPosition(glm::vec3 position, bool animate, bool fadeUp);
    Tech::Flow::Routine ChangeFade(bool wait, bool fadeUp, bool animate);
    Tech::Flow::Routine CollectLetter(bool debug);
    /// Flies into the guide letter; deleted once there (at once without waiting).
    Tech::Flow::Routine SubmitLetter(Engine::Weak<Letter> guide, bool wait);
    void Unlock();
    void DebugCollect();
    void StartRandomPulse();
    /// The text's colour now, for the look of a letter on the chest.
    Engine::Color TextColour() const;

protected:
    void PostInstantiate() override;

private:
    Tech::Flow::Routine WatchForAvatar();
    void SetTextColour(Engine::Color colour);

    static inline const glm::vec3 _collectedPositionOffset{0.0f, 0.1f, 0.0f};
    std::unique_ptr<Layouts::TreasureHunt::GuideLetter::GuideLetterLayout> _layout;
    Engine::Weak<TreasureHunt> _hunt;
    Engine::Ref<Tech::Flow::Timer> _pulseTimer;
    Engine::Ref<Tech::Flow::Coroutine> _watching;
    /// The text's colour in the template; fading tints it.
    Engine::Color _baseColour{1, 1, 1, 1};
    bool _isGuideLetter = false;
    char32_t _character = U'a';
    bool _loaded = false;
    bool _collecting = false;
};

} // namespace Client::TreasureHunt
