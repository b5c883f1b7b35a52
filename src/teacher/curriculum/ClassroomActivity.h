#pragma once
#include "teacher/curriculum/CurriculumLessonEntry.h"

#include <chrono>
#include <functional>

namespace Client::Teacher {

namespace Data = Orvane::Curriculum::Data;
namespace Objects = Orvane::Curriculum::Data::Objects;
using Classroom::Curriculum::ActivityDataContract;

/// What the library search matches.
class ISearchable {
public:
    virtual ~ISearchable() = default;
    virtual std::string Key() const = 0;
    virtual std::vector<std::string> SupplementaryTerms() const = 0;
};

/// The teacher platform's model of one activity of the curriculum. One object per activity
/// document; every lesson or library entry holds its own copy bound to its data source.
class ClassroomActivity : public Objects::CurriculumObject, public ISearchable {
public:
    /// What the activity framework supplies: the activity data kind each activity type
    /// expects, and how a classroom activity is started. Installed when it starts up.
    struct Framework {
        std::function<std::optional<std::string>(Data::VexelActivityType)> ExpectedDataType;
        std::function<Engine::Ref<Engine::Object>(const ClassroomActivity&)> StartSequence;
    };
    static void SetFramework(Framework framework);

    ClassroomActivity() = default;
    /// The copy a lesson or library entry holds.
    ClassroomActivity(const ClassroomActivity& activity, Engine::Ref<ActivityDataContract> contract,
                      std::optional<std::string> customDescription);

    Engine::Ref<ActivityDataContract> ActivityDataContract;
    std::chrono::milliseconds Duration{0};
    std::string Procedure;
    std::string SuitableFor;
    std::string Tips;
    std::string Variations;
    std::string CodeSafeName;
    Engine::Ref<Objects::CurriculumIcon> CurriculumIcon;
    Engine::Ref<Objects::CurriculumIcon> LessonImage;
    std::string DescriptionDefault;
    std::string DisplayName;
    std::string Instructions;
    std::vector<std::string> Materials;
    std::optional<Data::ActivityDataSourceType> RequiredDataSource;
    bool IsDigitalActivity = false;
    Data::VexelActivityType VexelActivityType = Data::VexelActivityType::Mushroom;
    /// Whether the code-safe name named a known activity type.
    bool HasActivityType = false;

    void Initialize(const Data::Documents::ActivityDocument& doc);

    std::string GetFormattedTitle() const;
    Engine::Ref<Objects::CurriculumIcon> GetIcon() const;
    const std::string& GetDescription() const { return DescriptionDefault; }
    std::string GetFormattedDescription() const;
    std::string GetActivityDataDisplayName() const;
    /// False without a contract, and for a digital activity whose type is unknown or whose
    /// data does not match what its activity expects.
    bool IsValid() const;
    bool HasMaterials() const { return !Materials.empty(); }
    bool RequiresDataSource() const { return RequiredDataSource.has_value(); }
    std::string GetSafeName() const;
    /// Starts the activity's sequence through the activity framework; throws
    /// InvalidOperationError for an activity that is not valid.
    Engine::Ref<Engine::Object> Start() const;

    std::string Key() const override { return GetFormattedTitle(); }
    std::vector<std::string> SupplementaryTerms() const override {
        return {Variations, Procedure, Instructions};
    }

    bool Equals(const ClassroomActivity& other) const;
    size_t Hash() const noexcept;
    std::string ToString() const override { return Name; }
};

/// The table from an activity's code-safe name to the activity type that runs it.
struct CurriculumToVexelActivityData {
    static const std::unordered_map<std::string, Data::VexelActivityType>&
    CurrriculumCodeSafeActivityNameToVexelActivity();
};

} // namespace Client::Teacher
