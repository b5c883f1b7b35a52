/*
 * Shows the score board of the race, with one row for the child and one for each bot that finds a
 * free slot. Once its scene node exists the board gives the child the first row and listens for
 * picked mushrooms; SetBots adds the other rows. A bot's pick is counted at once, while the
 * child's first flies to its row as a picture and is counted on landing, with a bounce and
 * sometimes a sound. The activity and the students are held weakly, so they are locked or tested
 * before use.
 */
#include "activities/mushroom/MushroomCollectorHud.h"

#include "activities/mushroom/Mushroom.h"
#include "activities/mushroom/MushroomActivity.h"

#include "world/actors/Actor.h"
#include "world/player/Player.h"

#include "SoundKeys.h"

#include "framework/scene/GameCanvas.h"

#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweener.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIText.h"

namespace Client::Activities::MushroomCollector {

using Physicals::Actor;
using Sfx = Client::FMOD::Banks::Mushroom::sfx::Activities::Mushroom;

namespace {
/// Seconds a picked thing takes to fly to its row.
constexpr float FlySeconds = 0.3f;
} // namespace

StudentScoreHud::StudentScoreHud(Engine::SceneObject& row, Actor& student)
    : _layout(row), _student(&student) {
    row.SetActive(true);
    if (auto name = _layout.NameText.Lock()) {
        const bool isPlayer = student.IsPlayer();
        name->SetText(isPlayer ? "You" : student.ActorName);
    }
    // Zero is written without the punch, which needs a count above 0.
    SetMushroomCount(0);
}

// Takes the new total, not the amount to add. The total and its text are set even if the student
// is gone; only the child's row punches.
void StudentScoreHud::SetMushroomCount(int32_t count) {
    _mushroomCount = count;
    if (auto text = _layout.CountText.Lock())
        text->SetText(std::to_string(count));
    auto student = _student.Lock();
    if (count > 0 && student && student->IsPlayer()) {
        Engine::TweenOptions punch;
        punch.Time = 1.0f;
        if (auto text = _layout.CountText.Lock())
            Engine::Tweener::PunchScale(text->Owner(), glm::vec3(0.3f), punch);
        if (auto icon = _layout.IconSceneNode.Lock())
            Engine::Tweener::PunchScale(*icon, glm::vec3(0.3f), punch);
    }
}

MushroomCollectorHud::MushroomCollectorHud(MushroomActivity& activity)
    : CloneableWrapper(activity), _activity(&activity) {}

std::optional<Tech::Vexel::Assets::AssetKey> MushroomCollectorHud::MouldKey() const {
    auto activity = _activity.Lock();
    if (!activity)
        return std::nullopt;
    return Tech::Vexel::Assets::AssetKey(activity->ActivityVariant().HUD);
}

void MushroomCollectorHud::PostInstantiate() {
    Physical::PostInstantiate();
    // The layout must exist before the first AddScoreDisplay, which does nothing without it. The
    // slots are hidden first so that only those given to a student show.
    _layout.emplace(SceneNode());
    for (auto& slot : _layout->Positions)
        if (auto s = slot.Lock())
            s->SetActive(false);
    if (auto* player = Client::Activities::ActivityHost::Get().Child())
        AddScoreDisplay(*player);
    if (auto activity = _activity.Lock())
        activity->MushroomCollected.Add(this, [this](Mushroom& m, Actor& s) { OnMushroomCollected(m, s); });
}

// Rows follow the order of the list and null entries are skipped. Nothing checks for a student who
// already has a row, so each bot should be passed once.
void MushroomCollectorHud::SetBots(const std::vector<Actor*>& bots) {
    for (auto* bot : bots)
        if (bot)
            AddScoreDisplay(*bot);
}

void MushroomCollectorHud::AddScoreDisplay(Actor& student) {
    // The number of rows so far is also the index of the next slot. Once the slots run out,
    // further students get no row and their picks are not shown.
    if (!_layout || _scoreElements.size() >= _layout->Positions.size())
        return;
    auto slot = _layout->Positions[_scoreElements.size()].Lock();
    if (!slot || slot->Children().empty())
        return;
    slot->SetActive(true);
    _scoreElements.emplace_back(*slot->Children().front(), student);
}

StudentScoreHud* MushroomCollectorHud::ScoreOf(const Actor& student) {
    for (auto& row : _scoreElements)
        if (row.Student() == &student)
            return &row;
    return nullptr;
}

void MushroomCollectorHud::Shake() {
    if (_hiding || !HasSceneNode())
        return;
    Engine::TweenOptions bounce;
    bounce.Time = 0.3f;
    Engine::Tweener::PunchScale(SceneNode(), glm::vec3(0.04f), bounce);
}

void MushroomCollectorHud::Hide() {
    // The flag stays set so that a picture landing after the board is hidden does not bounce it.
    _hiding = true;
    if (HasSceneNode())
        SceneNode().SetActive(false);
}

// Only a total that lands exactly on a ten, up to 300, has a sound: going from 9 to 11 gives none.
// Hundreds are tested before fifties, since 200 is a multiple of both. The other tens repeat in
// fours: 30 and 80 give Feedback3, 40 and 90 give Feedback4, and 150 gives Feedback50.
std::optional<Engine::EnumKey> MushroomCollectorHud::FeedbackSound(int32_t count) {
    if (count <= 0 || count > 300 || count % 10 != 0)
        return std::nullopt;
    Sfx sound;
    if (count % 100 == 0)
        sound = Sfx::Mushroom_Feedback100;
    else if (count % 50 == 0)
        sound = Sfx::Mushroom_Feedback50;
    else
        switch ((count / 10) % 5) {
        case 1: sound = Sfx::Mushroom_Feedback1; break;
        case 2: sound = Sfx::Mushroom_Feedback2; break;
        case 3: sound = Sfx::Mushroom_Feedback3; break;
        default: sound = Sfx::Mushroom_Feedback4; break;
        }
    return Engine::EnumKey(Client::FMOD::SoundKey(sound));
}

void MushroomCollectorHud::OnMushroomCollected(Mushroom& mushroom, Actor& student) {
    auto* row = ScoreOf(student);
    if (!row)
        return;
    if (!student.IsPlayer()) {
        row->SetMushroomCount(row->MushroomCount() + mushroom.Value());
        return;
    }
    // Value, kind and place are read now and passed by value, because the mushroom may be gone
    // before the flight ends.
    const glm::vec3 from = mushroom.HasSceneNode() ? mushroom.Position() : student.Position();
    NewCoroutine(&MushroomCollectorHud::MushroomCollectSequence, this, mushroom.Value(),
                 mushroom.Kind() == MushroomKind::Boost, from, Engine::Weak<Actor>(&student));
}

Tech::Flow::Routine MushroomCollectorHud::MushroomCollectSequence(int32_t value, bool gold, glm::vec3 from,
                                                                  Engine::Weak<Actor> student) {
    // Without a row or an icon there is no flight and no wait, and the steps below run straight
    // away.
    auto* row = student.Get() ? ScoreOf(*student.Get()) : nullptr;
    auto* icon = row ? row->Icon() : nullptr;
    if (icon && HasSceneNode()) {
        // A copy of the row's picture flies from where the thing was picked into the row.
        auto flying = Engine::SceneObject::Instantiate(*icon, &SceneNode());
        flying->SetName("CollectedMushroom");
        auto* rect = flying->GetComponent<Engine::UI::RectTransform>();
        if (rect) {
            rect->SetAnchoredPosition(Tech::Vexel::GameCanvas::WorldToCanvas(from));
            flying->GetTransform().SetLocalScale(glm::vec3(gold ? 0.6f : 0.4f));
            Engine::TweenOptions fly;
            fly.Time = FlySeconds;
            fly.Ease = Engine::EaseType::Linear;
            Engine::Tweener::MoveTo(*flying, icon->GetTransform().Position(), fly);
            Engine::Tweener::ScaleTo(*flying, glm::vec3(1.0f), fly);
        }
        // The copy is a child of the board and can be destroyed with it during the wait, so it is
        // held weakly and looked up again.
        Engine::Weak<Engine::SceneObject> weakFlying(flying.Get());
        co_yield FlySeconds;
        if (auto f = weakFlying.Lock())
            Engine::SceneObject::Destroy(*f);
    }
    Shake();
    // The row is looked up again, as the student may have gone during the flight. The total is
    // also read only now, so flights that overlap add up: from 8, two picks worth 1 land as 9 and
    // then 10.
    row = student.Get() ? ScoreOf(*student.Get()) : nullptr;
    if (!row)
        co_return;
    row->SetMushroomCount(row->MushroomCount() + value);
    if (auto sound = FeedbackSound(row->MushroomCount()))
        if (auto activity = _activity.Lock())
            activity->PlayOneShot(*sound);
}

} // namespace Client::Activities::MushroomCollector
