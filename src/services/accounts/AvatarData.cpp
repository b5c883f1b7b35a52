#include "services/accounts/AvatarData.h"

#include "services/client/SecuredHttpClient.h"

#include "engine/core/Enum.h"

namespace Tech::Fernwick {

std::string IAvatarData::ToString() const {
    return _data.Name + ", " + Engine::EnumName(_data.Gender) + ", " +
           (_data.GenderDidSelect ? "True" : "False");
}

IAvatarData::Look IAvatarData::DefaultLook() {
    Look look;
    look.DefaultLooks();
    look.DefaultOutfits();
    return look;
}

void AvatarData::Initialise(const std::optional<Avatar>& avatar) {
    _data = avatar ? Look::FromAvatar(*avatar, false) : DefaultLook();
}

void AvatarData::Save(const Look& data) {
    _data = data;
    _data.Customizer = nullptr;
    _data.HatWorn = nullptr;
    if (!*_account)
        return;
    Avatar record = data.ToAvatar();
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
