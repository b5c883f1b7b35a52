#pragma once

#include "framework/scene/Physical2D.h"

#include <memory>

namespace Client::Layouts::Activities::PictureReveal::Physicals::CorrectEffect {
class CorrectEffectLayout;
}

namespace Client::Activities::Activities2D::PictureReveal {

/// The star that bursts over the picture after a right answer; each copy deletes itself when
/// its animation has played.
class CorrectEffect : public Tech::Vexel::CloneableWrapper<CorrectEffect, Tech::Vexel::Physical2D> {
public:
    explicit CorrectEffect(Tech::Vexel::Scope& scope);
    CorrectEffect(const CorrectEffect& other);
    ~CorrectEffect() override;

    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override;
    /// The length of the star's animation.
    float Seconds() const;

protected:
    void PostInstantiate() override;

private:
    Tech::Flow::Routine DeleteWhenPlayed();

    std::shared_ptr<Layouts::Activities::PictureReveal::Physicals::CorrectEffect::CorrectEffectLayout>
        _layout;
};

} // namespace Client::Activities::Activities2D::PictureReveal
