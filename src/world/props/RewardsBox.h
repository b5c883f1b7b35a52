#pragma once

#include "world/actors/Interactable.h"

#include <memory>

namespace Client::Layouts::Activities::GMSequence::Present::GMPresent {
class GMPresentLayout;
}

namespace Client::Physicals {

/// The mystery box standing in the world: a present the child taps to open.
class RewardsBox : public Tech::Vexel::CloneableWrapper<RewardsBox, Interactable> {
public:
    using Layout = Layouts::Activities::GMSequence::Present::GMPresent::GMPresentLayout;
    static constexpr const char* MouldAddress =
        "assets/internalassets/sequences/rewardcoinsanditem/physicals/mysterybox/mysterybox.mould";

    explicit RewardsBox(Tech::Vexel::Scope& scope);
    RewardsBox(const RewardsBox& other);
    ~RewardsBox() override;

    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override;
    /// Whether a tap opens it from anywhere, with no walk up to it first.
    bool InteractAtDistance() const override { return _interactAtRange; }
    void SetInteractableAtRange(bool value) { _interactAtRange = value; }
    /// The box's animator and its centre and lid; null until it stands.
    Layout* GetLayout() const { return _layout.get(); }

protected:
    void PostInstantiate() override;

private:
    std::unique_ptr<Layout> _layout;
    bool _interactAtRange = false;
};

} // namespace Client::Physicals
