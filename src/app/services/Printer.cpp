/*
 * Answers a print request with a warning that names the document and counts its files as pages,
 * then hands back an already ended transient, so that a caller can wait on it as on a real job.
 */
#include "app/services/Printer.h"

#include "framework/general/Log.h"

namespace Client {

Engine::Ref<Tech::Flow::Transient> Printer::Print(const std::string& documentName,
                                                  const std::vector<std::string>& files) {
    Tech::General::Log::Warning("Printing is not available on this system: \"" + documentName + "\" (" +
                                std::to_string(files.size()) + " pages) was not printed");
    return Tech::Flow::Transient::DeletedTransient();
}

} // namespace Client
