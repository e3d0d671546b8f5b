// The colour-temperature control and its window on real widgets: what the update step sends, in
// which order and as which texts, the settings round trip and the window's slider/field coupling.
#include "plugins/colortemperature/NorvaColorTemperaturControlMainWindow.h"
#include "plugins/colortemperature/NorvaColorTemperatureControl.h"
#include "plugins/colortemperature/NorvaColorTemperatureData.h"

#include "gui/toolkit/KivoMessageBox.h"
#include "tests/support/Display.h"

#include <QApplication>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QSignalSpy>
#include <QSlider>
#include <QSpinBox>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

using Zr::NorvaColorTemperatureControl;

namespace
{
// Holds the one QApplication of this test program, since Qt widgets cannot be constructed without
// it. Registering it as a global environment makes gtest build it before the first test and drop
// it after the last.
class AppEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        testsupport::requireDisplay();
        // QApplication takes argc by reference and goes on using argv, so both have to outlive it;
        // hence static storage and not locals of SetUp().
        static int argc = 1;
        static char name[] = "colortemperature-control-tests";
        static char* argv[] = {name, nullptr};
        app.reset(new QApplication(argc, argv));
    }
    // Destroying the application here, inside the gtest run, keeps it from outliving main() into
    // static destruction.
    void TearDown() override { app.reset(); }
    std::unique_ptr<QApplication> app;
};
::testing::Environment* const appEnvironment = ::testing::AddGlobalTestEnvironment(new AppEnvironment);

// One masterControlSettingSlave emission.
struct Sent
{
    QString port;
    QString parameter;
    QString value;
};

// Subscribes to a control's signals on construction and stores what they carry, with the emissions
// of all ports in one list so that tests can check the order across ports. Emissions from before
// its construction are not in it, which is why tests create it after the set-up they don't want
// counted. The lambda captures this, so the object has to stay where it was built.
class Recorder
{
public:
    explicit Recorder(NorvaColorTemperatureControl& control)
        : renders(&control, &NorvaColorTemperatureControl::renderCurrentImage),
          settings(&control, &NorvaColorTemperatureControl::masterControlSettingsUpdate)
    {
        QObject::connect(&control, &NorvaColorTemperatureControl::masterControlSettingSlave, &context,
                         [this](QString port, QString parameter, QVariant value)
                         {
                             // Values are expected as texts even where they are numbers. A
                             // QVariant of another type fails whichever test is running.
                             EXPECT_EQ(value.userType(), QMetaType::QString);
                             sent.push_back({port, parameter, value.toString()});
                         });
    }
    // Returns the text sent last for this port and parameter: the loop runs to the end, so a later
    // emission replaces an earlier one. If nothing was sent the result is a null string, which
    // matches no number text, so comparing with one also proves that something was sent.
    QString value(const QString& port, const QString& parameter) const
    {
        QString found;
        for (const Sent& s : sent)
            if (s.port == port && s.parameter == parameter)
                found = s.value;
        return found;
    }
    // Empties the lists but leaves the connections in place, so recording goes on with the next
    // emission.
    void clear()
    {
        sent.clear();
        renders.clear();
        settings.clear();
    }

    // Receiver object of the lambda connection: when it is destroyed with the recorder, Qt drops
    // the connection and a control that lives longer no longer calls into it.
    QObject context;
    std::vector<Sent> sent;
    QSignalSpy renders;
    QSignalSpy settings;
};

// A control as the editor gets it: made by the root object, with its window.
std::unique_ptr<NorvaColorTemperatureControl> freshControl()
{
    // The root serves only as a factory and is destroyed on return, so the made control has to
    // work without it. An object of another type would turn into an empty pointer through the
    // dynamic_cast.
    NorvaColorTemperatureControl root;
    auto* made = dynamic_cast<NorvaColorTemperatureControl*>(root.newMasterControl());
    return std::unique_ptr<NorvaColorTemperatureControl>(made);
}

// Deletes the control's window at the end of the test. Declare it after the control and before any
// Recorder: locals are destroyed in reverse, so the recorder goes first, then the window, then the
// control.
struct WindowDeleter
{
    explicit WindowDeleter(NorvaColorTemperatureControl& control) : window(control.window()) {}
    ~WindowDeleter() { delete window; }
    QWidget* window;
};

