#pragma once

#include "framework/flow/Flow.h"
#include "framework/scene/Physical.h"

#include <string>

namespace Client::Activities::Songs::Legacy {

/// The stage curtain of the scripted song shows. While it stands in the music room it takes
/// the place of the room's own curtains, which come back when it goes.
class Curtains : public Tech::Vexel::CloneableWrapper<Curtains, Tech::Vexel::Physical> {
public:
    /// How long the curtain reports itself open after it is told to close.
    static constexpr int ClosingMs = 5000;

    explicit Curtains(Tech::Vexel::Scope& scope) : CloneableWrapper(scope) {}

    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override;

    bool IsOpen = false;

    void Open();
    /// Closes; the curtain reports itself closed `ClosingMs` later. The key is an animation
    /// event's and is not read.
    void Close(const std::string& key = {});
    /// Plays the closing and ends with its clip; whether it is open stays as it was.
    Tech::Flow::Routine YieldClose();

    /// Shows or hides the music room's own curtains; nothing outside the music room.
    static void ShowRoomCurtains(bool visible);

protected:
    void PostInstantiate() override;
    void Destroy() override;
};

} // namespace Client::Activities::Songs::Legacy
