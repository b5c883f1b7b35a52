/*
 * Defines the interfaces' virtual destructors once, outside the header.
 */
#include "app/media/BaseMediaController.h"

namespace Client::Media {

IControlUI::~IControlUI() = default;
IMediaController::~IMediaController() = default;

} // namespace Client::Media
