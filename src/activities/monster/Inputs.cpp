/*
 * Judges spells against a question and drives each spell from its creation through glow and flight
 * to its explosion. An Answer clones its hint and two glows, joins the encounter active at that
 * moment, and is launched by ShootAnswer along a curve that reports its impact through a callback.
 * Flight and explosion run as coroutines, and setting a new mover deletes the previous one.
 * Encounters and scene objects are held weakly, so they are checked again at each use. The inputs
 * play the player's casting animations, and a factory picks voice or swipe.
 */
#include "activities/monster/Inputs.h"

#include "activities/monster/MonsterActivity.h"
#include "activities/monster/MonsterActivitySettings.h"
#include "activities/monster/MonsterEncounter.h"
#include "activities/monster/MonsterEnemy.h"
#include "activities/monster/SpellHint.h"
#include "activities/monster/SwipeInput.h"
#include "activities/monster/VoiceInput.h"

#include "animations/Activities/Monster/Physicals/Spells/Spell_hint_bounce_controller.h"
#include "animations/World/Physicals/Actors/Player/StudentSpellfightingAnimController.h"
#include "world/actors/ActorController.h"
#include "world/player/Player.h"

#include "SoundKeys.h"
#include "assets/Activities.h"

#include "curriculum/objects/CurriculumObjects.h"

#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"

#include <algorithm>
#include <map>

