#pragma once

#include "services/models/WorldModels.h"

#include <functional>
#include <memory>
#include <optional>

namespace Tech::Fernwick {

class SecuredHttpClient;
using Orvane::Wrenfold::API::Models::Shared::Avatar;

/// The child's look as the account stores it: name, gender, colours and the outfit key of each
/// slot. Turning keys into outfit objects is the outfit catalogue's job.
class IAvatarData {
public:
    virtual ~IAvatarData() = default;
    const Avatar& StudentData() const { return _data; }
    virtual void Initialise(const std::optional<Avatar>& avatar) = 0;
    virtual void Save(const Avatar& data) = 0;
    virtual void UpdateImage(std::string pngBytes) = 0;
    std::string ToString() const;

protected:
    Avatar _data;
};

class AvatarData : public IAvatarData {
public:
    /// `account` is the home service's account record, updated when a save is accepted.
    AvatarData(
        std::shared_ptr<SecuredHttpClient> client,
        std::shared_ptr<std::optional<Orvane::Wrenfold::World::API::Models::Shared::WorldUser>> account)
        : _client(std::move(client)), _account(std::move(account)) {}

    /// With a record: its look; without: the default look.
    void Initialise(const std::optional<Avatar>& avatar) override;
    /// Sends the look; without a loaded account nothing is sent, so a failed start never
    /// replaces the saved avatar.
    void Save(const Avatar& data) override;
    void UpdateImage(std::string pngBytes) override;

private:
    std::shared_ptr<SecuredHttpClient> _client;
    std::shared_ptr<std::optional<Orvane::Wrenfold::World::API::Models::Shared::WorldUser>> _account;
};

class AvatarDataOffline : public IAvatarData {
public:
    AvatarDataOffline() { _data.Name = "Guest"; }
    void Initialise(const std::optional<Avatar>&) override {
        _data = Avatar{};
        _data.Name = "Student";
        _data.HairColor = Orvane::Wrenfold::Shared::HairColor::Black;
    }
    void Save(const Avatar& data) override { _data = data; }
    void UpdateImage(std::string) override {}
};

} // namespace Tech::Fernwick
