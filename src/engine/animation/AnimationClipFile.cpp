/*
 * Turns the JSON text of a clip into an AnimationClip, checking types as it reads and throwing
 * InvalidArgumentError with the address at the first mismatch. Curves go in first, then the stated
 * length and looping, and events last. The asset store gets this same parser for ".anim" files, so
 * a clip obeys one set of rules however it is loaded.
 */
#include "engine/animation/AnimationClipFile.h"

#include "engine/animation/AnimationClip.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/Errors.h"
#include "engine/core/Format.h"

#include <nlohmann/json.hpp>

#include <vector>

namespace Engine {

Ref<AnimationClip> AnimationClipFile::Parse(std::string_view text, std::string_view address) {
    // Throws on every call, and the code after each check relies on that: `number`, for one,
    // converts the value straight after its test.
    auto fail = [&](const std::string& why) -> void {
        throw InvalidArgumentError(Format("Clip \"{0}\" {1}", address, why));
    };
    nlohmann::json document;
    try {
        document = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        fail(std::string("is not valid JSON (") + e.what() + ")");
    }
    if (!document.is_object())
        fail("is not an object");
    auto number = [&](const nlohmann::json& value, const std::string& what) {
        if (!value.is_number())
            fail(what + " is no number");
        return value.get<float>();
    };
    auto textOf = [&](const nlohmann::json& object, const char* field, bool required) {
        auto found = object.find(field);
        // A field of the wrong type counts as missing, so a "name" of 5 falls back to the file's
        // name, while a "kind" of 5 fails.
        if (found == object.end() || !found->is_string()) {
            if (required)
                fail(Format("has a curve without its {0}", field));
            return std::string();
        }
        return found->get<std::string>();
    };
    std::string name = textOf(document, "name", false);
    if (name.empty()) {
        // The file's own name, as a model's clip is named by its animation.
        auto stem = address.substr(address.find_last_of('/') + 1);
        // Cut at the first dot: "Clips/Door.open.anim" gives "Door". Without a slash, npos + 1
        // wraps to 0 and the whole address is the stem.
        name = std::string(stem.substr(0, stem.find('.')));
    }
    auto clip = New<AnimationClip>(name);
    auto curves = document.value("curves", nlohmann::json::array());
    if (!curves.is_array())
        fail("has curves that are not a list");
    for (const auto& c : curves) {
        if (!c.is_object())
            fail("has a curve that is not an object");
        const auto property = textOf(c, "property", true);
        const auto kind = textOf(c, "kind", true);
        const auto keys = c.value("keys", nlohmann::json::array());
        if (!keys.is_array() || keys.empty())
            fail("has a curve of " + property + " without keys");
        std::vector<float> flat;
        for (const auto& key : keys) {
            if (!key.is_array() || key.size() != 4)
                fail("has a key of " + property + " that is not [time, value, in, out]");
            for (const auto& f : key)
                flat.push_back(number(f, "a key of " + property));
            // Compares the time just added with that of the key before: with 8 floats, index 4
            // against index 0. Equal times pass, which lets a curve jump.
            if (flat.size() > 4 && flat[flat.size() - 4] < flat[flat.size() - 8])
                fail("has key times of " + property + " that go backwards");
        }
        clip->SetCurve(textOf(c, "path", false), kind, property, AnimationCurve::FromFlatKeys(flat));
    }
    // Set after the curves, since each SetCurve may grow the length; the stated one has the last
    // word.
    if (document.contains("length"))
        clip->SetLength(number(document["length"], "its length"));
    if (document.contains("loop")) {
        if (!document["loop"].is_boolean())
            fail("has a loop that is neither true nor false");
        clip->SetLooping(document["loop"].get<bool>());
    }
    auto events = document.value("events", nlohmann::json::array());
    if (!events.is_array())
        fail("has events that are not a list");
    for (const auto& e : events) {
        if (!e.is_object() || !e.contains("time"))
            fail("has an event without its time");
        const float time = number(e["time"], "an event's time");
        const std::string function = textOf(e, "function", false);
        clip->AddMarker(time, function, textOf(e, "text", false));
    }
    return clip;
}

void AnimationClipFile::RegisterAssetKind() {
    // Nothing of the clip waits for the main thread: the worker makes it whole.
    AssetStore::RegisterKind(".anim", [](std::string bytes, const std::string& address) -> Ref<Object> {
        return Parse(bytes, address);
    });
}

} // namespace Engine
