/*
 * Gives the value types that travel in QVariants fixed run-time names and stores the resulting ids
 * in static members. Constructing an object runs the static registration and shows a message box
 * if it fails; the registration can also be called directly. A static flag makes later calls
 * return at once after a success.
 */
#include "gui/nodematrix/ZrNodeMatrixQtMetaTypes.h"

#include "gui/toolkit/KivoMessageBox.h"

namespace Zr
{
// The ids stay 0, which Qt uses for an unknown type, until registerMetaTypes() has run.
int ZrNodeMatrixQtMetaTypes::mTypeId_StdDoubleVector = 0;
int ZrNodeMatrixQtMetaTypes::mTypeId_StdDoublePairVector = 0;
int ZrNodeMatrixQtMetaTypes::mTypeId_ValueData = 0;
int ZrNodeMatrixQtMetaTypes::mTypeId_ZRlutU16 = 0;
bool ZrNodeMatrixQtMetaTypes::mInitialized = false;

namespace
{
// Registers T under the name and checks that the meta-type system answers the same id for it.
template <class T>
ErrorValue registerOne(const char* name, const char* nameInMessages, int& storedId)
{
    const int returned = qRegisterMetaType<T>(name);
    const int lookedUp = QMetaType::type(name);
    // Stored before the checks, so after a failure the id may be 0 or differ from the one
    // returned.
    storedId = lookedUp;
    if (returned == 0)
        return ErrorValue("failed to register meta type %s. Returned typeid is %d", nameInMessages, returned);
    if (lookedUp == 0)
        return ErrorValue("failed to register meta type %s. QMetaType::type() is %d", nameInMessages, lookedUp);
    if (returned != lookedUp)
        return ErrorValue("failed to register meta type %s. Typeid mismatch (%d != %d)", nameInMessages, returned,
                          lookedUp);
    return ErrorValue();
}
} // namespace

ZrNodeMatrixQtMetaTypes::ZrNodeMatrixQtMetaTypes()
{
    ErrorValue error = registerMetaTypes();
    if (error.isError())
        KivoMessageBox::critical(nullptr, QStringLiteral("Kivo Node Matrix Editor"),
                                 QStringLiteral("Error registering meta type"), QString::fromStdString(error.getMsg()));
}

ZrNodeMatrixQtMetaTypes::~ZrNodeMatrixQtMetaTypes() {}

ErrorValue ZrNodeMatrixQtMetaTypes::registerMetaTypes()
{
    if (mInitialized)
        return ErrorValue();

    // Each step runs only if the one before succeeded, so the error reported is the first one.
    ErrorValue error = registerOne<StdDoubleVector>("StdDoubleVector", "StdDoubleVector", mTypeId_StdDoubleVector);
    if (!error.isError())
        error =
            registerOne<StdDoublePairVector>("StdDoublePairVector", "StdDoublePairVector", mTypeId_StdDoublePairVector);
    if (!error.isError())
        error = registerOne<VariantValueTableData>("ValueData", "ValueData", mTypeId_ValueData);
    if (!error.isError())
        error = registerOne<ZRlut<unsigned short>>("ZRlutU16", "ZRlut<U16>", mTypeId_ZRlutU16);
    if (!error.isError())
    {
        // The LUT display looks the type up under this spelling; same id.
        int alias = 0;
        error = registerOne<ZRlut<unsigned short>>("ZRlut<U16>", "ZRlut<U16>", alias);
        if (!error.isError() && alias != mTypeId_ZRlutU16)
            error = ErrorValue("failed to register meta type ZRlut<U16>. Typeid mismatch (%d != %d)", mTypeId_ZRlutU16,
                               alias);
    }
    if (error.isError())
        return error.propagate("internal error: failed to register custom Qt meta types");

    // Set only on full success; after a failure the next call tries all the names again.
    mInitialized = true;
    return ErrorValue();
}
} // namespace Zr
