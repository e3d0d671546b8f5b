// The matrix object of the GPU matrix nodes: matrix text in, GLSL statement out. No GL needed.

#include "plugins/tintops/matrix/MatrixGpuNodeFrame.h"
#include "plugins/tintops/matrix/veloraMatrix.h"

#include "foundation/KivoMem/StandardMemAllocator.h"
#include "gpu/src/Gpu.h"
#include "tests/support/TestFiles.h"
#include "tests/support/ToolProcess.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <fstream>

namespace
{
// Feeds matrix text to the matrix object and compares the GLSL statement it writes, character by
// character. Text comes in through set or from a file through load, and fragmentCode turns the
// stored matrix into a statement, so the tests see parsing and printing together. The last test
// covers the opposite way, from a matrix of doubles to the text form, which has its own number
// format.
const char* const kIdentityStatement = "vColor *= mat3(1.0,0.0,0.0,0.0,1.0,0.0,0.0,0.0,1.0);";

// Parses the text into a new matrix object and returns its statement without clamping. The same
// name serves as source and target.
std::string statementOf(const std::string& text)
{
    velora::Gpu gpu;
    veloraMatrix m(gpu);
    EXPECT_FALSE(m.set(text).isError());
    return m.fragmentCode("vColor", "vColor", false);
}
} // namespace

TEST(TintOpsVeloraMatrixTest, RowsByLineBreakOrBarGiveTheSameMatrix)
{
    EXPECT_EQ(statementOf("1 0 0\n0 1 0\n0 0 1"), kIdentityStatement);
    EXPECT_EQ(statementOf("1 0 0|0 1 0|0 0 1"), kIdentityStatement);
    EXPECT_EQ(statementOf("1 0 0\n0 1 0\n0 0 1\n"), kIdentityStatement);
    // Leading blanks are skipped, and a fourth row is ignored rather than refused.
    EXPECT_EQ(statementOf("  1 0 0\n   0 1 0\n 0 0 1\n4 4 4"), kIdentityStatement);
    EXPECT_EQ(statementOf("1.5 -0.25 0\n0 1 0\n0 0 1"),
              "vColor *= mat3(1.500000,-0.250000,0.0,0.0,1.0,0.0,0.0,0.0,1.0);");
}

TEST(TintOpsVeloraMatrixTest, NumbersAsWholeOrSixDecimals)
{
    // Whole numbers are written with .0 and others with six decimals, so 1e-07 becomes 0.000000. A
    // word that is no number reads as 0, and minus zero loses its sign. The long digits are the
    // nearest float values written out in full.
    EXPECT_EQ(statementOf("-2 0.5 1e-07\n2e+09 -1e+30 abc\n3e38 0 -0"),
              "vColor *= mat3(-2.0,0.500000,0.000000,2000000000.0,-1000000015047466219876688855040.0,0.0,"
              "300000000549775575777803994281145270272.0,0.0,0.0);");
    // Beyond the float range: an infinity, which no shader accepts (the build then fails cleanly).
    EXPECT_EQ(statementOf("1e300 0 0\n0 -1e300 0\n0 0 1"), "vColor *= mat3(inf,0.0,0.0,0.0,-inf,0.0,0.0,0.0,1.0);");
    // Above 2^24 a float holds only even numbers: 16777217 is stored as 16777216.
    EXPECT_EQ(statementOf("16777217 0 0\n0 1 0\n0 0 1"), "vColor *= mat3(16777216.0,0.0,0.0,0.0,1.0,0.0,0.0,0.0,1.0);");
}

