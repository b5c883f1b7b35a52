#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Tech::Fernwick {

/// The machine's own settings: every outside address the application may talk to and each
/// edition's client secret. They live in one file, "wrenfold/settings.ini" under the XDG
/// config folder, as `Name = value` lines. Nothing is set by default, and an unset address
/// means the feature behind it runs as if offline.
class Settings {
public:
    static constexpr std::string_view ServiceAddress = "ServiceAddress";
    static constexpr std::string_view ServiceRegion = "ServiceRegion";
    static constexpr std::string_view InternationalCdn = "InternationalCdn";
    static constexpr std::string_view ChineseCdn = "ChineseCdn";
    static constexpr std::string_view GeolocationAddress = "GeolocationAddress";
    static constexpr std::string_view ProbeSites = "ProbeSites";
    static constexpr std::string_view ChatWebhook = "ChatWebhook";
    static constexpr std::string_view ReplyPageSite = "ReplyPageSite";
    static constexpr std::string_view SupportUrlEnglish = "SupportUrlEnglish";
    static constexpr std::string_view SupportUrlChinese = "SupportUrlChinese";
    static constexpr std::string_view ClassroomClientSecret = "ClassroomClientSecret";
    static constexpr std::string_view WorldClientSecret = "WorldClientSecret";

    /// The value of a setting; none when unset, set to white space only, or set to a value
    /// that the setting cannot take (see Problems).
    static std::optional<std::string> Get(std::string_view name);
    /// A comma-separated setting split into its trimmed, non-empty items.
    static std::vector<std::string> GetList(std::string_view name);

    /// Replaces a value for this run only (tests and the development manifest).
    static void Set(std::string_view name, std::string value);
    /// Forgets every value and reads the file again at the next Get.
    static void Reload();

    /// "$XDG_CONFIG_HOME/wrenfold/settings.ini", or "~/.config/wrenfold/settings.ini".
    static std::string FilePath();
    /// Reads `Name = value` lines; '#' starts a comment line; unknown names are kept.
    static void ParseInto(std::string_view text);

    /// What is wrong with the settings file, each naming its line: a file that cannot be read
    /// or is not text, a line that is no `Name = value`, a name no setting has, or a value the
    /// setting cannot take, which then counts as unset. Secrets are never quoted.
    static std::vector<std::string> Problems();
    /// Why `value` cannot be the setting `name`; none when it can. The service address is a
    /// host and optional port; a content network an absolute https address (plain http only
    /// on this machine's loopback).
    static std::optional<std::string> ValueProblem(std::string_view name, std::string_view value);
    /// Whether an address's host is this machine's loopback: 127.0.0.0/8, "localhost" or [::1].
    static bool IsLoopbackHost(std::string_view host);

    /// Files larger than this are not read at all.
    static constexpr size_t MaxFileBytes = 64 * 1024;
};

} // namespace Tech::Fernwick
