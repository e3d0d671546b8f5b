#ifndef GUI_APP_ZRLOOKNODES_H
#define GUI_APP_ZRLOOKNODES_H

#include "foundation/ErrorValue.h"

#include <QList>
#include <QString>
#include <QVariant>

template <class T>
class ZRlut;

namespace Zr
{
class ZrNode;
class ZrNodeMatrixEditor;
class ZrNodeMatrixParameterCommInterface;

// How the main window's look workflow finds the look nodes and drives their value controls.
namespace ZrLookNodes
{
// Node names of the default processing's branch without look; look operations leave them alone.
extern const char* const toneMapNoLook;
extern const char* const saturationNoLook;
extern const char* const gammaCurveNoLook;

// Node types of the look's colour decision list and tone map.
constexpr const char* cdlType = "ColorDecisionListZRC";
constexpr const char* toneMapType = "ToneMapCurveV3";

// The nodes of one type in ascending order of node name; empty without editor or scene.
QList<ZrNode*> nodes(ZrNodeMatrixEditor* editor, const QString& type);
// The first node of the type whose name is not the excluded one, or null.
ZrNode* firstNodeNotNamed(ZrNodeMatrixEditor* editor, const QString& type, const QString& excluded);
// The value control of a parameter on the node's panel, or null without panel or control.
ZrNodeMatrixParameterCommInterface* control(ZrNode* node, const QString& parameter);
// Presets the parameter's control and lets it send its node message; false without control.
bool setParameter(ZrNode* node, const QString& parameter, const QVariant& value, bool render);
// The same for a text; a text field without validator ignores presets (an empty text always), so
// the node is then sent the text directly. False without control.
bool setText(ZrNodeMatrixEditor* editor, ZrNode* node, const QString& parameter, const QString& text, bool render);

// A table without channels or entries; a default-made ZRlut is a full 3 x 65536 table of zeros.
ZRlut<unsigned short>* emptyLookTable();
// Reads a tone-map table file (a table or a look file) as the tone-map node reads its "lookLut".
ErrorValue readLookTable(const QString& path, ZRlut<unsigned short>& table);
// A tone-map table file as the window takes one, by Load Tone Map File or typed or dropped into
// "lookLut": a table or look file as the node reads it, else a list of values, each an entry, up
// to its last (LookTableSize::readValueList). Refused unless a tone map takes a table of its size;
// a file far too long is refused before it is read whole, one far too large before it is read.
ErrorValue readToneMapTable(const QString& path, ZRlut<unsigned short>& table);
// Gives the stored processing a table of its own: a copy in the camera look file form, which
// says how many values it holds, in the folder and named after its content. Whatever later
// happens to the file the table came from, a row naming the copy keeps the table; a copy that
// holds its table is never rewritten. The error names the folder or file that cannot be had.
ErrorValue keepTableCopy(const ZRlut<unsigned short>& table, const QString& folder, QString& copy);

// Three values with six decimals, separated by single blanks.
QString tripletText(double red, double green, double blue);
// Exactly three numbers after white space is simplified; false otherwise.
bool parseTriplet(const QString& text, double values[3]);
// The part of a path after its last "/", the whole path when it has none.
QString fileName(const QString& path);
} // namespace ZrLookNodes
} // namespace Zr

#endif
