/*
 * Binds a picture item to its image and button, and controls its greyness, its taps and its
 * success effect. Read fills the clip references from the template, and Bind, reached from Awake
 * or called earlier, finds the widgets once and turns the item grey. SetFields is where an image
 * or button is swapped in, and it keeps the click subscription and the material flag in step. The
 * grey amount lives in the image's material, so the setter, the getter and the colour transition
 * all work on that.
 */
#include "activities/common/SceneItemLayout.h"

#include "app/services/Layers.h"
#include "app/widgets/ColorTweener.h"
#include "app/widgets/GreyScaleShader.h"
#include "world/actors/Effect.h"

#include "framework/scene/Physical2D.h"
#include "framework/scene/Scope.h"

#include "engine/render/Material.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TemplateReader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

#include <nlohmann/json.hpp>

namespace Client::Activities::Common {

namespace {

// Gathers the addresses under every key that is present, in the order the keys are given, so both
// spellings of a key add to one list. An absent key adds nothing.
std::vector<std::string> Addresses(Engine::TemplateReader& reader, std::initializer_list<const char*> keys) {
    std::vector<std::string> addresses;
    for (const char* key : keys)
        if (auto it = reader.Json().find(key); it != reader.Json().end()) {
            if (!it->is_array())
                reader.Fail(std::string("\"") + key + "\" is a list of clip addresses");
            for (const auto& address : *it) {
                if (!address.is_string())
                    reader.Fail(std::string("\"") + key + "\" is a list of clip addresses");
                addresses.push_back(address.get<std::string>());
            }
        }
    return addresses;
}

} // namespace

void SceneItemLayout::Read(Engine::TemplateReader& reader) {
    using Clip = Tech::Vexel::AddressableAssetReferences::AudioClipAssetReference;
    auto british = Addresses(reader, {"audio-uk", "AudioUk"});
    auto american = Addresses(reader, {"audio-us", "AudioUs"});
    if (american.empty())
        american = british;
    // The loop below pairs the two lists by index, so each British clip needs an American one at
    // the same place.
    if (american.size() != british.size())
        reader.Fail("\"audio-uk\" and \"audio-us\" name as many clips");
    AudioReferences.clear();
    for (size_t i = 0; i < british.size(); ++i)
        AudioReferences.emplace_back(Clip(british[i]), Clip(american[i]));
}

void SceneItemLayout::Register() { Engine::ComponentTypes::Register<SceneItemLayout>("SceneItemLayout"); }

// Image, Button and the private flags are left at their defaults. With _bound false, the copy's
// own Awake runs Bind in full instead of returning early.
SceneItemLayout::SceneItemLayout(const SceneItemLayout& other)
    : Cloneable(other), AudioReferences(other.AudioReferences),
      HitTestMinimumThreshold(other.HitTestMinimumThreshold) {}

void SceneItemLayout::Awake() {
    Engine::Component::Awake();
    Bind();
}

void SceneItemLayout::Bind() {
    if (_bound)
        return;
    _bound = true;
    auto& object = Owner();
    if (auto* own = object.GetComponent<Engine::UI::Button>())
        own->TransitionMode = Engine::UI::Selectable::Transition::None;
    // An image or button that is already set is kept; only a missing one is searched for. The
    // image may sit on a child, but the button must be on this object.
    SetFields(Image.Get() ? Image.Get() : object.GetComponentInChildren<Engine::UI::Image>(true),
              Button.Get() ? Button.Get() : object.GetComponent<Engine::UI::Button>());
    SetGrayScaleAmount(1);
}

void SceneItemLayout::SetFields(Engine::UI::Image* image, Engine::UI::Button* button) {
    if (image && image != Image.Get()) {
        Image = Engine::Weak<Engine::UI::Image>(image);
        // The new image's material has not been prepared yet, so the next SetGrayScaleAmount must
        // do it.
        _ownMaterial = false;
    }
    if (button && button != Button.Get()) {
        // The old button is unsubscribed first; otherwise its clicks would go on raising Clicked
        // for this item.
        if (auto* previous = Button.Get())
            previous->OnClick.Remove(_click);
        Button = Engine::Weak<Engine::UI::Button>(button);
        _click = button->OnClick.Add(this, [this] { Clicked.Raise(); });
    }
}

void SceneItemLayout::SetInteractable(bool on) {
    if (auto* button = Button.Get())
        button->SetInteractable(on);
    if (auto* image = Image.Get())
        image->SetRaycastTarget(on);
}

void SceneItemLayout::PlaySuccessEffect(Tech::Vexel::Scope& scope, const Engine::EnumKey& effectKey) {
    auto* image = Image.Get();
    if (!image || effectKey.Empty())
        return;
    // The effect spawns at the image's object, and its whole node is then moved to the 2D
    // activities layer. If nothing was spawned there is nothing to move.
    if (auto effect =
            Physicals::Effect::Spawn(scope, Tech::Vexel::Assets::AssetKey(effectKey), image->Owner()))
        Tech::Vexel::Physical2D::ChangeAllLayersTo(effect->SceneNode(),
                                                   static_cast<int>(Client::Layers::N2DActivities));
}

void SceneItemLayout::SetGrayScaleAmount(float amount) {
    auto* image = Image.Get();
    if (!image)
        return;
    // The material is prepared once for each image, before the first amount is set; later calls
    // only change the amount.
    if (!_ownMaterial) {
        UiExtensions::ColorTweener::PrepareMaterialForGrayscaleEffect(*image);
        _ownMaterial = true;
    }
    if (auto material = image->GetMaterial())
        UiExtensions::GreyScaleShader::SetGreyScaleAmount(*material, amount);
}

// Without an image or material the answer is 0, the same as for a fully coloured picture.
float SceneItemLayout::GrayScaleAmount() const {
    auto* image = Image.Get();
    return image && image->GetMaterial()
               ? UiExtensions::GreyScaleShader::GetGreyScaleAmount(*image->GetMaterial())
               : 0.0f;
}

Engine::Ref<Tech::Flow::Transient> SceneItemLayout::DoEffectTransition(Tech::Vexel::Scope& scope,
                                                                       float seconds) {
    auto* image = Image.Get();
    if (!image)
        return Tech::Flow::Barrier::DeletedBarrier();
    // The routine runs after this method has returned, so it captures weak references to the image
    // and its object rather than raw pointers. The target amount is 0, the picture's own colours.
    std::vector<Engine::Weak<Engine::UI::Graphic>> graphics{Engine::Weak<Engine::UI::Graphic>(image)};
    return scope.NewCoroutine(
        [owner = Engine::Weak<Engine::SceneObject>(&image->Owner()), seconds, graphics] {
            return UiExtensions::ColorTweener::LerpGrayscale(owner, 0, seconds, graphics);
        });
}

} // namespace Client::Activities::Common
