#include "gui/engine/ZrImagePumpMetaTypes.h"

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
        return true;
    }();
    (void)registered;
}
} // namespace Zr
