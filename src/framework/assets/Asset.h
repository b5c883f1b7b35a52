#pragma once

#include "framework/assets/AssetRequest.h"

#include "engine/core/OrderedMap.h"
#include "engine/sound/AudioClip.h"

#include <boost/describe/enumerators.hpp>
#include <boost/mp11/algorithm.hpp>

#include <span>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Engine {
class AnimatorController;
class Material;
} // namespace Engine

namespace Tech::Vexel::Assets {

struct BundleManifest;
class RequestTracker;

/// The endings of the paths that can hold an asset of class T, in the order they are tried;
/// a class without a rule cannot be loaded by key.
template <class T>
struct AssetPathRule {
    static constexpr bool Known = false;
    static std::span<const std::string_view> Suffixes() { return {}; }
};
template <>
struct AssetPathRule<Engine::TemplateAsset> {
    static constexpr bool Known = true;
    static std::span<const std::string_view> Suffixes() {
        static constexpr std::string_view s[] = {".mould"};
        return s;
    }
};
template <>
struct AssetPathRule<Engine::ImageAsset> {
    static constexpr bool Known = true;
    static std::span<const std::string_view> Suffixes() {
        static constexpr std::string_view s[] = {".png", ".jpg"};
        return s;
    }
};
template <>
struct AssetPathRule<Engine::TextAsset> {
    static constexpr bool Known = true;
    static std::span<const std::string_view> Suffixes() {
        static constexpr std::string_view s[] = {".txt", ".bytes", ".csv", ".json", ".cfilter"};
        return s;
    }
};
template <>
struct AssetPathRule<Engine::Sound::AudioClip> {
    static constexpr bool Known = true;
    static std::span<const std::string_view> Suffixes() {
        static constexpr std::string_view s[] = {".ogg", ".wav", ".flac"};
        return s;
    }
};
template <>
struct AssetPathRule<Engine::Material> {
    static constexpr bool Known = true;
    static std::span<const std::string_view> Suffixes() {
        static constexpr std::string_view s[] = {".mat", ".material"};
        return s;
    }
};
template <>
struct AssetPathRule<Engine::AnimatorController> {
    static constexpr bool Known = true;
    static std::span<const std::string_view> Suffixes() {
        static constexpr std::string_view s[] = {".controller"};
        return s;
    }
};
/// The base object class takes the first path, whatever its ending.
template <>
struct AssetPathRule<Engine::Object> {
    static constexpr bool Known = true;
    static std::span<const std::string_view> Suffixes() { return {}; }
};

/// The one static entry point through which content is loaded: by a generated asset key
/// (resolved through the mapping table), by an address, or by a reference. Asynchronous
/// loads answer with a future; the object is recorded in the owner's asset dictionary.
class Asset {
public:
    using Mappings = Engine::OrderedMap<Engine::EnumKey, std::vector<std::string>>;

    static void SetAssetMappings(Mappings mappings, std::string_view teachingCultureString);
    static bool Initialized();
    static bool MappingExists(std::string_view path);
    /// Every path of the key as the table holds it; null for a key it lacks.
    static const std::vector<std::string>* MappingPaths(const Engine::EnumKey& key);
    /// The qualified form ("Client.Assets.X.Cat") of the first key with that path.
    static std::optional<std::string> GetAssetKey(std::string_view path);
    template <class T>
    static std::string GetMapping(const Engine::EnumKey& key, bool withExtension) {
        return GetMappingFor(key, withExtension, RuleOf<T>());
    }

    template <class T>
    static Ref<Flow::Future<Ref<T>>> LoadAsync(const AssetKey& key, AssetOwner* scope,
                                               std::function<void(const Ref<T>&)> assetLoaded = {}) {
        auto future = CreateLoadRequest<T>(key, scope)->template Run<T>();
        future->Deleted.Add([future, key, scope = Engine::Weak<AssetOwner>(scope),
                             hadScope = scope != nullptr, assetLoaded](Flow::Transient&) {
            if (!future->Available())
                return; // a failed load records nothing and calls nobody
            if (hadScope)
                if (auto* owner = scope.Get())
                    owner->Assets.Add(key, future->Value());
            if (assetLoaded)
                assetLoaded(future->Value());
        });
        return future;
    }
    template <class T>
    static Ref<Flow::Future<Ref<T>>> LoadAsyncManaged(const AssetKey& key, AssetOwner* scope) {
        return CreateLoadRequest<T>(key, scope)->template Run<T>();
    }
    /// Loads an object that is read once, as it arrives (a file decoded into something else, a
    /// picture sent to the graphics device): no owner records it, and the store's count is held
    /// only while the future's subscribers run, so the object goes with the future unless someone
    /// else holds it, and a later load reads the file again.
    template <class T>
    static Ref<Flow::Future<Ref<T>>> ReadOnceAsync(const AssetKey& key) {
        auto request = CreateLoadRequest<T>(key, nullptr);
        request->ReadOnce();
        return request->template Run<T>();
    }
    /// Blocks until the object is loaded; a failure throws. Nothing is recorded in the owner, but
    /// it holds the store's count until it is deleted; with no owner the count is given back at
    /// once and the returned reference alone keeps the object.
    template <class T>
    static Ref<T> LoadSynchronous(const AssetKey& key, AssetOwner* scope) {
        auto object = CreateLoadRequest<T>(key, scope)->RunSynchronous();
        auto typed = Engine::Cast<T>(object);
        if (!typed)
            throw Engine::InvalidOperationError("Specified cast is not valid: " + key.ToString());
        return typed;
    }
    /// Loads every value of the key enumeration E; the dictionary fills in order of arrival,
    /// and a member that fails to load is left out.
    template <class T, class E>
    static Ref<Flow::Future<Engine::OrderedMap<E, Ref<T>>>> LoadGroupAsync(AssetOwner* scope);
    static Ref<Flow::Future<Ref<Engine::Scene>>> LoadSceneAsync(const AssetKey& key);

