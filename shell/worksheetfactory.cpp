#include "worksheetfactory.h"

#include "plaindocument.h"

namespace {

std::unique_ptr<TWorksheetFactory>& installed() {
    static std::unique_ptr<TWorksheetFactory> factory = std::make_unique<TPlainDocumentFactory>();
    return factory;
}

} // namespace

TWorksheetFactory& GetWorksheetFactory() {
    return *installed();
}

void SetWorksheetFactory(std::unique_ptr<TWorksheetFactory> factory) {
    installed() = factory ? std::move(factory) : std::make_unique<TPlainDocumentFactory>();
}
