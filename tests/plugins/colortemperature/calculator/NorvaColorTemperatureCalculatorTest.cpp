/*
 * Checks the colour temperature tables and the calculator that turns a temperature and a tint into
 * three gains and a 3 by 3 matrix. A gain row holds temperature, red, green, blue and tint slope;
 * a matrix row holds temperature and nine elements in row order. The calculator needs useDataset()
 * first, then finds or interpolates a row, and for gains applies the tint last. The first tests
 * pin down the properties of the tables that this relies on, such as rising temperatures and a
 * closing row, and the later ones cover results, limits and errors.
 */
#include "plugins/colortemperature/NorvaColorTemperatureCalculator.h"
#include "plugins/colortemperature/NorvaColorTemperatureData.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace
{
// Expected row counts and end temperatures for the two tables of a data set. Gains and matrices
// are listed apart because their grids can differ: Orel3 has 96 gain rows but 11 matrix rows over
// the same range.
struct DataSetShape
{
    const char* name;
    const NorvaColorTemperatureData* data;
    int gainRows;
    double gainFirst;
    double gainLast;
    int matrixRows;
    double matrixFirst;
    double matrixLast;
};

TEST(NorvaColorTemperatureData, TablesHaveTheirShapes)
{
    const DataSetShape shapes[] = {
        {"02Jun10", &NorvaColorTemperatureData_02Jun10, 17, 2000, 11000, 17, 2000, 11000},
        {"31Oct10", &NorvaColorTemperatureData_31Oct10, 17, 2000, 11000, 17, 2000, 11000},
        {"25Mar10", &NorvaColorTemperatureData_25Mar10, 17, 2000, 11000, 17, 2000, 11000},
        {"Orel3", &NorvaColorTemperatureData_Orel3, 96, 2000, 11500, 11, 2000, 11500},
        {"R52", &NorvaColorTemperatureData_R52, 4, 3200, 7000, 4, 3200, 7000},
        {"R52 2010", &NorvaColorTemperatureData_R52_2010, 17, 2000, 11000, 4, 3200, 7000},
    };
    for (const DataSetShape& s : shapes)
    {
        SCOPED_TRACE(s.name);
        EXPECT_EQ(s.data->gains.rowCount, s.gainRows);
        EXPECT_EQ(s.data->gains.firstK, s.gainFirst);
        EXPECT_EQ(s.data->gains.lastK, s.gainLast);
        EXPECT_EQ(s.data->matrices.rowCount, s.matrixRows);
        EXPECT_EQ(s.data->matrices.firstK, s.matrixFirst);
        EXPECT_EQ(s.data->matrices.lastK, s.matrixLast);
        // Temperatures must rise strictly. Two equal neighbours would leave a zero-width interval
        // to interpolate in.
        for (int i = 1; i < s.data->gains.rowCount; ++i)
            EXPECT_LT(s.data->gains.table[i - 1][0], s.data->gains.table[i][0]);
        for (int i = 1; i < s.data->matrices.rowCount; ++i)
            EXPECT_LT(s.data->matrices.table[i - 1][0], s.data->matrices.table[i][0]);
    }
    // This compares addresses, not contents: the two sets share one gain table and differ in their
    // matrices, so an edit to the gains affects both.
    EXPECT_EQ(NorvaColorTemperatureData_31Oct10.gains.table, NorvaColorTemperatureData_02Jun10.gains.table);
    for (int i = 0; i < 96; ++i)
        EXPECT_EQ(Orel3_gainFactors[i][0], 2000 + 100 * i);
}

TEST(NorvaColorTemperatureData, GainsFollowTheirNormalisation)
{
    for (int i = 0; i < 17; ++i)
    {
        // Green must be exactly 1.0, not merely close, because the tint step refuses a positive
        // slope combined with any other green.
        EXPECT_EQ(Norva02Jun10_gainFactors[i][2], 1.0);
        EXPECT_EQ(Norva25Mar10_gainFactors[i][2], 1.0);
        EXPECT_GT(Norva02Jun10_gainFactors[i][4], 0.0);
        EXPECT_GT(Norva25Mar10_gainFactors[i][4], 0.0);
        EXPECT_GT(R52_gainFactors_2010[i][4], 0.0);
        // Comparing two conditions states an if-and-only-if: green exceeds 1 in the rows below
        // 4300 K and in no others. A positive tint slope there makes a nonzero tint fail.
        EXPECT_EQ(R52_gainFactors_2010[i][2] > 1.0, R52_gainFactors_2010[i][0] < 4300);
    }
    for (int i = 0; i < 96; ++i)
    {
        EXPECT_EQ(Orel3_gainFactors[i][4], 0.0);
        EXPECT_EQ(Orel3_gainFactors[i][2] > 1.0, Orel3_gainFactors[i][0] < 3100) << Orel3_gainFactors[i][0];
    }
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ(R52_gainFactors[i][4], 0.0);
        EXPECT_EQ(R52_gainFactors[i][2] > 1.0, R52_gainFactors[i][0] < 4300);
        for (int c = 0; c < 10; ++c)
            EXPECT_EQ(R52_matrices[i][c], R52_matrices_2010[i][c]);
    }
}

