#include "services/Settings.h"

#include "engine/core/StaticReset.h"
#include "engine/core/TrimBlanks.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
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
    std::vector<std::string> Problems;
};

constexpr std::array<std::string_view, 12> KnownNames{
    Settings::ServiceAddress,    Settings::ServiceRegion,      Settings::InternationalCdn,
    Settings::ChineseCdn,        Settings::GeolocationAddress, Settings::ProbeSites,
    Settings::ChatWebhook,       Settings::ReplyPageSite,      Settings::ClassroomClientSecret,
    Settings::WorldClientSecret, Settings::SupportUrlEnglish,  Settings::SupportUrlChinese};

bool IsDnsName(std::string_view host) {
    if (host.empty() || host.size() > 253)
        return false;
    size_t start = 0;
    while (start <= host.size()) {
        size_t end = host.find('.', start);
        std::string_view label = host.substr(start, end == std::string_view::npos ? host.npos : end - start);
        if (label.empty() || label.size() > 63 || label.front() == '-' || label.back() == '-')
            return false;
        if (!std::all_of(label.begin(), label.end(),
                         [](unsigned char c) { return std::isalnum(c) || c == '-'; }))
            return false;
        if (end == std::string_view::npos)
            break;
        start = end + 1;
    }
    return true;
}

/// "host", "host:port", "[v6]" or "[v6]:port"; the host in `host` without brackets.
bool SplitAuthority(std::string_view authority, std::string_view& host) {
    std::string_view port;
    if (authority.starts_with('[')) {
        size_t close = authority.find(']');
        if (close == std::string_view::npos)
            return false;
        host = authority.substr(1, close - 1);
        if (host.empty() || !std::all_of(host.begin(), host.end(), [](unsigned char c) {
                return std::isxdigit(c) || c == ':' || c == '.';
            }))
            return false;
        std::string_view rest = authority.substr(close + 1);
        if (!rest.empty() && !rest.starts_with(':'))
            return false;
        port = rest.empty() ? rest : rest.substr(1);
        if (!rest.empty() && port.empty())
            return false;
    } else {
        size_t colon = authority.find(':');
        host = authority.substr(0, colon);
        if (colon != std::string_view::npos) {
            port = authority.substr(colon + 1);
            if (port.empty())
                return false;
        }
        if (!IsDnsName(host))
            return false;
    }
    if (!port.empty()) {
        if (port.size() > 5 ||
            !std::all_of(port.begin(), port.end(), [](unsigned char c) { return std::isdigit(c); }))
            return false;
        int number = std::stoi(std::string(port));
        if (number < 1 || number > 65535)
            return false;
    }
    return true;
}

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

/// Keeps a value that the setting can take; reports and drops one that it cannot, so that the
/// feature behind it runs as if the setting were unset.
void StoreValue(Store& store, std::string name, std::string value, const std::string& where) {
    if (auto problem = Settings::ValueProblem(name, value)) {
        store.Problems.push_back(where + name + " is not used: " + *problem);
        store.Values.erase(name);
        return;
    }
    store.Values[std::move(name)] = std::move(value);
}

void ParseLocked(Store& store, std::string_view text, const std::string& source) {
    std::istringstream lines{std::string(text)};
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        std::string trimmed = Trim(line);
        if (trimmed.empty() || trimmed[0] == '#')
            continue;
        const std::string where = source + " line " + std::to_string(number) + ": ";
        size_t equals = trimmed.find('=');
        std::string name =
            equals == std::string::npos ? std::string() : Trim(std::string_view(trimmed).substr(0, equals));
        // The line itself is not quoted: it may hold a secret. A name is a word; "Name value=="
        // (the equals sign a secret's own) is no name, but a malformed line.
        bool word = !name.empty() && std::all_of(name.begin(), name.end(),
                                                 [](unsigned char c) { return std::isalnum(c) || c == '_'; });
        if (!word) {
            store.Problems.push_back(where + "not a `Name = value` line; it is ignored");
            continue;
        }
        if (std::find(KnownNames.begin(), KnownNames.end(), name) == KnownNames.end()) {
            // Settings are named in letters only; a name with digits may be a secret on a line of
            // its own, and is not quoted either.
            bool letters = name.size() <= 64 && std::all_of(name.begin(), name.end(),
                                                            [](unsigned char c) { return std::isalpha(c); });
            store.Problems.push_back(where + (letters ? "'" + name + "' is" : "a name that is") +
                                     " no setting of Wrenfold; it is ignored");
        }
        StoreValue(store, std::move(name), Trim(std::string_view(trimmed).substr(equals + 1)), where);
    }
}

