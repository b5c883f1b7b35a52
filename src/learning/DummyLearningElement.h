#pragma once

#include "learning/LearningElement.h"

#include "engine/core/Enum.h"
#include "engine/core/Object.h"

namespace GameWorld::Learning::Core::Elements {

/// A stand-in learning element over an item and a category: it has no mastery record and
/// registers nothing, so tools can hand curriculum items to code that takes elements.
template <class T = IProgressionElement>
class DummyLearningElement : public ILearningElement {
public:
    DummyLearningElement(Objects::ProgressionElementRef target, LearningCategory category)
        : _target(std::move(target)), _category(category) {
        if (!_target)
            throw Engine::InvalidArgumentError("A placeholder element needs a curriculum item");
    }

    const Objects::ProgressionElementRef& Target() const override { return _target; }
    LearningCategory Category() const override { return _category; }
    /// A placeholder has no mastery record: asking for one is an error.
    Elements::Mastery& Mastery() const override {
        throw Engine::NullReferenceError("A placeholder learning element has no mastery");
    }
    DocumentID ElementID() const override { return _target->ElementID(); }
    std::string ElementName() const override { return _target->ElementName(); }
    std::vector<Objects::MasterableRef> GetMasterableElements() const override {
        return _target->GetMasterableElements();
    }
    /// Placeholders keep no results.
    void RegisterResult(bool) {}

    std::string ToString() const override {
        std::string head =
            std::is_same_v<T, IProgressionElement>
                ? std::string("DummyLearningElement")
                : "DummyLearningElement<" + std::string(Engine::ShortTypeName(typeid(T))) + ">";
        return head + ": " + _target->ElementName() +
               " | Category: " + std::string(Engine::EnumName(_category)) + " | Points none";
    }

protected:
    bool IsTyped() const override { return !std::is_same_v<T, IProgressionElement>; }

private:
    Objects::ProgressionElementRef _target;
    LearningCategory _category;
};

} // namespace GameWorld::Learning::Core::Elements
