#ifndef GUI_NODEMATRIX_ZRNODEMATRIXGRAPHCOPY_H
#define GUI_NODEMATRIX_ZRNODEMATRIXGRAPHCOPY_H

#include "ImagePump/GraphInfo.h"
#include "gui/nodematrix/ZrNodeMatrixMasterControlInterface.h"
#include "gui/nodematrix/ZrNodeMatrixNodeTypes.h"

#include <QList>
#include <QMap>
#include <QPair>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <QVariant>

class TiXmlElement;

namespace Zr
{
// A stored node selection: the nodes and the wires among them, with panel values, grid positions,
// processor choices and node states, all under the stored names.
struct GraphCopyInformation
{
    GraphInfo graph;
    QMap<QString, QMap<QString, QVariant>> values;
    QMap<QString, QPoint> positions;
    QMap<QString, unsigned int> processors;
    QMap<QString, unsigned int> states;

    bool isEmpty() const { return graph.nodes.empty(); }
    // Puts the new name in place of the old one in the first node entry, in the connections (source
    // first, else destination) and in the four maps.
    void renameNode(const QString& oldName, const QString& newName);
};

// The types a node of the given type may be morphed into, in ascending type order.
QStringList morphSet(const QString& nodeType, const QMap<QString, ZrNodeMatrixPortList>& portLists,
                     const QMap<QString, QList<ZrNodeMatrixNodeParam>>& nodeParams);

// Old and new name of one renamed node.
using ZrNodeNameChange = QPair<QString, QString>;

// Rewrites the node names in the graph, output, master-control and ipgui sections (each may be null).
void rewriteNodeNames(TiXmlElement* graph, TiXmlElement* output, TiXmlElement* masterControl, TiXmlElement* gui,
                      const QList<ZrNodeNameChange>& changes);
} // namespace Zr

#endif
