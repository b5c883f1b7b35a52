// The kinds the store knows without being told: text, pictures, templates and scenes.

#include "engine/assets/AssetKinds.h"

#include "engine/assets/AssetStore.h"
#include "engine/assets/ImageCodec.h"
#include "engine/scene/TemplateReader.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace Engine::AssetKinds {

namespace {

// Parsed JSON wrapped as an object, so that it can pass through the store like any decoded asset.
// Templates and scenes share it, and NamedAddresses and BuildScene recognise a document by this
// type.
class JsonDocument : public Object {
public:
    explicit JsonDocument(nlohmann::json value) : Value(std::move(value)) {}
    nlohmann::json Value;
};

Ref<Object> DecodeJson(const std::string& bytes) {
    try {
        return New<JsonDocument>(nlohmann::json::parse(bytes));
    } catch (const nlohmann::json::exception& e) {
        throw Error(std::string("not valid JSON (") + e.what() + ")");
    }
}

/// `Template: {template: ...}`: places a copy of another template below the object that names it,
/// as the document is read; the copy then belongs to the document like any other child.
class TemplatePlacement : public Cloneable<TemplatePlacement, Component> {
protected:
    void Read(TemplateReader& reader) override {
        auto address = reader.Json().find("template");
        // The type is tested before the text is taken, because get on a value that is not a string
        // throws the library's own error instead of this one.
        if (address == reader.Json().end() || !address->is_string() || address->get<std::string>().empty())
            reader.Fail("Template: a placement needs the address of the template it places");
        Ref<TemplateAsset> placed = AssetStore::Load<TemplateAsset>(address->get<std::string>());
        Ref<SceneObject> copy = SceneObject::Instantiate(placed->Root(), &reader.Object());
        copy->SetName(placed->Root().Name());
    }
};

} // namespace

// Runs when the store is made and again at each reset, after the kinds were cleared.
void RegisterBuiltIns() {
    ComponentTypes::Register<TemplatePlacement>("Template");
    auto text = [](std::string bytes, const std::string&) -> Ref<Object> {
        return New<TextAsset>(std::move(bytes));
    };
    // A .json file stays plain text here: it is not parsed, and the assets it names are not
    // decoded beside it.
    for (const char* extension : {".txt", ".json", ".csv", ".bytes", ".cfilter"})
        AssetStore::RegisterKind(extension, text);
    // Resources written without an ending (the asset-mapping files) are read as their bytes.
    AssetStore::RegisterKind("", text);
    auto image = [](std::string bytes, const std::string&) -> Ref<Object> {
        return ImageCodec::Decode(bytes);
    };
    AssetStore::RegisterKind(".png", image);
    AssetStore::RegisterKind(".jpg", image);
    AssetStore::RegisterKind(
        ".mould", [](std::string bytes, const std::string&) { return DecodeJson(bytes); },
        [](Ref<Object> decoded, const std::string& address) -> Ref<Object> {
            // The cast needs no check, because this step only receives what DecodeJson above
            // returned.
            auto& document = static_cast<JsonDocument&>(*decoded).Value;
            return New<TemplateAsset>(TemplateReader::ReadTemplate(document, address));
        });
    // Without a finishing step the parsed document itself becomes the asset; LoadSceneAsync builds
    // the scene from it.
    AssetStore::RegisterKind(".scene",
                             [](std::string bytes, const std::string&) { return DecodeJson(bytes); });
}

bool IsDocument(const std::string& extension) { return extension == ".mould" || extension == ".scene"; }

std::vector<std::string> NamedAddresses(const Object& decoded) {
    std::vector<std::string> found;
    auto* document = dynamic_cast<const JsonDocument*>(&decoded);
    if (!document)
        return found;
    // An explicit stack walks the document, so deep nesting costs no call depth. Only values are
    // visited, never the keys of an object.
    std::vector<const nlohmann::json*> stack{&document->Value};
    while (!stack.empty()) {
        const nlohmann::json* at = stack.back();
        stack.pop_back();
        if (at->is_string()) {
            // "ui/icon.png" is kept and "Panel/Title" is not. "v1.0/beta" passes as well, but
            // StartEntry drops whatever the file index does not hold.
            const auto& text = at->get_ref<const std::string&>();
            // An address has a folder and an extension; names and paths of objects do not.
            if (text.find('/') != std::string::npos && text.find('.') != std::string::npos)
                found.push_back(text);
        } else if (at->is_structured()) {
            for (const auto& child : *at)
                stack.push_back(&child);
        }
    }
    // Sorted first, because unique removes only equal neighbours.
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end()), found.end());
    return found;
}

Ref<Scene> BuildScene(Object& decoded, const std::string& address) {
    auto* document = dynamic_cast<JsonDocument*>(&decoded);
    if (!document)
        throw Error("not a scene document");
    std::string name = document->Value.value("Name", document->Value.value("name", std::string()));
    if (name.empty()) {
        // For "levels/town.scene" this leaves "town.scene" and then "town". Without a slash, npos
        // + 1 wraps to 0 and the whole address is used.
        name = address.substr(address.find_last_of('/') + 1);
        name = name.substr(0, name.find_last_of('.'));
    }
    Ref<Scene> scene = SceneManager::BeginLoad(name, address);
    TemplateReader::ReadScene(document->Value, *scene, address);
    return scene;
}

} // namespace Engine::AssetKinds
