#include "gui/engine/ZrImagePumpMetaTypes.h"

#include "gui/nodematrix/ZrNodeMatrixQtMetaTypes.h"

namespace Zr
{
void registerImagePumpMetaTypes()
{
    static const bool registered = []
    {
        qRegisterMetaType<GraphInfo>("GraphInfo");
        qRegisterMetaType<MetaDataMap>("MetaDataMap");
        qRegisterMetaType<ElementIdHashedString>("ElementIdHashedString");
        qRegisterMetaType<std::vector<std::pair<double, double>>>("StdDoublePairVector");
        qRegisterMetaType<VariantValueTableData>("ValueData");
        return true;
    }();
    (void)registered;
}
} // namespace Zr
