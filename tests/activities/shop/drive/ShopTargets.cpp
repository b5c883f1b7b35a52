#include "assets/World.h"
#include "layouts/RollCallRobotTalkRaceAndShop.h"
#include "support/drive/ActivityCommands.h"
#include "support/drive/Driver.h"
#include "support/world/WorldCommands.h"

#include "activities/shop/ChallengePresenter.h"
#include "activities/shop/Customer.h"
#include "activities/shop/HazardGenerator.h"
#include "activities/shop/IntroPhase.h"
#include "activities/shop/ItemTracker.h"
#include "activities/shop/LevelGenerator.h"
#include "activities/shop/NPCDirector.h"
#include "activities/shop/OrvaneMartActivity.h"
#include "activities/shop/OrvaneMartActivitySettings.h"
#include "activities/shop/OrvaneMartEssentials.h"
#include "activities/shop/OrvaneMartIntroFade.h"
#include "activities/shop/OrvaneMartLevel.h"
#include "activities/shop/PlayTimer.h"
#include "activities/shop/PlayingPhase.h"
#include "activities/shop/SessionScores.h"
#include "activities/shop/ShopAlerts.h"
#include "activities/shop/ShopHazards.h"
#include "activities/shop/ShopHud.h"
#include "activities/shop/ShopItems.h"
#include "activities/shop/levelgen/GridArea.h"
#include "learning/LearningElementResultRegistrar.h"

#include "services/accounts/Fernwick.h"
#include "services/accounts/FernwickService.h"

#include "framework/scene/PhysicalGeneric.h"

#include "world/actors/ActorController.h"
#include "world/actors/Journey.h"
#include "world/cameras/CameraStack.h"
#include "world/cameras/Cinecamera.h"
#include "world/cameras/GameCamera.h"
#include "world/player/Player.h"
#include "world/player/PlayerController.h"
#include "world/stories/DialogueManager.h"

#include "animations/World/Physicals/Actors/Player/StudentOrvaneMartController.h"

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/CameraConfiner.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Enum.h"
#include "engine/core/SegmentBox.h"
#include "engine/navigation/NavMesh.h"
#include "engine/platform/Screen.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Layers.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/sound/AudioClip.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

#include <glm/common.hpp>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <tuple>
#include <utility>

#include <string>

