#pragma once

#include "activities/LearningCategory.h"
#include "activities/WordAssets.h"

#include "world/actors/Interactable.h"

namespace Engine::UI {
class WorldText;
}
namespace Engine {
class SpriteRenderer;
}

namespace Client::Activities::MushroomCollector {

class MushroomActivity;

/// A sign that shows a word the way the game asks: written, as a picture, or only said, its
/// spoken word repeating (after 0.4 s, then gaps of 0.7 s, 1 s and from then on 1.5 s, each
/// counted from the end of the last) until it is stopped.
class MultiContentSign : public Tech::Vexel::CloneableWrapper<MultiContentSign, Physicals::Interactable> {
public:
    MultiContentSign(MushroomActivity& activity, bool centre);
    MultiContentSign(const MultiContentSign& other);

    LearningCategory Category() const noexcept { return _learningCategory; }
    bool StringContent() const noexcept {
        return _learningCategory == LearningCategory::Reading ||
               _learningCategory == LearningCategory::TextStructure;
    }
    /// Shows the word; throws a not-implemented error for a way of showing the signs lack.
    virtual void PresentContent(const Engine::Ref<WordAssets>& word);
    void StopSoundRepeating();
    bool IsRepeating() const;
    /// The gap before the nth playing of the repeated word, in milliseconds.
    static int32_t RepeatGapMs(int32_t playing);

    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override;
    /// A tap on a sign only sends the child to its bed, from wherever the child stands.
    bool InteractAtDistance() const override { return true; }
    void Interact(Physicals::Actor&) override { EndInteraction(); }

protected:
    void PostInstantiate() override;
    Tech::Flow::Routine PlaySoundRepeatForever(Engine::Ref<WordAssets> word);

    Engine::Weak<MushroomActivity> _activity;
    bool _centre = false;
    LearningCategory _learningCategory = LearningCategory::Reading;
    Engine::Weak<Engine::UI::WorldText> _text;
    Engine::Weak<Engine::SpriteRenderer> _picture;
    Engine::Ref<Tech::Flow::Coroutine> _soundRepeater;
};

/// The answer sign on a garden bed's post: lowered (hidden and tiny) until it presents its
/// word, when it springs up to its size.
class Signpost : public Tech::Vexel::CloneableWrapper<Signpost, MultiContentSign> {
public:
    explicit Signpost(MushroomActivity& activity) : CloneableWrapper(activity, false) {}

    /// Where a tutorial hand points on the sign.
    Engine::Weak<Engine::SceneObject> TutorialSceneNode;

    void PresentContent(const Engine::Ref<WordAssets>& word) override;
    void Hide();
    bool IsRaised() const noexcept { return _raised; }

protected:
    void PostInstantiate() override;

private:
    glm::vec3 _initialScale{1.0f};
    bool _raised = false;
};

/// The question sign in the squirrel's hand. A word only heard has no board: it is an empty
/// object in the hand that still says the word.
class TeachersSign : public Tech::Vexel::CloneableWrapper<TeachersSign, MultiContentSign> {
public:
    explicit TeachersSign(MushroomActivity& activity) : CloneableWrapper(activity, true) {}
    /// Puts the sign in the teacher's hand.
    void InstantiateObjects(Tech::Vexel::Physical& teacher);
};

} // namespace Client::Activities::MushroomCollector
