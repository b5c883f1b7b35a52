/*
 * Puts the props of the fireworks scene on stage and works them: the rocket icons, the sentence in
 * the sky, the question's bubble, the picture sign, the bat, the crowd and the child's walk back.
 * A prop binds its layout or components in PostInstantiate, and later commands skip whatever node
 * or component is missing. Words go into the sentence's blocks first; their widths are then read
 * back and turned into centred lines in a later scheduled step. Sentence blocks and crowd children
 * are clones of a master that must be loaded beforehand. The spots for the bat, the crowd and the
 * child come from the observatory's area data.
 */
#include "activities/firework/FireworkProps.h"

#include "activities/firework/FireworkActivity.h"
#include "activities/firework/FireworksSentenceInstance.h"

#include "animations/Activities/Firework/Physicals/FireworkSignInternals/Animations/FireworkSignController.h"
#include "animations/Activities/Firework/Physicals/Internals/Animators/Cloze.h"
#include "animations/World/Physicals/Actors/Bat/BatController.h"
#include "animations/World/Physicals/Actors/KidSilhouette/KidSilhouetteController.h"
#include "animations/World/Physicals/Actors/Player/StudentFireworkAnimController.h"
#include "app/animation/AnimationUtility.h"
#include "areas/AreaTables.h"
#include "assets/Activities.h"
#include "assets/World.h"
#include "audio/FMODEvent.h"
#include "world/actors/ActorController.h"
#include "world/data/RuntimeObjects.h"
#include "world/player/Player.h"

#include "SoundKeys.h"

#include "framework/general/Rand.h"
#include "framework/scene/PhysicalTwinerUtility.h"

#include "engine/animation/Animator.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweener.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/WorldText.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <array>

