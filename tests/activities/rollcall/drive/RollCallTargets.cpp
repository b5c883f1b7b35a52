#include "support/drive/Driver.h"

#include "activities/ActivityManager.h"
#include "activities/ActivitySequence.h"
#include "activities/rollcall/RollCallActivity.h"

#include "app/widgets/TeacherDashboardButton.h"
#include "layouts/RollCallRobotTalkRaceAndShop.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"

#include <string>

namespace Drive {

namespace {

using namespace Client::Activities::RollCall;

RollCallActivity* Game() {
    if (!Client::Activities::ActivityManager::IsInitialised())
        return nullptr;
    auto sequence = Client::Activities::ActivityManager::Instance().Current.Lock();
    return sequence ? dynamic_cast<RollCallActivity*>(sequence->MainLoop.Get()) : nullptr;
}

std::optional<glm::vec2> CentreOf(Engine::SceneObject* object) {
    auto* rect =
        object && object->ActiveInHierarchy() ? object->GetComponent<Engine::UI::RectTransform>() : nullptr;
    return rect ? std::optional<glm::vec2>(ScreenCentre(*rect)) : std::nullopt;
}

/// `rollcall:card:N`: the Nth card of the roll; `rollcall:here`: the headcount's card;
/// `rollcall:done`: the button that ends it.
std::optional<glm::vec2> Target(std::string_view name) {
    if (!name.starts_with("rollcall:"))
        return std::nullopt;
    auto* game = Game();
    if (!game || !game->ActivityScene || !game->ActivityScene->IsSceneReady())
        return std::nullopt;
    const auto part = name.substr(9);
    if (part == "done")
        return CentreOf(&game->ActivityScene->SceneLayout().DoneButton->Owner());
    const auto& cards = game->Cards();
    if (part == "here")
        return !cards.empty() && !cards[0]->Child() ? CentreOf(&cards[0]->SceneNode()) : std::nullopt;
    if (part.starts_with("card:")) {
        const auto index = std::stoul(std::string(part.substr(5)));
        return index >= 1 && index <= cards.size() ? CentreOf(&cards[index - 1]->SceneNode()) : std::nullopt;
    }
    return std::nullopt;
}

} // namespace

/// Targets and conditions of the roll call.
void RegisterRollCallTargets() {
    Commands::AddResolver(&Target);
    // `rollcall ready`: the roll takes answers; `rollcall count N`: N are here; `rollcall cards
    // N`: the roll shows N cards; `rollcall heads`: it counts heads (the class lists no children).
    Commands::RegisterCondition("rollcall", [](Context&, const std::vector<std::string>& a) {
        const char* usage = "usage: wait-for rollcall ready|count N|cards N|heads";
        if (a.empty())
            throw Failure(usage);
        auto* game = Game();
        if (!game)
            return false;
        if (a[0] == "ready" && a.size() == 1)
            return game->Ready();
        if (a[0] == "count" && a.size() == 2)
            return game->Count() == std::stoi(a[1]);
        if (a[0] == "cards" && a.size() == 2)
            return game->Cards().size() == std::stoul(a[1]);
        if (a[0] == "heads" && a.size() == 1)
            return game->CountsHeads();
        throw Failure(usage);
    });
}

namespace {
[[maybe_unused]] const bool Registered = AddGameTargets("rollcall", &RegisterRollCallTargets);
} // namespace

} // namespace Drive
