#pragma once

#include "services/models/WorldModels.h"

#include "avatar/StudentData.h"

#include <functional>
#include <memory>
#include <optional>

namespace Tech::Fernwick {

class SecuredHttpClient;
using Orvane::Wrenfold::API::Models::Shared::Avatar;

/// The child's look: in the game a look whose slots hold garments, on the wire an avatar record
/// whose slots hold outfit keys; the outfit catalogue translates between them.
class IAvatarData {
public:
    using Look = Client::Physicals::StudentData;

    virtual ~IAvatarData() = default;
    const Look& StudentData() const { return _data; }
    virtual void Initialise(const std::optional<Avatar>& avatar) = 0;
    virtual void Save(const Look& data) = 0;
    virtual void UpdateImage(std::string pngBytes) = 0;
    std::string ToString() const;

protected:
    /// A new look in the default garments of its gender; needs the outfit catalogue.
    static Look DefaultLook();

    Look _data;
};

class AvatarData : public IAvatarData {
public:
    /// `account` is the home service's account record, updated when a save is accepted.
    AvatarData(
        std::shared_ptr<SecuredHttpClient> client,
        std::shared_ptr<std::optional<Orvane::Wrenfold::World::API::Models::Shared::WorldUser>> account)
        : _client(std::move(client)), _account(std::move(account)) {}

    /// With a record: its look, a garment the catalogue lacks left out; without: the default look.
    void Initialise(const std::optional<Avatar>& avatar) override;
    /// Keeps the look and sends its record; without a loaded account nothing is sent, so a failed
    /// start never replaces the saved avatar.
    void Save(const Look& data) override;
    void UpdateImage(std::string pngBytes) override;

private:
    std::shared_ptr<SecuredHttpClient> _client;
    std::shared_ptr<std::optional<Orvane::Wrenfold::World::API::Models::Shared::WorldUser>> _account;
};

class AvatarDataOffline : public IAvatarData {
public:
    AvatarDataOffline() {
        _data = DefaultLook();
        _data.Name = "Guest";
    }
    /// A guest always starts from the default look.
    void Initialise(const std::optional<Avatar>&) override { _data = DefaultLook(); }
    void Save(const Look& data) override { _data = data; }
    void UpdateImage(std::string) override {}
};

} // namespace Tech::Fernwick
