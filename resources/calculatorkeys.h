// The faces of the calculator's 100 buttons (bitmaps 24099 to 24198): a short text on a
// key coloured by the button's kind.
#pragma once

#include <QPixmap>

namespace qv::res {

// The key face of calculator button `id`; a null pixmap outside 24099 to 24198.
QPixmap DrawCalculatorKey(int id);

} // namespace qv::res
