/*
 * Runs the rockets of the firework round, from standing in their places with a word on a board to
 * flying at a blank in the sky and exploding. The manager clones rockets from one master into
 * fixed slots, keeps the tapped ones in the order they were chosen, and launches them in that
 * order, one for each open blank. A launched rocket compares its own text with the word it is
 * handed, and that one comparison picks its path, animation, sounds and effect. It reports the
 * outcome through a callback and then deletes itself; the manager relies on that deletion to free
 * the slot and to know that the volley is over. Materials and effects belong to the activity, so
 * they have to be loaded there before a rocket is set up or explodes.
 */
#include "activities/firework/Rocket.h"

#include "activities/firework/FireworkActivity.h"
#include "activities/firework/FireworkActivitySettings.h"
#include "activities/firework/FireworkProps.h"
#include "activities/firework/FireworksSentenceInstance.h"

#include "activities/ActivitySequence.h"
#include "activities/common/SpokenClips.h"
#include "animations/Activities/Firework/Physicals/FireworkRocketInternals/Animations/FireworkRocketController.h"
#include "app/animation/AnimationUtility.h"
#include "areas/AreaTables.h"
#include "assets/Activities.h"
#include "audio/FMODController.h"
#include "audio/FMODEvent.h"
#include "learning/assets/CurriculumAssetLoaders.h"
#include "services/accounts/Analytics.h"
#include "teacher/curriculum/CollectionManager.h"
#include "world/actors/Effect.h"
#include "world/cameras/Cinecamera.h"
#include "world/data/RuntimeObjects.h"

#include "SoundKeys.h"

#include "framework/assets/Asset.h"
#include "framework/assets/AssetNames.h"
#include "framework/general/Log.h"
#include "framework/general/Rand.h"
#include "framework/scene/PhysicalTwinerUtility.h"

#include "engine/animation/Animator.h"
#include "engine/core/Format.h"
#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweener.h"
#include "engine/ui/WorldText.h"

#include <boost/describe/enum_to_string.hpp>
#include <boost/describe/enumerators.hpp>
#include <boost/mp11/algorithm.hpp>

#include <glm/gtx/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace Client::Activities::Firework {

using Areas::Generated::ObservatoryAreaData;
using Sfx = Client::FMOD::Banks::Firework::sfx::Activities::Firework;
using RocketAnims = Client::Animations::Activities::Firework::Physicals::FireworkRocketInternals::Animations::
    FireworkRocketController::FireworkRocketControllerAnimations;
using Tech::Flow::Routine;
using Tech::General::Rand;
namespace Keys = Client::Assets::Activities::Firework;

