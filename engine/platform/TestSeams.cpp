/*
 * Holds the test hooks in one static record that setters fill and the platform layer reads back
 * through the getters. A hook left unset is an empty function, so a reader tests it before
 * calling. Scripted input joins two parts: a source that hands out the current state, and a frame
 * counter that runFrameHook moves on after the test's own hook has run.
 */
#include "engine/platform/TestSeams.h"

#include <memory>

namespace platform::seams {
namespace {

struct InputScript {
    std::vector<ScriptedInput> frames;
    std::size_t frame = 0;
    ScriptedInput afterTheEnd;
    // With two scripted frames, counts 0 and 1 give those entries and 2 onward gives afterTheEnd.
    // The reference is writable, so a pointer move written to the state stays there.
    ScriptedInput& current() { return frame < frames.size() ? frames[frame] : afterTheEnd; }
};

struct Seams {
    std::function<void()> frameHook;
    bool pacing = true;
    bool alwaysForeground = false;
    WindowFault windowFault = WindowFault::none;
    std::function<void(const std::string&, const std::string&)> messageBoxSink;
    std::function<std::uint32_t()> clockNow;
    std::function<void(std::uint32_t)> clockSleep;
    bool rectangleTexturesHidden = false;
    StandInDisplay standInDisplay;
    std::function<ScriptedInput&()> inputSource;
    std::shared_ptr<InputScript> inputScript;
    std::function<bool(FileStep, const std::string&)> fileStepHook;
    std::string programFile;
};

Seams& seams() {
    static Seams instance;
    return instance;
}

} // namespace

void setFrameHook(std::function<void()> hook) {
    seams().frameHook = std::move(hook);
}
void setPacingEnabled(bool enabled) {
    seams().pacing = enabled;
}
void setMessageBoxSink(std::function<void(const std::string&, const std::string&)> sink) {
    seams().messageBoxSink = std::move(sink);
}
void setClock(std::function<std::uint32_t()> now, std::function<void(std::uint32_t)> sleep) {
    seams().clockNow = std::move(now);
    seams().clockSleep = std::move(sleep);
}
void setWaitingClock(std::uint32_t& now, ScriptedInput& input) {
    // Both lambdas hold references, not copies: with `now` at 100, a sleep of 16 leaves the
    // caller's own variable at 116.
    setClock([&now] { return now; },
             [&now, &input](std::uint32_t ms) {
                 now += ms;
                 input.keysHeld.clear();
                 input.mouseButton = false;
             });
}
void setAlwaysForeground(bool on) {
    seams().alwaysForeground = on;
}
void setWindowFault(WindowFault fault) {
    seams().windowFault = fault;
}
void setStandInDisplay(int refreshHz) {
    // Assigning a whole new record also sets the counts back to zero and lastRetrace to -1.
    seams().standInDisplay = {refreshHz};
}
StandInDisplay& standInDisplay() {
    return seams().standInDisplay;
}
void setRectangleTexturesHidden(bool hidden) {
    seams().rectangleTexturesHidden = hidden;
}
void setInputSource(std::function<ScriptedInput&()> source) {
    seams().inputSource = std::move(source);
    // Dropping the script stops runFrameHook from counting frames for it.
    seams().inputScript.reset();
}
void setInputScript(std::vector<ScriptedInput> frames) {
    auto script = std::make_shared<InputScript>();
    script->frames = std::move(frames);
    // The lambda takes its own share of the script before the move below empties the local
    // pointer; swapped round, it would capture null.
    seams().inputSource = [script]() -> ScriptedInput& { return script->current(); };
    seams().inputScript = std::move(script);
}
void setFileStepHook(std::function<bool(FileStep, const std::string&)> hook) {
    seams().fileStepHook = std::move(hook);
}

void setProgramFile(std::string path) {
    seams().programFile = std::move(path);
}

void resetAll() {
    // Assigns in place, so references handed out by the getters still name live members. The
    // virtual joystick is kept elsewhere and stays attached.
    seams() = Seams{};
}

void runFrameHook() {
    if (seams().frameHook) seams().frameHook();
    // Stepped after the hook, so during the first flip the hook still sees frames[0], and input
    // reads frames[1] afterwards.
    if (seams().inputScript) ++seams().inputScript->frame;
}
bool pacingEnabled() {
    return seams().pacing;
}
bool alwaysForeground() {
    return seams().alwaysForeground;
}
WindowFault windowFault() {
    return seams().windowFault;
}
const std::function<void(const std::string&, const std::string&)>& messageBoxSink() {
    return seams().messageBoxSink;
}
const std::function<std::uint32_t()>& clockNow() {
    return seams().clockNow;
}
const std::function<void(std::uint32_t)>& clockSleep() {
    return seams().clockSleep;
}
bool rectangleTexturesHidden() {
    return seams().rectangleTexturesHidden;
}
const std::function<ScriptedInput&()>& inputSource() {
    return seams().inputSource;
}
const std::function<bool(FileStep, const std::string&)>& fileStepHook() {
    return seams().fileStepHook;
}
const std::string& programFile() {
    return seams().programFile;
}

} // namespace platform::seams
