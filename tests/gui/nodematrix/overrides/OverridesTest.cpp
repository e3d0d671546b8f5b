// Parameter-range overrides from the user's file (written by QSettings in a scratch HOME): group
// choice, pattern and exact entries, the adjusted controls, and the double validator's table.

#include "gui/nodematrix/ZrNodeMatrixDial.h"
#include "gui/nodematrix/ZrNodeMatrixDoubleValidator.h"
#include "gui/nodematrix/ZrNodeMatrixLineEdit.h"
#include "gui/nodematrix/ZrNodeMatrixOverrides.h"
#include "gui/nodematrix/ZrNodeMatrixSpinBox.h"
#include "tests/gui/nodematrix/support/PanelHarness.h"
#include "tests/gui/nodematrix/support/ScriptBoxes.h"

#include <QDir>
#include <QIntValidator>
#include <QRegExpValidator>
#include <QSettings>

PANEL_TEST_ENVIRONMENT();

using Zr::ZrNodeMatrixOverrides;
using Zr::ZrNodeMatrixParameterWidget;

namespace
{
// A HOME of its own per test, so that the override file is the test's.
class OverridesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
        oldHome = qgetenv("HOME");
        home = scripttest::makeDir(paneltest::scratchDir(), QStringLiteral("home-") + info->name());
        qputenv("HOME", home.toLocal8Bit());
    }
    void TearDown() override { qputenv("HOME", oldHome); }

    QSettings* file() { return new QSettings(home + "/.HalvaronParameterRangeOverride", QSettings::IniFormat); }
    void write(const QMap<QString, QVariant>& values)
    {
        std::unique_ptr<QSettings> settings(file());
        for (auto it = values.constBegin(); it != values.constEnd(); ++it)
            settings->setValue(it.key(), it.value());
        settings->sync();
    }
    static QString validate(const QValidator* validator, const QString& text)
    {
        QString input = text;
        int position = 0;
        switch (validator->validate(input, position))
        {
            case QValidator::Acceptable:
                return "A";
            case QValidator::Intermediate:
                return "I";
            default:
                return "X";
        }
    }
    Zr::ZrNodeMatrixLineEdit* edit(ZrNodeMatrixParameterWidget* p, const QString& name)
    {
        return dynamic_cast<Zr::ZrNodeMatrixLineEdit*>(p->childWidget(name));
    }

    QByteArray oldHome;
    QString home;
};

QStringList describe(const QList<ZrNodeMatrixOverrides::Entry>& entries)
{
    QStringList out;
    for (const ZrNodeMatrixOverrides::Entry& e : entries)
        out << e.parameter + "<" + e.pattern + ">" + e.range.min.toString() + ".." + e.range.max.toString();
    return out;
}
} // namespace

TEST_F(OverridesTest, DefaultPathIsInTheHomeDirectory)
{
    EXPECT_EQ(ZrNodeMatrixOverrides::defaultPath(), home + "/.HalvaronParameterRangeOverride");
}

TEST_F(OverridesTest, NameGroupWinsOverTypeGroupAndIsNotMerged)
{
    write({{"Saturation/gain/min", 1}, {"Saturation/gain/max", 2}, {"sat1/other/min", 3}, {"sat1/other/max", 4}});
    ZrNodeMatrixOverrides overrides(ZrNodeMatrixOverrides::defaultPath());
    EXPECT_EQ(overrides.groupFor("sat1", "Saturation"), QStringLiteral("sat1"));
    EXPECT_EQ(overrides.groupFor("sat2", "Saturation"), QStringLiteral("Saturation"));
    EXPECT_EQ(overrides.groupFor("SAT1", "saturation"), QString());
    EXPECT_EQ(describe(overrides.resolve("sat1", {"gain", "other"})), QStringList({"other<>3..4"}));
    EXPECT_TRUE(ZrNodeMatrixOverrides(home + "/missing").groupFor("sat1", "Saturation").isEmpty());
}

