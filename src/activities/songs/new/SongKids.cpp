#include "activities/songs/new/SongKids.h"

#include "assets/World.h"
#include "layouts/WorldPhysicals.h"
#include "world/actors/StudentOutfitSpecifier.h"
#include "world/animation/ModelTextureAnimator.h"
#include "world/students/StudentOutfitHandler.h"

#include "framework/scene/Scope.h"

#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/timeline/PlayableDirector.h"

namespace Client::Activities::Songs {

namespace {
using MouthShapes = Client::Assets::World::Physicals::Actors_::Player_::Customization::MouthShapes;
const Engine::EnumKey MouthCurves{Client::Assets::World::Physicals::Actors_::Player::MouthCurves};
} // namespace

SongKids::SongKids() = default;
SongKids::~SongKids() = default;

Tech::Flow::Routine SongKids::Dress(Tech::Vexel::Scope& scope, Engine::SceneObject& root,
                                    Engine::PlayableDirector* director) {
    auto barrier = scope.NewBarrier();
    for (auto* specifier : root.GetComponentsInChildren<Physicals::StudentOutfitSpecifier>(true)) {
        auto outfit = Physicals::StudentOutfitHandler::Create(scope, *specifier, specifier->Owner().Layer());
        auto mouth = Engine::New<Physicals::ModelTextureAnimator>(scope);
        mouth->AddMaterialGroup(Engine::EnumType::Of<MouthShapes>(), std::string(MouthPrefix));
        mouth->AddCurveFile(MouthCurves);
        barrier->Add(outfit->Loading());
        barrier->Add([mouth] { return mouth->WaitUntilLoaded(); });
        _outfits.push_back(outfit);
        _mouths.push_back(mouth);
    }
    co_yield barrier;
    for (size_t k = 0; k < _outfits.size(); ++k) {
        auto* layout = _outfits[k]->StudentLayout();
        if (director)
            _mouths[k]->SetTimelineWithSpecificTrack(*director, KidTrackPrefix, static_cast<int>(k));
        if (auto* renderer = layout ? layout->MouthRenderer.Get() : nullptr)
            _mouths[k]->Bind(*renderer, Engine::EnumType::Of<MouthShapes>(), MouthCurves);
    }
    _ready = true;
}

void SongKids::Step() {
    if (!_ready)
        return;
    for (const auto& mouth : _mouths)
        mouth->Step();
}

} // namespace Client::Activities::Songs
