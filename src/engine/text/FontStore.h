#pragma once

#include "engine/text/FontAsset.h"

#include <string>
#include <string_view>
#include <vector>

namespace Engine::Text {

/// Finds fonts by name or by file path. Folders added by the application (the asset folder's
/// fonts) are searched first, then the system's font folders under the XDG data directories.
/// Names compare without case, spaces or punctuation, so "Noto Sans CJK SC",
/// "NotoSansCJKscRegular" and "noto-sans-cjk-sc" name one face.
class FontStore {
public:
    /// Searched before the folders added earlier and before the system's.
    static void AddFolder(const std::string& folder);

    /// A face by family and style name ("Andika", "Andika Bold", "Quicksand Medium") or by
    /// the path of a font file, absolute or under a search folder. Throws Error naming it
    /// when nothing matches.
    static Ref<FontFace> FindFace(std::string_view nameOrPath);
    /// Like FindFace, but null when nothing matches.
    static Ref<FontFace> TryFindFace(std::string_view nameOrPath);
    /// The bold face of a family, or null.
    static Ref<FontFace> FindBoldOf(const FontFace& face);

    /// A font asset by name or path, with its bold face when the family has one; loaded once
    /// and shared. Throws Error naming it when nothing matches.
    static Ref<FontAsset> Load(std::string_view nameOrPath);

    /// The chain tried after every asset's own: by default Andika (Latin, Vietnamese,
    /// Cyrillic), Garuda (Thai) and Noto Sans CJK (Chinese, Japanese, Korean), then DejaVu
    /// Sans for symbols. Names that no folder holds are skipped with a warning.
    static void SetDefaultFallbacks(std::vector<std::string> names);
    static const std::vector<Ref<FontAsset>>& DefaultFallbacks();

    /// Forgets what was found and loaded; folders stay.
    static void Clear();
};

} // namespace Engine::Text
