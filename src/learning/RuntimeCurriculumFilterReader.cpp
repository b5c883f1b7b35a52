/*
 * Loads the packaged filter text and decodes it into a shared, read-only set. ReadSync does this
 * before it returns, while ReadAsync hands out a future and lets a coroutine fill it. Both go
 * through Decode, but the coroutine logs load and decoding errors instead of passing them on.
 */
#include "learning/RuntimeCurriculumFilterReader.h"

#include "services/ManifestRecord.h"

#include "framework/flow/Coroutine.h"
#include "framework/general/Log.h"

#include "engine/assets/AssetStore.h"

namespace Client::ClientProgression {

using Orvane::Curriculum::Data::Utility::CurriculumFilterHashSet;

namespace {

// Holds the future weakly, so the caller has to keep the returned reference; once the future is
// gone, the decoded set is simply dropped.
Tech::Flow::Routine ReadInto(Engine::Weak<Tech::Flow::Future<FilterSetRef>> weak) {
    auto operation = Engine::AssetStore::LoadAsync(RuntimeCurriculumFilterReader::FilterAssetKey);
    while (!operation->IsDone())
        co_yield nullptr;
    auto text = operation->ResultAs<Engine::TextAsset>();
    if (!text) {
        Tech::General::Log::Error("#Learning#[Learning] The curriculum filter cannot be read: " +
                                  operation->ErrorText());
        co_return;
    }
    FilterSetRef set;
    try {
        // A decoding error is caught here so that the operation is still released below; the set
        // then stays null.
        set = RuntimeCurriculumFilterReader::Decode(text->Text());
    } catch (const std::exception& error) {
        Tech::General::Log::Error(std::string("#Learning#[Learning] The curriculum filter is damaged: ") +
                                  error.what());
    }
    operation->Release();
    // The future may have ended while the asset was loading, so it is locked and checked only now,
    // just before the value is set.
    if (auto future = weak.Lock(); future && set && !future->IsDeleted())
        future->SetValue(set);
}

} // namespace

FilterSetRef RuntimeCurriculumFilterReader::Decode(std::string_view base64) {
    auto bytes = Detail::DecodeBase64(base64);
    return std::make_shared<const CurriculumFilterHashSet>(CurriculumFilterHashSet::FromObjectStream(bytes));
}

FilterSetRef RuntimeCurriculumFilterReader::ReadSync() {
    auto text = Engine::AssetStore::Load<Engine::TextAsset>(FilterAssetKey);
    auto set = Decode(text->Text());
    Engine::AssetStore::Release(FilterAssetKey);
    return set;
}

Engine::Ref<Tech::Flow::Future<FilterSetRef>> RuntimeCurriculumFilterReader::ReadAsync() {
    auto future = Engine::New<Tech::Flow::Future<FilterSetRef>>();
    Engine::Weak<Tech::Flow::Future<FilterSetRef>> weak(future.Get());
    Engine::New<Tech::Flow::Coroutine>([weak] { return ReadInto(weak); });
    return future;
}

} // namespace Client::ClientProgression