// Row by row, the digits being row and column: index 3 * row + column, so index 5 is "set12". A
// table row has its temperature in column 0, which puts element i at row[1 + i].
const QString matrixNames[9] = {"set00", "set01", "set02", "set10", "set11", "set12", "set20", "set21", "set22"};

// Gains and matrix elements are compared as texts in fixed notation with 14 decimals, so 1.0 has
// to arrive as "1.00000000000000" and a difference in the last printed digit fails.
QString t14(double v)
{
    return QString::number(v, 'f', 14);
}

// The root object is constructed directly, not through newMasterControl(), so it has no window;
// that is why its GUI pointer is null and its settings are empty.
TEST(NorvaColorTemperatureControl, RootDescribesTheType)
{
    NorvaColorTemperatureControl root;
    EXPECT_EQ(root.masterControlTypeName(), "NorvaColorTemperatureControl");
    EXPECT_EQ(root.masterControlGui(), nullptr);
    EXPECT_TRUE(root.masterControlSettings().isEmpty());
    const auto ports = root.masterControlMasterPorts();
    EXPECT_EQ(ports.keys(), (QStringList{"CCT", "ColorBalance", "ColorMatrix", "ColorSpace"}));
    for (const auto& constraint : ports)
        EXPECT_EQ(constraint.connectionLimit, 100u);
    EXPECT_EQ(ports["CCT"].nodeTypes, QSet<QString>{"KivoRawSDK"});
    EXPECT_EQ(ports["ColorBalance"].nodeTypes, (QSet<QString>{"ColorBalance", "BayerColorBalance", "debayering"}));
    const QSet<QString> matrices{"ColorMatrix", "ColorMatrixAdaptive", "ColorMatrixAdaptiveGainOffs"};
    EXPECT_EQ(ports["ColorMatrix"].nodeTypes, matrices);
    EXPECT_EQ(ports["ColorSpace"].nodeTypes, matrices);
    EXPECT_EQ(root.nodeMessage("ColorBalance", "ColorBalance"), "");
    // Returning normally is also a failure here, hence the ADD_FAILURE() behind the call; without
    // it the test would pass if no exception came.
    try
    {
        root.translateValue("CCT", "KivoRawSDK", "gmtint", "1");
        ADD_FAILURE() << "translateValue returned";
    }
    catch (const ErrorValue& e)
    {
        EXPECT_EQ(e.getMsg(),
                  "internal error: NorvaColorTemperatureControl::translateValue() should never be called !!");
    }
    // The plug-in's casts by name.
    EXPECT_NE(root.qt_metacast("DataSourceV2"), nullptr);
    // The interface can be asked for by class name and by its interface id. The id is the string
    // qobject_cast compares, so it has to match to the letter.
    EXPECT_NE(root.qt_metacast("ZrNodeMatrixMasterControlInterface"), nullptr);
    EXPECT_NE(root.qt_metacast("com.kivo.Zr.ZrNodeMatrixMasterControlInterface/1.0"), nullptr);
}

// The names depend on the node type alone, so each type is asked with some second argument and
// with a null one. "ColorBalanceX" gives an empty list, which shows that the type is compared as a
// whole and not by its beginning.
TEST(NorvaColorTemperatureControl, SlavedParametersByNodeType)
{
    NorvaColorTemperatureControl root;
    const QStringList matrix{"set00", "set01", "set02", "set10", "set11", "set12", "set20", "set21", "set22"};
    struct Case
    {
        const char* type;
        QStringList names;
    } cases[] = {
        {"ColorBalance", {"red", "green", "blue"}},
        {"BayerColorBalance", {"red", "green", "blue"}},
        {"debayering", {"setColorBalanceRed", "setColorBalanceGreen", "setColorBalanceBlue"}},
        {"ColorMatrixAdaptiveGainOffs", matrix},
        {"ColorMatrix", matrix},
        {"KivoRawSDKR3D", {"correlatedColorTemperature", "gmtint"}},
        {"Saturation", {}},
        {"ColorBalanceX", {}},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(root.slavedParameters(c.type, "anything"), c.names) << c.type;
        EXPECT_EQ(root.slavedParameters(c.type, QString()), c.names) << c.type;
    }
}

