#include "modalhook.h"

#include <utility>

namespace {
TModalHook installedHook;
}

TModalHook SetModalHook(TModalHook hook) {
    return std::exchange(installedHook, std::move(hook));
}

int RunModal(TModalRequest& request) {
    return installedHook ? installedHook(request) : request.RunDefault();
}