TEST_F(OverridesTest, ExactEntryWinsOverPatternsAndLaterPatternsOverEarlierOnes)
{
    write({{"T/gain*/min", 0},
           {"T/gain*/max", 10},
           {"T/gainB/min", 5},
           {"T/gainB/max", 6},
           {"T/gai?C/min", 7},
           {"T/gai?C/max", 8},
           {"T/onlyMin/min", 1},
           {"T/onlyStep/step", 1},
           {"T/text/expr", "[a-z]+"}});
    ZrNodeMatrixOverrides overrides(ZrNodeMatrixOverrides::defaultPath());
    const QStringList applied =
        describe(overrides.resolve("T", {"gainA", "gainB", "gainC", "xgain", "onlyMin", "onlyStep", "text"}));
    // Keys come in key order: "gai?C" before "gain*"; the exact entries come last.
    EXPECT_EQ(applied, QStringList({"gainC<gai?C>7..8", "gainA<gain*>0..10", "gainB<gain*>0..10", "gainC<gain*>0..10",
                                    "gainB<>5..6", "text<>.."}));
}

TEST_F(OverridesTest, ControlsTakeTheirOverrides)
{
    write({{"Gain/count/min", 2},
           {"Gain/count/max", 9},
           {"Gain/count/step", 3},
           {"Gain/fac*/min", -1.5},
           {"Gain/fac*/max", 1.5},
           {"Gain/fac*/decimals", 3},
           {"Gain/fac*/step", 0.25},
           {"Gain/label/expr", "[A-Z]{2}"},
           {"Gain/plain/min", 1},
           {"Gain/plain/max", 2},
           {"Gain/spin/min", 3},
           {"Gain/spin/max", 30},
           {"Gain/spin/step", 3},
           {"Gain/dial/min", -4},
           {"Gain/dial/max", 40},
           {"Gain/dial/step", 4}});
    scripttest::Boxes boxes;
    paneltest::PanelHarness h;
    ZrNodeMatrixParameterWidget* p = h.panel("g1", "Gain");
    p->addInteger("count");
    p->addDouble("factor");
    p->addString("label");
    p->addString("plain");
    p->assign("spin", "ZrNodeMatrixSpinBox");
    p->assign("dial", "ZrNodeMatrixDial");
    p->assignChild("spin", new Zr::ZrNodeMatrixSpinBox("spin"), ZrNodeMatrixParameterWidget::Node);
    p->assignChild("dial", new Zr::ZrNodeMatrixDial("dial"), ZrNodeMatrixParameterWidget::Node);
    const QValidator* plainBefore = edit(p, "plain")->validator();

    h.editor->applyOverrideSettings(&p->node());

    auto* count = qobject_cast<const QIntValidator*>(edit(p, "count")->validator());
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(count->bottom(), 2);
    EXPECT_EQ(count->top(), 9);
    EXPECT_EQ(edit(p, "count")->sliderStep(), 3.0);
    auto* factor = dynamic_cast<const Zr::ZrNodeMatrixDoubleValidator*>(edit(p, "factor")->validator());
    ASSERT_NE(factor, nullptr);
    EXPECT_EQ(factor->bottom(), -1.5);
    EXPECT_EQ(factor->top(), 1.5);
    EXPECT_EQ(factor->decimals(), 3);
    EXPECT_EQ(edit(p, "factor")->sliderStep(), 0.25);
    auto* label = qobject_cast<const QRegExpValidator*>(edit(p, "label")->validator());
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->regExp().pattern(), QStringLiteral("[A-Z]{2}"));
    EXPECT_EQ(validate(label, "AB"), "A");
    EXPECT_EQ(validate(label, "ab"), "X");
    // A text control without an expression keeps what it had.
    EXPECT_EQ(edit(p, "plain")->validator(), plainBefore);

    auto* spin = dynamic_cast<QSpinBox*>(p->childWidget("spin"));
    ASSERT_NE(spin, nullptr) << boxes.texts().join("|").toStdString();
    EXPECT_EQ(spin->minimum(), 3);
    EXPECT_EQ(spin->maximum(), 30);
    EXPECT_EQ(spin->singleStep(), 3);
    auto* dial = dynamic_cast<QDial*>(p->childWidget("dial"));
    ASSERT_NE(dial, nullptr);
    EXPECT_EQ(dial->minimum(), -4);
    EXPECT_EQ(dial->maximum(), 40);
    EXPECT_EQ(dial->singleStep(), 4);
    EXPECT_EQ(dial->pageStep(), 4);

    EXPECT_FALSE(h.editor->setNodeParameterOverrideRange(nullptr, 1, 2, {}, {}, {}));
    EXPECT_EQ(boxes.count(), 0) << boxes.texts().join("|").toStdString();
}