namespace Drive {

namespace {

namespace S = Client::Activities::OrvaneMart;
namespace N = Client::Activities::OrvaneMart::NPCs;

S::OrvaneMartActivity* CurrentShop() { return RunningMainLoop<S::OrvaneMartActivity>(); }

/// The first customer standing in the store for whom `holds` is true.
N::Customer* FirstCustomer(bool (*holds)(const N::Customer&)) {
    auto* shop = CurrentShop();
    if (!shop)
        return nullptr;
    for (const auto& customer : shop->Director().Customers())
        if (customer->HasSceneNode() && holds(*customer))
            return customer.Get();
    return nullptr;
}

N::Customer* AskingCustomer() {
    return FirstCustomer([](const N::Customer& c) { return c.CanInteract(); });
}

N::Customer* Follower() {
    return FirstCustomer([](const N::Customer& c) { return c.IsFollowingPlayer(); });
}

/// An angry customer still in the store, who may yet be helped.
N::Customer* AngryCustomer() {
    return FirstCustomer([](const N::Customer& c) { return c.IsAngry() && c.CanInteract(); });
}

/// A point on screen towards a place of the store: the place itself when it shows, else the
/// way there from the child, kept inside the screen's edges and off the clock, the scores and
/// the other panels, which would take the tap; with `usable`, only a point it allows.
std::optional<glm::vec2> Towards(glm::vec3 world, const std::function<bool(glm::vec2)>& usable = {}) {
    auto* player = Client::Physicals::Player::Current();
    if (!player)
        return std::nullopt;
    const float w = static_cast<float>(Engine::Screen::Width());
    const float h = static_cast<float>(Engine::Screen::Height());
    constexpr float margin = 40.0f;
    auto* events = Engine::UI::EventSystem::Current();
    auto inside = [&](glm::vec2 p) {
        return p.x > margin && p.x < w - margin && p.y > margin && p.y < h - margin &&
               !(events && events->IsScreenPointOverGameObject(p)) && (!usable || usable(p));
    };
    if (auto at = OnScreen(world); at && inside(*at))
        return at;
    if (!OnScreen(player->Position()))
        return std::nullopt;
    // Steps of the child's way along the walkable floor (straight on where none leads there): the
    // farthest of the first run of them inside the screen. Where the child stands beneath a panel
    // or at an edge, its first steps may not be; where none is, a tap at a point of the screen
    // kept inside walks it on.
    const glm::vec3 start = player->Position();
    std::vector<glm::vec3> way{start, world};
    Engine::NavMeshHit from, to;
    auto path = Engine::New<Engine::NavMeshPath>();
    if (Engine::NavMesh::SamplePosition(start, from, 2.0f, Engine::NavMesh::AllAreas) &&
        Engine::NavMesh::SamplePosition(world, to, 2.0f, Engine::NavMesh::AllAreas) &&
        Engine::NavMesh::CalculatePath(from.Position, to.Position, Engine::NavMesh::AllAreas, *path) &&
        path->Status() != Engine::NavMeshPathStatus::Invalid && path->Corners().size() > 1)
        way = path->Corners();
    std::optional<glm::vec2> last;
    for (size_t i = 0; i + 1 < way.size(); ++i) {
        const float length = glm::distance(way[i], way[i + 1]);
        const int steps = std::max(1, static_cast<int>(std::ceil(length / 0.25f)));
        for (int k = 0; k <= steps; ++k) {
            auto p = OnScreen(way[i] + (way[i + 1] - way[i]) * (static_cast<float>(k) / steps));
            if (p && inside(*p))
                last = p;
            else if (last)
                return last;
        }
    }
    if (last)
        return last;
    const glm::vec2 kept = glm::clamp(*OnScreen(start), glm::vec2(margin + 1.0f),
                                      glm::vec2(w - margin - 1.0f, h - margin - 1.0f));
    return inside(kept) ? kept : glm::vec2(w * 0.5f, h * 0.5f);
}

/// Every customer of the running shop wants help now, or as soon as it browses; false when no
/// shop runs.
bool Hurry() {
    auto* shop = CurrentShop();
    if (!shop)
        return false;
    for (const auto& customer : shop->Director().Customers())
        if (customer->AttentionNeed() < S::OrvaneMartActivitySettings::NpcAttentionThreshold)
            customer->AddAttention(S::OrvaneMartActivitySettings::NpcAttentionThreshold);
    return true;
}

/// The puddle of a spilt bucket, when one lies on the floor.
S::TripTrigger* ActivePuddle(S::BucketHazard** bucket = nullptr) {
    auto* shop = CurrentShop();
    if (!shop)
        return nullptr;
    for (const auto& hazard : shop->Generator().LevelHazards())
        if (auto* spilt = dynamic_cast<S::BucketHazard*>(hazard.Get()); spilt && spilt->Activated)
            if (auto* puddle = spilt->ActiveTripTrigger(); puddle && puddle->HasSceneNode()) {
                if (bucket)
                    *bucket = spilt;
                return puddle;
            }
    return nullptr;
}

using ShopAnim = Client::Animations::World::Physicals::Actors::Player::StudentOrvaneMartController::
    StudentOrvaneMartControllerAnimations;

bool Slipping(Client::Physicals::Actor& student) {
    auto* controller = student.GetActorController();
    return controller && controller->IsPlayingAnimation(ShopAnim::NPCTrip);
}

/// Whether a tap on the floor there would land on nobody: no customer stands within reach.
bool ClearOfCustomers(glm::vec3 at) {
    auto* shop = CurrentShop();
    if (!shop)
        return true;
    for (const auto& customer : shop->Director().Customers()) {
        if (!customer->HasSceneNode())
            continue;
        glm::vec3 d = customer->Position() - at;
        if (d.x * d.x + d.z * d.z < 0.8f * 0.8f)
            return false;
    }
    return true;
}

/// Whether a tap there would land on a customer rather than on the floor: the point lies on a
/// customer's figure as the camera sees it, one standing nearer the camera than the floor tapped.
/// A customer waving for help, so tapped, asks its question, and the child stays to answer it.
bool OverACustomer(glm::vec2 tap) {
    auto* shop = CurrentShop();
    if (!shop)
        return false;
    for (const auto& customer : shop->Director().Customers()) {
        if (!customer->HasSceneNode())
            continue;
        auto feet = OnScreen(customer->Position());
        auto head = OnScreen(customer->Position() + glm::vec3(0, 1.5f, 0));
        if (!feet || !head)
            continue;
        const float tall = std::abs(feet->y - head->y), half = std::max(40.0f, 0.4f * tall);
        if (std::abs(tap.x - feet->x) < half && tap.y > std::min(feet->y, head->y) - 0.3f * half &&
            tap.y < std::max(feet->y, head->y) + 0.3f * half)
            return true;
    }
    return false;
}

/// A tap there lands on no customer, whose question it would open.
bool OffCustomers(glm::vec2 tap) { return !OverACustomer(tap); }

/// Taps the floor at a point once nobody stands on it or before it, walking the child on its
/// way; whether it tapped.
bool TapFloor(Context& c, glm::vec3 at) {
    if (!ClearOfCustomers(at))
        return false;
    auto point = Towards(at, OffCustomers);
    if (!point || OverACustomer(*point))
        return false;
    c.Tap(*point);
    return true;
}

/// What came of a tap on the floor near the puddle.
enum class FloorTap { Tapped, NotThere, BehindAHazard };

/// Taps the floor at a point as `TapFloor` does, once the game's own pick of that tap takes
/// neither a customer nor a hazard before the floor (near the puddle the spilt bucket may stand
/// before the floor tapped, and a tap on it mops up) and the floor it takes is the point's or one
/// `lands` allows: a tap on the way there walks the child only that far.
FloorTap TapFloorBesideHazards(Context& c, glm::vec3 at, const std::function<bool(glm::vec3)>& lands) {
    if (!ClearOfCustomers(at))
        return FloorTap::NotThere;
    auto point = Towards(at, OffCustomers);
    if (!point || OverACustomer(*point))
        return FloorTap::NotThere;
    auto picked = Client::Physicals::PlayerController::GetRaycastResultAtMousePos(*point);
    auto* hit = picked.HitSomething ? picked.HitPhysical.Get() : nullptr;
    if (dynamic_cast<N::Customer*>(hit))
        return FloorTap::NotThere;
    if (dynamic_cast<S::HazardPhysical*>(hit))
        return FloorTap::BehindAHazard;
    // Where the tap meets the floor, through whatever the child walks in.
    const int ground = Engine::Layers::NameToLayer("GROUND");
    auto floor =
        Client::Physicals::PlayerController::RaycastAtMousePos(*point, ground >= 0 ? 1u << ground : ~0u);
    const glm::vec3 on = floor.HitInfo.Point;
    if (!floor.HitSomething ||
        (glm::distance(glm::vec2(on.x, on.z), glm::vec2(at.x, at.z)) > 0.3f && !lands(on)))
        return FloorTap::NotThere;
    c.Tap(*point);
    return FloorTap::Tapped;
}

/// The customer sent through the puddle by `shop-slip customer`, and where its walk ends.
struct SentThrough {
    Engine::Weak<N::Customer> Customer;
    glm::vec3 To{0};
};
SentThrough& Sent() {
    static SentThrough sent;
    return sent;
}

/// How near the walkable way to a point beside the puddle passes its middle, for a way that
/// keeps out of it; and nearer than this for one through it.
constexpr float PuddleReach = 1.2f;
constexpr float ThroughThePuddle = 0.4f;
/// How far a way keeps from a customer standing in it to go by.
constexpr float RoomToPass = 0.7f;

/// A point of the walkable floor beside the puddle, with the way there.
struct BesidePoint {
    glm::vec3 At;
    /// How near the way passes the puddle's middle, and how long it is.
    float Passes;
    float Way;
    /// Whether the way passes a customer standing in it, who may leave no room to go by.
    bool Blocked;
};

/// Where the customers standing still are, but `walker`, and the child when `child`: those a walk
/// may find no room to go by.
std::vector<glm::vec3> StandingInTheWay(const Client::Physicals::Actor* walker, bool child) {
    std::vector<glm::vec3> standing;
    if (auto* shop = CurrentShop())
        for (const auto& customer : shop->Director().Customers())
            if (customer.Get() != walker && customer->HasSceneNode() && customer->GetActorController() &&
                !customer->GetActorController()->IsMoving())
                standing.push_back(customer->Position());
    if (auto* player = Client::Physicals::Player::Current(); child && player && player->HasSceneNode())
        standing.push_back(player->Position());
    return standing;
}

/// Points of the walkable floor round the puddle, `reach` from its middle and away from where
/// the child stands to mop up when that is given (a tap there would mop), that a walk from `from`
/// reaches, by the length of the way; each says whether its way passes one of `standing`. The store's aisles
/// run any way and shelves stand on some sides, so none is assumed.
std::vector<BesidePoint> BesideThePuddle(const S::TripTrigger& puddle, std::optional<glm::vec3> bucket,
                                         glm::vec3 from, float reach,
                                         const std::vector<glm::vec3>& standing) {
    constexpr float BucketReach = 1.5f;
    constexpr int Directions = 16;
    std::vector<BesidePoint> found;
    const glm::vec3 centre = puddle.Position();
    std::vector<glm::vec3> clear{centre};
    clear.insert(clear.end(), standing.begin(), standing.end());
    for (int i = 0; i < Directions; ++i) {
        const float angle = 6.2831853f * static_cast<float>(i) / Directions;
        const glm::vec3 at = centre + glm::vec3(std::cos(angle), 0, std::sin(angle)) * reach;
        Engine::NavMeshHit hit;
        auto crowded = [&](glm::vec3 p) {
            return std::any_of(standing.begin(), standing.end(), [&](glm::vec3 s) {
                return glm::distance(glm::vec2(s.x, s.z), glm::vec2(p.x, p.z)) < 1.0f;
            });
        };
        if (!Engine::NavMesh::SamplePosition(at, hit, 0.3f, Engine::NavMesh::AllAreas) ||
            crowded(hit.Position) ||
            (bucket && glm::distance(glm::vec2(hit.Position.x, hit.Position.z),
                                     glm::vec2(bucket->x, bucket->z)) < BucketReach))
            continue;
        if (auto way = FindWalkableWay(from, hit.Position, clear, 0.3f))
            found.push_back({hit.Position, way->Passes[0], way->Length,
                             std::any_of(way->Passes.begin() + 1, way->Passes.end(),
                                         [](float passes) { return passes < RoomToPass; })});
    }
    std::sort(found.begin(), found.end(),
              [](const BesidePoint& a, const BesidePoint& b) { return a.Way < b.Way; });
    return found;
}

/// A customer waiting for help that stands still within a step of the child, which a walk of the
/// child may find no room to go by.
N::Customer* WaitingBeside(const Client::Physicals::Actor& child) {
    auto* shop = CurrentShop();
    if (!shop)
        return nullptr;
    for (const auto& customer : shop->Director().Customers()) {
        auto* shopping = dynamic_cast<N::ShoppingCustomerBehaviours*>(customer->CurrentGroup());
        auto* controller = customer->GetActorController();
        if (customer->HasSceneNode() && shopping && controller && !controller->IsMoving() &&
            shopping->State() == N::CustomerShoppingState::AskingForHelp &&
            glm::distance(glm::vec2(customer->Position().x, customer->Position().z),
                          glm::vec2(child.Position().x, child.Position().z)) < 1.6f)
            return customer.Get();
    }
    return nullptr;
}

/// Walks the child, by taps on the floor, to a walkable point a step from the puddle whose way
/// there keeps out of it, nearest first, another when nobody can tap the first (a customer
/// stands on or before it); fails once `limit` seconds pass without the child standing there.
/// A customer waiting for help stays where it stands until it is helped or turns angry, and may
/// stand in the only way there: one that holds the child is walked back along the child's way,
/// out of it, as `shop-slip customer` walks one, once.
void WalkChildBesidePuddle(Context& c, const S::BucketHazard& bucket, double limit) {
    auto* player = Client::Physicals::Player::Current();
    if (!player)
        throw Failure("the child is not in the store");
    std::vector<Engine::Weak<N::Customer>> sentAside;
    std::vector<glm::vec3> walked{player->Position()};
    std::optional<glm::vec3> goal;
    auto arrived = [&] {
        if (!goal)
            return false;
        const glm::vec3 d = player->Position() - *goal;
        return d.x * d.x + d.z * d.z < 0.36f && !player->GetActorController()->IsMoving();
    };
    glm::vec3 before = player->Position();
    for (double waited = 0; !arrived(); waited += 1.0) {
        if (waited >= limit)
            throw Failure("the child did not get beside the puddle in " + std::to_string(limit) + " s");
        const auto* puddle = bucket.ActiveTripTrigger();
        if (!puddle || !puddle->HasSceneNode())
            throw Failure("the puddle was mopped up before the child got beside it");
        // A child walking on the spot has a customer in its way.
        const bool held = glm::distance(player->Position(), before) < 0.25f;
        before = player->Position();
        walked.push_back(before);
        auto* waiting = held ? WaitingBeside(*player) : nullptr;
        if (waiting && std::none_of(sentAside.begin(), sentAside.end(),
                                    [&](const auto& sent) { return sent.Get() == waiting; })) {
            sentAside.emplace_back(waiting);
            // The nearest place the child passed that lies a few steps off the customer.
            auto back = std::find_if(walked.rbegin(), walked.rend(), [&](glm::vec3 p) {
                return glm::distance(glm::vec2(p.x, p.z),
                                     glm::vec2(waiting->Position().x, waiting->Position().z)) > 3.0f;
            });
            Client::Physicals::Journey::Options options;
            options.AllowPartialPath = true;
            options.Speed = Client::Physicals::JourneySpeed::Walk;
            if (back != walked.rend())
                waiting->GetActorController()->WalkToWorldPoint(*back, options);
        }
        if (!player->GetActorController()->IsMoving() || !goal || held) {
            goal.reset();
            // First the points whose way keeps out of the puddle, and of customers standing in it.
            auto points = BesideThePuddle(*puddle, bucket.InteractionPoint(), player->Position(), 2.2f,
                                          StandingInTheWay(player, false));
            std::sort(points.begin(), points.end(), [](const BesidePoint& a, const BesidePoint& b) {
                return std::tuple(a.Passes < PuddleReach, a.Blocked, a.Way) <
                       std::tuple(b.Passes < PuddleReach, b.Blocked, b.Way);
            });
            for (const auto& point : points)
                if (TapFloor(c, point.At)) {
                    goal = point.At;
                    break;
                }
        }
        c.Wait(1.0);
    }
}

/// Points of the puddle out of reach of where the child stands to mop up (a tap near the
/// bucket, or a step within its reach, would take the child there to mop), the farthest from
/// there first: its middle and eight half a metre from it, or with `edge` eight three quarters
/// of a metre from it, at the puddle's edge.
std::vector<glm::vec3> IntoThePuddle(const S::BucketHazard& bucket, const S::TripTrigger& puddle,
                                     bool edge = false) {
    constexpr float MopReach = 1.1f;
    const glm::vec3 centre = puddle.Position(), mop = bucket.InteractionPoint();
    auto reach = [&](glm::vec3 p) { return glm::distance(glm::vec2(p.x, p.z), glm::vec2(mop.x, mop.z)); };
    std::vector<glm::vec3> points;
    if (!edge)
        points.push_back(centre);
    for (int i = 0; i < 8; ++i) {
        const float angle = 0.7853982f * static_cast<float>(i);
        points.push_back(centre + glm::vec3(std::cos(angle), 0, std::sin(angle)) * (edge ? 0.75f : 0.5f));
    }
    std::erase_if(points, [&](glm::vec3 p) { return reach(p) < MopReach; });
    std::sort(points.begin(), points.end(), [&](glm::vec3 a, glm::vec3 b) { return reach(a) > reach(b); });
    return points;
}

/// The bucket of the spill the child is to go to, which stays the one watched while other
/// customers spill more.
S::BucketHazard& TheSpill() {
    S::BucketHazard* bucket = nullptr;
    if (!ActivePuddle(&bucket))
        throw Failure("no puddle is on the floor");
    return *bucket;
}

/// Where the child goes for an item a follower still wants: the floor in front of it.
std::optional<glm::vec3> WantedItemSpot() {
    auto* shop = CurrentShop();
    auto* player = Client::Physicals::Player::Current();
    if (!shop || !player)
        return std::nullopt;
    std::optional<glm::vec3> best;
    float nearest = 0;
    for (auto* container : shop->Items().AllItems()) {
        if (!container->IsTarget() || !container->HasSceneNode())
            continue;
        glm::vec3 spot = container->Position() + container->Rotation() * glm::vec3(0, 0, 0.8f);
        spot.y = 0;
        const glm::vec3 d = spot - player->Position();
        const float distance = d.x * d.x + d.z * d.z;
        if (!best || distance < nearest) {
            best = spot;
            nearest = distance;
        }
    }
    return best;
}

/// Watches the customers while a shift plays for one stuck for good: standing in one state,
/// which should end by itself, without moving, longer than a bound. The waits that end only by
/// the child's doing are left out, as is waiting outside for a turn to come in: waving for help (which ends
/// in anger), following the child, a question on the screen, blocking the queue, and the line held up behind
/// a blocker.
struct StuckWatch {
    struct Seen {
        Engine::Weak<N::Customer> Customer;
        std::string State;
        glm::vec3 At{0};
        double Since = 0;
    };
    bool On = false;
    double Bound = 0;
    double Clock = 0;
    std::vector<Seen> Customers;
    std::string Stuck;

