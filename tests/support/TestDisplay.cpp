/*
 * Owns the one display a test works with and publishes it through the global theDisplay for as
 * long as the object lives. The constructor sets the platform seams before it creates the display,
 * and the destructor undoes both in reverse. The pixel readers first flush the batched sprites, so
 * what they return includes everything drawn so far.
 */
#include "tests/support/TestDisplay.h"

#include "engine/graphics/ScreenSize.h"
#include "engine/graphics/SpriteBatch.h"
#include "engine/platform/TestSeams.h"
#include "engine/platform/video/OpenGL.h"

namespace seams = platform::seams;

TestDisplay::TestDisplay(bool openWindow) {
    seams::resetAll();
    seams::setAlwaysForeground(true);
    seams::setPacingEnabled(false);
    seams::setMessageBoxSink([this](const std::string& caption, const std::string& text) {
        messages_.push_back({caption, text});
    });
    display_ = std::make_unique<KDisplay>();
    theDisplay = display_.get();
    if (openWindow) display_->createWindow(800, 600, 16, true, "Oru-Vek test");
}

TestDisplay::~TestDisplay() {
    // The global still points at the display while it is being destroyed, and is cleared
    // afterwards.
    display_.reset();
    theDisplay = nullptr;
    seams::resetAll();
}

unsigned TestDisplay::pixel(int x, int y) const {
    unsigned char rgba[4] = {};
    sprites::flush();
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // OpenGL counts rows from the bottom: at height 600, y 0 reads row 599.
    glReadPixels(x, screenSize().height - 1 - y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    return (unsigned(rgba[0]) << 16) | (unsigned(rgba[1]) << 8) | rgba[2];
}

std::vector<std::uint8_t> TestDisplay::frame() const {
    const auto& size = screenSize();
    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(size.width) * size.height * 3);
    sprites::flush();
    glReadBuffer(GL_BACK);
    // Rows are packed without padding, which the buffer of width * height * 3 bytes relies on.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, size.width, size.height, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
    return rgb;
}
