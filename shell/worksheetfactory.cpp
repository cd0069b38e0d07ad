/*
 * Keeps the single factory that makes the shell's document windows, creating the plain document's
 * factory on first use so that there is always one to return.
 */
#include "shell/worksheetfactory.h"

#include "shell/documentframe.h"
#include "shell/plaindocument.h"

namespace {

std::unique_ptr<TWorksheetFactory>& installed() {
    static std::unique_ptr<TWorksheetFactory> factory = std::make_unique<TPlainDocumentFactory>();
    return factory;
}

} // namespace

TDocumentFrame* TWorksheetFactory::MakeFrame(TZentorClient& client, const char* title,
                                             TDocumentHub* hub) {
    return new TDocumentFrame(client, title, hub);
}

TWorksheetFactory& GetWorksheetFactory() {
    return *installed();
}

void SetWorksheetFactory(std::unique_ptr<TWorksheetFactory> factory) {
    // The previous factory is destroyed here, so a reference obtained earlier from
    // GetWorksheetFactory must not be used afterwards.
    installed() = factory ? std::move(factory) : std::make_unique<TPlainDocumentFactory>();
}
