#pragma once

#include "framework/flow/Service.h"

namespace Tech::Vexel {
class Physical;
}

namespace Client::Physicals {

/// A stepped helper of one wrapper; it is deleted with the wrapper it serves.
class Controller : public Tech::Flow::Service {
public:
    explicit Controller(Tech::Vexel::Physical& owner);

    Engine::Weak<Tech::Vexel::Physical> Owner;

protected:
    void OnConstructed() override;
};

} // namespace Client::Physicals
