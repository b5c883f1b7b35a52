#include "engine/platform/Preferences.h"

#include "engine/core/Diagnostics.h"
#include "engine/core/StaticReset.h"
#include "engine/platform/Storage.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <optional>

namespace Engine {

namespace {

struct Store {
    std::optional<nlohmann::json> Values;
    bool Dirty = false;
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
    std::filesystem::path aside = path;
    aside += ".damaged-" + std::to_string(stamp);
    std::error_code error;
    std::filesystem::rename(path, aside, error);
    Diagnostics::Report(Severity::Warning, "Preferences",
                        "The preferences file " + path.string() + " is damaged (" + why +
                            "); it was moved to " + aside.filename().string() + " and the defaults are used");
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
        bytes = Storage::ReadFile(path);
    } catch (const std::exception& e) {
        // An unreadable folder or file leaves the defaults; Save reports if it cannot write either.
        Diagnostics::Report(Severity::Warning, "Preferences", std::string("Using the defaults: ") + e.what());
    }
    if (bytes) {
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
    values[std::string(key)] = std::move(value);
    TheStore().Dirty = true;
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
        TheStore().Dirty = true;
    }
}

void Preferences::DeleteAll() {
    auto& values = Values();
    if (!values.empty()) {
        values = nlohmann::json::object();
        TheStore().Dirty = true;
    }
}

void Preferences::Save() {
    auto& store = TheStore();
    if (!store.Values || !store.Dirty)
        return;
    Storage::WriteFileAtomic(FilePath(), store.Values->dump(2) + "\n");
    store.Dirty = false;
}

void Preferences::Unload() {
    auto& store = TheStore();
    store.Values.reset();
    store.Dirty = false;
}

} // namespace Engine
