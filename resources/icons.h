// Bitmaps and icons by resource number. The tool-bar commands show the desktop theme's
// icons for the standard actions and the program's own drawn icons (SVG, built into the
// program as Qt resources) for the rest and where the theme has none; the other images are
// drawn by the program from a small table (a glyph text on a coloured face).
#pragma once

#include <QIcon>
#include <QPixmap>

namespace qv::res {

// The bitmap `id` at its natural size, or a null pixmap when there is none.
QPixmap LoadBitmap(int id);
// The icon `id` (the same images as the bitmaps), or a null icon when there is none.
QIcon LoadIcon(int id);

} // namespace qv::res
