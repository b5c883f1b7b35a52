#include "support/drive/Driver.h"
#include "support/drive/Stats.h"

#include "engine/core/Clock.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/platform/Screen.h"
#include "engine/platform/System.h"
#include "engine/render/FrameDrawer.h"
#include "engine/render/LightmapSettings.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventCamera.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <random>
#include <utility>

namespace Drive {

namespace {

struct Registry {
    std::map<std::string, Command, std::less<>> Commands;
    std::map<std::string, Condition, std::less<>> Conditions;
    std::vector<Resolver> Resolvers;
    StartUp Start;
    std::vector<std::function<void()>> BeforeSteps;
};

/// The game times that `stopwatch` noted, by name.
std::map<std::string, double, std::less<>>& Stopwatches() {
    static std::map<std::string, double, std::less<>> started;
    return started;
}

double Number(const std::vector<std::string>& args, size_t at, const char* what) {
    if (at >= args.size())
        throw Failure(std::string("missing ") + what);
    try {
        size_t used = 0;
        double value = std::stod(args[at], &used);
        if (used != args[at].size())
            throw std::invalid_argument(args[at]);
        return value;
    } catch (const std::exception&) {
        throw Failure(std::string(what) + " must be a number, not \"" + args[at] + "\"");
    }
}

void NeedArgs(const std::vector<std::string>& args, size_t count, const char* usage) {
    if (args.size() != count)
        throw Failure(std::string("usage: ") + usage);
}

Engine::KeyCode KeyByName(const std::string& name) {
    using Engine::KeyCode;
    static const std::map<std::string, KeyCode> named = {
        {"return", KeyCode::Return},       {"enter", KeyCode::Return},   {"escape", KeyCode::Escape},
        {"backspace", KeyCode::Backspace}, {"tab", KeyCode::Tab},        {"space", KeyCode::Space},
        {"up", KeyCode::UpArrow},          {"down", KeyCode::DownArrow}, {"left", KeyCode::LeftArrow},
        {"right", KeyCode::RightArrow},    {"delete", KeyCode::Delete},
    };
    if (auto it = named.find(name); it != named.end())
        return it->second;
    if (name.size() >= 2 && name.size() <= 3 && name[0] == 'f') {
        int number = 0;
        for (size_t i = 1; i < name.size() && name[i] >= '0' && name[i] <= '9'; ++i)
            number = number * 10 + (name[i] - '0');
        if (number >= 1 && number <= 12 && std::to_string(number) == name.substr(1))
            return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + number - 1);
    }
    if (name.size() == 1 && ((name[0] >= 'a' && name[0] <= 'z') || (name[0] >= '0' && name[0] <= '9')))
        return static_cast<KeyCode>(name[0]);
    throw Failure("unknown key \"" + name + "\"");
}

void RegisterBuiltIns(Registry& r) {
    r.Commands["wait"] = [](Context& c, const std::vector<std::string>& a) {
        NeedArgs(a, 1, "wait SECONDS");
        c.Wait(Number(a, 0, "the time"));
    };
    r.Commands["wait-frames"] = [](Context& c, const std::vector<std::string>& a) {
        NeedArgs(a, 1, "wait-frames COUNT");
        for (int i = 0, n = static_cast<int>(Number(a, 0, "the count")); i < n; ++i)
            c.Frame();
    };
    r.Commands["tap"] = [](Context& c, const std::vector<std::string>& a) { c.Tap(c.Point(a, 0)); };
    r.Commands["drag"] = [](Context& c, const std::vector<std::string>& a) {
        if (a.size() < 4)
            throw Failure("usage: drag X1 Y1 X2 Y2 [SECONDS]");
        double seconds = a.size() > 4 ? Number(a, 4, "the time") : 0.3;
        c.Drag({Number(a, 0, "x"), Number(a, 1, "y")}, {Number(a, 2, "x"), Number(a, 3, "y")}, seconds);
    };
    r.Commands["type"] = [](Context& c, const std::vector<std::string>& a) {
        NeedArgs(a, 1, "type \"TEXT\"");
        Engine::Input::QueueText(a[0]);
        c.Frame();
    };
    r.Commands["key"] = [](Context& c, const std::vector<std::string>& a) {
        NeedArgs(a, 1, "key NAME");
        Engine::KeyCode key = KeyByName(a[0]);
        Engine::Input::QueueKey(key, true);
        Engine::Input::QueueKey(key, false);
        c.Frame();
        c.Frame();
    };
    // `shot NAME [varied]`: a picture of the screen; `varied` fails when it is nearly one colour.
    r.Commands["shot"] = [](Context& c, const std::vector<std::string>& a) {
        if (a.empty() || a.size() > 2 || (a.size() == 2 && a[1] != "varied"))
            throw Failure("usage: shot NAME [varied]");
        c.Shot(a[0], a.size() == 2);
    };
    // `calls [LABEL]`: draws the next frame and prints each of its calls (clears, discards,
    // draws and copies) with its target, viewport, program, blending, triangles and the share
    // of the viewport it covers, to find what a screen fills for nothing.
    r.Commands["calls"] = [](Context& c, const std::vector<std::string>& a) {
        if (a.size() > 1)
            throw Failure("usage: calls [LABEL]");
        std::vector<Engine::RecordedCall> calls;
        Engine::FrameDrawer::Instance().RecordNextFrame(
            [&calls](std::vector<Engine::RecordedCall> recorded) { calls = std::move(recorded); });
        Engine::Application::CaptureNextFrame();
        c.Frame();
        (void)Engine::Application::TakeCapture();
        Engine::FrameDrawer::Instance().RecordNextFrame(nullptr);
        std::printf("calls%s%s: %zu\n", a.empty() ? "" : " of ", a.empty() ? "" : a[0].c_str(), calls.size());
        for (const auto& call : calls)
            std::printf("  %s\n", call.Describe().c_str());
    };
    r.Commands["focus"] = [](Context& c, const std::vector<std::string>& a) {
        NeedArgs(a, 1, "focus on|off");
        Engine::Application::NotifyFocus(a[0] == "on");
        c.Frame();
    };
    r.Commands["pause"] = [](Context& c, const std::vector<std::string>& a) {
        NeedArgs(a, 1, "pause on|off");
        Engine::Application::NotifyPause(a[0] == "on");
        c.Frame();
    };
    r.Commands["quit"] = [](Context& c, const std::vector<std::string>& a) {
        NeedArgs(a, 0, "quit");
        Engine::Application::Quit();
    };
    // `expect-error TEXT...`: the next error line holding the text is what the script tests
    // for, not a failure; `wait-for expected-errors` until every such line was logged.
    r.Commands["expect-error"] = [](Context& c, const std::vector<std::string>& a) {
        if (a.empty())
            throw Failure("usage: expect-error TEXT...");
        std::string text;
        for (const auto& word : a)
            text += (text.empty() ? "" : " ") + word;
        c.ExpectedErrors().push_back(text);
    };
    r.Conditions["expected-errors"] = [](Context& c, const std::vector<std::string>&) {
        return c.ExpectedErrors().empty();
    };
    r.Conditions["object"] = [](Context&, const std::vector<std::string>& a) {
        NeedArgs(a, 1, "object PATH");
        return Engine::SceneManager::FindObject(a[0]) != nullptr;
    };
    // `usable PATH`: the control at the path can be pressed now.
    r.Conditions["usable"] = [](Context&, const std::vector<std::string>& a) {
        NeedArgs(a, 1, "usable PATH");
        auto* object = Engine::SceneManager::FindObject(a[0]);
        auto* control = object ? object->GetComponent<Engine::UI::Selectable>() : nullptr;
        return control && object->ActiveInHierarchy() && control->IsInteractable();
    };
    r.Conditions["object-gone"] = [](Context&, const std::vector<std::string>& a) {
        NeedArgs(a, 1, "object-gone PATH");
        auto* object = Engine::SceneManager::FindObject(a[0]);
        return object == nullptr || !object->ActiveInHierarchy();
    };
    // `fills-screen PATH`: the rectangle at the path covers the whole of its screen's canvas,
    // whatever the screen's shape.
    r.Conditions["fills-screen"] = [](Context&, const std::vector<std::string>& a) {
        NeedArgs(a, 1, "fills-screen PATH");
        auto* object = Engine::SceneManager::FindObject(a[0]);
        auto* rect = object ? object->GetComponent<Engine::UI::RectTransform>() : nullptr;
        auto* canvas = object ? object->GetComponentInParent<Engine::UI::Canvas>() : nullptr;
        auto* screen = canvas ? canvas->RootCanvas().GetComponent<Engine::UI::RectTransform>() : nullptr;
        if (!rect)
            throw Failure("no rectangle at " + a[0]);
        if (!screen)
            throw Failure(a[0] + " is on no canvas");
        if (!object->ActiveInHierarchy())
            return false;
        auto inner = rect->GetWorldCorners(), outer = screen->GetWorldCorners();
        // Corners run from the lower left, clockwise; a hundredth of a unit is rounding.
        const float slack = 0.01f;
        return inner[0].x <= outer[0].x + slack && inner[0].y <= outer[0].y + slack &&
               inner[2].x >= outer[2].x - slack && inner[2].y >= outer[2].y - slack;
    };
    // `lightmaps N`: the lightmap table in use holds N baked pictures.
    r.Conditions["lightmaps"] = [](Context&, const std::vector<std::string>& a) {
        NeedArgs(a, 1, "lightmaps N");
        size_t baked = 0;
        for (const auto& entry : Engine::LightmapSettings::Lightmaps())
            baked += entry.lightmapColor ? 1 : 0;
        return baked == size_t(std::stoul(a[0]));
    };
    // `message WORDS`: a message window the application showed holds the words.
    r.Conditions["message"] = [](Context&, const std::vector<std::string>& a) {
        std::string wanted;
        for (const auto& word : a)
            wanted += (wanted.empty() ? "" : " ") + word;
        for (const auto& shown : Engine::SystemServices::Current().ShownMessages())
            if (shown.find(wanted) != std::string::npos)
                return true;
        return false;
    };
    r.Conditions["scene"] = [](Context&, const std::vector<std::string>& a) {
        NeedArgs(a, 1, "scene NAME");
        return Engine::SceneManager::FindScene(a[0]) != nullptr;
    };
    auto condition = [&r](const std::vector<std::string>& a) -> const Condition& {
        if (a.empty())
            throw Failure("name a condition");
        auto it = r.Conditions.find(a[0]);
        if (it == r.Conditions.end())
            throw Failure("unknown condition \"" + a[0] + "\"");
        return it->second;
    };
    r.Commands["wait-for"] = [condition](Context& c, const std::vector<std::string>& a) {
        const Condition& test = condition(a);
        std::vector<std::string> args(a.begin() + 1, a.end());
        double seconds = 10.0;
        if (!args.empty()) {
            try {
                size_t used = 0;
                double value = std::stod(args.back(), &used);
                if (used == args.back().size()) {
                    seconds = value;
                    args.pop_back();
                }
            } catch (const std::exception&) {
            }
        }
        std::string what = a[0];
        for (const auto& arg : args)
            what += " " + arg;
        c.WaitUntil([&] { return test(c, args); }, seconds, what);
    };
    r.Commands["expect"] = [condition](Context& c, const std::vector<std::string>& a) {
        const Condition& test = condition(a);
        std::vector<std::string> args(a.begin() + 1, a.end());
        if (!test(c, args)) {
            std::string what = a[0];
            for (const auto& arg : args)
                what += " " + arg;
            throw Failure("expected " + what);
        }
    };
    // `mark NAME`: the statistics note the wall-clock time since the start under NAME.
    r.Commands["mark"] = [](Context&, const std::vector<std::string>& a) {
        NeedArgs(a, 1, "mark NAME");
        Stats::Mark(a[0]);
    };
    // `stopwatch NAME`: notes the game's time under NAME; `expect-stopwatch NAME MIN MAX`: the
    // game seconds since then lie between MIN and MAX, and are printed. Right after a
    // `wait-for`, that is how long after the start the awaited thing happened, to a frame.
    r.Commands["stopwatch"] = [](Context&, const std::vector<std::string>& a) {
        NeedArgs(a, 1, "stopwatch NAME");
        Stopwatches()[a[0]] = Engine::Time::TimeSinceStart();
    };
    r.Commands["expect-stopwatch"] = [](Context&, const std::vector<std::string>& a) {
        NeedArgs(a, 3, "expect-stopwatch NAME MIN MAX");
        auto started = Stopwatches().find(a[0]);
        if (started == Stopwatches().end())
            throw Failure("no stopwatch " + a[0] + " was started");
        const double seconds = Engine::Time::TimeSinceStart() - started->second;
        std::printf("stopwatch %s: %.3f s\n", a[0].c_str(), seconds);
        if (seconds < Number(a, 1, "the least time") || seconds > Number(a, 2, "the most time"))
            throw Failure("stopwatch " + a[0] + " read " + std::to_string(seconds) + " s, not " + a[1] +
                          " to " + a[2] + " s");
    };
    // `drawn-work mark`, then `drawn-work none`: fails when a frame drawn in between linked a
    // program or drew one with a state for the first time, work that a frame prepared under a
    // cover should have done (the rasteriser makes its code for each such kind of draw).
    r.Commands["drawn-work"] = [](Context&, const std::vector<std::string>& a) {
        static Engine::DeviceWork marked;
        NeedArgs(a, 1, "drawn-work mark|none");
        if (a[0] == "mark") {
            marked = Stats::DrawnWork();
            return;
        }
        if (a[0] != "none")
            throw Failure("usage: drawn-work mark|none");
        const Engine::DeviceWork made = Stats::DrawnWork().Since(marked);
        if (made.programsLinked != 0 || made.statesFirstDrawn != 0)
            throw Failure("drawn frames linked " + std::to_string(made.programsLinked) +
                          " programs and drew " + std::to_string(made.statesFirstDrawn) +
                          " for the first time with a state since the mark");
    };
    // `stats-reset`: the frame percentiles describe only what follows.
    r.Commands["stats-reset"] = [](Context&, const std::vector<std::string>&) { Stats::ResetFrames(); };
    // `stats on|off`: whether the frames that follow are counted in the frame percentiles.
    r.Commands["stats"] = [](Context&, const std::vector<std::string>& a) {
        NeedArgs(a, 1, "stats on|off");
        if (a[0] != "on" && a[0] != "off")
            throw Failure("usage: stats on|off");
        Stats::SetCounting(a[0] == "on");
    };
    r.Commands["mash"] = [](Context& c, const std::vector<std::string>& a) {
        NeedArgs(a, 1, "mash SECONDS");
        // What the long random runs count as played: once the taps quit the application, the
        // rest of this mash and every later one press nothing.
        static double played = 0.0;
        static bool told = false;
        played += Mash(c, Number(a, 0, "the time"));
        if (Engine::Application::IsQuitting() && !std::exchange(told, true))
            std::printf("mash: the taps quit the application after %.1f s of random play\n", played);
    };
}

Registry& TheRegistry() {
    static Registry* registry = [] {
        auto* made = new Registry();
        RegisterBuiltIns(*made);
        return made;
    }();
    return *registry;
}

} // namespace

