#include "engine/system/Documents.h"

#include "engine/platform/Process.h"

void openDocument(const char* target, bool /*maximised*/) {
    platform::openWithDesktop(target);
}
