/*
 * Shows a round's words on signs: the question on the teacher's, the answers on the posts. The
 * learning category decides everything else: which mould a sign is built from, whether
 * PostInstantiate binds a text or a picture, and whether PresentContent writes, draws or speaks.
 * It must therefore be set before the sign is instantiated. Words that are read or heard are also
 * spoken over and over by a coroutine, which the next such word replaces.
 */
#include "activities/mushroom/MushroomSigns.h"

#include "app/services/ShaderManager.h"

#include "activities/ActivityConfiguration.h"
#include "activities/mushroom/MushroomActivity.h"

#include "audio/FMODController.h"
#include "audio/FMODEvent.h"

#include "engine/core/Errors.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/sound/AudioClip.h"
#include "engine/tween/Tweener.h"
#include "engine/ui/WorldText.h"

#include "layouts/PictureRevealRhymesAndMushrooms.h"

namespace Client::Activities::MushroomCollector {

// Without activity data the category is not set here, and SetContentType has to be called before
// instantiation.
MultiContentSign::MultiContentSign(MushroomActivity& activity, bool centre)
    : CloneableWrapper(activity), _activity(&activity), _centre(centre) {
    if (auto data = activity.ActivityData)
        SetContentType(data->QuestionCategory(), data->AnswerCategory(), centre);
}

void MultiContentSign::SetContentType(LearningCategory questionCategory, LearningCategory answerCategory,
                                      bool centre) {
    _centre = centre;
    _learningCategory = centre ? questionCategory : answerCategory;
}

// May be called repeatedly; the first call creates the material. PresentContent calls it as well,
// because the teacher's sign does not create one when instantiated.
void MultiContentSign::InstantiateSignMaterial() {
    if (_signMaterial)
        return;
    _signMaterial = Engine::New<Engine::Material>(ShaderManager::UnlitTransparent());
    _signMaterial->SetFloat("_CloudsInfluence", 0.42f);
    _signMaterial->SetRenderQueue(TextRenderQueue());
}

// Leaves out the material, the text and picture bindings and the running sound, so a clone makes
// its own and does not alter the original's.
MultiContentSign::MultiContentSign(const MultiContentSign& other)
    : CloneableWrapper(other), _activity(other._activity), _centre(other._centre),
      _learningCategory(other._learningCategory) {}

// Gives no key once the activity is gone, nor for categories without a board, such as Speech.
std::optional<Tech::Vexel::Assets::AssetKey> MultiContentSign::MouldKey() const {
    auto activity = _activity.Lock();
    if (!activity)
        return std::nullopt;
    const auto& v = activity->ActivityVariant();
    switch (_learningCategory) {
    case LearningCategory::Reading:
        return Tech::Vexel::Assets::AssetKey(_centre ? v.QuestionSignNormal : v.AnswerSignNormal);
    case LearningCategory::TextStructure:
        return Tech::Vexel::Assets::AssetKey(_centre ? v.QuestionSignWide : v.AnswerSignWide);
    case LearningCategory::Image:
        return Tech::Vexel::Assets::AssetKey(_centre ? v.QuestionSignSquare : v.AnswerSignSquare);
    default: return std::nullopt;
    }
}

void MultiContentSign::PostInstantiate() {
    Interactable::PostInstantiate();
    InstantiateSignMaterial();
}

// The pause lengthens with each repeat: 400, 700 and 1000 ms for counts 0 to 2, then 1500 from 3
// on. The count must not be negative, as it indexes the array.
int32_t MultiContentSign::RepeatGapMs(int32_t playing) {
    static constexpr int32_t gaps[] = {400, 700, 1000};
    return playing < 3 ? gaps[playing] : 1500;
}

// Expects PostInstantiate to have bound the text or picture; an unbound one is skipped. A null
// word clears the text, whereas on a picture sign a null word or missing texture leaves the
// material's texture as it was.
void MultiContentSign::PresentContent(const Engine::Ref<WordAssets>& word) {
    InstantiateSignMaterial();
    switch (_learningCategory) {
    case LearningCategory::Reading:
    case LearningCategory::TextStructure:
        if (auto text = _text.Lock()) {
            text->SetText(word ? word->Text : std::string());
            text->SetColor(DefaultTextColour);
        }
        // The old coroutine repeats forever, so without this two words would be spoken over each
        // other.
        StopSoundRepeating();
        _soundRepeater = NewCoroutine(&MultiContentSign::PlaySoundRepeatForever, this, word);
        return;
    case LearningCategory::Image:
        if (word && word->Texture)
            _signMaterial->SetMainTexture(word->Texture);
        if (auto picture = _picture.Lock())
            picture->SetSharedMaterial(_signMaterial);
        return;
    case LearningCategory::Speech:
        StopSoundRepeating();
        _soundRepeater = NewCoroutine(&MultiContentSign::PlaySoundRepeatForever, this, word);
        return;
    case LearningCategory::SpeechStructure:
        throw Entities::ActivityLauncher::NotImplementedError(
            "Cannot yet present SpeechStructure as it requires simple structures to be implemented");
    default:
        throw Entities::ActivityLauncher::NotImplementedError(
            "Don't know how to present this category of content: " + Engine::EnumName(_learningCategory));
    }
}

void MultiContentSign::StopSoundRepeating() {
    if (_soundRepeater && !_soundRepeater->IsDeleted())
        _soundRepeater->Delete();
    _soundRepeater = {};
}

// Ends only when it is deleted. The gap comes first, so a word is heard 400 ms after it is
// presented, then again 700 ms after that playback. If a clip cannot be played, its length is
// waited out, but at least half a second: a 0.3 s clip waits 0.5 s. With no clip at all the wait
// is 0.8 s.
Tech::Flow::Routine MultiContentSign::PlaySoundRepeatForever(Engine::Ref<WordAssets> word) {
    for (int32_t playing = 0;; ++playing) {
        co_yield RepeatGapMs(playing);
        auto activity = _activity.Lock();
        if (word && word->AudioClip && activity && Tech::FMOD::FMODController::Instance()) {
            co_yield Tech::FMOD::FMODEvent::PlayOneShotWithAudioClip(activity.Get(), word->AudioClip);
        } else {
            // Without a sound the word keeps its rhythm, so a silent word does not hurry.
            co_yield word && word->AudioClip ? std::max(0.5f, word->AudioClip->Length()) : 0.8f;
        }
    }
}

// Binds the parts of the mould that MouldKey chose for the same category, so the two switches must
// agree. The post ends up inactive and tiny until its first word.
void Signpost::PostInstantiate() {
    MultiContentSign::PostInstantiate();
    namespace L = Client::Layouts::Activities::MushroomCollector::Physicals;
    switch (_learningCategory) {
    case LearningCategory::Reading: {
        L::AnswerSignNormal::AnswerSignNormalLayout layout(SceneNode());
        _text = layout.Text;
        TutorialSceneNode = layout.TutorialPosition;
        break;
    }
    case LearningCategory::TextStructure: {
        L::AnswerSignWide::AnswerSignWideLayout layout(SceneNode());
        _text = layout.Text;
        TutorialSceneNode = layout.TutorialPosition;
        break;
    }
    case LearningCategory::Image: {
        L::AnswerSignSquare::AnswerSignSquareLayout layout(SceneNode());
        _picture = layout.Picture;
        TutorialSceneNode = layout.TutorialPosition;
        break;
    }
    default: break;
    }
    // Must be read before the shrinking below, because PresentContent grows the post back to this
    // scale.
    _initialScale = LocalScale();
    SceneNode().SetActive(false);
    SetLocalScale(glm::vec3(0.01f));
}

void Signpost::PresentContent(const Engine::Ref<WordAssets>& word) {
    SceneNode().SetActive(true);
    // Tells the completion callback of an earlier Hide that the post is in use again.
    _raised = true;
    Engine::TweenOptions up;
    up.Time = 0.8f;
    up.Ease = Engine::EaseType::OutBounce;
    Engine::Tweener::ScaleTo(SceneNode(), _initialScale, up);
    MultiContentSign::PresentContent(word);
}

// Does nothing before the post has a scene node. The post stays active while it shrinks and is
// switched off when the tween completes.
void Signpost::Hide() {
    if (!HasSceneNode())
        return;
    _raised = false;
    Engine::TweenOptions down;
    down.Time = 0.8f;
    down.Ease = Engine::EaseType::OutBounce;
    Engine::Weak<Signpost> self(this);
    down.OnComplete = [self] {
        // During the 0.8 s of the tween the post may be destroyed, lose its node or be raised
        // again; in none of these cases may it be deactivated.
        if (auto sign = self.Lock(); sign && sign->HasSceneNode() && !sign->_raised)
            sign->SceneNode().SetActive(false);
    };
    Engine::Tweener::ScaleTo(SceneNode(), glm::vec3(0.01f), down);
}

// Calls Interactable directly, passing over the MultiContentSign step that would create the
// material.
void TeachersSign::PostInstantiate() {
    // The material waits for the first word: a question only heard never needs one.
    Interactable::PostInstantiate();
    namespace L = Client::Layouts::Activities::MushroomCollector::Physicals;
    switch (_learningCategory) {
    case LearningCategory::Reading:
        _text = L::QuestionSignNormal::QuestionSignNormalLayout(SceneNode()).Text;
        break;
    case LearningCategory::TextStructure:
        _text = L::QuestionSignWide::QuestionSignWideLayout(SceneNode()).Text;
        break;
    case LearningCategory::Image:
        _picture = L::QuestionSignSquare::QuestionSignSquareLayout(SceneNode()).Picture;
        break;
    default: break;
    }
}

// Instantiates first, since parenting and placing need the sign's scene node. If the teacher has
// no node, the sign is left unattached.
void TeachersSign::InstantiateObjects(Tech::Vexel::Physical& teacher) {
    Instantiate();
    if (!teacher.HasSceneNode())
        return;
    // With a Prop node the sign sits exactly on it; otherwise it hangs on the teacher's root and
    // needs the offset below.
    auto* hand = teacher.SceneNode().Find("Prop");
    SetParent(hand ? *hand : teacher.SceneNode(), false);
    // Held up in front of the squirrel, facing the children.
    SetLocalPosition(hand ? glm::vec3(0) : glm::vec3(0.35f, 0.55f, 0.25f));
    // The identity rotation, so the sign turns with whatever it is attached to.
    SetLocalRotation(glm::quat(1, 0, 0, 0));
    SetLocalScale(glm::vec3(1.0f));
}

} // namespace Client::Activities::MushroomCollector
