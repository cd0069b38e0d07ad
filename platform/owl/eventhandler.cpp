/*
 * Searches response tables: the first match wins, so a class's own entry hides its bases'.
 */
#include "platform/owl/eventhandler.h"

const TResponseTableEntry* TResponseTable::Find(TEventKind kind, int id, int code) const {
    for (const TResponseTableEntry& entry : Entries)
        if (entry.Matches(kind, id, code))
            return &entry;
    for (TGetter base : Bases)
        if (const TResponseTableEntry* found = base().Find(kind, id, code))
            return found;
    return nullptr;
}

// The root table is empty and names no bases, which ends the search.
const TResponseTable& TEventHandler::StaticResponseTable() {
    static const TResponseTable table;
    return table;
}
