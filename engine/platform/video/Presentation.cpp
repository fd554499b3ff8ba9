/*
 * Empty on the desktop, where a swap needs no further step.
 */
#include "engine/platform/video/Presentation.h"

namespace platform {

void presentSwappedFrame() {}

} // namespace platform
