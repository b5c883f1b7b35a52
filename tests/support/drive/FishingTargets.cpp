#include "support/drive/FishingTargets.h"

#include "support/drive/Driver.h"

#include "activities/ActivityManager.h"
#include "activities/ActivitySequence.h"
#include "activities/fishing/FishBase.h"
#include "activities/fishing/FishManager.h"
#include "activities/fishing/FishingActivity.h"
#include "activities/fishing/Pelican.h"
#include "activities/fishing/PelicanManager.h"

#include "framework/scene/GameCanvas.h"

#include "engine/core/Enum.h"
#include "engine/render/Camera.h"

namespace Drive {

namespace {

using Client::Activities::Fishing::FishingActivity;

FishingActivity* CurrentFishing() {
    if (!Client::Activities::ActivityManager::IsInitialised())
        return nullptr;
    auto sequence = Client::Activities::ActivityManager::Instance().Current.Lock();
    return sequence ? dynamic_cast<FishingActivity*>(sequence->MainLoop.Get()) : nullptr;
}

std::optional<glm::vec2> OnScreen(glm::vec3 world) {
    auto* camera = Tech::Vexel::GameCanvas::MainCamera();
    if (!camera)
        return std::nullopt;
    glm::vec3 screen = camera->WorldToScreenPoint(world);
    return glm::vec2(screen.x, screen.y);
}

} // namespace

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
    // "right-fish" and "wrong-fish": a tappable fish that does or does not carry the asking
    // pelican's word; "asking-pelican": the pelican that asks now.
    Commands::AddResolver([](std::string_view name) -> std::optional<glm::vec2> {
        if (name != "right-fish" && name != "wrong-fish" && name != "asking-pelican")
            return std::nullopt;
        auto* game = CurrentFishing();
        if (!game || !game->GetPelicanManager())
            return std::nullopt;
        auto pelican = game->GetPelicanManager()->CurrentPelican();
        if (!pelican)
            return std::nullopt;
        if (name == "asking-pelican")
            return OnScreen(pelican->Position() + glm::vec3(0, 0.9f, 0));
        const bool right = name == "right-fish";
        for (const auto& fish : game->GetFishManager()->GetAllFish())
            if (fish->IsTapable() && !fish->IsSpecialFish() && pelican->IsCorrect(*fish) == right)
                return OnScreen(fish->Position() + glm::vec3(0, 0.4f, 0));
        return std::nullopt;
    });
}

} // namespace Drive
