/*
 * Opens four log files in the working directory when the mode is 1, emptying older ones, and
 * closes whichever were opened.
 */
#include "engine/system/KLog.h"

#include <initializer_list>

KLog::KLog(std::uint8_t mode) : mode_(mode) {
    if (mode_ != 1) return;
    infos_.file = std::fopen("infos.log", "w");
    errors_.file = std::fopen("errors.log", "w");
    fatals_.file = std::fopen("fatals.log", "w");
    debug_.file = std::fopen("debug.log", "w");
}

KLog::~KLog() {
    for (Stream* stream : {&infos_, &errors_, &fatals_, &debug_}) {
        if (stream->file) std::fclose(stream->file);
    }
}
