/*
 * Declares static switches that hold no state of their own: each pairs a preference key with a
 * getter and a setter, and panels consult them when deciding whether to appear.
 */
#pragma once

namespace Client::Screens::SetupFlow {

/// Developer switches of the first-run flow, kept in stored preferences and off by default.
class SetupFlowDebug {
public:
    // The string is what identifies the stored value, not the constant's name. Changing its
    // spelling makes a value saved earlier unreachable, and it then reads as false.
    static constexpr const char* ForceHiddenAuthPromptLoginKey = "ForcePCBehaviour";
    static constexpr const char* AlwaysShowAllPlayerPrefsKey = "SetupFlow_AlwaysShowAll";
    static constexpr const char* AlwaysShowLanguageSelectPlayerPrefsKey =
        "SetupFlow_AlwaysShowLanguageSelect";
    static constexpr const char* AlwaysShowRegionSelectPlayerPrefsKey = "SetupFlow_AlwaysShowRegionSelect";
    static constexpr const char* AlwaysShowCurriculumLanguagePlayerPrefsKey =
        "SetupFlow_AlwaysShowCurriculumLanguage";
    static constexpr const char* AlwaysShowAuthPromptPlayerPrefsKey = "SetupFlow_AlwaysAlwaysShowAuthPrompt";
    static constexpr const char* ForceInternetConnectivityFailPlayerPrefsKey =
        "SetupFlow_ForceInternetConnectivityFail";

    static bool ForceHiddenAuthPromptLogin();
    static void SetForceHiddenAuthPromptLogin(bool value);
    // Combined by "or" with a panel's own switch: the language panel appears if this one or
    // AlwaysShowLanguageSelect is on, even when a language is already stored.
    static bool AlwaysShowAll();
    static void SetAlwaysShowAll(bool value);
    static bool AlwaysShowLanguageSelect();
    static void SetAlwaysShowLanguageSelect(bool value);
    static bool AlwaysShowRegionSelect();
    static void SetAlwaysShowRegionSelect(bool value);
    static bool AlwaysShowCurriculumLanguage();
    static void SetAlwaysShowCurriculumLanguage(bool value);
    static bool AlwaysShowAuthPrompt();
    static void SetAlwaysShowAuthPrompt(bool value);
    // Survives Clear, so it has to be turned off through its own setter.
    static bool ForceInternetConnectivityFail();
    static void SetForceInternetConnectivityFail(bool value);

    /// Switches every switch off but the simulated loss of connection, and forgets the
    /// potential-school mark.
    static void Clear();
};

} // namespace Client::Screens::SetupFlow
