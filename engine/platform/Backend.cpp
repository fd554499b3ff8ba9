/*
 * Holds the choice of back end in one static, sdl until chooseBackend() changes it.
 */
#include "engine/platform/Backend.h"

namespace platform {
namespace {

Backend& chosen() {
    static Backend backend = Backend::sdl;
    return backend;
}

} // namespace

void chooseBackend(Backend backend) {
    chosen() = backend;
}

Backend backend() {
    return chosen();
}

} // namespace platform