namespace {

Engine::EnumKey Sound(Sfx sound) { return Engine::EnumKey(Client::FMOD::SoundKey(sound)); }

// Built on the first call and shared afterwards. A flight picks an entry at random, so the order
// carries no meaning, but a key added here is also registered by PrepareSoundsAndEffects, which
// reads the same list.
const std::vector<Tech::Vexel::Assets::AssetKey>& SuccessFireworks() {
    static const std::vector<Tech::Vexel::Assets::AssetKey> keys{
        Tech::Vexel::Assets::AssetKey(Keys::Effects::FireworkType1),
        Tech::Vexel::Assets::AssetKey(Keys::Effects::FireworkType11),
        Tech::Vexel::Assets::AssetKey(Keys::Effects::FireworkType2),
        Tech::Vexel::Assets::AssetKey(Keys::Effects::FireworkType3),
        Tech::Vexel::Assets::AssetKey(Keys::Effects::FireworkType4),
        Tech::Vexel::Assets::AssetKey(Keys::Effects::FireworkType5),
        Tech::Vexel::Assets::AssetKey(Keys::Effects::FireworkType6),
        Tech::Vexel::Assets::AssetKey(Keys::Effects::FireworkType7),
        Tech::Vexel::Assets::AssetKey(Keys::Effects::FireworkType8),
        Tech::Vexel::Assets::AssetKey(Keys::Effects::FireworkType9)};
    return keys;
}
const std::vector<Tech::Vexel::Assets::AssetKey>& FailFireworks() {
    static const std::vector<Tech::Vexel::Assets::AssetKey> keys{
        Tech::Vexel::Assets::AssetKey(Keys::Effects::FireworkDud),
        Tech::Vexel::Assets::AssetKey(Keys::Effects::FireworkDud2),
        Tech::Vexel::Assets::AssetKey(Keys::Effects::FireworkDud3)};
    return keys;
}
// LoadInternal loads exactly this list and PostInstantiate picks from it, so a new variation needs
// only a new entry here.
const std::vector<Tech::Vexel::Assets::AssetKey>& RocketVariations() {
    static const std::vector<Tech::Vexel::Assets::AssetKey> keys{
        Tech::Vexel::Assets::AssetKey(Keys::Physicals_::RocketVariations::FireworkRocket1),
        Tech::Vexel::Assets::AssetKey(Keys::Physicals_::RocketVariations::FireworkRocket2),
        Tech::Vexel::Assets::AssetKey(Keys::Physicals_::RocketVariations::FireworkRocket3),
        Tech::Vexel::Assets::AssetKey(Keys::Physicals_::RocketVariations::FireworkRocket4)};
    return keys;
}

// The set holds addresses of the animations, and the activity's used lists hold the same
// addresses. That is why SelectRocketAnimation can tell used from free by comparing pointers.
const std::array<const Animation*, 5>& SuccessRocketAnims() {
    static const std::array<const Animation*, 5> set{
        &RocketAnims::FireworkRocketLaunchSuccess1, &RocketAnims::FireworkRocketLaunchSuccess2,
        &RocketAnims::FireworkRocketLaunchSuccess3, &RocketAnims::FireworkRocketLaunchSuccess4,
        &RocketAnims::FireworkRocketLaunchSuccess5};
    return set;
}
const std::array<const Animation*, 5>& FailRocketAnims() {
    static const std::array<const Animation*, 5> set{
        &RocketAnims::FireworkRocketLaunchFail1, &RocketAnims::FireworkRocketLaunchFail2,
        &RocketAnims::FireworkRocketLaunchFail3, &RocketAnims::FireworkRocketLaunchFail4,
        &RocketAnims::FireworkRocketLaunchFail5};
    return set;
}

/// The curriculum word a rocket's text stands for: its audio says the word.
Engine::Ref<Orvane::Curriculum::Data::Objects::CurriculumWord> WordOfText(std::string text) {
    // Every full stop goes, not just a last one, so a text such as "cat." is looked up as "cat".
    // The rest has to match exactly, capitals included.
    std::erase(text, '.');
    return Client::Teacher::CollectionManager::FindCurriculumWord(
        [&](const Orvane::Curriculum::Data::Objects::CurriculumWord& word) {
            if (word.Text().value_or(std::string()) != text)
                return false;
            // A word tagged as a negative is passed over even when its text matches. The tag is
            // lowered on a copy, so "Negatives" counts too and the curriculum's own data stays as
            // it is.
            if (word.Tags)
                for (const auto& tag : *word.Tags) {
                    std::string lower = tag;
                    std::ranges::transform(lower, lower.begin(),
                                           [](unsigned char c) { return std::tolower(c); });
                    if (lower == "negatives")
                        return false;
                }
            return true;
        });
}

} // namespace

// --- A rocket

Rocket::Rocket(FireworkActivity& activity, bool auralHelpActivated)
    : CloneableWrapper(activity), _activity(&activity), _auralHelpActivated(auralHelpActivated) {}

std::optional<Tech::Vexel::Assets::AssetKey> Rocket::MouldKey() const {
    return Tech::Vexel::Assets::AssetKey(Keys::Physicals::Rocket);
}

// Registers both kinds of explosion with the scope that will spawn them. The manager does this in
// its constructor, ahead of any flight, because Flight spawns only effects whose key the
// activity's assets contain.
void Rocket::PrepareSoundsAndEffects(Tech::Vexel::Scope& scope) {
    // This is a copy, so appending the failing effects leaves the shared success list unchanged.
    auto keys = SuccessFireworks();
    keys.insert(keys.end(), FailFireworks().begin(), FailFireworks().end());
    Client::Physicals::Effect::Initialize(scope, std::move(keys));
}

// The materials are loaded into the activity, not into the rocket, and the barrier is waited for
// before the base class loads. PostInstantiate can then fetch one from the activity's assets.
Routine Rocket::LoadInternal() {
    auto* activity = _activity.Get();
    if (activity) {
        auto barrier = NewBarrier();
        for (const auto& key : RocketVariations())
            barrier->Add(Tech::Vexel::Assets::Asset::LoadAsync<Engine::Material>(key, activity));
        co_yield barrier;
    }
    co_yield MotionPhysical::LoadInternal();
}

// The layout has to be filled in before anything else here, since SetText and SetLightedUp skip
// their visible part without it.
void Rocket::PostInstantiate() {
    MotionPhysical::PostInstantiate();
    _layout.emplace(SceneNode());
    IsLaunched = false;
    SetText("");
    if (auto* activity = _activity.Get(); activity && _layout->MeshRenderer)
        if (auto material = Engine::Cast<Engine::Material>(
                activity->Tech::Vexel::Scope::Assets.GetObject(RocketVariations()[static_cast<size_t>(
                    Rand::NextInt(static_cast<int32_t>(RocketVariations().size())))])))
            _layout->MeshRenderer->SetSharedMaterial(material);
    // Only the guide's renderer is switched off. The object itself stays, because Range reads its
    // scale.
    if (auto* guide = _layout->Guide.Get())
        if (auto* renderer = guide->GetComponent<Engine::MeshRenderer>())
            renderer->SetEnabled(false);
    // Measured before any word is set, this width becomes the least the board may have, so short
    // words keep a full board.
    if (auto* collider = _layout->BoardBoxCollider.Get())
        _defaultBoardWidth = collider->Size().x;
    _lightedUp = true;
    // Putting the rocket out plays no sound; the call is here to hide the wick and the sparks.
    SetLightedUp(false);
}

