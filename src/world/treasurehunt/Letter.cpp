/*
 * Drives one hunt letter, either a guide on the chest or a key letter lying in the area.
 * `MoveToPosition` brings a letter to life: it places it, starts the fade and, for a collectable
 * one, starts the pulse timer and the watch for the avatar. The watch hands over to
 * `CollectLetter`, which shrinks the letter into the avatar and then reports its `Record` to the
 * hunt. The hunt later runs `SubmitLetter` to fly it into its guide and delete it. `Collected`,
 * `Collectable` and `_collecting` keep these stages from running twice.
 */
#include "world/treasurehunt/Letter.h"

#include "animations/TreasureHunt/LetterController.h"
#include "animations/World/Physicals/Actors/Player/StudentAnimController.h"

#include "world/treasurehunt/TreasureHunt.h"
#include "world/treasurehunt/TreasureHuntSounds.h"

#include "world/actors/ActorController.h"
#include "world/player/Player.h"

#include "layouts/TreasureHuntAndSequences.h"

#include "framework/general/Rand.h"
#include "framework/scene/GameCanvas.h"

#include "engine/animation/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/text/Utf8.h"
#include "engine/tween/Tweener.h"
#include "engine/ui/WorldText.h"

#include <glm/geometric.hpp>

namespace Client::TreasureHunt {

using Tech::Flow::Routine;
using Kid =
    Animations::World::Physicals::Actors::Player::StudentAnimController::StudentAnimControllerAnimations;

namespace {

const Client::Animation& ItemCollect() { return Kid::ItemCollect; }

// Tween times are in seconds, unlike the integer constants such as `FadeWaitTime`, which count
// milliseconds.
Engine::TweenOptions Over(float seconds, Engine::EaseType ease) {
    Engine::TweenOptions options;
    options.Time = seconds;
    options.Ease = ease;
    return options;
}

} // namespace

Letter::Letter(TreasureHunt& hunt, bool isGuideLetter)
    : CloneableWrapper(hunt), Collectable(!isGuideLetter), _hunt(&hunt), _isGuideLetter(isGuideLetter) {}

// A clone starts without its master's layout, timers or watch; only the look is shared.
Letter::Letter(const Letter& other)
    : CloneableWrapper(other), DownFadedColour(other.DownFadedColour), Collectable(other.Collectable),
      LockSprite(other.LockSprite), UnlockedSprite(other.UnlockedSprite), KeySprite(other.KeySprite),
      _hunt(other._hunt), _baseColour(other._baseColour), _isGuideLetter(other._isGuideLetter),
      _character(other._character) {}

Letter::~Letter() = default;

std::optional<Tech::Vexel::Assets::AssetKey> Letter::MouldKey() const {
    return Tech::Vexel::Assets::AssetKey(_isGuideLetter ? GuideLetterKey : CollectableLetterKey);
}

// The layout can be built now that the scene node exists. A null sprite leaves the template's
// picture in place.
void Letter::PostInstantiate() {
    _layout = std::make_unique<Layouts::TreasureHunt::GuideLetter::GuideLetterLayout>(SceneNode());
    if (auto sprite = _layout->Sprite.Lock()) {
        auto& shown = _isGuideLetter ? LockSprite : KeySprite;
        if (shown)
            sprite->SetSprite(shown);
    }
    // Remembered before any fade has tinted the text, because `ChangeFade` computes its targets
    // from this colour.
    if (auto letter = _layout->Letter.Lock())
        _baseColour = letter->GetColor();
    // Writes out the character that was stored while there was no node or layout to show it.
    SetCharacter(_character);
    SetLocalScale(glm::vec3(0.0f));
    Engine::Tweener::ScaleTo(SceneNode(), glm::vec3(1.0f), Over(InitialScaleTime, Engine::EaseType::Linear));
}

// May be called before the letter is instantiated: the character is then just stored, and
// `PostInstantiate` calls again to show it.
void Letter::SetCharacter(char32_t character) {
    _character = character;
    if (!HasSceneNode())
        return;
    // One code point can take several bytes in UTF-8; U+00E9, for example, becomes two.
    std::string text = Engine::Text::EncodeUtf8(std::u32string(1, character));
    if (_layout)
        if (auto letter = _layout->Letter.Lock())
            letter->SetText(text);
    SetSceneNodeName("Letter " + text);
}

Engine::Color Letter::TextColour() const {
    if (_layout)
        if (auto letter = _layout->Letter.Lock())
            return letter->GetColor();
    // White stands in while there is no layout or text to ask.
    return Engine::Color{1, 1, 1, 1};
}

void Letter::SetTextColour(Engine::Color colour) {
    if (_layout)
        if (auto letter = _layout->Letter.Lock())
            letter->SetColor(colour);
}

// For a guide letter `position` is local to the chest's holder and its height is replaced by
// `GuideHeight`; a key letter keeps the height it is given. The fade starts after `FadeWaitTime`,
// whether or not the move is animated.
void Letter::MoveToPosition(glm::vec3 position, bool animate, bool fadeUp) {
    // Must be set before the watch starts, since `WatchForAvatar` leaves its loop at once while
    // this is false.
    _loaded = true;
    if (_isGuideLetter)
        position.y = GuideHeight;
    if (animate && HasSceneNode()) {
        PlayHuntSound(GetScope(), HuntSound::LetterPlaced);
        auto options = Over(MoveTweenTime, Engine::EaseType::InOutCubic);
        options.IsLocal = true;
        Engine::Tweener::MoveTo(SceneNode(), position, options);
    } else {
        SetLocalPosition(position);
    }
    NewCoroutine(&Letter::ChangeFade, this, true, fadeUp, true);
    if (Collectable) {
        StartRandomPulse();
        // A second move reuses a watch that is still running, so two loops never look for the
        // avatar for the same letter.
        if (!_watching || _watching->IsDeleted())
            _watching = NewCoroutine(&Letter::WatchForAvatar, this);
    }
}

Routine Letter::ChangeFade(bool wait, bool fadeUp, bool animate) {
    if (wait)
        co_yield FadeWaitTime;
    Engine::Color tint = fadeUp ? Engine::Color{1, 1, 1, 1} : DownFadedColour;
    // The tint multiplies the template colour and not the current one, so repeated fades do not
    // add up. With a base alpha of 1, fading down gives 1 * 0.4 = 0.4, and fading up later returns
    // to 1 * 1 = 1.
    Engine::Color target{_baseColour.r * tint.r, _baseColour.g * tint.g, _baseColour.b * tint.b,
                         _baseColour.a * tint.a};
    // Checked after the wait, because the node may have gone in the meantime.
    if (!HasSceneNode())
        co_return;
    if (animate) {
        // The tween's callback holds the letter weakly, so a running fade does not keep it alive.
        Engine::Weak<Letter> self(this);
        Engine::Tweener::ValueTo(&SceneNode(), TextColour(), target, Over(1.0f, Engine::EaseType::Linear),
                                 [self](Engine::Color colour) {
                                     if (auto letter = self.Lock())
                                         letter->SetTextColour(colour);
                                 });
    } else {
        SetTextColour(target);
    }
}

// Each pulse schedules the next one with a fresh random wait of 3 to 7 seconds, so letters lying
// together do not pulse in step. Any pending timer is deleted first, which keeps a single chain
// per letter. The chain ends when the letter is deleted, loses its node or is collected.
void Letter::StartRandomPulse() {
    if (_pulseTimer && !_pulseTimer->IsDeleted())
        _pulseTimer->Delete();
    auto wait =
        static_cast<int32_t>(Tech::General::Rand::NextFloat(float(MinPulseTime), float(MaxPulseTime)));
    _pulseTimer = NewScheduleOnce(wait, [self = Engine::Weak<Letter>(this)] {
        auto letter = self.Lock();
        if (!letter || letter->IsDeleted() || !letter->HasSceneNode())
            return;
        if (letter->_layout)
            if (auto animator = letter->_layout->Animator.Lock())
                animator->SetTrigger(Animations::TreasureHunt::LetterController::
                                         TreasureChestLetterACAnimations::Parameters::Pulse);
        letter->StartRandomPulse();
    });
}

Routine Letter::WatchForAvatar() {
    while (!IsDeleted() && _loaded && Collectable && HasSceneNode()) {
        // The letter's face looks along the camera's view, so it reads from wherever the child stands.
        if (auto* camera = Tech::Vexel::GameCanvas::MainCamera()) {
            // Points from the camera to the letter. The length test skips the case where both are
            // at the same spot, as normalising a zero vector gives no usable direction.
            glm::vec3 along = Position() - camera->Owner().GetTransform().Position();
            if (glm::length(along) > 0.00001f)
                GetTransform().SetRotation(Engine::Transform::LookRotation(glm::normalize(along)));
        }
        auto* player = Physicals::Player::Current();
        if (!Collected && !_collecting && player && player->IsInstatiated() && player->HasSceneNode() &&
            glm::length(player->Position() - Position()) <= CollectionDistance) {
            // Collecting runs as its own coroutine and the watch ends here, so the pick-up is
            // started once.
            NewCoroutine(&Letter::CollectLetter, this, false);
            co_return;
        }
        co_yield nullptr;
    }
}

Routine Letter::CollectLetter(bool debug) {
    // The first call sets `_collecting` before it reaches any wait, so a second call, from the
    // watch or from `DebugCollect`, returns here.
    if (_collecting || Collected)
        co_return;
    _collecting = true;
    auto* player = Physicals::Player::Current();
    if (player && player->GetActorController()) {
        player->GetActorController()->StopMoving();
        // Falls back to the "Happy" trigger when the animator has no collecting state; with
        // neither, the avatar just stops.
        if (auto* animator = player->Animator(); animator && animator->HasState(0, ItemCollect().Name))
            player->PlayAnimation(ItemCollect());
        else if (animator && animator->HasParameter("Happy"))
            animator->SetTrigger("Happy");
    }
    Collected = true;
    // Also ends a watch that is still running, as happens when `DebugCollect` starts the pick-up.
    Collectable = false;
    if (_pulseTimer && !_pulseTimer->IsDeleted())
        _pulseTimer->Delete();
    _pulseTimer = nullptr;
    if (HasSceneNode()) {
        if (player && player->HasSceneNode())
            SetParent(player->SceneNode(), true);
        if (debug) {
            // The debug path jumps straight to the end state of the two tweens below and does not
            // wait.
            SetLocalScale(glm::vec3(0.0f));
            SetLocalPosition(_collectedPositionOffset);
        } else {
            PlayHuntSound(GetScope(), HuntSound::LetterCollected);
            auto move = Over(CollectionTime, Engine::EaseType::InOutCubic);
            move.IsLocal = true;
            Engine::Tweener::MoveTo(SceneNode(), _collectedPositionOffset, move);
            Engine::Tweener::ScaleTo(SceneNode(), glm::vec3(0.0f), Over(1.0f, Engine::EaseType::InCubic));
            // The move lasts `CollectionTime` and the shrinking a fixed second; waiting for the
            // longer lets both finish before the hunt is told.
            co_yield std::max(CollectionTime, 1.0f);
        }
    }
    _collecting = false;
    // The letter counts as carried from here on, so a chest tap during the shrinking does not
    // submit it yet. Letters without a `Record` report nothing.
    if (auto hunt = _hunt.Lock(); hunt && Record)
        hunt->CollectedLetter(Record);
}

Routine Letter::SubmitLetter(Engine::Weak<Letter> guide, bool wait) {
    auto target = guide.Lock();
    if (HasSceneNode() && target && target->HasSceneNode()) {
        // With the guide as parent, a local position of zero is the guide's own place, which is
        // where the move below ends.
        SetParent(target->SceneNode(), true);
        PlayHuntSound(GetScope(), HuntSound::LetterFlies);
        glm::vec3 degrees = target->GetTransform().EulerAngles();
        // Collecting left the letter at scale zero, so it has to grow back to be seen flying.
        Engine::Tweener::ScaleTo(SceneNode(), glm::vec3(1.0f),
                                 Over(SubmissionTime, Engine::EaseType::OutCubic));
        auto move = Over(SubmissionTime, Engine::EaseType::InCubic);
        move.IsLocal = true;
        Engine::Tweener::MoveTo(SceneNode(), glm::vec3(0.0f), move);
        Engine::Tweener::RotateTo(SceneNode(), degrees, Over(SubmissionTime, Engine::EaseType::InCubic));
        PlayHuntSound(GetScope(), HuntSound::LetterArrives);
        if (wait)
            co_yield SubmissionTime;
    }
    // Reached without a guide or node as well, so a submitted letter is removed in either case.
    Delete();
}

void Letter::Unlock() {
    if (_layout && UnlockedSprite)
        if (auto sprite = _layout->Sprite.Lock())
            sprite->SetSprite(UnlockedSprite);
}

void Letter::DebugCollect() { NewCoroutine(&Letter::CollectLetter, this, true); }

} // namespace Client::TreasureHunt
