/*
 * Gives the pieces on the table their looks, sounds and answers to presses. The picture tile, the
 * slot and the splash screen bind their layouts in `PostInstantiate`, so what they show must be
 * set after that. A row's answer slots share one list of tiles, and `Determine` is where a dropped
 * tile is matched against it, the match taken out and the slot's wait ended.
 */
#include "activities/soundsort/SoundSortPhysicals.h"

#include "activities/AssetContainer.h"
#include "activities/activities2d/SpriteLoading.h"
#include "activities/common/DigitalActivitiesUtil.h"
#include "activities/common/LearningDataUtility.h"
#include "activities/digital/VocabPhysicals.h"

#include "assets/Activities.h"
#include "layouts/DigitalWordTwisterToSortItOut.h"

#include "app/widgets/TeacherDashboardButton.h"
#include "app/widgets/TeacherDashboardText.h"
#include "audio/FMODEvent.h"
#include "learning/assets/MappingInstances.h"

#include "framework/flow/Coroutine.h"
#include "framework/general/Rand.h"

#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIText.h"
#include "engine/ui/WorldText.h"

#include <algorithm>

namespace Client::Activities::DigitalActivities::SoundSort::UIs {

using Keys = Client::Assets::Activities::DigitalActivities::SoundSort_::UIs;
using Tech::Flow::Routine;
using Tech::General::Rand;

PhonemeElement::PhonemeElement(Tech::Vexel::Scope& scope) : CloneableWrapper(scope) {}
// `_layout`, the running sound and the listeners are not copied: a clone binds its own layout when
// instantiated and starts silent, with no handler.
PhonemeElement::PhonemeElement(const PhonemeElement& other)
    : CloneableWrapper(other), Draggable(other.Draggable), OriginalPosition(other.OriginalPosition),
      WordAudio(other.WordAudio), Word(other.Word) {}
PhonemeElement::~PhonemeElement() = default;

std::optional<Tech::Vexel::Assets::AssetKey> PhonemeElement::MouldKey() const {
    return Tech::Vexel::Assets::AssetKey(Keys::PhonemeElement);
}

void PhonemeElement::PostInstantiate() {
    Physical2D::PostInstantiate();
    _layout = std::make_shared<Layout>(SceneNode());
    SetListenForCollisions(true);
}

Engine::Ref<Engine::Sprite> PhonemeElement::Sprite() const {
    return Common::Physicals::RendererSprite(_layout ? _layout->SpriteRenderer.Get() : nullptr);
}

void PhonemeElement::SetSprite(Engine::Ref<Engine::Sprite> sprite) {
    Common::Physicals::SetRendererSprite(_layout ? _layout->SpriteRenderer.Get() : nullptr,
                                         _layout != nullptr, std::move(sprite),
                                         "The picture tile has no sprite before it is placed");
}

// `Drop` uses this as its reach around a tile. A rect 2 wide at scale 0.6 gives 0.6; without a
// rect it is 0.5.
float PhonemeElement::HalfWidth() const {
    auto* rect = _layout ? _layout->PhonemeElementRectTransform.Get() : nullptr;
    return rect ? rect->GetRect().width * LocalScale().x / 2 : 0.5f;
}

void PhonemeElement::OnMouseDown() {
    // A sound still running is not started again, but the drag below begins all the same.
    if (Draggable && !(_audioCoroutine && !_audioCoroutine->IsDeleted()) && WordAudio)
        _audioCoroutine = NewCoroutine(&PhonemeElement::SayWord, this);
    if (Draggable)
        OnDraggableSelected.Raise();
}

Routine PhonemeElement::SayWord() {
    co_yield Tech::FMOD::FMODEvent::PlayOneShotWithAudioClip(&GetScope(), WordAudio);
}

PhonemeSlot::PhonemeSlot(Tech::Vexel::Scope& scope) : CloneableWrapper(scope) {}
// The tile list is shared with the original, while `Incomplete` is left out so that two slots do
// not end one wait.
PhonemeSlot::PhonemeSlot(const PhonemeSlot& other)
    : CloneableWrapper(other), Audible(other.Audible), _tiles(other._tiles),
      _phonemeAudio(other._phonemeAudio) {}
PhonemeSlot::~PhonemeSlot() = default;

std::optional<Tech::Vexel::Assets::AssetKey> PhonemeSlot::MouldKey() const {
    return Tech::Vexel::Assets::AssetKey(Keys::PhonemeSlot);
}

void PhonemeSlot::PostInstantiate() {
    Physical2D::PostInstantiate();
    _layout = std::make_shared<Layout>(SceneNode());
    SetListenForCollisions(true);
    // Starts out as a blank letter. This also clears the sound copied from the master, so the real
    // letter must be set after instantiation.
    SetPhonemeLetter(std::string(), nullptr, std::nullopt);
}

void PhonemeSlot::SetPhonemeLetter(const std::string& letter, Engine::Ref<Engine::Sound::AudioClip> sound,
                                   std::optional<Engine::Color> colour) {
    if (_layout) {
        if (auto* text = _layout->Text.Get()) {
            text->SetText(::Client::Activities::Common::LearningDataUtility::FormatLetter(letter));
            if (colour)
                text->SetColor(*colour);
        }
        if (auto* node = _layout->TextSceneNode.Get())
            node->SetActive(true);
        if (auto* yellow = _layout->YellowBGRendererSceneNode.Get())
            yellow->SetActive(true);
        if (auto* brown = _layout->BrownBGRendererSceneNode.Get())
            brown->SetActive(false);
    }
    _phonemeAudio = std::move(sound);
}

// Turns the letter slot into an answer slot. A null list hides the brown background too, so the
// slot still counts among its row's four but looks empty and refuses tiles.
void PhonemeSlot::SetAcceptablePhonemeElementList(std::shared_ptr<Tiles> tiles) {
    if (_layout) {
        if (auto* node = _layout->TextSceneNode.Get())
            node->SetActive(false);
        if (auto* yellow = _layout->YellowBGRendererSceneNode.Get())
            yellow->SetActive(false);
        if (auto* brown = _layout->BrownBGRendererSceneNode.Get())
            brown->SetActive(tiles != nullptr);
    }
    _tiles = std::move(tiles);
    // A new wait for each list: whoever waits on the slot must take `Incomplete` after this call.
    Incomplete = Engine::New<Tech::Flow::Transient>();
    Incomplete->DependsOn(this);
}

bool PhonemeSlot::Determine(PhonemeElement& element) {
    // Letter slots and blank ones have no list and stop here, as does a slot that is not waiting
    // for a tile.
    if (!Waiting() || !_tiles)
        return false;
    auto found = std::find_if(_tiles->begin(), _tiles->end(),
                              [&](const auto& tile) { return tile.Get() == &element; });
    if (found == _tiles->end()) {
        // The same word among the distractions shows the same picture: it is as good.
        const auto sprite = element.Sprite();
        // Entries whose tile is gone are skipped, and two missing textures do not count as alike.
        found = std::find_if(_tiles->begin(), _tiles->end(), [&](const auto& tile) {
            auto* each = tile.Get();
            auto theirs = each ? each->Sprite() : nullptr;
            return sprite && theirs && sprite->GetTexture() && sprite->GetTexture() == theirs->GetTexture();
        });
    }
    if (found == _tiles->end())
        return false;
    // Deleting `Incomplete` is what the round's barrier waits for; clearing it leaves the slot
    // with nothing more to wait for.
    Incomplete->Delete();
    Incomplete = nullptr;
    // The row's own entry goes, even if its twin was dropped. Say the row holds cat and cap and a
    // distracting cat is accepted: only cap is left, so the row's own cat is then refused.
    _tiles->erase(found);
    return true;
}

std::string PhonemeSlot::Letter() const {
    auto* text = _layout ? _layout->Text.Get() : nullptr;
    return text && !IsAnswer() ? text->GetText() : std::string();
}

// Presses during the hint are ignored, so it cannot overlap itself; a slot without a phoneme's
// clip stays silent.
void PhonemeSlot::OnMouseDown() {
    if (Audible && !Saying() && _phonemeAudio)
        _audioCoroutine = NewCoroutine(&PhonemeSlot::SayHint, this);
}

Routine PhonemeSlot::SayHint() {
    for (int32_t time = 0; time < HintSoundTime; ++time) {
        co_yield Tech::FMOD::FMODEvent::PlayOneShotWithAudioClip(&GetScope(), _phonemeAudio);
        co_yield 300;
    }
}

SplashScreen::SplashScreen(Tech::Vexel::Scope& scope) : CloneableWrapper(scope) {}
SplashScreen::SplashScreen(const SplashScreen& other) : CloneableWrapper(other) {}
SplashScreen::~SplashScreen() = default;

std::optional<Tech::Vexel::Assets::AssetKey> SplashScreen::MouldKey() const {
    return Tech::Vexel::Assets::AssetKey(Keys::SplashScreen);
}

void SplashScreen::PostInstantiate() {
    Physical::PostInstantiate();
    _layout = std::make_shared<Layout>(SceneNode());
    // Deleting the screen is how the child moves on: `ShowReady` waits for it. The check lets a
    // second click pass without effect.
    if (auto* button = _layout->Button.Get())
        button->OnClick.Add(this, [this] {
            if (!IsDeleted())
                Delete();
        });
}

std::string SplashScreen::Title() const {
    auto* title = _layout ? _layout->TitleText.Get() : nullptr;
    return title ? title->GetText() : std::string();
}

void SplashScreen::SetTitle(const std::string& title) {
    if (auto* text = _layout ? _layout->TitleText.Get() : nullptr)
        text->SetText(title);
}

std::string SplashScreen::Letter() const {
    auto* letter = _layout ? _layout->BlockLetter.Get() : nullptr;
    return letter ? letter->GetText() : std::string();
}

void SplashScreen::SetOverviewContent(const SoundSortActivityData::Groups& groups, const std::string& title,
                                      const Activities::AssetContainer& assets) {
    SetTitle(title);
    if (!_layout || groups.empty())
        return;
    std::vector<size_t> keys;
    for (size_t i = 0; i < groups.size(); ++i)
        keys.push_back(i);
    // Picks one word of the group at random; an empty group, a null word or a word without an
    // entry in the container gives no picture. The container is asked before it is indexed.
    auto picture = [&](size_t group) -> Engine::Ref<Engine::Sprite> {
        const auto& words = groups[group].second;
        if (words.empty())
            return nullptr;
        const auto& word = Rand::RandomItem(words);
        if (!word || !assets.Contains(word->ID))
            return nullptr;
        return Activities2D::PictureSprite(
            Engine::Cast<GameWorld::Learning::Assets::WordAssets>(assets[word->ID]));
    };
    // The popped group supplies both the letter and the picture of block 3, so the two belong
    // together, and the other blocks draw from the groups left.
    const size_t first = Rand::PopRandom(keys);
    const auto& phonic = groups[first].first;
    if (auto* letter = _layout->BlockLetter.Get()) {
        letter->SetText(::Client::Activities::Common::LearningDataUtility::FormatLetter(
            phonic && phonic->Grapheme ? phonic->Grapheme->Symbol : std::string()));
        const auto palette = ::Client::Activities::Common::DigitalActivitiesUtil::MakeColourPallete();
        if (!palette.empty())
            letter->SetColor(Rand::RandomItem(palette));
    }
    // A block without a picture (a run of fewer sounds) is left out of the row.
    auto show = [](Engine::UI::Image* image, Engine::Ref<Engine::Sprite> sprite) {
        if (!image)
            return;
        if (auto* block = image->Owner().Parent())
            block->SetActive(sprite != nullptr);
        image->SetSprite(std::move(sprite));
    };
    show(_layout->BlockImage3.Get(), picture(first));
    // With two groups, block 2 gets the second one's picture and block 1 is hidden.
    for (auto* image : {_layout->BlockImage2.Get(), _layout->BlockImage1.Get()})
        show(image, keys.empty() ? nullptr : picture(Rand::PopRandom(keys)));
}

} // namespace Client::Activities::DigitalActivities::SoundSort::UIs
