/*
 * Keeps two process-wide settings, the back end and the drawing pause, in plain unlocked
 * variables; either one is enough to stop drawing.
 */
#include "engine/platform/Backend.h"

namespace platform {
namespace {

Backend& chosen() {
    static Backend backend = Backend::sdl;
    return backend;
}

bool suspended = false;

} // namespace

void chooseBackend(Backend backend) {
    chosen() = backend;
}

Backend backend() {
    return chosen();
}

void suspendDrawing(bool on) {
    suspended = on;
}

bool drawingSuspended() {
    return suspended;
}

bool drawsNothing() {
    return headless() || suspended;
}

} // namespace platform
