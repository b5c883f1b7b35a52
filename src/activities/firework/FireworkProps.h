#pragma once

#include "activities/ActivityBeat.h"
#include "layouts/FishingAndFireworks.h"

#include "app/animation/Animation.h"
#include "services/models/Enums.h"

#include "framework/scene/Physical.h"

#include "engine/render/Texture2D.h"

#include <optional>
#include <string>
#include <vector>

namespace Engine {
class Animator;
class Material;
class SceneObject;
} // namespace Engine
namespace Engine::UI {
class WorldText;
}
namespace Client::EditorWorldData {
class RuntimeObject;
}
namespace Client::Physicals {
class Actor;
class Player;
} // namespace Client::Physicals
namespace Tech::FMOD {
class FMODEvent;
}

namespace Client::Activities::Firework {

class FireworkActivity;

/// The rockets won so far, along the top of the screen: one for every round won at the first
/// launch.
class FireworkGameHud : public Tech::Vexel::CloneableWrapper<FireworkGameHud, Tech::Vexel::Physical> {
public:
    using Layout = Layouts::Activities::Firework::UIs::FireworkGameHud::FireworkGameHudLayout;
    using CloneableWrapper::CloneableWrapper;

    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override;
    bool CanvasObject() const override { return true; }

    int32_t RocketCount() const noexcept { return static_cast<int32_t>(_rocketIcons.size()); }
    /// Adds copies of the icon until there are `count`, or takes the last ones away.
    void SetRocketCount(int32_t count);

protected:
    void PostInstantiate() override;

private:
    std::optional<Layout> _layout;
    Engine::Weak<Engine::SceneObject> _rocketIconMaster;
    std::vector<Engine::Weak<Engine::SceneObject>> _rocketIcons;
};

/// One word of the sentence in the sky, or its blank.
class WordBlock3D : public Tech::Vexel::CloneableWrapper<WordBlock3D, Tech::Vexel::Physical> {
public:
    using Layout = Layouts::Activities::Firework::Physicals::WordBlock3D::WordBlock3DLayout;
    using CloneableWrapper::CloneableWrapper;

    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override;

    const std::string& Text() const noexcept { return _text; }
    bool IsCloze() const;
    /// The shown word's width and height in the sentence's units.
    float Length() const;
    float Height() const;
    /// One unit below the middle of the word, where a rocket bursts.
    glm::vec3 RocketTargetPosition() const;
    void SetWord(std::string word);
    void SetTargeted(bool targeted);
    bool Targeted() const noexcept { return _targeted; }

protected:
    void PostInstantiate() override;

private:
    std::optional<Layout> _layout;
    std::string _text;
    bool _targeted = false;
};

/// The sentence standing in the sky: word blocks laid out in centred lines.
class WordBlock3DManager : public Tech::Vexel::CloneableWrapper<WordBlock3DManager, Tech::Vexel::Physical> {
public:
    static constexpr float Spacing = 0.5f;

    explicit WordBlock3DManager(FireworkActivity& activity);
    WordBlock3DManager(const WordBlock3DManager& other) = default;

    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override;

    /// A block's place in a line: how a sentence breaks into centred lines of a container
    /// `width` wide, with lines `wordHeight` apart. Punctuation follows its word without a
    /// space, and a block wider than the container stands alone.
    static std::vector<glm::vec2> Layout(const std::vector<std::pair<std::string, float>>& blocks,
                                         float width, float wordHeight);

    /// Shows the words; the block at `cursorAtIndex` is the targeted blank (-1 for none).
    void SetSentence(const std::vector<std::string>& words, int32_t cursorAtIndex, bool tween);
    void FillSentence(const std::string& word, int32_t index, const std::string& color);
    WordBlock3D* WordBlockAt(int32_t index) const;
    size_t BlockCount() const noexcept { return _wordBlocks.size(); }
    void UpdatePositions(bool tween);
    /// The words as they stand in the sky, tags included.
    std::vector<std::string> Words() const;

protected:
    void PostInstantiate() override;

private:
    Engine::Ref<WordBlock3D> _master;
    std::vector<Engine::Ref<WordBlock3D>> _wordBlocks;
    float _wordHeight = 1.0f;
    glm::vec2 _containerSize{14, 6};
};

/// The question in a bubble over the bat.
class SpeechBubble : public Tech::Vexel::CloneableWrapper<SpeechBubble, Tech::Vexel::Physical> {
public:
    using Layout = Layouts::Activities::Firework::Physicals::SpeechBubble::SpeechBubbleLayout;

