#pragma once

#include "engine/core/Errors.h"

#include <any>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace Orvane::Tech::General::Containerisation {

/// An item of a filtered collection, read untyped.
class IContainer {
public:
    virtual ~IContainer() = default;
    virtual std::any Content() const = 0;
    /// Accepts an empty value (the type's default) or one of the container's type.
    virtual void SetContent(const std::any& content) = 0;
};

/// The typed face of a container: test a container for it to select the items of one type.
template <class T>
class IContainerOf : public IContainer {
public:
    virtual const T& TypedContent() const = 0;
    virtual void SetTypedContent(T content) = 0;
};

template <class T>
class Container final : public IContainerOf<T> {
public:
    explicit Container(T content) : _content(std::move(content)) {}

    const T& TypedContent() const override { return _content; }
    void SetTypedContent(T content) override { _content = std::move(content); }
    std::any Content() const override { return _content; }
    void SetContent(const std::any& content) override {
        if (!content.has_value()) {
            _content = T{};
            return;
        }
        const T* typed = std::any_cast<T>(&content);
        if (!typed)
            throw Engine::InvalidArgumentError(std::string("Unable to cast object of type ") +
                                               content.type().name() + " to the container's type");
        _content = *typed;
    }

private:
    T _content;
};

/// Items of unrelated types in one insertion order, each remembering the type it was added as.
class FilteredCollectionBase {
public:
    std::vector<std::shared_ptr<IContainer>> Containers;

    size_t Count() const noexcept { return Containers.size(); }
    /// The untyped content at `index`; outside the collection is an error.
    std::any Get(size_t index) const {
        if (index >= Containers.size())
            throw Engine::InvalidArgumentError("Index was out of range. (Parameter 'index')");
        return Containers[index]->Content();
    }
    std::any operator[](size_t index) const { return Get(index); }
    /// Removes the first occurrence of that very container.
    bool Remove(const IContainer* container) {
        for (auto it = Containers.begin(); it != Containers.end(); ++it) {
            if (it->get() == container) {
                Containers.erase(it);
                return true;
            }
        }
        return false;
    }
    std::vector<std::any> GetContents() const {
        std::vector<std::any> contents;
        for (const auto& container : Containers)
            contents.push_back(container->Content());
        return contents;
    }
    auto begin() const { return Containers.begin(); }
    auto end() const { return Containers.end(); }

protected:
    FilteredCollectionBase() = default;
};

template <class T>
class FilteredAdd : public virtual FilteredCollectionBase {
public:
    /// Wraps the item as a container of T.
    void Add(T item) { Containers.push_back(std::make_shared<Container<T>>(std::move(item))); }
};

/// A filtered collection of one to ten declared types, with one Add per type.
template <class... Ts>
class FilteredCollection : public FilteredAdd<Ts>... {
    static_assert(sizeof...(Ts) >= 1 && sizeof...(Ts) <= 10, "a filtered collection holds one to ten types");

public:
    using FilteredAdd<Ts>::Add...;
};

} // namespace Orvane::Tech::General::Containerisation
