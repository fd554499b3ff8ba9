#pragma once

namespace platform {

// A modal notice with a caption, a text and one OK button; returns when it is closed.
void showMessageBox(const char* caption, const char* text);

} // namespace platform
