/*
 * Detaches a child after destroying its window, then queues the object's deletion.
 */
#include "platform/owl/childdisposal.h"

#include "platform/owl/inputdelivery.h"
#include "platform/owl/window.h"

void DestroyChildLater(TWindow* child) {
    if (!child)
        return;
    child->Destroy();
    child->SetParent(nullptr);
    DeleteWindowLater(child);
}