    /// The customer's group and its state, or nothing while it waits on the child.
    static std::optional<std::string> StateOf(const N::Customer& customer, bool queueBlocked) {
        // Without a group it waits outside, out of sight, for its turn to come in.
        auto* group = customer.CurrentGroup();
        if (!group || group->IsDeleted())
            return std::nullopt;
        if (auto* shopping = dynamic_cast<N::ShoppingCustomerBehaviours*>(group)) {
            if (shopping->State() == N::CustomerShoppingState::AskingForHelp)
                return std::nullopt;
            return std::string("browsing");
        }
        if (auto* assisted = dynamic_cast<N::BeingAssistedCustomerBehaviours*>(group)) {
            using A = N::CustomerBeingAssistedState;
            const auto state = assisted->State();
            auto* manager = Client::Dialogue::DialogueManager::Instance();
            if (state == A::FulfillingChallenge ||
                (state == A::PresentingChallenge && manager && manager->DialogueInProgress()) ||
                ((state == A::MovingToShopkeeper || state == A::Purchasing) && queueBlocked))
                return std::nullopt;
            return "assisted in state " + std::to_string(static_cast<int>(state));
        }
        if (auto* angry = dynamic_cast<N::AngryCustomerBehaviours*>(group)) {
            if (angry->State() == N::CustomerAngryState::BlockingTheQueue)
                return std::nullopt;
            return "angry in state " + std::to_string(static_cast<int>(angry->State()));
        }
        return std::string(group->ClassName());
    }

    void Step() {
        auto* shop = CurrentShop();
        if (!On || !Stuck.empty() || !shop || shop->CurrentPhase() != S::OrvaneMartActivity::Phase::Playing) {
            Customers.clear();
            return;
        }
        Clock += Tech::Flow::Transient::DeltaTimeSeconds();
        bool blocked = false;
        for (const auto& customer : shop->Director().Customers())
            if (auto* angry = dynamic_cast<N::AngryCustomerBehaviours*>(customer->CurrentGroup()))
                blocked = blocked || angry->State() == N::CustomerAngryState::BlockingTheQueue;
        std::erase_if(Customers, [](const Seen& seen) {
            auto* customer = seen.Customer.Get();
            return !customer || customer->IsDeleted() || !customer->HasSceneNode();
        });
        for (const auto& customer : shop->Director().Customers()) {
            if (!customer->HasSceneNode())
                continue;
            auto seen = std::find_if(Customers.begin(), Customers.end(),
                                     [&](const Seen& s) { return s.Customer.Get() == customer.Get(); });
            const auto state = StateOf(*customer, blocked);
            const glm::vec3 at = customer->Position();
            if (seen == Customers.end()) {
                Customers.push_back(
                    {Engine::Weak<N::Customer>(customer.Get()), state.value_or(""), at, Clock});
                continue;
            }
            const glm::vec3 d = at - seen->At;
            if (!state || *state != seen->State || d.x * d.x + d.z * d.z > 0.3f * 0.3f) {
                *seen = {seen->Customer, state.value_or(""), at, Clock};
                continue;
            }
            if (Clock - seen->Since > Bound)
                Stuck = "a customer stood " + seen->State + " for more than " + std::to_string(Bound) + " s";
        }
    }
};
StuckWatch& Watch() {
    static StuckWatch watch;
    return watch;
}

/// Watches the customer the intro sends in: how many times it came in at the door, and, when
/// asked, holds its walk in for a while, as a trip would, so that it reaches the basket stand
/// late and the intro ends while it is still on its way in.
struct IntroWatch {
    double Hold = 0;
    double Held = 0;
    bool Holding = false;
    Engine::Weak<N::Customer> Customer;
    Engine::Weak<Client::Physicals::Journey> Walk;
    Engine::Weak<N::CustomerBehaviourGroup> Entering;
    int Entrances = 0;

    void Step() {
        auto* shop = CurrentShop();
        if (!shop)
            return;
        if (!Customer.Get() && shop->CurrentPhase() == S::OrvaneMartActivity::Phase::Intro)
            for (const auto& customer : shop->Director().Customers())
                if (dynamic_cast<N::EnterStoreBehaviours*>(customer->CurrentGroup()))
                    Customer = Engine::Weak<N::Customer>(customer.Get());
        auto* customer = Customer.Get();
        if (!customer || customer->IsDeleted())
            return;
        if (auto* entering = dynamic_cast<N::EnterStoreBehaviours*>(customer->CurrentGroup());
            entering && !entering->IsDeleted() && entering != Entering.Get()) {
            Entering = Engine::Weak<N::CustomerBehaviourGroup>(entering);
            ++Entrances;
        }
        auto* controller = customer->GetActorController();
        if (Hold > 0 && !Holding && controller && controller->CurrentJourney && controller->IsMoving()) {
            Walk = Engine::Weak<Client::Physicals::Journey>(controller->CurrentJourney.Get());
            Walk.Get()->Suspend();
            Holding = true;
        }
        if (!Holding)
            return;
        Held += Tech::Flow::Transient::DeltaTimeSeconds();
        if (Held >= Hold) {
            if (auto* walk = Walk.Get(); walk && !walk->IsDeleted())
                walk->Resume();
            Holding = false;
            Hold = 0;
        }
    }
};
IntroWatch& Intro() {
    static IntroWatch watch;
    return watch;
}

/// Watches the alerts held over the store for one beneath the clock or the scores, where the
/// child would see it half hidden.
struct PanelWatch {
    bool On = false;
    std::string Under;

    void Step() {
        auto* shop = CurrentShop();
        auto* playing = shop ? shop->Playing() : nullptr;
        if (!On || !Under.empty() || !playing || !playing->Alerts().AlertsShown())
            return;
        const auto panels = playing->PanelsOverCanvas();
        for (const auto& weak : playing->Alerts().CreatedAlerts()) {
            auto* alert = weak.Get();
            if (!alert || alert->IsDeleted() || !alert->HasSceneNode() ||
                !alert->SceneNode().ActiveInHierarchy() ||
                alert->IndicationType() != S::BaseAlert::IndicatorType::Clamped)
                continue;
            const glm::vec2 at = alert->Rect().AnchoredPosition(), size = alert->Rect().SizeDelta();
            for (const auto& panel : panels) {
                const glm::vec2 reach = (size + panel.Size) * 0.5f - 1.0f;
                const glm::vec2 gap = glm::abs(at - panel.Centre);
                if (gap.x < reach.x && gap.y < reach.y)
                    Under = std::string("a ") + std::string(alert->ClassName()) +
                            " stood beneath a panel at the top";
            }
        }
    }
};
PanelWatch& Panels() {
    static PanelWatch watch;
    return watch;
}

/// Watches the items the child collects: how near the child stood when each set off, when it
/// reached the child (its middle, half-way) and when it reached the customer.
struct FlightWatch {
    struct Flight {
        Engine::Weak<S::ItemContainer> Item;
        double Started = 0;
        float Distance = 0;
        std::optional<double> Arrived;
    };
    double Clock = 0;
    std::vector<Flight> Flights;

