/*
 * Turns asset names into enumeration members, describes content files and folders by their paths,
 * and records which assets were asked for. A path record starts from an absolute path; the
 * project-relative path is cut from that, and the internal path from the project-relative one, so
 * the order of the two cuts matters. Separators become forward slashes in both derived paths,
 * while the absolute path stays as given. Localisation swaps a culture code for a placeholder and
 * back, giving new records and leaving the old ones unchanged. The record of needed assets is
 * static state shared by all callers, and one reset hook clears both of its containers.
 */
#include "framework/assets/AssetNames.h"

#include "engine/core/Errors.h"
#include "engine/core/StaticReset.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>

namespace Tech::General {

namespace fs = std::filesystem;

namespace {
// The ranges are spelled out so that the answer does not depend on the C locale; each byte of a
// multi-byte UTF-8 character fails the test.
bool IsLetterOrDigit(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}
// The cast matters because std::toupper is undefined for a negative char value.
char Upper(char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }
std::string ReplaceAll(std::string text, std::string_view from, std::string_view to) {
    // An empty pattern matches at every position, so with an empty replacement the loop below
    // would never end.
    if (from.empty())
        return text;
    // The search resumes after the inserted text, so a replacement that contains the pattern is
    // not replaced again.
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}
std::string Slashes(std::string_view path) {
    std::string out(path);
    std::replace(out.begin(), out.end(), '\\', '/');
    return out;
}
} // namespace

std::string AsciiLower(std::string_view text) {
    std::string out(text);
    for (auto& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// After a removal the index stays put, because the next character has moved into its place and
// must be checked too. "my-cat 2" becomes "MyCat2", "3d_box" becomes "N3dBox", and in "a--b" the
// second dash raises the b, giving "AB". Other removed characters raise nothing: "a(b" becomes
// "Ab".
std::string AssetHelper::SanitizeMemberName(std::string_view inputString) {
    std::string text(inputString);
    size_t i = 0;
    while (i < text.size()) {
        char c = text[i];
        if (IsLetterOrDigit(c)) {
            ++i;
            continue;
        }
        text.erase(i, 1);
        bool raises = c == ' ' || c == '-' || c == '.' || c == '_';
        if (raises && i < text.size())
            text[i] = Upper(text[i]);
    }
    // A name without a single letter or digit ends up empty, and the steps below need a first
    // character.
    if (text.empty())
        return text;
    if (text[0] >= '0' && text[0] <= '9')
        text.insert(0, "N");
    text[0] = Upper(text[0]);
    return text;
}

bool StringHelper::ContainsUpperCharacter(std::string_view text) {
    return std::any_of(text.begin(), text.end(),
                       [](char c) { return std::isupper(static_cast<unsigned char>(c)); });
}

// On false the output is cleared, so a value left from an earlier call cannot be taken for this
// result.
bool StringHelper::TryLower(std::string_view originalString, std::optional<std::string>& newString) {
    if (!ContainsUpperCharacter(originalString)) {
        newString.reset();
        return false;
    }
    newString = AsciiLower(originalString);
    return true;
}

AssetMapperPath::AssetMapperPath(std::string absolutePath, std::string projectRelativePath,
                                 std::string internalAssetsRelativePath, std::string name)
    : _absolutePath(std::move(absolutePath)), _projectRelativePath(std::move(projectRelativePath)),
      _internalAssetsRelativePath(std::move(internalAssetsRelativePath)), _name(std::move(name)) {}

AssetMapperFilePath::AssetMapperFilePath(std::string absolutePath, std::string projectRelativePath,
                                         std::string internalAssetsRelativePath, std::string name,
                                         std::string extension)
    : AssetMapperPath(std::move(absolutePath), std::move(projectRelativePath),
                      std::move(internalAssetsRelativePath), std::move(name)),
      _extension(std::move(extension)) {}

// Lists direct children only, in whatever order the file system gives. A folder that cannot be
// opened makes the iterator throw.
std::vector<AssetMapperDirectoryPath>
PathHelper::GetSubDirectories(const AssetMapperDirectoryPath& directory) {
    std::vector<AssetMapperDirectoryPath> out;
    for (auto& entry : fs::directory_iterator(directory.AbsolutePath()))
        if (entry.is_directory())
            out.push_back(CreateDirectoryPath(entry.path().string()));
    return out;
}

std::vector<AssetMapperFilePath> PathHelper::GetFiles(const AssetMapperDirectoryPath& directory) {
    std::vector<AssetMapperFilePath> out;
    for (auto& entry : fs::directory_iterator(directory.AbsolutePath()))
        if (entry.is_regular_file())
            out.push_back(CreateFilePath(entry.path().string()));
    return out;
}

// Yields the project-relative path with its culture code replaced by the placeholder; the record
// itself is unchanged.
std::string PathHelper::GetLocalisedProjectRelativePath(const AssetMapperPath& path) {
    return AsLocalised(path.ProjectRelativePath());
}

bool PathHelper::IsLocalised(const AssetMapperPath& path) {
    return path.ProjectRelativePath().find(LocalisationPlaceholder) != std::string::npos;
}

std::string PathHelper::ResolveLocalisation(std::string_view path, std::string_view culture) {
    return ReplaceAll(std::string(path), LocalisationPlaceholder, culture);
}

// The name is carried over as it stands; only the three paths have the placeholder filled in.
AssetMapperDirectoryPath PathHelper::ResolveLocalisedPath(const AssetMapperDirectoryPath& path,
                                                          std::string_view culture) {
    return {ResolveLocalisation(path.AbsolutePath(), culture),
            ResolveLocalisation(path.ProjectRelativePath(), culture),
            ResolveLocalisation(path.InternalAssetsRelativePath(), culture), path.Name()};
}

AssetMapperFilePath PathHelper::ResolveLocalisedPath(const AssetMapperFilePath& path,
                                                     std::string_view culture) {
    return {ResolveLocalisation(path.AbsolutePath(), culture),
            ResolveLocalisation(path.ProjectRelativePath(), culture),
            ResolveLocalisation(path.InternalAssetsRelativePath(), culture), path.Name(), path.Extension()};
}

// Matching is by exact letter case, which is why both spellings of each code are listed; any other
// culture code stays. "Localised/en-UK/a.ogg" and "Localised/en-us/a.ogg" give the same result, so
// the original code cannot be recovered from it.
std::string PathHelper::AsLocalised(std::string_view path) {
    std::string out(path);
    for (auto culture : {"en-UK", "en-uk", "en-US", "en-us"})
        out = ReplaceAll(out, culture, LocalisationPlaceholder);
    return out;
}

AssetMapperDirectoryPath PathHelper::AsLocalised(const AssetMapperDirectoryPath& path) {
    return {AsLocalised(path.AbsolutePath()), AsLocalised(path.ProjectRelativePath()),
            AsLocalised(path.InternalAssetsRelativePath()), path.Name()};
}

AssetMapperFilePath PathHelper::AsLocalised(const AssetMapperFilePath& path) {
    return {AsLocalised(path.AbsolutePath()), AsLocalised(path.ProjectRelativePath()),
            AsLocalised(path.InternalAssetsRelativePath()), path.Name(), path.Extension()};
}

AssetMapperDirectoryPath PathHelper::CreateDirectoryPath(const std::string& absolutePath) {
    // An existing folder may have a dot in its name. For a path that is not on disk the extension
    // is the only clue, so "Cats.v2" is accepted when that folder exists and throws when nothing
    // does.
    if (fs::is_regular_file(absolutePath) ||
        (!fs::exists(absolutePath) && fs::path(absolutePath).has_extension()))
        throw Engine::Error("Attempted to convert a file path to a directory path: \"" + absolutePath + "\"");
    std::string project = NormalizeLineBreaks(ToProjectRelativePath(absolutePath));
    std::string internal = NormalizeLineBreaks(ToInternalAssetsRelativePath(project));
    return {absolutePath, project, internal, fs::path(absolutePath).filename().string()};
}

AssetMapperFilePath PathHelper::CreateFilePath(const std::string& absolutePath) {
    // For "C:\VexelProject\Assets\InternalAssets\Cats\a.png" the project path is
    // "Assets/InternalAssets/Cats/a.png" and the internal path "Cats/a.png". A path outside the
    // project folder leaves both empty. The disk is not consulted.
    std::string project = NormalizeLineBreaks(ToProjectRelativePath(absolutePath));
    std::string internal = NormalizeLineBreaks(ToInternalAssetsRelativePath(project));
    fs::path p(absolutePath);
    return {absolutePath, project, internal, p.filename().string(), p.extension().string()};
}

std::string PathHelper::GetFileNameWithoutExtension(const AssetMapperFilePath& file) {
    const auto& name = file.Name();
    // The stored extension includes its dot, so "cat.png" loses four of its seven characters. The
    // minimum keeps the unsigned subtraction from wrapping when a record's extension is longer
    // than its name.
    size_t cut = std::min(file.Extension().size(), name.size());
    return name.substr(0, name.size() - cut);
}

bool PathHelper::FileExists(const AssetMapperFilePath& filePath) {
    return fs::is_regular_file(filePath.AbsolutePath());
}

bool PathHelper::DirectoryExists(const AssetMapperDirectoryPath& directory) {
    return fs::is_directory(directory.AbsolutePath());
}

// Only backslashes are changed, to forward slashes; line breaks pass through untouched.
std::string PathHelper::NormalizeLineBreaks(std::string_view path) { return Slashes(path); }

bool PathHelper::ExistsOnPath(std::string_view fileName) { return GetFullPath(fileName).has_value(); }

std::optional<std::string> PathHelper::GetFullPath(std::string_view fileName) {
    // With an error code, a location that cannot be examined counts as not found instead of
    // throwing.
    std::error_code error;
    // The name as given, relative to the working directory, wins over the search path.
    if (fs::is_regular_file(fs::path(fileName), error))
        return fs::absolute(fs::path(fileName)).string();
    const char* pathVariable = std::getenv("PATH");
    if (!pathVariable)
        return std::nullopt;
    std::string_view folders(pathVariable);
    // Both separators are accepted, so lists written for either platform work.
    size_t start = 0;
    // The last entry has no separator after it; its end is set to the list's size, and the next
    // start then passes that size and stops the loop.
    while (start <= folders.size()) {
        size_t end = folders.find_first_of(":;", start);
        if (end == std::string_view::npos)
            end = folders.size();
        auto candidate = fs::path(std::string(folders.substr(start, end - start))) / std::string(fileName);
        // Empty entries are skipped; joined with the name, they would repeat the check made at the
        // top.
        if (end > start && fs::is_regular_file(candidate, error))
            return candidate.string();
        start = end + 1;
    }
    return std::nullopt;
}

std::string PathHelper::Combine(std::string_view path1, std::string_view path2) {
    if (path1.empty())
        return std::string(path2);
    if (path2.empty())
        return std::string(path1);
    auto trim = [](std::string_view s) {
        while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front())))
            s.remove_prefix(1);
        while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back())))
            s.remove_suffix(1);
        return std::string(s);
    };
    std::string a = trim(path1), b = trim(path2);
    while (!a.empty() && (a.back() == '/' || a.back() == '\\'))
        a.pop_back();
    // A leading separator would make the second part a rooted path, and joining would then discard
    // the first part: "a/" with "/b" must give "a/b".
    while (!b.empty() && (b.front() == '/' || b.front() == '\\'))
        b.erase(0, 1);
    // A bare drive needs its separator back, since joining "C:" and "x" would otherwise give the
    // drive-relative "C:x".
    if (!a.empty() && a.back() == ':')
        a += '/';
    return (fs::path(a) / b).string();
}