    /// One-call bundle requests over every bundle of the manifest: follow the tracker until it
    /// is deleted.
    static Ref<RequestTracker> ClearBundleCache(const BundleManifest& manifest);
    static Ref<RequestTracker> DownloadBundles(const BundleManifest& manifest);
    /// Only the label of the language, in lower case ("Thai" downloads "thai").
    static Ref<RequestTracker> DownloadBundles(const BundleManifest& manifest, std::string_view language);

    /// The path of a key for a class given by its suffix rule; exposed for tests and tools.
    struct Rule {
        const char* ClassName;
        std::span<const std::string_view> Suffixes;
        bool Known;
        bool AnyPath;
    };
    static std::string GetMappingFor(const Engine::EnumKey& key, bool withExtension, const Rule& rule);
    /// The first of `paths` that the rule accepts, in letter case as mapped; the failures of
    /// GetMappingFor when there is none.
    static const std::string& ChoosePath(const Engine::EnumKey& key, const std::vector<std::string>& paths,
                                         const Rule& rule);
    /// De-localised path to localised path, for the paths under a "Localised" folder.
    static std::unordered_map<std::string, std::string> LocalisedMappings(const Mappings& mappings);
    template <class T>
    static Rule RuleFor() {
        return RuleOf<T>();
    }

private:
    template <class T>
    static Rule RuleOf() {
        return {Engine::ShortTypeName(typeid(T)).data(), AssetPathRule<T>::Suffixes(),
                AssetPathRule<T>::Known, std::is_same_v<T, Engine::Object>};
    }
    static std::string GetPath(const Engine::EnumKey& key, const Rule& rule);
    template <class T>
    static Ref<AssetRequestAddressables> CreateLoadRequest(const AssetKey& key, AssetOwner* scope) {
        if (key.IsReference())
            return Engine::New<AssetRequestAddressables>(key.Reference(), typeid(T), scope);
        if (key.IsAddress())
            return Engine::New<AssetRequestAddressables>(key.Address(), typeid(T), scope);
        if (!key.IsEnum())
            throw Engine::InvalidArgumentError("There is no asset key null");
        return Engine::New<AssetRequestAddressables>(GetPath(key.Enum(), RuleOf<T>()), typeid(T), scope);
    }
};

template <class T, class E>
Ref<Flow::Future<Engine::OrderedMap<E, Ref<T>>>> Asset::LoadGroupAsync(AssetOwner* scope) {
    using Group = Engine::OrderedMap<E, Ref<T>>;
    auto group = std::make_shared<Group>();
    auto future = Engine::New<Flow::Future<Group>>();
    auto barrier = Engine::New<Flow::Barrier>(false);
    std::vector<E> values;
    boost::mp11::mp_for_each<boost::describe::describe_enumerators<E>>(
        [&](auto d) { values.push_back(d.value); });
    std::sort(values.begin(), values.end(), [](E a, E b) {
        return static_cast<std::make_unsigned_t<std::underlying_type_t<E>>>(a) <
               static_cast<std::make_unsigned_t<std::underlying_type_t<E>>>(b);
    });
    for (E value : values) {
        auto member = LoadAsync<T>(AssetKey(value), scope);
        member->Deleted.Add([member, group, value](Flow::Transient&) {
            if (member->Available())
                group->Set(value, member->Value());
        });
        barrier->Add(member);
    }
    barrier->Deleted.Add([future, group](Flow::Transient&) { future->SetValue(std::move(*group)); });
    barrier->DeleteIfEmpty();
    return future;
}

} // namespace Tech::Vexel::Assets
