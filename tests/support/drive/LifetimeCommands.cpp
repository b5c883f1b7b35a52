#include "support/drive/LifetimeCommands.h"

#include "support/drive/Driver.h"

#include "framework/flow/Transient.h"

#include "engine/assets/AssetStore.h"
#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "engine/render/LivePictures.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventCamera.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>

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

/// The largest size, in pixels of the screen, at which what is on screen now shows each whole
/// picture: the interface's images by their rectangles (a rectangle that keeps its picture's
/// shape shows it no larger), the world's sprites by their bounds in each camera that sees them.
/// Nine-sliced and tiled images draw their pictures at their own size and are left out.
std::map<const Engine::Texture*, glm::vec2> ShownSizes() {
    std::map<const Engine::Texture*, glm::vec2> shown;
    auto note = [&shown](const Engine::Texture& texture, const Engine::Rect& used, glm::vec2 pixels) {
        // Pixels of the screen for the whole picture, whichever share of it the sprite draws.
        glm::vec2 share(used.width / float(std::max(1, texture.Width())),
                        used.height / float(std::max(1, texture.Height())));
        glm::vec2& largest = shown[&texture];
        largest = glm::max(largest, pixels / glm::max(share, glm::vec2(1e-6f)));
    };
    for (Engine::UI::Canvas* canvas : Engine::UI::Canvas::RootCanvases()) {
        if (!canvas->IsActiveAndEnabled())
            continue;
        const Engine::UI::EventCamera* camera = canvas->EventCameraOrNull();
        for (auto* graphic : canvas->Owner().GetComponentsInChildren<Engine::UI::Graphic>()) {
            Engine::Ref<Engine::Texture> texture =
                graphic->IsActiveAndEnabled() ? graphic->MainTexture() : nullptr;
            if (!texture)
                continue;
            Engine::Rect used(0, 0, float(texture->Width()), float(texture->Height()));
            auto* image = dynamic_cast<Engine::UI::Image*>(graphic);
            if (!image && !dynamic_cast<Engine::UI::RawImage*>(graphic))
                continue; // text draws pieces of its glyph pages, not the whole picture
            if (image) {
                if (image->GetType() == Engine::UI::Image::Type::Sliced ||
                    image->GetType() == Engine::UI::Image::Type::Tiled)
                    continue;
                if (image->GetSprite())
                    used = image->GetSprite()->TextureRect();
            }
            auto corners = graphic->Rect().GetWorldCorners(); // from the lower left, clockwise
            glm::vec2 lowerLeft = Engine::UI::WorldToScreenPoint(corners[0], camera),
                      upperLeft = Engine::UI::WorldToScreenPoint(corners[1], camera),
                      lowerRight = Engine::UI::WorldToScreenPoint(corners[3], camera);
            note(*texture, used, {glm::distance(lowerLeft, lowerRight), glm::distance(lowerLeft, upperLeft)});
        }
    }
    for (auto* sprite : Engine::SceneManager::FindComponents<Engine::SpriteRenderer>()) {
        if (!sprite->IsActiveAndEnabled() || !sprite->GetSprite() || !sprite->GetSprite()->GetTexture())
            continue;
        const Engine::BoundingBox bounds = sprite->Bounds();
        for (Engine::Camera* camera : Engine::Camera::AllCameras()) {
            if (!camera->IsActiveAndEnabled() || camera->TargetTexture() ||
                !(camera->CullingMask() & (1u << sprite->Owner().Layer())))
                continue;
            glm::vec2 low(1e9f), high(-1e9f);
            for (const glm::vec3& at : bounds.Corners()) {
                glm::vec2 point(camera->WorldToScreenPoint(at));
                low = glm::min(low, point);
                high = glm::max(high, point);
            }
            note(*sprite->GetSprite()->GetTexture(), sprite->GetSprite()->TextureRect(), high - low);
        }
    }
    return shown;
}

/// Bytes a picture takes on the graphics device: four a texel in colour (a software
/// rasteriser pads three channels to four), one for alpha alone, a third more with mipmaps.
size_t DeviceBytes(const Engine::LivePicture& picture) {
    size_t bytes = size_t(picture.Width) * size_t(picture.Height) *
                   (picture.Format == Engine::TextureFormat::Alpha8 ? 1 : 4);
    return picture.Mipmaps ? bytes * 4 / 3 : bytes;
}

} // namespace

void RegisterLifetimeCommands() {
    // `pictures [LABEL]`: prints every picture alive, largest first, with its size, what it keeps
    // in memory beside the device's copy, its mipmaps and the largest size at which anything on
    // screen now shows it, then the decoded pictures the asset store holds; each list totalled.
    Commands::Register("pictures", [](Context& c, const std::vector<std::string>& a) {
        if (a.size() > 1)
            throw Failure("usage: pictures [LABEL]");
        auto pictures = Engine::LivePictures();
        std::sort(pictures.begin(), pictures.end(), [](const auto& x, const auto& y) {
            return DeviceBytes(x) != DeviceBytes(y) ? DeviceBytes(x) > DeviceBytes(y) : x.Name < y.Name;
        });
        const auto shown = ShownSizes();
        size_t device = 0, copies = 0;
        std::string lines;
        for (const auto& picture : pictures) {
            device += DeviceBytes(picture);
            copies += picture.MemoryCopyBytes;
            char line[512];
            std::snprintf(line, sizeof line, "  %s %d x %d, %zu KiB%s%s",
                          picture.Name.empty() ? "(unnamed)" : picture.Name.c_str(), picture.Width,
                          picture.Height, DeviceBytes(picture) / 1024, picture.Mipmaps ? ", mipmaps" : "",
                          picture.MemoryCopyBytes ? (", a memory copy of " +
                                                     std::to_string(picture.MemoryCopyBytes / 1024) + " KiB")
                                                        .c_str()
                                                  : "");
            lines += line;
            if (auto it = shown.find(picture.Picture); it != shown.end()) {
                std::snprintf(line, sizeof line, ", shown at most %.0f x %.0f", it->second.x, it->second.y);
                lines += line;
            }
            lines += "\n";
        }
        size_t decoded = 0, held = 0;
        std::string heldLines;
        for (const auto& address : Engine::AssetStore::Addresses()) {
            if (Engine::AssetStore::Count(address) <= 0 ||
                !(address.ends_with(".png") || address.ends_with(".jpg")))
                continue;
            auto image = Engine::AssetStore::Load<Engine::ImageAsset>(address);
            Engine::AssetStore::Release(address);
            decoded += image->Pixels.size();
            ++held;
            heldLines += "  " + address + " " + std::to_string(image->Width) + " x " +
                         std::to_string(image->Height) + ", " + std::to_string(image->Pixels.size() / 1024) +
                         " KiB\n";
        }
        std::printf("pictures%s%s: %zu, %zu KiB on the device, %zu KiB of memory copies\n%s"
                    "decoded pictures held: %zu, %zu KiB\n%s",
                    a.empty() ? "" : " of ", a.empty() ? "" : a[0].c_str(), pictures.size(), device / 1024,
                    copies / 1024, lines.c_str(), held, decoded / 1024, heldLines.c_str());
        (void)c;
    });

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
