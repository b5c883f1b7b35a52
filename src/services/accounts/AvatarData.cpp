#include "services/accounts/AvatarData.h"

#include "services/client/SecuredHttpClient.h"

#include "engine/core/Enum.h"

namespace Tech::Fernwick {

std::string IAvatarData::ToString() const {
    return _data.Name.value_or("") + ", " + Engine::EnumName(_data.Gender) + ", " +
           (_data.SelectedGender ? "True" : "False");
}

void AvatarData::Initialise(const std::optional<Avatar>& avatar) {
    if (avatar) {
        _data = *avatar;
        return;
    }
    _data = Avatar{};
    _data.Name = "Student";
    _data.HairColor = Orvane::Wrenfold::Shared::HairColor::Black;
}

void AvatarData::Save(const Avatar& data) {
    _data = data;
    if (!*_account)
        return;
    Avatar record = data;
    record.AccountId = {};
    record.Fullname = (*_account)->FullName;
    auto account = _account;
    auto task = _client->Post<Avatar>("Avatars", record);
    task.OnDone([task, account] {
        if (!task.IsFailed() && task.Result().Success() && task.Result().Result && *account)
            (*account)->Avatar = task.Result().Result;
    });
}

void AvatarData::UpdateImage(std::string pngBytes) {
    _client->PostFile<std::string>("Avatars/image", std::move(pngBytes));
}

} // namespace Tech::Fernwick
