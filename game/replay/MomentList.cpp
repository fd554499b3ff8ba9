/*
 * Codes input frames as a stream of tags, each either a run of repeats or a change against the
 * frame before. Adding a frame only counts it while it equals the last one; a different frame
 * first writes out the pending run, then its change. The cursor replays the tags onto a frame of
 * its own, which starts from the same default frame as the encoder. Loading walks the whole stream
 * through that cursor before the list is accepted.
 */
#include "game/replay/MomentList.h"

#include "game/replay/ByteReader.h"

namespace {

// Tags: a short run of repeats, a long one, or a mask of what changed.
constexpr std::uint8_t kRun = 0x80;
// The low seven bits hold the run less one, so 0x80 is 1 repeat and 0xFF is 128.
constexpr std::uint32_t kShortRun = 128;
constexpr std::uint8_t kLongRun = 0x40;
constexpr std::uint8_t kKeys = 0x01;
constexpr std::uint8_t kMouseStep = 0x02;
constexpr std::uint8_t kMouseJump = 0x04;
constexpr std::uint8_t kButton = 0x08;
constexpr std::uint8_t kJoystick = 0x10;
constexpr std::uint8_t kKnownChanges = kKeys | kMouseStep | kMouseJump | kButton | kJoystick;

// A run of 5 gives the byte 0x84, 129 gives 0x40 and a four-byte count, and 0 writes nothing.
void encodeRun(ByteWriter& w, std::uint32_t run) {
    if (run > kShortRun) {
        w.byte(kLongRun);
        w.number(run);
    } else if (run > 0) {
        w.byte(static_cast<std::uint8_t>(kRun | (run - 1)));
    }
}

void encodeChange(ByteWriter& w, const InputFrame& from, const InputFrame& to) {
    std::vector<std::uint8_t> toggled;
    for (int i = 0; i < InputFrame::kKeyCount; ++i) {
        if (from.key(i) != to.key(i)) toggled.push_back(static_cast<std::uint8_t>(i));
    }
    const int dx = to.mouseX - from.mouseX, dy = to.mouseY - from.mouseY;
    const bool moved = dx != 0 || dy != 0;
    // Both distances must fit a signed byte: 127 is a step, while 128 on either axis stores the
    // full position instead.
    const bool step = moved && dx >= -128 && dx <= 127 && dy >= -128 && dy <= 127;
    const bool joystick = from.joystick != to.joystick || from.joystickX != to.joystickX ||
                          from.joystickY != to.joystickY ||
                          from.joystickButtons != to.joystickButtons;
    std::uint8_t mask = 0;
    if (!toggled.empty()) mask |= kKeys;
    if (step) mask |= kMouseStep;
    if (moved && !step) mask |= kMouseJump;
    // The button has two states, so its mask bit alone says it flipped and no data follows.
    if (from.mouseButton != to.mouseButton) mask |= kButton;
    if (joystick) mask |= kJoystick;
    w.byte(mask);
    if (mask & kKeys) {
        w.byte(static_cast<std::uint8_t>(toggled.size()));
        w.bytes(toggled);
    }
    if (mask & kMouseStep) {
        w.number(static_cast<std::int8_t>(dx));
        w.number(static_cast<std::int8_t>(dy));
    }
    if (mask & kMouseJump) {
        w.number(to.mouseX);
        w.number(to.mouseY);
    }
    if (mask & kJoystick) {
        w.byte(to.joystick ? 1 : 0);
        w.number(to.joystickX);
        w.number(to.joystickY);
        w.number(to.joystickButtons);
    }
}

// Reads the fields in the order encodeChange writes them. A false return can leave the frame
// partly changed.
bool decodeChange(ByteReader& r, std::uint8_t mask, InputFrame& frame) {
    if ((mask & ~kKnownChanges) != 0 || mask == 0 || (mask & kMouseStep && mask & kMouseJump)) {
        return false;
    }
    if (mask & kKeys) {
        std::uint8_t count = 0;
        if (!r.byte(count) || count == 0 || count > InputFrame::kKeyCount) return false;
        for (int k = 0; k < count; ++k) {
            std::uint8_t key = 0;
            if (!r.byte(key) || key >= InputFrame::kKeyCount) return false;
            frame.setKey(key, !frame.key(key));
        }
    }
    if (mask & kMouseStep) {
        std::int8_t dx = 0, dy = 0;
        if (!r.number(dx) || !r.number(dy)) return false;
        frame.mouseX = static_cast<std::int16_t>(frame.mouseX + dx);
        frame.mouseY = static_cast<std::int16_t>(frame.mouseY + dy);
    }
    if (mask & kMouseJump && (!r.number(frame.mouseX) || !r.number(frame.mouseY))) return false;
    if (mask & kButton) frame.mouseButton = !frame.mouseButton;
    if (mask & kJoystick) {
        std::uint8_t present = 0;
        if (!r.byte(present) || present > 1 || !r.number(frame.joystickX) ||
            !r.number(frame.joystickY) || !r.number(frame.joystickButtons)) {
            return false;
        }
        frame.joystick = present == 1;
    }
    return true;
}

} // namespace

