#include "support/drive/LifetimeCommands.h"

#include "support/drive/Driver.h"

#include "framework/flow/Transient.h"

#include "engine/assets/AssetStore.h"
#include "engine/core/Object.h"

#include <malloc.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Drive {

namespace {

/// What is alive at one moment: every object, the live transients by class, the counts held on
/// loaded assets and the heap in use.
struct Census {
    int64_t Objects = 0;
    std::map<std::string, int64_t> Transients;
    std::map<std::string, int64_t> Assets;
    int64_t HeapKiB = 0;
};

Census Take() {
    Census census;
    census.Objects = Engine::Object::LiveCount();
    for (const auto& transient : Tech::Flow::Transient::Registered())
        ++census.Transients[std::string(transient->ClassName())];
    for (const auto& address : Engine::AssetStore::Addresses())
        if (int count = Engine::AssetStore::Count(address); count > 0)
            census.Assets[address] = count;
    struct mallinfo2 heap = ::mallinfo2();
    census.HeapKiB = static_cast<int64_t>((heap.uordblks + heap.hblkhd) / 1024);
    return census;
}

std::map<std::string, Census>& Marks() {
    static std::map<std::string, Census> marks;
    return marks;
}

int64_t Total(const std::map<std::string, int64_t>& counts) {
    int64_t total = 0;
    for (const auto& [name, count] : counts)
        total += count;
    return total;
}

/// The names counted more often than at the mark, most grown first.
std::string Grown(const std::map<std::string, int64_t>& then, const std::map<std::string, int64_t>& now) {
    std::vector<std::pair<int64_t, std::string>> grown;
    for (const auto& [name, count] : now) {
        auto it = then.find(name);
        int64_t before = it == then.end() ? 0 : it->second;
        if (count > before)
            grown.emplace_back(count - before, name);
    }
    std::sort(grown.rbegin(), grown.rend());
    std::string text;
    for (size_t i = 0; i < grown.size() && i < 12; ++i)
        text += (text.empty() ? "" : ", ") + grown[i].second + " +" + std::to_string(grown[i].first);
    return text.empty() ? "none" : text;
}

void Say(const Context& c, const std::string& line) {
    std::fprintf(stderr, "%s: %s\n", c.Where().c_str(), line.c_str());
}

int64_t Whole(const std::vector<std::string>& a, size_t at, const char* what) {
    try {
        size_t used = 0;
        int64_t value = std::stoll(a.at(at), &used);
        if (used == a[at].size() && value >= 0)
            return value;
    } catch (const std::exception&) {
    }
    throw Failure(std::string(what) + " must be a whole number of at least 0");
}

} // namespace

void RegisterLifetimeCommands() {
    // `live-mark NAME`: notes what is alive now under NAME.
    Commands::Register("live-mark", [](Context& c, const std::vector<std::string>& a) {
        if (a.size() != 1)
            throw Failure("usage: live-mark NAME");
        Census now = Take();
        Marks()[a[0]] = now;
        Say(c, "live-mark " + a[0] + ": " + std::to_string(now.Objects) + " objects, " +
                   std::to_string(Total(now.Transients)) + " transients, " +
                   std::to_string(Total(now.Assets)) + " asset counts, " + std::to_string(now.HeapKiB) +
                   " KiB of heap");
    });
    // `live-check NAME OBJECTS TRANSIENTS KIB [COUNTS]`: fails when more than OBJECTS objects,
    // TRANSIENTS live transients, KIB kibibytes of heap or COUNTS counts held on loaded assets
    // have been added since the mark NAME. It names the transient classes and the assets whose
    // counts grew, whether it passes or fails.
    Commands::Register("live-check", [](Context& c, const std::vector<std::string>& a) {
        if (a.size() != 4 && a.size() != 5)
            throw Failure("usage: live-check NAME OBJECTS TRANSIENTS KIB [COUNTS]");
        auto it = Marks().find(a[0]);
        if (it == Marks().end())
            throw Failure("no live-mark " + a[0] + " was taken");
        int64_t objects = Whole(a, 1, "OBJECTS");
        int64_t transients = Whole(a, 2, "TRANSIENTS");
        int64_t kib = Whole(a, 3, "KIB");
        std::optional<int64_t> counts;
        if (a.size() == 5)
            counts = Whole(a, 4, "COUNTS");
        const Census& then = it->second;
        Census now = Take();
        std::string summary =
            std::to_string(then.Objects) + " -> " + std::to_string(now.Objects) + " objects, " +
            std::to_string(Total(then.Transients)) + " -> " + std::to_string(Total(now.Transients)) +
            " transients, " + std::to_string(Total(then.Assets)) + " -> " +
            std::to_string(Total(now.Assets)) + " asset counts, " + std::to_string(then.HeapKiB) + " -> " +
            std::to_string(now.HeapKiB) + " KiB of heap";
        std::string grown = "transients grown: " + Grown(then.Transients, now.Transients) +
                            "; asset counts grown: " + Grown(then.Assets, now.Assets);
        Say(c, "live-check " + a[0] + ": " + summary + "; " + grown);
        if (now.Objects - then.Objects > objects ||
            Total(now.Transients) - Total(then.Transients) > transients || now.HeapKiB - then.HeapKiB > kib ||
            (counts && Total(now.Assets) - Total(then.Assets) > *counts))
            throw Failure("since live-mark " + a[0] + ": " + summary + "; " + grown);
    });
}

} // namespace Drive
