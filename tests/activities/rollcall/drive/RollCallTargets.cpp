#include "support/drive/Driver.h"

#include "activities/ActivityManager.h"
#include "activities/ActivitySequence.h"
#include "activities/rollcall/RollCallActivity.h"

#include "app/widgets/TeacherDashboardButton.h"
#include "layouts/RollCallRobotTalkRaceAndShop.h"

#include "services/accounts/ClassroomService.h"
#include "services/accounts/Fernwick.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <string>
#include <vector>

namespace Drive {

namespace {

using namespace Client::Activities::RollCall;
namespace Models = Orvane::Wrenfold::Classroom::API::Models::Shared;

/// A class of the script's children, which keeps the lessons posted to its history.
class ScriptClass : public Tech::Fernwick::IClassStore {
public:
    explicit ScriptClass(const std::vector<std::string>& children) : IClassStore("ScriptClass") {
        _class.Name = "Our Class";
        _class.Id = Models::Guid::New();
        // "NAME:ENGLISH" gives both forms of a child's name; a plain name is both.
        for (const auto& child : children) {
            Models::Student student;
            student.Id = Models::Guid::New();
            const auto colon = child.find(':');
            student.Name = child.substr(0, colon);
            student.EnglishName = colon == std::string::npos ? child : child.substr(colon + 1);
            _enrollment.push_back(std::move(student));
        }
    }
    Tech::Flow::Routine Initialise() override { co_return; }
    Tech::Flow::Routine UpdateCourse(Models::Guid courseId) override {
        _class.CourseId = courseId;
        co_return;
    }
    Tech::Flow::Routine PostHistory(Models::HistoricalLessonComplex entry) override {
        Posted.push_back(std::move(entry));
        co_return;
    }
    Engine::Ref<Tech::Flow::Future<
        Orvane::Wrenfold::API::Models::Shared::APIResultModel<Models::HistoricalLessonComplex>>>
    GetHistoryEntry(Models::Guid) override {
        auto future = NewFuture<
            Orvane::Wrenfold::API::Models::Shared::APIResultModel<Models::HistoricalLessonComplex>>();
        future->Delete();
        return future;
    }
    std::vector<Models::HistoricalLessonComplex> Posted;
};

Engine::Weak<ScriptClass>& TheClass() {
    static Engine::Weak<ScriptClass> script;
    return script;
}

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
    // `rollcall-class NAME...`: the selected class is one of these children from now on, each
    // "NAME" or "NAME:ENGLISH NAME" (no spaces; "_" stands for one).
    Commands::Register("rollcall-class", [](Context&, const std::vector<std::string>& a) {
        auto* service = Tech::Fernwick::Fernwick::ClassroomService();
        if (a.empty() || !service)
            throw Failure("usage: rollcall-class NAME..., with the classroom's account service running");
        std::vector<std::string> children;
        for (auto name : a) {
            std::replace(name.begin(), name.end(), '_', ' ');
            children.push_back(name);
        }
        auto script = Engine::New<ScriptClass>(children);
        TheClass() = Engine::Weak<ScriptClass>(script.Get());
        service->SelectedClass = script;
    });
    // `rollcall-posted PRESENT ABSENT`: the last lesson posted to the script's class has a roll
    // of that many children present and absent.
    Commands::RegisterCondition("rollcall-posted", [](Context&, const std::vector<std::string>& a) {
        if (a.size() != 2)
            throw Failure("usage: wait-for rollcall-posted PRESENT ABSENT");
        auto* script = TheClass().Get();
        if (!script || script->Posted.empty())
            return false;
        int present = 0, absent = 0;
        for (const auto& record : script->Posted.back().Roll)
            (record.Status == Models::RollCallStatus::Present ? present : absent) += 1;
        return present == std::stoi(a[0]) && absent == std::stoi(a[1]);
    });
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
