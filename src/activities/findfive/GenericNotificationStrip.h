#pragma once

#include "framework/scene/Physical.h"

#include <memory>
#include <string>

namespace Client::Layouts::Activities::DigitalActivities::Find5::Moulds::GenericNotificationStrip {
class GenericNotificationStripLayout;
}

namespace Client::Activities::Activities2D::Find5 {

/// A band across the screen that tells the child what comes next; a press anywhere on it takes
/// it away, and a routine waits on its deletion.
class GenericNotificationStrip
    : public Tech::Vexel::CloneableWrapper<GenericNotificationStrip, Tech::Vexel::Physical> {
public:
    explicit GenericNotificationStrip(Tech::Vexel::Scope& scope);
    GenericNotificationStrip(const GenericNotificationStrip& other);
    ~GenericNotificationStrip() override;

    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override;
    bool CanvasObject() const override { return true; }
    void SetText(const std::string& text);
    std::string Text() const;

protected:
    void PostInstantiate() override;

private:
    std::shared_ptr<Layouts::Activities::DigitalActivities::Find5::Moulds::GenericNotificationStrip::
                        GenericNotificationStripLayout>
        _layout;
};

} // namespace Client::Activities::Activities2D::Find5