    void Step() {
        auto* shop = CurrentShop();
        auto* player = Client::Physicals::Player::Current();
        if (!shop || !player) {
            Flights.clear();
            return;
        }
        Clock += Tech::Flow::Transient::DeltaTimeSeconds();
        const auto items = shop->Items().AllItems();
        for (auto& flight : Flights) {
            if (flight.Arrived)
                continue;
            auto* item = flight.Item.Get();
            auto* holder = item && !item->IsDeleted() ? item->ItemHolder() : nullptr;
            if (!holder || !holder->ActiveSelf() ||
                std::find(items.begin(), items.end(), item) == items.end())
                flight.Arrived = Clock;
        }
        for (auto* item : items) {
            if (!item->IsCollecting() || std::any_of(Flights.begin(), Flights.end(),
                                                     [&](const Flight& f) { return f.Item.Get() == item; }))
                continue;
            const glm::vec3 d = player->Position() - item->Position();
            Flights.push_back({Engine::Weak<S::ItemContainer>(item), Clock, std::sqrt(glm::dot(d, d)), {}});
        }
    }
};
FlightWatch& Flights() {
    static FlightWatch watch;
    return watch;
}

/// Where the world's render camera stands.
std::optional<glm::vec3> ViewPosition() {
    auto* stack = Client::Physicals::GameCamera::CameraStack();
    auto* brain = stack ? stack->Brain() : nullptr;
    if (!brain)
        return std::nullopt;
    return brain->Owner().GetTransform().Position();
}

/// Why the shop's camera is not yet held over the built store, or nothing when it is: the store
/// stands, the activity camera is confined to the store's box, and the view is inside it.
std::optional<std::string> NotConfinedOnStore() {
    auto* shop = CurrentShop();
    auto* grid = shop ? shop->Generator().Grid() : nullptr;
    if (!grid)
        return "no store is built";
    auto* camera = shop->ActivityCamera.Get();
    auto* virtualCamera = camera ? camera->VirtualCamera() : nullptr;
    if (!virtualCamera)
        return "the shop has no camera";
    auto* confiner = virtualCamera->Owner().GetComponent<Engine::CameraConfiner>();
    if (!Engine::Exists(confiner) || !confiner->HasVolume())
        return "the camera is not confined";
    // The box's corners, reached from far outside it.
    const glm::vec3 size = grid->AreaBounds().Size() + S::OrvaneMartActivitySettings::CameraBoundsExpansion;
    const glm::vec3 centre = S::OrvaneMartActivitySettings::CameraBoundsOffset;
    for (float side : {-1.0f, 1.0f}) {
        const glm::vec3 corner =
            confiner->ConfinePoint(centre + glm::vec3(side * 1000.0f, 0, side * 1000.0f));
        if (std::abs(corner.x - (centre.x + side * size.x * 0.5f)) > 1e-3f ||
            std::abs(corner.z - (centre.z + side * size.z * 0.5f)) > 1e-3f)
            return "the camera is confined to another box";
    }
    auto view = ViewPosition();
    if (!view || glm::distance(confiner->ConfinePoint(*view), *view) > 1e-3f)
        return "the view stands outside the store's box";
    return std::nullopt;
}

/// Watches the iris that takes the child into the shop: once it has closed, the first frame it
/// is seen opening, whether the camera was then held over the built store.
struct IrisWatch {
    Engine::Weak<S::OrvaneMartIntroFade> Fade;
    bool Closed = false;
    std::optional<std::string> OpenedOff;
    bool Opened = false;

    void Step() {
        auto* shop = CurrentShop();
        auto* fade = shop ? shop->IntroTransition() : nullptr;
        if (!fade)
            return;
        if (fade != Fade.Get()) {
            *this = {};
            Fade = Engine::Weak<S::OrvaneMartIntroFade>(fade);
        }
        if (fade->Intensity() >= 1.0f) {
            Closed = true;
        } else if (Closed && !Opened) {
            Opened = true;
            OpenedOff = NotConfinedOnStore();
        }
    }
};
IrisWatch& Iris() {
    static IrisWatch watch;
    return watch;
}

/// Watches the fly-over of the intro: when the camera sets off for each word's shelves, when it
/// gets there and where it then looks, when it sets off again, and how it comes back.
struct TourWatch {
    struct Stop {
        double SetOff = 0;
        double Arrived = 0;
        std::optional<double> Left;
        glm::vec3 At{0};
        /// How far from the word's ground point the camera's forward ray meets the ground.
        float Aim = 0;
        /// The word's spoken length.
        float Said = 0;
        bool Moved = false;
    };
    Engine::Weak<Client::Cinecameras::Cinecamera> Camera;
    double Clock = 0;
    std::optional<double> Began;
    std::optional<double> Ended;
    glm::vec3 Start{0};
    size_t Words = 0;
    std::vector<Stop> Stops;
    /// Where the view stood the frame the flying camera went.
    std::optional<glm::vec3> ViewAfter;

    void Step() {
        auto* shop = CurrentShop();
        auto* intro = shop ? shop->Intro() : nullptr;
        if (!shop) {
            *this = {};
            return;
        }
        Clock += Tech::Flow::Transient::DeltaTimeSeconds();
        auto* camera = intro ? intro->FlyOverCamera() : nullptr;
        if (!camera || !camera->HasSceneNode()) {
            if (Began && !Ended) {
                Ended = Clock;
                ViewAfter = ViewPosition();
                if (!Stops.empty() && !Stops.back().Left)
                    Stops.back().Left = Clock;
            }
            return;
        }
        const glm::vec3 at = camera->Position();
        if (!Began) {
            *this = {};
            Clock = 0;
            Began = Clock;
            Camera = Engine::Weak<Client::Cinecameras::Cinecamera>(camera);
            Start = at;
            Words = intro->FlyOverRoots().size();
        }
        if (!Stops.empty() && !Stops.back().Left && !intro->HoldingOnWord())
            Stops.back().Left = Clock;
        if (!Stops.empty() && !Stops.back().Left && glm::distance(at, Stops.back().At) > 1e-4f)
            Stops.back().Moved = true;
        if (intro->RootsVisited() > Stops.size() && Stops.size() < Words) {
            const auto& [word, point] = intro->FlyOverRoots()[Stops.size()];
            Stop stop;
            stop.SetOff = Stops.empty() ? *Began : Stops.back().Left.value_or(Clock);
            stop.Arrived = Clock;
            stop.At = at;
            const glm::vec3 forward = camera->Rotation() * glm::vec3(0, 0, 1);
            if (std::abs(forward.y) > 1e-4f) {
                glm::vec3 ground = at - forward * (at.y / forward.y);
                stop.Aim = std::hypot(ground.x - point.x, ground.z - point.z);
            } else {
                stop.Aim = std::numeric_limits<float>::infinity();
            }
            auto assets = shop->WordAssetsOf(word);
            stop.Said = assets && assets->AudioClip ? assets->AudioClip->Length() : 0.0f;
            Stops.push_back(stop);
        }
    }