TEST(NorvaColorTemperatureData, EveryTableEndsWithAZeroRow)
{
    // The index is one past the last counted row. CCTData gets a bare pointer and finds the length
    // by scanning for a temperature that is not positive, so a table without this row would be
    // read beyond its end.
    EXPECT_EQ(Norva02Jun10_gainFactors[17][0], 0.0);
    EXPECT_EQ(Norva31Oct10_matrices[17][0], 0.0);
    EXPECT_EQ(Orel3_gainFactors[96][0], 0.0);
    EXPECT_EQ(Orel3_matrices[11][0], 0.0);
    EXPECT_EQ(R52_gainFactors[4][0], 0.0);
}

TEST(NorvaColorTemperatureData, ColourSpaceRowsSumToOne)
{
    const double(*matrices[])[3] = {V3_CameraColorControl_Itu709Matrix, V3_CameraColorControl_Itu709Matrix_26012011,
                                    V3_CameraColorControl_P3Matrix,     V3_CameraColorControl_P3Matrix_26012011,
                                    V3_CameraColorControl_FilmMatrix,   CameraColorControl_UnityMatrix,
                                    V1_CameraColorControl_P3Matrix};
    // With row sums of 1, equal red, green and blue come out unchanged, so greys stay neutral. The
    // tolerance allows for rounded matrix entries.
    for (auto m : matrices)
        for (int r = 0; r < 3; ++r)
            EXPECT_NEAR(m[r][0] + m[r][1] + m[r][2], 1.0, 1e-6);
}

TEST(NorvaColorTemperatureData, CountsRowsUpToTheFirstNonPositiveTemperature)
{
    // The row at -1 ends the table, so the valid-looking 3000 row behind it must not count: two
    // rows remain, and lastK is 2000.
    static const double rows[][5] = {{1000, 1, 1, 1, 0}, {2000, 2, 1, 2, 0}, {-1, 0, 0, 0, 0}, {3000, 3, 1, 3, 0}};
    static const double empty[][5] = {{0, 0, 0, 0, 0}};
    // NaN must end the table as well. That works when the scan goes on only while the temperature
    // is greater than 0, whereas a stop test of "<= 0" would run past it.
    static const double nan[][5] = {{1000, 1, 1, 1, 0}, {std::numeric_limits<double>::quiet_NaN(), 0, 0, 0, 0}};
    const CCTData<5> counted(rows);
    EXPECT_EQ(counted.rowCount, 2);
    EXPECT_EQ(counted.firstK, 1000);
    EXPECT_EQ(counted.lastK, 2000);
    const CCTData<5> none(empty);
    EXPECT_EQ(none.rowCount, 0);
    EXPECT_EQ(none.lastK, 0);
    const CCTData<5> nanEnded(nan);
    EXPECT_EQ(nanEnded.rowCount, 1);
    // A null table counts as empty, which lets a data set leave out its gains or its matrices.
    const CCTData<5> null(nullptr);
    EXPECT_EQ(null.rowCount, 0);
    EXPECT_EQ(null.firstK, 0);
}

class Calculator : public ::testing::Test
{
protected:
    // ASSERT makes a failed setup skip the test body, so no test runs on a calculator that has no
    // data.
    void SetUp() override { ASSERT_FALSE(calc.useDataset(&NorvaColorTemperatureData_02Jun10).isError()); }
    NorvaColorTemperatureCalculator calc;
};

