/*
 * Divides the 16-bit range into segments that end at the given points, and gives each segment one
 * output code per step of inputs. Both generators walk the segments with the same start, base and
 * rounding, so the 12-to-16 table inverts exactly the mapping the other one writes. Settings
 * arrive first through setParameter, and generateLut then picks the direction.
 */
#include "plugins/sensorcurves/generators/QLutGenerator.h"

QLutGenerator::QLutGenerator() : m_lut(1, 65536), m_is16to12(true) {}

QLutGenerator::~QLutGenerator() {}

void QLutGenerator::setParameter(std::vector<int> points, std::vector<int> levels, bool is16to12)
{
    m_points = points;
    m_levels = levels;
    m_is16to12 = is16to12;
    clearLut();
}

void QLutGenerator::clearLut()
{
    m_lut.clear();
}

void QLutGenerator::generateLut()
{
    if (m_is16to12)
        generate16bitLut();
    else
        generate12bitLut();
}

long QLutGenerator::step(size_t s) const
{
    if (s < m_levels.size())
        return m_levels[s];
    // Without a level, segment 3 gets step 8; from segment 62 on the step is 0, which codesOf
    // turns into no codes.
    return s < 62 ? (1L << s) : 0L;
}

namespace
{
// Number of output codes of a segment; a step below 1 (never accepted from a settings text)
// gives the segment no codes of its own instead of a division by zero.
long codesOf(long count, long step)
{
    return step >= 1 ? count / step : 0;
}
} // namespace

void QLutGenerator::generate16bitLut()
{
    clearLut();
    unsigned short* values = m_lut.getValue(0);
    if (!values)
        return;
    long start = 0;
    long base = 0;
    // Points are inclusive ends. With points 3, 11 and levels 1, 4, inputs 0..3 keep codes 0..3,
    // and the 8 inputs 4..11 share 8 / 4 = 2 codes: 4..7 give 4 and 8..11 give 5.
    for (size_t s = 0; s < m_points.size(); ++s)
    {
        const long count = static_cast<long>(m_points[s]) - start + 1;
        const long q = codesOf(count, step(s));
        if (count > 0)
        {
            const double r = static_cast<double>(q) / static_cast<double>(count);
            for (long k = 0; k < count; ++k)
            {
                const long index = start + k;
                if (index >= 0 && index < 65536)
                    values[index] = static_cast<unsigned short>(base + static_cast<long>(static_cast<double>(k) * r));
            }
        }
        // Advances by the whole codes granted, so the next segment continues without a gap even
        // when the division left a remainder.
        base += q;
        start = static_cast<long>(m_points[s]) + 1;
    }
}

void QLutGenerator::generate12bitLut()
{
    clearLut();
    unsigned short* values = m_lut.getValue(0);
    if (!values)
        return;
    long start = 0;
    long base = 0;
    for (size_t s = 0; s < m_points.size(); ++s)
    {
        const long count = static_cast<long>(m_points[s]) - start + 1;
        const long q = codesOf(count, step(s));
        if (count > 0)
        {
            const double r = static_cast<double>(q) / static_cast<double>(count);
            unsigned int sum = 0;
            unsigned int number = 0;
            unsigned short code = 0;
            for (long k = 0; k < count; ++k)
            {
                const unsigned short c =
                    static_cast<unsigned short>(base + static_cast<long>(static_cast<double>(k) * r));
                // A change of code closes the run of inputs that share it, and their truncated
                // mean is stored. If inputs 4..7 give code 4, the entry is 22 / 4 = 5.
                if (number > 0 && c != code)
                {
                    values[code] = static_cast<unsigned short>(sum / number);
                    sum = 0;
                    number = 0;
                }
                code = c;
                sum += static_cast<unsigned int>(start + k);
                ++number;
            }
            // The segment's last run has no following code to close it, so it is stored here.
            if (number > 0)
                values[code] = static_cast<unsigned short>(sum / number);
        }
        base += q;
        start = static_cast<long>(m_points[s]) + 1;
    }
}