void Rocket::PlayState(const Animation& animation) {
    if (auto* animator = _layout ? _layout->Animator.Get() : nullptr)
        AnimationUtility::Play(*animator, animation, 0, CrossfadeDuration);
}

void Rocket::SetPosition(const EditorWorldData::RuntimeObject& at) {
    MotionPhysical::SetPosition(at.Position());
    SetRotation(at.Rotation());
    SetLocalScale(at.LocalScale());
    // The word's board turns to the child's view, whichever way the rocket stands.
    if (_layout && _layout->Badge)
        _layout->Badge->GetTransform().SetRotation(FacingTheCamera(at.Position()));
    PlayState(RocketAnims::FireworkRocketSpawn);
}

// An empty text hides the board and ends there, with no audio lookup and no resizing. Otherwise
// the word shows at once, while its audio arrives later and the board is fitted on a later step.
void Rocket::SetText(std::string text) {
    _text = std::move(text);
    // Cleared before the new load starts, so that a tap in the meantime does not speak the
    // previous word. SetSelected falls back to the narrator's clips while this is empty.
    CurriculumAudio = {};
    if (!_layout)
        return;
    if (auto* badge = _layout->Badge.Get())
        badge->SetActive(!_text.empty());
    if (auto* glyphs = _layout->Glyphmesh.Get())
        glyphs->SetText(_text);
    if (_text.empty())
        return;
    if (auto word = WordOfText(_text); word && _activity.Get()) {
        auto loader = Engine::New<GameWorld::Learning::Assets::WordLoader>(_activity.Get());
        auto load = loader->LoadAssets(Engine::Ref<Orvane::Curriculum::Data::Objects::CurriculumWord>(word));
        _audioLoad = load;
        // The callback holds the rocket weakly, so a pending load does not keep a dismissed rocket
        // alive. If the load brings no value, the audio stays empty.
        Engine::Weak<Rocket> self(this);
        load->Deleted.Add([self, load, loader](Tech::Flow::Transient&) {
            if (auto* rocket = self.Get();
                rocket && !rocket->IsDeleted() && load->Available() && load->Value())
                rocket->CurriculumAudio = load->Value()->AudioClip;
        });
    }
    // Once the word is laid out, the board grows to hold it.
    NewScheduleOnce(1, [this] {
        // This runs after SetText has returned, so the parts are looked up and checked afresh.
        if (!_layout || !_layout->Glyphmesh || !_layout->BoardBoxCollider || !_layout->BoardTransform)
            return;
        auto* glyphs = _layout->Glyphmesh.Get();
        const float textWidth = glyphs->TextInfo().PreferredSize.x * glyphs->GetTransform().LocalScale().x;
        // With a default width of 0.8, a text 0.9 wide gives a board of 1.06, while a text 0.3
        // wide gives 0.46 and so keeps the 0.8.
        const float width = std::max(textWidth + 0.16f, _defaultBoardWidth);
        auto* collider = _layout->BoardBoxCollider.Get();
        const glm::vec3 size = collider->Size();
        // A collider without width would make the ratio below a division by zero, so the board
        // then keeps its scale.
        if (size.x > 0) {
            glm::vec3 scale = _layout->BoardTransform->LocalScale();
            scale.x *= width / size.x;
            _layout->BoardTransform->SetLocalScale(scale);
        }
    });
}

