#pragma once

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Tech::General {

/// The rule that turns an asset or folder name into the member under which it stands in a
/// generated asset-key enumeration; the content build applies the same rule.
class AssetHelper {
public:
    /// Keeps ASCII letters and digits; a removed space, "-", "." or "_" raises the next
    /// character; a leading digit gets an "N"; the first character is upper case.
    static std::string SanitizeMemberName(std::string_view inputString);
};

/// Lower case for ASCII letters only, as the asset store compares addresses.
std::string AsciiLower(std::string_view text);

class StringHelper {
public:
    static bool ContainsUpperCharacter(std::string_view text);
    /// The text in lower case when it holds an upper-case letter; nothing otherwise.
    static bool TryLower(std::string_view originalString, std::optional<std::string>& newString);
};

/// A folder or file of the content project: absolute, project-relative and
/// internal-assets-relative paths, and its name.
class AssetMapperPath {
public:
    AssetMapperPath(std::string absolutePath, std::string projectRelativePath,
                    std::string internalAssetsRelativePath, std::string name);
    virtual ~AssetMapperPath() = default;

    const std::string& AbsolutePath() const noexcept { return _absolutePath; }
    const std::string& ProjectRelativePath() const noexcept { return _projectRelativePath; }
    const std::string& InternalAssetsRelativePath() const noexcept { return _internalAssetsRelativePath; }
    const std::string& Name() const noexcept { return _name; }
    /// Never a path, so that a record cannot be mistaken for one in a text.
    std::string ToString() const { return "@@@@@@TRIEDUSINGASSETMAPPERPATHTOSTRING@@@@@"; }

private:
    std::string _absolutePath, _projectRelativePath, _internalAssetsRelativePath, _name;
};

class AssetMapperDirectoryPath : public AssetMapperPath {
public:
    using AssetMapperPath::AssetMapperPath;
};

class AssetMapperFilePath : public AssetMapperPath {
public:
    AssetMapperFilePath(std::string absolutePath, std::string projectRelativePath,
                        std::string internalAssetsRelativePath, std::string name, std::string extension);
    const std::string& Extension() const noexcept { return _extension; }

private:
    std::string _extension;
};

/// Path operations of the content tools and of key resolution.
class PathHelper {
public:
    static constexpr std::string_view LocalisationPlaceholder = "{AssetMappings.TeachingCultureString}";

    static std::vector<AssetMapperDirectoryPath> GetSubDirectories(const AssetMapperDirectoryPath& directory);
    static std::vector<AssetMapperFilePath> GetFiles(const AssetMapperDirectoryPath& directory);
    static std::string GetLocalisedProjectRelativePath(const AssetMapperPath& path);
    static bool IsLocalised(const AssetMapperPath& path);
    static AssetMapperDirectoryPath ResolveLocalisedPath(const AssetMapperDirectoryPath& path,
                                                         std::string_view culture);
    static AssetMapperFilePath ResolveLocalisedPath(const AssetMapperFilePath& path,
                                                    std::string_view culture);
    static std::string ResolveLocalisation(std::string_view path, std::string_view culture);
    static AssetMapperDirectoryPath AsLocalised(const AssetMapperDirectoryPath& path);
    static AssetMapperFilePath AsLocalised(const AssetMapperFilePath& path);
    static std::string AsLocalised(std::string_view path);
    static AssetMapperDirectoryPath CreateDirectoryPath(const std::string& absolutePath);
    static AssetMapperFilePath CreateFilePath(const std::string& absolutePath);
    static std::string GetFileNameWithoutExtension(const AssetMapperFilePath& file);
    static bool FileExists(const AssetMapperFilePath& filePath);
    static bool DirectoryExists(const AssetMapperDirectoryPath& directory);
    static std::string NormalizeLineBreaks(std::string_view path);
    static bool ExistsOnPath(std::string_view fileName);
    static std::optional<std::string> GetFullPath(std::string_view fileName);
    static std::string Combine(std::string_view path1, std::string_view path2);
    static std::optional<std::string> GetFileName(std::optional<std::string_view> path);
    static std::optional<std::string>
    GetFileNameAndPathWithoutExtension(std::optional<std::string_view> path);
    static std::optional<std::string> GetFileNameWithoutExtension(std::optional<std::string_view> path);
    static std::string GetFileExtension(std::string_view path);
    static std::string ToProjectRelativePath(std::string_view absolutePath);
    static std::string ToInternalAssetsRelativePath(std::string_view projectRelativePath);
    /// The text after the first occurrence of the folder delimiter, up to the next; with
    /// "\" and "/" treated alike. Empty when the delimiter is not in the path.
    static std::string GetPathAfterDelimiter(std::string_view path, std::string_view delimiter);
};

/// The asset keys that code asked for by name, with where they were asked from.
class NeededAssets {
public:
    static std::set<std::string>& All();
    static std::unordered_map<std::string, std::string>& Locations();
    static void Add(std::string_view typeFullName, std::string_view valName, std::string_view usedFrom);
    static void Add(std::string_view name, std::string_view usedFrom);
};

} // namespace Tech::General
