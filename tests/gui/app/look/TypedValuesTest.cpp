// What a colourist types into the look panels goes through one rule, whether the panels were built at
// the first start of a fresh profile, after a restart or after an activation: a triplet is exactly
// three numbers and is stored with its channels, and a number holds no comma. Anything else is
// refused: nothing is stored (the row stays byte for byte), the field shows the stored value again
// and the viewer keeps its picture. On the real window and its SQLite file.
#include "gui/app/ZrFirstStart.h"
#include "gui/app/ZrLookNodes.h"
#include "gui/app/ZrStartup.h"
#include "gui/nodematrix/ZrNode.h"
#include "gui/nodematrix/ZrNodeMatrixEditor.h"
#include "gui/nodematrix/ZrNodeMatrixGraphicsScene.h"
#include "gui/toolkit/ZrCredentials.h"
#include "gui/viewer/KivoViewer.h"
#include "tests/gui/app/support/ProfileAtWork.h"
#include "tests/support/ProcessingRows.h"
#include "zrdb/db/zrjob.h"

#include <QRegularExpression>
#include <QSignalSpy>

#include <ostream>

namespace typedvalues
{
using namespace profiletest;

using Field = PanelField;

const Field Triplet{"PrinterLights", "PrinterLights", "setPrinterPointsTriplet"};
const Field Red{"PrinterLights", "PrinterLights", "setPrinterPointsRed"};
const Field Green{"PrinterLights", "PrinterLights", "setPrinterPointsGreen"};
const Field Blue{"PrinterLights", "PrinterLights", "setPrinterPointsBlue"};
const Field Slope{"ColorDecisionListZRC", "ColorDecisionList", "setRgbSlope"};
const Field Offset{"ColorDecisionListZRC", "ColorDecisionList", "setRgbOffset"};
const Field Power{"ColorDecisionListZRC", "ColorDecisionList", "setRgbPower"};

// What the engine holds for the field's parameter.
QString stored(const Field& field)
{
    return heldValue(field).toString();
}

// A value by its numbers: a triplet's three or a channel's one, with six decimals; other texts as
// they are. Nodes report values in a number form of their own.
std::string numbers(const QString& text)
{
    double values[3];
    if (Zr::ZrLookNodes::parseTriplet(text, values))
        return Zr::ZrLookNodes::tripletText(values[0], values[1], values[2]).toStdString();
    bool number = false;
    const double value = text.toDouble(&number);
    return number ? QString::number(value, 'f', 6).toStdString() : "'" + text.toStdString() + "'";
}

// Every look triplet and channel the engine holds, by numbers.
std::string lookValues()
{
    std::string values;
    for (const Field& field : {Triplet, Red, Green, Blue, Slope, Offset, Power})
        values += std::string(field.parameter) + " " + numbers(stored(field)) + "; ";
    return values;
}

std::string viewedError()
{
    return window().viewer()->control()->view().error().getMsg();
}

// Renders the current image once more and waits until it is shown or the viewer shows an error:
// the viewer then shows what the engine holds now.
void renderedAgain()
{
    QSignalSpy rendered(window().imagePump(), SIGNAL(renderedImageInfo(QString, QString, int, int)));
    const ErrorValue requested = window().imagePump()->renderCurrentImage();
    EXPECT_FALSE(requested.isError()) << requested.getMsg();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !rendered.isEmpty() || !viewedError().empty(); }, 20000));
}

// Types the text into the field and waits until the field shows the numbers the engine holds.
::testing::AssertionResult typedAndShownAsStored(const Field& field, const char* text)
{
    QLineEdit* edit = parameterField(field);
    if (!edit)
        return ::testing::AssertionFailure() << "no field " << field.parameter;
    windowtest::typeIntoField(window(), edit, QString::fromLatin1(text));
    if (QTest::qWaitFor([&] { return numbers(edit->text()) == numbers(stored(field)); }, 20000))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << field.parameter << " shows '" << edit->text().toStdString()
                                         << "' while the engine holds '" << stored(field).toStdString() << "'";
}

struct Typing
{
    Field field;
    const char* text;
    const char* name;
};

void PrintTo(const Typing& typing, std::ostream* out)
{
    *out << typing.name;
}

class FirstSessionTypingTest : public ProfileTest, public ::testing::WithParamInterface<Typing>
{
};