// The animation plays only when the state changes, but a sound plays on each call. Deselecting, or
// selecting without aural help, gives the tap sound. Selecting with aural help speaks the word:
// first the curriculum's audio, then a narrator clip of the same name, and failing both an error
// is logged.
void Rocket::SetSelected(bool selected) {
    if (selected != _selected) {
        // Deleting the timer sets off its Deleted handler, which stops the shake, so the shake and
        // the new animation do not both move the rocket.
        if (_shakingTransient && !_shakingTransient->IsDeleted())
            _shakingTransient->Delete();
        PlayState(selected ? RocketAnims::FireworkRocketActivate : RocketAnims::FireworkRocketDeactivate);
    }
    _selected = selected;
    auto* activity = _activity.Get();
    if (!activity)
        return;
    if (!selected || !_auralHelpActivated) {
        Tech::FMOD::FMODEvent::PlayOneShot(activity, Sound(Sfx::TapRocket));
        return;
    }
    if (CurriculumAudio) {
        Tech::FMOD::FMODEvent::PlayOneShotWithAudioClip(activity, CurriculumAudio);
        return;
    }
    const std::string member = Tech::General::AssetHelper::SanitizeMemberName(_text);
    std::optional<Engine::EnumKey> found;
    // The loop visits every enumerator and cannot be left early, so the test on found keeps the
    // first match. Both names are lowered, so "Apple" finds an enumerator called "apple".
    boost::mp11::mp_for_each<
        boost::describe::describe_enumerators<Client::Assets::Activities::VoiceOver::Narrator>>([&](auto d) {
        std::string name = d.name, wanted = member;
        auto lower = [](std::string& s) {
            std::ranges::transform(s, s.begin(), [](unsigned char c) { return std::tolower(c); });
        };
        lower(name);
        lower(wanted);
        if (!found && name == wanted)
            found = Engine::EnumKey(d.value);
    });
    if (found)
        Tech::FMOD::FMODEvent::PlayOneShotWithAsset(activity, *found);
    else
        Tech::General::Log::Error("No audio for the word \"{0}\" ({1}) in {2}", _text, member,
                                  "Client.Assets.Activities.VoiceOver.Narrator");
}

// The ignite sound belongs to the change from unlit to lit. Flight lights the rocket again at
// launch, and one that was already burning stays silent then.
void Rocket::SetLightedUp(bool lit) {
    if (lit && !_lightedUp)
        if (auto* activity = _activity.Get())
            Tech::FMOD::FMODEvent::PlayOneShot(activity, Sound(Sfx::IgniteRocket));
    _lightedUp = lit;
    if (!_layout)
        return;
    if (auto* wick = _layout->BurningWick.Get())
        wick->SetActive(lit);
    if (auto* sparks = _layout->FlyingOffSparks.Get())
        sparks->SetActive(lit);
}

// Without the marker object the point is 0.8 above the rocket's position, and without a scene node
// it is the origin.
glm::vec3 Rocket::PointAt() const {
    if (_layout && _layout->PointAt)
        return _layout->PointAt->GetTransform().Position();
    return HasSceneNode() ? Position() + glm::vec3(0, 0.8f, 0) : glm::vec3(0);
}

// The guide's height doubles as the rocket's reach, with 10 when there is no guide. FireRockets
// starts its rockets this far below the sentence.
float Rocket::Range() const {
    return _layout && _layout->Guide ? _layout->Guide->GetTransform().LocalScale().y : 10.0f;
}

// Returns true only when a shake has really begun, which tells ShakeRockets whether a sound is
// due. Launched, moving or already shaking rockets refuse.
bool Rocket::Shake() {
    if (IsLaunched || IsMotionRunning() || !HasSceneNode())
        return false;
    if (_shakingTransient && !_shakingTransient->IsDeleted())
        return false;
    auto* body = _layout && _layout->FireworkRocket ? _layout->FireworkRocket.Get() : &SceneNode();
    // The height lies between 0.015 and just under 0.03 and the time between 0.5 and just under 1
    // second, drawn separately so that the rockets do not move in step. A draw of 500 gives 0.0225
    // and 0.75.
    const float amount = 0.015f + 0.015f * static_cast<float>(Rand::NextInt(1000)) / 1000.0f;
    const float seconds = 0.5f + 0.5f * static_cast<float>(Rand::NextInt(1000)) / 1000.0f;
    Engine::TweenOptions shake;
    shake.Time = seconds;
    auto tween = Engine::Tweener::ShakePosition(*body, glm::vec3(0, amount, 0), shake);
    // The timer lasts as long as the tween. While it lives it marks the rocket as shaking, and
    // deleting it early is how SetSelected ends the shake.
    _shakingTransient = NewTimerf(seconds);
    Engine::Weak<Engine::SceneObject> shaken(body);
    _shakingTransient->Deleted.Add([shaken](Tech::Flow::Transient&) {
        if (auto* node = shaken.Get())
            Engine::Tweener::Stop(*node, false, true);
    });
    (void)tween;
    return true;
}

// Draws without repeating until the whole set has been used. The chosen animation is noted in the
// activity's list, so rockets of the same volley share that memory; without an activity nothing is
// remembered.
const Animation& Rocket::SelectRocketAnimation(FireworkActivity* activity, bool correct) {
    const auto& set = correct ? SuccessRocketAnims() : FailRocketAnims();
    std::vector<const Animation*> none;
    // This has to stay a reference: the clearing and adding below must reach the activity's own
    // list.
    auto& used = !activity ? none
                 : correct ? activity->UsedSuccessRocketAnims
                           : activity->UsedFailRocketAnims;
    // Emptying a full list guarantees at least one free animation, so the random index below is
    // valid. After five right launches the sixth chooses from all five again and may repeat the
    // fifth.
    if (used.size() >= set.size())
        used.clear();
    std::vector<const Animation*> free;
    for (const auto* animation : set)
        if (std::ranges::find(used, animation) == used.end())
            free.push_back(animation);
    const auto* chosen = free[static_cast<size_t>(Rand::NextInt(static_cast<int32_t>(free.size())))];
    used.push_back(chosen);
    return *chosen;
}

