// A value nobody touched keeps its bytes in the stored processing: what a look file put into the
// look nodes stays as stored through a restart and another look operation, which changes only
// its own values. On the real window of a fresh profile and its SQLite file.
#include "gui/app/ZrLookNodes.h"
#include "gui/app/ZrStartup.h"
#include "gui/toolkit/NorvaLookFile.h"
#include "gui/toolkit/ZrCredentials.h"
#include "tests/gui/app/support/ProfileAtWork.h"
#include "tests/support/ProcessingRows.h"
#include "zrdb/db/zrjob.h"

#include <QRegularExpression>

namespace untouchedvalues
{
using namespace profiletest;

// The processing row as the SQLite file holds it, read over a connection of its own.
std::string storedRow(int key)
{
    Zr::ZrCredentials credentials(ZrStartup::settingsDirectory() + QStringLiteral("ZRC_GUI.sqlite"), QString(),
                                  QString(), QString(), 0, 1);
    db::zrjob jobs(*credentials.getDBConnection());
    return testsupport::processingData(jobs, key);
}

// Where the node's element of a stored row lies; empty without it.
std::pair<int, int> nodeElement(const QString& row, const char* node)
{
    const int start = row.indexOf(QStringLiteral("<node id=\"%1\"").arg(QLatin1String(node)));
    const int end = start < 0 ? -1 : row.indexOf(QStringLiteral("</node>"), start);
    return end < 0 ? std::make_pair(0, 0) : std::make_pair(start, end - start);
}

QRegularExpression parameterValue(const char* parameter)
{
    return QRegularExpression(QStringLiteral("(<param name=\"%1\" value=\")([^\"]*)\"").arg(QLatin1String(parameter)));
}

// The value of a parameter of one node in a stored row; "(none)" without it.
std::string storedValue(const std::string& row, const char* node, const char* parameter)
{
    const QString text = QString::fromStdString(row);
    const std::pair<int, int> element = nodeElement(text, node);
    const QRegularExpressionMatch found = parameterValue(parameter).match(text.mid(element.first, element.second));
    return found.hasMatch() ? found.captured(2).toStdString() : "(none)";
}

// The row with one node's parameter given another value, as an operation that sets it leaves it.
std::string withValue(const std::string& row, const char* node, const char* parameter, const std::string& value)
{
    QString text = QString::fromStdString(row);
    const std::pair<int, int> element = nodeElement(text, node);
    QString part = text.mid(element.first, element.second);
    part.replace(parameterValue(parameter), QStringLiteral("\\1%1\"").arg(QString::fromStdString(value)));
    return text.replace(element.first, element.second, part).toStdString();
}

// A look file with these printer points and a red slope; its other values neutral.
QString writeLook(const std::string& path, const double points[3], double redSlope)
{
    NorvaLookFile file;
    EXPECT_FALSE(file.setPrinterPoints(points[0], points[1], points[2]).isError());
    EXPECT_FALSE(file.setCDLSlope(redSlope, 1.0, 1.0).isError());
    const ErrorValue written = file.exportXMLFile(path);
    EXPECT_FALSE(written.isError()) << written.getMsg();
    return QString::fromStdString(path);
}

// A tone-map table as Load Tone Map File reads it: 4096 values, one a line.
QString writeToneMap(const std::string& path)
{
    std::string text;
    for (int i = 0; i < 4096; ++i)
        text += std::to_string(65535 - i * 16) + "\n";
    testsupport::writeFile(path, text);
    return QString::fromStdString(path);
}

class UntouchedValuesTest : public ProfileTest
{
};

TEST_F(UntouchedValuesTest, KeepTheirBytesThroughARestartAndAToneMapLoad)
{
    testsupport::ScratchDir dir("untouched-values");
    EXPECT_TRUE(loadImage(writeClip(dir, "grey.dpx", "0.4,0.4,0.4", 10)).isEmpty());
    {
        windowtest::ModalScript script;
        const double points[3] = {3.0, 0.0, 1.0};
        window().loadLookFile(writeLook(dir.file("points.xml"), points, 1.2345678));
        EXPECT_TRUE(script.boxes.isEmpty()) << script.boxes.value(0).detail.toStdString();
    }
    const int key = window().imagePump()->currentProcessingId();
    restart(Quit::Close);
    ASSERT_FALSE(HasFatalFailure());
    const std::string loaded = storedRow(key);
    // What the look file gave is stored with six decimals, more digits than the nodes report.
    ASSERT_EQ("2.999992 0.000000 0.999997", storedValue(loaded, "PrinterLights", "setPrinterPointsTriplet")) << loaded;
    ASSERT_EQ("1.234568 1.000000 1.000000", storedValue(loaded, "ColorDecisionList", "setRgbSlope")) << loaded;
    // The restarted window shows the stored frame, and the nodes have run on the stored values.
    EXPECT_FALSE(shownPicture(10 * 6).empty());
    // The field shows the stored text, and Return on it, nothing typed, is no edit.
    auto* triplet = dynamic_cast<QLineEdit*>(Zr::ZrLookNodes::control(
        Zr::ZrLookNodes::nodes(window().nodeMatrixEditor(), QStringLiteral("PrinterLights")).value(0),
        QStringLiteral("setPrinterPointsTriplet")));
    ASSERT_TRUE(triplet);
    EXPECT_EQ("2.999992 0.000000 0.999997", triplet->text().toStdString());
    windowtest::typeIntoField(window(), triplet, triplet->text());

    {
        windowtest::ModalScript script;
        const ErrorValue toneMapped = window().loadToneMapFile(writeToneMap(dir.file("print.lut")));
        EXPECT_FALSE(toneMapped.isError()) << toneMapped.getMsg();
        EXPECT_TRUE(script.boxes.isEmpty()) << script.boxes.value(0).detail.toStdString();
    }
    quit(Quit::Close);
    ASSERT_FALSE(HasFatalFailure());
    const std::string after = storedRow(key);
    const std::string table = storedValue(after, "ToneMapCurve", "lookLut");
    EXPECT_NE(std::string::npos, table.find("ToneMapTables")) << table;
    EXPECT_EQ("Look", storedValue(after, "ToneMapCurve", "toneMapping"));
    EXPECT_EQ(withValue(withValue(loaded, "ToneMapCurve", "lookLut", table), "ToneMapCurve", "toneMapping", "Look"),
              after);
}
} // namespace untouchedvalues