TEST_F(Calculator, RowTemperatureGivesTheRowExactly)
{
    for (int i = 0; i < 17; ++i)
    {
        double r = 0, g = 0, b = 0;
        // A temperature that matches a row must return that row without rounding error, hence the
        // exact comparisons. A tint of 0 keeps the slope out of the result.
        ASSERT_FALSE(calc.calcGainFactors(r, g, b, Norva02Jun10_gainFactors[i][0], 0.0).isError());
        EXPECT_EQ(r, Norva02Jun10_gainFactors[i][1]);
        EXPECT_EQ(g, Norva02Jun10_gainFactors[i][2]);
        EXPECT_EQ(b, Norva02Jun10_gainFactors[i][3]);
        double m[3][3];
        ASSERT_FALSE(calc.calcMatrix(m, Norva02Jun10_matrices[i][0]).isError());
        for (int e = 0; e < 9; ++e)
            EXPECT_EQ(m[e / 3][e % 3], Norva02Jun10_matrices[i][1 + e]);
    }
    double r = 0, g = 0, b = 0;
    calc.calcGainFactors(r, g, b, 5600, 0.0);
    EXPECT_EQ(r, 1.64496170551578);
    EXPECT_EQ(g, 1.0);
    EXPECT_EQ(b, 1.36672332519109);
}

TEST_F(Calculator, TintMovesRedAndBlueOnly)
{
    struct Case
    {
        double tint, red, blue;
    } cases[] = {{1.0, 1.62069517645997, 1.35313450712977}, {-1.0, 1.66996596178962, 1.38058784265977}};
    for (const Case& c : cases)
    {
        double gains[3] = {};
        ASSERT_FALSE(calc.calcGainFactors(gains, 5600, c.tint).isError());
        EXPECT_NEAR(gains[0], c.red, 1e-12);
        EXPECT_EQ(gains[1], 1.0);
        EXPECT_NEAR(gains[2], c.blue, 1e-12);
    }
}

TEST_F(Calculator, InterpolatesInReciprocalTemperature)
{
    double r = 0, g = 0, b = 0;
    ASSERT_FALSE(calc.calcGainFactors(r, g, b, 2050, 0.0).isError());
    EXPECT_NEAR(r, 0.70138406483452, 1e-13);
    EXPECT_NEAR(b, 3.48160101747694, 1e-13);
    // 2050 K lies halfway between rows at 2000 K and 2100 K, but the weights are not one half
    // each. In 1/K the upper row gets (1/2000 - 1/2050) / (1/2000 - 1/2100) = 21/41, about 0.512,
    // and the lower row 20/41. The matrix elements below use the same weights.
    EXPECT_NEAR(r, (20.0 * 0.678630160460973 + 21.0 * 0.72305444995219) / 41.0, 1e-13);
    double m[3][3];
    ASSERT_FALSE(calc.calcMatrix(m, 2050).isError());
    EXPECT_NEAR(m[0][0], (20.0 * 2.07135943829379 + 21.0 * 2.04931938830308) / 41.0, 1e-13);
}

TEST_F(Calculator, ClampsAtTheTableEnds)
{
    double low[3] = {}, high[3] = {}, lowTinted[3] = {}, first[3] = {}, lastTinted[3] = {};
    // Temperatures outside the table take the nearest end row and are not extrapolated: 1500 K
    // gives the 2000 K gains, and 12000 K those of 11000 K.
    calc.calcGainFactors(low, 1500, 0.0);
    calc.calcGainFactors(first, 2000, 0.0);
    EXPECT_EQ(low[0], first[0]);
    EXPECT_EQ(low[2], first[2]);
    calc.calcGainFactors(high, 12000, 0.0);
    EXPECT_EQ(high[0], 1.98534647073472);
    EXPECT_EQ(high[2], 1.01512149270246);
    // The tint still applies outside the table.
    calc.calcGainFactors(lowTinted, 1500, 2.0);
    EXPECT_NE(lowTinted[0], low[0]);
    calc.calcGainFactors(lastTinted, 11000, 2.0);
    double highTinted[3] = {};
    calc.calcGainFactors(highTinted, 12000, 2.0);
    // Equal tinted gains show that the slope is clamped to the last row together with the gains.
    EXPECT_EQ(highTinted[0], lastTinted[0]);
    double m[3][3];
    calc.calcMatrix(m, 12000);
    EXPECT_EQ(m[2][2], 1.41949763974079);
}

