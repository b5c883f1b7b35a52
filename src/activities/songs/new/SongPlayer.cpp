/*
 * Plays one song from loading to cleanup, keeping sound, timeline, scene and the player's choice
 * of items in step. The constructor links the player to the director and starts LoadAllContent;
 * RunSongBeat then starts sound and picture, waits for the selection and goes through the verses.
 * Progress is driven by the sound: OnFMODMarkerHit records the last known marker, and the
 * coroutines poll it to learn when to move on. Scene code reaches the player through weak
 * references, which give nothing once it is cleaned up or deleted. Step has to be called
 * regularly, since it also restarts the picture after a pause.
 */
#include "activities/songs/new/SongPlayer.h"

#include "activities/songs/legacy/Curtains.h"
#include "activities/songs/legacy/SelectionUI.h"
#include "activities/songs/new/SongActivitySceneManager.h"
#include "activities/songs/new/SongsLogger.h"
#include "assets/Activities.h"

#include "app/widgets/EventRelays.h"
#include "audio/BankEventsRegistry.h"
#include "audio/FMODEvent.h"
#include "world/areas/AllAreas.h"
#include "world/areas/AreaManager.h"
#include "world/cameras/Cinecamera.h"
#include "world/data/RuntimeObjects.h"
#include "world/timeline/DynamicAnimationTrack.h"

#include "framework/general/AssemblyUtil.h"
#include "framework/general/NumberText.h"
#include "framework/general/Rand.h"
#include "framework/scene/Scope.h"

#include "engine/core/Errors.h"
#include "engine/core/Format.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/timeline/PlayableDirector.h"

#include <algorithm>

