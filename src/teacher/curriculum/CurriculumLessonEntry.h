#pragma once
#include "learning/ClassroomCurriculumObjects.h"

#include <functional>
#include <typeinfo>

namespace Client::Teacher {
class ClassroomActivity;
}

namespace Client::Classroom::Curriculum {

/// How the activity data of each kind of data source is made. The table of kinds is fixed
/// here; the activity framework registers the makers of its activity data classes.
class ActivityDataMakers {
public:
    /// Makes activity data from a data source; `withRetriever` when the learning model's
    /// element retriever is to be passed.
    using Maker = std::function<Engine::Ref<Engine::Object>(const Engine::Ref<Engine::Object>& datasource,
                                                            bool withRetriever)>;
    struct Row {
        const std::type_info* DatasourceClass;
        std::string_view ActivityDataName;
        /// Yes, no, or (for the picture reveal) none passed.
        enum class Retriever { Yes, No, NonePassed } PassRetriever;
        bool Matches(const Engine::Object& datasource) const;
    };
    /// In the order the data source's class is tested.
    static const std::vector<Row>& Rows();
    /// The first row the data source is an instance of, or none.
    static const Row* Find(const Engine::Object& datasource);

    static void Register(std::string_view activityDataName, Maker maker);
    static const Maker* MakerOf(std::string_view activityDataName);
    /// The shared default activity data.
    static Engine::Ref<Engine::Object> Default();
    static void SetDefault(Engine::Ref<Engine::Object> data);
};

/// One entry of a classroom lesson: the activity and the data source it runs on.
class CurriculumLessonEntry : public Engine::Object {
public:
    CurriculumLessonEntry(Engine::Ref<Teacher::ClassroomActivity> activity,
                          Engine::Ref<Engine::Object> datasource);

    Engine::Ref<Teacher::ClassroomActivity> ClassroomActivity;
    /// An IDatasource, or none.
    Engine::Ref<Engine::Object> Datasource;

    /// The activity data kind the entry makes, or none.
    std::optional<std::string> GetActivityDataType() const;
    /// A new activity data object, or the shared default.
    Engine::Ref<Engine::Object> CreateActivityData() const;
};

/// The binding of a classroom activity to its entry's data source.
class ActivityDataContract : public Engine::Object {
public:
    explicit ActivityDataContract(Engine::Ref<CurriculumLessonEntry> entry);

    Engine::Ref<Objects::CurriculumIcon> IconOverride() const;
    std::optional<std::string> Description() const;
    std::optional<std::string> DisplayName() const;
    const std::type_info* DataSourceType() const;
    bool DatasourceValid() const { return _datasource != nullptr; }
    std::optional<Data::DocumentID> DatasourceID() const;
    /// Fixed when the contract was made.
    const std::optional<std::string>& ExpectedActivityDataType() const noexcept { return _expected; }
    Engine::Ref<Engine::Object> Resolve() const;
    /// The data source's text, or "N/A".
    std::string ToString() const override;

private:
    const Docs::IDatasource* Source() const;
    Engine::Ref<CurriculumLessonEntry> _entry;
    Engine::Ref<Engine::Object> _datasource;
    std::optional<std::string> _expected;
};

/// Turns lesson-entry records into entries with their activity and data source.
class LessonEntryLoader {
public:
    static Engine::Ref<CurriculumLessonEntry> GetCurriculumLessonEntry(const Data::LessonEntry& entry);
    static Engine::Ref<Engine::Object> GetDatasource(const Teacher::ClassroomActivity& activity,
                                                     const Data::LessonEntry& entry);
};

} // namespace Client::Classroom::Curriculum