TEST_F(Calculator, NonPositiveTemperatureGivesUnityGainsAndTheFirstMatrix)
{
    for (double k : {0.0, -100.0})
    {
        double gains[3] = {};
        // Zero and negative temperatures are a case of their own for gains: they give 1, 1, 1 and
        // ignore even a tint of 3, where 1500 K would give the first row. The matrix has no such
        // case and simply clamps to its first row.
        ASSERT_FALSE(calc.calcGainFactors(gains, k, 3.0).isError());
        EXPECT_EQ(gains[0], 1.0);
        EXPECT_EQ(gains[1], 1.0);
        EXPECT_EQ(gains[2], 1.0);
        double m[3][3];
        ASSERT_FALSE(calc.calcMatrix(m, k).isError());
        EXPECT_EQ(m[0][0], 2.07135943829379);
        EXPECT_EQ(m[2][2], 1.61565703664625);
    }
}

TEST(CalculatorWithoutData, ReportsNoDataSetAndTouchesNothing)
{
    NorvaColorTemperatureCalculator calc;
    // The odd starting values act as markers: if they survive the call, the error path has written
    // nothing to the outputs.
    double r = 7, g = 7, b = 7;
    ErrorValue e = calc.calcGainFactors(r, g, b, 5600, 0);
    EXPECT_TRUE(e.isError());
    EXPECT_EQ(e.getMsg(), "no data set");
    EXPECT_EQ(r, 7);
    double gains[3] = {5, 5, 5};
    e = calc.calcGainFactors(gains, 5600, 0);
    EXPECT_EQ(e.getMsg(), "no data set");
    EXPECT_EQ(gains[0], 5);
    double m[3][3] = {{9, 9, 9}, {9, 9, 9}, {9, 9, 9}};
    e = calc.calcMatrix(m, 5600);
    EXPECT_EQ(e.getMsg(), "no data set");
    EXPECT_EQ(m[1][1], 9);
    // Setting a null data set is accepted without an error.
    EXPECT_FALSE(calc.useDataset(nullptr).isError());
}

TEST(CalculatorTint, FailsWhereGreenIsNotOne)
{
    NorvaColorTemperatureCalculator calc;
    calc.useDataset(&NorvaColorTemperatureData_Orel3);
    double gains[3] = {};
    // Orel3 slopes are 0 (not negative), so a tint on a green above 1 cannot be applied.
    ErrorValue e = calc.calcGainFactors(gains, 3000, 0.5);
    EXPECT_TRUE(e.isError());
    EXPECT_EQ(gains[0], 0.0);
    EXPECT_EQ(gains[1], 0.0);
    EXPECT_EQ(gains[2], 0.0);
    calc.useDataset(&NorvaColorTemperatureData_R52_2010);
    double r = 0, g = 0, b = 0;
    e = calc.calcGainFactors(r, g, b, 2000, 1.0);
    ASSERT_TRUE(e.isError());
    // The message prints its numbers with six decimals, so this text depends on the slope and
    // green stored in the 2000 K row.
    EXPECT_EQ(e.getMsg(), "Tint is not implemented for slope == 2.149591, tint == 1.000000, g == 1.690985, as g != "
                          "1.0.");
    // The reference form keeps the untinted gains; the array form zeroes them.
    EXPECT_EQ(r, 1.0);
    EXPECT_EQ(b, 4.18890592551373);
    // Starting from 3 shows that the array form actively writes zeros on failure. Callers of
    // either form must check the returned error before using the gains.
    double arr[3] = {3, 3, 3};
    EXPECT_TRUE(calc.calcGainFactors(arr, 2000, 1.0).isError());
    EXPECT_EQ(arr[0], 0.0);
    EXPECT_EQ(arr[1], 0.0);
    EXPECT_EQ(arr[2], 0.0);
    // A tint of 0 never fails.
    EXPECT_FALSE(calc.calcGainFactors(arr, 2000, 0.0).isError());
    EXPECT_EQ(arr[1], 1.69098504458479);
}

TEST(CalculatorTint, R52FailsBelow4300K)
{
    NorvaColorTemperatureCalculator calc;
    calc.useDataset(&NorvaColorTemperatureData_R52);
    double arr[3] = {};
    // Slope 0 is non-negative: green above 1 fails.
    ErrorValue e = calc.calcGainFactors(arr, 3200, 1.0);
    EXPECT_TRUE(e.isError());
    EXPECT_EQ(arr[0], 0.0);
    // At 5600 K green is exactly 1, so the same zero slope is accepted.
    EXPECT_FALSE(calc.calcGainFactors(arr, 5600, 1.0).isError());
}

