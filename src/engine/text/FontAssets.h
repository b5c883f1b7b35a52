#pragma once

#include "engine/core/Ref.h"

#include <string_view>

namespace Engine::Text {

class FontAsset;

/// Fonts as assets of the store: raw font files (".font") and font assets (".asset" documents
/// of type "FontAsset": the raw file's address, its face index and the addresses of the font
/// assets to fall back on).
class FontAssets {
public:
    /// Registers the two kinds with the asset store.
    static void Register();
    /// The font asset of a document address, with its fallbacks; built once and kept. Throws
    /// the store's error, naming the address, for a missing or damaged file.
    static Ref<FontAsset> Load(std::string_view address);
};

} // namespace Engine::Text
