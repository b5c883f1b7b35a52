#pragma once

#include "framework/flow/Flow.h"
#include "framework/scene/Physical.h"

#include "engine/core/Color.h"
#include "engine/core/Event.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine::UI {
class Toggle;
}
namespace Client::Layouts::Activities::NurseryRhyme::UIs {
namespace RhymeItem {
class RhymeItemLayout;
}
namespace RhymeSelectionUI {
class RhymeSelectionUILayout;
}
} // namespace Client::Layouts::Activities::NurseryRhyme::UIs

namespace Client::Activities::NurseryRhyme {

/// One rhyme of the list: a switch with the rhyme's name in a colour of its own.
class RhymeItem : public Tech::Vexel::CloneableWrapper<RhymeItem, Tech::Vexel::Physical> {
public:
    using Layout = Layouts::Activities::NurseryRhyme::UIs::RhymeItem::RhymeItemLayout;

    explicit RhymeItem(Tech::Vexel::Scope& scope);
    RhymeItem(const RhymeItem& other);
    ~RhymeItem() override;

    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override;
    bool CanvasObject() const override { return true; }

    Engine::UI::Toggle* Toggle() const;
    std::string RhymeName() const;
    void SetRhymeName(const std::string& name);
    void SetColor(Engine::Color color);

protected:
    void PostInstantiate() override;

private:
    std::shared_ptr<Layout> _layout;
};

/// The list of rhymes to sing, the one sung last in this run of the application switched on;
/// its button raises Selected with the rhyme switched on and closes the list.
class RhymeSelectionUI : public Tech::Vexel::CloneableWrapper<RhymeSelectionUI, Tech::Vexel::Physical> {
public:
    using Layout = Layouts::Activities::NurseryRhyme::UIs::RhymeSelectionUI::RhymeSelectionUILayout;

    Engine::Event<const std::string&> Selected;

    RhymeSelectionUI(Tech::Vexel::Scope& scope, std::vector<std::string> options);
    RhymeSelectionUI(const RhymeSelectionUI& other);
    ~RhymeSelectionUI() override;

    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override;
    bool CanvasObject() const override { return true; }

    /// The list and its item.
    Tech::Flow::Routine LoadWithItems();
    void PopulateItems();
    /// The button: the rhyme switched on is chosen; with none switched on nothing happens.
    void Confirm();
    const std::vector<Engine::Ref<RhymeItem>>& Items() const noexcept { return _items; }
    /// The rhyme chosen last, kept until the application ends.
    static std::string& PreviouslySelectedRhymeName();

protected:
    void PostInstantiate() override;

private:
    std::vector<std::string> _options;
    std::shared_ptr<Layout> _layout;
    Engine::Ref<RhymeItem> _itemMaster;
    std::vector<Engine::Ref<RhymeItem>> _items;
    std::vector<Engine::Color> _colours;
};

} // namespace Client::Activities::NurseryRhyme
