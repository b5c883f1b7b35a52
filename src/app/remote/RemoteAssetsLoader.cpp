#include "app/remote/RemoteAssetsLoader.h"

#include "services/accounts/PlayerPrefs.h"
#include "services/net/Digest.h"
#include "services/net/HttpTransport.h"
#include "services/net/MainThreadQueue.h"

#include "framework/flow/Flow.h"

#include "engine/core/Hex.h"
#include "engine/platform/Storage.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/sound/AudioClip.h"
#include "engine/sound/Pcm.h"

#include "framework/general/Log.h"

#include <chrono>

namespace Client::Remote {

namespace {

using Tech::Fernwick::PlayerPrefs;

/// The path of an address below its host, its dot segments resolved as an address's are
/// (never above the root) and only then its escapes decoded, so that an escaped dot segment is
/// still seen as one by the cache-folder check.
std::string PathOfUrl(const std::string& url) {
    size_t scheme = url.find("://");
    size_t start = url.find('/', scheme == std::string::npos ? 0 : scheme + 3);
    if (start == std::string::npos)
        return {};
    std::string path = url.substr(start + 1);
    if (size_t query = path.find_first_of("?#"); query != std::string::npos)
        path.resize(query);
    std::vector<std::string> segments;
    size_t from = 0;
    while (from <= path.size()) {
        size_t to = path.find('/', from);
        std::string segment = path.substr(from, to == std::string::npos ? std::string::npos : to - from);
        if (segment == "..") {
            if (!segments.empty())
                segments.pop_back();
        } else if (segment != "." && !segment.empty()) {
            segments.push_back(std::move(segment));
        }
        if (to == std::string::npos)
            break;
        from = to + 1;
    }
    std::string resolved;
    for (const auto& segment : segments)
        resolved += (resolved.empty() ? "" : "/") + segment;
    std::string decoded;
    for (size_t i = 0; i < resolved.size(); ++i) {
        if (resolved[i] == '%' && i + 2 < resolved.size() && Engine::HexDigitValue(resolved[i + 1]) >= 0 &&
            Engine::HexDigitValue(resolved[i + 2]) >= 0) {
            decoded += static_cast<char>(Engine::HexDigitValue(resolved[i + 1]) * 16 +
                                         Engine::HexDigitValue(resolved[i + 2]));
            i += 2;
        } else {
            decoded += resolved[i];
        }
    }
    return decoded;
}

/// A cache file by its place inside the data folder, so that what is kept of it stays good when
/// the data folder as a whole moves (a home restored elsewhere, a renamed user).
std::string CacheFileName(const std::filesystem::path& path) {
    auto relative = path.lexically_relative(Engine::Storage::DataFolder());
    return relative.empty() ? path.generic_string() : relative.generic_string();
}

/// Addresses that differ only in host or query share one cache file; the file remembers which
/// address filled it last, and any other address's entity tag counts as stale.
std::string FilledByKey(const std::filesystem::path& path) {
    return "RemoteCacheFilledBy:" + CacheFileName(path);
}

/// The digest of the bytes the cache file was written with.
std::string DigestKey(const std::filesystem::path& path) {
    return "RemoteCacheSha256:" + CacheFileName(path);
}

/// The owner of a routine ends when the routine does, so waiting on the owner waits for it.
void EndWith(Tech::Flow::Transient& routine, Tech::Flow::Transient& owner) {
    routine.Deleted.Add([weak = Engine::Weak<Tech::Flow::Transient>(&owner)](Tech::Flow::Transient&) {
        if (auto* alive = weak.Get(); alive && !alive->IsDeleted())
            alive->Delete();
    });
}

class Loader : public Tech::Flow::Transient {
public:
    Loader() : Tech::Flow::Transient("remote load") {}

