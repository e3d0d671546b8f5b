#ifndef GUI_NODEMATRIX_ZRNODEMATRIXQTMETATYPES_H
#define GUI_NODEMATRIX_ZRNODEMATRIXQTMETATYPES_H

#include "IpGraph/VariantValueTableData.h"
#include "foundation/ErrorValue.h"
#include "lut/ZRlut.h"

#include <QMetaType>

#include <utility>
#include <vector>

// Qt declares std::vector and std::pair of known types by itself; the editor registers the names.
typedef std::vector<double> StdDoubleVector;
typedef std::vector<std::pair<double, double>> StdDoublePairVector;

// The one declaration of these value types for the whole program.
Q_DECLARE_METATYPE(VariantValueTableData)
Q_DECLARE_METATYPE(ZRlut<unsigned short>)

namespace Zr
{
// Registers once per process the value types that viewer panels receive in QVariants, under fixed
// names, and keeps their ids.
class ZrNodeMatrixQtMetaTypes
{
public:
    ZrNodeMatrixQtMetaTypes();
    ~ZrNodeMatrixQtMetaTypes();

    static ErrorValue registerMetaTypes();

    static int getTypeId_StdDoubleVector() { return mTypeId_StdDoubleVector; }
    static int getTypeId_StdDoublePairVector() { return mTypeId_StdDoublePairVector; }
    static int getTypeId_ValueData() { return mTypeId_ValueData; }
    static int getTypeId_ZrlutU16() { return mTypeId_ZRlutU16; }

private:
    static int mTypeId_StdDoubleVector;
    static int mTypeId_StdDoublePairVector;
    static int mTypeId_ValueData;
    static int mTypeId_ZRlutU16;
    static bool mInitialized;
};
} // namespace Zr

#endif