void Rocket::ClearUsedRocketAnims(FireworkActivity* activity) {
    if (!activity)
        return;
    activity->UsedSuccessRocketAnims.clear();
    activity->UsedFailRocketAnims.clear();
}

// Hands the flight to a coroutine of this rocket and returns at once. The lambda owns the
// arguments until it moves them into Flight, so it is good for one start only.
Engine::Ref<Tech::Flow::Coroutine> Rocket::Launch(int32_t index, std::string correctWord,
                                                  glm::vec3 destination, ExplodedHandler onExploded,
                                                  std::function<void()> onAppeared, bool waitUntilEnds,
                                                  const Animation* specificAnim) {
    return NewCoroutine([this, index, correctWord = std::move(correctWord), destination,
                         onExploded = std::move(onExploded), onAppeared = std::move(onAppeared),
                         waitUntilEnds, specificAnim]() mutable {
        return Flight(index, std::move(correctWord), destination, std::move(onExploded),
                      std::move(onAppeared), waitUntilEnds, specificAnim);
    });
}

// Goes through aiming, take-off, flight, explosion and a closing wait, and ends by deleting the
// rocket. The index is passed back to the handler untouched, so its meaning is the caller's
// affair.
Routine Rocket::Flight(int32_t index, std::string correctWord, glm::vec3 destination,
                       ExplodedHandler onExploded, std::function<void()> onAppeared, bool waitUntilEnds,
                       const Animation* specificAnim) {
    // Set before the first wait, so that from here on tapping, shaking and hiding leave the rocket
    // alone.
    IsLaunched = true;
    SetLightedUp(true);
    // An exact comparison. A rocket with a word that is launched with an empty correct word, as
    // happens when there are more rockets than blanks, therefore counts as wrong.
    const bool right = correctWord == _text;
    auto* activity = _activity.Get();
    auto* body = _layout && _layout->FireworkRocket ? _layout->FireworkRocket.Get() : &SceneNode();
    if (right && HasSceneNode()) {
        // The rocket turns to point its nose at its blank before it takes off.
        const glm::vec3 up = GetTransform().Up();
        const glm::vec3 towards = destination - Position();
        // A destination at the rocket's own position has no direction, and normalizing a zero
        // vector would give an unusable rotation.
        if (glm::length(towards) > 0.001f) {
            // The shortest turn from the rocket's up axis to the target is worked out in world
            // space, so it multiplies the present rotation from the left. The parent's rotation is
            // taken out afterwards because the tween is given angles relative to the parent.
            const glm::quat turn = glm::rotation(glm::normalize(up), glm::normalize(towards));
            const glm::quat aimed = turn * Rotation();
            co_yield Tech::Vexel::Utility::PhysicalTwinerUtility::RotateTo(
                SceneNode(),
                glm::degrees(glm::eulerAngles(
                    SceneNode().Parent()
                        ? glm::inverse(SceneNode().Parent()->GetTransform().Rotation()) * aimed
                        : aimed)),
                0.2f, Engine::EaseType::Linear);
        }
    }
    PlayState(specificAnim ? *specificAnim : SelectRocketAnimation(_activity.Get(), right));
    if (activity) {
        Tech::FMOD::FMODEvent::PlayOneShot(activity, Sound(Sfx::fireworktakeoff1));
        if (!right)
            NewScheduleOncef(1.0f, [activity] {
                Tech::FMOD::FMODEvent::PlayOneShot(activity, Sound(Sfx::fireworktakeoff2));
            });
    }
    if (onAppeared)
        NewScheduleOncef(0.6f, onAppeared);
    // The flight: a right rocket climbs to its blank; a wrong one wobbles up part of the way.
    if (body) {
        const glm::vec3 from = body->GetTransform().Position();
        // A wrong rocket gets 45 percent of the way: with its target 10 above, it explodes 4.5
        // above its start.
        const glm::vec3 to = right ? destination : from + (destination - from) * 0.45f;
        Engine::Weak<Engine::SceneObject> flying(body);
        const float wobble = right ? 0.0f : 0.8f;
        co_yield Tech::Vexel::Utility::PhysicalTwinerUtility::ValueTo(
            body, 0.0f, 1.0f, FlightSeconds,
            [flying, from, to, wobble](float t) {
                if (auto* node = flying.Get()) {
                    // The tween runs evenly and the easing is done here: fast at first, slow at
                    // the end. Half the time covers 0.75 of the way.
                    const float eased = 1.0f - (1.0f - t) * (1.0f - t);
                    glm::vec3 at = from + (to - from) * eased;
                    // The swing is multiplied by t, so it starts at nothing and widens on the way
                    // up. A wrong rocket ends about 0.43 to the side, as 0.8 times sin(12); a
                    // right one has no wobble and ends on its blank.
                    at.x += wobble * std::sin(t * 12.0f) * t;
                    node->GetTransform().SetPosition(at);
                }
            },
            Engine::EaseType::Linear);
    } else {
        co_yield FlightSeconds;
    }
    if (activity)
        Tech::FMOD::FMODEvent::PlayOneShot(activity,
                                           Sound(right ? Sfx::SuccessExplosion : Sfx::failExplosion));
    // Only the visible parts go away now. The rocket itself has to live on, since this coroutine
    // belongs to it and still has the handler and the wait ahead.
    if (_layout) {
        if (_layout->MeshRenderer)
            _layout->MeshRenderer->SetEnabled(false);
        if (_layout->Badge)
            _layout->Badge->SetActive(false);
        if (_layout->BurningWick)
            _layout->BurningWick->SetActive(false);
        if (_layout->FlyingOffSparks)
            _layout->FlyingOffSparks->SetActive(false);
    }
    // The handler gets a copy, so it is unaffected if the rocket's text changes during the call.
    const std::string word = _text;
    if (onExploded)
        onExploded(index, word, right);
    Engine::Ref<Client::Physicals::Effect> effect;
    if (activity && body) {
        const auto& keys = right ? SuccessFireworks() : FailFireworks();
        const auto& key = keys[static_cast<size_t>(Rand::NextInt(static_cast<int32_t>(keys.size())))];
        if (activity->Tech::Vexel::Scope::Assets.Contains(key))
            effect = Client::Physicals::Effect::Spawn(*activity, key, body->GetTransform().Position(),
                                                      glm::quat(1, 0, 0, 0));
    }
    // Waits for the effect to finish, but no longer than 6 seconds. If waiting was not asked for
    // or no effect was spawned, a fixed pause takes its place.
    if (waitUntilEnds && effect) {
        float waited = 0;
        while (!effect->IsDeleted() && waited < 6.0f) {
            co_yield nullptr;
            waited += Tech::Flow::Transient::DeltaTimeSeconds();
        }
    } else {
        co_yield 1000;
    }
    // Deletion is the signal others wait for: it empties the rocket's slot and counts towards the
    // barrier in LaunchRockets.
    Delete();
}