TEST(CalculatorTint, NegativeOrNaNSlopeAndZeroTintChangeNothing)
{
    NorvaColorTemperatureCalculator calc;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The slope is tested before green: with a negative or NaN slope the call succeeds and leaves
    // the gains alone, although green is 3 here. A NaN slope takes this path because no ordered
    // comparison with NaN is true.
    for (double slope : {-0.5, nan})
    {
        double r = 2, g = 3, b = 4;
        EXPECT_FALSE(calc.applyTintToGainFactors(&r, &g, &b, 1.0, slope).isError());
        EXPECT_EQ(r, 2);
        EXPECT_EQ(b, 4);
    }
    double r = 2, g = 3, b = 4;
    // A zero tint also returns before the green check, so a green of 3 with a positive slope is no
    // error.
    EXPECT_FALSE(calc.applyTintToGainFactors(&r, &g, &b, 0.0, 1.0).isError());
    double gn = nan;
    // NaN is unequal to 1.0, so a NaN green is reported as an error and does not slip through.
    EXPECT_TRUE(calc.applyTintToGainFactors(&r, &gn, &b, 1.0, 1.0).isError());
}

TEST(CalculatorOtherSets, ListedRowsComeBackExactly)
{
    // A red of 0 means that the gains are not checked for this case, and an m00 of 0 that the
    // matrix is not. This allows temperatures that are a row in only one of the two tables to be
    // listed.
    struct Case
    {
        const char* name;
        const NorvaColorTemperatureData* data;
        double kelvin;
        double red, green, blue;
        double m00, m22;
    } cases[] = {
        {"Orel3", &NorvaColorTemperatureData_Orel3, 3000, 1, 1.0063, 2.6306, 0, 0},
        {"Orel3", &NorvaColorTemperatureData_Orel3, 6800, 1.6361, 1, 1.3384, 0, 0},
        {"Orel3", &NorvaColorTemperatureData_Orel3, 5000, 0, 0, 0, 1.8509, 1.3224},
        {"25Mar10", &NorvaColorTemperatureData_25Mar10, 3900, 1.25502083477456, 1, 1.71313685322812, 1.94232670278409,
         1.42345773023113},
        {"31Oct10", &NorvaColorTemperatureData_31Oct10, 5600, 1.64496170551578, 1, 1.36672332519109, 1.17663915622627,
         1.16517235380852},
        {"R52", &NorvaColorTemperatureData_R52, 5600, 1.15, 1, 1.21, 2.02414, 1.52304},
        {"R52 2010", &NorvaColorTemperatureData_R52_2010, 3900, 1, 1.00879388759744, 1.59146203244836, 0, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.kelvin));
        // A new calculator for each case keeps the result independent of the data set used before
        // it.
        NorvaColorTemperatureCalculator calc;
        calc.useDataset(c.data);
        if (c.red != 0)
        {
            double gains[3] = {};
            ASSERT_FALSE(calc.calcGainFactors(gains, c.kelvin, 0.0).isError());
            EXPECT_EQ(gains[0], c.red);
            EXPECT_EQ(gains[1], c.green);
            EXPECT_EQ(gains[2], c.blue);
        }
        if (c.m00 != 0)
        {
            double m[3][3];
            ASSERT_FALSE(calc.calcMatrix(m, c.kelvin).isError());
            EXPECT_EQ(m[0][0], c.m00);
            EXPECT_EQ(m[2][2], c.m22);
        }
    }
}

TEST(CalculatorEmptyTable, ReportsInsteadOfReadingOutside)
{
    static const double empty[][5] = {{0, 0, 0, 0, 0}};
    // The data set itself is present but both of its tables have no rows, one by its closing row
    // and one by a null pointer. Clamping needs a first and a last row, so both calculations must
    // return an error before they index the table.
    const NorvaColorTemperatureData data(empty, nullptr);
    NorvaColorTemperatureCalculator calc;
    calc.useDataset(&data);
    double gains[3] = {};
    EXPECT_TRUE(calc.calcGainFactors(gains, 5600, 0).isError());
    double m[3][3];
    EXPECT_TRUE(calc.calcMatrix(m, 5600).isError());
}
} // namespace