TEST(TintOpsVeloraMatrixTest, ClampForm)
{
    velora::Gpu gpu;
    veloraMatrix m(gpu);
    m.set("1 2 3\n4 5 6\n7 8 9");
    // GLSL fills a mat3 column by column, and a vector on the left is multiplied with each column.
    // The text's rows thus land in the columns, and the first output is 1 * r + 2 * g + 3 * b, as
    // the text reads.
    EXPECT_EQ(m.fragmentCode("c", "o", true),
              "o = clamp(c * mat3(1.0,2.0,3.0,4.0,5.0,6.0,7.0,8.0,9.0), vec3(0.0), vec3(1.0));");
    // Without clamping the statement multiplies the target in place, so the source name does not
    // appear in it.
    EXPECT_EQ(m.fragmentCode("unused", "o", false), "o *= mat3(1.0,2.0,3.0,4.0,5.0,6.0,7.0,8.0,9.0);");
}

// Numbers are read and written with a point whatever locale the process runs in: a German locale,
// compiled into a scratch directory, has a decimal comma.
TEST(TintOpsVeloraMatrixTest, DecimalPointUnderAnotherLocale)
{
    testsupport::ScratchDir dir("tintops-locale");
    const std::string target = dir.path() + "/de_DE.UTF-8";
    testsupport::runTool({"localedef", "-i", "de_DE", "-f", "UTF-8", "-c", target});
    // The C library looks for locales in this directory, so it must be set before setlocale is
    // called.
    setenv("LOCPATH", dir.path().c_str(), 1);
    const char* german = std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    if (!german)
    {
        unsetenv("LOCPATH");
        GTEST_SKIP() << "no locale with a decimal comma could be made here";
    }
    ASSERT_STREQ(std::localeconv()->decimal_point, ",");
    // Parsing and printing both happen while the comma locale is active. The locale and the
    // environment are put back before the comparison, as both are shared by the whole process.
    const std::string statement = statementOf("0.5 0 0\n0 1.25 0\n0 0 1");
    std::setlocale(LC_NUMERIC, "C");
    unsetenv("LOCPATH");
    EXPECT_EQ(statement, "vColor *= mat3(0.500000,0.0,0.0,0.0,1.250000,0.0,0.0,0.0,1.0);");
}

TEST(TintOpsVeloraMatrixTest, LoadReadsTheFileOrNamesThePathTwice)
{
    testsupport::ScratchDir dir("tintops-matrix");
    const std::string path = dir.path() + "/m.txt";
    {
        // The stream closes at the end of this block, so the text is in the file before load reads
        // it.
        std::ofstream f(path);
        f << "0 1 0\n1 0 0\n0 0 2\n";
    }
    velora::Gpu gpu;
    veloraMatrix m(gpu);
    EXPECT_FALSE(m.load(path).isError());
    EXPECT_EQ(m.fragmentCode("v", "v", false), "v *= mat3(0.0,1.0,0.0,1.0,0.0,0.0,0.0,0.0,2.0);");

    const std::string missing = dir.path() + "/none.txt";
    ErrorValue e = m.load(missing);
    EXPECT_TRUE(e.isError());
    EXPECT_EQ(e.getMsg(), "Failed to load matrix file " + missing + ".\n  - Matrix file not found '" + missing + "'.");
    // A failed load leaves the earlier matrix in place.
    EXPECT_EQ(m.fragmentCode("v", "v", false), "v *= mat3(0.0,1.0,0.0,1.0,0.0,0.0,0.0,0.0,2.0);");
}

TEST(TintOpsVeloraMatrixTest, MatrixTextOfTheNodesHasSixSignificantDigits)
{
    Kivo::Memory::StandardMemAllocator allocator;
    Ravell::matrix<double> m(3, 3, Ravell::Alignment(), allocator);
    const double v[9] = {1, 0, 0.123456789, -2.5, 1e-07, 1234567.0, 0.2126, 0.7152, 0.0722};
    for (int k = 0; k < 9; ++k)
        m[k / 3][k % 3] = v[k];
    // Six significant digits are not six decimals: 1e-07 survives here, while 1234567 is shortened
    // to 1.23457e+06. Rows are parted by line breaks, with none after the last.
    EXPECT_EQ(MatrixGpuNodeFrame::matrixText(m), "1 0 0.123457\n-2.5 1e-07 1.23457e+06\n0.2126 0.7152 0.0722");
}
