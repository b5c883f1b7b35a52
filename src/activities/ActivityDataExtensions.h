#pragma once

#include "learning/LearningElement.h"
#include "learning/LearningElementCollection.h"

#include "engine/core/Errors.h"
#include "engine/core/Ref.h"

#include <string>
#include <vector>

/// Turns the curriculum items of a lesson's data source or a document into the learning
/// elements a game plays with: the elements the learning model tracks, when there is a model to
/// ask and it holds them, else fresh ones.
namespace Client::Activities::ActivityDataExtensions {

using GameWorld::Learning::Core::ILearningElementRetriever;
using GameWorld::Learning::Core::Elements::ILearningElementOf;

/// The category content is looked up and made in.
inline constexpr Orvane::Wrenfold::Shared::LearningCategory DefaultLearningCategory =
    Orvane::Wrenfold::Shared::LearningCategory::ReadUnderstandWord;

/// The learning model's retriever when `withRetriever` and the model is running; else none.
const ILearningElementRetriever* ModelRetriever(bool withRetriever);

/// The item as a learning element of the default category. `dataTracingName` names the data
/// source in the error for a missing item.
template <class T>
ILearningElementOf<T> Convert(const Engine::Ref<T>& element, const ILearningElementRetriever* retriever,
                              const std::string& dataTracingName) {
    using namespace GameWorld::Learning::Core::Elements;
    if (!element)
        throw Engine::InvalidArgumentError("Element to be converted to ILearningElement for " +
                                           dataTracingName + " was null");
    if (retriever)
        if (auto tracked = retriever->GetSafe<T>(element->ElementID(), DefaultLearningCategory))
            return tracked;
    // An item that is itself a learning element starts from its own points.
    const auto* own = dynamic_cast<const ILearningElement*>(element.Get());
    return ILearningElementOf<T>(
        Engine::New<LearningElement<T>>(element, DefaultLearningCategory, own ? own->Mastery().Points : 0));
}

/// Each item converted, in order; a missing item fails the whole list.
template <class T>
std::vector<ILearningElementOf<T>> Convert(const std::vector<Engine::Ref<T>>& elements,
                                           const ILearningElementRetriever* retriever,
                                           const std::string& dataTracingName) {
    std::vector<ILearningElementOf<T>> converted;
    converted.reserve(elements.size());
    for (const auto& element : elements) {
        if (!element)
            throw Engine::InvalidArgumentError("An item in the elements collection was null for " +
                                               dataTracingName);
        converted.push_back(Convert(element, retriever, dataTracingName));
    }
    return converted;
}

} // namespace Client::Activities::ActivityDataExtensions
