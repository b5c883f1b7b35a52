#include "services/Settings.h"

#include "engine/core/StaticReset.h"
#include "engine/core/TrimBlanks.h"

#include <cstdlib>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>

namespace Tech::Fernwick {
namespace {

struct Store {
    std::mutex Lock;
    bool Loaded = false;
    std::map<std::string, std::string, std::less<>> Values;
};

Store& TheStore() {
    static Store store;
    static bool registered = [] {
        Engine::StaticReset::Register("Fernwick.Settings", [] { Settings::Reload(); });
        return true;
    }();
    (void)registered;
    return store;
}

std::string Trim(std::string_view text) { return std::string(Engine::TrimBlanks(text, " \t\r\n")); }

void ParseLocked(Store& store, std::string_view text) {
    std::istringstream lines{std::string(text)};
    std::string line;
    while (std::getline(lines, line)) {
        std::string trimmed = Trim(line);
        if (trimmed.empty() || trimmed[0] == '#')
            continue;
        size_t equals = trimmed.find('=');
        if (equals == std::string::npos)
            continue;
        std::string name = Trim(std::string_view(trimmed).substr(0, equals));
        if (!name.empty())
            store.Values[name] = Trim(std::string_view(trimmed).substr(equals + 1));
    }
}

void EnsureLoaded(Store& store) {
    if (store.Loaded)
        return;
    store.Loaded = true;
    std::ifstream file(Settings::FilePath());
    if (!file)
        return;
    std::stringstream text;
    text << file.rdbuf();
    ParseLocked(store, text.str());
}

} // namespace

std::string Settings::FilePath() {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    std::string folder;
    if (config && *config == '/')
        folder = config;
    else if (const char* home = std::getenv("HOME"); home && *home)
        folder = std::string(home) + "/.config";
    else
        folder = ".config";
    return folder + "/wrenfold/settings.ini";
}

std::optional<std::string> Settings::Get(std::string_view name) {
    Store& store = TheStore();
    std::lock_guard lock(store.Lock);
    EnsureLoaded(store);
    auto found = store.Values.find(name);
    if (found == store.Values.end() || found->second.empty())
        return std::nullopt;
    return found->second;
}

std::vector<std::string> Settings::GetList(std::string_view name) {
    std::vector<std::string> items;
    auto value = Get(name);
    if (!value)
        return items;
    std::string_view rest = *value;
    while (!rest.empty()) {
        size_t comma = rest.find(',');
        std::string item = Trim(rest.substr(0, comma));
        if (!item.empty())
            items.push_back(std::move(item));
        if (comma == std::string_view::npos)
            break;
        rest.remove_prefix(comma + 1);
    }
    return items;
}

void Settings::Set(std::string_view name, std::string value) {
    Store& store = TheStore();
    std::lock_guard lock(store.Lock);
    EnsureLoaded(store);
    store.Values[std::string(name)] = Trim(value);
}

void Settings::Reload() {
    Store& store = TheStore();
    std::lock_guard lock(store.Lock);
    store.Values.clear();
    store.Loaded = false;
}

void Settings::ParseInto(std::string_view text) {
    Store& store = TheStore();
    std::lock_guard lock(store.Lock);
    EnsureLoaded(store);
    ParseLocked(store, text);
}

} // namespace Tech::Fernwick
