#include "engine/platform/Preferences.h"

#include "engine/core/Clock.h"
#include "engine/core/Diagnostics.h"
#include "engine/core/StaticReset.h"
#include "engine/core/ValidUtf8.h"
#include "engine/platform/Storage.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <optional>
#include <unistd.h>

namespace Engine {

namespace {

struct Store {
    std::optional<nlohmann::json> Values;
    bool Dirty = false;
    /// False when a file was there that could not be read: it is left as it is and never
    /// written over, and this run's changes live in memory only.
    bool Writable = true;
    /// When the unsaved changes began and when the last of them came, on the monotonic clock.
    double FirstChange = 0.0;
    double LastChange = 0.0;
    /// A failed save is tried again after the debounce delay; it is reported once.
    bool SaveFailed = false;
};

Store& TheStore() {
    static Store* store = [] {
        StaticReset::Register("Engine.Preferences", [] { Preferences::Unload(); });
        return new Store();
    }();
    return *store;
}

/// Sets a damaged file aside under a name that no later damage overwrites.
void SetAside(const std::filesystem::path& path, const std::string& why) {
    auto stamp =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    // Two damages within one second take the same stamp: the later one is numbered. A link
    // to the new name, then the old one removed, never replaces a file already set aside.
    std::filesystem::path aside;
    std::error_code error;
    for (int n = 1; n <= 1000; ++n) {
        aside = path;
        aside += ".damaged-" + std::to_string(stamp) + (n > 1 ? "-" + std::to_string(n) : "");
        if (::link(path.c_str(), aside.c_str()) == 0) {
            std::filesystem::remove(path, error);
            break;
        }
        if (errno != EEXIST) {
            // A folder where links cannot be made: a rename, once the name is known to be free.
            if (!std::filesystem::exists(aside, error))
                std::filesystem::rename(path, aside, error);
            break;
        }
    }
    Diagnostics::Report(Severity::Warning, "Preferences",
                        "The preferences file " + path.string() + " is damaged (" + why +
                            "); it was moved to " + aside.filename().string() + " and the defaults are used");
}

/// The most of the file that is read: preferences are a few hundred bytes, and a file far
/// larger (or a device in its place) is left as it is rather than read until memory runs out.
constexpr size_t MaxFileBytes = size_t(4) << 20;

/// How deeply arrays and objects of the file may nest. Preferences are flat; a file nested
/// far deeper is damage, and writing it back would recurse as deeply.
constexpr int MaxDepth = 32;

bool NestsTooDeeply(std::string_view text) {
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > MaxDepth)
                return true;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return false;
}

nlohmann::json& Values() {
    auto& store = TheStore();
    if (store.Values)
        return *store.Values;
    store.Values = nlohmann::json::object();
    std::filesystem::path path;
    std::optional<std::string> bytes;
    try {
        path = Preferences::FilePath();
        Storage::RemoveLeftoverTemporaries(path);
        bytes = Storage::ReadFile(path, MaxFileBytes);
    } catch (const std::exception& e) {
        // A file that is there but cannot be read may hold the child's choices: it is kept.
        std::error_code error;
        if (!path.empty() && std::filesystem::exists(path, error)) {
            store.Writable = false;
            Diagnostics::Report(Severity::Warning, "Preferences",
                                std::string("Using the defaults, and the preferences file is left as it "
                                            "is: ") +
                                    e.what());
        } else {
            Diagnostics::Report(Severity::Warning, "Preferences",
                                std::string("Using the defaults: ") + e.what());
        }
    }
    if (bytes) {
        if (NestsTooDeeply(*bytes)) {
            SetAside(path, "nested too deeply");
            return *store.Values;
        }
        auto parsed = nlohmann::json::parse(*bytes, nullptr, false);
        if (parsed.is_discarded())
            SetAside(path, "not JSON");
        else if (!parsed.is_object())
            SetAside(path, "not a JSON object");
        else
            store.Values = std::move(parsed);
    }
    return *store.Values;
}

/// Keys and texts are written as JSON, which holds UTF-8 only: anything else is refused here,
/// where it comes in, rather than failing the whole save later.
bool Storable(std::string_view key, const nlohmann::json& value) {
    bool good = IsValidUtf8(key) && (!value.is_string() || IsValidUtf8(value.get_ref<const std::string&>()));
    if (!good)
        Diagnostics::Report(Severity::Warning, "Preferences",
                            "A preference whose name or text is not UTF-8 is not kept");
    return good;
}

void MarkChanged() {
    auto& store = TheStore();
    double now = Clock::Seconds();
    if (!store.Dirty)
        store.FirstChange = now;
    store.LastChange = now;
    store.Dirty = true;
}

const nlohmann::json* Find(std::string_view key) {
    auto& values = Values();
    auto it = values.find(key);
    return it == values.end() ? nullptr : &*it;
}

void Set(std::string_view key, nlohmann::json value) {
    auto& values = Values();
    auto it = values.find(key);
    if (it != values.end() && *it == value)
        return;
    if (!Storable(key, value))
        return;
    values[std::string(key)] = std::move(value);
    MarkChanged();
}

} // namespace

std::filesystem::path Preferences::FilePath() { return Storage::ConfigFolder() / "preferences.json"; }

bool Preferences::HasKey(std::string_view key) { return Find(key) != nullptr; }

int32_t Preferences::GetInt(std::string_view key, int32_t fallback) {
    const auto* value = Find(key);
    return value && value->is_number_integer() ? value->get<int32_t>() : fallback;
}

float Preferences::GetFloat(std::string_view key, float fallback) {
    const auto* value = Find(key);
    return value && value->is_number() ? value->get<float>() : fallback;
}

std::string Preferences::GetString(std::string_view key, std::string_view fallback) {
    const auto* value = Find(key);
    return value && value->is_string() ? value->get<std::string>() : std::string(fallback);
}

void Preferences::SetInt(std::string_view key, int32_t value) { Set(key, value); }
void Preferences::SetFloat(std::string_view key, float value) { Set(key, static_cast<double>(value)); }
void Preferences::SetString(std::string_view key, std::string_view value) { Set(key, std::string(value)); }

void Preferences::DeleteKey(std::string_view key) {
    auto& values = Values();
    auto it = values.find(key);
    if (it != values.end()) {
        values.erase(it);
        MarkChanged();
    }
}

void Preferences::DeleteAll() {
    auto& values = Values();
    if (!values.empty()) {
        values = nlohmann::json::object();
        MarkChanged();
    }
}

void Preferences::Save() {
    auto& store = TheStore();
    if (!store.Values || !store.Dirty || !store.Writable)
        return;
    Storage::WriteFileAtomic(FilePath(), store.Values->dump(2) + "\n");
    store.Dirty = false;
    store.SaveFailed = false;
}

bool Preferences::SaveIfDue() {
    auto& store = TheStore();
    if (!store.Values || !store.Dirty || !store.Writable)
        return false;
    double now = Clock::Seconds();
    if (now - store.LastChange < SaveDelay && now - store.FirstChange < LongestDelay)
        return false;
    try {
        Save();
        return true;
    } catch (const std::exception& e) {
        if (!store.SaveFailed)
            Diagnostics::Report(Severity::Warning, "Preferences",
                                std::string("The preferences cannot be saved for now: ") + e.what());
        store.SaveFailed = true;
        store.FirstChange = store.LastChange = now;
        return false;
    }
}

bool Preferences::IsWritable() { return (void)Values(), TheStore().Writable; }

void Preferences::Unload() {
    auto& store = TheStore();
    store = Store();
}

} // namespace Engine
