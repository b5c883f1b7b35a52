/*
 * Lays out spells on the ground, lets the finger drag and fling one, and settles what happens when
 * it hits. Present spawns the spells, either words with the right one among them or the sounds of
 * a word; Press and Release turn pointer state into a drag, a return or a launch. The hit comes
 * back through SpellHitMonster, which asks the question for its verdict and gathers the reactions
 * in a barrier. A miss in a sound question leaves its sounds in _missed for the next Present to
 * lay out again.
 */
#include "activities/monster/SwipeInput.h"

#include "activities/monster/MonsterActivity.h"
#include "activities/monster/MonsterActivitySettings.h"
#include "activities/monster/MonsterEncounter.h"
#include "activities/monster/MonsterEnemy.h"
#include "activities/monster/PhonicsHeader.h"
#include "activities/monster/SignHeader.h"
#include "activities/monster/SpellHint.h"
#include "activities/monster/StarAccumulation.h"

#include "world/actors/ActorController.h"
#include "world/data/RuntimeObjects.h"
#include "world/player/Player.h"

#include "learning/assets/MappingInstances.h"

#include "SoundKeys.h"

#include "framework/engine/Extensions.h"
#include "framework/flow/Barrier.h"
#include "framework/general/Rand.h"
#include "framework/scene/GameCanvas.h"

#include "engine/core/Errors.h"
#include "engine/scene/SceneObject.h"
#include "engine/sound/AudioClip.h"
#include "engine/tween/Tweener.h"

#include <cmath>
#include <numbers>