int ScriptInteger(const std::string& text) {
    try {
        return std::stoi(text);
    } catch (const std::exception&) {
        throw Failure("\"" + text + "\" is not a number");
    }
}

double Mash(Context& c, double seconds, const std::function<bool()>& pressWhile) {
    seconds *= c.GetOptions().MashScale;
    // Each mash of a run plays taps of its own: the first from the run's seed as it is, each
    // later one from the seed mixed with its number, so that a script's segments differ.
    static uint64_t played = 0;
    uint64_t seed = Engine::RandomSeed::Get();
    if (played++ > 0) {
        seed += played * 0x9E3779B97F4A7C15ull;
        seed = (seed ^ (seed >> 30)) * 0xBF58476D1CE4E5B9ull;
        seed = (seed ^ (seed >> 27)) * 0x94D049BB133111EBull;
        seed ^= seed >> 31;
    }
    std::mt19937_64 random(seed);
    std::uniform_real_distribution<float> x(0.0f, static_cast<float>(Engine::Screen::Width() - 1));
    std::uniform_real_distribution<float> y(0.0f, static_cast<float>(Engine::Screen::Height() - 1));
    std::uniform_real_distribution<double> chance(0.0, 1.0);
    double step = c.GetOptions().Step;
    double spent = 0.0;
    while (spent < seconds) {
        if (Engine::Application::IsQuitting() || (pressWhile && !pressWhile()))
            return spent;
        glm::vec2 from(x(random), y(random));
        if (chance(random) < 0.7) {
            c.Tap(from);
            spent += 2 * step;
        } else {
            double duration = 0.1 + chance(random) * 0.5;
            c.Drag(from, {x(random), y(random)}, duration);
            spent += duration + 2 * step;
        }
    }
    return spent;
}

