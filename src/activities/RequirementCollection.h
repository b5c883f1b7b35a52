#pragma once

#include "learning/LearningElementFilter.h"
#include "learning/LoadedFilter.h"

#include "curriculum/DocumentLinkCollection.h"
#include "framework/flow/Future.h"

#include <memory>
#include <vector>

namespace Client::Entities::ActivityLauncher {

using GameWorld::Learning::Core::Services::FilterRef;
using GameWorld::Learning::Core::Services::LearningElementFilter;

/// The marker of everything an activity can require of its content.
class IRequirement : public Engine::Object {};

/// A requirement that restricts content by a test of each element.
class ILearningElementFilterRequirement : public IRequirement {
public:
    /// A new filter on every call.
    virtual FilterRef CreateFilter() const = 0;
};

using RequirementRef = Engine::Ref<ILearningElementFilterRequirement>;

/// A requirement over content that is already loaded.
class ILoadedLearningElementFilterRequirement : public IRequirement {
public:
    virtual Engine::Ref<GameWorld::Learning::Core::Services::LoadedFilter> CreateFilter() const = 0;
};

/// A yes-or-no precondition of an activity, tested against whatever the activity hands it.
class IActivityRequirement : public IRequirement {
public:
    virtual bool RequirementsMet(const Engine::Object* subject) const = 0;
};

/// A requirement that rewrites a whole selection rather than testing single elements; it may
/// answer later, as it can need content loaded first.
template <class T>
class MutatableCollectionActivityRequirement : public IRequirement {
public:
    using Elements = std::vector<GameWorld::Learning::Core::Elements::LearningElementRef>;
    virtual Engine::Ref<Tech::Flow::Future<Elements>>
    Filter(const Elements& elements, const Orvane::Curriculum::Data::DocumentLinkCollection& data,
           std::vector<T>& items) = 0;

protected:
    /// A future that already holds the elements, for a subclass that answers at once.
    static Engine::Ref<Tech::Flow::Future<Elements>> CreateAndSetFuture(Elements elements) {
        auto future = Engine::New<Tech::Flow::Future<Elements>>(std::string());
        future->SetValue(std::move(elements));
        return future;
    }
};

/// What content an activity can use: how many elements one category must supply, whether it
/// uses none at all, and the requirements that all apply together.
class RequirementCollection : public Engine::Object {
public:
    bool NonLearningElementActivity = false;
    int MinimumLearningElements = 8;
    std::shared_ptr<std::vector<RequirementRef>> Filters = std::make_shared<std::vector<RequirementRef>>();

    /// What a game that uses no learning elements asks for (a song, a film, an exercise).
    static Engine::Ref<RequirementCollection> NoLearningElements();
    /// A new combined filter over the requirements' new filters, in list order.
    Engine::Ref<GameWorld::Learning::Core::Services::CombinedFilter> CreateFilter() const;
    std::string ToString() const override;
};

} // namespace Client::Entities::ActivityLauncher
