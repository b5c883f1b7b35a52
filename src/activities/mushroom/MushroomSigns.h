#pragma once

#include "activities/LearningCategory.h"
#include "activities/WordAssets.h"

#include "world/actors/Interactable.h"

#include "engine/core/Color.h"
#include "engine/render/Material.h"

namespace Engine::UI {
class WorldText;
}
namespace Engine {
class MeshRenderer;
} // namespace Engine

namespace Client::Activities::MushroomCollector {

class MushroomActivity;

/// A sign that shows a word the way the game asks: written, as a picture, or only said, its
/// spoken word repeating (after 0.4 s, then gaps of 0.7 s, 1 s and from then on 1.5 s, each
/// counted from the end of the last) until it is stopped.
class MultiContentSign : public Tech::Vexel::CloneableWrapper<MultiContentSign, Physicals::Interactable> {
public:
    MultiContentSign(MushroomActivity& activity, bool centre);
    MultiContentSign(const MultiContentSign& other);

    /// Written words are black on every sign.
    static inline const Engine::Color DefaultTextColour{0, 0, 0, 1};

    /// The question sign shows the question's category, an answer sign the answers'.
    void SetContentType(LearningCategory questionCategory, LearningCategory answerCategory, bool centre);
    LearningCategory Category() const noexcept { return _learningCategory; }
    bool StringContent() const noexcept {
        return _learningCategory == LearningCategory::Reading ||
               _learningCategory == LearningCategory::TextStructure;
    }
    /// The queue the sign's own material draws in. A see-through picture writes no depth, so
    /// it must draw after the opaque board it lies on, or the board covers it: an answer sign
    /// draws after every opaque thing; the question sign, held in front of the squirrel, with
    /// the see-through things of the world.
    virtual int TextRenderQueue() const { return Engine::RenderQueue::AlphaTest; }
    /// Shows the word; throws a not-implemented error for a way of showing the signs lack.
    virtual void PresentContent(const Engine::Ref<WordAssets>& word);
    /// Makes the sign's own material once: unlit and see-through, in the sign's queue.
    void InstantiateSignMaterial();
    const Engine::Ref<Engine::Material>& SignMaterial() const noexcept { return _signMaterial; }
    void StopSoundRepeating();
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
    Engine::Weak<Engine::MeshRenderer> _picture;
    Engine::Ref<Engine::Material> _signMaterial;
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
    int TextRenderQueue() const override { return Engine::RenderQueue::Transparent; }
    /// Puts the sign in the teacher's hand.
    void InstantiateObjects(Tech::Vexel::Physical& teacher);

protected:
    void PostInstantiate() override;
};

} // namespace Client::Activities::MushroomCollector
