// The desktop's programs and the clipboard: opening a file or an address with the
// program the desktop associates with it, and texts and pictures on the clipboard.
#pragma once

#include <string>

class QImage;

namespace qv::win {

// Opens a local file (by path) or an address (by URL) with the desktop's default program.
bool OpenWithDesktop(const std::string& pathOrAddress);

void SetClipboardText(const std::string& text);
std::string GetClipboardText();
bool ClipboardHasText();
void SetClipboardImage(const QImage& image);

} // namespace qv::win
