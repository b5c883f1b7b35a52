#pragma once

#include "learning/Mastery.h"

#include "curriculum/objects/CurriculumObjects.h"
#include "services/models/Enums.h"

#include "engine/core/Errors.h"
#include "engine/core/Ref.h"

#include <string>
#include <type_traits>

namespace GameWorld::Learning::Core::Elements {

namespace Objects = Orvane::Curriculum::Data::Objects;
using Objects::IProgressionElement;
using Orvane::Curriculum::Data::DocumentID;
using Orvane::Wrenfold::Shared::LearningCategory;

/// One curriculum item in one skill category, with its mastery points.
class ILearningElement : public Engine::Object, public IProgressionElement {
public:
    /// The tracked item, shared with the curriculum.
    virtual const Objects::ProgressionElementRef& Target() const = 0;
    virtual LearningCategory Category() const = 0;
    virtual Elements::Mastery& Mastery() const = 0;
    /// "{id}:{category number}".
    std::string Key() const;

    /// Same identity and category; points are not compared. False for none.
    bool Equals(const ILearningElement* other) const;

    /// The target as a W when this element counts as one over W, else null. Typed elements
    /// count over every class their target's class derives from; an untyped one only over
    /// IProgressionElement.
    template <class W>
    W* TargetAs() const {
        auto* target = Target().Get();
        if constexpr (std::is_same_v<W, IProgressionElement>)
            return target;
        else
            return IsTyped() ? dynamic_cast<W*>(target) : nullptr;
    }

protected:
    virtual bool IsTyped() const = 0;
};

using LearningElementRef = Engine::Ref<ILearningElement>;

/// An element seen as one over target type T: the element together with its target as a T.
template <class T>
class ILearningElementOf {
public:
    ILearningElementOf() = default;
    /// Empty when the element does not count as one over T.
    explicit ILearningElementOf(const LearningElementRef& element)
        : _target(element ? element->template TargetAs<T>() : nullptr) {
        if (_target)
            _element = element;
    }

    ILearningElement* operator->() const {
        if (!_element)
            throw Engine::NullReferenceError("Followed an empty learning element");
        return _element.Get();
    }
    ILearningElement& operator*() const { return *operator->(); }
    explicit operator bool() const noexcept { return static_cast<bool>(_element); }
    const LearningElementRef& Element() const noexcept { return _element; }
    /// The target as a T; the element keeps it alive.
    T& Target() const {
        operator->();
        return *_target;
    }
    bool operator==(const ILearningElementOf& other) const noexcept { return _element == other._element; }

private:
    LearningElementRef _element;
    T* _target = nullptr;
};

/// Shared by both element forms: the text form only differs.
class LearningElementBase : public ILearningElement {
public:
    LearningElementBase(Objects::ProgressionElementRef target, LearningCategory category, int32_t points);

    const Objects::ProgressionElementRef& Target() const override { return _target; }
    LearningCategory Category() const override { return _category; }
    Elements::Mastery& Mastery() const override { return _mastery; }

    DocumentID ElementID() const override { return _target->ElementID(); }
    std::string ElementName() const override { return _target->ElementName(); }
    std::vector<Objects::MasterableRef> GetMasterableElements() const override {
        return _target->GetMasterableElements();
    }

protected:
    /// "LearningElement{typePart}: {target} | Category: {name} | Points {points}".
    std::string Describe(std::string_view typePart) const;

private:
    Objects::ProgressionElementRef _target;
    LearningCategory _category;
    mutable Elements::Mastery _mastery;
};

/// The element over items of class T; LearningElement<> is the untyped element.
template <class T = IProgressionElement>
class LearningElement final : public LearningElementBase {
public:
    /// The target must be a T.
    LearningElement(Objects::ProgressionElementRef target, LearningCategory category, int32_t points)
        : LearningElementBase(std::move(target), category, points) {
        if (!dynamic_cast<T*>(Target().Get()))
            throw Engine::InvalidArgumentError("A learning element needs a target of its own type");
    }

    std::string ToString() const override {
        if constexpr (std::is_same_v<T, IProgressionElement>)
            return Describe("");
        else
            return Describe("<" + std::string(Engine::ShortTypeName(typeid(T))) + ">");
    }

protected:
    bool IsTyped() const override { return !std::is_same_v<T, IProgressionElement>; }
};

} // namespace GameWorld::Learning::Core::Elements
