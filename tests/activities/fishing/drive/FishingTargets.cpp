#include "support/drive/ActivityCommands.h"
#include "support/drive/Driver.h"
#include "support/world/WorldCommands.h"

#include "activities/ActivityManager.h"
#include "activities/ActivitySequence.h"
#include "activities/UITutorial.h"
#include "activities/fishing/Bait.h"
#include "activities/fishing/Bubble.h"
#include "activities/fishing/FishBase.h"
#include "activities/fishing/FishKinds.h"
#include "activities/fishing/FishManager.h"
#include "activities/fishing/FishingActivity.h"
#include "activities/fishing/FishingControl.h"
#include "activities/fishing/FishingTutorialSequences.h"
#include "activities/fishing/Pelican.h"
#include "activities/fishing/PelicanManager.h"
#include "world/actors/Effect.h"

#include "assets/Activities.h"

#include "engine/platform/Screen.h"

#include <typeindex>

#include "framework/scene/GameCanvas.h"

#include "engine/core/Enum.h"
#include "engine/render/Camera.h"

namespace Drive {

namespace {

using Client::Activities::Fishing::FishingActivity;

FishingActivity* CurrentFishing() { return RunningMainLoop<FishingActivity>(); }

/// The screen point of a fish or pelican the child could tap now; none while it is off screen.
std::optional<glm::vec2> FishingTarget(std::string_view name) {
    if (name != "right-fish" && name != "wrong-fish" && name != "asking-pelican" && name != "shown-fish" &&
        name != "shown-picture")
        return std::nullopt;
    auto* game = CurrentFishing();
    if (!game || !game->GetPelicanManager())
        return std::nullopt;
    if (name == "shown-fish" || name == "shown-picture") {
        // The one fish the monkey's hand shows, while only it can be caught; or its picture,
        // where the hand points.
        const auto& bait = game->GetFishingControl()->GetBait();
        auto* fish = bait && bait->Tutorial && !bait->Tutorial->BaitNoFishes
                         ? bait->Tutorial->BaitThisFishOnly.Get()
                         : nullptr;
        if (!fish)
            return std::nullopt;
        if (name == "shown-fish")
            return OnScreen(fish->Position() + glm::vec3(0, 0.3f, 0));
        auto* learning = dynamic_cast<Client::Activities::Fishing::FishLearningObject*>(fish);
        auto* bubble = learning ? learning->GetBubble() : nullptr;
        auto* point = bubble ? bubble->PointAt() : nullptr;
        return point ? OnScreen(point->GetTransform().Position()) : std::nullopt;
    }
    auto pelican = game->GetPelicanManager()->CurrentPelican();
    if (!pelican)
        return std::nullopt;
    auto inside = [](std::optional<glm::vec2> point) -> std::optional<glm::vec2> {
        constexpr float margin = 40.0f;
        const float w = static_cast<float>(Engine::Screen::Width());
        const float h = static_cast<float>(Engine::Screen::Height());
        if (point && point->x > margin && point->x < w - margin && point->y > margin && point->y < h - margin)
            return point;
        return std::nullopt;
    };
    if (name == "asking-pelican")
        return inside(OnScreen(pelican->Position() + glm::vec3(0, 0.9f, 0)));
    const bool right = name == "right-fish";
    for (const auto& fish : game->GetFishManager()->GetAllFish())
        if (fish->Tapable && !fish->IsLeaving && !fish->IsSpecialFish() &&
            fish->ActionState != Client::Activities::Fishing::FishActonState::Flying &&
            pelican->IsCorrect(*fish) == right)
            if (auto point = inside(OnScreen(fish->Position() + glm::vec3(0, 0.3f, 0))))
                return point;
    return std::nullopt;
}

} // namespace

/// Tap targets of the fishing game: `tap right-fish`, `tap wrong-fish`, `tap asking-pelican`,
/// `tap shown-fish` and `tap shown-picture` (the lesson's fish and its picture).
void RegisterFishingTargets() {
    // `wait-for fishing STATE [ROUND]`: the fishing game is in that state (DoFishing,
    // PelicanFed...), in the given round when one is named (the first is 1); "Completed" once
    // its rounds are over.
    Commands::RegisterCondition("fishing", [](Context&, const std::vector<std::string>& a) {
        if (a.empty() || a.size() > 2)
            throw Failure("usage: wait-for fishing STATE [ROUND]");
        auto* game = CurrentFishing();
        if (!game)
            return false;
        if (a[0] == "Completed")
            return game->Completed;
        if (a.size() == 2 && std::to_string(game->GameRound + 1) != a[1])
            return false;
        return Engine::EnumName(game->FishingActivityState) == a[0];
    });
    // `fishing-pelicans N`: pelicans on the pier; `fishing-fish N`: fish with a word that can
    // be baited now.
    Commands::RegisterCondition("fishing-pelicans", [](Context&, const std::vector<std::string>& a) {
        if (a.size() != 1)
            throw Failure("usage: fishing-pelicans N");
        auto* game = CurrentFishing();
        if (!game || !game->GetPelicanManager())
            return false;
        int count = 0;
        for (const auto& pelican : game->GetPelicanManager()->Pelicans())
            count += pelican && !pelican->IsDeleted() && pelican->HasSceneNode() ? 1 : 0;
        return count == std::stoi(a[0]);
    });
    Commands::RegisterCondition("fishing-fish", [](Context&, const std::vector<std::string>& a) {
        if (a.size() != 1)
            throw Failure("usage: fishing-fish N");
        auto* game = CurrentFishing();
        if (!game || !game->GetFishManager())
            return false;
        int count = 0;
        for (const auto& fish : game->GetFishManager()->GetAllFish())
            count += !fish->IsSpecialFish() && fish->Tapable && !fish->IsLeaving ? 1 : 0;
        return count == std::stoi(a[0]);
    });
    // `fishing-monkey intro|offer|help`: the run's monkey is on screen with that lesson;
    // `fishing-monkey-gone`: no lesson of the run is on screen (one may wait for its moment).
    Commands::RegisterCondition("fishing-monkey", [](Context&, const std::vector<std::string>& a) {
        if (a.size() != 1)
            throw Failure("usage: fishing-monkey intro|offer|help");
        auto* lesson = RunningTutorialSequence();
        if (!lesson || !lesson->IsBegan)
            return false;
        const Client::Activities::TutorialSequence& running = *lesson;
        const std::type_index type(typeid(running));
        namespace F = Client::Activities::Fishing;
        if (a[0] == "intro")
            return type == typeid(F::MonkeyIntroducesFishingListenUnderstandWord);
        if (a[0] == "offer")
            return type == typeid(F::MonkeyOffersFishingTutorial);
        if (a[0] == "help")
            return type == typeid(F::MonkeyEncouragesFishing);
        throw Failure("no fishing lesson " + a[0]);
    });
    Commands::RegisterCondition("fishing-monkey-gone", [](Context&, const std::vector<std::string>&) {
        auto* lesson = RunningTutorialSequence();
        return !lesson || !lesson->IsBegan;
    });
    // `fishing-effect NAME [SECONDS]`: one of the fishing game's particle templates (a member
    // of its particle enumeration: BigSplashes, EelEffect...) plays in the water in front of the
    // pier, to the right of where the wow fish leap, clear of the swimming fish's pictures, and
    // the script goes on after SECONDS of it (0.5 by default),
    // so that a shot looks at any of them in the game's own light. The one played before it
    // goes first, so each shot shows one effect.
    Commands::Register("fishing-effect", [](Context& context, const std::vector<std::string>& a) {
        if (a.empty() || a.size() > 2)
            throw Failure("usage: fishing-effect NAME [SECONDS]");
        using Particles = Client::Assets::Activities::Fishing_::Particles;
        const auto& type = Engine::EnumType::Of<Particles>();
        const auto value = type.ValueOf(a[0]);
        if (!value)
            throw Failure("no fishing effect " + a[0]);
        auto* game = CurrentFishing();
        auto* centre = game ? game->AreaDetail().WowFishCenter.Get() : nullptr;
        if (!centre)
            throw Failure("fishing-effect needs a fishing game in its hole");
        const Tech::Vexel::Assets::AssetKey key(Engine::EnumKey(type, *value));
        auto master = Client::Physicals::Effect::Initialize(*game, {key});
        context.WaitUntil([&] { return master->IsLoaded(); }, 10, "the fishing effect to load");
        static Engine::Weak<Client::Physicals::Effect> shown;
        if (auto earlier = shown.Lock(); earlier && !earlier->IsDeleted())
            earlier->Delete();
        shown =
            Client::Physicals::Effect::Spawn(*game, key, centre->Position() + glm::vec3(1.2f, 0.2f, 0)).Get();
        context.Wait(a.size() == 2 ? std::stod(a[1]) : 0.5);
    });
    // "right-fish" and "wrong-fish": a tappable fish on the screen that does or does not carry
    // the asking pelican's word; "asking-pelican": the pelican that asks now.
    Commands::AddResolver([](std::string_view name) { return FishingTarget(name); });
    // `wait-for fishing-can-tap TARGET`: such a fish (or the pelican) is on the screen now.
    Commands::RegisterCondition("fishing-can-tap", [](Context&, const std::vector<std::string>& a) {
        if (a.size() != 1)
            throw Failure("usage: wait-for fishing-can-tap right-fish|wrong-fish|asking-pelican|shown-fish");
        return FishingTarget(a[0]).has_value();
    });
}

[[maybe_unused]] const bool Registered = AddGameTargets("fishing", &RegisterFishingTargets);

} // namespace Drive
