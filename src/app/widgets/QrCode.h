#pragma once

#include "engine/core/Ref.h"

#include <optional>
#include <string_view>
#include <vector>

namespace Engine {
class Texture2D;
}

namespace Client::UiExtensions {

/// A QR code of a text: its square of modules, `true` for a dark one, rows from the top.
struct QrModules {
    int Side = 0;
    std::vector<bool> Dark;
    bool At(int x, int y) const { return Dark[size_t(y) * size_t(Side) + size_t(x)]; }
};

/// Encodes `text` as bytes at the middle level of error correction, the smallest version that
/// holds it; none for an empty text or one too long for any version.
std::optional<QrModules> EncodeQr(std::string_view text);

/// The code of `text` as a black-on-white picture, one pixel a module with the four-module
/// margin readers need around it, sampled at its nearest pixel so that it stays sharp however
/// large it is shown; none where `EncodeQr` gives none.
Engine::Ref<Engine::Texture2D> QrTexture(std::string_view text);

} // namespace Client::UiExtensions
