#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace Tech::General {

/// Finds the source branch of a development checkout, for builds whose build information
/// lacks one. Never fails: no repository gives no name.
class GitHelpers {
public:
    /// Searches upwards from the parent of the current folder.
    static std::optional<std::string> GetBranchName();
    /// A linked work tree's ".git" file names the repository folder whose head file holds the branch.
    static std::optional<std::string> GetBranchForGitWorkTree(const std::filesystem::path& gitFile);
    /// The last segment of the branch a head file refers to; none for a detached head.
    static std::optional<std::string> GetGitBranchFromHeadFile(const std::filesystem::path& headFilePath);
};

} // namespace Tech::General
