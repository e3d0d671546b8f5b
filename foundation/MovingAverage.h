#ifndef FOUNDATION_MOVINGAVERAGE_H
#define FOUNDATION_MOVINGAVERAGE_H

#include <cstdint>
#include <string>

namespace Kivo
{
// Exponential moving average with minimum, maximum and total average; storable as text.
class MovingAverage
{
public:
    explicit MovingAverage(double alpha);
    explicit MovingAverage(const std::string& text);

    void addValue(double x);
    void restart();

    // "avg:last:max:min:alpha:sum:count", doubles with six significant digits.
    std::string serialize() const;
    void deserialize(const std::string& text);

    double getMovingAverage() const { return m_avg; }
    double getLastValue() const { return m_last; }
    double getMaxValue() const { return m_max; }
    double getMinValue() const { return m_min; }
    uint64_t getValueCnt() const { return m_count; }
    double getTotalAverage() const { return m_sum / static_cast<double>(m_count); }

private:
    double m_avg;
    double m_last;
    double m_max;
    double m_min;
    double m_alpha;
    double m_sum;
    uint64_t m_count;
};
} // namespace Kivo

#endif
