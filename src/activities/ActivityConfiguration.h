#pragma once

#include "activities/ActivityBlueprint.h"
#include "activities/ActivityData.h"
#include "activities/ActivityVariationExecutor.h"
#include "activities/RequirementCollection.h"

#include "learning/LearningElement.h"
#include "learning/LearningElementResultRegistrar.h"
#include "learning/LearningErrors.h"

#include "curriculum/CurriculumEnums.h"
#include "curriculum/objects/CurriculumObjects.h"

#include <typeindex>

namespace Client::Activities {
class ActivityData;
class ActivityMainLoop;
class ActivitySequence;
class ActivityWowMoment;
class UITutorial;
} // namespace Client::Activities

namespace Client::Entities::ActivityLauncher {

using GameWorld::Learning::Core::Elements::LearningElementRef;
using Orvane::Curriculum::Data::VexelActivityType;

/// A maker asked for content it cannot use: the text names the activity type.
class NotImplementedError : public Engine::Error {
public:
    using Engine::Error::Error;
};

/// One activity type's entry: its content needs and the makers of its data, main loop, wow
/// moment and tutorial. It keeps no state and makes new objects on every call, so one object
/// serves every launcher, lesson and run of its type.
class ActivityConfiguration : public Engine::Object {
public:
    virtual VexelActivityType Type() const = 0;
    virtual std::type_index ActivityDataType() const;
    /// The data a lesson's entry must give for a run: the game's own data, or what it is
    /// built from when the game plays a plain list of words.
    virtual std::type_index LessonDataType() const { return ActivityDataType(); }
    virtual bool RequiresMicrophone() const { return false; }
    virtual bool Enabled() const { return true; }
    virtual Engine::Ref<Activities::ActivityMainLoop>
    CreateActivity(const ActivityBlueprint& blueprint) const = 0;
    /// At least 8 elements and no filter unless the activity says otherwise.
    virtual Engine::Ref<RequirementCollection> GetRequirements() const;
    /// Data for content the learning model chose; throws NotImplementedError unless provided.
    virtual Engine::Ref<Activities::ActivityData>
    CreateActivityData(const std::vector<LearningElementRef>& learningElements) const;
    /// Data for a fixed curriculum document; throws NotImplementedError unless provided.
    virtual Engine::Ref<Activities::ActivityData> CreateActivityData(
        const Engine::Ref<Orvane::Curriculum::Data::Objects::CurriculumObject>& curriculumObject) const;
    virtual Engine::Ref<Activities::ActivityVariationExecutor> CreateActivityVariationExecutor() const {
        return {};
    }
    virtual Engine::Ref<Activities::ActivityWowMoment>
    CreateActivityWowMoment(Activities::ActivityMainLoop& mainLoop) const;
    virtual Engine::Ref<Activities::UITutorial>
    CreateActivityTutorial(Activities::ActivityMainLoop& mainLoop) const;

protected:
    [[noreturn]] void ThrowNotImplemented() const;
};

/// The configuration of an activity whose content are learning elements over items of class
/// T: the chosen list is checked element by element before the typed maker sees it.
template <class T>
class TypedActivityConfiguration : public ActivityConfiguration {
public:
    using ElementList = std::vector<GameWorld::Learning::Core::Elements::ILearningElementOf<T>>;

    Engine::Ref<Activities::ActivityData>
    CreateActivityData(const std::vector<LearningElementRef>& learningElements) const final {
        ElementList typed;
        typed.reserve(learningElements.size());
        for (const auto& element : learningElements) {
            GameWorld::Learning::Core::Elements::ILearningElementOf<T> one(element);
            if (!one)
                throw GameWorld::Learning::Core::InvalidCastError(
                    "A learning element of another kind was given to " + Engine::EnumName(Type()));
            typed.push_back(std::move(one));
        }
        return CreateTypedActivityData(typed);
    }
    using ActivityConfiguration::CreateActivityData;

protected:
    virtual Engine::Ref<Activities::ActivityData> CreateTypedActivityData(const ElementList&) const {
        ThrowNotImplemented();
    }
};

} // namespace Client::Entities::ActivityLauncher
