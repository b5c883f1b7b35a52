#include "activities/shop/OrvaneMartLevel.h"

#include "framework/general/Rand.h"

#include "engine/core/Errors.h"
#include "engine/core/StaticReset.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace Client::Activities::OrvaneMart {

namespace {

struct LevelState {
    std::vector<Engine::Ref<PointOfInterest>> PointsOfInterest;
    glm::vec3 WaitToEnter{0}, WalkInside{0}, Exit{0}, Purchase{0};
    glm::quat PurchaseDirection{1, 0, 0, 0};
};

LevelState& State() {
    static LevelState state;
    static bool registered = [] {
        Engine::StaticReset::Register("OrvaneMart.Level", [] { State() = LevelState(); });
        return true;
    }();
    (void)registered;
    return state;
}

} // namespace

PointOfInterest::PointOfInterest(Engine::SceneObject& transform) : _transform(&transform) {}

glm::vec3 PointOfInterest::Position() const {
    auto* transform = _transform.Get();
    return transform ? transform->GetTransform().Position() : glm::vec3(0);
}

glm::vec3 PointOfInterest::EulerRotation() const {
    auto* transform = _transform.Get();
    return transform ? transform->GetTransform().EulerAngles() : glm::vec3(0);
}

OrvaneMartLevel::OrvaneMartLevel() { State().PointsOfInterest.clear(); }

void OrvaneMartLevel::Initialise(const LevelLayout& layout) {
    auto missing = layout.MissingKeyPoints();
    if (!missing.empty()) {
        std::string names;
        for (const auto& name : missing)
            names += (names.empty() ? "" : ", ") + name;
        throw Engine::InvalidOperationError("The shop's store cannot be played without its " + names +
                                            ": place them in its static pieces");
    }
    LevelState& state = State();
    for (const auto& weak : layout.PointsOfInterest)
        if (auto* point = weak.Get())
            state.PointsOfInterest.push_back(Engine::New<PointOfInterest>(*point));
    auto at = [&](KeyPoint point) { return layout.KeyPointOf(point)->GetTransform().Position(); };
    state.WaitToEnter = at(KeyPoint::Entrance);
    state.WalkInside = at(KeyPoint::WalkInsidePoint);
    state.Exit = at(KeyPoint::Exit);
    state.Purchase = at(KeyPoint::Register);
    state.PurchaseDirection = layout.KeyPointOf(KeyPoint::Register)->GetTransform().Rotation();
}

PointOfInterest* OrvaneMartLevel::GetRandomAvailablePointOfInterest() {
    std::vector<PointOfInterest*> free;
    for (const auto& point : State().PointsOfInterest)
        if (!point->Occupied)
            free.push_back(point.Get());
    if (free.empty())
        return nullptr;
    return Tech::General::Rand::RandomItem(free);
}

const std::vector<Engine::Ref<PointOfInterest>>& OrvaneMartLevel::PointsOfInterest() {
    return State().PointsOfInterest;
}
glm::vec3 OrvaneMartLevel::CustomerWaitToEnterPoint() { return State().WaitToEnter; }
glm::vec3 OrvaneMartLevel::CustomerWalkInsidePoint() { return State().WalkInside; }
glm::vec3 OrvaneMartLevel::CustomerExitPoint() { return State().Exit; }
glm::vec3 OrvaneMartLevel::CustomerPurchasePoint() { return State().Purchase; }
glm::quat OrvaneMartLevel::CustomerPurchaseDirection() { return State().PurchaseDirection; }

} // namespace Client::Activities::OrvaneMart
