// Bitmaps and icons by resource number. The images are drawn by the program itself from a
// small table (a glyph text on a coloured face), so no image files ship with it.
#pragma once

#include <QIcon>
#include <QPixmap>

namespace qv::res {

// The bitmap `id` at its natural size, or a null pixmap when there is none.
QPixmap LoadBitmap(int id);
// The icon `id` (the same images as the bitmaps), or a null icon when there is none.
QIcon LoadIcon(int id);

} // namespace qv::res