// A window built on its own selects "Norva 31Oct10" (see NewWindow), while a control made with its
// window has to start on "Norva 02Jun10". Both the getters and the settings map are checked, so
// that the control and its window cannot disagree.
TEST(NorvaColorTemperatureControl, FreshControlStartsOnTheDataSetItReports)
{
    auto control = freshControl();
    ASSERT_TRUE(control && control->window());
    WindowDeleter owner(*control);
    EXPECT_EQ(control->colorTemperature(), 2000);
    EXPECT_EQ(control->tint(), 0.0);
    EXPECT_EQ(control->dataSetName(), "Norva 02Jun10");
    const auto settings = control->masterControlSettings();
    EXPECT_EQ(settings.value("colorTemperature"), QVariant(2000));
    // The stored tint is in steps of the window's slider, which are tenths: -15 stands for a tint
    // of -1.5.
    EXPECT_EQ(settings.value("greenMagentaTint"), QVariant(0));
    EXPECT_EQ(settings.value("datasetVersion"), QVariant(QString("Norva 02Jun10")));
    EXPECT_EQ(settings.value("colorSpace"), QVariant(QString("ITU709")));
}

// The count is 6 gains + 9 matrix elements + 2 camera values + 9 colour-space elements = 26. The
// gains go out twice, under both sets of names that slavedParameters() gives for the node types of
// the ColorBalance port.
TEST(NorvaColorTemperatureControl, SliderAt5600SendsTwentySixValuesInOrder)
{
    auto control = freshControl();
    WindowDeleter owner(*control);
    Recorder rec(*control);
    control->window()->temperatureSlider()->setValue(5600);

    ASSERT_EQ(rec.sent.size(), 26u);
    // Row 12 of both tables belongs to 5600. The ASSERT on column 0 stops the test if rows are
    // inserted before it, instead of comparing with another temperature's values.
    const double* gains = Norva02Jun10_gainFactors[12];
    const double* row = Norva02Jun10_matrices[12];
    ASSERT_EQ(gains[0], 5600);
    // The gains are written out as literals and so pin the table's contents too. The matrix
    // elements come from the table, with set00 pinned separately below.
    std::vector<Sent> expected = {{"ColorBalance", "red", "1.64496170551578"},
                                  {"ColorBalance", "green", "1.00000000000000"},
                                  {"ColorBalance", "blue", "1.36672332519109"},
                                  {"ColorBalance", "setColorBalanceRed", "1.64496170551578"},
                                  {"ColorBalance", "setColorBalanceGreen", "1.00000000000000"},
                                  {"ColorBalance", "setColorBalanceBlue", "1.36672332519109"}};
    for (int i = 0; i < 9; ++i)
        expected.push_back({"ColorMatrix", matrixNames[i], t14(row[1 + i])});
    expected.push_back({"CCT", "correlatedColorTemperature", "5600.00"});
    expected.push_back({"CCT", "gmtint", "0.00"});
    // With this data set and "ITU709" the colour space adds nothing: the ColorSpace port gets the
    // same nine numbers as ColorMatrix.
    for (int i = 0; i < 9; ++i)
        expected.push_back({"ColorSpace", matrixNames[i], t14(row[1 + i])});
    for (size_t i = 0; i < expected.size(); ++i)
    {
        EXPECT_EQ(rec.sent[i].port, expected[i].port) << i;
        EXPECT_EQ(rec.sent[i].parameter, expected[i].parameter) << i;
        EXPECT_EQ(rec.sent[i].value, expected[i].value) << i;
    }
    EXPECT_EQ(rec.value("ColorMatrix", "set00"), "1.94514495821684");
    // The render request and the settings signal come once per update, not once per value sent.
    EXPECT_EQ(rec.renders.count(), 1);
    ASSERT_EQ(rec.settings.count(), 1);
    using Settings = QMap<QString, QVariant>;
    const auto settings = rec.settings.first().first().value<Settings>();
    EXPECT_EQ(settings.value("colorTemperature").toInt(), 5600);

    // Unchanged inputs: nothing at all.
    rec.clear();
    // The recorder was just cleared, so a repeated update and a slot call with the current
    // temperature both have to stay silent, even with the posting argument true.
    control->update(true);
    control->slotColorTemperatureValueChanged(5600, true);
    EXPECT_TRUE(rec.sent.empty());
    EXPECT_EQ(rec.renders.count(), 0);
    EXPECT_EQ(rec.settings.count(), 0);
}

