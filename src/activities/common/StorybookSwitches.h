#pragma once

namespace Client::Activities::Common {

/// The developer menu's switches of the page-turning storybook, handed over by the menu when
/// it registers; both stay unset, and so off, where the menu is left out.
struct StorybookSwitches {
    /// Lets the book turn back in debug builds.
    static inline bool* ForceEnableLeftPageTurn = nullptr;
    /// Ends the pages at once up to the next right page.
    static inline bool* SkipAnims = nullptr;
};

} // namespace Client::Activities::Common
