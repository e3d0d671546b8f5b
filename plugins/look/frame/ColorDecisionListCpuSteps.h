#ifndef PLUGINS_LOOK_FRAME_COLORDECISIONLISTCPUSTEPS_H
#define PLUGINS_LOOK_FRAME_COLORDECISIONLISTCPUSTEPS_H

#include "OstraIP/OstraImg.h"
#include "foundation/ErrorValue.h"
#include "lut/ZRlut.h"
#include "plugins/look/frame/LookCpuNodeFrame.h"
#include "plugins/look/frame/LookTableRow.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

// What the CPU nodes of both colour-decision-list types do alike with their base's state.
namespace ColorDecisionListCpuSteps
{
// The rows of one stripe: planes 0 to 2 less their global code offsets through their tables; then,
// with `saturation`, the base's saturation step on the values normalised by the table's scale,
// rounded half away from zero.
template <class Base>
ErrorValue stripe(const Ravell::img<unsigned short>& in, Ravell::img<unsigned short>& out,
                  const ZRlut<unsigned short>& lut, const int32_t offsets[3], bool saturation, Base& base, int first,
                  int count)
{
    const long columns = LookCpuNodeFrame::columnsOf(in);
    const long r0 = first < 0 ? 0 : first;
    const long r1 = std::min(static_cast<long>(first) + count, LookCpuNodeFrame::rowsOf(in));
    const unsigned short* table[3] = {lut.getValue(0), lut.getValue(1), lut.getValue(2)};
    const double scale = static_cast<double>(lut.getDepth() - 1);
    const double norm = 1.0 / scale;
    for (long r = r0; r < r1; ++r)
    {
        const unsigned short* src[3] = {in.m_planes[0][r], in.m_planes[1][r], in.m_planes[2][r]};
        unsigned short* dst[3] = {out.m_planes[0][r], out.m_planes[1][r], out.m_planes[2][r]};
        for (int c = 0; c < 3; ++c)
            LookTableRow::lookup(src[c], dst[c], columns, table[c], offsets[c]);
        if (!saturation)
            continue;
        for (long x = 0; x < columns; ++x)
        {
            double red = dst[0][x] * norm;
            double green = dst[1][x] * norm;
            double blue = dst[2][x] * norm;
            base.applySaturation(red, green, blue);
            dst[0][x] = static_cast<unsigned short>(std::lround(scale * red));
            dst[1][x] = static_cast<unsigned short>(std::lround(scale * green));
            dst[2][x] = static_cast<unsigned short>(std::lround(scale * blue));
        }
    }
    return ErrorValue();
}

// A pending CDL file is loaded (which outdates the tables), then outdated tables are rebuilt.
template <class Base>
void refreshTables(Base& base, bool& loadPending, bool& lutDirty)
{
    if (loadPending)
    {
        base.loadCDLFile();
        loadPending = false;
        lutDirty = true;
    }
    if (lutDirty)
    {
        base.computeCDLLut();
        lutDirty = false;
    }
}
} // namespace ColorDecisionListCpuSteps

#endif
