/*
 * Passes the target straight on to the platform's desktop opener.
 */
#include "engine/system/Documents.h"

#include "engine/platform/system/Process.h"

void openDocument(const char* target, bool /*maximised*/) {
    platform::openWithDesktop(target);
}