std::optional<std::string> PathHelper::GetFileName(std::optional<std::string_view> path) {
    if (!path)
        return std::nullopt;
    // The colon counts as a separator, so "C:cat.png" gives "cat.png". A path ending in a
    // separator gives an empty name, not null.
    auto at = path->find_last_of("/\\:");
    return std::string(at == std::string_view::npos ? *path : path->substr(at + 1));
}

std::optional<std::string>
PathHelper::GetFileNameAndPathWithoutExtension(std::optional<std::string_view> path) {
    if (!path)
        return std::nullopt;
    auto at = path->rfind('.');
    return std::string(at == std::string_view::npos ? *path : path->substr(0, at));
}

std::optional<std::string> PathHelper::GetFileNameWithoutExtension(std::optional<std::string_view> path) {
    // Folders are removed before the dot is looked for, so "v1.2/cat" gives "cat" and is not cut
    // inside the folder name.
    auto name = GetFileName(path);
    if (!name)
        return std::nullopt;
    return GetFileNameAndPathWithoutExtension(*name);
}

std::string PathHelper::GetFileExtension(std::string_view path) {
    if (path.empty())
        return {};
    auto at = path.rfind('.');
    // The result has no leading dot ("a/b.png" gives "png"), unlike the extension stored in a file
    // record.
    return std::string(at == std::string_view::npos ? path : path.substr(at + 1));
}

