// Tone-map tables for the tests of look files and of the window's tone-map table.
#ifndef TESTS_GUI_APP_SUPPORT_LOOKTABLES_H
#define TESTS_GUI_APP_SUPPORT_LOOKTABLES_H

#include "lut/ZRlut.h"

#include <string>

namespace looktables
{
// A 4096-entry tone-map table that turns the curve upside down, so its effect shows in any picture.
inline ZRlut<unsigned short> invertingTable()
{
    ZRlut<unsigned short> table(1, 4096);
    for (unsigned long i = 0; i < 4096; ++i)
        table.setValue(0, i, static_cast<unsigned short>(4095 - i));
    return table;
}

// The table as File > Load Tone Map File reads it: one value a line.
inline std::string toneMapFileText(const ZRlut<unsigned short>& table)
{
    std::string text;
    for (unsigned long i = 0; i < table.getDepth(); ++i)
        text += std::to_string(table.getValue(0, i)) + "\n";
    return text;
}

inline bool sameTable(const ZRlut<unsigned short>& a, const ZRlut<unsigned short>& b)
{
    if (a.getNoOfChan() != b.getNoOfChan() || a.getDepth() != b.getDepth())
        return false;
    for (unsigned long c = 0; c < a.getNoOfChan(); ++c)
        for (unsigned long i = 0; i < a.getDepth(); ++i)
            if (a.getValue(c, i) != b.getValue(c, i))
                return false;
    return true;
}
} // namespace looktables

#endif
