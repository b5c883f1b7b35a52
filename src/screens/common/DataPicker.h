#pragma once

#include "layouts/ActivityCommon.h"

#include "app/widgets/TeacherDashboardText.h"
#include "framework/flow/Future.h"
#include "framework/scene/Physical.h"

#include "engine/core/Event.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"

#include <functional>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

namespace Engine {
class Sprite;
}
namespace Orvane::Curriculum::Data::Objects {
class CurriculumStorybook2;
}
namespace Client::Physicals {
class Actor;
class Interactable;
} // namespace Client::Physicals

namespace Client::Screens::Common {

/// One tappable entry of a picker's list; tapping turns its choice over.
class BaseListItem : public Tech::Vexel::Physical {
public:
    using Physical::Physical;

    bool Selected = false;
    Engine::Event<BaseListItem&> Clicked;

    /// The picture of the entry (a sprite), or anything else for none.
    virtual void SetData(const Engine::Ref<Engine::Object>& data) = 0;
    virtual void OnClick();
    virtual void SetSelected(bool selected) { Selected = selected; }
};

/// A picture in a rounded frame, outlined while chosen.
class ImageListItem : public Tech::Vexel::CloneableWrapper<ImageListItem, BaseListItem> {
public:
    explicit ImageListItem(Tech::Vexel::Scope& scope);

    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override;
    bool CanvasObject() const override { return true; }
    void SetData(const Engine::Ref<Engine::Object>& data) override;
    void SetSelected(bool selected) override;

protected:
    void PostInstantiate() override;

private:
    std::optional<Layouts::Activities::Common::Physicals::ImageListItem::ImageListItemLayout> _layout;
};

/// Gives a picker the picture and the value behind each of its data items.
template <class TKey, class TValue>
class IDataPickerLoader {
public:
    virtual ~IDataPickerLoader() = default;
    /// Loads the item's picture into `scope` and hands it to `onLoad` exactly once.
    virtual Tech::Flow::Routine LoadVisuals(Engine::Ref<Tech::Vexel::Scope> scope, TKey data,
                                            std::function<void(Engine::Ref<Engine::Object>)> onLoad) = 0;
    virtual Engine::Ref<Tech::Flow::Future<TValue>> LoadValue(const TKey& data) = 0;
};

/// Storybooks of the loaded curriculum by their identifiers; each shows a book.
class Storybook2DataLoader
    : public IDataPickerLoader<std::string,
                               Engine::Ref<Orvane::Curriculum::Data::Objects::CurriculumStorybook2>> {
public:
    using Book = Engine::Ref<Orvane::Curriculum::Data::Objects::CurriculumStorybook2>;

    Tech::Flow::Routine LoadVisuals(Engine::Ref<Tech::Vexel::Scope> scope, std::string id,
                                    std::function<void(Engine::Ref<Engine::Object>)> onLoad) override;
    Engine::Ref<Tech::Flow::Future<Book>> LoadValue(const std::string& id) override;
    /// The loaded storybook with that identifier, or none.
    static Book Find(const std::string& id);
};

/// How a picker looks and chooses: its list item and loader kinds, its title (shown as given),
/// how many choices let the child go on, and whether the caller shows it.
struct PickerOptions {
    std::type_index ListItemType = typeid(ImageListItem);
    std::type_index LoaderType = typeid(Storybook2DataLoader);
    std::optional<Tech::Vexel::Assets::AssetKey> PickerKey;
    std::string Title;
    int32_t SelectionNeededToProceed = 1;
    bool AllowMultipleSelections = false;
    bool SetActiveManually = false;
};

namespace Picker {
/// How a picker closed: cancelled, or the values chosen.
struct PickerResult {
    bool SelectionCancelled = false;
    std::optional<std::vector<Engine::Ref<Engine::Object>>> SelectedItems;
};
} // namespace Picker

struct PickerHelper {
    /// Throws an argument error for a kind no picker knows.
    static Engine::Ref<BaseListItem> CreateListItem(Tech::Vexel::Scope& scope, std::type_index listItemType);
    template <class TIn, class TOut>
    static std::shared_ptr<IDataPickerLoader<TIn, TOut>> GetLoader(std::type_index loaderType) {
        if (loaderType == typeid(Storybook2DataLoader)) {
            if constexpr (std::is_same_v<TIn, std::string> &&
                          std::is_same_v<TOut, Storybook2DataLoader::Book>)
                return std::make_shared<Storybook2DataLoader>();
            else
                return nullptr;
        }
        throw Engine::InvalidArgumentError("Unhandled picker loader type " + std::string(loaderType.name()));
    }
};

/// The small chooser on the canvas: a title, one tappable picture for each data item, a start
/// button that wakes once enough are chosen and hands their values on, and a close button that
/// cancels. It deletes itself either way; its callers wait for that and read Result.
template <class TIn, class TOut>
class DataPicker : public Tech::Vexel::CloneableWrapper<DataPicker<TIn, TOut>, Tech::Vexel::Physical> {
    using Base = Tech::Vexel::CloneableWrapper<DataPicker<TIn, TOut>, Tech::Vexel::Physical>;

public:
    DataPicker(Tech::Vexel::Scope& scope, PickerOptions options)
        : Base(scope), _options(std::move(options)),
          _loader(PickerHelper::GetLoader<TIn, TOut>(_options.LoaderType)),
          _listItemMaster(PickerHelper::CreateListItem(scope, _options.ListItemType)) {}

    Engine::Ref<Tech::Flow::Future<std::vector<TOut>>> SelectedItems;
    std::optional<Picker::PickerResult> Result;
    Engine::Event<const Picker::PickerResult&> Closed;

    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override {
        return _options.PickerKey ? _options.PickerKey : std::optional(DefaultPickerKey());
    }
    bool CanvasObject() const override { return true; }
    static Tech::Vexel::Assets::AssetKey DefaultPickerKey();

