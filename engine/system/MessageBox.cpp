/*
 * Hands the caption and text unchanged to the platform's message box.
 */
#include "engine/system/MessageBox.h"

#include "engine/platform/system/MessageBox.h"

void showMessageBox(const char* caption, const char* text) {
    platform::showMessageBox(caption, text);
}
