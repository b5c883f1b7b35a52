#pragma once

#include "app/startup/AssetBundleDownloadSequence.h"

#include "framework/flow/Routine.h"
#include "framework/flow/Transient.h"

namespace Client::App {

/// The sign-in and first-run screens over the loading screen; starts the download when they are
/// ready for it.
class UserSetUpApplicationSequence : public Tech::Flow::Transient {
public:
    explicit UserSetUpApplicationSequence(Engine::Ref<AssetBundleDownloadSequence> downloadSequence)
        : Tech::Flow::Transient("UserSetUpApplicationSequence"),
          _downloadSequence(std::move(downloadSequence)) {}
    Tech::Flow::Routine Perform();
    static inline int Runs = 0;

private:
    Engine::Ref<AssetBundleDownloadSequence> _downloadSequence;
};

} // namespace Client::App
