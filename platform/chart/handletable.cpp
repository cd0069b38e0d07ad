#include "platform/chart/handletable.h"

namespace xrt {

HandleTable& HandleTable::instance() {
    static HandleTable table;
    return table;
}

XrtHandle HandleTable::add(std::unique_ptr<HandleObject> object) {
    ++last_;
    if (last_ == 0) // after four billion objects; the first handles are long gone
        ++last_;
    objects_[last_] = std::move(object);
    return last_;
}

} // namespace xrt
