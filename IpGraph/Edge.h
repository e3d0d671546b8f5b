#ifndef IPGRAPH_EDGE_H
#define IPGRAPH_EDGE_H

#include "foundation/ElementId.h"

// A dependency inside a node: data flows from the in port `from` to the out port `to`.
struct Edge
{
    Edge(const ElementIdHashedString& from, const ElementIdHashedString& to) : from(from), to(to) {}

    ElementIdHashedString from;
    ElementIdHashedString to;
};

#endif
