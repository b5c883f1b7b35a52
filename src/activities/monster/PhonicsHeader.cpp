/*
 * Keeps a row of slots, one for each sound of the current word, and plays the sounds that go with
 * them. SetQuestion fills the row with blanks, and RefreshProgressText swaps blanks for letters as
 * the question's progress grows. A slot keeps the index of its sound throughout, which the punches
 * and position lookups rely on. VocalisedPhonics knows nothing of the row: it raises events
 * carrying a sound's index, and its caller connects them to PunchPhoneme and PunchAllPhonemes. How
 * long a sound is waited for is set by a timer, not by the audio player.
 */
#include "activities/monster/PhonicsHeader.h"

#include "activities/monster/MonsterActivity.h"
#include "activities/monster/MonsterActivitySettings.h"

#include "SoundKeys.h"

#include "audio/FMODController.h"
#include "audio/FMODEvent.h"

#include "framework/scene/GameCanvas.h"

#include "curriculum/objects/CurriculumObjects.h"

#include "engine/core/Errors.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/sound/AudioClip.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIText.h"

#include <cmath>
#include <functional>
#include <numbers>

namespace Client::Activities::Monster {

namespace {
using Settings = MonsterActivitySettings;
constexpr int32_t PunchMs = 500;

// Half a sine wave on top of 1: fraction 0 gives 1, 0.25 gives about 1.71, 0.5 gives the peak of
// 2, and 1 comes back to 1.
float Swell(float fraction) { return 1.0f + std::sin(std::numbers::pi_v<float> * fraction); }

/// Starts `punch` again for `owner`: each tick hands `scale` the swell so far, and the end 1
/// with `ended` set.
Engine::Ref<Tech::Flow::Timer> Punch(Tech::Flow::Transient& owner, Engine::Ref<Tech::Flow::Timer>& punch,
                                     std::function<void(float swell, bool ended)> scale) {
    // Ends a punch still under way, so that two timers don't fight over the same size.
    if (punch && !punch->IsDeleted())
        punch->Delete();
    punch = owner.NewTimer(PunchMs);
    // The timer holds this handler, so the handler holds the timer only weakly; a strong reference
    // would let the timer keep itself alive.
    punch->Tick.Add(&owner, [scale, timer = Engine::Weak<Tech::Flow::Timer>(punch.Get())] {
        if (auto* t = timer.Get())
            scale(Swell(t->PercentageComplete()), false);
    });
    // Hands over exactly 1, so the resting size doesn't depend on where the last tick fell.
    punch->Elapsed.Add(&owner, [scale] { scale(1.0f, true); });
    return punch;
}
} // namespace

// Gives an empty string when the phonic or its grapheme is missing, so callers needn't check
// first.
std::string GraphemeOf(const PhonicRef& phonic) {
    return phonic && phonic->Grapheme ? phonic->Grapheme->Symbol : std::string();
}

namespace {

/// A timer that sounds a clip and lasts as long, so that a sound that never plays holds nothing.
Engine::Ref<Tech::Flow::Transient> Sound(Tech::Vexel::Scope& scope, Tech::Flow::Transient& owner,
                                         const Engine::Ref<Engine::Sound::AudioClip>& clip) {
    Engine::Ref<Tech::Flow::Transient> said;
    if (clip && Tech::FMOD::FMODController::Instance())
        said = Tech::FMOD::FMODEvent::PlayOneShotWithAudioClip(&scope, clip);
    // The wait follows the clip but is at least 0.3 s: a clip of 0.1 s holds for 0.3, one of 2 s
    // for 2. Without a clip it is a silent 0.4 s, so a missing recording still takes its turn in a
    // sounded-out word.
    auto lasting = owner.NewTimerf(clip ? std::max(0.3f, clip->Length()) : 0.4f);
    if (said)
        said->DependsOn(lasting.Get());
    return lasting;
}
} // namespace

// ---- A blank ----

PhonicsBlank::PhonicsBlank(MonsterActivity& activity) : CloneableWrapper(activity), _activity(&activity) {}

// The mould is chosen by the activity's variant, so there is no key once the activity has gone.
std::optional<Tech::Vexel::Assets::AssetKey> PhonicsBlank::MouldKey() const {
    auto* activity = _activity.Get();
    if (!activity)
        return std::nullopt;
    return Tech::Vexel::Assets::AssetKey(activity->ActivityVariant().PhonicsBlank);
}

Engine::Ref<PhonicsBlank> PhonicsBlank::Spawn(MonsterActivity& activity) {
    return activity.CloneMaster<PhonicsBlank>();
}

void PhonicsBlank::PostInstantiate() {
    Physical::PostInstantiate();
    // The resting size is read here, before any punch. Punch multiplies this size and not the
    // current one, so a punch restarted in mid-swell doesn't build on the larger size.
    _layout.emplace(SceneNode());
    if (auto* rect = _layout->Rect.Get())
        _defaultSize = rect->SizeDelta();
}

void PhonicsBlank::SetAsNext(bool isNext) {
    // Kept even when there is no image to colour, so IsNext() still answers correctly.
    _next = isNext;
    if (auto* image = _layout ? _layout->Image.Get() : nullptr)
        image->SetColor(isNext ? Settings::PhonicsNextColor : Settings::PhonicsNotNextColor);
}

Engine::Ref<Tech::Flow::Timer> PhonicsBlank::Punch() {
    return Monster::Punch(*this, _punch, [this](float swell, bool) {
        if (auto* rect = _layout ? _layout->Rect.Get() : nullptr)
            rect->SetSizeDelta(_defaultSize * swell);
    });
}

// ---- The letters of a sound ----

PhonicsItem::PhonicsItem(MonsterActivity& activity) : CloneableWrapper(activity), _activity(&activity) {}

std::optional<Tech::Vexel::Assets::AssetKey> PhonicsItem::MouldKey() const {
    auto* activity = _activity.Get();
    if (!activity)
        return std::nullopt;
    return Tech::Vexel::Assets::AssetKey(activity->ActivityVariant().PhonicsItem);
}

Engine::Ref<PhonicsItem> PhonicsItem::Spawn(MonsterActivity& activity, std::string text) {
    auto item = activity.CloneMaster<PhonicsItem>();
    // The letters can only be set if cloning has already run PostInstantiate, which creates the
    // layout; without it the text is dropped.
    if (auto* label = item->_layout ? item->_layout->Text.Get() : nullptr)
        label->SetText(std::move(text));
    return item;
}

void PhonicsItem::PostInstantiate() {
    Physical::PostInstantiate();
    _layout.emplace(SceneNode());
    if (auto* text = _layout->Text.Get())
        _defaultFontSize = text->FontSize();
}

std::string PhonicsItem::Text() const {
    auto* text = _layout ? _layout->Text.Get() : nullptr;
    return text ? text->GetText() : std::string();
}

Engine::Ref<Tech::Flow::Timer> PhonicsItem::Punch() {
    // Swells the font size rather than the rectangle, starting from the size read in
    // PostInstantiate.
    return Monster::Punch(*this, _punch, [this](float swell, bool ended) {
        if (auto* text = _layout ? _layout->Text.Get() : nullptr)
            text->SetFontSize(_defaultFontSize * swell);
        // The row lays itself out again around the grown letters.
        if (!ended && HasSceneNode())
            if (auto* parent = SceneNode().Parent()) {
                parent->SetActive(false);
                parent->SetActive(true);
            }
    });
}

// ---- The row under the sign ----

PhonicsHeader::PhonicsHeader(MonsterActivity& activity, Engine::UI::RectTransform& contentParent,
                             Engine::UI::Image& background)
    : TypedActivityBeat(activity), _contentParent(&contentParent), _background(&background) {}

void PhonicsHeader::SetQuestion(Engine::Ref<Question> question) {
    // The same question again leaves the row alone, with the letters already won; a rebuild would
    // turn them back into blanks.
    if (question == _question)
        return;
    Empty();
    auto activity = TypedActivity.Lock();
    if (activity && question)
        for (int32_t i = 0; i < question->PhonicsCount(); ++i) {
            auto blank = PhonicsBlank::Spawn(*activity);
            blank->SetAsNext(i == 0);
            AddToContent(static_cast<size_t>(i), blank);
        }
    _question = std::move(question);
    if (auto* background = _background.Get())
        background->SetEnabled(true);
}

void PhonicsHeader::Empty() {
    for (auto& element : _content)
        std::visit(
            [](auto& e) {
                if (e && !e->IsDeleted())
                    e->Delete();
            },
            element);
    _content.clear();
    if (auto* background = _background.Get())
        background->SetEnabled(false);
}

void PhonicsHeader::AddToContent(size_t index, Element element) {
    auto* parent = _contentParent.Get();
    Tech::Vexel::Physical* physical =
        std::visit([](auto& e) -> Tech::Vexel::Physical* { return e.Get(); }, element);
    // A slot that can't be placed on screen still goes into _content below, so the slots after it
    // keep the index of their sound.
    if (parent && physical && physical->HasSceneNode()) {
        physical->SetParent(parent->Owner(), false);
        physical->SetLocalPosition(glm::vec3(0));
        physical->SetLocalScale(glm::vec3(1));
        physical->SceneNode().SetSiblingIndex(static_cast<int>(index));
        physical->SceneNode().SetActive(false);
        physical->SceneNode().SetActive(true);
    }
    // An index past the end is appended: 5 in a row of 3 goes in at 3.
    _content.insert(_content.begin() + static_cast<std::ptrdiff_t>(std::min(index, _content.size())),
                    std::move(element));
}

void PhonicsHeader::PunchPhoneme(size_t index) {
    // Out-of-range indexes are ignored, so a caller may punch a slot that the row doesn't have.
    if (!_question || index >= _content.size())
        return;
    std::visit(
        [](auto& e) {
            if (e && !e->IsDeleted())
                e->Punch();
        },
        _content[index]);
}

void PhonicsHeader::PunchAllPhonemes() {
    if (!_question)
        return;
    for (size_t i = 0; i < _content.size(); ++i)
        PunchPhoneme(i);
}

void PhonicsHeader::RefreshProgressText() {
    auto activity = TypedActivity.Lock();
    if (!_question || !activity || !_question->Phonics)
        return;
    // With four blanks and a progress of 2, slots 0 and 1 turn into letters, slot 2 is marked as
    // next and slot 3 stays as it is. Slots that already hold letters are skipped, so calling this
    // again with the same progress neither respawns them nor repeats the sound.
    for (size_t i = 0; i < _content.size(); ++i) {
        auto* blank = std::get_if<Engine::Ref<PhonicsBlank>>(&_content[i]);
        if (!blank)
            continue;
        if (static_cast<int32_t>(i) < _question->Progress) {
            (*blank)->Delete();
            // From here `blank` points at an erased element and must not be used. The letters go
            // back in at the same index, so the row keeps its length and the loop can carry on.
            _content.erase(_content.begin() + static_cast<std::ptrdiff_t>(i));
            auto item = PhonicsItem::Spawn(*activity, GraphemeOf((*_question->Phonics)[i]));
            AddToContent(i, item);
            // When several slots fill in one call, only the last punch is kept; they start
            // together and last equally long, so waiting for it covers the others.
            Refreshing = item->Punch();
            activity->PlayOneShot(
                Client::FMOD::SoundKey(Client::FMOD::Banks::Monster::sfx::Activities::Monster::SpellHit));
        } else if (static_cast<int32_t>(i) == _question->Progress) {
            (*blank)->SetAsNext(true);
        }
    }
}

glm::vec3 PhonicsHeader::GetPhonemeCanvasPosition(size_t index) const {
    if (index >= _content.size())
        return glm::vec3(0);
    return std::visit([](const auto& e) { return e && e->HasSceneNode() ? e->Position() : glm::vec3(0); },
                      _content[index]);
}

// Casts a ray from the camera through the slot's screen point onto an upright plane through the
// monster. With the eye at (0,2,0), the monster at (0,0,10) and a ray from the eye along (0,0,1),
// the normal is (0,0,-1), t is -10 / -1 = 10 and the point is (0,2,10). When there is no usable
// hit, the answer is one unit below the monster.
glm::vec3 PhonicsHeader::GetPhonemeWorldPosition(size_t index, const Tech::Vexel::Physical& monster) const {
    const glm::vec3 fallback = monster.Position() + glm::vec3(0, -1, 0);
    auto* camera = Tech::Vexel::GameCanvas::MainCamera();
    if (!camera)
        return fallback;
    const glm::vec3 canvas = GetPhonemeCanvasPosition(index);
    const glm::vec2 screen = Tech::Vexel::GameCanvas::CanvasToScreen({canvas.x, canvas.y});
    const glm::vec3 eye = camera->Owner().GetTransform().Position();
    glm::vec3 normal = eye - monster.Position();
    normal.y = 0;
    // A camera straight above or below the monster leaves no horizontal direction; the zero normal
    // then makes `facing` 0 and leads to the fallback, where normalising would divide by zero.
    normal = glm::length(normal) < 0.00001f ? glm::vec3(0) : glm::normalize(normal);
    auto ray = Tech::Vexel::GameCanvas::PointerRay(screen);
    if (!ray)
        return fallback;
    const float facing = glm::dot(normal, ray->Direction);
    // The ray runs along the plane, and the division below would blow up.
    if (std::abs(facing) < 0.00001f)
        return fallback;
    const float t = glm::dot(normal, monster.Position() - ray->Origin) / facing;
    // A t of zero or less means the plane isn't in front of the ray.
    return t > 0 ? ray->GetPoint(t) : fallback;
}

// ---- Saying ----

VocalisedPhonics::VocalisedPhonics(std::vector<Engine::Ref<Engine::Sound::AudioClip>> phonics,
                                   Engine::Ref<Engine::Sound::AudioClip> word, Tech::Vexel::Scope& scope,
                                   float interval, std::string name)
    : Transient(std::move(name)), Phonics(std::move(phonics)), WordAudio(std::move(word)),
      PhonicsScope(&scope), Interval(interval) {}

Engine::Ref<VocalisedPhonics> VocalisedPhonics::Vocalise(
    Tech::Vexel::Scope& scope, std::vector<Engine::Ref<Engine::Sound::AudioClip>> phonics,
    Engine::Ref<Engine::Sound::AudioClip> word, float interval, std::string name, bool startAtOnce) {
    auto made =
        Engine::New<VocalisedPhonics>(std::move(phonics), std::move(word), scope, interval, std::move(name));
    made->DependsOn(&scope);
    Engine::Ref<VocalisedPhonics> self = made;
    // The routine holds a reference to the object it runs on, so the object outlives a caller that
    // drops the result. With startAtOnce false, the caller can subscribe to the events before the
    // first one is raised.
    made->NewCoroutine([self] { return self->Perform(); }, startAtOnce);
    return made;
}

Engine::Ref<Tech::Flow::Transient> VocalisedPhonics::Vocalise(Tech::Vexel::Scope& scope,
                                                              Engine::Ref<Engine::Sound::AudioClip> clip) {
    return Sound(scope, scope, clip);
}

Tech::Flow::Routine VocalisedPhonics::Perform() {
    // Two clips of 0.5 s and 0.2 s run as 0.5 s, Interval, 0.3 s, Interval, then the word, so the
    // pause also comes between the last sound and the word.
    for (size_t i = 0; i < Phonics.size(); ++i) {
        // Raised before the sound starts, so that the slot swells while its sound is heard.
        PunchPhoneme.Raise(static_cast<int32_t>(i));
        if (auto scope = PhonicsScope.Lock())
            co_yield Sound(*scope, *this, Phonics[i]);
        co_yield Interval;
    }
    PunchWord.Raise();
    if (auto scope = PhonicsScope.Lock())
        co_yield Sound(*scope, *this, WordAudio);
    // Marks the end for whoever waits on this object or checks IsDeleted().
    Delete();
}

Engine::Ref<Tech::Flow::Transient> VocalisedWord::Vocalise(MonsterActivity& activity,
                                                           Engine::Ref<Engine::Sound::AudioClip> clip) {
    return Sound(activity, activity, clip);
}

} // namespace Client::Activities::Monster