// --- The rocket places

RocketManager::RocketManager(FireworkActivity& activity, bool auralHelpActivated)
    : ActivityBeat(activity), _fireworkActivity(&activity),
      _master(Engine::New<Rocket>(activity, auralHelpActivated)), _auralHelpActivated(auralHelpActivated) {
    Rocket::PrepareSoundsAndEffects(activity);
    _shakeSound = Engine::New<Tech::FMOD::FMODEvent>(Sound(Sfx::Shake), &activity, false, false, true);
    NewSchedulef(FireworkActivitySettings::ShakeInterval, [this] { ShakeRockets(); });
}

// Without replace, standing rockets keep their words and only empty slots are filled. If slot 1
// holds "dog", the texts "cat", "dog", "sun" put "cat" in slot 0 and "sun" in slot 2. With
// replace, the texts overwrite the slots from the first on. Texts beyond the last slot are
// dropped, and slots beyond the last text stay as they are.
void RocketManager::SpawnRockets(std::vector<std::string> texts, bool replace) {
    // Each standing rocket strikes out one equal text, not all of them. With "the" wanted twice
    // and one such rocket in place, a second is still spawned.
    if (!replace)
        for (const auto& rocket : _rockets)
            if (rocket && !rocket->IsDeleted())
                if (auto kept = std::ranges::find(texts, rocket->Text()); kept != texts.end())
                    texts.erase(kept);
    const auto& spots = ObservatoryAreaData::FireworkActivity::Get().FireworkRockets;
    for (size_t slot = 0; slot < _rockets.size() && !texts.empty(); ++slot) {
        // A reference into the array, so the assignments below change the slot itself.
        auto& rocket = _rockets[slot];
        if (rocket && rocket->IsDeleted())
            rocket = {};
        if (!rocket) {
            // Clones need a loaded master. Until then the call ends at the first empty slot, and
            // the remaining texts are not kept for later.
            if (!_master || !_master->IsLoaded())
                return;
            rocket = _master->CloneInstantiate<Rocket>();
            if (!rocket)
                continue;
            if (spots && slot < spots->Objects.size() && spots->Objects[slot])
                rocket->SetPosition(*spots->Objects[slot]);
            rocket->SceneNode().SetName("Rocket" + std::to_string(slot + 1));
            Engine::Weak<RocketManager> self(this);
            // The handler remembers which rocket it was made for and empties the slot only if that
            // rocket is still in it. A late deletion therefore cannot remove a successor.
            Engine::Weak<Rocket> placed(rocket.Get());
            rocket->Deleted.Add([self, slot, placed](Tech::Flow::Transient&) {
                if (auto* manager = self.Get(); manager && manager->_rockets[slot].Get() == placed.Get())
                    manager->_rockets[slot] = {};
            });
        } else if (!replace) {
            // The occupied slot is passed over without using up a text, so the same text goes to
            // the next free slot.
            continue;
        }
        rocket->SetText(texts.front());
        texts.erase(texts.begin());
    }
}

