/*
 * Plays a script against the engine's application loop and turns the outcome into an exit code.
 * Main reads the options, prepares storage and logging, starts the engine and hands the script to
 * RunScript, which splits each line into words and calls the command registered under the first
 * one. Commands work through Context, whose waits, taps, drags and pictures all advance the
 * application through Context::Frame. Logged errors travel from the diagnostics sink into the
 * context's list, and Frame turns an unexpected one into a Failure that unwinds to Main. The
 * storage root and the sink are set before the application starts, and the sink is dropped after
 * it stops.
 */
#include "support/drive/Driver.h"

#include "engine/assets/AssetStore.h"
#include "engine/assets/ImageCodec.h"
#include "engine/core/Clock.h"
#include "engine/core/Diagnostics.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/platform/CommandLine.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Storage.h"
#include "engine/platform/System.h"
#include "engine/render/FrameDrawer.h"
#include "engine/render/RenderAssets.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/UIComponents.h"
#include "support/drive/Stats.h"

#include <dlfcn.h>
#include <link.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>
#include <unistd.h>
#include <unordered_map>
#include <vector>

namespace Drive {

namespace fs = std::filesystem;

void Context::Frame() {
    // Outside a running application this does nothing at all: no step, no statistics and no look
    // at the logged errors, so callers that loop over frames must notice quitting themselves.
    if (!Engine::Application::IsRunning() || Engine::Application::IsQuitting())
        return;
    // Decoding finishes before each step, so a load takes the same number of frames however
    // busy the machine is: a run repeats exactly, and no wait runs out while a worker is slow.
    Engine::AssetStore::WaitIdle();
    for (const auto& work : Commands::BeforeSteps())
        work();
    Engine::Application::Step();
    bool drawn = Engine::Application::LastDrawMs() > 0.0;
    // The current script line goes with the figures, so the statistics can tell which line a frame
    // was run for.
    Stats::Record(Engine::Application::LastLogicMs(), Engine::Application::LastDrawMs(), drawn,
                  Engine::Application::LastDrawCalls(), Engine::Application::LastTriangles(), Where());
    // Each expected part pays for one error line and is used up by it. With "disk" expected once
    // and two lines holding "disk", the first is dropped and the second stays to fail the frame.
    // Parts that match nothing remain for later frames.
    std::erase_if(_errors, [this](const std::string& line) {
        auto expected =
            std::find_if(_expectedErrors.begin(), _expectedErrors.end(),
                         [&](const std::string& part) { return line.find(part) != std::string::npos; });
        if (expected == _expectedErrors.end())
            return false;
        _expectedErrors.erase(expected);
        return true;
    });
    if (!_errors.empty()) {
        std::string first = _errors.front();
        // Emptied before throwing, so the same lines do not fail the next frame as well; the
        // message carries the first one, and the sink has already printed them all.
        _errors.clear();
        throw Failure("an error was logged: " + first);
    }
}

void Context::Wait(double seconds) {
    // Rounds up to whole frames: at a step of 0.1, 0.25 s takes 3. The small subtraction keeps a
    // quotient that floating point leaves a hair above a whole number from costing an extra frame.
    // Zero seconds run none.
    int frames = static_cast<int>(std::ceil(seconds / _options.Step - 1e-9));
    for (int i = 0; i < frames; ++i)
        Frame();
}

void Context::WaitUntil(const std::function<bool()>& done, double seconds, std::string_view what) {
    // The bound is the game's time, and as much time on the clock: what comes from outside the
    // loop (a download, a worker thread's decoding) gets its seconds on a loaded machine too.
    const auto started = std::chrono::steady_clock::now();
    const auto onTheClock = std::chrono::duration<double>(seconds);
    int frames = static_cast<int>(std::ceil(seconds / _options.Step - 1e-9));
    // The loop goes on while either bound is unspent. Two seconds at 1/60 are 120 frames, and if
    // those took 0.3 s on the clock, frames keep running until 2 s have really passed. The
    // condition is asked before each frame, so one that already holds costs no frame.
    for (int i = 0; i <= frames || std::chrono::steady_clock::now() - started < onTheClock; ++i) {
        if (done())
            return;
        // Frame does nothing once the application quits, so staying would only spin until the
        // clock ran out. The condition was asked first, so a wait for something that quitting
        // brings about still succeeds.
        if (Engine::Application::IsQuitting())
            break;
        Frame();
    }
    throw Failure("waited " + std::to_string(seconds) + " s for " + std::string(what) + " in vain");
}

namespace {
void CheckOnScreen(glm::vec2 point) {
    // The upper edges are excluded: on a screen 1152 wide, x may be 0 but not 1152.
    if (point.x < 0.0f || point.y < 0.0f || point.x >= static_cast<float>(Engine::Screen::Width()) ||
        point.y >= static_cast<float>(Engine::Screen::Height()))
        throw Failure("the point (" + std::to_string(point.x) + ", " + std::to_string(point.y) +
                      ") is off the " + std::to_string(Engine::Screen::Width()) + " x " +
                      std::to_string(Engine::Screen::Height()) + " screen");
}
} // namespace

void Context::Tap(glm::vec2 point) {
    CheckOnScreen(point);
    Engine::Input::QueueMouseMove(point);
    Engine::Input::QueueMouseButton(0, true, point);
    // Press and release get a frame each, so the application steps once with the button down
    // before it learns of the release.
    Frame();
    Engine::Input::QueueMouseButton(0, false, point);
    Frame();
}

void Context::Drag(glm::vec2 from, glm::vec2 to, double seconds) {
    CheckOnScreen(from);
    CheckOnScreen(to);
    Engine::Input::QueueMouseMove(from);
    Engine::Input::QueueMouseButton(0, true, from);
    Frame();
    // At a step of 0.1, a drag of 0.25 s makes 3 moves, to one third, two thirds and the whole
    // way, and takes 5 frames with the press and the release. At least one move is made, so a drag
    // of zero seconds still moves to its end before letting go.
    int steps = std::max(1, static_cast<int>(std::ceil(seconds / _options.Step)));
    for (int i = 1; i <= steps; ++i) {
        Engine::Input::QueueMouseMove(from +
                                      (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
        Frame();
    }
    Engine::Input::QueueMouseButton(0, false, to);
    Frame();
}

bool Context::Shot(std::string_view name, bool varied) {
    // The capture has to be asked for before the frame runs and is collected after it. An error
    // logged in that frame makes Frame throw, and no picture is saved.
    Engine::Application::CaptureNextFrame();
    Frame();
    const auto frame = Engine::Application::TakeCapture();
    if (varied && !frame.Rgba.empty()) {
        // Colours are counted at 4 bits a channel, so a gradient or a shade is one colour.
        std::unordered_map<uint32_t, size_t> counts;
        // Steps over whole RGBA pixels and leaves alpha out of the key. The bytes 0x12, 0x34, 0x56
        // give the key 0x135, the same as 0x1f, 0x3f, 0x5f.
        for (size_t i = 0; i + 3 < frame.Rgba.size(); i += 4)
            ++counts[(frame.Rgba[i] >> 4) << 8 | (frame.Rgba[i + 1] >> 4) << 4 | frame.Rgba[i + 2] >> 4];
        size_t most = 0;
        for (const auto& [colour, count] : counts)
            most = std::max(most, count);
        const double share = static_cast<double>(most) / static_cast<double>(frame.Rgba.size() / 4);
        // The limit itself passes: of a 100 x 100 picture, 9500 pixels in one colour are accepted
        // and 9501 fail.
        if (share > PlainPictureShare)
            throw Failure("the picture \"" + std::string(name) + "\" is " +
                          std::to_string(static_cast<int>(share * 100)) + "% one colour");
    }
    if (frame.Rgba.empty() || _options.Shots.empty())
        return false;
    Engine::Storage::WriteFileAtomic(Engine::Storage::Inside(_options.Shots, std::string(name) + ".png"),
                                     Engine::ImageCodec::EncodePng(frame.Width, frame.Height, frame.Rgba));
    return true;
}

std::optional<glm::vec2> Context::Locate(std::string_view name) {
    // The first resolver with an answer wins, so where two know the same name their order in the
    // list decides. A resolver must answer none for names that are not its own, or it hides those
    // after it.
    for (const auto& resolver : Commands::Resolvers())
        if (auto point = resolver(name))
            return point;
    return std::nullopt;
}

glm::vec2 Context::Point(const std::vector<std::string>& args, size_t at) {
    // Exactly two words from `at` on are tried as numbers first: "120 45.5" is a point, while
    // "United States" makes stof throw and falls through to the name lookup. A lone number is
    // looked up as a name.
    if (args.size() == at + 2) {
        try {
            return {std::stof(args[at]), std::stof(args[at + 1])};
        } catch (const std::exception&) {
        }
    }
    // A name of several words ("United States") is the words joined by spaces.
    if (args.size() > at) {
        std::string name = args[at];
        for (size_t i = at + 1; i < args.size(); ++i)
            name += " " + args[i];
        if (auto point = Locate(name))
            return *point;
        throw Failure("nothing on screen is called \"" + name + "\"");
    }
    throw Failure("a point is X Y or the name of a target");
}

// Until RunScript sets a place this reads ":0", which is what the frame Main runs ahead of the
// script is recorded under.
std::string Context::Where() const { return _file.string() + ":" + std::to_string(_line); }
void Context::SetWhere(fs::path file, int line) {
    _file = std::move(file);
    _line = line;
}

std::vector<std::string> SplitLine(std::string_view line) {
    std::vector<std::string> words;
    std::string word;
    // `any` says that a word has begun, even one without characters, so `say ""` gives two words,
    // the second empty. Quotes may also join onto plain text: `"a b"c` is the single word `a bc`.
    bool quoted = false, any = false;
    for (size_t i = 0; i < line.size(); ++i) {
        char c = line[i];
        if (quoted) {
            if (c == '"')
                quoted = false;
            else if (c == '\\' && i + 1 < line.size())
                word += line[++i];
            else
                word += c;
        } else if (c == '"') {
            quoted = any = true;
        } else if (c == '#') {
            // A # ends the line even in the middle of a word, so `a#b` gives `a`; only quotes keep
            // it.
            break;
        } else if (c == ' ' || c == '\t' || c == '\r') {
            if (any)
                words.push_back(std::exchange(word, {}));
            any = false;
        } else {
            word += c;
            any = true;
        }
    }
    if (quoted)
        throw Failure("a quotation is not closed");
    if (any)
        words.push_back(word);
    return words;
}

void RunScript(Context& context, const fs::path& file, int depth) {
    // The script given to the driver has depth 0, so eight levels of includes may hang below it. A
    // file that includes itself ends here instead of recursing without end.
    if (depth > 8)
        throw Failure("includes nest too deeply");
    std::ifstream in(file);
    if (!in)
        throw Failure("cannot read the script " + file.string());
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        // Set before the line is split, so a bad quotation is reported at its own line. A file
        // that cannot be opened never gets here, and its failure names the include line that asked
        // for it.
        context.SetWhere(file, number);
        auto words = SplitLine(line);
        if (words.empty())
            continue;
        std::string name = words.front();
        words.erase(words.begin());
        // Handled here, not looked up, because it needs the current file's folder and depth, which
        // a command is not given.
        if (name == "include") {
            if (words.size() != 1)
                throw Failure("usage: include FILE");
            // The path is taken from the folder of the including file, not the working directory;
            // an absolute path stands as it is.
            RunScript(context, file.parent_path() / words[0], depth + 1);
            continue;
        }
        const Command* command = Commands::Find(name);
        if (!command)
            throw Failure("unknown command \"" + name + "\"");
        (*command)(context, words);
        if (Engine::Application::IsQuitting())
            return;
    }
}

namespace {

void Usage() {
    std::fprintf(stderr,
                 "usage: wrenfold-drive [--edition home|classroom] [--seed N] [--shots DIR] [--stats FILE]\n"
                 "                      [--frames FILE] [--step SECONDS] [--mash-scale X] [--headless]\n"
                 "                      [--draw] [--keep-storage] [--storage DIR | --fresh-storage DIR]\n"
                 "                      [--window WIDTHxHEIGHT] [--link URL] [--sound-drivers LIST]\n"
                 "                      [--stalled-service] SCRIPT\n");
}

// Answers none for an unknown option, a missing or refused value, a second script or no script.
// Number conversions may throw instead, and Main treats both alike.
std::optional<Options> Parse(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // Taking a value moves `i` past it, so each test below compares the option's name first
        // and calls this only on a match. A value that is then refused, as in `--edition school`,
        // matches no later branch and ends in the final return.
        auto value = [&]() -> std::optional<std::string> {
            if (i + 1 >= argc)
                return std::nullopt;
            return std::string(argv[++i]);
        };
        std::optional<std::string> v;
        if (arg == "--edition" && (v = value()) && (*v == "home" || *v == "classroom"))
            options.Edition = *v;
        else if (arg == "--seed" && (v = value()))
            options.Seed = std::stoull(*v);
        else if (arg == "--shots" && (v = value()))
            options.Shots = *v;
        else if (arg == "--stats" && (v = value()))
            options.Stats = *v;
        else if (arg == "--frames" && (v = value()))
            options.FrameLog = *v;
        else if (arg == "--step" && (v = value()) && std::stod(*v) > 0.0)
            options.Step = std::stod(*v);
        else if (arg == "--mash-scale" && (v = value()) && std::stod(*v) > 0.0)
            options.MashScale = std::stod(*v);
        else if (arg == "--headless")
            options.Headless = true;
        else if (arg == "--draw")
            options.Draw = true;
        else if (arg == "--keep-storage")
            options.KeepStorage = true;
        else if (arg == "--stalled-service")
            options.StalledService = true;
        else if (arg == "--link" && (v = value()))
            options.Link = *v;
        else if ((arg == "--storage" || arg == "--fresh-storage") && options.Storage.empty() &&
                 (v = value()) && !v->empty()) {
            // Filled only while still empty, so a second storage option of either kind is refused.
            options.Storage = *v;
            options.FreshStorage = arg == "--fresh-storage";
        } else if (arg == "--sound-drivers" && (v = value()) && !v->empty()) {
            options.SoundDrivers = *v;
        } else if (arg == "--window" && (v = value()) && v->find('x') != std::string::npos) {
            // "1394x784" splits at the first x into 1394 and 784.
            options.WindowWidth = std::stoi(v->substr(0, v->find('x')));
            options.WindowHeight = std::stoi(v->substr(v->find('x') + 1));
            if (options.WindowWidth < 320 || options.WindowHeight < 240)
                return std::nullopt;
        } else if (!arg.starts_with("--") && options.Script.empty())
            options.Script = arg;
        else
            return std::nullopt;
    }
    if (options.Script.empty())
        return std::nullopt;
    return options;
}

} // namespace

namespace {

/// Keeps the GL driver that the window loaded in memory until the process ends. Unloaded when
/// the window closes, it would take with it the only pointers to what it keeps for itself, and
/// the leak checker at exit would report that memory with no library to name or exclude.
void KeepGraphicsDriverLoaded() {
    std::vector<std::string> drivers;
    // The callback is a plain function pointer and cannot capture, so the list travels through the
    // void pointer. Returning 0 continues the walk over the loaded libraries.
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* found) {
            std::string path = info->dlpi_name ? info->dlpi_name : "";
            if (path.find("/dri/") != std::string::npos || path.find("libgallium") != std::string::npos)
                static_cast<std::vector<std::string>*>(found)->push_back(path);
            return 0;
        },
        &drivers);
    // RTLD_NOLOAD loads nothing new and only finds a library already in memory; RTLD_NODELETE then
    // marks it to stay there. The handles are not needed afterwards.
    for (const auto& driver : drivers)
        ::dlopen(driver.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
}

} // namespace

