#ifndef PLUGINS_COLORTEMPERATURE_CCTDATA_H
#define PLUGINS_COLORTEMPERATURE_CCTDATA_H

// One calibration table: rows of N doubles whose first column is the temperature in kelvin, in
// strictly ascending order, ended by the first row whose temperature is not above 0.
template <int N>
class CCTData
{
public:
    typedef double Row[N];

    explicit CCTData(const Row* rows) : table(rows)
    {
        if (!rows)
            return;
        firstK = rows[0][0];
        // A NaN temperature ends the table as well.
        while (rows[rowCount][0] > 0.0)
        {
            lastK = rows[rowCount][0];
            ++rowCount;
        }
    }
    virtual ~CCTData() = default;

    const Row* table = nullptr;
    double firstK = 0.0;
    double lastK = 0.0;
    int rowCount = 0;
};

#endif