void EnsureLoaded(Store& store) {
    if (store.Loaded)
        return;
    store.Loaded = true;
    const std::string path = Settings::FilePath();
    std::error_code error;
    if (!std::filesystem::exists(path, error)) {
        if (error && error != std::errc::no_such_file_or_directory)
            store.Problems.push_back(path + " cannot be read (" + error.message() + "); no setting is used");
        return; // nothing is set by default
    }
    if (std::filesystem::is_directory(path, error)) {
        store.Problems.push_back(path + " is a folder, not a file; no setting is used");
        return;
    }
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        store.Problems.push_back(path + " cannot be read (" + std::strerror(errno) + "); no setting is used");
        return;
    }
    std::string text(Settings::MaxFileBytes + 1, '\0');
    file.read(text.data(), std::streamsize(text.size()));
    if (file.bad()) {
        store.Problems.push_back(path + " cannot be read; no setting is used");
        return;
    }
    text.resize(size_t(file.gcount()));
    if (text.size() > Settings::MaxFileBytes) {
        store.Problems.push_back(path + " is larger than " + std::to_string(Settings::MaxFileBytes) +
                                 " bytes, which no settings file is; no setting is used");
        return;
    }
    if (size_t zero = text.find('\0'); zero != std::string::npos) {
        int line = 1 + int(std::count(text.begin(), text.begin() + std::ptrdiff_t(zero), '\n'));
        store.Problems.push_back(path + " line " + std::to_string(line) +
                                 ": a zero byte; the file is not text, and no setting is used");
        return;
    }
    ParseLocked(store, text, path);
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
    StoreValue(store, std::string(name), Trim(value), "");
}

void Settings::Reload() {
    Store& store = TheStore();
    std::lock_guard lock(store.Lock);
    store.Values.clear();
    store.Problems.clear();
    store.Loaded = false;
}

void Settings::ParseInto(std::string_view text) {
    Store& store = TheStore();
    std::lock_guard lock(store.Lock);
    EnsureLoaded(store);
    ParseLocked(store, text, "settings");
}

std::vector<std::string> Settings::Problems() {
    Store& store = TheStore();
    std::lock_guard lock(store.Lock);
    EnsureLoaded(store);
    return store.Problems;
}

bool Settings::IsLoopbackHost(std::string_view host) {
    if (host.starts_with('[') && host.ends_with(']'))
        host = host.substr(1, host.size() - 2);
    if (host == "localhost" || host == "::1")
        return true;
    if (!host.starts_with("127."))
        return false;
    int parts = 0;
    size_t start = 0;
    while (start <= host.size()) {
        size_t end = host.find('.', start);
        std::string_view part = host.substr(start, end == std::string_view::npos ? host.npos : end - start);
        if (part.empty() || part.size() > 3 ||
            !std::all_of(part.begin(), part.end(), [](unsigned char c) { return std::isdigit(c); }) ||
            std::stoi(std::string(part)) > 255)
            return false;
        ++parts;
        if (end == std::string_view::npos)
            break;
        start = end + 1;
    }
    return parts == 4;
}

std::optional<std::string> Settings::ValueProblem(std::string_view name, std::string_view value) {
    if (value.empty())
        return std::nullopt; // unset
    if (name == ServiceAddress) {
        std::string_view host;
        if (!SplitAuthority(value, host))
            return "'" + std::string(value) +
                   "' is not a host with an optional port, such as service.example:443 (no scheme, no path)";
        return std::nullopt;
    }
    if (name == InternationalCdn || name == ChineseCdn || name == SupportUrlEnglish ||
        name == SupportUrlChinese) {
        const std::string quoted = "'" + std::string(value) + "'";
        size_t scheme = value.find("://");
        if (scheme == std::string_view::npos)
            return quoted + " is not an absolute address, such as https://cdn.example/";
        std::string_view protocol = value.substr(0, scheme);
        std::string_view rest = value.substr(scheme + 3);
        std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
        std::string_view host;
        if (authority.find('@') != std::string_view::npos || !SplitAuthority(authority, host))
            return quoted + " has no valid host";
        if (std::any_of(value.begin(), value.end(), [](unsigned char c) { return c <= 0x20 || c == 0x7f; }))
            return quoted + " holds a space or a control character";
        if (protocol == "https")
            return std::nullopt;
        if (protocol == "http" && IsLoopbackHost(host))
            return std::nullopt;
        if (protocol == "http")
            return quoted +
                   " is plain http, which content is never fetched over outside this machine; use https";
        return quoted + " is not an https address";
    }
    return std::nullopt;
}

} // namespace Tech::Fernwick