namespace Client::Activities::Firework {

using Areas::Generated::ObservatoryAreaData;
using Sfx = Client::FMOD::Banks::Firework::sfx::Activities::Firework;
using BatAnims = Client::Animations::World::Physicals::Actors::Bat::BatController::BatControllerAnimations;
using KidAnims = Client::Animations::World::Physicals::Actors::KidSilhouette::KidSilhouetteController::
    KidSilhouetteControllerAnimations;
using StudentAnims = Client::Animations::World::Physicals::Actors::Player::StudentFireworkAnimController::
    StudentFireworkAnimControllerAnimations;
using ClozeAnims =
    Client::Animations::Activities::Firework::Physicals::Internals::Animators::Cloze::ClozeAnimations;
using SignAnims = Client::Animations::Activities::Firework::Physicals::FireworkSignInternals::Animations::
    FireworkSignController::FireworkSignControllerAnimations;
namespace FireworkAssetKeys = Client::Assets::Activities::Firework;

namespace {
// The scope is handed to the event along with its key, and the props keep the returned reference,
// so a sound is made once and played many times.
Engine::Ref<Tech::FMOD::FMODEvent> MakeSound(Tech::Vexel::Scope& scope, Sfx sound) {
    return Engine::New<Tech::FMOD::FMODEvent>(Engine::EnumKey(Client::FMOD::SoundKey(sound)), &scope, false,
                                              false, true);
}
void PlaySound(const Engine::Ref<Tech::FMOD::FMODEvent>& sound) {
    // The reference can outlast the event it points to, so being set is not enough; a deleted
    // event is passed over in silence.
    if (sound && !sound->IsDeleted())
        sound->Play(true);
}
// Takes position and rotation from the spot in world space but its scale in local space, so the
// result also depends on the scale of the prop's parent.
void Place(Tech::Vexel::Physical& physical, const Engine::Ref<EditorWorldData::RuntimeObject>& at) {
    if (!at || !physical.HasSceneNode())
        return;
    physical.SetPosition(at->Position());
    physical.SetRotation(at->Rotation());
    physical.SetLocalScale(at->LocalScale());
}
} // namespace

// Gives a turn about the vertical axis only. The forward axis points from the camera through the
// position, so a prop turned this way looks along the camera's line of sight. With the camera at
// (0, 2, 0) and a position of (3, 5, 4), the direction is (3, 0, 4), normalized to (0.6, 0, 0.8).
// Without a camera the result is the identity.
glm::quat FacingTheCamera(glm::vec3 position) {
    const auto& camera = ObservatoryAreaData::FireworkActivity::Get().Camera;
    if (!camera)
        return glm::quat(1, 0, 0, 0);
    glm::vec3 away = position - camera->Position();
    away.y = 0;
    // Straight above or below the camera nothing is left once the height is dropped, and
    // normalizing a zero vector would give no usable direction.
    if (glm::length(away) < 0.001f)
        return glm::quat(1, 0, 0, 0);
    return glm::quatLookAtLH(glm::normalize(away), glm::vec3(0, 1, 0));
}

// --- The rockets won

std::optional<Tech::Vexel::Assets::AssetKey> FireworkGameHud::MouldKey() const {
    return Tech::Vexel::Assets::AssetKey(FireworkAssetKeys::UIs::FireworkGameHud);
}

void FireworkGameHud::PostInstantiate() {
    Physical::PostInstantiate();
    _layout.emplace(SceneNode());
    // One place earlier among the canvas's children, so the overlay's buttons stay above it.
    auto& node = SceneNode();
    if (auto index = node.SiblingIndex(); index > 0)
        node.SetSiblingIndex(index - 1);
    _rocketIconMaster = _layout->FireworkIcon;
    // The icon in the layout serves only as a template. It stays hidden, which is why each copy
    // has to be switched on after it is made.
    if (auto* master = _rocketIconMaster.Get())
        master->SetActive(false);
    SetRocketCount(0);
}

// Brings the row of icons to the given count by adding or removing at its end, so icons already
// shown are not rebuilt and do not pop again. Going from 2 to 4 adds FireworkIcon3 and
// FireworkIcon4; going back to 3 removes FireworkIcon4.
void FireworkGameHud::SetRocketCount(int32_t count) {
    auto* master = _rocketIconMaster.Get();
    if (!master)
        return;
    while (static_cast<int32_t>(_rocketIcons.size()) < count) {
        auto icon = Engine::SceneObject::Instantiate(*master, master->Parent());
        icon->SetName("FireworkIcon" + std::to_string(_rocketIcons.size() + 1));
        icon->GetTransform().SetLocalPosition({0, 0, 0});
        icon->SetActive(true);
        Engine::TweenOptions pop;
        pop.Time = 0.4f;
        Engine::Tweener::ScaleFrom(*icon, glm::vec3(0.1f), pop);
        _rocketIcons.emplace_back(icon.Get());
    }
    // A negative count leaves the row as it is. Checking the sign here also keeps back() from
    // being called on an empty list.
    while (count >= 0 && static_cast<int32_t>(_rocketIcons.size()) > count) {
        if (auto* icon = _rocketIcons.back().Get())
            Engine::SceneObject::Destroy(*icon);
        _rocketIcons.pop_back();
    }
}

// --- A word in the sky

std::optional<Tech::Vexel::Assets::AssetKey> WordBlock3D::MouldKey() const {
    return Tech::Vexel::Assets::AssetKey(FireworkAssetKeys::Physicals::WordBlock3D);
}

void WordBlock3D::PostInstantiate() {
    Physical::PostInstantiate();
    _layout.emplace(SceneNode());
    // FillSentence wraps a word in colour tags; without rich text they would be drawn as letters.
    if (auto* text = _layout->Glyphmesh.Get())
        text->SetRichText(true);
}

// A blank is known only by its text, with no separate flag. Setting any other word therefore turns
// the block back into a written word.
bool WordBlock3D::IsCloze() const { return _text == FireworksSentenceInstance::ClozeText; }

// The width that the sentence layout works with. A blank takes the x scale of its cloze shape, at
// least 0.1, or 1 if the shape is absent. A word takes its preferred text width times the text's
// own scale: 8 at a scale of 0.5 gives 4.
float WordBlock3D::Length() const {
    if (!_layout)
        return 0;
    if (IsCloze())
        return _layout->ClozeTransform ? std::max(0.1f, _layout->ClozeTransform->LocalScale().x) : 1.0f;
    auto* text = _layout->Glyphmesh.Get();
    if (!text)
        return 0;
    return text->TextInfo().PreferredSize.x * text->GetTransform().LocalScale().x;
}

float WordBlock3D::Height() const {
    auto* text = _layout ? _layout->Glyphmesh.Get() : nullptr;
    if (!text)
        return 0;
    return text->TextInfo().PreferredSize.y * text->GetTransform().LocalScale().y;
}

glm::vec3 WordBlock3D::RocketTargetPosition() const {
    if (!HasSceneNode())
        return {};
    // A block's origin is its left edge, so half the length is its middle. A block 4 long gives
    // the local point (2, -1, 0), just below the word, which is then turned into world space.
    return GetTransform().TransformPoint(glm::vec3(Length() * 0.5f, -1.0f, 0));
}

// The text is stored even before there is a layout, but only a block with a layout shows it.
// Letters and cloze shape are switched together, so one is visible at a time, and the marker text
// of a blank is never drawn.
void WordBlock3D::SetWord(std::string word) {
    _text = std::move(word);
    if (!_layout)
        return;
    const bool blank = IsCloze();
    if (auto* text = _layout->Glyphmesh.Get()) {
        text->SetEnabled(!blank);
        text->SetText(blank ? std::string() : _text);
    }
    if (auto* cloze = _layout->Cloze.Get())
        cloze->SetActive(blank);
}

void WordBlock3D::SetTargeted(bool targeted) {
    // SetSentence calls this for each block every time; leaving early when nothing changes keeps a
    // growing blank from starting its animation over.
    if (targeted == _targeted)
        return;
    _targeted = targeted;
    if (auto* animator = _layout ? _layout->ClozeAnimator.Get() : nullptr)
        AnimationUtility::Play(*animator, targeted ? ClozeAnims::ClozeGrowing : ClozeAnims::ClozeStill, 0);
}

// --- The sentence

WordBlock3DManager::WordBlock3DManager(FireworkActivity& activity)
    : CloneableWrapper(activity), _master(Engine::New<WordBlock3D>(activity)) {}

std::optional<Tech::Vexel::Assets::AssetKey> WordBlock3DManager::MouldKey() const {
    return Tech::Vexel::Assets::AssetKey(FireworkAssetKeys::Physicals::SentenceContainer);
}

// Clears the text that came with the mould and reads the width at which lines will break. Both the
// container size and the line height must be known before UpdatePositions can place anything
// sensibly.
void WordBlock3DManager::PostInstantiate() {
    Physical::PostInstantiate();
    if (auto* text = SceneNode().GetComponent<Engine::UI::WorldText>())
        text->SetText("");
    if (auto* rect = SceneNode().GetComponent<Engine::UI::RectTransform>())
        _containerSize = rect->SizeDelta();
    // The height of a line: that of the tallest letters.
    if (_master && _master->IsLoaded()) {
        auto probe = _master->CloneInstantiate<WordBlock3D>();
        if (probe) {
            probe->SetParent(*this, false);
            probe->SetWord("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
            if (const float height = probe->Height(); height > 0)
                _wordHeight = 0.7f * height;
            probe->Delete();
        }
    }
}

// Breaks the blocks into lines and returns one position per block, in the same order: x is the
// block's left edge, y its line, centred on the container. Suppose Spacing is 1, the width 10, the
// line height 1 and the lengths 4, 3 and 5. The first two fill 4 + 1 + 3 = 8; the third would
// reach 14 and wraps. The positions are (-4, 1), (1, 1) and (-2.5, 0).
std::vector<glm::vec2> WordBlock3DManager::Layout(const std::vector<std::pair<std::string, float>>& blocks,
                                                  float width, float wordHeight) {
    struct Placed {
        size_t Line;
        float Offset;
    };
    std::vector<Placed> placed;
    std::vector<float> lineLengths;
    float length = 0;
    size_t inLine = 0;
    for (const auto& [text, blockLength] : blocks) {
        // The length before the gap is kept, so a line that gets closed does not count a trailing
        // space, which would push it off centre.
        const float before = length;
        // Special characters follow the previous block without a gap, and the first block of a
        // line has none either.
        if (inLine > 0 && !FireworksSentenceInstance::IsSpecialChar(text))
            length += Spacing;
        length += blockLength;
        // A block wider than the container still gets placed when it is first in its line;
        // wrapping it would only leave an empty line behind.
        if (length > width && inLine > 0) {
            lineLengths.push_back(before);
            length = blockLength;
            inLine = 0;
        }
        placed.push_back({lineLengths.size(), length - blockLength});
        ++inLine;
    }
    // The last line is still open when the loop ends. Its length must be added before the
    // positions are worked out, since they look up the length of every line used.
    lineLengths.push_back(length);
    const float lines = static_cast<float>(lineLengths.size());
    std::vector<glm::vec2> positions;
    for (const auto& block : placed)
        positions.emplace_back(block.Offset - lineLengths[block.Line] * 0.5f,
                               wordHeight * lines * 0.5f - wordHeight * static_cast<float>(block.Line));
    return positions;
}

// Reuses the blocks by index, clones more when the sentence has grown and deletes the surplus from
// the end. A cursor index outside the sentence, such as -1, leaves no block targeted.
void WordBlock3DManager::SetSentence(const std::vector<std::string>& words, int32_t cursorAtIndex,
                                     bool tween) {
    for (size_t i = 0; i < words.size(); ++i) {
        if (i >= _wordBlocks.size()) {
            auto block = _master && _master->IsLoaded() ? _master->CloneInstantiate<WordBlock3D>()
                                                        : Engine::Ref<WordBlock3D>();
            // Without a loaded master no block can be made, so the sentence ends here and no new
            // placement is scheduled.
            if (!block)
                return;
            block->SetParent(*this, false);
            // The list holds exactly i blocks at this point, so back() is the word to the left.
            // Starting from its place lets a tweened block slide out from its neighbour.
            if (i > 0 && _wordBlocks.back() && _wordBlocks.back()->HasSceneNode())
                block->SetLocalPosition(_wordBlocks.back()->LocalPosition());
            _wordBlocks.push_back(block);
        }
        _wordBlocks[i]->SetWord(words[i]);
        _wordBlocks[i]->SetTargeted(static_cast<int32_t>(i) == cursorAtIndex);
    }
    while (_wordBlocks.size() > words.size()) {
        if (_wordBlocks.back())
            _wordBlocks.back()->Delete();
        _wordBlocks.pop_back();
    }
    // Once the words are laid out, the blocks find their places.
    NewScheduleOnce(1, [this, tween] { UpdatePositions(tween); });
}

// The tagged text no longer equals the blank's marker, so SetWord hides the cloze shape and shows
// the letters. The tags become part of the block's text, and Words returns them too. An index
// outside the sentence changes no word.
void WordBlock3DManager::FillSentence(const std::string& word, int32_t index, const std::string& color) {
    if (auto* block = WordBlockAt(index))
        block->SetWord("<color=" + color + ">" + word + "</color>");
    // The new word rarely has the width of the blank, so the whole sentence is laid out again and
    // its neighbours glide to their new places.
    NewScheduleOnce(1, [this] { UpdatePositions(true); });
}

WordBlock3D* WordBlock3DManager::WordBlockAt(int32_t index) const {
    if (index < 0 || index >= static_cast<int32_t>(_wordBlocks.size()))
        return nullptr;
    return _wordBlocks[static_cast<size_t>(index)].Get();
}

std::vector<std::string> WordBlock3DManager::Words() const {
    std::vector<std::string> words;
    // A missing block gives an empty string, so that positions in the result still match the block
    // indexes.
    for (const auto& block : _wordBlocks)
        words.push_back(block ? block->Text() : std::string());
    return words;
}

void WordBlock3DManager::UpdatePositions(bool tween) {
    std::vector<std::pair<std::string, float>> blocks;
    // Missing blocks go in with no text and zero length, because Layout's results are matched to
    // the blocks by index.
    for (const auto& block : _wordBlocks)
        blocks.emplace_back(block ? block->Text() : std::string(), block ? block->Length() : 0.0f);
    const auto positions = Layout(blocks, _containerSize.x, _wordHeight);
    for (size_t i = 0; i < _wordBlocks.size() && i < positions.size(); ++i) {
        auto& block = _wordBlocks[i];
        if (!block || !block->HasSceneNode())
            continue;
        const glm::vec3 to(positions[i].x, positions[i].y, 0);
        block->SetLocalRotation(glm::quat(1, 0, 0, 0));
        if (tween) {
            Engine::TweenOptions move;
            move.Time = 0.5f;
            // The positions are relative to the sentence container; taken as world positions they
            // would send the words to the scene's origin.
            move.IsLocal = true;
            Engine::Tweener::MoveTo(block->SceneNode(), to, move);
        } else {
            block->SetLocalPosition(to);
        }
    }
}

// --- The question's bubble

SpeechBubble::SpeechBubble(FireworkActivity& activity)
    : CloneableWrapper(activity), _bubbleSound(MakeSound(activity, Sfx::SpeakBubble)) {}

std::optional<Tech::Vexel::Assets::AssetKey> SpeechBubble::MouldKey() const {
    return Tech::Vexel::Assets::AssetKey(FireworkAssetKeys::Physicals::SpeechBubble);
}

void SpeechBubble::PostInstantiate() {
    Physical::PostInstantiate();
    _layout.emplace(SceneNode());
    // The turn is worked out once from the position held now; moving the bubble later does not
    // turn it again.
    SetRotation(FacingTheCamera(Position()));
    // The bubble starts hidden, and SetText does not show it; activating the node is a separate
    // step.
    SceneNode().SetActive(false);
}

void SpeechBubble::SetText(const std::string& text) {
    if (_layout && _layout->Glyphmesh)
        _layout->Glyphmesh->SetText(text);
    PlaySound(_bubbleSound);
}

std::string SpeechBubble::Text() const {
    return _layout && _layout->Glyphmesh ? _layout->Glyphmesh->GetText() : std::string();
}

namespace Physicals {

// --- The sign

FireworkSign::FireworkSign(FireworkActivity& activity)
    : CloneableWrapper(activity), _spinSound(MakeSound(activity, Sfx::BoardRotate)) {}

std::optional<Tech::Vexel::Assets::AssetKey> FireworkSign::MouldKey() const {
    return Tech::Vexel::Assets::AssetKey(FireworkAssetKeys::Physicals::FireworkSign);
}

void FireworkSign::PostInstantiate() {
    Physical::PostInstantiate();
    _layout.emplace(SceneNode());
    SetRotation(FacingTheCamera(Position()));
    if (_layout->Picture)
        _layout->Picture->SetActive(false);
}

// The texture is remembered even when there is no layout to show it on. With a layout, the picture
// is made visible, given its texture and spun round with its sound.
void FireworkSign::SetPicture(const Engine::Ref<Engine::Texture2D>& texture) {
    _picture = texture;
    if (!_layout)
        return;
    if (auto* picture = _layout->Picture.Get())
        picture->SetActive(true);
    if (auto* renderer = _layout->PictureMeshRenderer.Get()) {
        // The picture shows as it is, unshaded, on a material of its own.
        if (!_pictureMaterial) {
            // Made for the first picture and kept; later pictures only swap the texture on it.
            _pictureMaterial = Engine::New<Engine::Material>("Wrenfold/UnlitTransparent");
            _pictureMaterial->SetFloat("_CloudsInfluence", 0.42f);
            _pictureMaterial->SetRenderQueue(Engine::RenderQueue::AlphaTest);
        }
        _pictureMaterial->SetMainTexture(texture);
        renderer->SetSharedMaterial(_pictureMaterial);
    }
    if (auto* animator = _layout->Animator.Get())
        AnimationUtility::Play(*animator, SignAnims::SignSpin, 0);
    PlaySound(_spinSound);
}

// --- A child of the crowd

std::optional<Tech::Vexel::Assets::AssetKey> FireworkCrowd::MouldKey() const {
    return Tech::Vexel::Assets::AssetKey(Client::Assets::World::Physicals::Actors::KidSilhouette);
}

void FireworkCrowd::PostInstantiate() { Physical::PostInstantiate(); }

// The animation passed in only picks the family, idle, cheer or aww, by name; the child's index
// picks the member. Aww1 with index 2 gives Aww3. A name found in neither the cheer nor the aww
// list falls back to idle. The index has to lie between 0 and 5, as each list holds six entries.
const Animation& FireworkCrowd::VariantOf(const Animation& animation, int32_t behaviorIndex) {
    static const std::array<const Animation*, 6> idle{&KidAnims::Idle1, &KidAnims::Idle2, &KidAnims::Idle3,
                                                      &KidAnims::Idle4, &KidAnims::Idle5, &KidAnims::Idle6};
    static const std::array<const Animation*, 6> cheer{&KidAnims::Cheer1, &KidAnims::Cheer2,
                                                       &KidAnims::Cheer3, &KidAnims::Cheer4,
                                                       &KidAnims::Cheer5, &KidAnims::Cheer6};
    static const std::array<const Animation*, 6> aww{&KidAnims::Aww1, &KidAnims::Aww2, &KidAnims::Aww3,
                                                     &KidAnims::Aww4, &KidAnims::Aww5, &KidAnims::Aww6};
    const auto index = static_cast<size_t>(BehaviorIndexOf(behaviorIndex));
    auto in = [&](const std::array<const Animation*, 6>& list) {
        return std::ranges::any_of(list, [&](const Animation* a) { return a->Name == animation.Name; });
    };
    if (in(cheer))
        return *cheer[index];
    if (in(aww))
        return *aww[index];
    return *idle[index];
}

void FireworkCrowd::Play(const Animation& animation) {
    if (!HasSceneNode())
        return;
    if (auto* animator = SceneNode().GetComponent<Engine::Animator>())
        AnimationUtility::Play(*animator, VariantOf(animation, BehaviorIndex), 0, CrossfadeDuration);
}

// Both meshes belong to the same silhouette, so both are set each time: one on, the other off.
// They are found by path, and renaming a node in the asset would leave that mesh unchanged.
void FireworkCrowd::SetGender(Orvane::Wrenfold::Shared::Gender gender) {
    if (!HasSceneNode())
        return;
    const bool boy = gender == Orvane::Wrenfold::Shared::Gender::Boy;
    if (auto* mesh = SceneNode().Find("kid_silhouette_anim/MESH_GROUP/boy"))
        mesh->SetActive(boy);
    if (auto* mesh = SceneNode().Find("kid_silhouette_anim/MESH_GROUP/girl"))
        mesh->SetActive(!boy);
}

} // namespace Physicals

// --- The bat

std::optional<Tech::Vexel::Assets::AssetKey> FireworkBat::MouldKey() const {
    return Tech::Vexel::Assets::AssetKey(Client::Assets::World::Physicals::Actors::Bat);
}

Engine::Animator* FireworkBat::Animator() const {
    return HasSceneNode() ? SceneNode().GetComponent<Engine::Animator>() : nullptr;
}

void FireworkBat::Play(const Animation& animation, float crossfade) {
    if (auto* animator = Animator())
        animator->CrossFadeInFixedTime(animation.Name, crossfade, 0);
}

void FireworkBat::PostInstantiate() {
    Physical::PostInstantiate();
    // Collider and navigation agent are switched off before the bat is placed, so that neither has
    // a say in where it hangs.
    if (auto* collider = SceneNode().GetComponent<Engine::Collider>())
        collider->SetEnabled(false);
    if (auto* agent = SceneNode().GetComponent<Engine::NavMeshAgent>())
        agent->SetEnabled(false);
    Play(BatAnims::IdleHanging, 0);
    Place(*this, ObservatoryAreaData::FireworkActivity::Get().Bat);
    Play(BatAnims::Enter);
    // Now and then, the bat looks round at the sky or the children.
    NewSchedulef(10.0f, [this] {
        auto* animator = Animator();
        // Looking round starts only from the hanging idle, so the entrance or a look still under
        // way is not cut short.
        if (!animator || !AnimationUtility::CurrentStateIs(*animator, BatAnims::IdleHanging, 0))
            return;
        // Two draws: half of the time nothing happens, otherwise each of the two looks is equally
        // likely, a quarter of all turns each.
        if (Tech::General::Rand::NextInt(2) == 0)
            Play(Tech::General::Rand::NextInt(2) == 0 ? BatAnims::FireworkLook : BatAnims::FireworkLookKid);
    });
}

// --- The crowd

FireworkCrowdManager::FireworkCrowdManager(FireworkActivity& activity)
    : ActivityBeat(activity), _master(Engine::New<Physicals::FireworkCrowd>(activity)),
      _happySound(MakeSound(activity, Sfx::Crowd_happy)), _sadSound(MakeSound(activity, Sfx::Crowd_sad)) {}

// Adds one child for each spot of the crowd group. Children are appended, so a second call would
// put another set on the same spots.
void FireworkCrowdManager::Instantiate() {
    const auto& group = ObservatoryAreaData::FireworkActivity::Get().Crowd;
    if (!group || !_master || !_master->IsLoaded())
        return;
    int32_t number = 0;
    for (const auto& spot : group->Objects) {
        auto kid = _master->CloneInstantiate<Physicals::FireworkCrowd>();
        if (!kid)
            continue;
        Place(*kid, spot);
        kid->SetGender(Tech::General::Rand::NextInt(2) == 0 ? Orvane::Wrenfold::Shared::Gender::Boy
                                                            : Orvane::Wrenfold::Shared::Gender::Girl);
        // The index must be set before Play, which reads it to choose the variant. Counting only
        // the children really made keeps the variants in sequence when a clone fails.
        kid->BehaviorIndex = Physicals::FireworkCrowd::BehaviorIndexOf(number++);
        kid->Play(KidAnims::Idle1);
        Crowds.push_back(kid);
    }
}

// Aww1 merely names the family here; a child with index 4 plays Aww5, so the crowd does not move
// as one. Celebrating works in the same way with the cheers.
void FireworkCrowdManager::Dispointing() {
    PlaySound(_sadSound);
    for (auto& kid : Crowds)
        if (kid && !kid->IsDeleted())
            kid->Play(KidAnims::Aww1);
}

void FireworkCrowdManager::Celebrating() {
    PlaySound(_happySound);
    for (auto& kid : Crowds)
        if (kid && !kid->IsDeleted())
            kid->Play(KidAnims::Cheer1);
}

// --- The child

Client::Physicals::Player* FireworkPlayer::Get() const {
    // The child is looked up on each call and not kept, so a child that was deleted or has no
    // scene node comes back as null.
    auto* player = Client::Activities::ActivityHost::Get().Child();
    return player && !player->IsDeleted() && player->HasSceneNode() ? player : nullptr;
}

glm::vec3 FireworkPlayer::Position() const {
    auto* player = Get();
    // Without a child this is the world origin, which looks like a real position; Get tells the
    // two apart.
    return player ? player->Position() : glm::vec3(0);
}

void FireworkPlayer::PlayAnimation(const Animation& animation, float crossfade) const {
    if (auto* player = Get())
        player->PlayAnimation(animation, 0, {}, crossfade);
}

// The journey's lifetime stands for the walk: as long as it is not deleted, the child is on the
// way.
bool FireworkPlayer::IsBacktracking() const { return _backtrackJourney && !_backtrackJourney->IsDeleted(); }

void FireworkPlayer::StartBacktracking(float seconds) {
    auto* player = Get();
    const auto& spot = ObservatoryAreaData::FireworkActivity::Get().Player;
    // A walk already under way is not restarted, and a child standing exactly on the spot has
    // nowhere to go.
    if (!player || !spot || IsBacktracking() || player->Position() == spot->Position())
        return;
    PlayAnimation(StudentAnims::FireworkBacktrack);
    _backtrackJourney = Tech::Vexel::Utility::PhysicalTwinerUtility::MoveTo(
        player->SceneNode(), spot->Position(), seconds, Engine::EaseType::Linear);
    Engine::Weak<Client::Physicals::Player> walker(player);
    // Deleted is also raised when StopBacktracking cuts the walk short. The comparison of
    // positions tells the cases apart: only a child that reached the spot goes idle, while one
    // stopped halfway keeps its animation for whatever comes next. The weak reference covers a
    // child that is gone by then.
    _backtrackJourney->Deleted.Add([walker, spot](Tech::Flow::Transient&) {
        auto* child = walker.Get();
        if (child && !child->IsDeleted() && child->HasSceneNode() && child->Position() == spot->Position())
            child->PlayAnimation(StudentAnims::FireworkIdle, 0, {}, CrossfadeDuration);
    });
}

// Deleting the journey halts the child where it stands. Dropping the reference afterwards leaves
// the way free for a new walk.
void FireworkPlayer::StopBacktracking() {
    if (IsBacktracking())
        _backtrackJourney->Delete();
    _backtrackJourney = {};
}

} // namespace Client::Activities::Firework
