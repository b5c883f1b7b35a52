#include "framework/general/GitHelpers.h"

#include "engine/core/FileBytes.h"
#include "framework/general/Characters.h"

#include "engine/core/TrimBlanks.h"

#include <fstream>

namespace Tech::General {

std::optional<std::string> GitHelpers::GetBranchName() {
    std::error_code error;
    auto folder = std::filesystem::current_path(error);
    if (error)
        return std::nullopt;
    folder = folder.parent_path();
    for (;;) {
        auto git = folder / ".git";
        if (std::filesystem::is_directory(git, error))
            return GetGitBranchFromHeadFile(git / "HEAD");
        if (std::filesystem::is_regular_file(git, error))
            return GetBranchForGitWorkTree(git);
        if (!folder.has_parent_path() || folder.parent_path() == folder)
            return std::nullopt;
        folder = folder.parent_path();
    }
}

std::optional<std::string> GitHelpers::GetBranchForGitWorkTree(const std::filesystem::path& gitFile) {
    std::ifstream in(gitFile);
    std::string line;
    while (std::getline(in, line)) {
        auto colon = line.find(':');
        if (colon == std::string::npos || Characters::ToLower(line.substr(0, colon)) != "gitdir")
            continue;
        std::filesystem::path repository = Engine::TrimBlanks(std::string_view(line).substr(colon + 1));
        return GetGitBranchFromHeadFile(std::filesystem::absolute(repository / "HEAD"));
    }
    return std::nullopt;
}

std::optional<std::string> GitHelpers::GetGitBranchFromHeadFile(const std::filesystem::path& headFilePath) {
    auto content = Engine::ReadFileBytes(headFilePath);
    if (!content)
        return std::nullopt;
    const std::string& text = *content;
    auto slash = text.rfind('/');
    if (slash == std::string::npos)
        return std::nullopt;
    return std::string(Engine::TrimBlanks(std::string_view(text).substr(slash + 1)));
}

} // namespace Tech::General
