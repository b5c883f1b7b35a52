/*
 * Keeps a chosen index in step with its caption and opens a list of options cloned from a template
 * under the root canvas. Show builds a blocker and a list with one toggle per option; a changed
 * toggle leads to Choose, which sets the value and then calls Hide to destroy both objects. They
 * are held weakly, and the list being alive is what counts as open. Template parts are found in
 * copies by their path of names, so siblings along such a path need different names.
 */
#include "engine/ui/Dropdown.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/TemplateReader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIObject.h"
#include "engine/ui/UIText.h"

#include <algorithm>

namespace Engine::UI {

namespace {

/// The full-screen shield behind an open list: a tap on it closes the list.
class DropdownBlocker : public Cloneable<DropdownBlocker, Component>, public IPointerClickHandler {
public:
    Weak<Dropdown> Owner;
    void OnPointerClick(PointerEventData&) override {
        if (auto* dropdown = Owner.Get())
            dropdown->Hide();
    }
};

/// The child path from `root` down to `object`.
std::string PathBelow(SceneObject& object, SceneObject& root) {
    // Names are gathered upwards and joined in reverse: a Label in an Item in a Content below the
    // root gives Content/Item/Label. The root itself gives an empty path.
    std::vector<std::string> names;
    for (SceneObject* at = &object; at && at != &root; at = at->Parent())
        names.push_back(at->Name());
    std::string path;
    for (auto it = names.rbegin(); it != names.rend(); ++it)
        path += (path.empty() ? "" : "/") + *it;
    return path;
}

/// The copy of a component of the template inside a copy of it, found by its path.
template <class T>
T* CopyOf(T* original, SceneObject& templateRoot, SceneObject& copyRoot) {
    // A part that was not set, or whose path is not in the copy, gives null, and the callers then
    // skip it.
    if (!original)
        return nullptr;
    SceneObject* found = copyRoot.Find(PathBelow(original->Owner(), templateRoot));
    return found ? found->GetComponent<T>() : nullptr;
}

} // namespace

// The open list, blocker and items stay with the original, so a copy starts closed. Listeners of
// OnValueChanged are not carried over either.
Dropdown::Dropdown(const Dropdown& other)
    : Cloneable(other), Options(other.Options), _value(other._value), _template(other._template),
      _captionText(other._captionText), _itemText(other._itemText), _captionImage(other._captionImage),
      _itemImage(other._itemImage) {}

// Each reference the copy constructor takes over has to be listed here, or a clone could go on
// writing to the original's caption.
void Dropdown::RemapReferences(ReferenceRemap& remap) {
    Selectable::RemapReferences(remap);
    remap(_template);
    remap(_captionText);
    remap(_itemText);
    remap(_captionImage);
    remap(_itemImage);
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
    for (const auto& text : texts)
        Options.push_back({text, nullptr});
    RefreshShownValue();
}

void Dropdown::ClearOptions() {
    Options.clear();
    // The value falls back to 0 without OnValueChanged being raised.
    _value = 0;
    RefreshShownValue();
}

void Dropdown::SetTemplate(RectTransform* listTemplate) {
    _template = Weak<RectTransform>(listTemplate);
    if (listTemplate)
        listTemplate->Owner().SetActive(false);
}
void Dropdown::SetCaptionText(UIText* text) {
    _captionText = Weak<UIText>(text);
    RefreshShownValue();
}
void Dropdown::SetCaptionImage(Image* image) {
    _captionImage = Weak<Image>(image);
    RefreshShownValue();
}
void Dropdown::SetItemText(UIText* text) { _itemText = Weak<UIText>(text); }
void Dropdown::SetItemImage(Image* image) { _itemImage = Weak<Image>(image); }

void Dropdown::Set(int value, bool notify) {
    // With three options 7 becomes 2 and -1 becomes 0. An empty list is handled apart, because the
    // upper bound would be -1, below the lower one, which std::clamp does not allow.
    value = Options.empty() ? 0 : std::clamp(value, 0, static_cast<int>(Options.size()) - 1);
    // Compared after clamping, so asking for 7 while 2 is already the last and chosen option
    // raises nothing.
    if (value == _value)
        return;
    _value = value;
    RefreshShownValue();
    if (notify)
        OnValueChanged.Raise(_value);
}

void Dropdown::RefreshShownValue() {
    // Options is public and can shrink without the value following, so the index is checked again;
    // out of range, the caption goes blank.
    const OptionData* option = _value >= 0 && _value < static_cast<int>(Options.size())
                                   ? &Options[static_cast<size_t>(_value)]
                                   : nullptr;
    if (auto* caption = _captionText.Get())
        caption->SetText(option ? option->Text : std::string());
    if (auto* image = _captionImage.Get()) {
        image->SetSprite(option ? option->Image : nullptr);
        image->SetEnabled(option && option->Image);
    }
}

std::vector<Toggle*> Dropdown::Items() const {
    std::vector<Toggle*> items;
    for (const auto& weak : _items)
        if (auto* toggle = weak.Get())
            items.push_back(toggle);
    return items;
}

void Dropdown::Show() {
    RectTransform* listTemplate = _template.Get();
    if (IsExpanded() || !listTemplate || !IsActiveAndEnabled() || !IsInteractable())
        return;
    Canvas* canvas = Owner().GetComponentInParent<Canvas>();
    if (!canvas)
        return;
    SceneObject& root = canvas->RootCanvas().Owner();
    auto* itemToggle = listTemplate->Owner().GetComponentInChildren<Toggle>(true);
    // Checked before anything is created, so the throw leaves no half-open list behind.
    if (!itemToggle)
        throw InvalidOperationError("The drop-down template of '" + Owner().Name() +
                                    "' has no item with a Toggle");

    // The blocker, then the list, as the canvas's last children: they draw over everything.
    auto blocker = CreateUIObject("Blocker", &root);
    RectOf(*blocker).Stretch();
    // Fully transparent, yet it gives pointers something to hit across the whole canvas.
    blocker->AddComponent<Image>().SetColor(Color(0, 0, 0, 0));
    blocker->AddComponent<DropdownBlocker>().Owner = Weak<Dropdown>(this);
    _blocker = Weak<SceneObject>(blocker.Get());

    auto list = SceneObject::Instantiate(listTemplate->Owner(), &root, true);
    list->SetName("Dropdown List");
    list->SetActive(true);
    _list = Weak<SceneObject>(list.Get());
    // The pattern item inside the copied list, found by its path in the template. It must outlive
    // the loop below, as every option is cloned from it.
    SceneObject& item = *list->Find(PathBelow(itemToggle->Owner(), listTemplate->Owner()));
    SceneObject* itemParent = item.Parent();

    _items.clear();
    for (size_t i = 0; i < Options.size(); ++i) {
        auto copy = SceneObject::Instantiate(item, itemParent, false);
        copy->SetName("Item " + std::to_string(i) + ": " + Options[i].Text);
        // The path is taken relative to the template's item, so the item text and image have to
        // lie on or below that item.
        if (auto* text = CopyOf(_itemText.Get(), itemToggle->Owner(), *copy))
            text->SetText(Options[i].Text);
        if (auto* image = CopyOf(_itemImage.Get(), itemToggle->Owner(), *copy)) {
            image->SetSprite(Options[i].Image);
            image->SetEnabled(Options[i].Image != nullptr);
        }
        auto* toggle = copy->GetComponent<Toggle>();
        // Done silently and before the listener is added; otherwise marking the current option
        // would choose it and close the list while it is being built.
        toggle->SetIsOnWithoutNotify(static_cast<int>(i) == _value);
        int index = static_cast<int>(i);
        // The toggle's new state is ignored: a tap that turns the current option off still chooses
        // it, so the value stays and the list closes.
        toggle->OnValueChanged.Add(this, [this, index](bool) { Choose(index); });
        _items.push_back(Weak<Toggle>(toggle));
    }
    // The item the template held only shows the look of an option.
    SceneObject::Destroy(item);
}

void Dropdown::Choose(int index) {
    // Listeners of OnValueChanged run while the list is still open, so IsExpanded is true inside
    // them.
    SetValue(index);
    Hide();
}

void Dropdown::Hide() {
    if (auto* list = _list.Get())
        SceneObject::Destroy(*list);
    if (auto* blocker = _blocker.Get())
        SceneObject::Destroy(*blocker);
    // Dropped at once, so the drop-down counts as closed even if the objects are freed later.
    // Calling this while closed changes nothing.
    _list = nullptr;
    _blocker = nullptr;
    _items.clear();
}

void Dropdown::OnPointerClick(PointerEventData& data) {
    if (data.Button == PointerButton::Left)
        Show();
}
void Dropdown::OnSubmit(BaseEventData&) { Show(); }
void Dropdown::OnCancel(BaseEventData&) { Hide(); }

void Dropdown::OnEnable() {
    Selectable::OnEnable();
    RefreshShownValue();
}

void Dropdown::OnDisable() {
    // The list and blocker hang under the root canvas, not under this object, so they would stay
    // on screen if not removed here.
    Hide();
    Selectable::OnDisable();
}

} // namespace Engine::UI
