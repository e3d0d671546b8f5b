/*
 * Folds values one at a time into running statistics and converts them to and from colon-separated
 * text. A count of 0 marks the state in which the next value starts the statistics afresh.
 */
#include "foundation/MovingAverage.h"

#include "foundation/StringUtil.h"

#include <sstream>

namespace Kivo
{
MovingAverage::MovingAverage(double alpha)
    : m_avg(0), m_last(0), m_max(0), m_min(0), m_alpha(alpha), m_sum(0), m_count(0)
{
}

MovingAverage::MovingAverage(const std::string& text)
    : m_avg(0), m_last(0), m_max(0), m_min(0), m_alpha(0), m_sum(0), m_count(0)
{
    deserialize(text);
}

// The first value seeds every statistic, so the average is not pulled towards 0. With alpha 0.25,
// adding 10 and then 20 gives 0.75 * 10 + 0.25 * 20 = 12.5, while the total average is 15.
void MovingAverage::addValue(double x)
{
    if (m_count == 0)
    {
        m_avg = m_max = m_min = m_sum = m_last = x;
    }
    else
    {
        m_sum += x;
        m_avg = (1.0 - m_alpha) * m_avg + m_alpha * x;
        if (x < m_min)
            m_min = x;
        if (x > m_max)
            m_max = x;
        m_last = x;
    }
    ++m_count;
}

// Minimum and maximum keep their old values until the next addValue overwrites them; alpha stays
// in force.
void MovingAverage::restart()
{
    m_avg = 0;
    m_last = 0;
    m_sum = 0;
    m_count = 0;
}

std::string MovingAverage::serialize() const
{
    std::ostringstream out;
    out << m_avg << ":" << m_last << ":" << m_max << ":" << m_min << ":" << m_alpha << ":" << m_sum << ":" << m_count;
    return out.str();
}

void MovingAverage::deserialize(const std::string& text)
{
    // Missing or unreadable fields leave the field as it was.
    std::vector<std::string> pieces = as_strsplit(":", text);
    // The order must match the one serialize writes.
    double* doubles[] = {&m_avg, &m_last, &m_max, &m_min, &m_alpha, &m_sum};
    for (size_t i = 0; i < pieces.size() && i < 7; ++i)
    {
        std::istringstream in(pieces[i]);
        if (i < 6)
        {
            double v;
            if (in >> v)
                *doubles[i] = v;
        }
        else
        {
            uint64_t c;
            if (in >> c)
                m_count = c;
        }
    }
}
} // namespace Kivo