namespace Client::Activities::Monster {

namespace {
using Settings = MonsterActivitySettings;

} // namespace

// ---- The drag's velocity ----

void VelocitySampler::AddPosition(glm::vec3 position, float frameSeconds) {
    // The first position has nothing to be compared with and is only stored; a frame of no length
    // gives no sample, as it would divide by zero.
    if (_last && frameSeconds > 0) {
        _samples.push_back((position - *_last) / frameSeconds);
        // Keeps the newest samples only. The limit must be at least one, or the mean below would
        // divide by zero.
        while (static_cast<int32_t>(_samples.size()) > Settings::SwipleDragSmoothingFrames)
            _samples.pop_front();
        glm::vec3 sum(0);
        for (const auto& sample : _samples)
            sum += sample;
        // A plain mean: x going 0, 1, 3 in frames of 0.5 gives samples 2 and 4, so a velocity of
        // 3.
        SmoothedVelocity = sum / static_cast<float>(_samples.size());
    }
    _last = position;
}

// ---- A picture spell ----

SwipeAnswer::SwipeAnswer(MonsterActivity& activity) : CloneableWrapper(activity) {}

// Clones the activity's SwipeAnswer master, so one must exist first; the SwipeInput constructor
// creates it. The category decides what the hint shows, and a category without a case throws.
Engine::Ref<SwipeAnswer> SwipeAnswer::Spawn(MonsterActivity& activity, WordElement word,
                                            std::optional<PhonemeAnswer> phoneme, SwipeInput& input,
                                            LearningCategory answerCategory) {
    auto* master = activity.FindMaster<SwipeAnswer>();
    if (!master)
        throw Engine::InvalidOperationError("No master of type SwipeAnswer found!");
    auto answer = Engine::Cast<SwipeAnswer>(master->CloneInstantiate());
    answer->DependsOn(&input);
    answer->CurriculumWord = word;
    answer->Phoneme = phoneme;
    answer->SetEmission(1);
    // A null word leaves the assets null and the text empty, and the hint is then filled with
    // those.
    const auto assets = word ? activity.Assets().Get(word->ElementID().ToString()) : nullptr;
    const std::string text = word ? word.Target().ElementName() : std::string();
    switch (answerCategory) {
    case LearningCategory::Reading:
        answer->SetSceneNodeName("SwipeAnswer_Reading_" + text);
        if (answer->Hint)
            answer->Hint->Initialize(*answer, text);
        break;
    case LearningCategory::Phonic: {
        const std::string grapheme = phoneme ? GraphemeOf(phoneme->Phonic) : std::string();
        answer->SetSceneNodeName(
            "SwipeAnswer_Phoneme_" + grapheme + "_" +
            (phoneme && phoneme->Phonic ? phoneme->Phonic->ElementName() : std::string()));
        if (answer->Hint) {
            // Initialize comes first because it attaches the hint to the spell; CreatePhonicsText
            // places the letters at once from where the hint then stands.
            answer->Hint->Initialize(*answer, std::string());
            answer->Hint->CreatePhonicsText(grapheme, input);
        }
        break;
    }
    case LearningCategory::Image:
        answer->SetSceneNodeName("SwipeAnswer_Image_" + text);
        if (answer->Hint)
            answer->Hint->Initialize(*answer, assets ? assets->Picture : nullptr);
        break;
    default:
        answer->SetSceneNodeName("SwipeAnswer_Image_" + text);
        throw Engine::NotImplementedError(std::string(Engine::EnumName(answerCategory)) + " | " + text);
    }
    return answer;
}

// Records the start that drags are measured from and the distance that a fling must beat. The
// position is used as a local one here and as a world one in Drag, so the two spaces must agree
// for a spell.
void SwipeAnswer::SetDefaultPosition(int32_t index, glm::vec3 position, glm::vec3 aim) {
    Index = index;
    _defaultPosition = position;
    SetLocalPosition(position);
    _aim = aim;
    _distanceToAim = Tech::Vexel::Extensions::Distance2D(position, aim);
}

bool SwipeAnswer::IsCloserToAim() const {
    // Strictly closer: with a start 10 away from the aim, letting go at 9.5 is a fling, while
    // letting go at 10 is not.
    return Tech::Vexel::Extensions::Distance2D(LocalPosition(), _aim) < _distanceToAim;
}

void SwipeAnswer::Interact(Physicals::Actor& actor) {
    if (IsExploding())
        return;
    auto activity = _activity.Lock();
    // A spell that is not vocal, or has lost its activity, gets the ordinary interaction.
    if (!IsVocalSpell() || !activity) {
        Answer::Interact(actor);
        return;
    }
    // A spell says its word, or its sound, when it is picked up.
    if (_vocalised && !_vocalised->IsDeleted())
        _vocalised->Delete();
    // A sound goes before the word, since a phonic spell carries both. A lookup that finds nothing
    // passes a null clip on.
    if (Phoneme && Phoneme->Phonic) {
        auto phoneme = activity->Assets().GetPhoneme(*Phoneme->Phonic);
        _vocalised = VocalisedPhonics::Vocalise(*activity, phoneme ? phoneme->AudioClip : nullptr);
    } else {
        // A vocal spell without a phoneme must have a word, as it is dereferenced here.
        const auto assets = activity->Assets().Get(CurriculumWord->ElementID().ToString());
        _vocalised = VocalisedWord::Vocalise(*activity, assets ? assets->AudioClip : nullptr);
    }
    _vocalised->DependsOn(this);
    activity->Sounds->ReplaceCurrentlyVocalisedWord(_vocalised);
}

void SwipeAnswer::FollowMouse() {
    auto* activity = _activity.Get();
    auto* player = activity ? activity->GetPlayer() : nullptr;
    if (auto* controller = player ? player->GetActorController() : nullptr) {
        controller->SetAnimFloat("SpellSize", 1);
    }
    // The drag starts even when there is no player or controller to animate. It runs as the
    // spell's mover, which ReturnToStartBox clears to stop it.
    SetMover(NewCoroutine(&SwipeAnswer::Drag, this));
}

// Moves the spell once a frame towards a point worked out from the finger, and ends by itself only
// when the activity has gone. All distances are taken from the start spot and not from where the
// spell was grabbed, so picking it up on its way back gives the same reach.
Tech::Flow::Routine SwipeAnswer::Drag() {
    // A fresh sampler, so that the speed of an earlier drag does not leak into this launch.
    _sampler = VelocitySampler();
    const glm::vec3 source = _defaultPosition;
    // Until a ray gives a valid point, the goal is the spell's present place; later frames without
    // one keep the last goal.
    glm::vec3 goal = Position();
    while (true) {
        auto activity = _activity.Lock();
        if (!activity)
            co_return;
        const auto& pointer = activity->Pointer();
        // A ray almost level with the ground would divide by nearly zero below.
        if (auto ray = Tech::Vexel::GameCanvas::PointerRay(pointer.Position);
            ray && std::abs(ray->Direction.y) > 0.00001f) {
            // Where the finger's ray meets the ground through the spell's place.
            const float t = (source.y - ray->Origin.y) / ray->Direction.y;
            // Only a point in front of the ray's origin counts. From a height of 10 with a
            // direction y of -0.5 and the spell at height 0, t is 20.
            if (t > 0) {
                const glm::vec3 p = ray->GetPoint(t);
                const glm::vec3 offset(p.x - source.x, 0, p.z - source.z);
                const float h = glm::length(offset);
                // A sine eases the reach towards the rim. With a radius of 4, a finger 2 away
                // gives sin(45°), about 0.71, so the goal is some 2.8 away; a finger 4 or more
                // away gives the full 4.
                const float r = std::sin(std::min(h / Settings::SwipeAreaMaxRadius, 1.0f) *
                                         std::numbers::pi_v<float> / 2);
                // With almost no offset there is no direction to divide out, so the goal is the
                // start itself.
                goal = h <= 0.00001f ? source : source + (offset / h) * r * Settings::SwipeAreaMaxRadius;
            }
        }
        // The lerp scales the distance from the start and is not smoothing over time: at 0.5 the
        // spell settles halfway to the goal.
        const glm::vec3 target = source + (goal - source) * std::clamp(Settings::SwipeDragLerp, 0.0f, 1.0f);
        const float dt = DeltaTimeSeconds();
        const glm::vec3 here = Position();
        const glm::vec3 towards = target - here;
        const float step = Settings::SpellMaxVelocity * dt;
        // Caps the speed: at 10 a second and a frame of 0.02 the spell moves at most 0.2. When the
        // target is within one step it is taken exactly, which also avoids normalising a zero
        // vector.
        const glm::vec3 next = glm::length(towards) <= step ? target : here + glm::normalize(towards) * step;
        SetPosition(next);
        // Samples the spell's capped motion and not the finger's, so a very quick flick does not
        // launch faster than the spell was moving.
        _sampler.AddPosition(next, dt);
        co_yield nullptr;
    }
}

void SwipeAnswer::ReturnToStartBox() {
    // The drag is dropped first, or it would go on setting the position against the tween.
    SetMover(nullptr);
    if (!HasSceneNode())
        return;
    Engine::TweenOptions back;
    back.Time = Settings::SwipeSpellDragReturnDuration;
    back.Ease = Engine::EaseType::InOutCubic;
    back.IsLocal = true;
    Engine::Tweener::MoveTo(SceneNode(), _defaultPosition, back);
}

// Target and verdict are set before preLaunch runs, and preLaunch runs before the shot. The launch
// velocity is the smoothed one from the drag.
Engine::Ref<Tech::Flow::Coroutine> SwipeAnswer::Launch(MonsterEncounter& encounter, bool isCorrect,
                                                       std::function<void()> preLaunch, OnCollide onCollide) {
    Target = Engine::Weak<MonsterEncounter>(&encounter);
    IsCorrect = isCorrect;
    if (preLaunch)
        preLaunch();
    // A right sound flies to its slot on the sign, not at the monster.
    std::function<glm::vec3()> end;
    auto activity = _activity.Lock();
    auto sign = activity ? activity->CurrentSignHeader : nullptr;
    // If one of these is missing, the end function stays empty and the shot is given no special
    // destination.
    if (isCorrect && Phoneme && sign && sign->PhonicsHeader && encounter.Monster &&
        encounter.QuestionPrediction) {
        // The slot is fixed at launch, so later progress does not redirect a letter already
        // flying.
        const auto slot = static_cast<size_t>(encounter.QuestionPrediction->Progress);
        end = [header = Engine::Weak<PhonicsHeader>(sign->PhonicsHeader.Get()),
               monster = Engine::Weak<MonsterEnemy>(encounter.Monster.Get()), slot, here = Position()] {
            auto h = header.Lock();
            auto m = monster.Lock();
            // With the header or the monster gone, the flight ends at the place it was launched
            // from.
            if (!h || !m || m->IsDeleted() || !m->HasSceneNode())
                return here;
            return h->GetPhonemeWorldPosition(slot, *m);
        };
    }
    return ShootAnswer(std::move(onCollide), _sampler.SmoothedVelocity, std::move(end));
}

// ---- The input ----

SwipeInput::SwipeInput(MonsterActivity& activity) : CloneableWrapper(activity) {
    // Masters for Spawn to clone. Letters and blanks are needed only when the answers are sounds.
    Engine::New<SwipeAnswer>(activity);
    if (activity.ActivityData && activity.ActivityData->AnswerCategory() == LearningCategory::Phonic) {
        Engine::New<PhonicsItem>(activity);
        Engine::New<PhonicsBlank>(activity);
    }
}

bool SwipeInput::IsPhonics() const {
    auto* activity = _activity.Get();
    return activity && activity->ActivityData &&
           activity->ActivityData->AnswerCategory() == LearningCategory::Phonic;
}

int32_t SwipeInput::InFlight() const {
    // Finished flights may still be in the list, so only those not deleted are counted.
    return static_cast<int32_t>(
        std::ranges::count_if(_flying, [](const auto& f) { return f && !f->IsDeleted(); }));
}

// Picks the question's word plus random others, at most one for each spot. With 10 words and 4
// spots that is the question and 3 more; with 3 words, the question's among them, and 5 spots it
// is all 3. An empty list still gives the question's word.
std::vector<WordElement> SwipeInput::ChooseWords(const WordElement& question, std::vector<WordElement> words,
                                                 size_t spots) {
    const size_t n = std::min(spots, words.size());
    std::vector<WordElement> choice{question};
    // Every copy of the question's word is taken out, so it cannot be drawn again as a wrong
    // answer. The list is a copy, so drawing from it leaves the caller's words alone.
    std::erase_if(words, [&](const WordElement& w) { return w == question; });
    while (choice.size() < n && !words.empty())
        choice.push_back(Tech::General::Rand::PopRandom(words));
    // Without the shuffle the right word would come first each time.
    Tech::General::Rand::RandomizeOrder(choice);
    return choice;
}

Engine::Ref<Tech::Flow::Transient> SwipeInput::Present(int32_t monsterStopPoint) {
    auto activity = _activity.Lock();
    auto encounter = activity ? activity->ActiveEncounter.Lock() : nullptr;
    if (activity && encounter && IsPhonics()) {
        PresentPhonics(*activity, *encounter);
    } else if (activity && encounter) {
        const auto& detail = activity->AreaDetail();
        const auto words = ChooseWords(encounter->CurriculumWord, activity->LearningItems->CurriculumWords,
                                       detail.Answers.size());
        // Release compares distances to this point to tell a fling from a spell put back; without
        // a second monster spot it is the origin.
        const glm::vec3 aim = detail.Monster2 ? detail.Monster2->Position() : glm::vec3(0);
        for (size_t i = 0; i < words.size(); ++i) {
            auto answer = SwipeAnswer::Spawn(*activity, words[i], std::nullopt, *this,
                                             activity->ActivityData->AnswerCategory());
            answer->SetDefaultPosition(static_cast<int32_t>(i), detail.Answers[i]->Position(), aim);
            SwipeAnswers.push_back(answer);
        }
    }
    PlayerCastsSpell();
    return IInput::Present(monsterStopPoint);
}

void SwipeInput::SpawnPhonic(MonsterActivity& activity, MonsterEncounter& encounter, int32_t slot,
                             PhonemeAnswer phoneme) {
    const auto& detail = activity.AreaDetail();
    // A slot with no spot on the ground is skipped, so callers may pass a slot without checking
    // it.
    if (slot < 0 || static_cast<size_t>(slot) >= detail.Answers.size())
        return;
    const glm::vec3 aim = detail.Monster2 ? detail.Monster2->Position() : glm::vec3(0);
    auto answer =
        SwipeAnswer::Spawn(activity, encounter.CurriculumWord, phoneme, *this, LearningCategory::Phonic);
    answer->SetDefaultPosition(slot, detail.Answers[static_cast<size_t>(slot)]->Position(), aim);
    SwipeAnswers.push_back(answer);
}

void SwipeInput::PresentPhonics(MonsterActivity& activity, MonsterEncounter& encounter) {
    // After a wrong sound, the same sounds come back on the same spots.
    if (!_missed.empty()) {
        // Emptied as it is taken, so these sounds come back once and the next call lays out from
        // the question again.
        auto missed = std::exchange(_missed, {});
        for (auto& [slot, phoneme] : missed)
            SpawnPhonic(activity, encounter, slot, phoneme);
        return;
    }
    const auto& question = *encounter.Question;
    // No more sounds than spots: a word of 6 sounds with 4 spots and no progress starts with
    // sounds 0 to 3, and Refill brings in the rest one by one.
    const int32_t end =
        std::min(question.PhonicsCount(), static_cast<int32_t>(activity.AreaDetail().Answers.size()));
    std::vector<PhonemeAnswer> sounds;
    for (int32_t i = question.Progress; i < end; ++i)
        sounds.push_back(PhonemeAnswer{(*question.Phonics)[static_cast<size_t>(i)]});
    // Shuffled so that the order on the ground does not give the spelling away.
    Tech::General::Rand::RandomizeOrder(sounds);
    for (size_t i = 0; i < sounds.size(); ++i)
        SpawnPhonic(activity, encounter, static_cast<int32_t>(i), sounds[i]);
}

// Returns something already finished, so a caller has nothing to wait for.
Engine::Ref<Tech::Flow::Transient> SwipeInput::Cleanup() { return Tech::Flow::Transient::DeletedTransient(); }

bool SwipeInput::SpellInFlight() const {
    return std::ranges::any_of(_flying, [](const auto& f) { return f && !f->IsDeleted(); });
}

void SwipeInput::HandleInput() {
    // Press goes before Release, so a tap that begins and ends in one frame is grabbed and let go
    // in that same call.
    Press();
    Release();
}

void SwipeInput::Press() {
    auto activity = _activity.Lock();
    // One spell at a time: nothing is picked up while another is held or still flying.
    if (!activity || _grabbed || !Grabable || SpellInFlight())
        return;
    const auto& pointer = activity->Pointer();
    if (!pointer.Pressed)
        return;
    auto* hint = dynamic_cast<SpellHint*>(pointer.Picked.Get());
    if (!hint)
        return;
    _grabbed = Engine::Ref<SwipeAnswer>(dynamic_cast<SwipeAnswer*>(hint->Owner.Get()));
    if (!_grabbed || std::ranges::find(SwipeAnswers, _grabbed) == SwipeAnswers.end())
        return;
    // An empty list means that there is no restriction; otherwise only the spells named in it can
    // be taken.
    if (!SpecificGrabableAnswers.empty() && std::ranges::none_of(SpecificGrabableAnswers, [&](const auto& a) {
            return a.Get() == _grabbed.Get();
        })) {
        _grabbed = nullptr;
        return;
    }
    _grabbed->FollowMouse();
    PlayerCastsSpell();
    if (auto* player = activity->GetPlayer())
        _grabbed->Interact(*player);
    // Raised last, when the drag is running and the spell has been told of the grab.
    OnInputGrabbed.Raise();
}

void SwipeInput::Release() {
    auto activity = _activity.Lock();
    if (!activity || !_grabbed || activity->Pointer().Held)
        return;
    auto answer = _grabbed;
    // Cleared before the checks, so that each early return below leaves the hand free for the next
    // press.
    _grabbed = nullptr;
    // The spell may have burst while it was held.
    if (std::ranges::find(SwipeAnswers, answer) == SwipeAnswers.end())
        return;
    if (!answer->IsCloserToAim()) {
        PlayerBackToIdle();
        answer->ReturnToStartBox();
        return;
    }
    auto encounter = activity->ActiveEncounter.Lock();
    if (!encounter)
        return;
    // Taken out before ExplodeAll and the loop below, so the flung spell neither bursts here nor
    // is listed twice in _missed.
    std::erase(SwipeAnswers, answer);
    // One fling decides a word question: the other spells burst.
    if (!IsPhonics())
        ExplodeAll();
    // Judged before this flight joins _flying, so it does not count itself. With Progress 2 and
    // one other spell still flying, it is checked against place 3.
    const bool correct = encounter->Question->IsCorrect(*answer, encounter->Question->Progress + InFlight());
    if (!correct && answer->Phoneme) {
        // The sounds left are laid out again, on their spots, once the monster has dodged.
        _missed.clear();
        // Each sound is kept with its spot. If spots 0, 1 and 2 are filled and the one from 1 is
        // wrong, the list holds 1, 0 and 2 with their sounds.
        _missed.emplace_back(answer->Index, *answer->Phoneme);
        for (const auto& other : SwipeAnswers) {
            if (other->Phoneme)
                _missed.emplace_back(other->Index, *other->Phoneme);
            // Only hidden for now; SpellHitMonster bursts them when the miss lands. The letters
            // are on the canvas and have to be hidden on their own.
            other->SetActive(false);
            if (other->Hint && other->Hint->PhonicsText)
                other->Hint->PhonicsText->SetActive(false);
        }
    }
    auto flight = answer->Launch(
        *encounter, correct, [this, correct] { PlayerThrowsSpell(correct); },
        [this](Answer& hit, glm::vec3 point, glm::vec3 normal) { SpellHitMonster(hit, point, normal); });
    // From here until the flight ends, Press refuses a new grab.
    _flying.push_back(flight);
}

void SwipeInput::ExplodeAll() {
    for (auto& answer : SwipeAnswers)
        answer->Explode();
    SwipeAnswers.clear();
}

// Settles a hit in one of three ways: question complete, wrong answer, or a right sound with more
// to come. The first two register a result when the barrier is deleted, so the next step waits for
// the reactions; the third registers none, as the question goes on.
void SwipeInput::SpellHitMonster(Answer& answer, glm::vec3 point, glm::vec3 normal) {
    auto activity = _activity.Lock();
    auto encounter = activity ? activity->ActiveEncounter.Lock() : nullptr;
    if (!encounter)
        return;
    // Must come first, since the sign's refresh and the checks of Complete below read the question
    // after this answer.
    const bool right = encounter->Question->Answer(answer);
    activity->PlayOneShot(
        Client::FMOD::SoundKey(Client::FMOD::Banks::Monster::sfx::Activities::Monster::SpellHit));
    if (activity->CurrentSignHeader && !activity->CurrentSignHeader->IsDeleted())
        activity->CurrentSignHeader->Refresh();
    // Read before the spell bursts; Refill uses it to put the next sound on the same spot.
    const int32_t slot = answer.Phoneme ? static_cast<SwipeAnswer&>(answer).Index : 0;
    answer.Explode();
    // Turns off the flag of the previous hit, so that a completion barrier deleted late does not
    // register Correct again. Each barrier's handler holds its own shared flag, and only the
    // completion branch reads it.
    if (_hitBarrierCounts)
        *_hitBarrierCounts = false;
    auto counts = std::make_shared<bool>(true);
    _hitBarrierCounts = counts;
    _hitBarrier = NewBarrier();
    if (encounter->Question->Complete) {
        _hitBarrier->Add(NewCoroutine([this, point, normal] { return QuestionComplete(point, normal); }));
        _hitBarrier->Deleted.Add(this, [this, counts](Tech::Flow::Transient&) {
            if (!*counts)
                return;
            RegisterInputResult(InputResultType::Correct);
            PlayerReactsYay();
        });
    } else if (!right) {
        // With no monster left to dodge the barrier stays empty, and Incorrect is registered at
        // once by DeleteIfEmpty.
        if (encounter->Monster && !encounter->Monster->IsDeleted())
            _hitBarrier->Add(
                NewCoroutine([monster = encounter->Monster, normal] { return monster->Dodge(normal); }));
        _hitBarrier->Deleted.Add(
            this, [this](Tech::Flow::Transient&) { RegisterInputResult(InputResultType::Incorrect); });
    } else {
        // A right sound of a word not yet spelt: the next sound takes its spot.
        _hitBarrier->Add(NewCoroutine(&SwipeInput::RightPhonic, this));
        _hitBarrier->Add(NewCoroutine(&SwipeInput::Refill, this, slot));
    }
    // Has to follow the Deleted handlers above, or an empty barrier would go before they could
    // register a result.
    _hitBarrier->DeleteIfEmpty();
    // After a right sound with more to come, the other spells stay on their spots.
    if (encounter->Question->Complete || !right)
        ExplodeAll();
}

Tech::Flow::Routine SwipeInput::QuestionComplete(glm::vec3 point, glm::vec3 normal) {
    auto activity = _activity.Lock();
    auto encounter = activity ? activity->ActiveEncounter.Lock() : nullptr;
    if (!encounter)
        co_return;
    auto barrier = NewBarrier();
    // Kept in a local reference, so the same sign is used after the waits even if the activity
    // moves on to another.
    auto sign = activity->CurrentSignHeader;
    if (sign && !sign->IsDeleted()) {
        if (IsPhonics()) {
            // The last letters land before the sign sounds the word out and goes.
            if (sign->PhonicsHeader &&
                !Tech::Flow::Transient::IsNullOrDeleted(sign->PhonicsHeader->Refreshing.Get()))
                co_yield sign->PhonicsHeader->Refreshing;
            // In a sound question the star and the monster's defeat wait for the sign to finish;
            // in a word question all of them run side by side.
            co_yield sign->Exits(true);
        } else {
            barrier->Add(NewCoroutine([sign] { return sign->Exits(true); }));
        }
    }
    // Only the first stop earns a star.
    if (_monsterStopPoint == 1 && activity->Stars)
        barrier->Add(NewCoroutine(
            [stars = activity->Stars, monster = encounter->Monster] { return stars->AddStarFrom(monster); }));
    if (encounter->Monster && !encounter->Monster->IsDeleted())
        barrier->Add(NewCoroutine(
            [monster = encounter->Monster, point, normal] { return monster->Defeat(point, normal); }));
    // With nothing added there is nothing to wait for, so the barrier is deleted instead of
    // yielded.
    if (barrier->Any())
        co_yield barrier;
    else
        barrier->Delete();
}

// Waits for the letter to settle on the sign and pauses before the next sound is asked.
Tech::Flow::Routine SwipeInput::RightPhonic() {
    auto activity = _activity.Lock();
    auto sign = activity ? activity->CurrentSignHeader : nullptr;
    if (sign && sign->PhonicsHeader &&
        !Tech::Flow::Transient::IsNullOrDeleted(sign->PhonicsHeader->Refreshing.Get()))
        co_yield sign->PhonicsHeader->Refreshing;
    co_yield 1000;
    // Looked up only after the waits, because the encounter may have ended or been completed
    // meanwhile.
    auto encounter = activity ? activity->ActiveEncounter.Lock() : nullptr;
    // The sign sounds the next sound.
    if (encounter && !encounter->Question->Complete && sign && !sign->IsDeleted())
        co_yield sign->Activate(false);
}

Tech::Flow::Routine SwipeInput::Refill(int32_t slot) {
    auto activity = _activity.Lock();
    auto encounter = activity ? activity->ActiveEncounter.Lock() : nullptr;
    if (!encounter)
        co_return;
    const auto& question = *encounter->Question;
    // Sounds already answered, lying on the ground or flying are all skipped. With 5 sounds and 3
    // spots, after the first right answer Progress is 1 and two spells lie there, so with none in
    // flight the next index is 3, the fourth sound.
    const int32_t next = question.Progress + static_cast<int32_t>(SwipeAnswers.size()) + InFlight();
    // Once the word has no more sounds the spot stays empty.
    if (next < question.PhonicsCount())
        SpawnPhonic(*activity, *encounter, slot,
                    PhonemeAnswer{(*question.Phonics)[static_cast<size_t>(next)]});
}

} // namespace Client::Activities::Monster
