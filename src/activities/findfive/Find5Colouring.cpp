/*
 * Runs the colouring phase in a fixed order: grey scene, intro strip, answers switched on, then
 * the colouring.
 */
#include "activities/findfive/Find5Colouring.h"

#include "activities/findfive/Find5Activity.h"
#include "activities/findfive/Find5ActivitySettings.h"

namespace Client::Activities::Activities2D::Find5 {

Tech::Flow::Routine Find5Colouring::Run() {
    // Holds a reference in the routine's own frame, so the phase outlives the yields below.
    Engine::Ref<Find5Colouring> keep(this);
    auto loop = TypedActivity.Lock();
    SetGrayscaleOnScene(true);
    SetActive(true);
    co_yield loop->ShowStrip(Find5ActivitySettings::ColouringIntroText());
    loop->TakeAnswers(true);
    co_yield RunColoring();
}

} // namespace Client::Activities::Activities2D::Find5
