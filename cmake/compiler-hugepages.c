/* Preloaded into the compilers of a build (cmake/CompilerHugePages.cmake): asks the kernel
 * to back each large private anonymous mapping with transparent huge pages.
 *
 * A C++ compiler spends a large part of its time faulting in fresh heap memory one 4 KiB
 * page at a time, and missing in the address-translation cache over hundreds of megabytes.
 * g++ maps its garbage-collected heap itself, so the C library's malloc settings do not
 * reach it. Where the kernel gives huge pages only to memory that asks for them
 * (transparent_hugepage set to "madvise", as on Debian), asking cuts a fifth to a third
 * of each compile's processor time. Nothing the compiler writes changes; where the kernel
 * gives no huge pages, the request is ignored. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stddef.h>
#include <sys/mman.h>
#include <sys/types.h>

/* A mapping below this size holds no aligned 2 MiB page of its own; the kernel merges
 * neighbouring requests into one area, so 1 MiB chunks of a growing heap still qualify. */
#define SMALLEST_REQUEST (1UL << 20)

typedef void* (*MapFunction)(void*, size_t, int, int, int, off_t);

void* mmap(void* address, size_t length, int protection, int flags, int file, off_t offset) {
    static MapFunction next;
    if (!next) {
        next = (MapFunction)dlsym(RTLD_NEXT, "mmap");
    }
    void* mapped = next(address, length, protection, flags, file, offset);
    /* Only the process's own heap: shared memory, thread stacks and reserved (inaccessible)
     * ranges stay as they are, where a huge page would only cost memory. */
    if (mapped != MAP_FAILED && (flags & MAP_PRIVATE) && (flags & MAP_ANONYMOUS) &&
        !(flags & MAP_STACK) && protection != PROT_NONE && length >= SMALLEST_REQUEST) {
        madvise(mapped, length, MADV_HUGEPAGE);
    }
    return mapped;
}

void* mmap64(void* address, size_t length, int protection, int flags, int file, off_t offset) {
    return mmap(address, length, protection, flags, file, offset);
}
