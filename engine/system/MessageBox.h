#pragma once

// A modal box with a caption, a text and one OK button, owned by the foreground window.
void showMessageBox(const char* caption, const char* text);
