/*
 * Defines constants and nothing else, so that tiles, ports and wires draw from one set of values.
 * Being inline variables, they are single objects shared by the whole program and need no
 * definition in a source file.
 */
#ifndef GUI_NODEMATRIX_ZRNODEMATRIX_H
#define GUI_NODEMATRIX_ZRNODEMATRIX_H

#include <QColor>

// Palette and names shared by every tile, node, port and wire of the node matrix.
namespace Zr
{
namespace ZrNodeMatrix
{
// The three numbers are red, green and blue from 0 to 255; the colour is opaque.
inline const QColor BASETILE_LABEL_COLOR(194, 192, 17);
inline const QColor NODETILE_TYPE_LABEL_COLOR(190, 190, 210);
inline const QColor NODETILE_NAME_LABEL_COLOR(150, 150, 160);
inline const QColor CANVAS_BACKGROUND_COLOR(67, 65, 75);
inline const QColor BASETILE_FILL_COLOR(53, 52, 58);
inline const QColor NODETILE_FILL_COLOR(32, 32, 34);
inline const QColor INPORT_INNER_FILL_COLOR(239, 154, 0);
inline const QColor INPORT_LABEL_COLOR(194, 192, 17);
// Copied from the tile's fill, so it follows a change made there. NODETILE_FILL_COLOR must stay
// above its copies, because these variables are initialised in the order they are written.
inline const QColor INPORT_OUTER_FILL_COLOR = NODETILE_FILL_COLOR;
inline const QColor MASTER_INPORT_INNER_FILL_COLOR(Qt::lightGray);
inline const QColor MASTER_INPORT_OUTER_FILL_COLOR = NODETILE_FILL_COLOR;
// Equal to the master input's colour but a constant of its own, so either can change alone.
inline const QColor SLAVE_INPORT_INNER_FILL_COLOR(Qt::lightGray);
inline const QColor SLAVE_INPORT_OUTER_FILL_COLOR = NODETILE_FILL_COLOR;
inline const QColor OUTPORT_INNER_FILL_COLOR(194, 192, 17);
inline const QColor OUTPORT_LABEL_COLOR(150, 150, 160);
inline const QColor OUTPORT_OUTER_FILL_COLOR = NODETILE_FILL_COLOR;
inline const QColor MASTER_OUTPORT_INNER_FILL_COLOR(108, 199, 255);
inline const QColor MASTER_OUTPORT_OUTER_FILL_COLOR = NODETILE_FILL_COLOR;
inline const QColor SLAVE_OUTPORT_INNER_FILL_COLOR(108, 199, 255);
inline const QColor SLAVE_OUTPORT_OUTER_FILL_COLOR = NODETILE_FILL_COLOR;
inline const QColor SELECTED_OUTER_FILL_COLOR(64, 64, 0);
inline const QColor WIRE_LABEL_COLOR(194, 192, 17);
inline const QColor HIGHLIGHTING_COLOR(187, 193, 255);
inline const QColor VIEWER_HIGHLIGHTING_COLOR(197, 194, 19);
inline const QColor RENDERTARGET_HIGHLIGHTING_COLOR(0, 15, 159);

// The hidden input port through which a master control drives a slave node.
inline const char* const STANDARD_SLAVE_PORT_NAME = "slaveport";
// Extension of node scripts.
inline const char* const SCRIPT_EXTENSION = ".js";
} // namespace ZrNodeMatrix
} // namespace Zr

#endif
