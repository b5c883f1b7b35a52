#include "activities/findfive/Find5Colouring.h"

#include "activities/findfive/Find5Activity.h"

#include "localisation/Strings.h"

namespace Client::Activities::Activities2D::Find5 {

Tech::Flow::Routine Find5Colouring::Run() {
    Engine::Ref<Find5Colouring> keep(this);
    auto loop = TypedActivity.Lock();
    SetGrayscaleOnScene(true);
    SetActive(true);
    co_yield loop->ShowStrip(Client::Strings::Activity::Find5::ColouringIntro());
    co_yield RunColoring();
}

} // namespace Client::Activities::Activities2D::Find5
