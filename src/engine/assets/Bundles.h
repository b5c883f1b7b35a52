#pragma once

// Internal to the asset library: bundles as folders, downloaded by copying.

#include "engine/assets/AssetStore.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace Engine::Bundles {
/// Bundle folders present, whole, in the cache.
std::vector<std::string> CachedBundles(const std::filesystem::path& cache);
Ref<AssetOperation> Locate(const std::filesystem::path& remote, std::vector<std::string> labels);
Ref<AssetOperation> MeasureDownload(const std::filesystem::path& remote, const std::filesystem::path& cache,
                                    std::vector<std::string> bundles);
/// `changed` runs on the main thread once the cache's content has changed.
Ref<AssetOperation> Download(const std::filesystem::path& remote, const std::filesystem::path& cache,
                             std::vector<std::string> bundles, std::function<void()> changed);
Ref<AssetOperation> Clear(const std::filesystem::path& cache, std::vector<std::string> bundles,
                          std::function<void()> changed);
} // namespace Engine::Bundles