TEST_P(FirstSessionTypingTest, IsRefusedAndStoresNothing)
{
    const Typing& typing = GetParam();
    testsupport::ScratchDir dir("typed-values");
    EXPECT_TRUE(loadImage(writeClip(dir, "warm.dpx", "0.6,0.4,0.2", 12)).isEmpty());
    const Picture loaded = shownPicture(12 * 6);
    ASSERT_EQ(12u * 6u, loaded.size());
    // The row holds what the session did so far, as Save Processing leaves it.
    const int key = window().imagePump()->currentProcessingId();
    window().jobEditor()->processingModel()->saveProcessing(key);
    const std::string row = storedRow(key);
    ASSERT_NE(std::string::npos, row.find("warm.dpx")) << row;
    const std::string held = lookValues();

    EXPECT_TRUE(typedAndShownAsStored(typing.field, typing.text));
    EXPECT_EQ(held, lookValues());
    renderedAgain();
    EXPECT_EQ("", viewedError());
    EXPECT_TRUE(viewedpictures::samePixels(loaded, viewedpictures::viewedPicture(window())));

    // The quit stores what changed: nothing did.
    quit(Quit::Close);
    EXPECT_EQ(row, storedRow(key));
}

INSTANTIATE_TEST_SUITE_P(Inputs, FirstSessionTypingTest,
                         ::testing::Values(Typing{Triplet, "6", "TripletOfOneNumber"},
                                           Typing{Triplet, "1 2", "TripletOfTwoNumbers"},
                                           Typing{Triplet, "1 2 3 4", "TripletOfFourNumbers"},
                                           Typing{Slope, "1.2", "SlopeOfOneNumber"},
                                           Typing{Red, "3,5", "ChannelWithAComma"}),
                         [](const ::testing::TestParamInfo<Typing>& info) { return std::string(info.param.name); });

enum class Built
{
    AtTheFirstStart,
    AfterARestart,
    AfterAnActivation
};

void PrintTo(Built built, std::ostream* out)
{
    *out << (built == Built::AtTheFirstStart ? "at the first start"
             : built == Built::AfterARestart ? "after a restart"
                                             : "after an activation");
}

class PanelsTypingTest : public ProfileTest, public ::testing::WithParamInterface<Built>
{
};

TEST_P(PanelsTypingTest, TakeATripletWithItsChannelsOrRefuseIt)
{
    testsupport::ScratchDir dir("typed-values");
    const QString image = writeClip(dir, "cold.dpx", "0.1,0.3,0.7", 14);
    if (GetParam() == Built::AfterAnActivation)
    {
        QString xml = QString::fromLatin1(ZrFirstStart::processingXml);
        xml.replace(QStringLiteral("name=\"filename\" value=\"\""),
                    QStringLiteral("name=\"filename\" value=\"%1\"").arg(image));
        activate(storeProcessing(QStringLiteral("with frame"), xml));
        ASSERT_FALSE(HasFatalFailure());
    }
    else
    {
        EXPECT_TRUE(loadImage(image).isEmpty());
        if (GetParam() == Built::AfterARestart)
        {
            restart(Quit::Close);
            ASSERT_FALSE(HasFatalFailure());
        }
    }
    const Picture ungraded = shownPicture(14 * 6);
    ASSERT_EQ(14u * 6u, ungraded.size());

    ASSERT_TRUE(typedAndShownAsStored(Triplet, "20.48 0 -20.48"));
    EXPECT_EQ("20.480000 0.000000 -20.480000", numbers(stored(Triplet)));
    EXPECT_EQ("20.480000", numbers(stored(Red)));
    EXPECT_EQ("0.000000", numbers(stored(Green)));
    EXPECT_EQ("-20.480000", numbers(stored(Blue)));
    const QString channels[3] = {QStringLiteral("20.480000"), QStringLiteral("0.000000"), QStringLiteral("-20.480000")};
    EXPECT_TRUE(QTest::qWaitFor(
        [&]
        {
            return QString::fromStdString(numbers(parameterField(Red)->text())) == channels[0] &&
                   QString::fromStdString(numbers(parameterField(Green)->text())) == channels[1] &&
                   QString::fromStdString(numbers(parameterField(Blue)->text())) == channels[2];
        },
        20000));
    ASSERT_TRUE(QTest::qWaitFor(
        [&]
        {
            const Picture shown = viewedpictures::viewedPicture(window());
            return shown.size() == ungraded.size() && viewedpictures::differingPixels(shown, ungraded) > 0;
        },
        20000));
    const Picture graded = viewedpictures::viewedPicture(window());
    const std::string held = lookValues();

    for (const Typing& refused :
         {Typing{Triplet, "1 2 3 4", "four"}, Typing{Slope, "1.2", "slope"}, Typing{Green, "3,5", "comma"}})
    {
        SCOPED_TRACE(refused.text);
        EXPECT_TRUE(typedAndShownAsStored(refused.field, refused.text));
        EXPECT_EQ(held, lookValues());
        renderedAgain();
        EXPECT_EQ("", viewedError());
        EXPECT_TRUE(viewedpictures::samePixels(graded, viewedpictures::viewedPicture(window())));
    }
}