// Answers 2 for a bad command line, 1 for a failed set-up, script or statistics file, and 0
// otherwise.
int Main(int argc, char** argv) {
    std::optional<Options> parsed;
    try {
        parsed = Parse(argc, argv);
    } catch (const std::exception&) {
    }
    if (!parsed) {
        Usage();
        return 2;
    }
    Options options = *parsed;
    // Without `--seed` the seed is 1, so plain runs repeat one another; a given seed of 0 is kept
    // as 0.
    Engine::RandomSeed::Set(options.Seed.value_or(1));
    ::setenv("SDL_VIDEODRIVER", "offscreen", 0);

    // Fresh storage folders, so that no run sees another's files, unless the script names its own.
    fs::path storage = options.Storage;
    if (storage.empty()) {
        std::string pattern = (fs::temp_directory_path() / "wrenfold-drive-XXXXXX").string();
        // mkdtemp writes the folder's real name over the X's in place, which is why the pattern is
        // a modifiable string and becomes the storage path below.
        if (!::mkdtemp(pattern.data())) {
            std::perror("wrenfold-drive: cannot make a storage folder");
            return 1;
        }
        storage = pattern;
    } else {
        std::error_code error;
        if (options.FreshStorage)
            fs::remove_all(storage, error);
        if (error) {
            std::fprintf(stderr, "wrenfold-drive: cannot empty the storage folder %s: %s\n", storage.c_str(),
                         error.message().c_str());
            return 1;
        }
        fs::create_directories(storage, error);
        // A folder named on the command line outlives the run, whether or not `--keep-storage` was
        // given.
        options.KeepStorage = true;
    }
    Engine::Storage::UseRoot(storage);
    if (!options.FrameLog.empty() && !Stats::LogFrames(options.FrameLog)) {
        std::fprintf(stderr, "wrenfold-drive: cannot write %s\n", options.FrameLog.c_str());
        fs::remove_all(storage);
        return 1;
    }

    Context context(options);
    // The sink only collects, and Frame decides later whether an error fails the script. It holds
    // the context by reference, so it must be taken away before Main returns.
    Engine::Diagnostics::SetSink(
        [&](Engine::Severity severity, std::string_view category, std::string_view message) {
            // Indexed by the severity's numeric value, so the names must stay in the enumeration's
            // order.
            static const char* names[] = {"debug", "info", "warning", "error"};
            std::string line = std::string(category) + ": " + std::string(message);
            std::fprintf(stderr, "[%s] %s\n", names[static_cast<int>(severity)], line.c_str());
            if (severity == Engine::Severity::Error)
                context.Errors().push_back(line);
        });

    Engine::ApplicationOptions app;
    app.Headless = options.Headless;
    app.SkipDrawing = !options.Draw;
    // The offscreen window's present does not wait for the frame: the drawing time is taken of
    // the drawn frame, as a window with a display gives it.
    app.FinishEachFrame = options.Draw;
    // The same step that Wait and WaitUntil divide by; were they to differ, seconds in a script
    // would no longer match the application's time.
    app.FixedStep = options.Step;
    app.Window.Width = options.WindowWidth;
    app.Window.Height = options.WindowHeight;
    int code = 0;
    try {
        Engine::Application::Start(app);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "wrenfold-drive: %s\n", e.what());
        fs::remove_all(storage);
        return 1;
    }
    // Has to follow the start, since only libraries already loaded can be found and pinned.
    KeepGraphicsDriverLoaded();
    // Nothing a script plays leaves the machine: addresses for the browser, the clipboard and
    // the buzzes are only recorded, for the scripts to look at.
    Engine::SystemServices::Install(Engine::SystemServices::Null());
    try {
        // The engine's drawing and canvas, as the application's start-up installs them too; the
        // loop draws only the frames that `shot` asks for (every frame with --draw).
        Engine::RenderAssets::Register();
        Engine::UI::RegisterComponents();
        Engine::FrameDrawer::Install();
        Engine::UI::CanvasSystem::Install();
        Stats::SetStep(options.Step);
        if (!options.Link.empty())
            Engine::CommandLine::SetArguments(std::vector<std::string>{argv[0], options.Link});
        if (const auto& startUp = Commands::GetStartUp())
            startUp(options);
        // One frame runs before the first script line, so the script meets a world that has
        // stepped once. Errors logged during start-up are already in the list and fail the run
        // here.
        context.Frame();
        RunScript(context, options.Script);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: %s\n", context.Where().c_str(), e.what());
        code = 1;
        if (!options.Shots.empty()) {
            try {
                // Shot runs a frame, and lines still in the list would make that frame throw
                // before the picture is saved.
                context.Errors().clear();
                // Whatever goes wrong with this picture is swallowed: the failure already printed
                // stays the one reported, and the exit code stays 1.
                context.Shot("failure");
            } catch (...) {
            }
        }
    }
    // Written after a failed script too, with the figures gathered up to that point. Failing to
    // write them turns a passing run into a failed one.
    if (!options.Stats.empty()) {
        try {
            Stats::Write(options.Stats);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "wrenfold-drive: cannot write the statistics: %s\n", e.what());
            code = 1;
        }
    }
    // Stopping comes before the sink is removed, so messages logged while shutting down are still
    // printed, and before the storage folder is deleted.
    Engine::Application::Stop();
    Engine::Diagnostics::SetSink(nullptr);
    if (!options.KeepStorage)
        fs::remove_all(storage);
    else
        std::fprintf(stderr, "wrenfold-drive: storage kept in %s\n", storage.c_str());
    return code;
}

} // namespace Drive
