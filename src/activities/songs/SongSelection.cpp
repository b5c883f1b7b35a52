/*
 * Runs the picker in which a child chooses a song, then one of its variations, then presses play.
 * A click on a song card plays the old variations out and deals new ones; a click on a variation
 * only notes its id and shows the play button; play publishes the id and deletes the picker. Cards
 * are clones of masters loaded with the picker, and report clicks through a callback the picker
 * sets. Buttons are switched off while cards leave, so that no second choice starts in between.
 */
#include "activities/songs/SongSelection.h"

#include "activities/songs/legacy/SongsSettings.h"
#include "animations/Activities/Songs/Common/Physicals/SelectionUI/Internals/SongInfo.h"
#include "layouts/SortItSongsAndShadows.h"

#include "activities/activities2d/SpriteLoading.h"
#include "app/animation/AnimationUtility.h"

#include "framework/assets/Asset.h"
#include "framework/assets/AssetNames.h"
#include "framework/general/Rand.h"
#include "framework/general/StringUtility.h"
#include "framework/scene/Scope.h"

#include "engine/animation/Animator.h"
#include "engine/render/Sprite.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIText.h"

#include <algorithm>

namespace Client::Activities::Songs {

namespace Keys = Client::Assets::Activities::Songs_::Common::Physicals;
using SongInfo =
    Animations::Activities::Songs::Common::Physicals::SelectionUI::Internals::SongInfo::SongInfoAnimations;
using Tech::Vexel::Assets::AssetKey;

// --- A song's card ---

SongSelectionCard::SongSelectionCard(Tech::Vexel::Scope& scope) : CloneableWrapper(scope) {}
// Only the base is copied: layout, song name and callback start empty in a clone, so the picker
// must fill them after instantiating it.
SongSelectionCard::SongSelectionCard(const SongSelectionCard& other) : CloneableWrapper(other) {}
SongSelectionCard::~SongSelectionCard() = default;

std::optional<AssetKey> SongSelectionCard::MouldKey() const {
    return AssetKey(Keys::SongSelection::SongSelectionCard);
}

void SongSelectionCard::PostInstantiate() {
    Physical::PostInstantiate();
    _layout = std::make_shared<Layout>(SceneNode());
    if (auto* button = _layout->SongSelectionButtonButton.Get())
        button->OnClick.Add(this, [this] {
            // The callback runs before the frame is shown. SongSelected clears the frames of all
            // song cards, this one included, so the other order would leave the chosen card
            // without its frame.
            if (SongSelectedAction)
                SongSelectedAction(_songName);
            if (auto* frame = _layout->FrameImage.Get())
                frame->Owner().SetActive(true);
        });
}

void SongSelectionCard::SetData(const std::string& songName, Engine::Ref<Engine::Sprite> image) {
    // Kept even without a layout, since this is the value a click reports. The text and picture
    // need the layout, so call this after instantiation.
    _songName = songName;
    if (auto* text = _layout ? _layout->SongNameGlyphmeshUGUI.Get() : nullptr)
        text->SetText(songName);
    if (auto* picture = _layout ? _layout->SongImageImage.Get() : nullptr)
        picture->SetSprite(std::move(image));
}

void SongSelectionCard::ResetFrame() {
    if (auto* frame = _layout ? _layout->FrameImage.Get() : nullptr)
        frame->Owner().SetActive(false);
}

void SongSelectionCard::ToggleButton(bool enabled) {
    if (auto* button = _layout ? _layout->SongSelectionButtonButton.Get() : nullptr)
        button->SetInteractable(enabled);
}

// --- A variation's card ---

SongSelectionVariationCard::SongSelectionVariationCard(Tech::Vexel::Scope& scope) : CloneableWrapper(scope) {}
SongSelectionVariationCard::SongSelectionVariationCard(const SongSelectionVariationCard& other)
    : CloneableWrapper(other) {}
SongSelectionVariationCard::~SongSelectionVariationCard() = default;

std::optional<AssetKey> SongSelectionVariationCard::MouldKey() const {
    return AssetKey(Keys::SongSelection::SongSelectionVariationCard);
}

void SongSelectionVariationCard::PostInstantiate() {
    Physical::PostInstantiate();
    _layout = std::make_shared<Layout>(SceneNode());
    if (auto* button = _layout->SongSelectionButton.Get())
        button->OnClick.Add(this, [this] {
            // The order matters as on the song card: SongVariationSelected clears the frame of
            // each variation, and this one is lit again afterwards.
            if (SongSelectedAction)
                SongSelectedAction(_songId);
            if (auto* frame = _layout->FrameImage.Get())
                frame->Owner().SetActive(true);
        });
    // Enters by one of two mirrored animations at even odds, so that a row of cards does not move
    // in step.
    if (auto* animator = _layout->SongInfoAnimator.Get())
        AnimationUtility::Play(*animator,
                               Tech::General::Rand::NextBool(0.5f) ? SongInfo::VariationCardEnter
                                                                   : SongInfo::VariationCardEnterMirrored,
                               0);
}

void SongSelectionVariationCard::SetData(const std::string& text, Engine::Ref<Engine::Sprite> image,
                                         const Engine::Guid& songId) {
    // A click reports this id, never the text; two variations may share a name and still be told
    // apart.
    _songId = songId;
    if (auto* name = _layout ? _layout->SongNameText.Get() : nullptr)
        name->SetText(text);
    if (auto* picture = _layout ? _layout->SongImage.Get() : nullptr)
        picture->SetSprite(std::move(image));
}

void SongSelectionVariationCard::ResetFrame() {
    if (auto* frame = _layout ? _layout->FrameImage.Get() : nullptr)
        frame->Owner().SetActive(false);
}

void SongSelectionVariationCard::ToggleButton(bool enabled) {
    if (auto* button = _layout ? _layout->SongSelectionButton.Get() : nullptr)
        button->SetInteractable(enabled);
}

Engine::SceneObject* SongSelectionVariationCard::AnimatedSceneNode() const {
    return _layout ? _layout->SongInfoSceneNode.Get() : nullptr;
}

// Starts the exit animation and ends after a wait measured from its length. A card without an
// animator ends at once, so it never holds up a barrier.
Tech::Flow::Routine SongSelectionVariationCard::PlayOutExit(bool waitFullLength) {
    auto* animator = _layout ? _layout->SongInfoAnimator.Get() : nullptr;
    if (!animator)
        co_return;
    AnimationUtility::Play(*animator, SongInfo::VariationCardExit, 0);
    float seconds = AnimationUtility::GetAnimationLengthSeconds(*animator, SongInfo::VariationCardExit.Name);
    // Only the wait is shortened; the animation keeps its speed. With a divider of 2, a 0.6 second
    // exit would release the caller after 0.3 seconds, letting the second row start while the
    // first is still leaving.
    if (!waitFullLength)
        seconds /= SongsActivitySettings::SecondRowAnimationDelayDivider;
    co_yield seconds;
}

// --- The ribbon that follows a variation card ---

SongSelectionVariationAttachment::SongSelectionVariationAttachment(Tech::Vexel::Scope& scope)
    : CloneableWrapper(scope) {}
SongSelectionVariationAttachment::SongSelectionVariationAttachment(
    const SongSelectionVariationAttachment& other)
    : CloneableWrapper(other) {}
SongSelectionVariationAttachment::~SongSelectionVariationAttachment() = default;

std::optional<AssetKey> SongSelectionVariationAttachment::MouldKey() const {
    return AssetKey(Keys::SongSelection::SongSelectionVariationAttachment);
}

// Follows the object by copying its world position on each tick. The reference is weak, so a
// deleted card leaves the ribbon where it last was instead of keeping the card alive.
void SongSelectionVariationAttachment::SetObjectToFollow(Engine::SceneObject& object) {
    _followed = Engine::Weak<Engine::SceneObject>(&object);
    // Hidden until the first tick, which shows and places it in one go; otherwise it would appear
    // for a moment at the mould's position.
    SetActive(false);
    auto service = NewService();
    service->Tick.Add(this, [this, first = true]() mutable {
        if (first) {
            SetActive(true);
            first = false;
        }
        Move();
    });
}

void SongSelectionVariationAttachment::Move() {
    // The lock holds the object for the length of this call, so it cannot vanish between the check
    // and the read.
    auto followed = _followed.Lock();
    if (followed && HasSceneNode())
        SetPosition(followed->GetTransform().Position());
}

// --- The picker ---

std::optional<SongStyleSelection> SongSelection::StyleOf(const std::string& name) {
    // Case is ignored because the names are joined from chunk texts, whose capitals need not match
    // the enum's. A name with no match gives an empty result, not an error.
    return Engine::TryParseEnum<SongStyleSelection>(name, /*ignoreCase=*/true);
}

SongSelection::SongSelection(Tech::Vexel::Scope& scope)
    : CloneableWrapper(scope), _songSelectionCardMaster(Engine::New<SongSelectionCard>(scope)),
      _songSelectionVariationCardMaster(Engine::New<SongSelectionVariationCard>(scope)),
      _songSelectionVariationAttachment(Engine::New<SongSelectionVariationAttachment>(scope)),
      _songImages(std::make_shared<SongPictures>()) {
    // The picker's cards and their masters are wrappers of its scope beside it: they go with
    // the picker, so that nothing of it stays in the scope, to be loaded again with what the
    // scope loads next, once it has been shut.
    Deleted.Add(this, [this](Tech::Flow::Transient&) {
        // Cards go before the masters they were cloned from. After Play the variations are already
        // cleared, so this call then finds an empty list.
        ClearVariations();
        for (const auto& card : _songSelectionCards)
            if (!card->IsDeleted())
                card->Delete();
        _songSelectionCards.clear();
        for (Tech::Flow::Transient* master :
             {static_cast<Tech::Flow::Transient*>(_songSelectionCardMaster.Get()),
              static_cast<Tech::Flow::Transient*>(_songSelectionVariationCardMaster.Get()),
              static_cast<Tech::Flow::Transient*>(_songSelectionVariationAttachment.Get())})
            if (master && !master->IsDeleted())
                master->Delete();
    });
}
SongSelection::SongSelection(const SongSelection& other) = default;
SongSelection::~SongSelection() = default;

std::optional<AssetKey> SongSelection::MouldKey() const {
    return AssetKey(Keys::SongSelection::SongSelection);
}

// Loads the picker, then the three masters in turn, then all style pictures side by side under one
// barrier. PostInstantiate clones song cards and reads the pictures, so both must be there before
// it runs.
Tech::Flow::Routine SongSelection::LoadInternal() {
    co_yield Physical::LoadInternal();
    co_yield _songSelectionCardMaster->Load();
    co_yield _songSelectionVariationCardMaster->Load();
    co_yield _songSelectionVariationAttachment->Load();
    auto barrier = NewBarrier();
    for (const auto& member : Engine::EnumType::Of<SongStyleSelection>().Members()) {
        const auto style = static_cast<SongStyleSelection>(member.Value);
        auto picture = Activities2D::LoadSpriteAsync(AssetKey(style), GetScope());
        // The handler captures the shared picture map and not the picker, so it stays valid if the
        // picker goes first. A failed load adds no entry, and Picture then falls back.
        picture->Deleted.Add([picture, images = _songImages, style](Tech::Flow::Transient&) {
            if (picture->Available())
                (*images)[style] = picture->Value();
        });
        barrier->Add(picture);
    }
    co_yield barrier;
}

// Falls back from the style's own picture to the first style's, and to an empty reference if that
// is missing too, so callers must accept a card without a picture.
Engine::Ref<Engine::Sprite> SongSelection::Picture(SongStyleSelection style) const {
    auto found = _songImages->find(style);
    if (found != _songImages->end())
        return found->second;
    auto first = _songImages->find(SongStyleSelection::HelloBasicDescriptions);
    return first == _songImages->end() ? Engine::Ref<Engine::Sprite>() : first->second;
}

void SongSelection::PostInstantiate() {
    Physical::PostInstantiate();
    _layout = std::make_shared<Layout>(SceneNode());
    if (auto* play = _layout->PlayButton.Get()) {
        // Stays hidden until a variation is picked, because Play would otherwise publish an id
        // nobody chose.
        play->Owner().SetActive(false);
        play->OnClick.Add(this, [this] { PlayClicked(); });
    }
    std::vector<std::string> names;
    // Chunks whose songs differ only by number share one card: "Hello1" and "Hello2" both become
    // "Hello". The cards keep the order in which the names first appear in the store.
    for (const auto& chunk : Legacy::Data::ChunkMaster()) {
        auto name = Tech::General::StringUtility::RemoveNumbers(chunk.Song);
        if (std::find(names.begin(), names.end(), name) == names.end())
            names.push_back(name);
    }
    auto* listing = _layout->SongListingsSceneNode.Get();
    for (const auto& name : names) {
        // A song with no picture of its own shows the first one.
        auto style = StyleOf(name + "Songs").value_or(SongStyleSelection::HelloBasicDescriptions);
        // Instantiated before SetData, which writes to the layout that the card's PostInstantiate
        // creates.
        auto card = _songSelectionCardMaster->CloneInstantiate<SongSelectionCard>();
        if (listing)
            card->SetParent(*listing, false);
        card->SetData(name, Picture(style));
        card->SongSelectedAction = [this](const std::string& song) { SongSelected(song); };
        card->ResetFrame();
        _songSelectionCards.push_back(card);
    }
}

std::vector<Engine::Ref<SongSelectionVariationCard>> SongSelection::VariationCards() const {
    std::vector<Engine::Ref<SongSelectionVariationCard>> cards;
    for (const auto& [card, attachment] : _songSelectionVariationMoulds)
        cards.push_back(card);
    return cards;
}

std::vector<int> SongSelection::VariationRows() const {
    std::vector<int> rows;
    auto* row2 = _layout ? _layout->SongVariationsRow2SceneNode.Get() : nullptr;
    // The row is read from the scene, by comparing the card's parent with the second row. Anything
    // else counts as row 1, including a card that has no scene node.
    for (const auto& [card, attachment] : _songSelectionVariationMoulds)
        rows.push_back(row2 && card->HasSceneNode() &&
                               card->SceneNode().GetTransform().Parent() == &row2->GetTransform()
                           ? 2
                           : 1);
    return rows;
}

Engine::SceneObject* SongSelection::PlayButtonObject() const {
    auto* play = _layout ? _layout->PlayButton.Get() : nullptr;
    return play ? &play->Owner() : nullptr;
}

bool SongSelection::PlayShown() const {
    auto* play = PlayButtonObject();
    return play && play->ActiveSelf();
}

void SongSelection::SongSelected(const std::string& songName) {
    // Choosing the current song again changes nothing; the old variations, the play button and a
    // picked variation all stay.
    if (songName == _currentSongName)
        return;
    _currentSongName = songName;
    for (const auto& card : _songSelectionCards) {
        card->ResetFrame();
        // Off until ChangeSong has dealt the new cards, so two song changes cannot overlap and
        // clear each other's cards.
        card->ToggleButton(false);
    }
    // The variation it would play is about to leave.
    if (auto* play = PlayButtonObject())
        play->SetActive(false);
    NewCoroutine(&SongSelection::ChangeSong, this, songName);
}

// Takes the name by value, because the routine is still running after the click that passed it in
// has returned.
Tech::Flow::Routine SongSelection::ChangeSong(std::string songName) {
    co_yield PlayOutExitAnimations(false);
    // Must follow the exit animations, since it deletes the cards they play on.
    LoadNewSongList(songName);
    for (const auto& card : _songSelectionCards)
        card->ToggleButton(true);
}

void SongSelection::ClearVariations() {
    for (const auto& [card, attachment] : _songSelectionVariationMoulds) {
        if (!card->IsDeleted())
            card->Delete();
        if (attachment && !attachment->IsDeleted())
            attachment->Delete();
    }
    _songSelectionVariationMoulds.clear();
}

// Deals the variations of a song. The first visit draws them at random and stores the list, so
// coming back to the song shows the same ones in the same order. Needs the layout, which is there
// by the time a song card can be clicked.
void SongSelection::LoadNewSongList(const std::string& songName) {
    auto& cache = _drawnVariations;
    auto cached = cache.find(songName);
    if (cached == cache.end()) {
        const auto& store = Legacy::Data::ChunkMaster();
        std::vector<int> chunks;
        for (size_t i = 0; i < store.size(); ++i)
            if (Tech::General::StringUtility::RemoveNumbers(store[i].Song) == songName)
                chunks.push_back(int(i));
        // Shuffled before the limit is applied, so the limit keeps a random subset and not the
        // first chunks of the store.
        Tech::General::Rand::RandomizeOrder(chunks);
        std::vector<Variation> list;
        for (int index : chunks) {
            const auto& chunk = store[size_t(index)];
            auto style = StyleOf(Tech::General::AssetHelper::SanitizeMemberName(songName + chunk.Name));
            // A chunk without a matching style is passed over and takes no place: were the limit
            // 6, eight chunks with one unmatched would still give six cards.
            if (!style)
                continue;
            list.emplace_back(chunk, *style);
            if (int(list.size()) == SongsActivitySettings::MaximumSongVariationsToDisplay)
                break;
        }
        cached = cache.emplace(songName, std::move(list)).first;
    }
    // Clears the old pairs before new ones are added, since both live in the same list.
    ClearVariations();
    const auto& list = cached->second;
    const bool twoRows = int(list.size()) > SongsActivitySettings::MaximumSongVariationsForOneRow;
    auto* row1 = _layout->SongVariationsRow1SceneNode.Get();
    auto* row2 = _layout->SongVariationsRow2SceneNode.Get();
    if (row2)
        row2->SetActive(twoRows);
    for (size_t i = 0; i < list.size(); ++i) {
        const auto& [chunk, style] = list[i];
        auto card = _songSelectionVariationCardMaster->CloneInstantiate<SongSelectionVariationCard>();
        // The first half of the limit goes to row 1 and the rest to row 2. Were the limit 6, five
        // cards would split into 0 to 2 and 3 to 4; with few enough for one row, all go to row 1.
        auto* row =
            !twoRows || int(i) < SongsActivitySettings::MaximumSongVariationsToDisplay / 2 ? row1 : row2;
        if (row)
            card->SetParent(*row, false);
        card->SetData(chunk.Name, Picture(style), chunk.Guid);
        card->ResetFrame();
        card->SongSelectedAction = [this](const Engine::Guid& id) { SongVariationSelected(id); };
        auto attachment =
            _songSelectionVariationAttachment->CloneInstantiate<SongSelectionVariationAttachment>();
        // Follows the node inside the card that the enter and exit animations move, not the card's
        // root, so the ribbon travels with the picture.
        if (auto* followed = card->AnimatedSceneNode())
            attachment->SetObjectToFollow(*followed);
        if (auto* group = _layout->AttachmentGroup.Get())
            attachment->SetParent(*group, false);
        _songSelectionVariationMoulds.emplace_back(card, attachment);
    }
}

void SongSelection::SongVariationSelected(const Engine::Guid& songId) {
    for (const auto& [card, attachment] : _songSelectionVariationMoulds)
        card->ResetFrame();
    // Only a candidate so far. SelectedSongTopic is left alone until Play, so the child can still
    // change to another variation.
    _potentiallySelectedSongId = songId;
    if (auto* play = PlayButtonObject())
        play->SetActive(true);
}

void SongSelection::PlayClicked() {
    // Both kinds of card go dead, so the candidate cannot change while the exit animations run.
    for (const auto& card : _songSelectionCards)
        card->ToggleButton(false);
    for (const auto& [card, attachment] : _songSelectionVariationMoulds)
        card->ToggleButton(false);
    NewCoroutine(&SongSelection::Play, this);
}

Tech::Flow::Routine SongSelection::Play() {
    co_yield PlayOutExitAnimations(true);
    // Published after the exit animations, because WaitForSelection ends as soon as it sees a
    // value and the caller then moves on.
    SelectedSongTopic = _potentiallySelectedSongId;
    ClearVariations();
    Delete();
}

// Sends the cards out in two waves. The flag sets how long the first wave is waited for; the
// second is always waited for in full, as nothing follows it that could overlap.
Tech::Flow::Routine SongSelection::PlayOutExitAnimations(bool waitFullLength) {
    const bool twoRows =
        int(_songSelectionVariationMoulds.size()) > SongsActivitySettings::MaximumSongVariationsForOneRow;
    auto first = NewBarrier();
    std::vector<Engine::Ref<SongSelectionVariationCard>> second;
    for (size_t i = 0; i < _songSelectionVariationMoulds.size(); ++i) {
        auto card = _songSelectionVariationMoulds[i].first;
        // Index 3 must stay the first card of row 2, which LoadNewSongList places at half of
        // MaximumSongVariationsToDisplay; a change to that limit has to be matched here.
        if (twoRows && i >= 3)
            second.push_back(card);
        else
            first->Add(
                card->NewCoroutine(&SongSelectionVariationCard::PlayOutExit, card.Get(), waitFullLength));
    }
    co_yield first;
    if (second.empty())
        co_return;
    auto rest = NewBarrier();
    for (const auto& card : second)
        rest->Add(card->NewCoroutine(&SongSelectionVariationCard::PlayOutExit, card.Get(), true));
    co_yield rest;
}

// Checks once a frame and ends when Play has published an id. The caller then reads it from
// SelectedSongTopic, and needs its own reference to the picker, which Play deletes.
Tech::Flow::Routine SongSelection::WaitForSelection() {
    while (!SelectedSongTopic)
        co_yield nullptr;
}

} // namespace Client::Activities::Songs
