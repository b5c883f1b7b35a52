/*
 * Runs the hello song as a chain of coroutines over a street of kids, a picture board, a music
 * event and an event animator. OnConstructed turns the chunk into content lists, and later steps
 * index them: ListOf gives a parameter's list, CurrentChosenIndex the item. WaitForChoosing stores
 * the picks and thins out the street; RunVerse then brings one kid on stage, queues its answers
 * and sings line by line. Keys in the animator's clips drive window kids, camera and props, so
 * listeners go on before a clip plays and come off after it.
 */
#include "activities/songs/legacy/HelloShow.h"

#include "activities/songs/legacy/Band.h"
#include "activities/songs/legacy/Curtains.h"
#include "activities/songs/legacy/HelloShowPhysicals.h"
#include "activities/songs/legacy/SelectionUI.h"
#include "animations/Activities/Songs/Hello/Camera/HelloCameraController.h"
#include "animations/Activities/Songs/Hello/EventAnimation/HelloEventController.h"
#include "assets/Activities.h"
#include "assets/Screens.h"

#include "activities/ActivityMainLoop.h"
#include "app/animation/AnimationUtility.h"
#include "app/widgets/EventRelays.h"
#include "audio/FMODEvent.h"
#include "world/data/ActorNames.h"

#include "framework/general/AssemblyUtil.h"
#include "framework/general/Log.h"
#include "framework/general/Rand.h"
#include "framework/scene/PhysicalGeneric.h"

#include "engine/animation/Animator.h"
#include "engine/core/Errors.h"

#include <algorithm>
#include <array>

