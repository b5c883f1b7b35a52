/*
 * Brings a set of texts to one font size in two steps a frame apart: the texts first fit
 * themselves between the bounds, then one fitted size is given to all of them. Each change to the
 * set starts a new routine in the scope, working on a copy of the set and bounds as they were
 * then.
 */
#include "app/widgets/UniformTextAutosizingGroup.h"

#include "framework/flow/Coroutine.h"
#include "framework/scene/Scope.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/UIText.h"

#include <algorithm>
#include <vector>

namespace Client::TeacherPlatform {

UniformTextAutosizingGroup::UniformTextAutosizingGroup(Tech::Vexel::Scope& scope, int minSize, int maxSize)
    : _minSize(minSize), _maxSize(maxSize), _scope(&scope) {}

UniformTextAutosizingGroup::UniformTextAutosizingGroup(Tech::Vexel::Scope& scope, TextSet texts, int min,
                                                       int max)
    : _textsToAutosize(std::move(texts)), _minSize(min), _maxSize(max), _scope(&scope) {
    AutosizeGroup();
}

void UniformTextAutosizingGroup::AddTextItem(Engine::UI::UIText& text) {
    _textsToAutosize.insert(&text);
    AutosizeGroup();
}

void UniformTextAutosizingGroup::AddTextItems(const TextSet& texts) {
    _textsToAutosize.insert(texts.begin(), texts.end());
    AutosizeGroup();
}

void UniformTextAutosizingGroup::AutosizeGroup() {
    auto* scope = _scope.Get();
    if (scope == nullptr || scope->IsDeleted())
        return;
    // The captures are copies, so the routine does not depend on this group object living on or on
    // its set staying unchanged.
    scope->NewCoroutine(
        [texts = _textsToAutosize, min = _minSize, max = _maxSize]() { return Size(texts, min, max); });
}

// The set comes by value so that it lives in the coroutine's own frame. Its texts must still exist
// when the routine starts, as the weak handles are made from plain pointers.
Tech::Flow::Routine UniformTextAutosizingGroup::Size(TextSet texts, int minSize, int maxSize) {
    // Texts are held weakly over the frame of fitting: one destroyed meanwhile drops out.
    std::vector<Engine::Weak<Engine::UI::UIText>> group;
    for (auto* text : texts)
        group.emplace_back(text);
    if (group.empty())
        co_return;
    for (auto& weak : group) {
        auto* text = weak.Get();
        text->SetEnableAutoSizing(true);
        text->SetFontSizeMin(static_cast<float>(minSize));
        text->SetFontSizeMax(static_cast<float>(maxSize));
    }
    // The fitted sizes read below exist only after the texts have had this frame to fit
    // themselves.
    co_yield nullptr;
    std::vector<Engine::UI::UIText*> alive;
    for (auto& weak : group)
        if (auto* text = weak.Get())
            alive.push_back(text);
    if (alive.empty())
        co_return;
    // Active texts come first, then the smaller fitted size.
    auto first =
        std::min_element(alive.begin(), alive.end(), [](Engine::UI::UIText* a, Engine::UI::UIText* b) {
            // With active texts fitted at 14 and 11 and an inactive one at 9, the active 11 wins
            // and all three get 11.
            const bool activeA = a->Owner().ActiveInHierarchy(), activeB = b->Owner().ActiveInHierarchy();
            if (activeA != activeB)
                return activeA;
            return a->FontSize() < b->FontSize();
        });
    const float size = (*first)->FontSize();
    for (auto* text : alive) {
        // Fitting is switched off so that the common size holds; the next AutosizeGroup switches
        // it on again.
        text->SetEnableAutoSizing(false);
        text->SetFontSize(size);
    }
}

} // namespace Client::TeacherPlatform
