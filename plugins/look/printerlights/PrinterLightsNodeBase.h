#ifndef PLUGINS_LOOK_PRINTERLIGHTS_PRINTERLIGHTSNODEBASE_H
#define PLUGINS_LOOK_PRINTERLIGHTS_PRINTERLIGHTSNODEBASE_H

#include "IpGraph/Node.h"
#include "foundation/ElementId.h"

#include <cstdint>

// Where the printer-light values come from; only "Node" has an effect.
enum class PrinterLightsSourceMode : int32_t
{
    Node = 0,
    Header = 1
};

// The unit of the printer-light values: 800 code values per printer point, 65535 per printer light.
enum class PrinterLightsScaling : int32_t
{
    PrinterPoints = 0,
    PrinterLights = 1
};

// The state of the node type "PrinterLights": one value per channel in the unit of the scaling,
// turned into offsets in 16-bit code values before the next frame.
class PrinterLightsNodeBase
{
public:
    explicit PrinterLightsNodeBase(const ElementIdHashedString& id);
    virtual ~PrinterLightsNodeBase();

    // Never throws: failures are replies.
    Node::MsgReply receiveMsg(const Node::Message& msg);

    static int32_t offsetFromPrinterPoints(double value);
    static int32_t offsetFromCameraLook(double value);
    static int32_t offset(double value);
    // The nearest whole number, ties to the even one, limited to the signed 32-bit range.
    static int32_t roundHalfEven(double value);
    // The offsets from the values under the scaling in effect, while `valuesChanged` is set.
    void updateOffsets();
    // "setPrinterPointsTriplet" with the values in effect, sent with message policy 1; throws
    // ErrorValue.
    void reportValues(Node& node);

    PrinterLightsSourceMode sourceMode;
    PrinterLightsScaling scaling;
    bool valuesChanged;
    double printerPoints[3];
    int32_t offsets[3];
    ElementIdHashedString nodeId;

private:
    PrinterLightsNodeBase(const PrinterLightsNodeBase&) = delete;
    PrinterLightsNodeBase& operator=(const PrinterLightsNodeBase&) = delete;
};

#endif