    const std::vector<Engine::Ref<BaseListItem>>& ListItems() const noexcept { return _listItems; }
    int32_t SelectedCount() const noexcept { return _selectedItems; }
    bool CanStart() const { return _layout && _layout->StartButton->Interactable(); }

    /// Loads the pictures one after another, in the order of `data`.
    Tech::Flow::Routine SetData(std::vector<TIn> data) {
        _visualItems.clear();
        _dataItems = data;
        for (auto& item : data) {
            if (!_loader)
                break;
            Engine::Weak<DataPicker> self(this);
            co_yield _loader->LoadVisuals(Engine::Ref<Tech::Vexel::Scope>(&this->GetScope()), item,
                                          [self](Engine::Ref<Engine::Object> picture) {
                                              if (auto picker = self.Lock())
                                                  picker->_visualItems.push_back(std::move(picture));
                                          });
        }
    }

    /// After SetData and instantiation: one list item for each picture.
    void CreateListItems() {
        _listItems.clear();
        for (const auto& picture : _visualItems) {
            auto item = Engine::Cast<BaseListItem>(_listItemMaster->CloneInstantiate());
            item->SetData(picture);
            item->SetParentAndReset(*_layout->ContentGO.Lock());
            item->Clicked.Add(this, [this](BaseListItem& clicked) { ItemClicked(clicked); });
            _listItems.push_back(item);
        }
    }

    void Close() {
        Result = Picker::PickerResult{true, std::nullopt};
        Closed.Raise(*Result);
        this->Delete();
    }

protected:
    /// A picker made after its scope loaded brings its list item's template along.
    Tech::Flow::Routine LoadInternal() override {
        if (_listItemMaster && _listItemMaster->State() == Tech::Vexel::PhysicalState::NotLoaded &&
            !this->GetScope().InLoadingPhase())
            co_yield _listItemMaster->Load();
    }

    void PostInstantiate() override {
        Base::PostInstantiate();
        _layout.emplace(this->SceneNode());
        _layout->StartButton->OnClick.Add(
            this, [this] { this->NewCoroutine(&DataPicker::LoadAndClosePicker, this); });
        _layout->CloseButton->OnClick.Add(this, [this] { Close(); });
        // Both users take the first chosen value, so nothing can start before a choice.
        _layout->StartButton->SetInteractable(false);
        SelectedItems = Engine::New<Tech::Flow::Future<std::vector<TOut>>>(std::string());
        _layout->Title->SetText(_options.Title);
        if (_options.SetActiveManually)
            this->SceneNode().SetActive(false);
    }

private:
    void ItemClicked(BaseListItem& item) {
        if (!_options.AllowMultipleSelections && item.Selected)
            for (const auto& other : _listItems)
                if (other.Get() != &item)
                    other->SetSelected(false);
        _selectedItems = 0;
        for (const auto& each : _listItems)
            _selectedItems += each->Selected ? 1 : 0;
        _layout->StartButton->SetInteractable(_selectedItems >= _options.SelectionNeededToProceed);
    }

    Tech::Flow::Routine LoadAndClosePicker() {
        auto values = std::make_shared<std::vector<TOut>>();
        auto barrier = Engine::New<Tech::Flow::Barrier>(true);
        for (size_t i = 0; i < _listItems.size() && i < _dataItems.size(); ++i) {
            if (!_listItems[i]->Selected || !_loader)
                continue;
            auto future = _loader->LoadValue(_dataItems[i]);
            if (future->Available()) {
                values->push_back(future->Value());
                continue;
            }
            Engine::Weak<Tech::Flow::Future<TOut>> weak(future.Get());
            future->Arrived.Add(
                this, [values](Tech::Flow::Future<TOut>& arrived) { values->push_back(arrived.Value()); });
            barrier->Add(future);
        }
        co_yield Engine::Ref<Tech::Flow::Transient>(barrier);
        std::vector<Engine::Ref<Engine::Object>> boxed;
        if constexpr (std::is_convertible_v<TOut, Engine::Ref<Engine::Object>>)
            for (const auto& value : *values)
                boxed.push_back(value);
        if (SelectedItems && !SelectedItems->IsDeleted())
            SelectedItems->SetValue(*values);
        Result = Picker::PickerResult{false, boxed};
        Closed.Raise(*Result);
        this->Delete();
    }

    PickerOptions _options;
    std::shared_ptr<IDataPickerLoader<TIn, TOut>> _loader;
    Engine::Ref<BaseListItem> _listItemMaster;
    std::vector<Engine::Ref<BaseListItem>> _listItems;
    std::vector<Engine::Ref<Engine::Object>> _visualItems;
    std::vector<TIn> _dataItems;
    std::optional<Layouts::Activities::Common::Physicals::DefaultDataPicker::DefaultDataPickerLayout> _layout;
    int32_t _selectedItems = 0;
};

/// The storybook chooser both of its users make: one book of the current level.
using StorybookPicker = DataPicker<std::string, Storybook2DataLoader::Book>;

/// Passes a trigger's interaction on to whoever listens.
class PickerTrigger {
public:
    PickerTrigger(Physicals::Interactable& trigger, std::function<void(Physicals::Actor&)> onInteract);

    Engine::Event<Physicals::Actor&> Interacted;

    virtual ~PickerTrigger() = default;
    virtual void OnInteractInternal(Physicals::Actor& actor);

private:
    Engine::Weak<Physicals::Interactable> _trigger;
    std::function<void(Physicals::Actor&)> _onInteract;
};

} // namespace Client::Screens::Common
