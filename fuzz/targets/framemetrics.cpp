// Key-code and time-code text: the general key-code parser, the fixed-layout key-code forms, the
// time-code texts of every frame rate and the packed time-code conversions.

#include "foundation/FrameMetrics/DecimalText.h"
#include "foundation/FrameMetrics/TimeCode.h"
#include "foundation/FrameMetrics/TimeCodeConversion.h"
#include "foundation/FrameMetrics/keycode.h"
#include "fuzz/FuzzSupport.h"

#include <cstdint>
#include <stdexcept>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::quietLogs();
    const std::string text(reinterpret_cast<const char*>(data), size);

    keycode k;
    k.setKeycode(text);
    (void)k.asText();
    (void)k.asPerfOffsetText();
    (void)k.asFrameOffsetText(4);
    (void)k.asFrameAsPerfsOffsetText(3);
    std::string code;
    (void)k.getKeycodeString(code);
    (void)k.getDescription();
    // The fixed forms refuse short texts with std::out_of_range, as their interface says.
    try
    {
        keycode fixed;
        fixed.setKeycode(1, 2, text);
        (void)fixed.asText();
    }
    catch (const std::out_of_range&)
    {
    }
    try
    {
        keycode prefix;
        prefix.setKeycode(1, 2, text, 12, 5);
        (void)prefix.getPrefixString();
    }
    catch (const std::out_of_range&)
    {
    }

    for (int rate = 0; rate <= 4; ++rate)
    {
        TimeCode tc;
        if (tc.setFromString(text, static_cast<TimeCode::frameRateType>(rate)))
            (void)tc.asText();
        (void)TimeCodeConversion::isValidTC(text, rate == 0 ? 24 : rate * 5 + 10);
    }
    const int packed = TimeCodeConversion::stringToTimeCode(text);
    (void)TimeCodeConversion::timeCodeToString(packed);
    char buffer[64];
    TimeCodeConversion::printImageNumTimeCode(buffer, sizeof(buffer), packed);
    TimeCodeConversion::printImageNumHex(buffer, sizeof(buffer), packed);
    (void)FrameMetrics::readDecimal(text, size / 2);
    return 0;
}
