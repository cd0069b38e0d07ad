// One table of every object the chart component hands out by number. Numbers are never
// reused, so a stale handle can never reach a newer object; 0 is never handed out.
#pragma once

#include "platform/chart/chartapi.h"

#include <memory>
#include <unordered_map>

namespace xrt {

// Base of every object kept in the table (charts, data, text areas).
class HandleObject {
public:
    virtual ~HandleObject() = default;
};

class HandleTable {
public:
    static HandleTable& instance();

    XrtHandle add(std::unique_ptr<HandleObject> object);
    // The object of `handle` when it is alive and a T; null otherwise.
    template <typename T> T* find(XrtHandle handle) const {
        auto it = objects_.find(handle);
        return it == objects_.end() ? nullptr : dynamic_cast<T*>(it->second.get());
    }
    // Removes and destroys the object of `handle` when it is a T.
    template <typename T> void remove(XrtHandle handle) {
        if (find<T>(handle) != nullptr) {
            auto object = std::move(objects_[handle]);
            objects_.erase(handle);
        }
    }

    // Calls fn(handle, object) for every live T. fn must not add or remove objects.
    template <typename T, typename F> void forEach(F fn) const {
        for (const auto& [handle, object] : objects_)
            if (auto* t = dynamic_cast<T*>(object.get()))
                fn(handle, *t);
    }

private:
    std::unordered_map<XrtHandle, std::unique_ptr<HandleObject>> objects_;
    XrtHandle last_ = 0;
};

} // namespace xrt
