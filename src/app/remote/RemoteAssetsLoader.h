#pragma once

#include "services/net/HttpTransport.h"

#include "framework/flow/Future.h"
#include "framework/flow/Routine.h"
#include "framework/flow/Transient.h"

#include "engine/render/Sprite.h"
#include "engine/sound/AudioClip.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace Engine {
class Sprite;
namespace Sound {
class AudioClip;
}
} // namespace Engine

namespace Client::Remote {

/// What a remote load gave: the content, or why there is none.
struct RemoteAssetRequest {
    std::optional<std::string> Asset;
    std::string Error;
    /// The address actually read: a "file://" address when the cache answered.
    std::string FinalUrl;
    /// The response code; 0 for a cached file or no response at all.
    int64_t Response = 0;

    bool Success() const { return Error.empty() && Response < 400; }
};

/// A picture or a sound made from a remote file, or why there is none.
template <class T>
struct RemoteAssetRequestOf {
    Engine::Ref<T> Asset;
    std::string Error;
    std::string FinalUrl;
    int64_t Response = 0;

    bool Success() const { return Error.empty() && Response < 400; }
};

/// One exchange with a server: what is asked and, once done, what came back.
class RemoteRequest : public Engine::Object {
public:
    Tech::Fernwick::HttpRequest Request;
    /// None until done, and when the exchange brought no response at all.
    std::optional<Tech::Fernwick::HttpResponse> Response;
    /// Why the exchange failed; empty when a response came, whatever its code.
    std::string Error;
    /// The response was stopped for being larger than the request allowed.
    bool TooLarge = false;
    bool Done = false;
};

/// Files from the content-delivery network, kept in a cache below the data folder with the
/// entity tag the server gave them, so an unchanged file is never downloaded twice, and with
/// the digest of their bytes, so that a cached file damaged since is downloaded again.
class RemoteAssetsLoader {
public:
    using Result = Engine::Ref<Tech::Flow::Future<RemoteAssetRequest>>;
    using Callback = std::function<void(const RemoteAssetRequest&)>;

    /// The text at the address: the cached copy when the server's tag still matches it or the
    /// server cannot be asked, else a download (five attempts a second apart with `retry`).
    static Result LoadText(Tech::Flow::Transient* scope, std::string url, Callback setValue, bool retry);
    /// The same for raw bytes, always with retries.
    static Result LoadBytes(Tech::Flow::Transient* scope, std::string url, Callback setValue);
    /// A picture at the address as a sprite over the whole texture (clamped at its edges).
    static Engine::Ref<Tech::Flow::Future<RemoteAssetRequestOf<Engine::Sprite>>>
    LoadSprite(Tech::Flow::Transient* scope, std::string url, bool retry);
    /// A sound file at the address (WAV, Ogg Vorbis or FLAC) as an audio clip.
    static Engine::Ref<Tech::Flow::Future<RemoteAssetRequestOf<Engine::Sound::AudioClip>>>
    LoadAudioClip(Tech::Flow::Transient* scope, std::string url, bool retry);
    /// True when the cache file exists with the bytes it was written with and the server's tag
    /// equals the stored one, or the server sent no headers at all (as when offline).
    static Engine::Ref<Tech::Flow::Transient>
    IsFileCached(std::string url, std::function<void(bool)> setResult, Tech::Flow::Transient* scope);
    /// Data folder / "Cache" / the address's path; none when the path would leave the cache.
    static std::optional<std::filesystem::path> GetCachePath(const std::string& url);
    /// Forgets the stored tag and deletes the cached file; a failure to delete is ignored.
    static void ClearCache(const std::string& url);
    /// Writes what the request downloaded to the address's cache file, with the server's tag,
    /// the address that filled it and the digest of its bytes; nothing for an address that has
    /// no cache file.
    static void CacheObject(const std::string& url, const RemoteRequest& request);
    /// The cache file's bytes when they are still those that were cached; none when the file
    /// is missing, unreadable or damaged. `unverified` is set for a file cached before digests
    /// were kept, which has no digest to compare with.
    static std::optional<std::string> ReadCachedFile(const std::filesystem::path& path, bool& unverified);
    /// Sends the request and ends once it is done; the future then says whether it brought a
    /// response.
    static Tech::Flow::Routine WaitForRequest(Engine::Ref<RemoteRequest> request,
                                              Engine::Ref<Tech::Flow::Future<bool>> successFuture);
    static std::string GetLocalFilePathPrefix() { return "file:///"; }
    /// Joins two parts of a path with one separator between them; either alone when the other
    /// is empty.
    static std::string Combine2(std::string_view first, std::string_view second);

    /// Waits between attempts; tests shorten it.
    static inline int RetryDelayMs = 1000;
    /// No download may be larger: a response beyond it is stopped, logged and not retried.
    static inline uint64_t MaxDownloadBytes = 32ull << 20;
    static constexpr int Attempts = 5;
    /// Seconds without a byte after which an exchange is given up as stalled, and not tried
    /// again; tests shorten it.
    static inline int StallSeconds = 6;
};

} // namespace Client::Remote
