// Menus of the application shell. The main frame's menu bar and the document menu are
// added with the frame and client windows.
#include "menutemplate.h"

namespace qv::res {

std::span<const MenuTemplate> shellMenus() {
    return {};
}

} // namespace qv::res
