/*
 * Keeps a row of star icons whose number is the score, and flies each new star into its place. The
 * layout's own icon is hidden and serves as the master that SetStarCount copies. AddStarFrom first
 * raises the count, then animates the newest icon, so the score is right before the flight ends.
 * Icons are held by weak handles, and their number is the length of _stars, whether or not each
 * object still exists.
 */
#include "activities/monster/StarAccumulation.h"

#include "activities/monster/MonsterActivity.h"

#include "framework/scene/GameCanvas.h"

#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweener.h"
#include "engine/ui/RectTransform.h"

namespace Client::Activities::Monster {

StarAccumulation::StarAccumulation(MonsterActivity& activity)
    : CloneableWrapper(activity), _activity(&activity) {}

std::optional<Tech::Vexel::Assets::AssetKey> StarAccumulation::MouldKey() const {
    auto* activity = _activity.Get();
    if (!activity)
        return std::nullopt;
    return Tech::Vexel::Assets::AssetKey(activity->ActivityVariant().HUD);
}

void StarAccumulation::PostInstantiate() {
    Physical::PostInstantiate();
    _layout.emplace(SceneNode());
    SceneNode().SetSiblingIndex(std::max(0, SceneNode().SiblingIndex() - 1));
    _master = _layout->StarIcon;
    // The master must be set before SetStarCount, which does nothing without one.
    if (auto* master = _master.Get())
        master->SetActive(false);
    SetStarCount(0);
    Deleted.Add(this, [this](Tech::Flow::Transient&) { DestroyIcons(); });
}

void StarAccumulation::DestroyIcons() {
    for (auto& star : _stars)
        if (auto* icon = star.Get())
            Engine::SceneObject::Destroy(*icon);
    _stars.clear();
    if (auto* master = _master.Get())
        Engine::SceneObject::Destroy(*master);
}

void StarAccumulation::SetStarCount(int32_t count) {
    auto* master = _master.Get();
    if (!master)
        return;
    // Sizes are cast to signed so that a negative count compares correctly. Going from 2 to 5 adds
    // StarIcon3, StarIcon4 and StarIcon5.
    while (static_cast<int32_t>(_stars.size()) < count) {
        auto icon = Engine::SceneObject::Instantiate(*master, master->Parent());
        icon->SetName("StarIcon" + std::to_string(_stars.size() + 1));
        icon->SetActive(true);
        _stars.emplace_back(icon.Get());
    }
    // A count of -3 is taken as 0 and empties the row. The handle is popped even when its icon has
    // gone, so the length still reaches the count.
    while (static_cast<int32_t>(_stars.size()) > std::max(0, count)) {
        if (auto* icon = _stars.back().Get())
            Engine::SceneObject::Destroy(*icon);
        _stars.pop_back();
    }
}

glm::vec3 StarAccumulation::SlotOf(glm::vec3 first, int32_t n) {
    // Slots are 90 apart: from a first place at x 0, star 1 ends at 40 and star 3 at 220, both 60
    // higher.
    return {first.x + 40.0f + static_cast<float>(n - 1) * 90.0f, first.y + 60.0f, first.z};
}

Tech::Flow::Routine StarAccumulation::AddStarFrom(Engine::Ref<Tech::Vexel::Physical> physical) {
    SetStarCount(StarCount() + 1);
    Engine::Weak<Engine::SceneObject> weakStar =
        _stars.empty() ? Engine::Weak<Engine::SceneObject>() : _stars.back();
    auto* star = weakStar.Get();
    auto* master = _master.Get();
    // Without a master no star was added and the last handle may be an older one, so the master is
    // checked too.
    if (!star || !master || !HasSceneNode())
        co_return;
    // The row may be drawn smaller on a narrow screen: the star flies in the row's own space.
    const glm::vec3 place = master->GetTransform().LocalPosition();
    // The floor keeps the division below from dividing by zero. At a row scale of 0.5, a canvas x
    // of 160 becomes (160 + 40) / 0.5 = 400.
    const float rowScale = std::max(0.01f, SceneNode().GetTransform().LocalScale().x);
    // Taken before the first wait, so a star added meanwhile does not change where this one lands.
    const int32_t n = StarCount();
    if (auto* rect = star->GetComponent<Engine::UI::RectTransform>()) {
        rect->SetSizeDelta({80, 80});
        rect->SetAnchorMin({0.5f, 0.5f});
        rect->SetAnchorMax({0.5f, 0.5f});
        rect->SetPivot({0.5f, 0.5f});
    }
    const glm::vec2 from =
        physical && physical->HasSceneNode()
            ? (Tech::Vexel::GameCanvas::WorldToCanvas(physical->Position()) + glm::vec2(40, 40)) / rowScale
            : glm::vec2(place);
    star->GetTransform().SetLocalPosition({from.x, from.y, 0});
    star->GetTransform().SetLocalScale(glm::vec3(0));
    Engine::TweenOptions half;
    half.Time = 0.5f;
    half.Ease = Engine::EaseType::Linear;
    half.IsLocal = true;
    Engine::Tweener::ScaleTo(*star, glm::vec3(2), half);
    co_yield half.Time;
    // The icon may be destroyed during the wait, so the pointer is fetched again from the weak
    // handle.
    if (!(star = weakStar.Get()))
        co_return;
    Engine::Tweener::ScaleTo(*star, glm::vec3(1), half);
    Engine::Tweener::RotateBy(*star, glm::vec3(0, 0, 1800), half);
    Engine::Tweener::MoveTo(*star, SlotOf(place, n), half);
    co_yield half.Time;
    if ((star = weakStar.Get())) {
        // Sets the exact final pose, in case the tweens are not quite finished when the wait ends.
        star->GetTransform().SetLocalPosition(SlotOf(place, n));
        star->GetTransform().SetLocalScale(glm::vec3(1));
        star->GetTransform().SetLocalRotation(glm::quat(1, 0, 0, 0));
    }
}

} // namespace Client::Activities::Monster
