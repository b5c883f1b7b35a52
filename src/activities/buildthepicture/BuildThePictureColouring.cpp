#include "activities/buildthepicture/BuildThePictureColouring.h"

#include "activities/buildthepicture/BuildThePictureActivity.h"
#include "activities/buildthepicture/BuildThePictureJigsaw.h"

#include "engine/render/Material.h"
#include "engine/scene/Time.h"

#include <algorithm>

namespace Client::Activities::Activities2D::BuildThePicture {

BuildThePictureColouring::BuildThePictureColouring(BuildThePictureActivity& activity)
    : ColouringBeat(activity) {}

using Tech::Flow::Routine;

Routine BuildThePictureColouring::Run(BuildThePictureJigsaw& jigsaw) {
    Engine::Ref<BuildThePictureColouring> keep(this);
    Engine::Ref<BuildThePictureJigsaw> keepJigsaw(&jigsaw);
    SetActive(true);
    SetGrayscaleOnScene(false);
    jigsaw.Finish();
    co_yield DoIntro();
    co_yield RunColoring();
    co_yield PostBeatWait;
}

Routine BuildThePictureColouring::DoIntro() {
    Engine::Ref<BuildThePictureColouring> keep(this);
    float amount = 1;
    while (amount > 0) {
        amount -= Engine::Time::DeltaTime();
        for (const auto& item : SceneItems())
            item->SetGrayscale(std::min(1.0f, 1 - std::max(amount, 0.0f)));
        co_yield nullptr;
    }
}

Engine::Ref<Engine::Material> BuildThePictureColouring::GetGreyscaleMaterial() const {
    for (const auto& item : SceneItems())
        if (auto* image = item->Image.Get(); image && image->GetMaterial())
            return image->GetMaterial();
    return nullptr;
}

} // namespace Client::Activities::Activities2D::BuildThePicture
