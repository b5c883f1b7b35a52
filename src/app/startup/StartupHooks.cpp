/*
 * Keeps two tables of callables keyed by step name, one for routines and one for plain actions;
 * Register and RegisterAction fill them, Run and Do look them up. The whole process shares both
 * tables, so a registration lasts until it is replaced or Clear empties them.
 */
#include "app/startup/StartupHooks.h"

#include "engine/core/StaticReset.h"

#include <map>

namespace Client::App {

namespace {
// The map is built on the first call, so a static initialiser in another source file can register
// a step whatever the initialisation order.
std::map<std::string, std::function<Tech::Flow::Routine()>, std::less<>>& Steps() {
    static std::map<std::string, std::function<Tech::Flow::Routine()>, std::less<>> steps;
    return steps;
}
std::map<std::string, std::function<void()>, std::less<>>& Actions() {
    static std::map<std::string, std::function<void()>, std::less<>> actions;
    return actions;
}
Tech::Flow::Routine Nothing() { co_return; }
} // namespace

void StartupHooks::Register(std::string_view step, std::function<Tech::Flow::Routine()> routine) {
    // Registering a step again replaces its earlier routine.
    Steps()[std::string(step)] = std::move(routine);
}

void StartupHooks::RegisterAction(std::string_view step, std::function<void()> action) {
    Actions()[std::string(step)] = std::move(action);
}

bool StartupHooks::Has(std::string_view step) {
    return Steps().find(step) != Steps().end() || Actions().find(step) != Actions().end();
}

void StartupHooks::Do(std::string_view step) {
    auto found = Actions().find(step);
    if (found != Actions().end() && found->second)
        found->second();
}

Tech::Flow::Routine StartupHooks::Run(std::string step) {
    auto found = Steps().find(step);
    if (found == Steps().end() || !found->second)
        return Nothing();
    return found->second();
}

void StartupHooks::Clear() {
    Steps().clear();
    Actions().clear();
    StartupScreens::Install(nullptr);
}

} // namespace Client::App
