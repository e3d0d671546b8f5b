#ifndef PLUGINS_SENSORCURVES_GENERATORS_QLUTGENERATOR_H
#define PLUGINS_SENSORCURVES_GENERATORS_QLUTGENERATOR_H

#include "plugins/sensorcurves/framework/LutGenerator.h"

#include <vector>

// The piecewise-linear quantisation table: 16-bit codes to quantised codes (16-to-12), or
// quantised codes back to the mean of the 16-bit codes that give them (12-to-16).
class QLutGenerator : public LutGenerator
{
public:
    QLutGenerator();
    ~QLutGenerator();

    // Stores the settings and clears the table; generates nothing.
    void setParameter(std::vector<int> points, std::vector<int> levels, bool is16to12);
    void clearLut();
    void generateLut() override;
    ZRlut<unsigned short>* getLut() override { return &m_lut; }

    void generate16bitLut();
    void generate12bitLut();

private:
    // Step of segment s: its level, else 2 to the power s.
    long step(size_t s) const;

    std::vector<int> m_points;
    std::vector<int> m_levels;
    ZRlut<unsigned short> m_lut;
    bool m_is16to12;
};

#endif