    explicit SpeechBubble(FireworkActivity& activity);
    SpeechBubble(const SpeechBubble& other) = default;

    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override;
    void SetText(const std::string& text);
    std::string Text() const;

protected:
    void PostInstantiate() override;

private:
    std::optional<Layout> _layout;
    Engine::Ref<Tech::FMOD::FMODEvent> _bubbleSound;
};

namespace Physicals {

/// The sign that turns round to show the round's picture.
class FireworkSign : public Tech::Vexel::CloneableWrapper<FireworkSign, Tech::Vexel::Physical> {
public:
    using Layout = Layouts::Activities::Firework::Physicals::FireworkSign::FireworkSignLayout;

    explicit FireworkSign(FireworkActivity& activity);
    FireworkSign(const FireworkSign& other) = default;

    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override;
    void SetPicture(const Engine::Ref<Engine::Texture2D>& texture);
    const Engine::Ref<Engine::Texture2D>& Picture() const noexcept { return _picture; }

protected:
    void PostInstantiate() override;

private:
    std::optional<Layout> _layout;
    Engine::Ref<Tech::FMOD::FMODEvent> _spinSound;
    Engine::Ref<Engine::Texture2D> _picture;
    Engine::Ref<Engine::Material> _pictureMaterial;
};

/// One child of the watching crowd, a silhouette against the evening sky.
class FireworkCrowd : public Tech::Vexel::CloneableWrapper<FireworkCrowd, Tech::Vexel::Physical> {
public:
    static constexpr float CrossfadeDuration = 0.05f;
    using CloneableWrapper::CloneableWrapper;

    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override;
    /// Each child's own variant of a state: kid i waits, cheers and is sorry its own way.
    static const Animation& VariantOf(const Animation& animation, int32_t behaviorIndex);
    static int32_t BehaviorIndexOf(int32_t number) { return number < 0 ? 0 : number % 6; }

    int32_t BehaviorIndex = 0;
    void Play(const Animation& animation);
    void SetGender(Orvane::Wrenfold::Shared::Gender gender);

protected:
    void PostInstantiate() override;
};

} // namespace Physicals

/// The bat that hosts the show, perched beside the child.
class FireworkBat : public Tech::Vexel::CloneableWrapper<FireworkBat, Tech::Vexel::Physical> {
public:
    static constexpr float CrossfadeDuration = 0.2f;
    using CloneableWrapper::CloneableWrapper;

    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override;
    void Play(const Animation& animation, float crossfade = CrossfadeDuration);

protected:
    void PostInstantiate() override;

private:
    Engine::Animator* Animator() const;
};

/// The six children watching from the wall, who cheer and sigh with the child.
class FireworkCrowdManager : public ActivityBeat {
public:
    explicit FireworkCrowdManager(FireworkActivity& activity);
    std::vector<Engine::Ref<Physicals::FireworkCrowd>> Crowds;
    void Instantiate();
    void Dispointing();
    void Celebrating();

private:
    Engine::Ref<Physicals::FireworkCrowd> _master;
    Engine::Ref<Tech::FMOD::FMODEvent> _happySound, _sadSound;
};

/// The turn that shows an object's front (its -z side, where words and pictures face) to the
/// rounds' camera, turning about the vertical only.
glm::quat FacingTheCamera(glm::vec3 position);

/// The child of the world while the show runs.
class FireworkPlayer {
public:
    static constexpr float CrossfadeDuration = 0.2f;

    Client::Physicals::Player* Get() const;
    glm::vec3 Position() const;
    void PlayAnimation(const Animation& animation, float crossfade = CrossfadeDuration) const;
    /// Walks back to the child's spot over `seconds`, unless already there or on the way.
    void StartBacktracking(float seconds);
    void StopBacktracking();
    bool IsBacktracking() const;

private:
    Engine::Ref<Tech::Flow::Transient> _backtrackJourney;
};

} // namespace Client::Activities::Firework
