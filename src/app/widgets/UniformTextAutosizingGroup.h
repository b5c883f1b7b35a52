#pragma once

#include "framework/flow/Routine.h"

#include "engine/core/Ref.h"

#include <set>

namespace Engine::UI {
class UIText;
}
namespace Tech::Vexel {
class Scope;
}

namespace Client::TeacherPlatform {

/// Texts that show at one size: each is fitted on its own between the bounds, then all take the
/// smallest fitted size among the active ones (among all when none is active), so a row of tabs
/// or buttons reads evenly.
class UniformTextAutosizingGroup {
public:
    static constexpr int DefaultMin = 8;
    static constexpr int DefaultMax = 15;
    using TextSet = std::set<Engine::UI::UIText*>;

    UniformTextAutosizingGroup(Tech::Vexel::Scope& scope, int minSize = DefaultMin, int maxSize = DefaultMax);
    /// Keeps the set and sizes it at once.
    UniformTextAutosizingGroup(Tech::Vexel::Scope& scope, TextSet texts, int min, int max);

    void AddTextItem(Engine::UI::UIText& text);
    void AddTextItems(const TextSet& texts);
    /// Sizes the group in a routine of the scope: the texts fit themselves for a frame first.
    void AutosizeGroup();
    const TextSet& Texts() const noexcept { return _textsToAutosize; }

private:
    static Tech::Flow::Routine Size(TextSet texts, int minSize, int maxSize);

    TextSet _textsToAutosize;
    int _minSize;
    int _maxSize;
    Engine::Weak<Tech::Vexel::Scope> _scope;
};

} // namespace Client::TeacherPlatform