namespace Client::Activities::Monster {

namespace {
using Settings = MonsterActivitySettings;
using PlayerStates = Client::Animations::World::Physicals::Actors::Player::
    StudentSpellfightingAnimController::StudentSpellfightingAnimControllerAnimations;
using HintStates = Client::Animations::Activities::Monster::Physicals::Spells::Spell_hint_bounce_controller::
    SpellHintBounceControllerAnimations;

// Drops the height, so directions built from it stay level with the ground.
glm::vec3 Flat(glm::vec3 v) { return {v.x, 0, v.z}; }
// Vectors shorter than 0.00001 give zero instead of a division that could yield NaN, so callers
// may pass two points that coincide.
glm::vec3 NormalisedOrZero(glm::vec3 v) {
    const float length = glm::length(v);
    return length < 0.00001f ? glm::vec3(0) : v / length;
}

// Walks depth first and lists a parent before its children; the root itself is not tested. The raw
// pointers are good only while the scene objects live, so use them at once and do not store them.
void CollectRenderers(Engine::SceneObject& root, std::vector<Engine::SceneObject*>& into) {
    for (const auto& child : root.Children()) {
        if (child->GetComponent<Engine::Renderer>())
            into.push_back(child.Get());
        CollectRenderers(*child, into);
    }
}
} // namespace

// ---- Question ----

bool PhonemeAnswer::operator==(const PhonemeAnswer& other) const {
    // Compares by ID, not by object. An empty phonic equals nothing, not even another empty one,
    // so a missing phoneme can't count as correct.
    return Phonic && other.Phonic && Phonic->ID == other.Phonic->ID;
}

Question::Question(MonsterActivity& activity, WordElement word, std::optional<std::vector<PhonicRef>> phonics)
    : TypedActivityBeat(activity), CurriculumWord(std::move(word)), Phonics(std::move(phonics)) {}

// Progress is the index of the phoneme expected next. The dereference needs PhonicsCount() to be
// zero when there are no phonics, so that the range check returns first.
bool Question::IsNextPhoneme(const PhonemeAnswer& phoneme, int32_t progress) const {
    if (progress < 0 || progress >= PhonicsCount())
        return false;
    return PhonemeAnswer{(*Phonics)[static_cast<size_t>(progress)]} == phoneme;
}

// An answer with a phoneme is judged by that alone and its word is ignored. Otherwise both must
// refer to the same curriculum element, and an answer without an element is wrong even if the
// question has none either. The optional progress lets a caller test another position without
// changing the question.
bool Question::IsCorrect(const Monster::Answer& answer, std::optional<int32_t> progress) const {
    if (!answer.Phoneme)
        return answer.CurriculumWord.Element() && answer.CurriculumWord.Element() == CurriculumWord.Element();
    return IsNextPhoneme(*answer.Phoneme, progress.value_or(Progress));
}

// A wrong answer leaves Progress where it was, but marks the mistake, which a later correct answer
// does not clear. With three phonemes, correct answers take Progress from 0 to 1, 2 and 3, and
// only the last sets Complete. A correct word completes the question at once and leaves Progress
// alone.
bool Question::Answer(const Monster::Answer& answer) {
    if (!IsCorrect(answer)) {
        MistakesWereMade = true;
        return false;
    }
    if (answer.Phoneme) {
        ++Progress;
        Complete = Progress == PhonicsCount();
    } else {
        Complete = true;
    }
    return true;
}

// ---- The glow ----

AnswerParticle::AnswerParticle(MonsterActivity& activity, bool max)
    : CloneableWrapper(activity), _activity(&activity), _max(max) {}

std::optional<Tech::Vexel::Assets::AssetKey> AnswerParticle::MouldKey() const {
    namespace S = Client::Assets::Activities::Monster::Physicals_;
    return Tech::Vexel::Assets::AssetKey(
        Engine::EnumKey(_max ? S::Spells::MagicProjectileMax : S::Spells::MagicProjectileMin));
}

// The authored emission rates must be read before SetEmission(0) at the end, which overwrites
// them; later values are scaled from these stored rates. No renderer is switched yet, because the
// lerp list stays empty until Pair.
void AnswerParticle::PostInstantiate() {
    Physical::PostInstantiate();
    for (auto* system : SceneNode().GetComponentsInChildren<Engine::ParticleSystem>(true))
        _rates.emplace_back(Engine::Weak<Engine::SceneObject>(&system->Owner()),
                            system->emission.rateOverTime.Max());
    // The glow never collides.
    for (auto* body : SceneNode().GetComponentsInChildren<Engine::Rigidbody>(true))
        body->SetEnabled(false);
    for (auto* collider : SceneNode().GetComponentsInChildren<Engine::Collider>(true))
        collider->SetEnabled(false);
    SetEmission(0);
}

// Matches renderers of the two glows by object name, so that one can take over from the other at
// the same size. Call it once per couple: it appends entries and takes the current scales as the
// authored ones.
void AnswerParticle::Pair(AnswerParticle& min, AnswerParticle& max) {
    if (!min.HasSceneNode() || !max.HasSceneNode())
        return;
    std::vector<Engine::SceneObject*> minObjects, maxObjects;
    CollectRenderers(min.SceneNode(), minObjects);
    CollectRenderers(max.SceneNode(), maxObjects);
    std::map<std::string, Engine::SceneObject*> byName;
    // With duplicate names emplace keeps the first object found.
    for (auto* object : maxObjects)
        byName.emplace(object->Name(), object);
    for (auto* object : minObjects) {
        auto found = byName.find(object->Name());
        // A renderer without a namesake gets no entry, so its visibility and scale are never
        // touched by SetEmission.
        if (found == byName.end())
            continue;
        auto* other = found->second;
        // Each side stores the other's scale as its start and its own as its end, so a glow
        // reaches its own size at full emission.
        min._lerp.push_back({Engine::Weak<Engine::SceneObject>(object), other->GetTransform().LocalScale(),
                             object->GetTransform().LocalScale(), false});
        max._lerp.push_back({Engine::Weak<Engine::SceneObject>(other), object->GetTransform().LocalScale(),
                             other->GetTransform().LocalScale(), true});
    }
    // Applies the current emission again, now that there are entries to show, hide and scale.
    min.SetEmission(min._emission);
    max.SetEmission(max._emission);
}

// Scales every particle system's stored rate and, for paired renderers, sets visibility and size.
// Objects that have gone since are skipped.
void AnswerParticle::SetEmission(float value) {
    _emission = value;
    for (auto& [object, rate] : _rates)
        if (auto* o = object.Get())
            if (auto* system = o->GetComponent<Engine::ParticleSystem>())
                system->emission.rateOverTime = Engine::MinMaxCurve(value * rate);
    for (auto& lerp : _lerp) {
        auto* object = lerp.Object.Get();
        if (!object)
            continue;
        auto* renderer = object->GetComponent<Engine::Renderer>();
        // Answer gives the two glows values that add up to 1, so at 0.5 both would qualify; the
        // tiebreaker shows the max one alone. With scales 1 and 3, both sides compute 2 at that
        // point, so the swap causes no jump in size.
        const bool shown = lerp.Tiebreaker ? value >= 0.5f : value > 0.5f;
        if (renderer)
            renderer->SetEnabled(shown);
        if (shown)
            object->GetTransform().SetLocalScale(lerp.MinScale + (lerp.MaxScale - lerp.MinScale) *
                                                                     std::clamp(value, 0.0f, 1.0f));
    }
    if (HasSceneNode())
        SetSceneNodeName(std::string(_max ? "Max" : "Min") + " " +
                         std::to_string(static_cast<int>(value * 100)) + "%");
}

// ---- A spell ----

Answer::Answer(MonsterActivity& activity) : Interactable(activity), _activity(&activity) {}

std::string Answer::ToString() const {
    return "Answer " + std::to_string(ID()) + " " +
           (CurriculumWord ? CurriculumWord.Target().ElementName() : std::string());
}

// The hint is cloned first because the glows are parented to a node inside it. Without a hint
// master, or with glow masters not loaded, the spell still works but lacks those parts.
void Answer::PostInstantiate() {
    Interactable::PostInstantiate();
    auto activity = _activity.Lock();
    if (!activity)
        return;
    if (auto* master = activity->FindMaster<SpellHint>()) {
        Hint = Engine::Cast<SpellHint>(master->CloneInstantiate());
        Hint->DependsOn(this);
    }
    for (auto* master : {activity->GlowMaster(false), activity->GlowMaster(true)}) {
        if (!master || !master->IsLoaded())
            continue;
        auto glow = Engine::Cast<AnswerParticle>(master->CloneInstantiate());
        glow->DependsOn(this);
        if (Hint && Hint->HasSceneNode())
            if (auto* parent = Hint->SceneNode().Find("Parent"))
                glow->SetParentAndReset(*parent);
        (glow->IsMax() ? _max : _min) = glow;
    }
    if (_min && _max)
        AnswerParticle::Pair(*_min, *_max);
    Owner = Engine::Weak<Tech::Flow::Transient>(activity->GetPlayer());
    // The encounter lists the spell only while it exists: the Deleted handler takes it out again,
    // along with entries that have expired. The encounter is captured weakly since it may be gone
    // by then.
    if (auto encounter = activity->ActiveEncounter.Lock()) {
        encounter->Answers.emplace_back(this);
        Engine::Weak<MonsterEncounter> weakEncounter(encounter.Get());
        Deleted.Add(this, [this, weakEncounter](Tech::Flow::Transient&) {
            if (auto e = weakEncounter.Lock())
                std::erase_if(e->Answers,
                              [this](const Engine::Weak<Answer>& a) { return a.Get() == this || !a; });
        });
    }
}

float Answer::Emission() const { return _max ? _max->Emission() : 0.0f; }

// Crossfades the pair: 0.25 gives the min glow 0.75 and the max glow 0.25. A value of 0 therefore
// lights the min glow fully and does not darken the spell.
void Answer::SetEmission(float value) {
    if (IsDeleted())
        return;
    if (_min)
        _min->SetEmission(1 - value);
    if (_max)
        _max->SetEmission(value);
}

// The text is kept even when there is no hint to show it.
void Answer::SetText(std::string text) {
    _text = std::move(text);
    if (Hint && !Hint->IsDeleted())
        Hint->SetText(_text);
}

// Deletes the previous mover first, so two coroutines can't both write the position.
void Answer::SetMover(Engine::Ref<Tech::Flow::Coroutine> mover) {
    if (_mover && !_mover->IsDeleted())
        _mover->Delete();
    _mover = std::move(mover);
}

// Ignored once exploding, when the hint is already shrinking away.
void Answer::Interact(Physicals::Actor& actor) {
    if (_exploding)
        return;
    Interactable::Interact(actor);
    if (Hint && !Hint->IsDeleted())
        Hint->PlayAnimation(HintStates::SpellHintInteractAnim, 0.01f);
}

Engine::Ref<Tech::Flow::Coroutine> Answer::ShootAnswer(OnCollide onCollide,
                                                       std::optional<glm::vec3> startVelocity,
                                                       std::function<glm::vec3()> endPosition) {
    auto encounter = Target.Lock();
    // The prediction is answered at launch, before the flight starts, and not at impact.
    if (encounter && encounter->QuestionPrediction)
        encounter->QuestionPrediction->Answer(*this);
    if (!endPosition) {
        Engine::Weak<MonsterEncounter> weak(encounter.Get());
        const glm::vec3 fallback = Position();
        // Evaluated again during the flight, so the spell follows a moving monster. It aims at
        // half the monster's vertical scale, and at the launch position when there is no monster
        // to aim at.
        endPosition = [weak, fallback] {
            auto e = weak.Lock();
            if (!e || !e->Monster || e->Monster->IsDeleted() || !e->Monster->HasSceneNode())
                return fallback;
            glm::vec3 p = e->Monster->Position();
            p.y = e->Monster->LocalScale().y / 2;
            return p;
        };
    }
    const glm::vec3 velocity = startVelocity.value_or(glm::vec3(0));
    auto flight = NewCoroutine(
        [this, onCollide, velocity, endPosition] { return Fly(onCollide, velocity, endPosition); });
    SetMover(flight);
    return flight;
}

// Parameters are taken by value because the coroutine frame must keep them across its yields. The
// callback runs once, on a collider hit or on arrival, unless the flight is deleted first.
Tech::Flow::Routine Answer::Fly(OnCollide onCollide, glm::vec3 startVelocity,
                                std::function<glm::vec3()> end) {
    const glm::vec3 start = Position();
    glm::vec3 velocity = NormalisedOrZero(Flat(end() - start)) * Settings::SpellDefaultVelocity;
    if (glm::length(startVelocity) > 0) {
        // Blends the default aim with the throw by its strength. A throw at half the maximum
        // velocity gives t = 0.5, midway between the two; at the maximum or above, the throw's
        // direction wins entirely.
        const float t = std::clamp(glm::length(startVelocity) / Settings::SpellMaxVelocity, 0.0f, 1.0f);
        velocity = velocity + (glm::normalize(startVelocity) * Settings::SpellMaxVelocity - velocity) * t;
    }
    // The lower bound keeps the divisions by length valid when start and end coincide.
    const float length = std::max(0.0001f, glm::length(start - end()));
    // The control point lies along the launch direction, so the spell sets off that way and bends
    // towards the end.
    const glm::vec3 control = start + NormalisedOrZero(velocity) * length;
    float n = 0;
    // Converts velocity into a fraction of the path per second: 5 units over a length of 10 gives
    // 0.5, or two seconds without acceleration.
    float speed = glm::length(velocity) / length;
    while (true) {
        const float c = std::clamp(n, 0.0f, 1.0f);
        const glm::vec3 inner = control + (end() - control) * c;
        // With start (0,0), control (0,10) and end (10,0), c = 0.5 gives inner (5,5) and the
        // position (2.5,2.5). At c = 1 the result is exactly the end.
        SetPosition(start + (inner - start) * c);
        auto encounter = Target.Lock();
        auto monster = encounter ? encounter->Monster : nullptr;
        if (monster && !monster->IsDeleted() && monster->HasSceneNode()) {
            const glm::vec3 towards = NormalisedOrZero(Flat(monster->Position() - Position()));
            for (auto* collider : monster->SceneNode().GetComponentsInChildren<Engine::Collider>()) {
                if (!collider->Enabled())
                    continue;
                const glm::vec3 hit = collider->ClosestPoint(Position());
                // Tested before the first yield too, so a monster already within the radius is hit
                // without any travel. The direction passed on points from the monster back to the
                // spell.
                if (glm::length(hit - Position()) <= Settings::SpellHitRadius) {
                    if (onCollide)
                        onCollide(*this, hit, -towards);
                    co_return;
                }
            }
        }
        speed += Settings::SpellAcceleration * Engine::Time::DeltaTime() / length;
        co_yield nullptr;
        n += speed * DeltaTimeSeconds();
        // Arrival counts as an impact even if no collider came within reach, so a caller waiting
        // for the callback is not left hanging.
        if (n >= 1) {
            const glm::vec3 e = end();
            SetPosition(e);
            if (onCollide)
                onCollide(*this, e, NormalisedOrZero(start - e));
            co_return;
        }
    }
}

// The flag is set first, so a second call does nothing. Deleting the mover stops the flight where
// it is, and the routine then takes over until the spell deletes itself.
void Answer::Explode() {
    if (IsDeleted() || _exploding)
        return;
    _exploding = true;
    if (Hint)
        Hint->ShrinkAndDelete();
    Owner.Reset();
    if (_mover && !_mover->IsDeleted())
        _mover->Delete();
    _mover = nullptr;
    NewCoroutine(&Answer::ExplodeRoutine, this);
}

Tech::Flow::Routine Answer::ExplodeRoutine() {
    if (HasSceneNode())
        SetSceneNodeName(SceneNodeName() + "(exploding)");
    // Sets both glows directly, since the spell's own SetEmission(0) would turn the min glow fully
    // on.
    if (_min)
        _min->SetEmission(0);
    if (_max)
        _max->SetEmission(0);
    co_yield 1.5f;
    // Raised before Delete, so listeners still find the spell alive.
    Exploded.Raise();
    Delete();
}

// ---- The inputs ----

IInput::IInput(MonsterActivity& activity) : Physical(activity), _activity(&activity) {}

// Has nothing of its own to wait for, so it returns a transient that is already deleted rather
// than null.
Engine::Ref<Tech::Flow::Transient> IInput::Present(int32_t monsterStopPoint) {
    _monsterStopPoint = monsterStopPoint;
    return Tech::Flow::Transient::DeletedTransient();
}

namespace {
// Does nothing without an activity, a player or an actor controller, so callers need no checks.
void PlayOnPlayer(MonsterActivity* activity, const Animation& state) {
    auto* player = activity ? activity->GetPlayer() : nullptr;
    if (auto* controller = player ? player->GetActorController() : nullptr)
        controller->PlayAnimation(state, 0, std::nullopt, 0.2f);
}
} // namespace

void IInput::PlayerCastsSpell() {
    auto* activity = _activity.Get();
    auto* player = activity ? activity->GetPlayer() : nullptr;
    if (auto* controller = player ? player->GetActorController() : nullptr)
        controller->SetAnimFloat("SpellSize", 1);
    PlayOnPlayer(activity, PlayerStates::SpellFightingCasting);
}

// The throw sound is the same for right and wrong answers; only the animation tells them apart.
void IInput::PlayerThrowsSpell(bool isCorrect) {
    auto* activity = _activity.Get();
    if (activity)
        activity->PlayOneShot(
            Client::FMOD::SoundKey(Client::FMOD::Banks::Monster::sfx::Activities::Monster::PlayerThrowSpell));
    PlayOnPlayer(activity,
                 isCorrect ? PlayerStates::SpellFightingCastMaxLaunch : PlayerStates::SpellfightingCastFail);
}

void IInput::PlayerReactsYay() { PlayOnPlayer(_activity.Get(), PlayerStates::SpellfightingYay); }
void IInput::PlayerReactsNay() { PlayOnPlayer(_activity.Get(), PlayerStates::SpellfightingNay); }
void IInput::PlayerBackToIdle() { PlayOnPlayer(_activity.Get(), PlayerStates::SpellFightingIdle); }

// Speech gets voice input and every other category swipe. An existing master is reused, so the
// caller may receive a shared object; a new input is made only when none is found.
Engine::Ref<IInput> Inputs::FirstOrNewInputMasterForLearning(MonsterActivity& activity,
                                                             LearningCategory answerCategory) {
    if (answerCategory == LearningCategory::Speech) {
        if (auto* master = activity.FindMaster<VoiceInput>())
            return Engine::Ref<IInput>(master);
        return Engine::New<VoiceInput>(activity);
    }
    if (auto* master = activity.FindMaster<SwipeInput>())
        return Engine::Ref<IInput>(master);
    return Engine::New<SwipeInput>(activity);
}

} // namespace Client::Activities::Monster
