/*
 * Answers what a build may show and do, through one interface with two fixed sets of constants.
 * The factory picks the set from the build configuration, so a caller needs no enum comparison of
 * its own. Neither set holds state, so an answer cannot change during a run. The argument error
 * declared at the end is also what the platform factory throws.
 */
#pragma once

#include "services/BuildManifest.h"

#include "engine/core/Errors.h"

#include <memory>
#include <string>

namespace Client::Config {

/// The developer-facing behaviour of a build, chosen from the manifest's build configuration.
class IBuildConfiguration {
public:
    virtual ~IBuildConfiguration() = default;
    // Pure like the questions below it, so a question added here has to be answered by both
    // classes before either can be created.
    virtual bool ShowDebugMenu() const = 0;
    virtual bool ShowDebugInformation() const = 0;
    virtual bool UseSlackBugReporter() const = 0;
    virtual bool CanDoShowAllCoursesCheat() const = 0;
    virtual bool AllowCheats() const = 0;
    virtual bool EnableDebugLogging() const = 0;
    virtual bool MakeAsserts() const = 0;
    virtual bool StorybookCanTurnLeft() const = 0;
    // A bare file name without a directory; debug and release builds name different files.
    virtual std::string LiveCurriculumVersionsFilename() const = 0;
};

// Serves profile builds too, so an answer changed here reaches both.
class DebugBuildConfiguration : public IBuildConfiguration {
public:
    bool ShowDebugMenu() const override { return true; }
    bool ShowDebugInformation() const override { return true; }
    bool UseSlackBugReporter() const override { return true; }
    // Off here as in the release set, although AllowCheats is on: neither set enables this one.
    bool CanDoShowAllCoursesCheat() const override { return false; }
    bool AllowCheats() const override { return true; }
    bool EnableDebugLogging() const override { return true; }
    bool MakeAsserts() const override { return true; }
    bool StorybookCanTurnLeft() const override { return true; }
    std::string LiveCurriculumVersionsFilename() const override { return "versions_dev.txt"; }
};

class ReleaseBuildConfiguration : public IBuildConfiguration {
public:
    bool ShowDebugMenu() const override { return false; }
    bool ShowDebugInformation() const override { return false; }
    bool UseSlackBugReporter() const override { return false; }
    bool CanDoShowAllCoursesCheat() const override { return false; }
    bool AllowCheats() const override { return false; }
    bool EnableDebugLogging() const override { return false; }
    bool MakeAsserts() const override { return false; }
    bool StorybookCanTurnLeft() const override { return false; }
    std::string LiveCurriculumVersionsFilename() const override { return "versions.txt"; }
};

class BuildConfigurationFactory {
public:
    /// Profile builds behave as debug builds; an unknown value is an argument error.
    static std::shared_ptr<IBuildConfiguration> Create(BuildConfiguration buildConfiguration);
};

/// "Specified argument was out of the range of valid values. (Parameter 'NAME') ...".
Engine::InvalidArgumentError ArgumentOutOfRange(const char* parameter, int64_t value);

} // namespace Client::Config
