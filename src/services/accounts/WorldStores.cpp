/*
 * Keeps outfits, classmates, stickers and story points in memory, with online stores that also
 * talk to the account. Online changes are applied locally first and then sent, without waiting for
 * or checking the reply. The sticker and story stores send only once _loaded is set by a
 * successful load, and share their insert-or-replace step with the offline forms through the base
 * class.
 */
#include "services/accounts/WorldStores.h"

#include "services/accounts/TaskExtensions.h"
#include "services/client/SecuredHttpClient.h"

#include <limits>

namespace Tech::Fernwick {

using Orvane::Tech::Fernwick::ParameterBuilder;
using Orvane::Wrenfold::API::Models::Shared::PagedListWrapper;

namespace {

// The braces fill the wire record by position, so the order here has to follow that record's own;
// FromWire is the reverse mapping and must change with it.
World::StickerbookEntry ToWire(const PlayerSticker& sticker) {
    return {sticker.Id, sticker.Progression, sticker.Page, sticker.X, sticker.Y, sticker.PanelOrder};
}

PlayerSticker FromWire(const World::StickerbookEntry& entry) {
    return {entry.Key.value_or(""), entry.Progression, entry.Page,
            entry.PositionX,        entry.PositionY,   entry.PanelOrder};
}

} // namespace

Flow::Routine OwnedOutfits::Initialise() {
    // Cleared before the request, so the set is empty while loading and stays empty if the load
    // fails.
    _owned.clear();
    auto reply = TaskExtensions::AsFuture(_client->Get<std::vector<std::string>>("Outfits/"));
    co_yield reply;
    if (reply->Value().Success())
        for (const auto& key : reply->Value().Result.value_or(std::vector<std::string>{}))
            _owned.insert(key);
}

void OwnedOutfits::RegisterAsOwned(const std::string& key) {
    // An outfit already owned sends no second request; Remove likewise stays silent for one that
    // isn't owned.
    if (!_owned.insert(key).second)
        return;
    _client->Post<std::string>("Outfits/", World::Outfit{key});
}

void OwnedOutfits::Remove(const std::string& key) {
    if (_owned.erase(key) == 0)
        return;
    _client->Delete<std::string>("Outfits/",
                                 ParameterBuilder().With("outfitKey", std::optional(key)).BuildParams());
}

Flow::Routine OwnedOutfitsOffline::Initialise() {
    _owned.clear();
    // Yielding a finished transient makes this a coroutine with nothing to wait for.
    co_yield Flow::Transient::DeletedTransient();
}

Flow::Routine ClassMatesStore::Initialise() {
    _classmates.clear();
    auto reply = TaskExtensions::AsFuture(_client->Get<PagedListWrapper<std::optional<Avatar>>>(
        "Avatars/ClassmateAvatars",
        ParameterBuilder().AsPaged(0, std::numeric_limits<int32_t>::max()).BuildParams()));
    co_yield reply;
    if (reply->Value().Success() && reply->Value().Result)
        for (const auto& avatar : reply->Value().Result->Result)
            if (avatar)
                _classmates.push_back(*avatar);
}

Flow::Routine ClassMatesStoreOffline::Initialise() {
    _classmates.clear();
    co_return;
}

// Replaces the sticker with the same Id in its place, or appends a new one, so saving through here
// adds no second entry for an Id.
void IStickerbookEntryStore::Save(const PlayerSticker& sticker) {
    for (auto& entry : _entries) {
        if (entry.Id == sticker.Id) {
            entry = sticker;
            return;
        }
    }
    _entries.push_back(sticker);
}

Flow::Routine StickerbookEntryStore::Initialise() {
    auto reply = TaskExtensions::AsFuture(_client->Get<std::vector<World::StickerbookEntry>>(StorePath));
    co_yield reply;
    // Cleared only after the reply, so earlier entries stay readable during the request. Stickers
    // saved while waiting are dropped here as well.
    _entries.clear();
    if (!reply->Value().Success())
        co_return;
    for (const auto& entry : reply->Value().Result.value_or(std::vector<World::StickerbookEntry>{}))
        _entries.push_back(FromWire(entry));
    // A successful reply with no list still counts as loaded: the account simply has no stickers,
    // and saves may be sent.
    _loaded = true;
}

void StickerbookEntryStore::Save(const PlayerSticker& sticker) {
    IStickerbookEntryStore::Save(sticker);
    if (_loaded)
        _client->Post<std::string>(StorePath, ToWire(sticker));
}

Flow::Routine StickerboookEntryStoreOffline::Initialise() {
    _entries.clear();
    co_return;
}

// A record is identified by thread and point together: points 1 and 2 of one thread are two
// records, while a second change to point 1 overwrites the first.
void IStoryThreadStore::StoryPointChanged(const World::StoryThread& record) {
    for (auto& existing : _records) {
        if (existing.StoryThreadId == record.StoryThreadId && existing.StoryPointId == record.StoryPointId) {
            existing = record;
            return;
        }
    }
    _records.push_back(record);
}

Flow::Routine StoryThreadStore::Initialise() {
    auto reply = TaskExtensions::AsFuture(_client->Get<std::vector<World::StoryThread>>(StorePath));
    co_yield reply;
    _records.clear();
    if (!reply->Value().Success())
        co_return;
    _records = reply->Value().Result.value_or(std::vector<World::StoryThread>{});
    // Reached only on success, so after a failed first load StoryPointChanged keeps its changes in
    // memory.
    _loaded = true;
}

void StoryThreadStore::StoryPointChanged(const World::StoryThread& record) {
    IStoryThreadStore::StoryPointChanged(record);
    if (_loaded)
        _client->Post<std::string>(StorePath, record);
}

Flow::Routine StoryThreadStoreOffline::Initialise() {
    // Nothing is kept for a guest between runs of this routine: each one starts with no records.
    _records.clear();
    co_return;
}

} // namespace Tech::Fernwick
