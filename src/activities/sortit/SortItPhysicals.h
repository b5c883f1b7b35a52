#pragma once

#include "activities/sortit/SortItColours.h"

#include "framework/scene/Physical2D.h"

#include "engine/core/Event.h"

#include <glm/vec3.hpp>

#include <memory>

namespace Client::Layouts::Activities::SortIt::Physicals {
namespace Sortable::Sortable {
class SortableLayout;
}
namespace Effects::ActivityEnd {
class ActivityEndLayout;
}
} // namespace Client::Layouts::Activities::SortIt::Physicals

namespace Client::Activities::Activities2D::SortIt {

/// A picture to sort. The child drags it; dropped near the bucket of its colour it is sorted for
/// good, anywhere else it slides back. A tap says its colour and then its name, a sorted one
/// only its name.
class Sortable : public Tech::Vexel::CloneableWrapper<Sortable, Tech::Vexel::Physical2D> {
public:
    /// A drop closer than this to the bucket sorts the picture.
    static constexpr float DropDistance = 4.5f;
    static constexpr float ReturnTime = 0.15f;
    enum class State : int32_t { Idle = 0, Hover = 1, Held = 2, Sorted = 3 };

    explicit Sortable(Tech::Vexel::Scope& scope);
    Sortable(const Sortable& other);
    ~Sortable() override;

    /// Exists while the picture is unsorted.
    Engine::Ref<Tech::Flow::Transient> Sorted;
    Engine::Event<> CorrectActionTaken;
    Engine::Event<> IncorrectActionTaken;
    glm::vec3 ReturnPosition{0};

    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override;

    void SetData(Engine::Ref<ColourData> data, glm::vec3 targetLocation);
    const Engine::Ref<ColourData>& Data() const noexcept { return _data; }
    glm::vec3 TargetLocation() const noexcept { return _targetLocation; }
    bool IsSorted() const { return !Sorted || Sorted->IsDeleted(); }
    bool IsDragged() const { return _attachment && !_attachment->IsDeleted(); }
    /// Judges the drop where the picture is now.
    bool AtCorrectLocation();
    static bool WithinDropDistance(glm::vec3 position, glm::vec3 target);
    Engine::Ref<Tech::Flow::Transient> PlayAudio();
    void SetAnimState(State state);
    /// The speech sequence playing now, shared by the pictures copied from one master.
    Engine::Ref<Tech::Flow::Transient>& Speech() const noexcept { return *_speech; }

protected:
    void PostInstantiate() override;
    void OnMouseDown() override;
    void OnMouseEnter() override;
    void OnMouseExit() override;

private:
    Tech::Flow::Routine Speak(Engine::Ref<ColourData> data, bool sayColour);

    Engine::Ref<ColourData> _data;
    std::shared_ptr<Engine::Ref<Tech::Flow::Transient>> _speech =
        std::make_shared<Engine::Ref<Tech::Flow::Transient>>();
    glm::vec3 _targetLocation{0};
    Engine::Ref<Tech::Flow::Transient> _attachment;
    std::shared_ptr<Layouts::Activities::SortIt::Physicals::Sortable::Sortable::SortableLayout> _layout;
};

/// A kid of the scene with a bucket of one colour; a tap says the colour.
class Bucket : public Tech::Vexel::Physical2D {
public:
    Bucket(Engine::SceneObject& kid, Tech::Vexel::Scope& scope);
    ~Bucket() override;

    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override { return std::nullopt; }
    void SetData(Engine::Ref<ColourData> data) { _data = std::move(data); }
    const Engine::Ref<ColourData>& Data() const noexcept { return _data; }
    Engine::Ref<Tech::Flow::Transient> PlayAudio();

protected:
    void OnConstructed() override;
    void OnMouseUp() override;

private:
    Tech::Flow::Routine Speak(Engine::Ref<ColourData> data);

    Engine::Ref<ColourData> _data;
    Engine::Ref<Tech::Flow::Transient> _speech;
};

/// The praise banner of the end.
class EndEffect : public Tech::Vexel::CloneableWrapper<EndEffect, Tech::Vexel::Physical2D> {
public:
    explicit EndEffect(Tech::Vexel::Scope& scope);
    EndEffect(const EndEffect& other);
    ~EndEffect() override;

    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override;
    std::string TitleText() const;
    void SetTitleText(std::string text);

protected:
    void PostInstantiate() override;

private:
    std::shared_ptr<Layouts::Activities::SortIt::Physicals::Effects::ActivityEnd::ActivityEndLayout> _layout;
    std::string _text;
};

} // namespace Client::Activities::Activities2D::SortIt
