/*
 * Gathers the dialog tables of the resource files and searches them in turn for a template by its
 * id.
 */
#include "resources/dialogtemplate.h"

namespace qv::res {

std::vector<std::span<const DialogTemplate>> allDialogTables() {
    return {shellDialogs(),     calculusDialogs(),  dataToolsDialogs(), graphSetupDialogs(),
            shellPageDialogs(), worksheetDialogs(), quickDialogs()};
}

// The first match wins, so ids must be unique across all tables. An unknown id gives null, which
// callers must check.
const DialogTemplate* FindDialogTemplate(int id) {
    for (auto part : allDialogTables())
        for (const DialogTemplate& dialog : part)
            if (dialog.id == id)
                return &dialog;
    return nullptr;
}

} // namespace qv::res