// The slots' second argument decides only whether masterControlSettingsUpdate is emitted; values
// and render request go out either way. No window is needed for that.
TEST(NorvaColorTemperatureControl, UpdateWithoutWindowOrPostingSendsNoSettings)
{
    NorvaColorTemperatureControl control;
    Recorder rec(control);
    control.slotColorTemperatureValueChanged(3200, false);
    EXPECT_EQ(rec.sent.size(), 26u);
    EXPECT_EQ(rec.renders.count(), 1);
    EXPECT_EQ(rec.settings.count(), 0);
    EXPECT_EQ(rec.value("CCT", "correlatedColorTemperature"), "3200.00");
    rec.clear();
    // The slot takes the tint itself, not slider steps, so -1.5 comes out as "-1.50".
    control.slotTintValueChanged(-1.5, true);
    EXPECT_EQ(rec.value("CCT", "gmtint"), "-1.50");
    ASSERT_EQ(rec.settings.count(), 1);
    // Without a window the settings are empty.
    using Settings = QMap<QString, QVariant>;
    EXPECT_TRUE(rec.settings.first().first().value<Settings>().isEmpty());
}

// Under "Norva 02Jun10" the ColorSpace port carries the temperature's matrix multiplied by that of
// the colour space; under "Norva 31Oct10" it carries the named matrix alone.
TEST(NorvaColorTemperatureControl, ColourSpaceProducts)
{
    NorvaColorTemperatureControl control;
    control.slotColorTemperatureValueChanged(5600, false);
    Recorder rec(control);
    control.slotColorSpaceChanged("P3", false);
    const double* row = Norva02Jun10_matrices[12];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
        {
            // Element (i, j) is row i of the temperature matrix times column j of the P3 matrix.
            // For set01 that is row[1] * P3[0][1] + row[2] * P3[1][1] + row[3] * P3[2][1]. The
            // factors cannot be swapped, as a matrix product depends on their order.
            double sum = 0;
            for (int k = 0; k < 3; ++k)
                sum += row[1 + 3 * i + k] * V1_CameraColorControl_P3Matrix[k][j];
            EXPECT_EQ(rec.value("ColorSpace", matrixNames[3 * i + j]), t14(sum));
        }
    rec.clear();
    // "Film" is not among the two names the window offers for this data set, yet the slot accepts
    // it, and the temperature's matrix goes out unmultiplied.
    control.slotColorSpaceChanged("Film", false);
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(rec.value("ColorSpace", matrixNames[i]), t14(row[1 + i]));

    // 31Oct10: named matrices; the CCT matrix is the 31Oct10 table's.
    rec.clear();
    // Both slots send. Since value() returns the last text, the checks below see the state after
    // the second call.
    control.slotVersionChanged("Norva 31Oct10", false);
    control.slotColorSpaceChanged("-unity-", false);
    for (int i = 0; i < 9; ++i)
    {
        // i % 4 == 0 picks indices 0, 4 and 8, the diagonal set00, set11 and set22.
        EXPECT_EQ(rec.value("ColorSpace", matrixNames[i]), i % 4 == 0 ? "1.00000000000000" : "0.00000000000000");
        EXPECT_EQ(rec.value("ColorMatrix", matrixNames[i]), t14(Norva31Oct10_matrices[12][1 + i]));
    }
    // A name outside the list keeps the previous colour-space matrix.
    rec.clear();
    // The recorder is empty at this point, so finding a value below also shows that the unknown
    // name still leads to a send.
    control.slotColorSpaceChanged("Rec2020", false);
    EXPECT_EQ(rec.value("ColorSpace", "set00"), "1.00000000000000");
}

// publishPort() repeats the current values of a single port although nothing has changed, where
// update() would send nothing. An unknown port name gives neither values nor a render request.
TEST(NorvaColorTemperatureControl, PublishPortSendsOnePort)
{
    NorvaColorTemperatureControl control;
    control.slotColorTemperatureValueChanged(5600, false);
    Recorder rec(control);
    control.publishPort("Nothing");
    EXPECT_TRUE(rec.sent.empty());
    EXPECT_EQ(rec.renders.count(), 0);
    control.publishPort("CCT");
    ASSERT_EQ(rec.sent.size(), 2u);
    EXPECT_EQ(rec.sent[0].parameter, "correlatedColorTemperature");
    EXPECT_EQ(rec.sent[0].value, "5600.00");
    EXPECT_EQ(rec.sent[1].parameter, "gmtint");
    EXPECT_EQ(rec.renders.count(), 1);
    rec.clear();
    control.publishPort("ColorBalance");
    EXPECT_EQ(rec.sent.size(), 6u);
    rec.clear();
    control.publishPort("ColorMatrix");
    EXPECT_EQ(rec.sent.size(), 9u);
    EXPECT_EQ(rec.sent[0].port, "ColorMatrix");
    // clear() empties this spy too, so the check covers the ColorMatrix call alone.
    EXPECT_EQ(rec.settings.count(), 0);
}

