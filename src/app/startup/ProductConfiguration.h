/*
 * Pairs each edition's fixed answers, such as full screen or the child lock, with the factory that
 * makes its entry flow and load settings. ProductConfigurationFactory picks the configuration from
 * the manifest, and callers reach the matching factory through Factory(), so they need no product
 * check of their own for these.
 */
#pragma once

#include "app/config/ProductConfiguration.h"

#include "services/BuildManifest.h"

#include "teacher/curriculum/Collection.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Client::App {

// Declared only, which is enough for the signatures here; code that destroys a returned flow needs
// the full type.
class IProductEntryFlow;

/// Makes the edition's entry flow and says which parts of the curriculum the edition loads.
class IProductFactory {
public:
    virtual ~IProductFactory() = default;
    virtual std::unique_ptr<IProductEntryFlow> CreateEntryFlow() = 0;
    // Both parameters are outputs: the implementations overwrite the flags and the optional, where
    // no value means no additional sources are named.
    virtual void
    CreateCurriculumLoadSettings(Client::Teacher::Collection& collectionFlags,
                                 std::optional<std::vector<std::string>>& additionalDataSourcesIDs) = 0;
};

class GameWorldProductFactory : public IProductFactory {
public:
    std::unique_ptr<IProductEntryFlow> CreateEntryFlow() override;
    /// The world's collections, and the data sources of the child's learning journey.
    void
    CreateCurriculumLoadSettings(Client::Teacher::Collection& collectionFlags,
                                 std::optional<std::vector<std::string>>& additionalDataSourcesIDs) override;
};

class ClassroomProductFactory : public IProductFactory {
public:
    std::unique_ptr<IProductEntryFlow> CreateEntryFlow() override;
    void
    CreateCurriculumLoadSettings(Client::Teacher::Collection& collectionFlags,
                                 std::optional<std::vector<std::string>>& additionalDataSourcesIDs) override;
};

class GameWorldProductConfiguration : public ProductConfiguration {
public:
    bool IsFullScreen() const override { return true; }
    bool UseDialogueSystem() const override { return true; }
    std::string ProductName() const override { return "Wrenfold World"; }
    // The factory is a member, so the reference is good only as long as this configuration lives.
    IProductFactory& Factory() override { return _factory; }

private:
    GameWorldProductFactory _factory;
};

// What is not overridden here, UseDialogueSystem for one, keeps the base class's answer.
class ClassroomProductConfiguration : public ProductConfiguration {
public:
    bool IsFullScreen() const override { return false; }
    bool FadeIn2DActivities() const override { return false; }
    bool DigitalActivitiesPromptForRestart() const override { return true; }
    std::string ProductName() const override { return "Wrenfold Classroom"; }
    IProductFactory& Factory() override { return _factory; }
    bool ShowChildLock() const override { return false; }

private:
    ClassroomProductFactory _factory;
};

class ProductConfigurationFactory {
public:
    /// An edition without a configuration fails with "No ProductConfiguration implemented for NAME".
    static std::shared_ptr<ProductConfiguration> Create(const BuildManifest& buildManifest);
};

} // namespace Client::App