void Commands::Register(std::string name, Command command) {
    TheRegistry().Commands[std::move(name)] = std::move(command);
}

const Command* Commands::Find(std::string_view name) {
    auto& commands = TheRegistry().Commands;
    auto it = commands.find(name);
    return it == commands.end() ? nullptr : &it->second;
}

void Commands::RegisterCondition(std::string name, Condition condition) {
    TheRegistry().Conditions[std::move(name)] = std::move(condition);
}

namespace {
std::vector<std::pair<std::string, void (*)()>>& GameTargets() {
    static std::vector<std::pair<std::string, void (*)()>> games;
    return games;
}
} // namespace

bool AddGameTargets(std::string game, void (*registers)()) {
    GameTargets().emplace_back(std::move(game), registers);
    return true;
}

void RegisterGameTargets() {
    auto games = GameTargets();
    std::ranges::sort(games, {}, &std::pair<std::string, void (*)()>::first);
    for (const auto& [game, registers] : games)
        registers();
}

void Commands::AddResolver(Resolver resolver) { TheRegistry().Resolvers.push_back(std::move(resolver)); }
const std::vector<Resolver>& Commands::Resolvers() { return TheRegistry().Resolvers; }
void Commands::SetStartUp(StartUp startUp) { TheRegistry().Start = std::move(startUp); }
const StartUp& Commands::GetStartUp() { return TheRegistry().Start; }
void Commands::AddBeforeStep(std::function<void()> work) {
    TheRegistry().BeforeSteps.push_back(std::move(work));
}
const std::vector<std::function<void()>>& Commands::BeforeSteps() { return TheRegistry().BeforeSteps; }

glm::vec2 ScreenCentre(const Engine::UI::RectTransform& rect) {
    auto corners = rect.GetWorldCorners();
    glm::vec3 centre = (corners[0] + corners[2]) * 0.5f;
    const Engine::UI::EventCamera* camera = nullptr;
    for (Engine::UI::Canvas* canvas : Engine::UI::Canvas::RootCanvases())
        if (rect.Owner().IsChildOf(canvas->Owner()))
            camera = canvas->EventCameraOrNull();
    return Engine::UI::WorldToScreenPoint(centre, camera);
}

} // namespace Drive