std::string PathHelper::ToProjectRelativePath(std::string_view absolutePath) {
    return GetPathAfterDelimiter(absolutePath, "VexelProject\\\\");
}

std::string PathHelper::ToInternalAssetsRelativePath(std::string_view projectRelativePath) {
    return GetPathAfterDelimiter(projectRelativePath, "Assets\\\\InternalAssets\\\\");
}

std::string PathHelper::GetPathAfterDelimiter(std::string_view path, std::string_view delimiter) {
    // The callers write the delimiter as a pattern whose doubled backslash stands for one.
    std::string plain = Slashes(ReplaceAll(std::string(delimiter), "\\\\", "\\"));
    std::string normal = Slashes(path);
    auto first = normal.find(plain);
    if (first == std::string::npos)
        return {};
    size_t start = first + plain.size();
    // The search for the second delimiter starts after the first one, so with delimiter "X\\" the
    // path "a/X/b/X/c" gives "b/".
    auto second = normal.find(plain, start);
    return normal.substr(start, second == std::string::npos ? std::string::npos : second - start);
}

std::set<std::string>& NeededAssets::All() {
    static std::set<std::string> all;
    // The static initialiser runs on the first call only, so the reset hook is registered once
    // however often the set is fetched. The hook clears the locations as well, which register
    // nothing themselves.
    static bool registered = [] {
        Engine::StaticReset::Register("NeededAssets", [] {
            NeededAssets::All().clear();
            NeededAssets::Locations().clear();
        });
        return true;
    }();
    (void)registered;
    return all;
}

std::unordered_map<std::string, std::string>& NeededAssets::Locations() {
    static std::unordered_map<std::string, std::string> locations;
    return locations;
}

void NeededAssets::Add(std::string_view typeFullName, std::string_view valName, std::string_view usedFrom) {
    Add(std::string(typeFullName) + "." + std::string(valName), usedFrom);
}

void NeededAssets::Add(std::string_view name, std::string_view usedFrom) {
    // Fetching the set first also ensures the reset hook exists before any location is stored.
    All().insert(AsciiLower(name));
    if (usedFrom.empty())
        return;
    // The prefix is removed before lowering because it is matched in its own letter case.
    // "Client.Assets.Activities.Zoo.Cat" is stored in full in the set but under "zoo.cat" here, so
    // the two containers cannot be joined on the same string.
    std::string key = AsciiLower(ReplaceAll(std::string(name), "Client.Assets.Activities.", ""));
    auto& locations = Locations();
    auto found = locations.find(key);
    // Repeated requests append to the text, and the same place asked from twice is listed twice.
    if (found != locations.end())
        found->second += ", " + std::string(usedFrom);
    else
        locations.emplace(key, std::string(usedFrom));
}

} // namespace Tech::General
