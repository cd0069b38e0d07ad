/*
 * Holds the single factory pointer, null until set, through which documents get their graph
 * windows.
 */
#include "worksheet/documentgraphs.h"

namespace {

TDocumentGraphFactory* installedFactory = nullptr;

} // namespace

void SetDocumentGraphFactory(TDocumentGraphFactory* factory) {
    installedFactory = factory;
}

TDocumentGraphFactory* GetDocumentGraphFactory() {
    return installedFactory;
}