// qInstallMessageHandler() takes a plain function pointer, which cannot carry any state; the
// former handler and the collected texts therefore live outside the test.
QtMessageHandler previousHandler = nullptr;
QStringList& warnings()
{
    static QStringList list;
    return list;
}
// Keeps the warnings and passes each message on to the former handler, so that the usual output is
// not swallowed.
void collectWarnings(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtWarningMsg)
        warnings() << message;
    previousHandler(type, context, message);
}

// For "R52 2010" at 2000 a tint of 1.0 cannot be worked into the gains. The control then sends the
// gains without tint and logs a warning instead of failing.
TEST(NorvaColorTemperatureControl, UnappliableTintSendsTheUntintedGainsWithAWarning)
{
    NorvaColorTemperatureControl control;
    control.slotVersionChanged("R52 2010", false);
    warnings().clear();
    previousHandler = qInstallMessageHandler(collectWarnings);
    Recorder rec(control);
    control.slotColorTemperatureValueChanged(2000, false);
    control.slotTintValueChanged(1.0, false);
    // Put back before the checks: a failing ASSERT leaves the test at once and would otherwise
    // leave the collecting handler installed for later tests.
    qInstallMessageHandler(previousHandler);
    EXPECT_EQ(rec.value("ColorBalance", "red"), "1.00000000000000");
    EXPECT_EQ(rec.value("ColorBalance", "green"), t14(1.69098504458479));
    EXPECT_EQ(rec.value("ColorBalance", "blue"), t14(4.18890592551373));
    ASSERT_FALSE(warnings().isEmpty());
    EXPECT_TRUE(warnings().last().contains("Tint is not implemented for slope")) << warnings().last().toStdString();
}

// With a window the settings pass through its widgets: texts are accepted as numbers, "-15" slider
// steps become a tint of -1.5, and blanks around the data set name are dropped.
TEST(NorvaColorTemperatureControl, SettingsRestoreThroughTheWindow)
{
    auto control = freshControl();
    WindowDeleter owner(*control);
    Recorder rec(*control);
    QMap<QString, QVariant> settings{{"colorTemperature", QString("3200")},
                                     {"greenMagentaTint", QString("-15")},
                                     {"datasetVersion", QString(" Norva 25Mar10 ")},
                                     {"colorSpace", QString("P3")}};
    control->setMasterControlSettings(settings);
    EXPECT_EQ(control->colorTemperature(), 3200);
    EXPECT_EQ(control->tint(), -1.5);
    EXPECT_EQ(control->dataSetName(), "Norva 25Mar10");
    EXPECT_EQ(control->colorSpaceName(), "P3");
    const auto stored = control->masterControlSettings();
    EXPECT_EQ(stored.value("colorTemperature").toInt(), 3200);
    EXPECT_EQ(stored.value("greenMagentaTint").toInt(), -15);
    EXPECT_EQ(stored.value("datasetVersion").toString(), "Norva 25Mar10");
    EXPECT_EQ(stored.value("colorSpace").toString(), "P3");
    // The restored data set offers two colour spaces. "P3" is one of them and so survives the
    // refilling of the list.
    EXPECT_EQ(control->window()->colorSpaceList()->count(), 2);
    EXPECT_EQ(rec.value("CCT", "gmtint"), "-1.50");

    // Without "colorTemperature" nothing changes.
    rec.clear();
    control->setMasterControlSettings({{"colorSpace", QString("ITU709")}});
    EXPECT_TRUE(rec.sent.empty());
    EXPECT_EQ(control->colorSpaceName(), "P3");

    // The stored settings of one control give another the same output.
    auto other = freshControl();
    WindowDeleter otherOwner(*other);
    QMap<QString, QVariant> asText;
    // The stored map holds numbers as well as texts; turning each value into text gives the form
    // in which the first restore took them.
    for (auto it = stored.constBegin(); it != stored.constEnd(); ++it)
        asText.insert(it.key(), it.value().toString());
    Recorder otherRec(*other);
    other->setMasterControlSettings(asText);
    // The recorder was cleared after the first restore and the incomplete settings sent nothing,
    // so without this call there would be no value of the first control to compare with.
    control->publishPort("ColorSpace");
    other->publishPort("ColorSpace");
    EXPECT_EQ(otherRec.value("ColorSpace", "set11"), rec.value("ColorSpace", "set11"));
}

