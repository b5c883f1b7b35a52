#include "app/remote/RemoteAssetsLoader.h"

#include "services/accounts/PlayerPrefs.h"
#include "services/net/HttpTransport.h"
#include "services/net/MainThreadQueue.h"

#include "framework/flow/Flow.h"

#include "engine/platform/Storage.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/sound/AudioClip.h"
#include "engine/sound/Pcm.h"

#include "framework/general/Log.h"

namespace Client::Remote {

namespace {

using Tech::Fernwick::HttpRequest;
using Tech::Fernwick::HttpResponse;
using Tech::Fernwick::PlayerPrefs;
using Response = std::optional<HttpResponse>;

/// One exchange as a future of the main thread: no response when the exchange failed.
Engine::Ref<Tech::Flow::Future<Response>> Exchange(std::string method, std::string url) {
    auto future = Engine::New<Tech::Flow::Future<Response>>("exchange");
    HttpRequest request;
    request.Method = std::move(method);
    request.Url = std::move(url);
    request.TimeoutSeconds = 30;
    auto task = Tech::Fernwick::HttpTransport::Send(std::move(request));
    task.OnDone([future, task] {
        Tech::Fernwick::MainThreadQueue::Post([future, task] {
            if (future->IsDeleted())
                return;
            future->SetValue(task.IsFailed() ? Response() : Response(task.Result()));
        });
    });
    return future;
}

std::string PathOfUrl(const std::string& url) {
    size_t scheme = url.find("://");
    size_t start = url.find('/', scheme == std::string::npos ? 0 : scheme + 3);
    if (start == std::string::npos)
        return {};
    std::string path = url.substr(start + 1);
    if (size_t query = path.find_first_of("?#"); query != std::string::npos)
        path.resize(query);
    return path;
}

/// Addresses that differ only in host or query share one cache file; the file remembers which
/// address filled it last, and any other address's entity tag counts as stale.
std::string FilledByKey(const std::filesystem::path& path) { return "RemoteCacheFilledBy:" + path.string(); }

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
        RemoteAssetRequest request;
        request.FinalUrl = url;
        bool cached = false;
        co_yield RemoteAssetsLoader::IsFileCached(url, [&cached](bool value) { cached = value; }, this);
        auto path = RemoteAssetsLoader::GetCachePath(url);
        if (cached && path) {
            if (auto content = Engine::Storage::ReadFile(*path)) {
                request.Asset = std::move(content);
                request.FinalUrl = "file://" + path->string();
                Finish(result, setValue, std::move(request));
                co_return;
            }
        }
        int attempts = retry ? RemoteAssetsLoader::Attempts : 1;
        for (int attempt = 0; attempt < attempts; ++attempt) {
            if (attempt > 0)
                co_yield RemoteAssetsLoader::RetryDelayMs;
            auto exchange = Exchange("GET", url);
            co_yield exchange;
            const Response& response = exchange->Value();
            if (!response) {
                request.Error = "Cannot connect to " + url;
                request.Response = 0;
                continue;
            }
            request.Response = response->Status;
            if (!response->IsSuccess()) {
                request.Error = "HTTP/1.1 " + std::to_string(response->Status) + " " +
                                Tech::Fernwick::HttpTransport::StatusName(response->Status);
                if (response->Status >= 400 && response->Status < 500)
                    break; // asking again does not make the file appear
                continue;
            }
            request.Error.clear();
            request.Asset = response->Body;
            if (path) {
                try {
                    Engine::Storage::WriteFileAtomic(*path, response->Body);
                    PlayerPrefs::SetString(FilledByKey(*path), url);
                    std::string tag = response->Header("ETag");
                    if (!tag.empty())
                        PlayerPrefs::SetString(url, tag);
                    else
                        PlayerPrefs::DeleteKey(url);
                } catch (const std::exception&) {
                    // The content arrived; only the cache is missing, and the next load asks again.
                }
            }
            break;
        }
        Finish(result, setValue, std::move(request));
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
        if (path && std::filesystem::exists(*path)) {
            auto exchange = Exchange("HEAD", url);
            co_yield exchange;
            const Response& response = exchange->Value();
            if (!response || response->Headers.empty())
                result = true; // offline, the file is still served
            else
                result = PlayerPrefs::GetString(FilledByKey(*path)) == url && PlayerPrefs::HasKey(url) &&
                         PlayerPrefs::GetString(url) == response->Header("ETag") &&
                         !response->Header("ETag").empty();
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
        return Engine::Storage::Inside(Engine::Storage::DataFolder() / "Cache", path);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

void RemoteAssetsLoader::ClearCache(const std::string& url) {
    PlayerPrefs::DeleteKey(url);
    if (auto path = GetCachePath(url)) {
        PlayerPrefs::DeleteKey(FilledByKey(*path));
        std::error_code ignored;
        std::filesystem::remove(*path, ignored);
    }
}

} // namespace Client::Remote
