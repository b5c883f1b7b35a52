/*
 * Lists rhyme names as switches in one toggle group and reports the one switched on when the
 * button is pressed. LoadWithItems loads the list and a master item; instantiating the list then
 * clones that master once for each option, so the loading has to come first. The name chosen is
 * kept in the activity memory and not in the list, which lets the next list open with the same
 * rhyme switched on. Confirm stores the name, raises Selected and deletes the list.
 */
#include "activities/nurseryrhyme/RhymeSelectionUI.h"

#include "activities/ActivityRun.h"

#include "activities/common/DigitalActivitiesUtil.h"
#include "assets/Activities.h"
#include "layouts/PictureRevealRhymesAndMushrooms.h"

#include "app/widgets/TeacherDashboardButton.h"
#include "app/widgets/TeacherDashboardText.h"

#include "framework/general/Rand.h"
#include "framework/scene/Scope.h"

#include "engine/core/StaticReset.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UIText.h"

namespace Client::Activities::NurseryRhyme {

namespace UIKeys = Client::Assets::Activities::NurseryRhyme_::UIs;

RhymeItem::RhymeItem(Tech::Vexel::Scope& scope) : CloneableWrapper(scope) {}
RhymeItem::RhymeItem(const RhymeItem& other) : CloneableWrapper(other) {}
RhymeItem::~RhymeItem() = default;

std::optional<Tech::Vexel::Assets::AssetKey> RhymeItem::MouldKey() const {
    return Tech::Vexel::Assets::AssetKey(UIKeys::RhymeItem::RhymeItem);
}

void RhymeItem::PostInstantiate() {
    Physical::PostInstantiate();
    _layout = std::make_shared<Layout>(SceneNode());
}

Engine::UI::Toggle* RhymeItem::Toggle() const { return _layout ? _layout->RhymeItemToggle.Get() : nullptr; }

// The label on screen is the one place an item keeps its name, so this reads it back from there;
// before PostInstantiate has made the layout the answer is an empty string.
std::string RhymeItem::RhymeName() const {
    auto* text = _layout ? _layout->TextGlyphmeshUGUI.Get() : nullptr;
    return text ? text->GetText() : std::string();
}

// A name given before the layout exists is dropped, not remembered, so the item must be
// instantiated first. The same holds for SetColor.
void RhymeItem::SetRhymeName(const std::string& name) {
    if (auto* text = _layout ? _layout->TextGlyphmeshUGUI.Get() : nullptr)
        text->SetText(name);
}

void RhymeItem::SetColor(Engine::Color color) {
    if (auto* text = _layout ? _layout->TextGlyphmeshUGUI.Get() : nullptr)
        text->SetColor(color);
}

RhymeSelectionUI::RhymeSelectionUI(Tech::Vexel::Scope& scope, std::vector<std::string> options)
    : CloneableWrapper(scope), _options(std::move(options)), _itemMaster(Engine::New<RhymeItem>(scope)),
      _colours(Common::DigitalActivitiesUtil::MakeColourPallete()) {}
RhymeSelectionUI::RhymeSelectionUI(const RhymeSelectionUI& other) = default;
RhymeSelectionUI::~RhymeSelectionUI() = default;

namespace {
/// What the nursery rhymes keep from one run to the next: the rhyme chosen last.
struct NurseryRhymeMemory {
    std::string PreviouslySelectedRhyme;
};
} // namespace

// Hands out a reference into the memory, so assigning to the result, as Confirm does, changes what
// the next list will read.
std::string& RhymeSelectionUI::PreviouslySelectedRhymeName() {
    return ActivityMemory::Of<NurseryRhymeMemory>().PreviouslySelectedRhyme;
}

std::optional<Tech::Vexel::Assets::AssetKey> RhymeSelectionUI::MouldKey() const {
    return Tech::Vexel::Assets::AssetKey(UIKeys::RhymeSelectionUI::RhymeSelectionUI);
}

Tech::Flow::Routine RhymeSelectionUI::LoadWithItems() {
    co_yield Load();
    co_yield _itemMaster->Load();
}

void RhymeSelectionUI::PostInstantiate() {
    Physical::PostInstantiate();
    _layout = std::make_shared<Layout>(SceneNode());
    if (auto* button = _layout->Button.Get())
        button->OnClick.Add(this, [this] { Confirm(); });
    PopulateItems();
}

void RhymeSelectionUI::PopulateItems() {
    auto* content = _layout ? _layout->ContentRectTransform.Get() : nullptr;
    if (!content)
        return;
    // Populating again replaces the earlier items; those already deleted elsewhere are passed
    // over.
    for (const auto& item : _items)
        if (!item->IsDeleted())
            item->Delete();
    _items.clear();
    const auto children = content->Owner().Children();
    for (const auto& child : children)
        Engine::SceneObject::Destroy(*child);
    auto* group = _layout->ContentToggleGroup.Get();
    for (const auto& option : _options) {
        auto item = _itemMaster->CloneInstantiate<RhymeItem>();
        item->SetRhymeName(option);
        // An empty palette leaves the text in the layout's colour. Each draw is independent, so
        // two rhymes can get the same one.
        if (!_colours.empty())
            item->SetColor(Tech::General::Rand::RandomItem(_colours));
        if (auto* toggle = item->Toggle()) {
            toggle->SetGroup(group);
            // Switched off without notifying, since the rhyme to start on is picked only once the
            // whole list stands.
            toggle->SetIsOnWithoutNotify(false);
        }
        item->SetParent(content->Owner(), true);
        _items.push_back(item);
    }
    if (_items.empty())
        return;
    // The first rhyme is the fallback when the remembered name is not among the options. With
    // options A, B and C, a remembered B switches on B, while a remembered D or an empty memory
    // switches on A.
    auto chosen = _items.front();
    for (const auto& item : _items)
        if (item->RhymeName() == PreviouslySelectedRhymeName()) {
            chosen = item;
            break;
        }
    if (auto* toggle = chosen->Toggle())
        toggle->SetIsOn(true);
    if (auto* scroll = _layout->ScrollViewScrollRect.Get())
        scroll->SetVerticalNormalizedPosition(1);
}

void RhymeSelectionUI::Confirm() {
    for (const auto& item : _items) {
        auto* toggle = item->Toggle();
        if (!toggle || !toggle->IsOn())
            continue;
        // The name is stored before Selected is raised, so handlers receive a reference to the
        // remembered string, which outlives the item and the list deleted just after.
        PreviouslySelectedRhymeName() = item->RhymeName();
        Selected.Raise(PreviouslySelectedRhymeName());
        Delete();
        return;
    }
}

} // namespace Client::Activities::NurseryRhyme
