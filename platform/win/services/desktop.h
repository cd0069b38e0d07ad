// The desktop's programs and the clipboard: opening a file or an address with the
// program the desktop associates with it, and texts and pictures on the clipboard.
#pragma once

#include <functional>
#include <string>

class QImage;

namespace qv::win {

// Opens a local file (by path) or an address (by URL) with the desktop's default program.
bool OpenWithDesktop(const std::string& pathOrAddress);
// Replaces what OpenWithDesktop does (a test records the requests instead); an empty one
// puts the desktop back. Returns the one it replaces.
using DesktopOpener = std::function<bool(const std::string& pathOrAddress)>;
DesktopOpener SetDesktopOpener(DesktopOpener opener);

void SetClipboardText(const std::string& text);
std::string GetClipboardText();
bool ClipboardHasText();
void SetClipboardImage(const QImage& image);

} // namespace qv::win
