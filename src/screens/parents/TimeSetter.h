#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

namespace Engine {
class SceneObject;
}
namespace Client::Layouts::Screens::ParentDashboard::Internals::TimeSetter {
class TimeSetterLayout;
}

namespace Client::Screens::Parents {

/// How long a parent lets the child play, kept on the device.
class PlayTimeSetting {
public:
    static constexpr const char* PreferenceKey = "FreePlayMinutes";
    static constexpr int DefaultMinutes = 15;
    /// The minutes a parent can choose between.
    static const std::vector<int>& Choices();
    static int Minutes();
    static void SetMinutes(int minutes);
};

/// The chooser of play minutes: a number between a left and a right arrow, bound on the
/// time setter's object wherever it is placed.
class TimeSetter {
public:
    using Layout = Client::Layouts::Screens::ParentDashboard::Internals::TimeSetter::TimeSetterLayout;
    explicit TimeSetter(Engine::SceneObject& object);
    ~TimeSetter();

    std::function<void(int)> Changed;
    int Minutes() const { return PlayTimeSetting::Choices()[_index]; }
    void SetMinutes(int minutes);
    void Move(int by);

private:
    void Show();
    std::unique_ptr<Layout> _layout;
    size_t _index = 0;
};

} // namespace Client::Screens::Parents
