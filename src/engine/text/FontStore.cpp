/*
 * Turns a font name or file path into a loaded face or asset. Lookups by name go through a list of
 * faces built by a lazy scan of the folders, and the order of that list settles which of several
 * matching faces wins; lookups by path skip the scan. Either way LoadEntry opens the file and
 * shares the face from then on, while Load adds the bold companion and caches the pair. All of
 * this sits in one process-wide state with no lock, so callers must not use it from several
 * threads at once.
 */
#include "engine/text/FontStore.h"

#include "engine/core/Diagnostics.h"
#include "engine/core/Errors.h"
#include "engine/core/StaticReset.h"

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>

namespace Engine::Text {

namespace fs = std::filesystem;

namespace {

struct FaceEntry {
    std::string Path;
    int Index;
    std::string Family;
    std::string Style;
};

struct State {
    std::vector<std::string> folders;
    bool scanned = false;
    std::vector<FaceEntry> faces;
    // Keyed by path and face index, as in "/f/a.ttc#1", so different names for one face share it.
    std::map<std::string, Ref<FontFace>> loaded;
    std::map<std::string, Ref<FontAsset>> assets;
    std::vector<std::string> fallbackNames{"Andika", "Garuda", "Noto Sans CJK SC", "DejaVu Sans"};
    // Unset means not resolved yet; an empty list means resolved with nothing found.
    std::optional<std::vector<Ref<FontAsset>>> fallbacks;
};

// The registered reset goes further than Clear: assigning a new State also drops the added folders
// and restores the built-in fallback names.
State& TheState() {
    static State state;
    static bool registered = [] {
        StaticReset::Register("Engine::Text::FontStore", [] {
            FontStore::Clear();
            state = State();
        });
        return true;
    }();
    (void)registered;
    return state;
}

// Keeps letters and digits in lower case, so "Noto Sans CJK SC" becomes "notosanscjksc". The casts
// matter because the cctype functions are undefined for negative char values.
std::string Normalise(std::string_view name) {
    std::string out;
    for (char c : name) {
        if (std::isalnum(static_cast<unsigned char>(c)))
            out.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    }
    return out;
}

bool IsPlainStyle(std::string_view style) {
    std::string s = Normalise(style);
    return s.empty() || s == "regular" || s == "book" || s == "normal" || s == "roman";
}

// The user's own folder comes first, then each XDG data directory in order; an empty variable
// counts as unset. With "/a::/b" the loop yields "/a/fonts" and "/b/fonts" and skips the empty
// middle part.
std::vector<std::string> SystemFolders() {
    std::vector<std::string> folders;
    if (const char* home = std::getenv("XDG_DATA_HOME"); home && *home)
        folders.push_back(std::string(home) + "/fonts");
    else if (const char* user = std::getenv("HOME"); user && *user)
        folders.push_back(std::string(user) + "/.local/share/fonts");
    std::string dirs = "/usr/local/share:/usr/share";
    if (const char* data = std::getenv("XDG_DATA_DIRS"); data && *data)
        dirs = data;
    size_t start = 0;
    while (start <= dirs.size()) {
        size_t end = dirs.find(':', start);
        std::string dir = dirs.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!dir.empty())
            folders.push_back(dir + "/fonts");
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return folders;
}

// Normalise drops the dot and the case, so ".TTF" compares as "ttf".
bool IsFontFile(const fs::path& path) {
    std::string ext = Normalise(path.extension().string());
    return ext == "ttf" || ext == "otf" || ext == "ttc" || ext == "otc";
}

void Scan(State& state) {
    if (state.scanned)
        return;
    state.scanned = true;
    // Reversed so that the folder added last is scanned first; lookups stop at the first match, so
    // earlier entries win.
    std::vector<std::string> folders(state.folders.rbegin(), state.folders.rend());
    for (auto& folder : SystemFolders())
        folders.push_back(folder);
    for (const auto& folder : folders) {
        std::error_code error;
        if (!fs::is_directory(folder, error))
            continue;
        std::vector<fs::path> files;
        // With the error_code forms a failed step ends the walk of this folder instead of
        // throwing, and the files gathered until then are still read.
        for (auto it = fs::recursive_directory_iterator(folder, fs::directory_options::skip_permission_denied,
                                                        error);
             !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
            if (it->is_regular_file(error) && IsFontFile(it->path()))
                files.push_back(it->path());
        }
        // Sorted, so that the same folders always give the same choice between duplicates.
        std::sort(files.begin(), files.end());
        for (const auto& file : files) {
            for (auto& name : ReadFaceNames(file.string()))
                state.faces.push_back({file.string(), name.Index, name.Family, name.Style});
        }
    }
}

Ref<FontFace> LoadEntry(State& state, const std::string& path, int index) {
    std::string key = path + "#" + std::to_string(index);
    auto found = state.loaded.find(key);
    if (found != state.loaded.end())
        return found->second;
    auto face = FontFace::Load(path, index);
    // Stored only once loading has succeeded, so a file that throws is tried again on the next
    // request.
    state.loaded.emplace(key, face);
    return face;
}

// An absolute path is taken or refused as it stands; a relative one is tried under the added
// folders, newest first.
std::optional<std::string> ResolvePath(State& state, std::string_view text) {
    fs::path path(text);
    std::error_code error;
    if (path.is_absolute())
        return fs::is_regular_file(path, error) ? std::optional<std::string>(path.string()) : std::nullopt;
    for (auto it = state.folders.rbegin(); it != state.folders.rend(); ++it) {
        fs::path candidate = fs::path(*it) / path;
        if (fs::is_regular_file(candidate, error))
            return candidate.string();
    }
    return std::nullopt;
}

} // namespace

void FontStore::AddFolder(const std::string& folder) {
    auto& state = TheState();
    state.folders.push_back(folder);
    // Forces a new scan, because the new folder must come ahead of the faces already listed.
    // Loaded assets stay cached, so a name already given to Load keeps its asset.
    state.scanned = false;
    state.faces.clear();
    state.fallbacks.reset();
}

Ref<FontFace> FontStore::TryFindFace(std::string_view nameOrPath) {
    auto& state = TheState();
    bool looksLikeFile = IsFontFile(fs::path(nameOrPath)) || nameOrPath.find('/') != std::string_view::npos;
    if (looksLikeFile) {
        // A path carries no face index, so a collection file gives its first face.
        if (auto path = ResolvePath(state, nameOrPath))
            return LoadEntry(state, *path, 0);
        return nullptr;
    }
    Scan(state);
    std::string wanted = Normalise(nameOrPath);
    for (const auto& face : state.faces) {
        // "Andika Bold" matches as family plus style. "Andika" alone matches through the second
        // test, which asks for a plain style, so a bold entry listed earlier is not taken for it.
        if (Normalise(face.Family + face.Style) == wanted ||
            (IsPlainStyle(face.Style) && Normalise(face.Family) == wanted))
            return LoadEntry(state, face.Path, face.Index);
    }
    return nullptr;
}

Ref<FontFace> FontStore::FindFace(std::string_view nameOrPath) {
    if (auto face = TryFindFace(nameOrPath))
        return face;
    throw Error("No font named '" + std::string(nameOrPath) + "' in the font folders");
}

Ref<FontFace> FontStore::FindBoldOf(const FontFace& face) {
    if (face.IsBold())
        return nullptr;
    auto& state = TheState();
    Scan(state);
    std::string family = Normalise(face.Family());
    for (const auto& entry : state.faces) {
        // The style must be exactly bold, so "Bold Italic" is passed over.
        if (Normalise(entry.Family) == family && Normalise(entry.Style) == "bold")
            return LoadEntry(state, entry.Path, entry.Index);
    }
    return nullptr;
}

Ref<FontAsset> FontStore::Load(std::string_view nameOrPath) {
    auto& state = TheState();
    std::string key = Normalise(nameOrPath) + "|" + std::string(nameOrPath);
    if (auto found = state.assets.find(key); found != state.assets.end())
        return found->second;
    // FindFace throws rather than returning null, so the dereference below is valid and a failed
    // lookup leaves no entry in the cache.
    auto regular = FindFace(nameOrPath);
    auto asset = New<FontAsset>(std::string(nameOrPath), regular, FindBoldOf(*regular));
    state.assets.emplace(key, asset);
    return asset;
}

void FontStore::SetDefaultFallbacks(std::vector<std::string> names) {
    auto& state = TheState();
    state.fallbackNames = std::move(names);
    state.fallbacks.reset();
}

// The returned reference holds until AddFolder, SetDefaultFallbacks or Clear resets the list.
const std::vector<Ref<FontAsset>>& FontStore::DefaultFallbacks() {
    auto& state = TheState();
    if (!state.fallbacks) {
        state.fallbacks.emplace();
        for (const auto& name : state.fallbackNames) {
            // Asked first because Load would throw for a missing name, and one absent fallback
            // must not cost the others.
            if (TryFindFace(name))
                state.fallbacks->push_back(Load(name));
            else
                Diagnostics::Report(Severity::Warning, "Text", "Fallback font '" + name + "' was not found");
        }
    }
    return *state.fallbacks;
}

void FontStore::Clear() {
    auto& state = TheState();
    state.scanned = false;
    state.faces.clear();
    state.loaded.clear();
    state.assets.clear();
    state.fallbacks.reset();
}

} // namespace Engine::Text