    Tech::Flow::Routine Load(std::string url, bool retry, RemoteAssetsLoader::Result result,
                             RemoteAssetsLoader::Callback setValue) {
        RemoteAssetRequest record;
        record.FinalUrl = url;
        bool cached = false;
        co_yield RemoteAssetsLoader::IsFileCached(url, [&cached](bool value) { cached = value; }, this);
        auto path = RemoteAssetsLoader::GetCachePath(url);
        if (cached && path) {
            const std::string file = path->string();
            record.FinalUrl =
                (file.starts_with("/") ? "file://" : RemoteAssetsLoader::GetLocalFilePathPrefix()) + file;
            // Checked again as it is read: the file may have changed since the check.
            bool unverified = false;
            if (auto content = RemoteAssetsLoader::ReadCachedFile(*path, unverified)) {
                record.Asset = std::move(content);
                Finish(result, setValue, std::move(record));
                co_return;
            }
            record.FinalUrl = url;
        }
        Engine::Ref<RemoteRequest> request;
        for (int left = RemoteAssetsLoader::Attempts; left > 0;) {
            request = Engine::New<RemoteRequest>();
            request->Request.Url = url;
            request->Request.TimeoutSeconds = 30;
            request->Request.StallSeconds = RemoteAssetsLoader::StallSeconds;
            request->Request.MaxBodyBytes = RemoteAssetsLoader::MaxDownloadBytes;
            const auto sent = std::chrono::steady_clock::now();
            co_yield RemoteAssetsLoader::WaitForRequest(request,
                                                        Engine::New<Tech::Flow::Future<bool>>("sent"));
            record.Response = request->Response ? request->Response->Status : 0;
            record.Error = request->Error;
            // A server that held the request without a word (a stalled network) would hold the
            // next one too: the download is given up rather than tried for minutes.
            if (!request->Response && std::chrono::steady_clock::now() - sent >=
                                          std::chrono::seconds(RemoteAssetsLoader::StallSeconds))
                break;
            if (request->TooLarge) {
                // Another attempt would bring the same; nothing of it is kept.
                Tech::General::Log::Error("#RemoteAssetsLoader# The download of " + url +
                                          " is refused: " + request->Error);
                break;
            }
            if (record.Error.empty() && record.Response > 399)
                record.Error = "HTTP/1.1 " + std::to_string(record.Response) + " " +
                               Tech::Fernwick::HttpTransport::StatusName(record.Response);
            if (record.Success() || !retry)
                break;
            --left;
            co_yield RemoteAssetsLoader::RetryDelayMs;
        }
        if (record.Success()) {
            record.Asset = request->Response->Body;
            try {
                RemoteAssetsLoader::CacheObject(url, *request);
            } catch (const std::exception&) {
                // The content arrived; only the cache is missing, and the next load asks again.
            }
        }
        Finish(result, setValue, std::move(record));
    }

private:
    void Finish(const RemoteAssetsLoader::Result& result, const RemoteAssetsLoader::Callback& setValue,
                RemoteAssetRequest request) {
        if (setValue)
            setValue(request);
        if (!result->IsDeleted())
            result->SetValue(std::move(request));
    }
};

class CacheCheck : public Tech::Flow::Transient {
public:
    CacheCheck() : Tech::Flow::Transient("cache check") {}

