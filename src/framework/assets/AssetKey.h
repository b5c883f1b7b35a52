#pragma once

#include "engine/core/Enum.h"

#include <functional>
#include <string>
#include <variant>

namespace Tech::Vexel::Assets {

/// A serialised reference to one loadable asset: its address in the store.
struct AssetReference {
    std::string RuntimeKey;
    std::string SubObjectName;

    bool RuntimeKeyIsValid() const;
    std::string ToString() const { return RuntimeKey; }
    bool operator==(const AssetReference&) const = default;
};

/// An asset reference that also names the class of its asset.
template <class T>
struct TypedAssetReference : AssetReference {};

/// What a caller names an asset by: a value of a generated key enumeration, an address, or a
/// reference. Keys compare by kind and value.
class AssetKey {
public:
    AssetKey() = default;
    AssetKey(Engine::EnumKey key) : _value(key) {}
    template <class E>
        requires std::is_enum_v<E>
    AssetKey(E value) : _value(Engine::EnumKey(value)) {}
    AssetKey(std::string address) : _value(std::move(address)) {}
    AssetKey(const char* address) : _value(std::string(address)) {}
    AssetKey(AssetReference reference) : _value(std::move(reference)) {}

    bool IsEnum() const noexcept { return std::holds_alternative<Engine::EnumKey>(_value); }
    bool IsAddress() const noexcept { return std::holds_alternative<std::string>(_value); }
    bool IsReference() const noexcept { return std::holds_alternative<AssetReference>(_value); }
    const Engine::EnumKey& Enum() const { return std::get<Engine::EnumKey>(_value); }
    const std::string& Address() const { return std::get<std::string>(_value); }
    const AssetReference& Reference() const { return std::get<AssetReference>(_value); }

    /// The display form: the member name, the address, or the reference's key.
    std::string ToString() const;

    bool operator==(const AssetKey&) const = default;
    size_t Hash() const noexcept;

private:
    std::variant<std::monostate, Engine::EnumKey, std::string, AssetReference> _value;
};

} // namespace Tech::Vexel::Assets

template <>
struct std::hash<Tech::Vexel::Assets::AssetKey> {
    size_t operator()(const Tech::Vexel::Assets::AssetKey& key) const noexcept { return key.Hash(); }
};
