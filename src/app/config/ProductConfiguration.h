#pragma once

#include <string>

namespace Client::App {

class IProductFactory;

/// The edition-specific answers that screens and activities ask for.
class ProductConfiguration {
public:
    virtual ~ProductConfiguration() = default;
    virtual bool IsFullScreen() const = 0;
    virtual bool FadeIn2DActivities() const { return false; }
    virtual bool DigitalActivitiesPromptForRestart() const { return false; }
    virtual bool UseDialogueSystem() const { return false; }
    virtual std::string ProductName() const = 0;
    virtual IProductFactory& Factory() = 0;
    virtual bool ShowChildLock() const { return true; }

    /// Read from the account's product flags at every access.
    bool DisableMyLessons() const;
    bool DisableLibrary() const;
    bool CanPrint() const { return false; }
    bool MiniReportEnabledInCommonUI() const { return true; }
};

} // namespace Client::App