namespace Client::Activities::Songs::Legacy {

namespace {

using Side = HelloShowConst::BuildingSide;
using Cam =
    Animations::Activities::Songs::Hello::Camera::HelloCameraController::HelloCameraControllerAnimations;
using Events = Animations::Activities::Songs::Hello::EventAnimation::HelloEventController::
    HelloEventControllerAnimations;
namespace HelloKeys = Client::Assets::Activities::Songs_::Hello;
using Portraits = Client::Assets::Screens::Common_::QuestLog::ActorNames;
using Pictures = Client::Assets::Activities::Common::Content::Pictures;

const std::string& Param(const LegacySongSerializableChunk& chunk, int index) { return chunk.Param(index); }

// An unknown song or parameter gives an empty list rather than an error.
std::vector<std::string> SongList(const std::string& song, const std::string& param) {
    const auto* lists = Data::Parameters().Find(song);
    const auto* list = lists ? lists->Find(param) : nullptr;
    return list ? *list : std::vector<std::string>();
}

} // namespace

// Lists are packed: an empty second or third parameter adds none, while the first adds one even
// when empty, so list 0 exists for the board. With the second empty and the third "Name", the
// names are list 1, not 2. ListOf repeats this skipping and must change together with it.
std::vector<std::vector<std::string>>
HelloShowContent::CreateContentList(const LegacySongSerializableChunk& chunk) {
    std::vector<std::vector<std::string>> content;
    for (int p = 0; p < LegacySongSerializableChunk::NumParams; ++p) {
        if (p > 0 && Param(chunk, p).empty())
            continue;
        std::vector<std::string> list;
        // The list built so far is the exclusion set, so a "*" avoids the items before it. A fixed
        // item further on is taken as written, even if a draw has already produced it.
        for (const auto& item : chunk.ItemsOf(p))
            list.push_back(C2SV(chunk, Param(chunk, p), item, list));
        content.push_back(std::move(list));
    }
    return content;
}

std::string HelloShowContent::C2SV(const LegacySongSerializableChunk& chunk, const std::string& param,
                                   const std::string& item, const std::vector<std::string>& exclude) {
    return item == "*" ? Data::GetRandomItem(chunk.Song, param, exclude) : item;
}

HelloShow::HelloShow(ActivityMainLoop& activity, LegacySongSerializableChunk chunk)
    : SongsShow(activity, std::move(chunk)) {}

HelloShow::~HelloShow() = default;

std::optional<Engine::EnumKey> HelloShow::MusicAsset() const {
    return Tech::General::AssemblyUtil::EnumParse("Client.FMOD.Banks.HelloSong.bgm.Songs.bgm_HelloSong");
}
std::optional<Engine::EnumKey> HelloShow::CameraController() const {
    return Engine::EnumKey(HelloKeys::Camera::HelloCameraController);
}
std::optional<Engine::EnumKey> HelloShow::EventController() const {
    return Engine::EnumKey(HelloKeys::EventAnimation::HelloEventController);
}

std::vector<std::string> HelloShow::MakeParamList() const {
    return {Chunk.Param1, Chunk.Param2, Chunk.Param3};
}

// Skips as CreateContentList does, so the result indexes _contentList directly.
int HelloShow::ListOf(const std::string& param) const {
    int list = 0;
    for (int p = 0; p < LegacySongSerializableChunk::NumParams; ++p) {
        if (p > 0 && Param(Chunk, p).empty())
            continue;
        if (Param(Chunk, p) == param)
            return list;
        ++list;
    }
    return -1;
}

// Chosen names go first because Buildings makes its kids in this order and stops at KidMax, so the
// tail is what gets cut. Chosen B, C and a song list A, B, C, D give B, C, A, D; empty and
// repeated names are dropped. Without a chosen list the song's names come back untouched.
std::vector<std::string>
HelloShow::AdjustActorNamesList(const LegacySongSerializableChunk& chunk,
                                const std::vector<std::vector<std::string>>& content) {
    auto all = SongList(chunk.Song, "Name");
    const std::vector<std::string>* chosen = nullptr;
    if (chunk.Param1 == "Name" && !content.empty())
        chosen = &content[0];
    else if (chunk.Param2 == "Name" && content.size() > 1)
        chosen = &content[1];
    if (!chosen)
        return all;
    std::vector<std::string> names;
    for (const auto* list : std::array<const std::vector<std::string>*, 2>{chosen, &all})
        for (const auto& name : *list)
            if (!name.empty() && std::find(names.begin(), names.end(), name) == names.end())
                names.push_back(name);
    return names;
}

// The content lists come first, since the street takes its names from them and the board its
// pictures. The prop masters are made here, well ahead of the first answer, because a master that
// has not loaded by then yields no prop.
void HelloShow::OnConstructed() {
    SongsShow::OnConstructed();
    auto* activity = Activity.Get();
    _contentList = HelloShowContent::CreateContentList(Chunk);
    _buildings = Engine::New<Buildings>(*activity, AdjustActorNamesList(Chunk, _contentList));
    _background = Engine::New<Tech::Vexel::PhysicalGeneric>(
        *activity, Tech::Vexel::Assets::AssetKey(HelloKeys::Physicals::Background::Background));
    SelectionUI = Engine::New<Legacy::SelectionUI>(*activity);
    // The board shows the first parameter's values: the kids' portraits for names, pictures else.
    const bool names = Chunk.Param1 == "Name";
    for (size_t i = 0; i < _contentList[0].size(); ++i) {
        const auto& entry = _contentList[0][i];
        std::optional<Engine::EnumKey> key;
        if (names) {
            if (auto portrait = Engine::TryParseEnum<Portraits>(entry, true))
                key = Engine::EnumKey(*portrait);
        } else if (auto picture = Engine::TryParseEnum<Pictures>(entry, true)) {
            key = Engine::EnumKey(*picture);
        }
        if (!key)
            throw Engine::InvalidArgumentError(
                entry + " is no member of " +
                (names ? Engine::EnumType::Of<Portraits>().Name() : Engine::EnumType::Of<Pictures>().Name()));
        // Keyed by position, so an index chosen on the board picks the same item in the content
        // list.
        SelectionUI->Items[int(i)] = *key;
    }
    State = ShowState::NotStarted;
    _buildings->Main().PrepareProps(*activity);
}

// The base step comes first, as the speeds are set on the band right after it. The bulldog plays
// at 1.25, the other three at half that.
void HelloShow::Instantiate() {
    SongsShow::Instantiate();
    Band->SetSpeed(0.625f, 0.625f, 1.25f, 0.625f);
    _buildings->Instantiate();
    _background->Instantiate();
}

void HelloShow::CameraOn(const std::string& state) {
    if (Camera)
        Camera->Run(state, false);
}

// The pre-intro move is waited out, while the intro move at the end is only started and runs on
// beside the music.
Tech::Flow::Routine HelloShow::RunIntro() {
    if (Camera)
        co_yield Camera->Run(Cam::HelloPreIntro.Name, false);
    co_yield SongsShow::RunIntro();
    if (auto* music = MusicEvent())
        music->Play(false);
    Band->ResetAnimations();
    CameraOn(Cam::HelloIntro.Name);
}

// The picks are positions on the board. They are kept in ChosenIndexList for the rounds and turned
// into kids through the name list, so a chunk without a Name parameter makes GetKidName throw.
Tech::Flow::Routine HelloShow::WaitForChoosing() {
    co_yield WaitForFMODEventKey("Marker_2__Interaction");
    State = ShowState::BeforePictureShown;
    co_yield 100;
    SelectionUI->Instantiate();
    co_yield 1000;
    State = ShowState::AfterPictureShown;
    co_yield 100;
    co_yield SelectionUI->WaitForSelection(true);
    State = ShowState::AfterPictureSelected;
    co_yield 100;
    std::vector<Stories::ActorNames> kids;
    for (int index : SelectionUI->ChosenItems) {
        ChosenIndexList.push_back(index);
        kids.push_back(GetKidName(index));
    }
    // The two calls below read the selected kids, so these must be set first. Hiding number 0
    // stops the first round's kid from waving at a window before it comes out.
    _buildings->SetSelectedKids(std::move(kids));
    _buildings->KeepNextMainKidHidden(0);
    co_yield _buildings->RemoveUnselectedKids();
    SelectionUI->Delete();
    if (auto* music = MusicEvent()) {
        music->SetFloat("ChosenBool", 1);
        music->SetFloat("IsOver", 0);
    }
}

// IsLastRound is asked before the step, to see whether the show is over, and again after it, to
// learn whether the round just entered is the last. IsOver is thus raised on entering the last
// round, and ChosenBool drops on the call that finds no round left.
bool HelloShow::NextRound() {
    auto* music = MusicEvent();
    if (IsLastRound()) {
        if (music)
            music->SetFloat("ChosenBool", 0);
        return false;
    }
    GotoNextRound();
    if (IsLastRound() && music)
        music->SetFloat("IsOver", 1);
    return true;
}

// A missing name list, a position out of range and a name that is no actor all throw the same
// error.
Stories::ActorNames HelloShow::GetKidName(int index) const {
    const int list = ListOf("Name");
    if (list < 0 || index < 0 || size_t(index) >= _contentList[size_t(list)].size())
        throw Engine::InvalidOperationError("No name parameter!");
    auto actor = Engine::TryParseEnum<Stories::ActorNames>(_contentList[size_t(list)][size_t(index)], true);
    if (!actor)
        throw Engine::InvalidOperationError("No name parameter!");
    return *actor;
}

// With Emotion as first parameter the board shows feelings, not kids, so the kid is drawn at
// random. Otherwise the pick itself names the kid.
Stories::ActorNames HelloShow::GetKidNameAndManipulateIfNeeded(int currentIndex) {
    if (Chunk.Param1 != "Emotion")
        return GetKidName(CurrentChosenIndex);
    const int list = ListOf("Name");
    if (list < 0)
        throw Engine::InvalidOperationError("No name parameter!");
    // The first round takes the names at the windows as the pool for the whole show; later rounds
    // reuse it and exclude the names already drawn.
    if (currentIndex == 0) {
        _unusedActorNames = _buildings->Windows().Names();
        _usedActorNames.clear();
    }
    auto name =
        Tech::General::Rand::RandomItem(std::span<const std::string>(_unusedActorNames), _usedActorNames);
    _usedActorNames.push_back(name);
    // The drawn name replaces the item at the chosen position, so that the song names the kid that
    // comes out. RunVerse therefore has to ask for the kid before it reads the lists.
    _contentList[size_t(list)][size_t(CurrentChosenIndex)] = name;
    auto actor = Engine::TryParseEnum<Stories::ActorNames>(name, true);
    if (!actor)
        throw Engine::InvalidOperationError("No name parameter!");
    return *actor;
}

// Music parameters and answers are all set before the first line is sung. The name comes first,
// then one line for each further list: Age and Name make one name line and one verse line.
Tech::Flow::Routine HelloShow::RunVerse() {
    // Rounds count from 1 and doors from 0: round 3 gives index 2, the third door, on side B.
    const int currentIndex = RoundCount - 1;
    co_yield WaitForFMODEventAnyKeys({"Marker_1stHalfIntro", "Marker_2ndHalfIntro"});
    const auto kid = GetKidNameAndManipulateIfNeeded(currentIndex);
    _buildings->StopShowingWindowKidsAndEnterMainKid(kid, currentIndex);
    auto& main = _buildings->Main();
    CameraOn(main.CurrentSide() == Side::B ? Cam::HelloQuestionR.Name : Cam::HelloQuestionL.Name);
    main.ClearAnswers();
    auto* music = MusicEvent();
    // Each parameter's list is its own: an empty second parameter leaves the third sung.
    for (const auto& param : MakeParamList()) {
        // The empty check has to come first: ListOf would find an empty first parameter and return
        // 0.
        const int list = param.empty() ? -1 : ListOf(param);
        if (list < 0)
            continue;
        const auto& item = _contentList[size_t(list)][size_t(CurrentChosenIndex)];
        const int id = Data::GetParameterItemID(Chunk.Song, param, item);
        if (id == 0) {
            // The song has no such item to sing: the verse goes on without that answer.
            Tech::General::Log::Error("Songs: " + item + " is no item of " + param + " in " + Chunk.Song);
            continue;
        }
        if (music)
            music->SetFloat(param, float(id));
        main.AddAnswer(Chunk.Song, param, id);
    }
    co_yield RunSingingName();
    co_yield WaitForFMODEventKey(std::string(FMODEventKeyAny));
    for (int v = 0; v < int(_contentList.size()) - 1; ++v) {
        if (v > 0)
            co_yield WaitForFMODEventKey(std::string(FMODEventKeyAny));
        co_yield RunSingingThing();
    }
    // The restriction is lifted before the exit, whose callback sends the kid back to a window;
    // left on, only the forced side would be open to it.
    _buildings->Windows().StopForceGoto();
    _buildings->StartShowingWindowKidsAndExitMainKid(currentIndex + 1);
}

// The three window keys each bring one kid from the queue, which ForceGoto must have filled, as
// ShowUp throws on an empty one. The type passed on is that of the answer still to come, since
// only the main kid's answer key removes it.
void HelloShow::ListenForTheLine(bool lookAtTheAsker) {
    auto trigger = AnimationEvent.Lock();
    if (!trigger)
        return;
    // The street is this show's: a line heard once the show is gone moves nobody.
    Engine::Weak<Buildings> street(_buildings.Get());
    for (auto key : {HelloShowConst::EventKeyWindowKid1, HelloShowConst::EventKeyWindowKid2,
                     HelloShowConst::EventKeyWindowKid3})
        trigger->AddEventTriggerListener(std::string(key), [street](const std::string&) {
            if (auto* buildings = street.Get())
                buildings->Windows().ShowUp(buildings->Main().CurrentParamType());
        });
    trigger->AddEventTriggerListener(std::string(HelloShowConst::EventKeyWindowKidsAsk),
                                     [street, lookAtTheAsker](const std::string&) {
                                         auto* buildings = street.Get();
                                         if (!buildings)
                                             return;
                                         buildings->Windows().AllAsk();
                                         if (lookAtTheAsker)
                                             buildings->Main().LookAtMe();
                                     });
    Engine::Weak<HelloShow> self(this);
    trigger->AddEventTriggerListener(
        std::string(HelloShowConst::EventKeyMainKidAnswers), [self, street](const std::string&) {
            auto* buildings = street.Get();
            if (!buildings)
                return;
            if (auto* show = self.Get())
                show->CameraOn(buildings->Main().CurrentSide() == Side::B ? Cam::HelloAnswerR.Name
                                                                          : Cam::HelloAnswerL.Name);
            buildings->Main().CreatePropAndPerform();
        });
}

Tech::Flow::Routine HelloShow::RunSingingName() {
    _buildings->Main().RemoveProp();
    co_yield SingTheLine(Events::Vocals, std::string(HelloShowConst::EventKeyVocalsEnd), false);
}

// SetFlip is given the side the kid is about to have, because Turn changes CurrentSide only
// afterwards. From side A the flip is true, Turn makes it B, and the camera then takes
// HelloQuestionR.
Tech::Flow::Routine HelloShow::RunSingingThing() {
    auto& main = _buildings->Main();
    main.SetFlip(main.CurrentSide() == Side::A);
    main.Turn();
    main.RemoveProp();
    CameraOn(main.CurrentSide() == Side::B ? Cam::HelloQuestionR.Name : Cam::HelloQuestionL.Name);
    co_yield SingTheLine(Events::Verse, std::string(HelloShowConst::EventKeyVerseEnd), true);
}

// The parameters are taken by value because the coroutine is still running after the call that
// made it has returned. ForceGoto also fills the queue that the listeners draw from, so it
// precedes them.
Tech::Flow::Routine HelloShow::SingTheLine(Animation line, std::string endKey, bool lookAtTheAsker) {
    _buildings->Windows().ForceGoto(_buildings->Main().CurrentSide() == Side::A ? Side::B : Side::A);
    ListenForTheLine(lookAtTheAsker);
    if (auto animator = Animator.Lock())
        AnimationUtility::Play(*animator, line, 0, 0.0f);
    co_yield WaitForAnimationEventKey(std::move(endKey));
    if (auto animator = Animator.Lock())
        AnimationUtility::Play(*animator, Events::Blank, 0, 0.0f);
    // The next line registers its own set, and leftovers would answer each key a second time.
    if (auto trigger = AnimationEvent.Lock())
        trigger->ClearEventTriggerListener();
    // Delayed, so the window kids leave at slightly different moments.
    _buildings->Windows().StopShowingUpAll(true);
}

Tech::Flow::Routine HelloShow::RunBreak() {
    if (IsLastRound())
        co_return;
    co_yield WaitForFMODEventKey("Marker_5__Interlude");
    const Animation* bands[] = {&Cam::HelloBand1, &Cam::HelloBand2, &Cam::HelloBand3};
    // The upper bound is exclusive: 0, 1 or 2 is drawn for the three moves.
    CameraOn(bands[Tech::General::Rand::NextInt(0, 3)]->Name);
}

// Band and curtain are held weakly, as either may be gone before the clip reaches its key.
Tech::Flow::Routine HelloShow::RunEnding() {
    CameraOn(Cam::HelloOutro.Name);
    if (auto trigger = AnimationEvent.Lock()) {
        Engine::Weak<Legacy::Band> band(Band.Get());
        Engine::Weak<Legacy::Curtains> curtains(Curtains.Get());
        trigger->AddEventTriggerListener(std::string(HelloShowConst::EventKeyBandEnd),
                                         [band](const std::string& k) {
                                             if (auto* b = band.Get())
                                                 b->Ends(k);
                                         });
        trigger->AddEventTriggerListener(std::string(HelloShowConst::EventKeyCurtainClose),
                                         [curtains](const std::string& k) {
                                             if (auto* c = curtains.Get())
                                                 c->Close(k);
                                         });
    }
    if (auto animator = Animator.Lock())
        AnimationUtility::Play(*animator, Events::Outro, 0, 0.0f);
    co_yield WaitForAnimationEventKey(std::string(HelloShowConst::EventKeyOutroEnd));
    if (auto trigger = AnimationEvent.Lock())
        trigger->ClearEventTriggerListener();
}

// A show quit in mid-line does not reach the clearing in SingTheLine, so the listeners are dropped
// here before the base cleans up.
Tech::Flow::Routine HelloShow::CleanupShow() {
    if (auto trigger = AnimationEvent.Lock())
        trigger->ClearEventTriggerListener();
    co_yield SongsShow::CleanupShow();
}

} // namespace Client::Activities::Songs::Legacy