void MomentList::push_back(const InputFrame& frame) {
    count_ += 1;
    if (frame == last_) {
        pendingRun_ += 1;
        return;
    }
    // The waiting repeats belong to the old frame, so they must be written before the change.
    flushRun();
    ByteWriter w(coded_);
    encodeChange(w, last_, frame);
    last_ = frame;
}

void MomentList::flushRun() {
    ByteWriter w(coded_);
    encodeRun(w, pendingRun_);
    pendingRun_ = 0;
}

std::vector<std::uint8_t> MomentList::coded() const {
    // Working on a copy leaves the pending run open, so later equal frames still extend it.
    std::vector<std::uint8_t> all = coded_;
    ByteWriter w(all);
    encodeRun(w, pendingRun_);
    return all;
}

std::optional<MomentList> MomentList::fromCoded(std::vector<std::uint8_t> coded,
                                                std::uint32_t count) {
    MomentList list;
    list.coded_ = std::move(coded);
    list.count_ = count;
    // Every tag is read once, so that a bad coding is found before any of it is played.
    Cursor cursor(list);
    InputFrame frame;
    while (cursor.next(frame)) {
        // A run is read whole.
        cursor.skipRun();
    }
    // A bad tag stops the loop short of count, and bytes left after the last moment fail the
    // second test.
    if (cursor.read() != count || !cursor.atEnd()) return std::nullopt;
    // Frames added later are coded against the last one read.
    list.last_ = frame;
    return list;
}

bool MomentList::operator==(const MomentList& other) const {
    // coded() includes the pending run, which coded_ alone would miss.
    return count_ == other.count_ && coded() == other.coded();
}

MomentList::Cursor::Cursor(const MomentList& list) : list_(list) {}

bool MomentList::Cursor::next(InputFrame& frame) {
    if (read_ >= list_.count_) return false;
    if (runLeft_ == 0) {
        // The reader starts at the current tag, so r.at() below is the length of this tag with its
        // data.
        ByteReader r(std::span(list_.coded_).subspan(at_));
        std::uint8_t tag = 0;
        if (!r.byte(tag)) return false;
        if (tag & kRun) {
            runLeft_ = (tag & 0x7F) + 1u;
        } else if (tag == kLongRun) {
            // Lengths up to 128 must use the short tag.
            if (!r.number(runLeft_) || runLeft_ <= kShortRun) return false;
        } else if (decodeChange(r, tag, frame_)) {
            runLeft_ = 1;
        } else {
            return false;
        }
        // Refusing a run longer than the moments still due keeps read_ within the count when
        // skipRun follows.
        if (runLeft_ > list_.count_ - read_) return false;
        at_ += r.at();
    }
    runLeft_ -= 1;
    read_ += 1;
    frame = frame_;
    return true;
}

// After the first moment of a run of 5, read_ goes from 1 to 5 and the next call reads a new tag.
void MomentList::Cursor::skipRun() {
    read_ += runLeft_;
    runLeft_ = 0;
}
