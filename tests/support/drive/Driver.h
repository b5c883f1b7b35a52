#pragma once

#include <glm/vec2.hpp>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine::UI {
class RectTransform;
}

namespace Drive {

/// What the driver was started with.
struct Options {
    std::string Edition = "home";
    std::optional<uint64_t> Seed;
    std::filesystem::path Shots;
    std::filesystem::path Stats;
    /// One line a frame (`--frames FILE`): its figures and the times of its parts.
    std::filesystem::path FrameLog;
    std::filesystem::path Script;
    double Step = 1.0 / 60.0;
    /// Multiplies every `mash` of the script: the long random runs play the scripts CI plays
    /// briefly.
    double MashScale = 1.0;
    bool Headless = false;
    bool Draw = false;
    bool KeepStorage = false;
    /// A storage folder of the script's own, kept after the run, so a later run can start
    /// where this one ended (a second launch): `--storage DIR` starts from what it holds,
    /// `--fresh-storage DIR` empties it first, so a first launch never starts from what a
    /// failed run left there.
    std::filesystem::path Storage;
    bool FreshStorage = false;
    /// The window's size in pixels (`--window 1394x784` for 16:9); 1152 x 784 without it.
    int WindowWidth = 1152;
    int WindowHeight = 784;
    /// A link the application is opened with, as the desktop passes it: an argument.
    std::string Link;
    /// The audio library's output drivers to try (`--sound-drivers LIST`): the sound then goes
    /// to the machine's device as the application's does, and `bogus` names none at all.
    /// Without it the sound runs silent, for the driver plays without a sound card.
    std::string SoundDrivers;
    /// The account service's address names a port on this machine that takes every request and
    /// never answers (`--stalled-service`): a service behind a stalled network, from the start.
    bool StalledService = false;
};

/// A failed command; the driver names the script line and saves a picture.
class Failure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The state that commands work on.
class Context {
public:
    explicit Context(Options options) : _options(std::move(options)) {}
    const Options& GetOptions() const { return _options; }

    /// Runs one frame of the application, then fails if it logged an error.
    void Frame();
    /// Runs frames for this long of application time.
    void Wait(double seconds);
    /// Runs frames until `done` answers true, failing with `what` once `seconds` have passed.
    void WaitUntil(const std::function<bool()>& done, double seconds, std::string_view what);
    /// Presses and releases at a point (pixels from the bottom left) through the input path.
    void Tap(glm::vec2 point);
    void Drag(glm::vec2 from, glm::vec2 to, double seconds);
    /// Draws a frame and saves it as NAME.png in the shots folder; false when nothing can draw.
    /// With `varied` it fails when one colour covers most of the picture (a screen left white
    /// or black), with or without a shots folder.
    bool Shot(std::string_view name, bool varied = false);
    /// More of the picture than this in one colour is a plain picture (a floor seen from above
    /// fills four fifths).
    static constexpr double PlainPictureShare = 0.95;
    /// Where a named target is, from the registered resolvers; none when none knows it.
    std::optional<glm::vec2> Locate(std::string_view name);
    /// A point from arguments: two numbers, or one target name.
    glm::vec2 Point(const std::vector<std::string>& args, size_t at);

    /// The script file being run and the line, for messages.
    std::string Where() const;
    void SetWhere(std::filesystem::path file, int line);
    /// Error lines logged since the last check.
    std::vector<std::string>& Errors() { return _errors; }
    /// Parts of error lines the script expects: each lets one such line through, once.
    std::vector<std::string>& ExpectedErrors() { return _expectedErrors; }

private:
    Options _options;
    std::filesystem::path _file;
    int _line = 0;
    std::vector<std::string> _errors;
    std::vector<std::string> _expectedErrors;
};

using Command = std::function<void(Context&, const std::vector<std::string>& args)>;
/// A named test of the running application's state, for `wait-for` and `expect`.
using Condition = std::function<bool(Context&, const std::vector<std::string>& args)>;
using Resolver = std::function<std::optional<glm::vec2>(std::string_view name)>;
using StartUp = std::function<void(const Options&)>;

/// Commands by name: the driver registers the engine's own (wait, tap, drag, type, key, shot,
/// include, mash, quit); the application's test support adds area, activity, expect, say...
class Commands {
public:
    static void Register(std::string name, Command command);
    static const Command* Find(std::string_view name);
    /// Conditions by name: the engine's own are `object PATH` (an active object) and `scene NAME`
    /// (a loaded scene); `wait-for NAME ARGS... [SECONDS]` and `expect NAME ARGS...` use them.
    static void RegisterCondition(std::string name, Condition condition);
    /// Resolvers turn a target name into a point on screen (the canvas knows its buttons).
    static void AddResolver(Resolver resolver);
    static const std::vector<Resolver>& Resolvers();
    /// What starts the application under test once the engine is up; none runs an empty world.
    static void SetStartUp(StartUp startUp);
    static const StartUp& GetStartUp();
    /// Work that must be finished before each step, as the asset decoding is, so that a wait
    /// counted in game time never runs out while a thread of the machine is slow.
    static void AddBeforeStep(std::function<void()> work);
    static const std::vector<std::function<void()>>& BeforeSteps();
};

/// A game's own tap targets, conditions and commands live in its test folder
/// (tests/activities/<game>/drive/*.cpp, built into the driver by being there) and announce
/// themselves from a static initialiser: `const bool registered = Drive::AddGameTargets("fishing",
/// &RegisterFishingTargets);`. The driver runs them once, by game name, before any script.
bool AddGameTargets(std::string game, void (*registers)());
void RegisterGameTargets();

/// Where a tap lands on the middle of the rectangle: through the event camera of the root
/// canvas that holds it, or as an overlay where none does.
glm::vec2 ScreenCentre(const Engine::UI::RectTransform& rect);

/// Random taps and drags for `seconds` of game time (the script's `mash`, before `--mash-scale`),
/// each mash of a run from its own seed; it stops early once `pressWhile` answers false, or
/// once the taps quit the application. Answers the game time it pressed for, after the scale.
double Mash(Context& context, double seconds, const std::function<bool()>& pressWhile = {});

/// A whole number given to a script's command or condition; anything else fails the line.
int ScriptInteger(const std::string& text);

/// Splits a script line into words; "double quotes" keep spaces, # starts a comment.
std::vector<std::string> SplitLine(std::string_view line);

/// Runs a script file; throws Failure naming the line.
void RunScript(Context& context, const std::filesystem::path& file, int depth = 0);

/// The whole driver: options, the engine, the script, the statistics. Returns the exit code.
int Main(int argc, char** argv);

} // namespace Drive