// The conversion from slider steps to tint belongs to the window. Without one, "-15" is taken as a
// tint of -15.0, and the absent data set name leaves "Norva 02Jun10" in place.
TEST(NorvaColorTemperatureControl, SettingsWithoutWindowTakeTheValuesAsRead)
{
    NorvaColorTemperatureControl control;
    Recorder rec(control);
    control.setMasterControlSettings({{"colorTemperature", QString("5600")}, {"greenMagentaTint", QString("-15")}});
    EXPECT_EQ(control.colorTemperature(), 5600);
    EXPECT_EQ(control.tint(), -15.0);
    EXPECT_EQ(control.dataSetName(), "Norva 02Jun10");
    EXPECT_EQ(rec.sent.size(), 26u);
    EXPECT_EQ(rec.settings.count(), 1);
}

TEST(NorvaColorTemperatureControl, UnknownDataSetShowsABoxAndKeepsTheValues)
{
    NorvaColorTemperatureControl control;
    control.slotColorTemperatureValueChanged(5600, false);
    QStringList boxes;
    // The box is modal and holds up the slot until it is closed, so the timer has to run before
    // the call. It fires in the box's own event loop, notes the texts and rejects the box;
    // otherwise the test would hang.
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout,
                     [&boxes]()
                     {
                         if (auto* box = qobject_cast<KivoMessageBox*>(QApplication::activeModalWidget()))
                         {
                             boxes << box->title() + "|" + box->textLabel()->text();
                             box->reject();
                         }
                     });
    answer.start(10);
    Recorder rec(control);
    control.slotVersionChanged("Norva 99", false);
    ASSERT_GE(boxes.size(), 1);
    EXPECT_EQ(boxes.first(), "Norva Color Temperature Control|internal error: unknown data set Norva 99");
    // This is the red gain for 5600 in the former data set: after the box is closed the update
    // still sends, with the values it had.
    EXPECT_EQ(rec.value("ColorBalance", "red"), "1.64496170551578");
}

TEST(NorvaColorTemperaturControlMainWindow, NewWindow)
{
    NorvaColorTemperaturControlMainWindow window;
    EXPECT_EQ(window.windowTitle(), "NorvaColorTemperaturControl");
    EXPECT_EQ(window.temperatureSlider()->value(), 2000);
    EXPECT_EQ(window.temperatureField()->value(), 2000);
    EXPECT_EQ(window.tintSlider()->value(), 0);
    EXPECT_EQ(window.colorSpaceList()->count(), 6);
    EXPECT_EQ(window.colorSpaceList()->currentText(), "ITU709");
    EXPECT_EQ(window.dataSetList()->currentText(), "Norva 31Oct10");
    EXPECT_TRUE(window.dataSetList()->isHidden());
    // The field accepts more than the slider; TemperatureSliderAndField shows what becomes of a
    // value between the two limits.
    EXPECT_EQ(window.temperatureField()->maximum(), 11500);
    EXPECT_EQ(window.temperatureSlider()->maximum(), 10000);
    EXPECT_EQ(window.dataSetList()->styleSheet(), comboBoxStyle);
}

// The 32 stops run from 0.00 to 1.00, and the positions checked fit even steps of 1/31 cut to two
// decimals: stop 1 is 0.03 and stop 11 is 0.35. The blanks are part of the expected text.
TEST(NorvaColorTemperaturControlMainWindow, RainbowStops)
{
    NorvaColorTemperaturControlMainWindow window;
    const QString style = window.createRainbowSliderStyle();
    EXPECT_TRUE(style.startsWith("QFrame ,  QSlider::groove:horizontal { background: qlineargradient(x1:0, y1:0, "
                                 "x2:1, y2:0 , stop:0.00 #990000, stop:0.03 "));
    EXPECT_TRUE(style.contains(", stop:0.35 #bdb200, "));
    EXPECT_TRUE(style.endsWith(", stop:1.00 #ffffff ); }"));
    EXPECT_EQ(style.count("stop:"), 32);
    EXPECT_EQ(window.createTintSliderStyle(),
              "QFrame ,  QSlider::groove:horizontal { background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0.0 "
              "#ca1f7b, stop:0.5 #cacaca, stop:1 #00ff00); }");
}

