#pragma once
// The two outputs the sound device chooses between for the system's output: the system's own
// on SDL audio, and, on the headless back end, a silent one mixed in step with the frames.
// Each opens at most once until it is closed; closing one that is not open does nothing.
namespace platform {

bool openSystemOutput();
void closeSystemOutput();

bool openSilentOutput();
void closeSilentOutput();

} // namespace platform
