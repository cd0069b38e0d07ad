// A graph of a document's list deleted and a new one made at the same address, in its
// place in the list, as the allocator may do while a question lets other commands run:
// code that knew the old graph by its address would take the new one for it.
#pragma once

#include "engine/graphdata.h"

#include <new>

inline GraphData& RemakeGraphInPlace(GraphData& graph, const char* name) {
    GraphData* next = graph.next;
    GraphData* prev = graph.prev;
    graph.~GraphData();
    GraphData* fresh = new (&graph) GraphData(name);
    fresh->next = next;
    fresh->prev = prev;
    return *fresh;
}
