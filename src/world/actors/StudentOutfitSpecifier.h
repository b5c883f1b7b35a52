#pragma once

#include "engine/scene/Component.h"

#include <string>
#include <vector>

namespace Engine {
class TemplateReader;
}

namespace Client::Physicals {

/// Names the custom-outfit files a kid model placed in a scene may wear; one is drawn at random
/// when the model is dressed.
class StudentOutfitSpecifier : public Engine::Cloneable<StudentOutfitSpecifier, Engine::Component> {
public:
    /// Addresses of the looks' JSON files.
    std::vector<std::string> StudentOutfitJsons;

    static void Register();

protected:
    void Read(Engine::TemplateReader& reader) override;
};

} // namespace Client::Physicals
