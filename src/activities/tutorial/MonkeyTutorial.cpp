/*
 * Puts the monkey on the canvas, slides it in and out, and plays its script lines with animation
 * and sound. Two copies of the monkey exist in the layout, left and bottom, and the current place
 * decides which one the animator lookup, the slides and the idle states act on. PostInstantiate
 * must run first: it records both rest positions, which the later slides start from or return to.
 * Enter, Play and Exit are routines that yield until their stretch of time or sound is over, so a
 * caller runs them one after another.
 */
#include "activities/tutorial/MonkeyTutorial.h"

#include "activities/ActivityHost.h"
#include "activities/ActivityMainLoop.h"
#include "activities/ActivityManager.h"
#include "activities/ActivitySequence.h"
#include "activities/UITutorial.h"

#include "audio/FMODController.h"
#include "audio/FMODEvent.h"

#include "app/localisation/LocalisationManager.h"

#include "animations/World/Physicals/Actors/Monkey/MonkeyController.h"
#include "assets/Activities.h"
#include "layouts/ActivityCommon.h"

#include "framework/general/Log.h"
#include "framework/general/Rand.h"

#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweener.h"
#include "engine/ui/RectTransform.h"

#include <cmath>

namespace Client::Activities::Tutorial {

using Layouts::Activities::Common::UITutorial::MonkeyTutorial::MonkeyTutorialLayout;
using States = Animations::World::Physicals::Actors::Monkey::MonkeyController::MonkeyControllerAnimations;

namespace {

/// How far out of sight the monkey waits before it slides in, in canvas units.
constexpr glm::vec3 LeftOffstage{-520.0f, 0.0f, 0.0f};
constexpr glm::vec3 BottomOffstage{0.0f, -520.0f, 0.0f};

} // namespace

MonkeyTutorial::MonkeyTutorial(Tech::Vexel::Scope& scope) : Physical(scope) {}
MonkeyTutorial::~MonkeyTutorial() = default;

std::optional<Tech::Vexel::Assets::AssetKey> MonkeyTutorial::MouldKey() const {
    return Tech::Vexel::Assets::AssetKey(Client::Assets::Activities::Common::UITutorial::MonkeyTutorial);
}

// Prepares the look and the starting positions once the scene node exists. The methods that use
// the layout test it for null, so calls made before this point do no harm but also move nothing.
void MonkeyTutorial::PostInstantiate() {
    _layout = std::make_unique<MonkeyTutorialLayout>(SceneNode());
    _voiceOver = MonkeyScriptData::CreateVoiceOverAssetTypes();
    std::optional<bool> playerIsBoy = ActivityHost::Get().PlayerIsBoy();
    // When the player's gender is unknown the look is drawn at random with even odds, once, and
    // then stays for the life of this monkey.
    _isBoy = playerIsBoy ? *playerIsBoy : Tech::General::Rand::NextBool(0.5f);
    for (auto* mesh : {_layout->LeftMonkeyBoyMesh.Get(), _layout->BottomMonkeyBoyMesh.Get()})
        if (mesh)
            mesh->SetActive(_isBoy);
    for (auto* mesh : {_layout->LeftMonkeyGirlMesh.Get(), _layout->BottomMonkeyGirlMesh.Get()})
        if (mesh)
            mesh->SetActive(!_isBoy);
    SetMonkeyPos(MonkeyPos::Left);
    // Out of sight until it enters.
    if (auto* left = _layout->LeftMonkey.Get()) {
        // The rest position has to be read before the offset is applied; read afterwards, it would
        // lie 520 units too far left and Enter would slide the monkey to a spot out of sight.
        _leftRest = left->GetTransform().LocalPosition();
        left->GetTransform().SetLocalPosition(_leftRest + LeftOffstage);
    }
    if (auto* bottom = _layout->BottomMonkey.Get()) {
        _bottomRest = bottom->GetTransform().LocalPosition();
        bottom->GetTransform().SetLocalPosition(_bottomRest + BottomOffstage);
    }
}

// Shows one of the two layout branches and hides the other. Before the monkey has entered, only
// the branch changes and the copy stays offstage, so that Enter can slide it in.
void MonkeyTutorial::SetMonkeyPos(MonkeyPos pos) {
    _pos = pos;
    if (!_layout)
        return;
    if (auto* left = _layout->Left.Get())
        left->SetActive(pos != MonkeyPos::Bottom);
    if (auto* bottom = _layout->Bottom.Get())
        bottom->SetActive(pos == MonkeyPos::Bottom);
    // A monkey already on screen that changes place is at once at its new place.
    if (_onStage)
        if (auto* monkey = PlacedMonkey())
            monkey->GetTransform().SetLocalPosition(pos == MonkeyPos::Bottom ? _bottomRest : _leftRest);
}

// The search is case-sensitive and matches anywhere in the text: "OverlayBottomIdle" gives the
// bottom, while "bottom" or an empty text gives the left.
void MonkeyTutorial::SetMonkeyPos(const std::string& animation) {
    SetMonkeyPos(animation.find("Bottom") != std::string::npos ? MonkeyPos::Bottom : MonkeyPos::Left);
}

Engine::Animator* MonkeyTutorial::MonkeyAnimator() const {
    if (!_layout)
        return nullptr;
    return _pos == MonkeyPos::Bottom ? _layout->BottomMonkeyAnimator.Get()
                                     : _layout->LeftMonkeyAnimator.Get();
}

Engine::SceneObject* MonkeyTutorial::PlacedMonkey() const {
    if (!_layout)
        return nullptr;
    return _pos == MonkeyPos::Bottom ? _layout->BottomMonkey.Get() : _layout->LeftMonkey.Get();
}

// Length of the first clip found on animator layer 0, rounded to whole milliseconds, so 1.2345 s
// gives 1235 or 1234 depending on float rounding. Without an animator or clip it is 0, which is
// why callers put a lower bound on the result.
int MonkeyTutorial::CurrentClipMilliseconds() const {
    auto* animator = MonkeyAnimator();
    if (!animator)
        return 0;
    for (const auto& info : animator->GetCurrentAnimatorClipInfo(0))
        if (info.clip)
            return static_cast<int>(std::lround(info.clip->Length() * 1000.0f));
    return 0;
}

// Slides the monkey of the current place from offstage to its rest position while the enter
// animation fades in.
Tech::Flow::Routine MonkeyTutorial::Enter() {
    const bool bottom = _pos == MonkeyPos::Bottom;
    if (auto* animator = MonkeyAnimator())
        animator->CrossFade((bottom ? States::OverlayBottomEnter : States::OverlayLeftEnter).Name,
                            CrossFadeDuration, 0);
    const int length = std::max(CurrentClipMilliseconds(), 400);
    if (auto* monkey = PlacedMonkey()) {
        glm::vec3 rest = bottom ? _bottomRest : _leftRest;
        monkey->GetTransform().SetLocalPosition(rest + (bottom ? BottomOffstage : LeftOffstage));
        Engine::TweenOptions slide;
        // The slide never outlasts the wait below. With no clip, length is 400 and the slide takes
        // 0.4 s; with a 1200 ms clip the slide takes 0.45 s and the routine still waits the full
        // 1200 ms.
        slide.Time = std::min(0.45f, length / 1000.0f);
        slide.Ease = Engine::EaseType::OutBack;
        slide.IsLocal = true;
        Engine::Tweener::MoveTo(*monkey, rest, slide);
    }
    _onStage = true;
    co_yield length;
}

Tech::Flow::Routine MonkeyTutorial::Exit() {
    const bool bottom = _pos == MonkeyPos::Bottom;
    if (auto* animator = MonkeyAnimator())
        animator->CrossFade((bottom ? States::OverlayBottomExit : States::OverlayLeftExit).Name,
                            CrossFadeDuration, 0);
    if (auto* monkey = PlacedMonkey()) {
        Engine::TweenOptions slide;
        // 542 ms times 0.9 is about 0.488 s, so the slide is finished shortly before the routine
        // ends and the monkey is out of sight by then.
        slide.Time = ExitMilliseconds / 1000.0f * 0.9f;
        slide.Ease = Engine::EaseType::InBack;
        slide.IsLocal = true;
        Engine::Tweener::MoveTo(*monkey, bottom ? _bottomRest + BottomOffstage : _leftRest + LeftOffstage,
                                slide);
    }
    // From here on a change of place no longer snaps the monkey to its rest position, so it stays
    // offstage until the next Enter.
    _onStage = false;
    co_yield ExitMilliseconds;
}

// The line is taken by value because the routine is suspended while it plays and must not depend
// on the caller's list. The place is set first, since it decides which animator receives the
// line's animation.
Tech::Flow::Routine MonkeyTutorial::Play(MonkeyScriptData line) {
    SetMonkeyPos(line.Animation);
    if (auto* animator = MonkeyAnimator())
        animator->CrossFade(line.AnimationState(), CrossFadeDuration, 0);
    if (line.Audio && !Tech::FMOD::FMODController::IsInitialised()) {
        // Before the sound system has started the monkey mimes the line for a speaking while.
        co_yield std::max(CurrentClipMilliseconds(), SilentLineMilliseconds);
    } else if (line.Audio) {
        const auto language = Client::Localisation::LocalisationManager::CurrentLanguage();
        const Engine::EnumType* keys = nullptr;
        for (const auto& [lang, type] : _voiceOver)
            if (lang == language)
                keys = type;
        // A language without a table and a table without this voice key both end up here as no
        // value. The line is then logged and skipped without a wait, and the monkey goes straight
        // to idle.
        auto value = keys ? keys->ValueOf(*line.Audio, true) : std::nullopt;
        if (!value) {
            Tech::General::Log::Warning("#Tutorial#[Tutorial] The monkey has no voice line " + *line.Audio +
                                        " in " + Engine::EnumName(language));
        } else {
            Tech::FMOD::FMODEvent::SetParamFunc setParams;
            auto found = line.AudioParameter.find(language);
            if (found != line.AudioParameter.end() && !found->second.empty())
                setParams = [pairs = found->second](Tech::FMOD::FMODEvent& event) {
                    for (const auto& pair : pairs)
                        SetFMODEventParam(event, pair);
                };
            CurrentFMODEvent = Tech::FMOD::FMODEvent::PlayOneShot(&GetScope(), Engine::EnumKey(*keys, *value),
                                                                  nullptr, setParams);
            // While this wait lasts, the public field lets AbortMonkeyCurrentSpeech of the
            // sequence reach the sound and stop it; it is cleared afterwards so that a finished
            // event is not held on to.
            co_yield CurrentFMODEvent;
            CurrentFMODEvent = {};
        }
    } else {
        // A line without audio lasts as long as its clip, and at least 1 ms when no clip is found.
        co_yield std::max(CurrentClipMilliseconds(), 1);
    }
    // The animator is looked up again because the place may have changed during the waits above.
    if (auto* animator = MonkeyAnimator())
        animator->CrossFade(
            (_pos == MonkeyPos::Bottom ? States::OverlayBottomIdle : States::OverlayLeftIdlePause).Name,
            CrossFadeDuration, 0);
}

void MonkeyTutorial::SetFMODEventParam(Tech::FMOD::FMODEvent& event,
                                       const MonkeyScriptData::ParameterPair& parameter) {
    const auto& [eventParameter, source] = parameter;
    if (!eventParameter)
        return;
    auto* run = ActivityManager::IsInitialised() ? ActivityManager::Instance().Current.Get() : nullptr;
    auto* mainLoop = run ? run->MainLoop.Get() : nullptr;
    // Stays empty when the source has no answer, such as no running activity or an unknown gender;
    // the event's parameter is then left untouched instead of being given a made-up value.
    std::optional<float> value;
    switch (source) {
    case ParameterValue::ActivityVariation:
        if (mainLoop && mainLoop->IsCustomArea())
            value = mainLoop->FMODVariantParam();
        break;
    case ParameterValue::PlayerGender:
        // A boy is sent as 0 and a girl as 1, the same coding as for the activity's character
        // below.
        if (auto boy = ActivityHost::Get().PlayerIsBoy())
            value = *boy ? 0.0f : 1.0f;
        break;
    case ParameterValue::ActivityNPCGender:
        if (mainLoop)
            if (auto boy = mainLoop->StudentNPCIsBoy())
                value = *boy ? 0.0f : 1.0f;
        break;
    }
    if (value)
        event.SetFloat(*eventParameter, *value);
}

} // namespace Client::Activities::Tutorial
