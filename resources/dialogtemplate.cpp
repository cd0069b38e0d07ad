#include "dialogtemplate.h"

namespace qv::res {

const DialogTemplate* FindDialogTemplate(int id) {
    for (auto part : {shellDialogs(), calculusDialogs(), dataToolsDialogs(), graphSetupDialogs(),
                      shellPageDialogs(), worksheetDialogs(), quickDialogs()})
        for (const DialogTemplate& dialog : part)
            if (dialog.id == id)
                return &dialog;
    return nullptr;
}

} // namespace qv::res