namespace Client::Activities::Songs {

namespace {

/// Beside the director of a song scene: the player that plays it, which the song's own tracks
/// reach through the director that plays them.
class SongPlayerLink : public Engine::Component {
public:
    // Weak, so the link on the director's object does not keep a finished player alive; Of checks
    // it on each call.
    Engine::Weak<SongPlayer> Player;
};

// An empty number comes from text such as "*[-3]" or "*[1-]", and is reported with the whole item
// so the faulty entry can be found.
int OptionNumber(const std::string& digits, std::string_view item) {
    if (digits.empty())
        throw Engine::InvalidArgumentError(
            "Input string was not in a correct format: a number is missing in " + std::string(item));
    return Tech::General::NumberText::ParseInt32(digits);
}

// Keeps the order of first mention and drops repeats, so an option named twice, as in "*[2|1-3]",
// is not listed twice; that text gives 2, 1, 3.
void AddOnce(std::vector<int>& candidates, int number) {
    if (std::find(candidates.begin(), candidates.end(), number) == candidates.end())
        candidates.push_back(number);
}

} // namespace

// Turns a random item into the zero-based options it may become. Parts are split by "|" and are a
// number or a range, counted from 1: with 6 options, "*[1-3|5]" collects 1, 2, 3, 5 and returns 0,
// 1, 2, 4. The first character is not looked at here; EnsureValidParameters has already found it
// to be "*".
std::vector<int> SongPlayer::GetPossibleItemIndices(std::string_view vocabItem, int optionsCount) {
    std::vector<int> candidates;
    // Without a bracket in second place, as in a plain "*", every option is a candidate.
    if (vocabItem.size() < 2 || vocabItem[1] != '[') {
        for (int i = 0; i < optionsCount; ++i)
            candidates.push_back(i);
        return candidates;
    }
    const std::string item(vocabItem);
    std::string first, second;
    bool range = false;
    // Digits collect in `first` until a "-" is met, then in `second`. Spaces are dropped, so "1 -
    // 3" reads as "1-3".
    for (char c : vocabItem.substr(2)) {
        if (c >= '0' && c <= '9') {
            (range ? second : first) += c;
        } else if (c == ' ') {
        } else if (c == '-') {
            range = true;
        } else if (c == ']' || c == '|') {
            // A part is complete only at "|" or "]", so its numbers are parsed and checked here.
            int from = OptionNumber(first, item);
            if (from < 1)
                throw Engine::InvalidArgumentError("You have specified a random item id of zero or below: " +
                                                   item + ". Indices are 1-based. ");
            if (from > optionsCount)
                throw Engine::InvalidArgumentError(
                    "You have specified a random item id greater than the amount of options available: " +
                    item);
            AddOnce(candidates, from);
            if (range) {
                int to = OptionNumber(second, item);
                // Equal ends are accepted: "2-2" gives just 2, because the loop below then has
                // nothing to add.
                if (to < from)
                    throw Engine::InvalidArgumentError("Specified an invalid range! The second id in a range "
                                                       "must be greater than the first: " +
                                                       item);
                if (to > optionsCount)
                    throw Engine::InvalidArgumentError(
                        "You have specified a random item id greater than the amount of options available: " +
                        item);
                // Starts one above `from`, which has been added already.
                for (int n = from + 1; n <= to; ++n)
                    AddOnce(candidates, n);
            }
            // Leaves the loop over the characters, so text after the closing bracket is ignored.
            if (c == ']')
                break;
            // The next part has to start with no digits and no range, or it would carry on the
            // numbers of this one.
            first.clear();
            second.clear();
            range = false;
        } else {
            throw Engine::InvalidArgumentError(std::string("Incorrect Random Item Identifier Specified: ") +
                                               c);
        }
    }
    // Reached with an empty list when no part was ever closed, as in "*[" or "*[3".
    if (candidates.empty())
        throw Engine::InvalidArgumentError("Failed to find valid parameters for random data: " + item);
    // The text counts from 1 and the option list from 0.
    for (auto& candidate : candidates)
        --candidate;
    return candidates;
}

// Replaces each random item in place by one concrete option; items that do not start with "*" stay
// as they are.
void SongPlayer::EnsureValidParameters(SongVariantData& songVariantData,
                                       const std::vector<FMODParameterInfo>& fmodParameterInfo) {
    for (auto& parameter : songVariantData.Parameters) {
        // Missing options are no error yet: a parameter whose items are all fixed does not need
        // them.
        auto info =
            std::find_if(fmodParameterInfo.begin(), fmodParameterInfo.end(),
                         [&](const FMODParameterInfo& f) { return f.FMODParameterName == parameter.Name; });
        for (size_t i = 0; i < parameter.Items.size(); ++i) {
            const std::string& item = parameter.Items[i];
            if (item.empty() || item[0] != '*')
                continue;
            if (info == fmodParameterInfo.end())
                throw Engine::InvalidOperationError("The random item " + item + " of " + parameter.Name +
                                                    " has no options to choose from");
            auto candidates = GetPossibleItemIndices(item, static_cast<int>(info->FMODOptions.size()));
            // GetPossibleItemIndices has limited the indices to the number of options, so at()
            // finds an entry for whichever candidate is drawn.
            const auto& option =
                info->FMODOptions.at(static_cast<size_t>(Tech::General::Rand::RandomItem(candidates)));
            // Both lists are written from the same option, so position i in Items and in AssetKeys
            // keeps describing one choice. `item` refers to this very string and changes with it.
            parameter.Items[i] = option.A;
            parameter.AssetKeys[i] = option.B;
        }
    }
}

// The sound event takes an option as its position counted from 1, so the third option gives 3.0.
// An unknown parameter or value gives 1.0, the same as the first option.
float SongPlayer::ConvertFMODStringToFloat(const ParameterInfos& infos, std::string_view parameterName,
                                           std::string_view fmodValue) {
    auto info = infos.find(parameterName);
    if (info == infos.end())
        return 1.0f;
    const auto& options = info->second.FMODOptions;
    for (size_t i = 0; i < options.size(); ++i)
        if (options[i].A == fmodValue)
            return static_cast<float>(i + 1);
    return 1.0f;
}

// The song time, in seconds, from which WaitForSelection holds back the news that a choice was
// made. Songs not listed get 1000, a limit that leaves them without a wait as long as their time
// stays below it.
double SongPlayer::DangerousLoopTime(SongType song) {
    switch (song) {
    case SongType::Numbers: return 8.65;
    case SongType::Question: return 12.0;
    case SongType::YesNo: return 13.0;
    default: return 1000.0;
    }
}

void SongPlayer::SetSelectionItems(Legacy::SelectionUI& masterSelectionUI, SongVariantData& songVariantData,
                                   const std::vector<FMODParameterInfo>& fmodParameterInfo) {
    // Has to come first: the pictures below are looked up by AssetKeys, which this call fills in
    // for random items.
    EnsureValidParameters(songVariantData, fmodParameterInfo);
    if (songVariantData.Parameters.empty())
        return;
    // Only the first parameter supplies pictures; the others have no part in the selection.
    const auto& first = songVariantData.Parameters.front();
    masterSelectionUI.Items.clear();
    for (size_t k = 0; k < first.AssetKeys.size(); ++k) {
        const auto& key = first.AssetKeys[k];
        auto picture = Engine::TryParseEnum<Client::Assets::Activities::Common::Content::Pictures>(
            key, /*ignoreCase=*/true);
        if (!picture)
            throw Engine::InvalidOperationError("key (" + key + ") is null!");
        // The position in AssetKeys becomes the item number, the same index later used to pick the
        // parameter's value for a verse.
        masterSelectionUI.Items[int(k)] = Engine::EnumKey(*picture);
    }
}

// Finds the player through the link beside the director. Any missing step gives null, and so does
// a player that has been cleaned up, so callers have one case to test.
SongPlayer* SongPlayer::Of(const Engine::PlayableDirector* director) {
    auto* owner = director ? director->OwnerOrNull() : nullptr;
    auto* link = owner ? owner->GetComponent<SongPlayerLink>() : nullptr;
    auto* player = link ? link->Player.Get() : nullptr;
    return player && player->IsPlaying() ? player : nullptr;
}

// True from construction until cleanup or deletion, so also while loading, while paused and before
// the first verse.
bool SongPlayer::IsPlaying() const noexcept { return !IsDeleted() && !_cleanedUp; }

// The verse's event is the one the scene's animator setters hear.
Engine::Event<int>& SongPlayer::OnNewVerse() { return UiExtensions::AnimatorSetter::OnNewVerse(); }

double SongPlayer::SongTime() const {
    auto director = _director.Lock();
    return director ? director->Time() : 0.0;
}

// The director is moved before the event is raised, so a listener that asks for SongTime() already
// gets the new time.
void SongPlayer::SetSongTime(double time) {
    auto director = _director.Lock();
    if (!director)
        return;
    director->SetTime(time);
    Timeline::SongClock::OnNewTimeSet().Raise(time);
}

// Compares the marker's raw name, unlike LastMarkerIs, which compares the safe form.
bool SongPlayer::IsMarkerSet(const std::string& markerName) const {
    SongsLogger::Report("Check For Marker: " + markerName);
    SongsLogger::Report("Last Hit Marker: " + _lastHitMarker);
    return _lastHitMarker == markerName;
}

// The floats are compared exactly, so expectedValue has to be the very value the event holds.
// Whole option numbers such as 1, 2 and 3 are exact as floats.
bool SongPlayer::IsConditionSet(const std::string& key, float expectedValue) const {
    auto* event = SongEvent();
    if (!event)
        return false;
    const float value = event->GetFloat(key);
    SongsLogger::Report("IsConditionSet => CurValue = " + std::to_string(value));
    SongsLogger::Report("IsConditionSet => ExpetedValue = " + std::to_string(expectedValue));
    return value == expectedValue;
}

Engine::Ref<Engine::AnimationClip> SongPlayer::AnimationClipForTag(const std::string& tag) const {
    if (!_sceneManager || !SelectionUI)
        return nullptr;
    const auto& chosen = SelectionUI->ChosenItems;
    // -1 stands for no item. It remains when the verse lies beyond the choices or nothing has been
    // chosen, and the result is then null.
    int item = -1;
    if (_currentVerse >= 0) {
        if (size_t(_currentVerse) < chosen.size())
            item = chosen[size_t(_currentVerse)];
    } else {
        // Before the first verse: the first item chosen.
        auto first = std::find_if(chosen.begin(), chosen.end(), [](int c) { return c != -1; });
        if (first != chosen.end())
            item = *first;
    }
    return item < 0 ? nullptr : _sceneManager->GetAnimationClip(item, tag);
}

std::vector<Engine::SceneObject*> SongPlayer::DynamicObjectsForCurrentVerse() const {
    if (!_sceneManager || !SelectionUI || _currentVerse < 0 ||
        size_t(_currentVerse) >= SelectionUI->ChosenItems.size())
        return {};
    return _sceneManager->GetDynamicItems(SelectionUI->ChosenItems[size_t(_currentVerse)]);
}

namespace {
/// The player's verse objects, for the scene's animator setters; none once it stops playing.
class PlayerVerses : public UiExtensions::SongVerses {
public:
    // Holds the player weakly because the object is installed for the scene's setters and may
    // outlive it.
    explicit PlayerVerses(Engine::Weak<SongPlayer> player) : _player(std::move(player)) {}
    std::vector<Engine::SceneObject*> CurrentObjects() override {
        auto* player = _player.Get();
        return player && player->IsPlaying() ? player->DynamicObjectsForCurrentVerse()
                                             : std::vector<Engine::SceneObject*>();
    }

private:
    Engine::Weak<SongPlayer> _player;
};
} // namespace

// Sets everything up in a paused state and starts loading. The song itself starts with Run, either
// from outside or, with runOnFinishLoad, when loading ends.
SongPlayer::SongPlayer(Legacy::SelectionUI& selectionUIMaster,
                       const std::vector<FMODParameterInfo>& fmodParameterInfo,
                       Engine::PlayableDirector* director, Engine::Scene* songScene,
                       SongVariantData variantData, Tech::Vexel::Scope& scope, bool runOnFinishLoad,
                       Cinecameras::Cinecamera* camera)
    : Transient("Song Player"), Variant(std::move(variantData)), _scope(&scope), _songScene(songScene),
      _director(director), _camera(camera) {
    const Engine::Weak<SongPlayer> self(this);
    // The song's own tracks reach this player through the director that plays them.
    if (auto* owner = director ? director->OwnerOrNull() : nullptr) {
        // An existing link is reused, so a new player on the same director takes over from the
        // previous one instead of adding a second link.
        auto* link = owner->GetComponent<SongPlayerLink>();
        (link ? *link : owner->AddComponent<SongPlayerLink>()).Player = self;
    }
    // The scene's animator setters and its dynamic animation tracks follow the song this
    // player plays, until it stops.
    UiExtensions::SongVerses::Install(std::make_shared<PlayerVerses>(self));
    // Shared by the three clock callbacks. Once the player has stopped they answer time 0, not
    // paused and no clip, so nothing has to be uninstalled.
    const auto playing = [self]() -> SongPlayer* {
        auto* player = self.Get();
        return player && player->IsPlaying() ? player : nullptr;
    };
    Timeline::SongClock::Install({[playing] {
                                      auto* player = playing();
                                      return player ? player->SongTime() : 0.0;
                                  },
                                  [playing] {
                                      auto* player = playing();
                                      return player && player->IsPaused();
                                  },
                                  [playing](const std::string& tag) {
                                      auto* player = playing();
                                      return player ? player->AnimationClipForTag(tag)
                                                    : Engine::Ref<Engine::AnimationClip>();
                                  }});
    NumVerses = Variant.NumVerses;
    const auto typeName = Engine::EnumName(Variant.Song);
    // The marker names decide which markers OnFMODMarkerHit records. Without them the waits in
    // RunSongBeat would have nothing to go by, so a song without any entry is refused here.
    if (auto markers = FMOD::Generated::BankEvents::BankEventsRegistry::MarkerNames(
            Engine::Format(UnformattedSongMarkersTypeName, typeName)))
        _songMarkerNames = *markers;
    else
        throw Engine::InvalidOperationError("The song " + typeName + " has no markers to play by");
    SongsLogger::Report("Num Verses = " + std::to_string(NumVerses));
    // emplace leaves an existing entry untouched and reports false, which turns a repeated
    // parameter name into an error.
    for (const auto& info : fmodParameterInfo)
        if (!FMODParameterOptions.emplace(info.FMODParameterName, info).second)
            throw Engine::InvalidArgumentError("The sound parameter " + info.FMODParameterName +
                                               " is given twice");
    // Keeps the picture still until RunSongBeat starts it together with the sound.
    if (director)
        director->Stop();
    // The player works on its own copy, hidden until the interaction marker, so the master stays
    // as it is and Cleanup can delete the copy.
    SelectionUI = selectionUIMaster.CloneInstantiate<Legacy::SelectionUI>();
    if (SelectionUI)
        SelectionUI->SetActive(false);
    _isPaused = true;
    DependsOn(&scope);
    Loading = NewCoroutine(&SongPlayer::LoadAllContent, this);
    // The run is tied to the end of the loading coroutine, whether or not it succeeded;
    // RunSongBeat checks _failed itself.
    if (runOnFinishLoad)
        Loading->Deleted.Add(this, [this](Tech::Flow::Transient&) { Run(); });
}

SongPlayer::~SongPlayer() = default;

// The reference can outlast the event, so a deleted event is reported as null. Code that runs
// across waits asks again instead of keeping the pointer.
Tech::FMOD::FMODEvent* SongPlayer::SongEvent() const {
    return _songEvent && !_songEvent->IsDeleted() ? _songEvent.Get() : nullptr;
}

// Creates the sound event and the scene manager, waits for both, then brings the scene to its
// starting state and loads the kids' costumes. Loading ends with this coroutine.
Tech::Flow::Routine SongPlayer::LoadAllContent() {
    const auto typeName = Engine::EnumName(Variant.Song);
    const auto songTypeName = Engine::Format(UnformattedSongTypeName, typeName);
    SongsLogger::Report("SongTypeName = " + songTypeName);
    const auto songName = Engine::Format(UnformattedSongName, typeName);
    SongsLogger::Report("Song name = " + songName);
    // The key is the enumeration's full name, a dot and the member, both built from the song's
    // name.
    auto key = Tech::General::AssemblyUtil::EnumParse(songTypeName + "." + songName);
    if (!key)
        throw Engine::InvalidOperationError("The song " + songTypeName + "." + songName +
                                            " has no sound event");
    SongsLogger::Report("songAssetKey = " + key->ToString());
    _songEvent = Engine::New<Tech::FMOD::FMODEvent>(*key, _scope, false, false, true);
    // Listens before the event has loaded, and so well before Play, so that no marker of the run
    // is missed.
    _songEvent->OnNewTimelineMarker.Add(this, [this](const std::string& marker) { OnFMODMarkerHit(marker); });
    auto items = Variant.GetObjectItemsForParameters();
    for (size_t slot = 0; slot < items.size(); ++slot) {
        SongsLogger::Report("Items for option: " + std::to_string(slot));
        for (const auto& name : items[slot])
            SongsLogger::Report(name);
    }
    _sceneManager =
        std::make_unique<SongActivitySceneManager>(*_scope, _songScene, Variant.Song, items, true);
    // Both objects exist before the first wait, so creating the scene manager does not have to
    // wait for the sound.
    co_yield _songEvent->Loading;
    co_yield _sceneManager->Loading;
    // Whether the scene failed is known only after its loading has ended. A failed load is
    // recorded for RunSongBeat and skips the rest, which needs the scene.
    if (_sceneManager->Failed()) {
        _failed = true;
        co_return;
    }
    _sceneManager->SetAllDynamicItemsActive(false);
    _sceneManager->ToggleChunkObjects(Variant.ChunkGuid);
    _songEvent->SetFloat(std::string(LearningLevelParam), float(Variant.LearningLevel));
    // One name per slot: the first item, or an empty string for an empty slot, so that the
    // position in the list stays the slot number.
    std::vector<std::string> firstNames;
    for (const auto& slot : items)
        firstNames.push_back(slot.empty() ? std::string() : slot.front());
    co_yield _sceneManager->SetKidOutfitsAndMouthAnims(std::move(firstNames));
}

void SongPlayer::Run() { NewCoroutine(&SongPlayer::RunSongBeat, this); }

// Compares the safe form of the recorded raw name. Before the first marker nothing matches, not
// even an empty name.
bool SongPlayer::LastMarkerIs(std::string_view safeName) const {
    return !_lastHitMarker.empty() && Tech::FMOD::FMODEvent::RawMarkerNameToSafe(_lastHitMarker) == safeName;
}

// The whole course of the song: start, selection, one round per verse, and the end. It moves on by
// polling the last marker between yields.
Tech::Flow::Routine SongPlayer::RunSongBeat() {
    co_yield nullptr;
    // A failed load or a lost sound event ends the run before anything is played or shown.
    if (_failed || !SongEvent())
        co_return;
    // Sound and picture start in the same step, so that their times run alongside each other.
    _songEvent->Play();
    if (auto director = _director.Lock())
        director->Play();
    _isRunningSong = true;
    _isPaused = false;
    _sceneManager->ToggleAllObjectsActive(true);
    // The director's run now exists: its flow-control track knows the interaction point.
    _sceneManager->CacheInteractionClipTime();
    co_yield nullptr;
    Legacy::Curtains::ShowRoomCurtains(false);
    SetUpCameraForSong();
    co_yield WaitForSelection();
    // WaitForStartOfVerse raises _currentVerse at the top of each round. Starting from -1 with
    // NumVerses 3, the rounds are for verses 0, 1 and 2, and the loop ends after the last.
    while (_currentVerse < NumVerses - 1) {
        SongsLogger::Report("Wait for start of verse");
        co_yield WaitForStartOfVerse();
        SongsLogger::Report("Current Verse = " + std::to_string(_currentVerse));
        // A verse beyond the choices gets -1, and the block below is skipped: objects, outfits,
        // tracks and sound parameters stay as the previous verse left them.
        const int item = SelectionUI && size_t(_currentVerse) < SelectionUI->ChosenItems.size()
                             ? SelectionUI->ChosenItems[size_t(_currentVerse)]
                             : -1;
        SongsLogger::Report("Item ID = " + std::to_string(item));
        if (item >= 0) {
            // The verse shows its item's objects, and its tracks animate those same objects.
            _sceneManager->SetDynamicItemsActive(item);
            _sceneManager->SetDynamicPerVerseOutfits(item);
            _sceneManager->SetDynamicTracks(item);
            _sceneManager->UpdateDynamicObjectTrackBindings(item);
            SetFMODParametersForItem(item);
        }
        SongsLogger::Report("Wait for song to move on");
        // The run-through marker must give way to another before the next round, or
        // WaitForStartOfVerse would take the same marker for the start of the next verse.
        while (LastMarkerIs(RunThroughMarker))
            co_yield nullptr;
    }
    SongsLogger::Report("Set Is Over");
    // Tells the sound event that no verse follows; the coroutine then stays until the event has
    // stopped playing.
    _songEvent->SetBool(std::string(IsOverParam), true);
    // The event is asked for anew on each turn, because it may be deleted during the wait.
    while (SongEvent() && _songEvent->IsPlaying())
        co_yield nullptr;
}

// Waits for the interaction marker, lets the player choose, and then reports the choice to the
// sound event, which is where the music learns of it.
Tech::Flow::Routine SongPlayer::WaitForSelection() {
    while (!LastMarkerIs(InteractionMarker))
        co_yield nullptr;
    SongsLogger::Report("Has Hit Interaction Marker 1");
    // Raised before the selection is shown, and also when there is no selection to show.
    SelectionShown.Raise();
    SongsLogger::Report("Hit Interaction Marker!");
    if (SelectionUI) {
        SelectionUI->SetActive(true);
        co_yield SelectionUI->WaitForSelection(false);
    }
    const double dangerousLoopTime = DangerousLoopTime(Variant.Song);
    // Holds the report back while the song is at or past its limit. In the Numbers song a choice
    // made at 9.0 seconds waits until the time is below 8.65 again, which takes a step back in
    // time, as when the music loops.
    while (SongTime() >= dangerousLoopTime)
        co_yield nullptr;
    // The event may have gone during the waits above, so it is looked up and checked here.
    if (auto* event = SongEvent())
        event->SetBool(std::string(ChosenParam), true);
}

Tech::Flow::Routine SongPlayer::WaitForStartOfVerse() {
    while (!LastMarkerIs(RunThroughMarker))
        co_yield nullptr;
    SongsLogger::Report("Next verse!");
    // Counted up before the event is raised, so listeners that ask for the current verse's objects
    // get those of the new verse.
    ++_currentVerse;
    OnNewVerse().Raise(_currentVerse);
    SongsLogger::Report("Increment Current Verse = " + std::to_string(_currentVerse));
}

// Sorts markers into two kinds. Those named after the two flags refresh _hasChosen or _isOver from
// the event; the others can become the last marker that the coroutines wait for.
void SongPlayer::OnFMODMarkerHit(const std::string& marker) {
    SongsLogger::Report("Hit Marker = " + marker);
    auto* event = SongEvent();
    // Returns without touching _lastHitMarker, so a flag marker does not disturb a coroutine that
    // is polling for a song marker.
    if (marker == ChosenParam) {
        _hasChosen = event && event->GetBool(std::string(ChosenParam));
        SongsLogger::Report(std::string("Has Chosen: ") + (_hasChosen ? "True" : "False"));
        return;
    }
    if (marker == IsOverParam) {
        _isOver = event && event->GetBool(std::string(IsOverParam));
        SongsLogger::Report(std::string("Is Over: ") + (_isOver ? "True" : "False"));
        return;
    }
    const auto safe = Tech::FMOD::FMODEvent::RawMarkerNameToSafe(marker);
    // Only names known for this song are recorded, and a stray marker leaves the last one
    // standing. The check uses the safe name, but the raw one is kept for IsMarkerSet.
    if (std::find(_songMarkerNames.begin(), _songMarkerNames.end(), safe) != _songMarkerNames.end())
        _lastHitMarker = marker;
}

// Gives each parameter of the song the value that belongs to one chosen item. An index outside 0
// to NumItems - 1 changes nothing.
void SongPlayer::SetFMODParametersForItem(int itemIndex) {
    auto* event = SongEvent();
    if (itemIndex < 0 || itemIndex >= SongVariantData::Parameter::NumItems)
        return;
    for (const auto& parameter : Variant.Parameters) {
        SongsLogger::Report("Set Param: " + parameter.Name + " to: " + std::to_string(itemIndex));
        // Sends the option's number, not its text: if the item's value is the second option of its
        // parameter, the event gets 2.0.
        const float value = ConvertFMODStringToFloat(FMODParameterOptions, parameter.Name,
                                                     parameter.Items[size_t(itemIndex)]);
        SongsLogger::Report("Set FMOD Param: " + std::to_string(value));
        if (event)
            event->SetFloat(parameter.Name, value);
    }
}

void SongPlayer::SetUpCameraForSong() {
    auto camera = _camera.Lock();
    // The first camera found wins, going through the scene's root objects in order.
    Engine::Camera* sceneCamera = nullptr;
    if (_songScene)
        for (auto* root : _songScene->RootObjects())
            if (!sceneCamera)
                sceneCamera = root->GetComponentInChildren<Engine::Camera>(true);
    if (!sceneCamera) {
        SongsLogger::ReportError("Failed to find Camera in scene!");
        return;
    }
    SongsLogger::Report("Found Camera at path: " + sceneCamera->Owner().Name());
    // The scene is seen through the game's camera, which takes the scene camera's place.
    sceneCamera->SetEnabled(false);
    if (!camera)
        return;
    auto data = Engine::New<EditorWorldData::RuntimeObjectCamera>();
    data->Mode = Tech::Vexel::CameraMode::MatchCamera;
    // The scene camera is switched off, but its object is still the target the game's camera is
    // given to match.
    camera->SetCamera(data, Enums::LerpMode::Smooth, 3.0f, &sceneCamera->Owner());
}

// Stops sound and picture and notes where the sound stood, which Step needs to restart the
// picture.
void SongPlayer::Suspend() {
    if (auto* event = SongEvent()) {
        event->Pause(true);
        // Read after pausing, so the sound does not run on past the noted position.
        _fmodTimelinePausedPosition = event->TimelinePositionInMilliSeconds();
    }
    if (auto director = _director.Lock())
        director->Pause();
    _isPaused = true;
}

// Restarts only the sound. The director stays paused until Step sees the sound beyond the noted
// position: after a pause at 4200 ms, the picture follows from 4201 ms on.
void SongPlayer::Resume() {
    if (auto* event = SongEvent())
        event->Pause(false);
    _isPaused = false;
}

// Can still be true for a while after Resume, when _isPaused is already false, because the picture
// waits for the sound.
bool SongPlayer::IsDirectorPaused() const {
    auto director = _director.Lock();
    return director && director->State() == Engine::PlayState::Paused;
}

// Updates the kids' mouths and the dynamic animation tracks, then restarts a paused director if
// the sound is running again.
void SongPlayer::Step() {
    // The scene manager exists only once LoadAllContent has created it, so an earlier step passes
    // over it.
    if (_sceneManager)
        _sceneManager->UpdateMouths();
    auto director = _director.Lock();
    if (director)
        for (auto* mixer : Timeline::DynamicAnimationTrack::MixersOf(*director))
            Timeline::DynamicAnimationTrack::UpdateTrack(mixer);
    auto* event = SongEvent();
    // Picture and sound go on together only once the sound has moved on.
    if (director && director->State() == Engine::PlayState::Paused && event &&
        event->TimelinePositionInMilliSeconds() > _fmodTimelinePausedPosition)
        director->Resume();
}

// Can be called at any stage of loading or playing, hence the checks for parts that do not exist
// yet or are already deleted.
void SongPlayer::Cleanup() {
    if (_sceneManager)
        _sceneManager->Cleanup();
    // Ends a load still under way, which would otherwise go on working with the scene that was
    // just cleaned up.
    if (Loading && !Loading->IsDeleted())
        Loading->Delete();
    if (SelectionUI && !SelectionUI->IsDeleted())
        SelectionUI->Delete();
    // Undoes the hiding of the room's curtains done in RunSongBeat.
    Legacy::Curtains::ShowRoomCurtains(true);
    _isPaused = true;
    // From here on IsPlaying() is false, which makes Of, the verse objects and the clock callbacks
    // stop answering for this player.
    _cleanedUp = true;
}

} // namespace Client::Activities::Songs