// The double validator's verdicts: texts on the way to the range are Intermediate, what the base
// accepts is Acceptable, anything else is Invalid. The fields keep every keystroke all the same.
TEST_F(OverridesTest, DoubleValidatorTable)
{
    struct Case
    {
        double bottom, top;
        const char* input;
        const char* verdict;
    } cases[] = {
        {10, 20, "", "I"},
        {10, 20, "-", "I"},
        {10, 20, ".", "I"},
        {10, 20, ",", "I"},
        {10, 20, "5", "I"},
        {10, 20, "0", "I"},
        {10, 20, "15", "A"},
        {10, 20, "25", "X"},
        {10, 20, "30", "X"},
        {10, 20, "-5", "X"},
        {-20, -10, "-5", "I"},
        {-20, -10, "-15", "A"},
        {-20, -10, "5", "X"},
        {-20, -10, "7", "X"},
        {-20, -10, "-25", "X"},
        {-1, 1, "-", "I"},
        {-1, 1, "0.5", "A"},
        {-1, 1, "-1", "A"},
        {-1, 1, "2", "X"},
        {-1, 1, "3", "X"},
        {-1, 1, "abc", "X"},
        // No number counts as 0: on the way to a range above zero.
        {10, 20, "abc", "I"},
        // A comma is never taken: neither a decimal point nor a group separator.
        {-9999, 9999, "3,", "I"},
        {-9999, 9999, "3,5", "I"},
        {-9999, 9999, "1,000", "I"},
        {-1, 1, "0,5", "I"},
        {-1, 1, "5,5", "X"},
        {-9999, 9999, "3,x", "X"},
        {-9999, 9999, "1 2", "X"},
        {-9999, 9999, "1e3", "A"},
        {-9999, 9999, "+1.5", "A"},
        // More decimals than the three kept are no value of the field (the field rounds what is typed).
        {-1, 1, "0.1234567", "X"},
        {-1, 1, "0.500", "A"},
    };
    for (const Case& c : cases)
    {
        Zr::ZrNodeMatrixDoubleValidator validator(c.bottom, c.top, 3, nullptr);
        EXPECT_EQ(validate(&validator, c.input), c.verdict) << c.bottom << ".." << c.top << " '" << c.input << "'";
    }
    Zr::ZrNodeMatrixDoubleValidator c(-1, 1, 3, nullptr);
    EXPECT_EQ(c.locale(), QLocale::c());
}

// The integer validator an override installs takes one integer of its range, sign allowed.
TEST_F(OverridesTest, IntegerValidatorTable)
{
    write({{"Gain/count/min", -20}, {"Gain/count/max", 300}});
    scripttest::Boxes boxes;
    paneltest::PanelHarness h;
    ZrNodeMatrixParameterWidget* p = h.panel("g1", "Gain");
    p->addInteger("count");
    h.editor->applyOverrideSettings(&p->node());
    const QValidator* count = edit(p, "count")->validator();
    ASSERT_TRUE(qobject_cast<const QIntValidator*>(count));
    struct Case
    {
        const char* input;
        const char* verdict;
    } cases[] = {
        {"", "I"},    {"-", "I"},   {"+", "I"},   {"7", "A"},    {"+15", "A"}, {"-20", "A"},
        {"300", "A"}, {"301", "I"}, {"-21", "I"}, {"1 2", "I"},  {"0.5", "I"}, {"+1.5", "I"},
        {"1e2", "I"}, {"1,0", "I"}, {"abc", "I"}, {" 12 ", "A"}, {"007", "A"}, {"99999999999", "I"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(validate(count, c.input), c.verdict) << "'" << c.input << "'";
    // Nothing is made of a text the field does not take.
    QString grouped = QStringLiteral("1,0");
    count->fixup(grouped);
    EXPECT_EQ(grouped, QStringLiteral("1,0"));
    EXPECT_EQ(boxes.count(), 0) << boxes.texts().join("|").toStdString();
}
