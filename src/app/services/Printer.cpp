#include "app/services/Printer.h"

#include "framework/general/Log.h"

namespace Client {

Engine::Ref<Tech::Flow::Transient> Printer::Print(const std::string& documentName,
                                                  const std::vector<std::string>& files) {
    Tech::General::Log::Warning("Printing is not available on this system: \"" + documentName + "\" (" +
                                std::to_string(files.size()) + " pages) was not printed");
    return Tech::Flow::Transient::DeletedTransient();
}

uint32_t LayersUtility::ToMask(int layer) { return 1u << (static_cast<unsigned>(layer) % 32u); }

uint32_t LayersUtility::AllLayers() {
    uint32_t mask = 0;
    for (Layers layer : {Layers::Default,
                         Layers::TransparentFX,
                         Layers::IgnoreRaycast,
                         Layers::Water,
                         Layers::UI,
                         Layers::WALLS,
                         Layers::GROUND,
                         Layers::INTERACT,
                         Layers::HIDDEN,
                         Layers::Player,
                         Layers::Bucket,
                         Layers::Storybook,
                         Layers::Rainbow,
                         Layers::NPC,
                         Layers::GMAdditive,
                         Layers::TeacherPlatform,
                         Layers::N2DActivities,
                         Layers::RenderTexture,
                         Layers::Zone,
                         Layers::RenderCapture})
        mask |= ToMask(layer);
    return mask;
}

} // namespace Client
