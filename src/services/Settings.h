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
    static constexpr std::string_view ClassroomClientSecret = "ClassroomClientSecret";
    static constexpr std::string_view WorldClientSecret = "WorldClientSecret";

    /// The value of a setting; none when unset or set to white space only.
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
};

} // namespace Tech::Fernwick
