#include "modalhook.h"
#include "pumpstate.h"

#include <utility>

namespace {
TModalHook installedHook;
int runningRequests = 0;
} // namespace

TModalHook SetModalHook(TModalHook hook) {
    return std::exchange(installedHook, std::move(hook));
}

int RunModal(TModalRequest& request) {
    struct Running {
        Running() { ++runningRequests; }
        ~Running() { --runningRequests; }
        Running(const Running&) = delete;
        Running& operator=(const Running&) = delete;
    } running;
    return installedHook ? installedHook(request) : request.RunDefault();
}

int ModalDepth() {
    return runningRequests;
}
