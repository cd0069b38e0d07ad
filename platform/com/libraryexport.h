// Marks a function that a shared library exports by its plain name. The libraries build
// with hidden visibility, so only the functions marked here can be bound by name.
#pragma once

#define QV_LIBRARY_EXPORT extern "C" __attribute__((visibility("default")))