// Sends up a writing rocket for a word the child need not answer. It is handed its own word as the
// correct one, so it flies right through to its block. It never enters the slots, and so cannot be
// tapped, shaken or dismissed with the others. Here the index is the word's place in the sentence.
Engine::Ref<Rocket> RocketManager::FireRockets(std::pair<int32_t, std::string> word,
                                               WordBlock3DManager& wordBlocks, ExplodedHandler onExploded) {
    const auto& sentence = ObservatoryAreaData::FireworkActivity::Get().Sentence;
    if (!_master || !_master->IsLoaded() || !sentence)
        return {};
    auto rocket = _master->CloneInstantiate<Rocket>();
    if (!rocket)
        return {};
    // Spreads the starting points sideways from -2 to just under 2; a draw of 250 gives -1.
    const float offset = -2.0f + 4.0f * static_cast<float>(Rand::NextInt(1000)) / 1000.0f;
    rocket->SetPosition(sentence->Position() + glm::vec3(offset, -rocket->Range(), 0));
    rocket->SetRotation(glm::quat(1, 0, 0, 0));
    rocket->SetLocalScale(glm::vec3(1));
    rocket->SetText(word.second);
    auto* block = wordBlocks.WordBlockAt(word.first);
    const glm::vec3 target = block ? block->RocketTargetPosition() : sentence->Position();
    rocket->Launch(word.first, word.second, target, std::move(onExploded), {}, false,
                   &RocketAnims::FireworkRocketLaunchInitial);
    return rocket;
}

// Returns true only when a tap was accepted. Once the limit is reached no tap is taken, not even
// one to deselect: with a limit of 2, the second selection closes the tapping.
bool RocketManager::DetectTappingOnRockets(int32_t limit) {
    auto* activity = _fireworkActivity.Get();
    if (TutorialTapNoRockets || !activity || static_cast<int32_t>(SelectedRockets.size()) >= limit)
        return false;
    const auto& pointer = activity->Pointer();
    if (!pointer.Pressed)
        return false;
    auto* picked = pointer.Picked.Get();
    for (const auto& rocket : _rockets)
        if (rocket && !rocket->IsDeleted() && picked == rocket.Get())
            return TapRocket(*rocket);
    return false;
}

// Toggles the rocket in the selection. New ones go to the end, and that order later decides which
// blank each rocket flies to.
bool RocketManager::TapRocket(Rocket& rocket) {
    if (auto* only = TutorialTapThisRocketOnly.Get(); only && only != &rocket)
        return false;
    // A launched rocket takes no more taps, and a selected one can be given back only while it is
    // lit.
    if (rocket.IsLaunched || (rocket.Selected() && !rocket.LightedUp()))
        return false;
    auto held = std::ranges::find_if(SelectedRockets, [&](const auto& r) { return r.Get() == &rocket; });
    if (held == SelectedRockets.end()) {
        rocket.SetSelected(true);
        SelectedRockets.emplace_back(&rocket);
    } else {
        rocket.SetSelected(false);
        SelectedRockets.erase(held);
    }
    // Raised after the list has been updated, so listeners see the new selection.
    OnRocketTapped.Raise(rocket);
    return true;
}