    /// What was wrong with the fly-over just watched, or nothing when its timings held.
    std::optional<std::string> Fault(double frame) const {
        namespace Set = Client::Activities::OrvaneMart;
        using Settings = Set::OrvaneMartActivitySettings;
        if (Stops.size() != Words)
            return "the camera reached " + std::to_string(Stops.size()) + " of " + std::to_string(Words) +
                   " words";
        for (size_t i = 0; i < Stops.size(); ++i) {
            const auto& stop = Stops[i];
            const std::string which = "word " + std::to_string(i + 1);
            const double move = stop.Arrived - stop.SetOff;
            if (std::abs(move - Settings::IntroSequenceItemPanTime) > 2.5 * frame)
                return "the move to " + which + " took " + std::to_string(move) + " s";
            if (stop.Aim > 0.05f)
                return "over " + which + " the camera looked " + std::to_string(stop.Aim) + " m beside it";
            if (stop.Moved)
                return "the camera moved while it held on " + which;
            const double held = stop.Left.value_or(stop.Arrived) - stop.Arrived;
            const double least = std::max<double>(Settings::IntroSequenceSecondsToHoldOnItems, stop.Said);
            if (held < least - 1.5 * frame || held > least + 0.25)
                return "the camera held on " + which + " for " + std::to_string(held) + " s, where " +
                       std::to_string(least) + " s were wanted";
        }
        if (!Ended || Stops.empty() || std::abs(*Ended - Stops.back().Left.value_or(0)) > 0.5 * frame)
            return "the camera did not come back as the last hold ended";
        if (!ViewAfter || glm::distance(*ViewAfter, Start) > 0.05f)
            return "the view did not come back at once to where the fly-over began: it stood " +
                   std::to_string(ViewAfter ? glm::distance(*ViewAfter, Start) : -1.0f) + " m from there";
        return std::nullopt;
    }
};
TourWatch& Tour() {
    static TourWatch watch;
    return watch;
}

std::optional<glm::vec2> ShopTarget(std::string_view name) {
    auto* shop = CurrentShop();
    if (!shop)
        return std::nullopt;
    if (name == "shop-asking") {
        // The bubble of a customer waving for help, which stands inside the screen.
        auto* customer = AskingCustomer();
        return customer ? Towards(customer->Position()) : std::nullopt;
    }
    if (name == "shop-angry-customer") {
        auto* customer = AngryCustomer();
        return customer ? Towards(customer->Position()) : std::nullopt;
    }
    if (name == "shop-right-answer" || name == "shop-wrong-answer") {
        auto* playing = shop->Playing();
        if (!playing)
            return std::nullopt;
        auto& presenter = playing->Presenter();
        auto right = presenter.RightAnswer();
        const auto& offered = presenter.Offered();
        for (size_t i = 0; i < offered.size(); ++i)
            if ((right && offered[i] == *right) == (name == "shop-right-answer"))
                for (const auto& resolve : Commands::Resolvers())
                    if (auto point = resolve("ui:Response" + std::to_string(i + 1)))
                        return point;
        return std::nullopt;
    }
    if (name == "shop-spill") {
        // The spilt bucket nearest the child, tapped to mop it up: the floor in front of it from
        // afar, the bucket itself once the child stands near, wherever its front is turned.
        auto* player = Client::Physicals::Player::Current();
        if (!player)
            return std::nullopt;
        S::HazardPhysical* nearest = nullptr;
        float distance = 0;
        for (const auto& hazard : shop->Generator().LevelHazards()) {
            if (!hazard->Activated || !hazard->HasSceneNode())
                continue;
            const glm::vec3 d = player->Position() - hazard->Position();
            if (!nearest || d.x * d.x + d.z * d.z < distance) {
                nearest = hazard.Get();
                distance = d.x * d.x + d.z * d.z;
            }
        }
        if (!nearest)
            return std::nullopt;
        if (distance < 2.0f * 2.0f)
            if (auto body = OnScreen(nearest->Position() + glm::vec3(0, 0.25f, 0));
                body && OffCustomers(*body))
                return body;
        return Towards(nearest->Position() + nearest->Direction() * 0.5f, OffCustomers);
    }
    if (name == "shop-item") {
        auto spot = WantedItemSpot();
        return spot ? Towards(*spot) : std::nullopt;
    }
    return std::nullopt;
}

/// Whether a customer's question is on the screen.
bool QuestionAsked() {
    auto* manager = Client::Dialogue::DialogueManager::Instance();
    return manager && manager->DialogueInProgress();
}

/// Taps TARGET once a second while it is there, walking the child towards it when it is off the
/// screen, until DONE holds; fails with what is STILL so once the command's seconds run out.
void TapUntil(Context& c, const std::vector<std::string>& a, const std::string& command,
              std::string_view target, const std::function<bool()>& done, const std::string& still) {
    if (a.size() != 1)
        throw Failure("usage: " + command + " SECONDS");
    const double limit = std::stod(a[0]);
    for (double waited = 0; waited < limit; waited += 1.0) {
        if (done())
            return;
        if (auto point = ShopTarget(target))
            c.Tap(*point);
        c.Wait(1.0);
    }
    if (!done())
        throw Failure(command + ": " + still + " after " + a[0] + " s");
}

} // namespace

/// Commands and conditions of the shop: `shop-play-time SECONDS|default`, `wait-for shop
/// PHASE`, `expect shop-timer MM:SS`, `expect shop-store` (a store was built and the child
/// stands on it), `shop-fetch SECONDS` (walks the child by taps to every item its follower
/// wants), `shop-mop SECONDS [once]` (taps the spill until it is mopped up, or only the first one),
/// `shop-hurry` (the customers in the store want help now), `expect shop-money TEXT`, `expect shop-happiness
/// TEXT`, `wait-for shop-asking`, `wait-for shop-followers N`, `wait-for shop-dialogue
/// PICTURES`, `shop-anger` (the customer asking for help turns angry), `wait-for shop-angry N`, `wait-for
/// shop-sad-faces N`, `wait-for shop-setting-off N`, `expect shop-results FAILURES SUCCESSES`, `expect
/// shop-flights N`, `wait-for shop-spills N`, `shop-for-account` (the account's product flags let it keep the
/// shop, as a signed-in account's do), `wait-for shop-left-nothing` (no shop runs, and the child shows no
/// shop animations, wears no uniform and listens for no collisions), `wait-for shop-flying`, `wait-for
/// shop-flown N`, `wait-for shop-uniform`, `wait-for shop-door-open`, `shop-slip child|customer SECONDS`,
/// `wait-for shop-slipping child|customer`, `wait-for shop-child-still`, `wait-for shop-walked-on`,
/// `shop-by-spill SECONDS`, `shop-help-angry SECONDS`, `shop-watch-stuck SECONDS` with `expect
/// shop-none-stuck`, `wait-for shop-iris-opened`, `wait-for shop-tour-timed`, `shop-send-in`, `shop-help
/// SECONDS`, `shop-tap-asking SECONDS`, `expect shop-asked-nothing`, `expect shop-talkers-in-sight`,
/// `expect shop-alerts-hidden`, `shop-intro-hold SECONDS` with `wait-for shop-intro-shopping`,
/// `shop-watch-panels` with `expect shop-alerts-off-panels`; targets `shop-asking`, `shop-angry-customer`,
/// `shop-right-answer`, `shop-wrong-answer`, `shop-item`, `shop-spill`.
void RegisterShopTargets() {
    Commands::AddResolver([](std::string_view name) { return ShopTarget(name); });
    Commands::AddBeforeStep([] {
        Watch().Step();
        Intro().Step();
        Panels().Step();
        Flights().Step();
        Iris().Step();
        Tour().Step();
    });
    // `shop-watch-stuck SECONDS`: from now on, a customer that stands in one state longer, while
    // that state should end by itself, is stuck; `expect shop-none-stuck` fails naming it.
    Commands::Register("shop-watch-stuck", [](Context&, const std::vector<std::string>& a) {
        if (a.size() != 1)
            throw Failure("usage: shop-watch-stuck SECONDS");
        auto& watch = Watch();
        watch = {};
        watch.On = true;
        watch.Bound = std::stod(a[0]);
    });
    // `shop-watch-panels`: from now on, an alert held over the store that stands beneath the
    // clock or the scores is seen; `expect shop-alerts-off-panels` fails naming it.
    Commands::Register("shop-watch-panels", [](Context&, const std::vector<std::string>& a) {
        if (!a.empty())
            throw Failure("usage: shop-watch-panels");
        Panels() = {};
        Panels().On = true;
    });
    Commands::RegisterCondition("shop-alerts-off-panels", [](Context&, const std::vector<std::string>&) {
        if (!Panels().Under.empty())
            throw Failure(Panels().Under);
        return true;
    });
    // `shop-intro-hold SECONDS`: the next intro's customer stops on its walk in for that long.
    Commands::Register("shop-intro-hold", [](Context&, const std::vector<std::string>& a) {
        if (a.size() != 1)
            throw Failure("usage: shop-intro-hold SECONDS");
        Intro() = {};
        Intro().Hold = std::stod(a[0]);
    });
    // `shop-intro-shopping`: the intro's customer, having come in at the door once, shops with
    // its basket in its hand, away from the basket stand.
    Commands::RegisterCondition("shop-intro-shopping", [](Context&, const std::vector<std::string>&) {
        auto* customer = Intro().Customer.Get();
        if (!customer || customer->IsDeleted() || !customer->HasSceneNode() || !CurrentShop())
            return false;
        if (Intro().Entrances > 1)
            throw Failure("the intro's customer was sent back to the door to come in again");
        auto* shopping = dynamic_cast<N::ShoppingCustomerBehaviours*>(customer->CurrentGroup());
        auto* basket = customer->CurrentBasket();
        auto stand = customer->Events().BasketLocation ? customer->Events().BasketLocation() : std::nullopt;
        if (!shopping || shopping->IsDeleted() || !basket || !basket->HasSceneNode() || !stand ||
            !basket->SceneNode().IsChildOf(customer->SceneNode()))
            return false;
        const glm::vec3 d = customer->Position() - stand->first;
        return d.x * d.x + d.z * d.z > 1.5f * 1.5f;
    });
    Commands::RegisterCondition("shop-none-stuck", [](Context&, const std::vector<std::string>&) {
        if (!Watch().Stuck.empty())
            throw Failure(Watch().Stuck);
        return true;
    });
    Commands::Register("shop-play-time", [](Context&, const std::vector<std::string>& a) {
        if (a.size() != 1)
            throw Failure("usage: shop-play-time SECONDS|default");
        if (a[0] == "default") {
            S::OrvaneMartActivity::PlayTimeOverride().reset();
            return;
        }
        const float seconds = std::stof(a[0]);
        if (seconds <= 0)
            throw Failure("shop-play-time takes a time above 0");
        S::OrvaneMartActivity::PlayTimeOverride() = seconds / 60.0f;
    });
    // A guest's flags always hide the shop; an account that may keep it has the flag "false".
    Commands::Register("shop-for-account", [](Context&, const std::vector<std::string>& a) {
        if (!a.empty())
            throw Failure("usage: shop-for-account");
        auto* service = Tech::Fernwick::Fernwick::BaseService();
        if (!service || !service->ProductFlags)
            throw Failure("shop-for-account: there is no account yet");
        service->ProductFlags->SetFlag("OrvaneMartDisabled", "false");
    });
    Commands::Register("shop-hurry", [](Context&, const std::vector<std::string>&) {
        if (!Hurry())
            throw Failure("shop-hurry: no shop is running");
    });
    // `shop-send-in`: a customer waiting outside comes in now, however many are in the store.
    Commands::Register("shop-send-in", [](Context&, const std::vector<std::string>&) {
        auto* shop = CurrentShop();
        if (!shop)
            throw Failure("shop-send-in: no shop is running");
        for (const auto& customer : shop->Director().Customers())
            if (customer->CanEnterStore()) {
                customer->EnterStore();
                return;
            }
        throw Failure("shop-send-in: nobody waits outside");
    });
    // `shop-help SECONDS`: taps the customer waving for help, walking the child to it while it
    // is off the screen, until it asks its question.
    Commands::Register("shop-help", [](Context& c, const std::vector<std::string>& a) {
        TapUntil(c, a, "shop-help", "shop-asking", QuestionAsked, "the customer has asked nothing");
    });
    // `shop-tap-asking SECONDS`: taps the customer waving for help once a second for that long,
    // walking the child to it, whatever comes of it.
    Commands::Register("shop-tap-asking", [](Context& c, const std::vector<std::string>& a) {
        if (a.size() != 1)
            throw Failure("usage: shop-tap-asking SECONDS");
        for (double waited = 0; waited < std::stod(a[0]); waited += 1.0) {
            if (auto point = ShopTarget("shop-asking"))
                c.Tap(*point);
            c.Wait(1.0);
        }
    });
    // `shop-anger`: the customer waving for help has waited too long.
    Commands::Register("shop-anger", [](Context&, const std::vector<std::string>&) {
        auto* customer = AskingCustomer();
        if (!customer)
            throw Failure("shop-anger: nobody is asking for help");
        customer->SetHappiness(0);
        customer->GetAngry();
    });
    // `shop-help-angry SECONDS`: taps an angry customer, walking the child to it while it is off
    // the screen, until it asks its question.
    Commands::Register("shop-help-angry", [](Context& c, const std::vector<std::string>& a) {
        TapUntil(c, a, "shop-help-angry", "shop-angry-customer", QuestionAsked, "no question is asked");
    });
    Commands::Register("shop-fetch", [](Context& c, const std::vector<std::string>& a) {
        TapUntil(
            c, a, "shop-fetch", "shop-item", [] { return !Follower(); }, "the follower still wants items");
    });
    // `shop-mop SECONDS`: taps the spill, walking the child to it while it is off the screen,
    // until every spilt bucket is mopped up.
    // `shop-mop SECONDS once`: mops up the first spill only, while angry customers may spill
    // others.
    Commands::Register("shop-mop", [](Context& c, const std::vector<std::string>& a) {
        if (a.size() == 2 && a[1] == "once") {
            Engine::Weak<S::HazardPhysical> first;
            if (auto* shop = CurrentShop())
                for (const auto& hazard : shop->Generator().LevelHazards())
                    if (hazard->Activated) {
                        first = Engine::Weak<S::HazardPhysical>(hazard.Get());
                        break;
                    }
            if (!first.Get())
                throw Failure("shop-mop: nothing is spilt");
            TapUntil(
                c, {a[0]}, "shop-mop", "shop-spill",
                [&] {
                    auto* spill = first.Get();
                    return !spill || !spill->Activated;
                },
                "the spill is still there");
            return;
        }
        TapUntil(
            c, a, "shop-mop", "shop-spill", [] { return !ShopTarget("shop-spill"); },
            "a spill is still there");
    });
    // `shop-by-spill SECONDS`: taps the floor a step beyond the spilt bucket's puddle along the
    // aisle, on the side nearer the child, until the child stands there.
    Commands::Register("shop-by-spill", [](Context& c, const std::vector<std::string>& a) {
        if (a.size() != 1)
            throw Failure("usage: shop-by-spill SECONDS");
        WalkChildBesidePuddle(c, TheSpill(), std::stod(a[0]));
    });
    // `shop-slip child SECONDS`: the child walks to the puddle's near side and is sent across
    // it, and the command waits until it slips. `shop-slip customer SECONDS`: a customer waiting
    // for help, who otherwise stays where it is, walks to the puddle's side and across it, and
    // the command waits until it slips.
    Commands::Register("shop-slip", [](Context& c, const std::vector<std::string>& a) {
        if (a.size() != 2 || (a[0] != "child" && a[0] != "customer"))
            throw Failure("usage: shop-slip child|customer SECONDS");
        const double limit = std::stod(a[1]);
        auto* player = Client::Physicals::Player::Current();
        if (a[0] == "child") {
            auto& spilt = TheSpill();
            Engine::Weak<S::BucketHazard> bucket(&spilt);
            Engine::Weak<S::TripTrigger> puddle(spilt.ActiveTripTrigger());
            WalkChildBesidePuddle(c, spilt, limit);
            // Into the puddle, away from the bucket.
            for (double waited = 0; !Slipping(*player) && !player->GetActorController()->IsMoving();
                 waited += 0.5) {
                auto* lying = puddle.Get();
                auto* tipped = bucket.Get();
                if (!lying || lying->IsDeleted() || !lying->HasSceneNode() || !tipped || !tipped->Activated)
                    throw Failure("shop-slip: the puddle was mopped up");
                if (waited >= limit)
                    throw Failure("shop-slip: the child did not set off into the puddle");
                // Best a point beyond the puddle whose way leads through it, else one in it.
                auto beyond = BesideThePuddle(*lying, tipped->InteractionPoint(), player->Position(), 2.2f,
                                              StandingInTheWay(player, false));
                std::erase_if(beyond, [](const BesidePoint& p) { return p.Passes >= ThroughThePuddle; });
                std::sort(beyond.begin(), beyond.end(),
                          [](const BesidePoint& a, const BesidePoint& b) { return a.Passes < b.Passes; });
                std::vector<glm::vec3> points;
                for (const auto& point : beyond)
                    points.push_back(point.At);
                const size_t inside = points.size();
                for (const auto& point : IntoThePuddle(*tipped, *lying))
                    points.push_back(point);
                // Where the bucket stands before every point of the puddle's middle as the camera
                // sees it, one at its edge.
                bool tapped = false, hidden = points.size() > inside;
                const glm::vec3 middle = lying->Position();
                auto inThePuddle = [middle](glm::vec3 p) {
                    return glm::distance(glm::vec2(p.x, p.z), glm::vec2(middle.x, middle.z)) < 0.6f;
                };
                for (size_t i = 0; i < points.size() && !tapped; ++i) {
                    const FloorTap tap = TapFloorBesideHazards(c, points[i], inThePuddle);
                    tapped = tap == FloorTap::Tapped;
                    if (i >= inside && tap != FloorTap::BehindAHazard)
                        hidden = false;
                }
                if (!tapped && hidden)
                    for (const auto& point : IntoThePuddle(*tipped, *lying, true))
                        if (TapFloorBesideHazards(c, point, inThePuddle) == FloorTap::Tapped)
                            break;
                c.Wait(0.5);
            }
            c.WaitUntil([&] { return Slipping(*player); }, limit, "the child to slip in the puddle");
            return;
        }
        auto asking = []() -> N::Customer* {
            auto* shop = CurrentShop();
            if (!shop)
                return nullptr;
            for (const auto& customer : shop->Director().Customers()) {
                auto* shopping = dynamic_cast<N::ShoppingCustomerBehaviours*>(customer->CurrentGroup());
                if (customer->HasSceneNode() && shopping &&
                    shopping->State() == N::CustomerShoppingState::AskingForHelp)
                    return customer.Get();
            }
            return nullptr;
        };
        // Those that were hurried may have turned angry by now, and those come in since browse
        // a while first: while nobody waits, each browsing customer wants help at once.
        c.WaitUntil(
            [&] {
                if (asking())
                    return true;
                Hurry();
                return false;
            },
            limit, "a customer to wait for help");
        N::Customer* walker = asking();
        auto* controller = walker->GetActorController();
        Client::Physicals::Journey::Options options;
        options.AllowPartialPath = true;
        options.Speed = Client::Physicals::JourneySpeed::Walk;
        // To a point beside the puddle, then to one beyond it whose way leads through it; either
        // walk may take it through the puddle.
        S::BucketHazard* spilt = nullptr;
        if (!ActivePuddle(&spilt))
            throw Failure("shop-slip: no puddle is on the floor");
        Engine::Weak<S::BucketHazard> bucket(spilt);
        for (int leg = 0; leg < 2 && !Slipping(*walker); ++leg) {
            auto* puddle = bucket.Get() ? bucket->ActiveTripTrigger() : nullptr;
            if (!puddle)
                throw Failure("shop-slip: the puddle was mopped up");
            // Customers do not mop up: any point serves, the nearest way through the puddle on the
            // second walk, and the puddle's middle where no way leads through it.
            auto points = BesideThePuddle(*puddle, std::nullopt, walker->Position(), 2.2f,
                                          StandingInTheWay(walker, true));
            glm::vec3 goal = puddle->Position();
            if (leg == 0) {
                auto beside = std::find_if(points.begin(), points.end(), [](const BesidePoint& p) {
                    return p.Passes >= PuddleReach && !p.Blocked;
                });
                if (beside == points.end())
                    continue;
                goal = beside->At;
            } else if (auto through = std::min_element(points.begin(), points.end(),
                                                       [](const BesidePoint& a, const BesidePoint& b) {
                                                           return std::tuple(a.Blocked, a.Passes) <
                                                                  std::tuple(b.Blocked, b.Passes);
                                                       });
                       through != points.end() && through->Passes < ThroughThePuddle) {
                goal = through->At;
            }
            auto walk = controller->WalkToWorldPoint(goal, options);
            if (!walk)
                throw Failure("shop-slip: the customer cannot walk there");
            Sent() = {Engine::Weak<N::Customer>(walker), goal};
            Engine::Weak<Client::Physicals::Journey> watched(walk.Get());
            walk = {};
            c.WaitUntil([&] { return Slipping(*walker) || !watched.Get() || watched->IsDeleted(); }, limit,
                        "the customer to walk beside the puddle");
        }
        c.WaitUntil([&] { return Slipping(*walker); }, limit, "the customer to slip in the puddle");
    });
    Commands::RegisterCondition("shop", [](Context&, const std::vector<std::string>& a) {
        if (a.size() != 1)
            throw Failure("usage: wait-for shop Loading|Startup|Intro|Setup|Playing|Finished");
        auto* shop = CurrentShop();
        return shop && Engine::EnumName(shop->CurrentPhase()) == a[0];
    });
    Commands::RegisterCondition("shop-timer", [](Context&, const std::vector<std::string>& a) {
        if (a.size() != 1)
            throw Failure("usage: expect shop-timer MM:SS");
        auto* shop = CurrentShop();
        auto* playing = shop ? shop->Playing() : nullptr;
        auto* display = playing ? playing->TimerDisplay() : nullptr;
        // What the clock on screen shows, while it stands; the countdown itself after.
        if (display && display->HasSceneNode() && !display->IsDeleted())
            return display->Text() == a[0] && S::TimerUI::TimerText(shop->Timer().Countdown()) == a[0];
        return shop && S::TimerUI::TimerText(shop->Timer().Countdown()) == a[0];
    });
    // `shop-clock-turned DEGREES`: the clock's hand has gone at least that far round.
    Commands::RegisterCondition("shop-clock-turned", [](Context&, const std::vector<std::string>& a) {
        if (a.size() != 1)
            throw Failure("usage: expect shop-clock-turned DEGREES");
        auto* shop = CurrentShop();
        auto* playing = shop ? shop->Playing() : nullptr;
        auto* display = playing ? playing->TimerDisplay() : nullptr;
        if (!display || !display->HasSceneNode() || display->IsDeleted())
            return false;
        auto* hand = Client::Layouts::Activities::OrvaneMart::UI::TimerUI::TimerUILayout(display->SceneNode())
                         .ClockHand.Get();
        if (!hand)
            return false;
        // The hand turns clockwise: a negative turn about z, read back between 0 and 360.
        const float angle = std::fmod(hand->LocalEulerAngles().z + 360.0f, 360.0f);
        const float turned = angle == 0.0f ? 0.0f : 360.0f - angle;
        return turned >= std::stof(a[0]);
    });
    Commands::RegisterCondition("shop-money", [](Context&, const std::vector<std::string>& a) {
        auto* shop = CurrentShop();
        auto* playing = shop ? shop->Playing() : nullptr;
        auto* display = playing ? playing->ScoreDisplay() : nullptr;
        return a.size() == 1 && display && display->MoneyShown() == a[0];
    });
    Commands::RegisterCondition("shop-happiness", [](Context&, const std::vector<std::string>& a) {
        auto* shop = CurrentShop();
        auto* playing = shop ? shop->Playing() : nullptr;
        auto* display = playing ? playing->ScoreDisplay() : nullptr;
        return a.size() == 1 && display && display->HappinessShown() == a[0];
    });
    // `shop-slipping child|customer`: the child, or some customer, is slipping in a puddle.
    Commands::RegisterCondition("shop-slipping", [](Context&, const std::vector<std::string>& a) {
        if (a.size() != 1 || (a[0] != "child" && a[0] != "customer"))
            throw Failure("usage: wait-for shop-slipping child|customer");
        auto* shop = CurrentShop();
        auto* player = Client::Physicals::Player::Current();
        if (!shop || !player)
            return false;
        if (a[0] == "child")
            return Slipping(*player);
        for (const auto& customer : shop->Director().Customers())
            if (customer->HasSceneNode() && Slipping(*customer))
                return true;
        return false;
    });
    // `shop-child-still`: the child is up again and stands where it slipped, going nowhere.
    Commands::RegisterCondition("shop-child-still", [](Context&, const std::vector<std::string>&) {
        auto* player = Client::Physicals::Player::Current();
        auto* controller = player ? player->GetActorController() : nullptr;
        return controller && !Slipping(*player) && !controller->DenialOfMoving && !controller->IsMoving() &&
               !controller->CurrentJourney;
    });
    // `shop-walked-on`: the customer sent through the puddle is up again and walks on, or has
    // come to the end of its walk.
    Commands::RegisterCondition("shop-walked-on", [](Context&, const std::vector<std::string>&) {
        auto& sent = Sent();
        auto* customer = sent.Customer.Get();
        if (!customer || !customer->HasSceneNode() || Slipping(*customer))
            return false;
        auto* controller = customer->GetActorController();
        glm::vec3 d = customer->Position() - sent.To;
        return !controller->DenialOfMoving && (controller->IsMoving() || d.x * d.x + d.z * d.z < 0.5f);
    });
    // `shop-spills N`: how many buckets are spilt.
    Commands::RegisterCondition("shop-spills", [](Context&, const std::vector<std::string>& a) {
        auto* shop = CurrentShop();
        if (!shop || a.size() != 1)
            return false;
        int spilt = 0;
        for (const auto& hazard : shop->Generator().LevelHazards())
            spilt += hazard->Activated ? 1 : 0;
        return spilt == std::stoi(a[0]);
    });
    // `shop-thanked` / `shop-paid`: some happiness / money has been earned.
    Commands::RegisterCondition("shop-thanked", [](Context&, const std::vector<std::string>&) {
        auto* shop = CurrentShop();
        return shop && shop->Scores().Happiness > 0;
    });
    Commands::RegisterCondition("shop-paid", [](Context&, const std::vector<std::string>&) {
        auto* shop = CurrentShop();
        return shop && shop->Scores().Money > 0;
    });
    Commands::RegisterCondition(
        "shop-asking", [](Context&, const std::vector<std::string>&) { return AskingCustomer() != nullptr; });
    // `shop-sad-faces N`: N sad faces stand over the customer watched, the first one seen waving
    // for help, until it leaves.
    Commands::RegisterCondition("shop-sad-faces", [](Context&, const std::vector<std::string>& a) {
        if (a.size() != 1)
            throw Failure("usage: expect shop-sad-faces N");
        auto* shop = CurrentShop();
        auto* playing = shop ? shop->Playing() : nullptr;
        static Engine::Weak<N::Customer> watched;
        if (auto* customer = watched.Get(); !customer || customer->IsDeleted() || !customer->HasSceneNode())
            watched = Engine::Weak<N::Customer>(AskingCustomer());
        auto* customer = watched.Get();
        if (!playing || !customer)
            return false;
        int faces = 0;
        for (const auto& weak : playing->Alerts().CreatedAlerts())
            if (auto* face = dynamic_cast<S::SadnessAlert*>(weak.Get());
                face && !face->IsDeleted() && face->HasSceneNode() && face->HasTarget() &&
                &face->Indicatable() == static_cast<S::IIndicatable*>(customer))
                ++faces;
        return faces == std::stoi(a[0]);
    });
    // `shop-setting-off N`: N angry customers have set off for a hazard, or past it.
    Commands::RegisterCondition("shop-setting-off", [](Context&, const std::vector<std::string>& a) {
        if (a.size() != 1)
            throw Failure("usage: expect shop-setting-off N");
        auto* shop = CurrentShop();
        if (!shop)
            return false;
        int off = 0;
        for (const auto& customer : shop->Director().Customers())
            if (auto* angry = dynamic_cast<N::AngryCustomerBehaviours*>(customer->CurrentGroup());
                customer->HasSceneNode() && angry && angry->State() != N::CustomerAngryState::GettingAngry)
                ++off;
        return off == std::stoi(a[0]);
    });
    // `shop-results FAILURES SUCCESSES`: the wrong and right answers the shift has registered
    // for its scenario, heard from the first time the condition is asked during the shift.
    Commands::RegisterCondition("shop-results", [](Context&, const std::vector<std::string>& a) {
        if (a.size() != 2)
            throw Failure("usage: expect shop-results FAILURES SUCCESSES");
        struct Heard {
            Engine::Weak<GameWorld::Learning::Core::Services::LearningElementResultRegistrar> Registrar;
            std::shared_ptr<std::pair<int, int>> Counts = std::make_shared<std::pair<int, int>>();
        };
        static Heard heard;
        auto* shop = CurrentShop();
        auto* registrar = shop ? shop->LearningElementResultRegistrar.Get() : nullptr;
        if (!registrar)
            return false;
        if (heard.Registrar.Get() != registrar) {
            heard = {};
            heard.Registrar =
                Engine::Weak<GameWorld::Learning::Core::Services::LearningElementResultRegistrar>(registrar);
            // One answer registers a result for the scenario, and more for the words it is made
            // of: the scenario's own count one an answer.
            const auto* data = shop->ActivityData.Get();
            if (!data || !data->Scenario)
                throw Failure("shop-results: the shift has no scenario to register against");
            std::weak_ptr<std::pair<int, int>> counts = heard.Counts;
            registrar->OnResultRegistered.Add(
                [counts, scenario = data->Scenario->ElementID().ToString()](
                    const GameWorld::Learning::Core::Services::RegisteredResult& result) {
                    if (auto held = counts.lock(); held && result.ElementId == scenario)
                        ++(result.Success ? held->second : held->first);
                });
        }
        return heard.Counts->first == std::stoi(a[0]) && heard.Counts->second == std::stoi(a[1]);
    });
    // `shop-flights N`: at least N items of the shift have reached their customer; each set off
    // with the child nearer than the collecting range and was a second on its way, to the child
    // and on to the customer.
    Commands::RegisterCondition("shop-flights", [](Context& c, const std::vector<std::string>& a) {
        if (a.size() != 1)
            throw Failure("usage: expect shop-flights N");
        int arrived = 0;
        const double frame = c.GetOptions().Step;
        for (const auto& flight : Flights().Flights) {
            if (flight.Distance >= S::OrvaneMartActivitySettings::ItemCollectRange)
                throw Failure("an item set off with the child " + std::to_string(flight.Distance) + " away");
            if (!flight.Arrived)
                continue;
            const double took = *flight.Arrived - flight.Started;
            if (std::abs(took - S::OrvaneMartActivitySettings::ItemCollectionTimeSeconds) > 2.5 * frame)
                throw Failure("an item took " + std::to_string(took) + " s to reach its customer");
            ++arrived;
        }
        return arrived >= std::stoi(a[0]);
    });
    // `shop-iris-opened`: the iris that took the child in has opened, and it first opened with
    // the camera already held over the built store; opening before fails, naming why.
    Commands::RegisterCondition("shop-iris-opened", [](Context&, const std::vector<std::string>&) {
        const auto& iris = Iris();
        if (iris.OpenedOff)
            throw Failure("the iris opened before the store was shown: " + *iris.OpenedOff);
        return iris.Opened;
    });
    // `shop-tour-timed`: the fly-over has ended, having moved to each word's shelves in its pan
    // time, held on each for at least its hold and its word's spoken length (and no longer), and
    // come back at once; fails naming what was off.
    Commands::RegisterCondition("shop-tour-timed", [](Context& c, const std::vector<std::string>&) {
        const auto& tour = Tour();
        if (!tour.Ended)
            return false;
        if (auto fault = tour.Fault(c.GetOptions().Step))
            throw Failure(*fault);
        return true;
    });
    // `shop-asked-nothing`: the child stands beside a customer waving for help, and no question
    // is on the screen.
    Commands::RegisterCondition("shop-asked-nothing", [](Context&, const std::vector<std::string>&) {
        auto* customer = AskingCustomer();
        auto* player = Client::Physicals::Player::Current();
        auto* manager = Client::Dialogue::DialogueManager::Instance();
        if (!customer || !player || (manager && manager->DialogueInProgress()))
            return false;
        const glm::vec3 d = customer->Position() - player->Position();
        return d.x * d.x + d.z * d.z < 2.5f * 2.5f;
    });
    // `shop-talkers-in-sight`: a customer asks its question, and nothing of the store is drawn
    // between the camera and it or the child.
    Commands::RegisterCondition("shop-talkers-in-sight", [](Context&, const std::vector<std::string>&) {
        auto* shop = CurrentShop();
        auto* camera = shop ? shop->ActivityCamera.Get() : nullptr;
        auto* player = Client::Physicals::Player::Current();
        if (!camera || !camera->HasSceneNode() || !player || !QuestionAsked())
            return false;
        N::Customer* asking = nullptr;
        for (const auto& customer : shop->Director().Customers())
            if (auto* assisted = dynamic_cast<N::BeingAssistedCustomerBehaviours*>(customer->CurrentGroup());
                assisted && customer->HasSceneNode() &&
                assisted->State() == N::CustomerBeingAssistedState::PresentingChallenge)
                asking = customer.Get();
        if (!asking)
            return false;
        const glm::vec3 eye = camera->Position();
        for (auto* piece : shop->StorePieces())
            for (auto* renderer : piece->GetComponentsInChildren<Engine::Renderer>())
                for (glm::vec3 at : {asking->Position(), player->Position()})
                    for (float height : S::StoreSightLines::Heights)
                        if (renderer->IsActiveAndEnabled() &&
                            Engine::SegmentMeetsBox(renderer->Bounds(), eye, at + glm::vec3(0, height, 0)))
                            throw Failure("the close-up looks at the talkers through " +
                                          renderer->Owner().Name());
        return true;
    });
    // `shop-alerts-hidden`: while a question is asked, no alert over a customer or a hazard shows.
    Commands::RegisterCondition("shop-alerts-hidden", [](Context&, const std::vector<std::string>&) {
        auto* shop = CurrentShop();
        auto* playing = shop ? shop->Playing() : nullptr;
        if (!playing || !QuestionAsked())
            return false;
        for (const auto& weak : playing->Alerts().CreatedAlerts())
            if (auto* alert = weak.Get(); alert && !alert->IsDeleted() && alert->HasSceneNode() &&
                                          !dynamic_cast<S::CollectRewardAlert*>(alert) &&
                                          alert->SceneNode().ActiveInHierarchy())
                return false;
        return true;
    });
    // `shop-angry N`: N customers in the store have turned angry.
    Commands::RegisterCondition("shop-angry", [](Context&, const std::vector<std::string>& a) {
        if (a.size() != 1)
            throw Failure("usage: expect shop-angry N");
        auto* shop = CurrentShop();
        if (!shop)
            return false;
        const auto& customers = shop->Director().Customers();
        return std::count_if(customers.begin(), customers.end(), [](const auto& customer) {
                   return customer->HasSceneNode() && customer->IsAngry();
               }) == std::stoi(a[0]);
    });
    Commands::RegisterCondition("shop-followers", [](Context&, const std::vector<std::string>& a) {
        auto* player = Client::Physicals::Player::Current();
        return a.size() == 1 && player && static_cast<int>(player->FollowerCount()) == std::stoi(a[0]);
    });
    Commands::RegisterCondition("shop-dialogue", [](Context&, const std::vector<std::string>& a) {
        auto* shop = CurrentShop();
        auto* playing = shop ? shop->Playing() : nullptr;
        auto* manager = Client::Dialogue::DialogueManager::Instance();
        return a.size() == 1 && playing && manager && manager->DialogueInProgress() &&
               static_cast<int>(playing->Presenter().Offered().size()) == std::stoi(a[0]);
    });
    // `shop-flown N`: the intro's fly-over has reached N words' shelves; `shop-flying`: its
    // camera is in the air.
    Commands::RegisterCondition("shop-flown", [](Context&, const std::vector<std::string>& a) {
        auto* shop = CurrentShop();
        auto* intro = shop ? shop->Intro() : nullptr;
        return a.size() == 1 && intro && intro->RootsVisited() >= std::stoul(a[0]);
    });
    Commands::RegisterCondition("shop-flying", [](Context&, const std::vector<std::string>&) {
        auto* shop = CurrentShop();
        auto* intro = shop ? shop->Intro() : nullptr;
        return intro && intro->FlyOverCamera() != nullptr;
    });
    Commands::RegisterCondition("shop-left-nothing", [](Context&, const std::vector<std::string>&) {
        auto* player = Client::Physicals::Player::Current();
        auto* controller = player ? player->GetActorController() : nullptr;
        auto* animator = controller ? controller->Animator() : nullptr;
        if (CurrentShop() || !animator || player->ListenForCollisions())
            return false;
        // The uniform went with the shift.
        for (const auto& child : player->SceneNode().Children())
            if (child->Name() == "OrvaneMartOutfit" && !child->IsDestroyed())
                return false;
        // The shop's controller is neither shown nor on the stack under a world one.
        return controller->AnimatorControllerDepth() <= 1 && animator->Controller() &&
               animator->Controller()->Name().find("OrvaneMart") == std::string::npos;
    });
    // `shop-uniform`: the child wears the shop's visor, and the uniform's shirt and apron move
    // with the child's own joints.
    Commands::RegisterCondition("shop-uniform", [](Context&, const std::vector<std::string>&) {
        auto* shop = CurrentShop();
        auto* player = Client::Physicals::Player::Current();
        auto* uniform = shop ? shop->Uniform() : nullptr;
        if (!player || !uniform ||
            player->Look().Hat !=
                Engine::EnumKey(
                    Client::Assets::World::Physicals::Actors_::Player_::Outfits::HatOrvaneMartVisor))
            return false;
        // Its own bones went when its meshes moved onto the child's.
        auto meshes = uniform->SceneNode().GetComponentsInChildren<Engine::SkinnedMeshRenderer>(true);
        for (auto* mesh : meshes) {
            if (mesh->Bones().empty())
                return false;
            for (const auto& bone : mesh->Bones())
                if (!bone.Get() || &bone->Owner().Root() != &player->SceneNode().Root())
                    return false;
        }
        return meshes.size() == 2;
    });
    // `shop-door-open`: the store's automatic doors are asked to stand open.
    Commands::RegisterCondition("shop-door-open", [](Context&, const std::vector<std::string>&) {
        auto* shop = CurrentShop();
        return shop && shop->Essentials().DoorOpen();
    });
    Commands::RegisterCondition("shop-store", [](Context&, const std::vector<std::string>&) {
        auto* shop = CurrentShop();
        auto* player = Client::Physicals::Player::Current();
        if (!shop || !player || !player->HasSceneNode() || !shop->Generator().Grid())
            return false;
        const auto bounds = shop->Generator().Grid()->AreaBounds();
        const glm::vec3 at = player->Position();
        return at.x >= bounds.Min().x && at.x <= bounds.Max().x && at.z >= bounds.Min().z &&
               at.z <= bounds.Max().z;
    });
}

[[maybe_unused]] const bool Registered = AddGameTargets("shop", &RegisterShopTargets);

} // namespace Drive
