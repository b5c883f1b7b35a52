/*
 * Keeps the arguments, the launch link and the link event in one state built on first use, which
 * the getters hand out by reference. A registered reset clears the link and the event but leaves
 * the arguments.
 */
#include "engine/platform/CommandLine.h"

#include "engine/core/StaticReset.h"

namespace Engine {

namespace {
struct State {
    std::vector<std::string> Arguments;
    std::string LaunchUrl;
    Event<const std::string&> LinkActivated;
};
State& TheState() {
    static State state;
    return state;
}
// The comma expression yields true, so initialising this constant is what runs the registration.
const bool ResetRegistered = (StaticReset::Register("CommandLine",
                                                    [] {
                                                        TheState().LaunchUrl.clear();
                                                        TheState().LinkActivated.Clear();
                                                    }),
                              true);
} // namespace

const std::vector<std::string>& CommandLine::Arguments() { return TheState().Arguments; }

void CommandLine::SetArguments(int argc, const char* const* argv) {
    std::vector<std::string> arguments;
    // A null entry becomes an empty string, so the arguments after it keep their index.
    for (int i = 0; i < argc; ++i)
        arguments.emplace_back(argv[i] ? argv[i] : "");
    SetArguments(std::move(arguments));
}

void CommandLine::SetArguments(std::vector<std::string> arguments) {
    // The vector object stays the same, so a reference from Arguments() sees the new list.
    TheState().Arguments = std::move(arguments);
}

const std::string& CommandLine::LaunchUrl() { return TheState().LaunchUrl; }
void CommandLine::SetLaunchUrl(std::string url) { TheState().LaunchUrl = std::move(url); }
Event<const std::string&>& CommandLine::LinkActivated() { return TheState().LinkActivated; }

} // namespace Engine
