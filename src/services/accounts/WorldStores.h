/*
 * Keeps what the account holds for the game world in memory: outfits, classmates' avatars,
 * stickers and story points. An abstract base owns each container and hands it out by const
 * reference, so readers depend on the base alone and need not know which variant runs. One variant
 * carries a shared HTTP client, the other, for offline play, has none. Both are filled through
 * Initialise, a routine, so until it has run the containers are empty. Later changes go through
 * virtual methods that the client variants override and the offline ones inherit from the base.
 */
#pragma once

#include "services/models/WorldModels.h"

#include "framework/flow/Flow.h"

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace Tech::Fernwick {

// A forward declaration is enough, because the stores here only hold a shared_ptr to the client
// and never call it in this header.
class SecuredHttpClient;
namespace World = Orvane::Wrenfold::World::API::Models::Shared;
using Orvane::Wrenfold::API::Models::Shared::Avatar;

/// One sticker of the sticker book as the game holds it.
struct PlayerSticker {
    std::string Id;
    // The initialisers give a sticker that is only partly filled in defined numbers; Id needs
    // none, since a string starts empty.
    int32_t Progression = 0;
    int32_t Page = 0;
    float X = 0, Y = 0;
    int32_t PanelOrder = 0;
};

/// Owned outfits by catalogue key.
class IOwnedOutfits : public Flow::Transient {
public:
    using Flow::Transient::Transient;
    // This is the live set, not a copy: later registrations and removals show through it, and
    // removing a key invalidates an iterator that stands on it. Copy the set before removing while
    // walking over it.
    const std::set<std::string>& OutfitsOwned() const { return _owned; }
    virtual Flow::Routine Initialise() = 0;
    // Registering a key twice leaves one entry, and removing a key that is not there does nothing,
    // so callers need not check first.
    virtual void RegisterAsOwned(const std::string& key) { _owned.insert(key); }
    virtual void Remove(const std::string& key) { _owned.erase(key); }

protected:
    std::set<std::string> _owned;
};

class OwnedOutfits : public IOwnedOutfits {
public:
    explicit OwnedOutfits(std::shared_ptr<SecuredHttpClient> client)
        : IOwnedOutfits("OwnedOutfits"), _client(std::move(client)) {}
    Flow::Routine Initialise() override;
    void RegisterAsOwned(const std::string& key) override;
    void Remove(const std::string& key) override;

private:
    std::shared_ptr<SecuredHttpClient> _client;
};

// Only Initialise is overridden, so RegisterAsOwned and Remove are the base versions and change
// nothing but the set in memory.
class OwnedOutfitsOffline : public IOwnedOutfits {
public:
    OwnedOutfitsOffline() : IOwnedOutfits("OwnedOutfitsOffline") {}
    Flow::Routine Initialise() override;
};

/// The classmates' avatars, which dress the other children of the world.
class IClassMatesStore : public Flow::Transient {
public:
    using Flow::Transient::Transient;
    const std::vector<Avatar>& ClassmatesData() const { return _classmates; }
    virtual Flow::Routine Initialise() = 0;

protected:
    std::vector<Avatar> _classmates;
};

class ClassMatesStore : public IClassMatesStore {
public:
    explicit ClassMatesStore(std::shared_ptr<SecuredHttpClient> client)
        : IClassMatesStore("ClassMatesStore"), _client(std::move(client)) {}
    Flow::Routine Initialise() override;

private:
    std::shared_ptr<SecuredHttpClient> _client;
};

class ClassMatesStoreOffline : public IClassMatesStore {
public:
    ClassMatesStoreOffline() : IClassMatesStore("ClassMatesStoreOffline") {}
    Flow::Routine Initialise() override;
};

/// The sticker book: the whole list once, then every change replaces or appends locally and
/// is posted. A store whose load failed reads as empty and posts nothing, so the account's
/// book is never replaced by what a failed start guessed.
class IStickerbookEntryStore : public Flow::Transient {
public:
    using Flow::Transient::Transient;
    // Refers to the store's own vector; an entry added later may move the elements, so do not keep
    // pointers or iterators across a Save.
    const std::vector<PlayerSticker>& StickerbookEntries() const { return _entries; }
    virtual Flow::Routine Initialise() = 0;
    // Has a body in the base rather than being pure, because the offline store relies on it
    // unchanged.
    virtual void Save(const PlayerSticker& sticker);

protected:
    std::vector<PlayerSticker> _entries;
};

class StickerbookEntryStore : public IStickerbookEntryStore {
public:
    static constexpr const char* StorePath = "StickerbookEntries";
    explicit StickerbookEntryStore(std::shared_ptr<SecuredHttpClient> client)
        : IStickerbookEntryStore("StickerbookEntryStore"), _client(std::move(client)) {}
    Flow::Routine Initialise() override;
    void Save(const PlayerSticker& sticker) override;
    bool Loaded() const { return _loaded; }

private:
    std::shared_ptr<SecuredHttpClient> _client;
    // Starts false, so a store whose Initialise has not yet run also reads as not loaded.
    bool _loaded = false;
};

class StickerboookEntryStoreOffline : public IStickerbookEntryStore {
public:
    StickerboookEntryStoreOffline() : IStickerbookEntryStore("StickerboookEntryStoreOffline") {}
    Flow::Routine Initialise() override;
};

/// The story-point states, one record per thread and story point; same pattern as stickers.
class IStoryThreadStore : public Flow::Transient {
public:
    using Flow::Transient::Transient;
    virtual Flow::Routine Initialise() = 0;
    // As with Save, the offline store uses this base version and the client store overrides it.
    virtual void StoryPointChanged(const World::StoryThread& record);
    const std::vector<World::StoryThread>& StoryThreads() const { return _records; }

protected:
    std::vector<World::StoryThread> _records;
};

class StoryThreadStore : public IStoryThreadStore {
public:
    static constexpr const char* StorePath = "StoryThreads";
    explicit StoryThreadStore(std::shared_ptr<SecuredHttpClient> client)
        : IStoryThreadStore("StoryThreadStore"), _client(std::move(client)) {}
    Flow::Routine Initialise() override;
    void StoryPointChanged(const World::StoryThread& record) override;
    bool Loaded() const { return _loaded; }

private:
    std::shared_ptr<SecuredHttpClient> _client;
    bool _loaded = false;
};

class StoryThreadStoreOffline : public IStoryThreadStore {
public:
    StoryThreadStoreOffline() : IStoryThreadStore("StoryThreadStoreOffline") {}
    Flow::Routine Initialise() override;
};

} // namespace Tech::Fernwick
