#pragma once

// Asks the desktop to open a file path or web address with its default viewer. Nothing is
// reported when no viewer can open it. This desktop has no standard way to ask for a
// maximised viewer, so `maximised` is a wish the opener may not honour.
void openDocument(const char* target, bool maximised);