TEST(NorvaColorTemperaturControlMainWindow, TemperatureSliderAndField)
{
    NorvaColorTemperaturControlMainWindow window;
    QSignalSpy reported(&window, &NorvaColorTemperaturControlMainWindow::colorTemperatureValueChanged);
    window.temperatureSlider()->setValue(6500);
    EXPECT_EQ(window.temperatureField()->value(), 6500);
    // Slider and field set each other, yet one change may be reported only once.
    ASSERT_EQ(reported.count(), 1);
    EXPECT_EQ(reported.first().at(0).toInt(), 6500);
    EXPECT_EQ(reported.first().at(1).toBool(), true);

    // Above the slider's range: the slider clamps and the field shows what is in use.
    reported.clear();
    window.temperatureField()->setValue(10800);
    EXPECT_EQ(window.temperatureSlider()->value(), 10000);
    EXPECT_EQ(window.temperatureField()->value(), 10000);
    ASSERT_EQ(reported.count(), 1);
    EXPECT_EQ(reported.first().at(0).toInt(), 10000);
    reported.clear();
    // The slider already stands at 10000, so nothing is reported this time, but the field still
    // has to return from 10800 to 10000.
    window.temperatureField()->setValue(10800);
    EXPECT_EQ(reported.count(), 0);
    EXPECT_EQ(window.temperatureField()->value(), 10000);
}

// One slider step is a tint of 0.1: step -15 shows as -1.5, and 0.3 in the field moves the slider
// to 3.
TEST(NorvaColorTemperaturControlMainWindow, TintSliderAndField)
{
    NorvaColorTemperaturControlMainWindow window;
    QSignalSpy reported(&window, &NorvaColorTemperaturControlMainWindow::tintValueChanged);
    window.tintSlider()->setValue(-15);
    EXPECT_EQ(window.tintField()->value(), -1.5);
    ASSERT_EQ(reported.count(), 1);
    EXPECT_EQ(reported.first().at(0).toDouble(), -1.5);
    reported.clear();
    window.tintField()->setValue(0.3);
    EXPECT_EQ(window.tintSlider()->value(), 3);
    ASSERT_EQ(reported.count(), 1);
    // 0.3 has no exact binary form, so a few units in the last place are allowed; -1.5 above is
    // exact and compared directly.
    EXPECT_DOUBLE_EQ(reported.first().at(0).toDouble(), 0.3);
}

// Changing the data set refills the list. A selection the new list lacks falls back to "ITU709",
// as "Film" does here, while one it has is kept, as "P3" is below.
TEST(NorvaColorTemperaturControlMainWindow, ColourSpaceListFollowsTheDataSet)
{
    NorvaColorTemperaturControlMainWindow window;
    window.colorSpaceList()->setCurrentText("Film");
    QSignalSpy reported(&window, &NorvaColorTemperaturControlMainWindow::colorSpaceChanged);
    window.adjustForColorProcessing("Norva 02Jun10");
    EXPECT_EQ(window.colorSpaceList()->count(), 2);
    EXPECT_EQ(window.colorSpaceList()->itemText(0), "ITU709");
    EXPECT_EQ(window.colorSpaceList()->itemText(1), "P3");
    EXPECT_EQ(window.colorSpaceList()->currentText(), "ITU709");
    ASSERT_GE(reported.count(), 1);
    EXPECT_EQ(reported.last().at(0).toString(), "ITU709");
    // The clearing went through the list's own notification: an empty name came first.
    EXPECT_EQ(reported.first().at(0).toString(), "");

    window.colorSpaceList()->setCurrentText("P3");
    window.adjustForColorProcessing("Norva 31Oct10");
    EXPECT_EQ(window.colorSpaceList()->count(), 6);
    EXPECT_EQ(window.colorSpaceList()->currentText(), "P3");
}
} // namespace