    Tech::Flow::Routine Check(std::string url, std::function<void(bool)> setResult) {
        bool result = false;
        auto path = RemoteAssetsLoader::GetCachePath(url);
        bool unverified = false;
        // A file damaged since it was cached is not current, whatever its tag says.
        if (path && RemoteAssetsLoader::ReadCachedFile(*path, unverified)) {
            auto head = Engine::New<RemoteRequest>();
            head->Request.Method = "HEAD";
            head->Request.Url = url;
            head->Request.TimeoutSeconds = 30;
            head->Request.StallSeconds = RemoteAssetsLoader::StallSeconds;
            co_yield RemoteAssetsLoader::WaitForRequest(head, Engine::New<Tech::Flow::Future<bool>>("sent"));
            if (!head->Response || head->Response->Headers.empty()) {
                result = true; // offline, the file is still served
            } else {
                // A file cached before digests were kept is downloaded once more to get one.
                const std::string tag = head->Response->Header("ETag");
                result = !unverified && PlayerPrefs::GetString(FilledByKey(*path)) == url &&
                         PlayerPrefs::HasKey(url) && !tag.empty() && PlayerPrefs::GetString(url) == tag;
            }
        }
        if (setResult)
            setResult(result);
    }
};

/// Downloads (or reads from the cache) as bytes, then makes the asset. A file that cannot be
/// made into the asset is logged and its cache entry cleared, so that the next load downloads
/// it afresh; the caller still gets a record, a failed one.
template <class T>
Engine::Ref<Tech::Flow::Future<RemoteAssetRequestOf<T>>>
LoadConverted(Tech::Flow::Transient* scope, std::string url, bool retry,
              std::function<Engine::Ref<T>(const std::string& bytes, const std::string& url)> convert) {
    auto result = Engine::New<Tech::Flow::Future<RemoteAssetRequestOf<T>>>("remote asset");
    result->DependsOn(scope);
    auto deliver = [result, convert, url](const RemoteAssetRequest& raw) {
        RemoteAssetRequestOf<T> record;
        record.Error = raw.Error;
        record.FinalUrl = raw.FinalUrl;
        record.Response = raw.Response;
        if (raw.Success() && raw.Asset) {
            try {
                record.Asset = convert(*raw.Asset, url);
            } catch (const std::exception& e) {
                Tech::General::Log::Error("Error getting asset from download handler: " + url);
                RemoteAssetsLoader::ClearCache(url);
                record.Asset = {};
                record.Error = e.what();
            }
        }
        if (!result->IsDeleted())
            result->SetValue(std::move(record));
    };
    RemoteAssetsLoader::LoadText(scope, std::move(url), deliver, retry);
    return result;
}

std::span<const uint8_t> BytesOf(const std::string& text) {
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

} // namespace

Engine::Ref<Tech::Flow::Future<RemoteAssetRequestOf<Engine::Sprite>>>
RemoteAssetsLoader::LoadSprite(Tech::Flow::Transient* scope, std::string url, bool retry) {
    return LoadConverted<Engine::Sprite>(
        scope, std::move(url), retry, [](const std::string& bytes, const std::string& url) {
            auto texture = Engine::Texture2D::FromImageBytes(BytesOf(bytes), url);
            texture->SetWrap(Engine::WrapMode::Clamp);
            return Engine::Sprite::Create(
                Engine::Ref<Engine::Texture>(texture.Get()),
                Engine::Rect(0, 0, float(texture->Width()), float(texture->Height())));
        });
}

Engine::Ref<Tech::Flow::Future<RemoteAssetRequestOf<Engine::Sound::AudioClip>>>
RemoteAssetsLoader::LoadAudioClip(Tech::Flow::Transient* scope, std::string url, bool retry) {
    return LoadConverted<Engine::Sound::AudioClip>(
        scope, std::move(url), retry, [](const std::string& bytes, const std::string& url) {
            auto pcm = Engine::Sound::DecodeAudio(BytesOf(bytes));
            if (!pcm)
                throw Engine::InvalidArgumentError("The file at " + url + " is no sound");
            return Engine::New<Engine::Sound::AudioClip>(url, std::move(pcm));
        });
}

RemoteAssetsLoader::Result RemoteAssetsLoader::LoadText(Tech::Flow::Transient* scope, std::string url,
                                                        Callback setValue, bool retry) {
    auto result = Engine::New<Tech::Flow::Future<RemoteAssetRequest>>("remote asset");
    result->DependsOn(scope);
    auto loader = Engine::New<Loader>();
    loader->DependsOn(scope);
    auto routine =
        loader->NewCoroutine(&Loader::Load, loader.Get(), std::move(url), retry, result, std::move(setValue));
    EndWith(*routine, *loader);
    return result;
}

RemoteAssetsLoader::Result RemoteAssetsLoader::LoadBytes(Tech::Flow::Transient* scope, std::string url,
                                                         Callback setValue) {
    return LoadText(scope, std::move(url), std::move(setValue), true);
}

Engine::Ref<Tech::Flow::Transient> RemoteAssetsLoader::IsFileCached(std::string url,
                                                                    std::function<void(bool)> setResult,
                                                                    Tech::Flow::Transient* scope) {
    auto check = Engine::New<CacheCheck>();
    check->DependsOn(scope);
    auto routine = check->NewCoroutine(&CacheCheck::Check, check.Get(), std::move(url), std::move(setResult));
    EndWith(*routine, *check);
    return check;
}

std::optional<std::filesystem::path> RemoteAssetsLoader::GetCachePath(const std::string& url) {
    std::string path = PathOfUrl(url);
    if (path.empty())
        return std::nullopt;
    try {
        return Engine::Storage::Inside(Combine2(Engine::Storage::DataFolder().string(), "Cache"), path);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

void RemoteAssetsLoader::CacheObject(const std::string& url, const RemoteRequest& request) {
    auto path = GetCachePath(url);
    if (!path || !request.Response)
        return;
    // The digest goes first: a file written without it counts as damaged, never as good.
    PlayerPrefs::DeleteKey(DigestKey(*path));
    // A folder where the file belongs holds nothing of this address, and would refuse it at
    // every download: it goes (a link in its place is replaced as a file would be).
    std::error_code error;
    if (std::filesystem::is_directory(std::filesystem::symlink_status(*path, error)))
        std::filesystem::remove_all(*path, error);
    Engine::Storage::WriteFileAtomic(*path, request.Response->Body);
    PlayerPrefs::SetString(DigestKey(*path), Tech::Fernwick::Digest::Sha256Hex(request.Response->Body));
    PlayerPrefs::SetString(FilledByKey(*path), url);
    // Stored as received; none is stored as empty, which no server's tag ever matches.
    PlayerPrefs::SetString(url, request.Response->Header("ETag"));
}

Tech::Flow::Routine RemoteAssetsLoader::WaitForRequest(Engine::Ref<RemoteRequest> request,
                                                       Engine::Ref<Tech::Flow::Future<bool>> successFuture) {
    auto task = Tech::Fernwick::HttpTransport::Send(request->Request);
    task.OnDone([request, task] {
        Tech::Fernwick::MainThreadQueue::Post([request, task] {
            if (task.IsFailed()) {
                request->Error = "Cannot connect to " + request->Request.Url;
                try {
                    std::rethrow_exception(task.Error());
                } catch (const Tech::Fernwick::ResponseTooLargeError& e) {
                    request->Error = e.what();
                    request->TooLarge = true;
                } catch (...) {
                    // Any other failure is one of connection, as the error already says.
                }
            } else {
                request->Response = task.Result();
            }
            request->Done = true;
        });
    });
    while (!request->Done)
        co_yield nullptr;
    if (successFuture && !successFuture->IsDeleted())
        successFuture->SetValue(request->Error.empty());
}

std::string RemoteAssetsLoader::Combine2(std::string_view first, std::string_view second) {
    if (first.empty())
        return std::string(second);
    if (second.empty())
        return std::string(first);
    constexpr char separator = std::filesystem::path::preferred_separator;
    while (!first.empty() && first.back() == separator)
        first.remove_suffix(1);
    while (!second.empty() && second.front() == separator)
        second.remove_prefix(1);
    return std::string(first) + separator + std::string(second);
}

std::optional<std::string> RemoteAssetsLoader::ReadCachedFile(const std::filesystem::path& path,
                                                              bool& unverified) {
    unverified = false;
    std::optional<std::string> content;
    try {
        std::error_code error;
        if (!std::filesystem::is_regular_file(path, error) ||
            std::filesystem::file_size(path, error) > MaxDownloadBytes || error)
            return std::nullopt;
        content = Engine::Storage::ReadFile(path);
    } catch (const std::exception&) {
        return std::nullopt;
    }
    if (!content)
        return std::nullopt;
    if (!PlayerPrefs::HasKey(DigestKey(path))) {
        unverified = true;
        return content;
    }
    if (PlayerPrefs::GetString(DigestKey(path)) != Tech::Fernwick::Digest::Sha256Hex(*content))
        return std::nullopt;
    return content;
}

void RemoteAssetsLoader::ClearCache(const std::string& url) {
    PlayerPrefs::DeleteKey(url);
    if (auto path = GetCachePath(url)) {
        PlayerPrefs::DeleteKey(FilledByKey(*path));
        PlayerPrefs::DeleteKey(DigestKey(*path));
        std::error_code ignored;
        std::filesystem::remove(*path, ignored);
    }
}

} // namespace Client::Remote