INSTANTIATE_TEST_SUITE_P(Panels, PanelsTypingTest,
                         ::testing::Values(Built::AtTheFirstStart, Built::AfterARestart, Built::AfterAnActivation),
                         [](const ::testing::TestParamInfo<Built>& info)
                         {
                             return info.param == Built::AtTheFirstStart ? std::string("BuiltAtTheFirstStart")
                                    : info.param == Built::AfterARestart ? std::string("BuiltAfterARestart")
                                                                         : std::string("BuiltAfterAnActivation");
                         });
// The value of the node's param in the row, as written there.
std::string rowValue(const std::string& row, const Field& field)
{
    const QRegularExpression param(
        QStringLiteral("<node id=\"%1\"(?:(?!</node>).)*?<param name=\"%2\" value=\"([^\"]*)\"")
            .arg(QRegularExpression::escape(QString::fromLatin1(field.node)),
                 QRegularExpression::escape(QString::fromLatin1(field.parameter))),
        QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch match = param.match(QString::fromStdString(row));
    return match.hasMatch() ? match.captured(1).toStdString() : "(none)";
}

// A triplet of small numbers is read as its channel fields read them, six decimals rounded on the
// digits typed, and stored in the rows' form; the fields show it in plain decimals, the same
// before and after a restart.
TEST_F(ProfileTest, ATripletIsStoredAndShownAsItsChannelFieldsAre)
{
    QLineEdit* triplet = parameterField(Triplet);
    ASSERT_TRUE(triplet);
    windowtest::typeIntoField(window(), triplet, QStringLiteral("1e-7 0.0000005 2"));
    const auto channelsShown = []
    {
        return parameterField(Red)->text().toStdString() + " " + parameterField(Green)->text().toStdString() + " " +
               parameterField(Blue)->text().toStdString();
    };
    EXPECT_TRUE(QTest::qWaitFor([&] { return channelsShown() == "0 0.000001 2"; }, 20000)) << channelsShown();
    EXPECT_TRUE(QTest::qWaitFor([&] { return parameterField(Triplet)->text() == "0.000000 0.000001 2.000000"; },
                                20000))
        << parameterField(Triplet)->text().toStdString();
    const std::string shownBefore = parameterField(Triplet)->text().toStdString() + " | " + channelsShown();

    // The same number typed into a channel's own field.
    windowtest::typeIntoField(window(), parameterField(Blue), QStringLiteral("0.0000005"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return channelsShown() == "0 0.000001 0.000001"; }, 20000)) << channelsShown();

    const int key = window().imagePump()->currentProcessingId();
    restart(Quit::Close);
    ASSERT_FALSE(HasFatalFailure());
    const std::string row = storedRow(key);
    EXPECT_EQ("0.000000 0.000001 0.000001", rowValue(row, Triplet));
    EXPECT_EQ("0.000000", rowValue(row, Red));
    EXPECT_EQ("0.000001", rowValue(row, Green));
    EXPECT_EQ("0.000001", rowValue(row, Blue));
    EXPECT_TRUE(QTest::qWaitFor(
        [&]
        {
            return parameterField(Triplet) &&
                   parameterField(Triplet)->text().toStdString() + " | " + channelsShown() ==
                       "0.000000 0.000001 0.000001 | 0 0.000001 0.000001";
        },
        20000))
        << (parameterField(Triplet) ? parameterField(Triplet)->text().toStdString() + " | " + channelsShown() : "");
    EXPECT_EQ("0.000000 0.000001 2.000000 | 0 0.000001 2", shownBefore);
}
} // namespace typedvalues