// The k-th living rocket flies to the k-th open blank and is judged by that blank's word alone.
// With the answers "cat" and "mat", choosing "mat" first and "cat" second makes both wrong. The
// sentence and the word blocks are held by reference across the waits, so the caller has to keep
// both alive until the routine ends.
Routine RocketManager::LaunchRockets(const FireworksSentenceInstance& data, WordBlock3DManager& wordBlocks,
                                     ExplodedHandler onExploded) {
    auto* activity = _fireworkActivity.Get();
    // The selection is emptied during the launch, so it no longer holds ShakeRockets back; this
    // flag does.
    _launching = true;
    auto barrier = NewBarrier();
    // The answers and blanks are copied before the first launch, so each rocket's pairing stays
    // fixed even if the handler changes the sentence while others are still waiting.
    const auto answers = data.MakeCorrectAnswers();
    const auto blanks = data.ClozeIndexes();
    Rocket::ClearUsedRocketAnims(activity);
    size_t k = 0;
    while (!SelectedRockets.empty()) {
        auto rocket = SelectedRockets.front();
        SelectedRockets.erase(SelectedRockets.begin());
        // A deleted rocket is skipped without raising k, so the next one takes its blank.
        if (!rocket || rocket->IsDeleted())
            continue;
        barrier->Add(rocket);
        auto* block = k < blanks.size() ? wordBlocks.WordBlockAt(blanks[k]) : nullptr;
        const glm::vec3 target =
            block ? block->RocketTargetPosition() : rocket->Position() + glm::vec3(0, 10, 0);
        // The index given here is the place among the open blanks, unlike in FireRockets, where it
        // is the word's place in the sentence. A handler has to know which of the two it serves.
        rocket->Launch(static_cast<int32_t>(k), k < answers.size() ? answers[k] : std::string(), target,
                       onExploded, {}, false, nullptr);
        Tech::Fernwick::InteractiveWorldObserver::Report(
            Tech::Fernwick::InteractiveWorldObserver::Action::ScoreActivity,
            Engine::Format("{0}/LaunchedFireworks", "Firework"));
        ++k;
        co_yield 250;
    }
    if (activity && activity->ActivityCamera && !activity->ActivityCamera->IsDeleted())
        if (const auto& tilted = ObservatoryAreaData::FireworkActivity::Get().CameraTilted)
            activity->ActivityCamera->SetCamera(tilted, Enums::LerpMode::Smooth);
    float waited = 0;
    // The barrier is done when the launched rockets have deleted themselves. The 10 second cap
    // keeps one that does not finish from holding up the round.
    while (!barrier->IsDeleted() && waited < 10.0f) {
        co_yield nullptr;
        waited += Tech::Flow::Transient::DeltaTimeSeconds();
    }
    // The result is read only after the flights, so it takes in answers recorded while the rockets
    // exploded. The sentence is spoken only if every answer is right, with its own limit of 10
    // seconds.
    if (activity && activity->AuralHelpActivated() &&
        data.GetResult() == FireworksSentenceInstance::Result::AllCorrect && !data.AnswerAudioClips().empty())
        co_yield FireworkActivity::Within(
            Client::Activities::Common::PlayClips(*activity, data.AnswerAudioClips()), 10.0f);
    if (activity && activity->ActivityCamera && !activity->ActivityCamera->IsDeleted())
        if (const auto& camera = ObservatoryAreaData::FireworkActivity::Get().Camera)
            activity->ActivityCamera->SetCamera(camera, Enums::LerpMode::Smooth);
    _launching = false;
}

// Gives one rocket per answer, in the order of the answers. Answers without a matching rocket are
// left out, so the list can be shorter than the answers.
std::vector<Engine::Ref<Rocket>>
RocketManager::MakeCorrectRocketList(const std::vector<std::string>& correctAnswers) const {
    std::vector<Engine::Ref<Rocket>> list;
    for (const auto& answer : correctAnswers)
        for (const auto& rocket : _rockets) {
            if (!rocket || rocket->IsDeleted() || rocket->Text() != answer)
                continue;
            // A rocket serves one answer only. If "the" is wanted twice and stands in slots 0 and
            // 3, the first answer takes slot 0 and the second slot 3.
            if (std::ranges::find(list, rocket) != list.end())
                continue;
            list.push_back(rocket);
            break;
        }
    return list;
}

// Called at a steady interval, it does nothing while a rocket is selected or a volley is under
// way.
void RocketManager::ShakeRockets() {
    if (!FireworkActivitySettings::RocketShaking || !SelectedRockets.empty() || _launching)
        return;
    bool shook = false;
    // Shake stands before the || on purpose: the other way round, the first success would keep the
    // remaining rockets from shaking.
    for (const auto& rocket : _rockets)
        if (rocket && !rocket->IsDeleted())
            shook = rocket->Shake() || shook;
    // One sound serves the whole group, and only if at least one rocket moved.
    if (shook && _shakeSound)
        _shakeSound->Play(true);
}

// Lowers the rockets by 1 over 2 seconds and leaves them in their slots. Launched ones are left
// out, because their flight is setting their position.
void RocketManager::HideAllRockets() {
    for (const auto& rocket : _rockets)
        if (rocket && !rocket->IsDeleted() && !rocket->IsLaunched && rocket->HasSceneNode()) {
            Engine::TweenOptions sink;
            sink.Time = 2.0f;
            Engine::Tweener::MoveBy(rocket->SceneNode(), glm::vec3(0, -1, 0), sink);
        }
}

// Removes the rockets that were not selected. The slot is emptied before the deletion while a
// local reference keeps the rocket alive, so the Deleted handler finds the slot already free.
Routine RocketManager::DismissRockets() {
    for (auto& rocket : _rockets) {
        if (rocket && !rocket->IsDeleted() && !rocket->Selected()) {
            auto gone = rocket;
            rocket = {};
            gone->Delete();
        }
    }
    // Nothing here waits; the statement makes the function a coroutine, so that it can be run as a
    // routine like the other steps.
    co_return;
}

} // namespace Client::Activities::Firework
