/*
 * Turns a temperature, a tint, a data-set name and a colour-space name into white-balance gains
 * and two matrices, and emits them as text for the slaved node parameters. Inputs come from the
 * window's signals or from stored settings and land in members; update() compares them with the
 * m_last copies, lets updateValues() compute the results and emits them port by port.
 * publishPort() runs the same computation without that comparison and serves a single port. The
 * colour-space matrix can be derived from the temperature matrix, so the temperature matrix has to
 * be computed first.
 */
#include "plugins/colortemperature/NorvaColorTemperatureControl.h"

#include "gui/toolkit/KivoMessageBox.h"
#include "plugins/colortemperature/NorvaColorTemperaturControlMainWindow.h"
#include "plugins/colortemperature/NorvaColorTemperatureData.h"

#include <QComboBox>
#include <QDebug>
#include <QSignalBlocker>
#include <QSlider>

#include <cstring>

const QString Xml_ColorTemperature = QStringLiteral("colorTemperature");
const QString Xml_GreenMagentaTint = QStringLiteral("greenMagentaTint");
const QString Xml_Dataset = QStringLiteral("datasetVersion");
const QString Xml_ColorSpace = QStringLiteral("colorSpace");

namespace Zr
{
namespace
{
const char* const TypeName = "NorvaColorTemperatureControl";
// Has to name the set whose address the constructor hands to the calculator; getDataSet() maps
// this text to the same object.
const char* const FreshDataSet = "Norva 02Jun10";
// Row by row, the first digit being the row and the second the column. sendMatrix() indexes this
// list by position, so a changed order would send elements to the wrong parameters.
const QStringList matrixParameters{"set00", "set01", "set02", "set10", "set11", "set12", "set20", "set21", "set22"};

// Gains and matrix elements travel with 14 decimals, temperature and tint with 2; always with a point.
QVariant text14(double value)
{
    return QVariant(QString::number(value, 'f', 14));
}

// A temperature of 5600 becomes "5600.00".
QVariant text2(double value)
{
    return QVariant(QString::number(value, 'f', 2));
}

void copyMatrix(double target[3][3], const double source[3][3])
{
    // Array parameters are pointers here, so sizeof(target) would give the size of a pointer; the
    // nine doubles are counted out instead.
    std::memcpy(target, source, sizeof(double) * 9);
}
} // namespace

// The m_last names start equal to the current ones, and temperature and tint start at 0 on both
// sides, so update() sends nothing until an input really differs.
NorvaColorTemperatureControl::NorvaColorTemperatureControl()
    : QObject(nullptr), m_dataSetName(QString::fromLatin1(FreshDataSet)), m_lastDataSetName(m_dataSetName),
      m_colorSpaceName(QStringLiteral("ITU709")), m_lastColorSpaceName(m_colorSpaceName)
{
    m_calculator.useDataset(&NorvaColorTemperatureData_02Jun10);
}

NorvaColorTemperatureControl::~NorvaColorTemperatureControl()
{
    qDebug().noquote().nospace() << "~" << metaObject()->className() << "plugin: " << masterControlTypeName();
}

// The control is created without a QObject parent and its pointer is not kept here, so its
// lifetime is up to the caller.
ZrNodeMatrixMasterControlInterface* NorvaColorTemperatureControl::newMasterControl()
{
    auto* control = new NorvaColorTemperatureControl();
    control->createMasterControlGui();
    return control;
}

QString NorvaColorTemperatureControl::masterControlTypeName() const
{
    return QString::fromLatin1(TypeName);
}

// The keys are the port names that update() sends to and publishPort() tests for, so they have to
// change together. ColorMatrix and ColorSpace accept the same node types; only the port decides
// which of the two matrices a node receives.
QMap<QString, ZrNodeMatrixPortConstraint> NorvaColorTemperatureControl::masterControlMasterPorts() const
{
    const QSet<QString> matrixTypes{"ColorMatrix", "ColorMatrixAdaptive", "ColorMatrixAdaptiveGainOffs"};
    QMap<QString, ZrNodeMatrixPortConstraint> ports;
    ports.insert("CCT", ZrNodeMatrixPortConstraint(QSet<QString>{"KivoRawSDK"}, 100));
    ports.insert("ColorBalance",
                 ZrNodeMatrixPortConstraint(QSet<QString>{"ColorBalance", "BayerColorBalance", "debayering"}, 100));
    ports.insert("ColorMatrix", ZrNodeMatrixPortConstraint(matrixTypes, 100));
    ports.insert("ColorSpace", ZrNodeMatrixPortConstraint(matrixTypes, 100));
    return ports;
}

// A map without a temperature is ignored as a whole, which covers the empty map
// masterControlSettings() returns when there is no window. With a window the values go through its
// widgets; without one they go straight into the members and a single update().
void NorvaColorTemperatureControl::setMasterControlSettings(const QMap<QString, QVariant>& settings)
{
    if (!settings.contains(Xml_ColorTemperature))
        return;
    const int temperature = settings.value(Xml_ColorTemperature).toInt();
    // A missing tint key reads as 0, since an invalid QVariant converts to 0.
    const double tint = settings.value(Xml_GreenMagentaTint).toDouble();
    const QString dataSet = settings.value(Xml_Dataset).toString().trimmed();
    const QString colorSpace = settings.value(Xml_ColorSpace).toString().trimmed();
    if (m_window)
    {
        // The sliders report their new positions through the window's signals.
        m_window->temperatureSlider()->setValue(temperature);
        // The slider holds whole steps. masterControlSettings() stores the slider position, so the
        // cast loses nothing from settings written there.
        m_window->tintSlider()->setValue(static_cast<int>(tint));
        const int dataSetIndex = m_window->dataSetList()->findText(dataSet, Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (dataSetIndex >= 0)
            m_window->dataSetList()->setCurrentIndex(dataSetIndex);
        // Uses the list's current text rather than the stored name, so the window follows the set
        // really selected when findText() returned -1. The colour space is looked up after this
        // adjustment.
        m_window->adjustForColorProcessing(m_window->dataSetList()->currentText());
        const int spaceIndex =
            m_window->colorSpaceList()->findText(colorSpace, Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (spaceIndex >= 0)
            m_window->colorSpaceList()->setCurrentIndex(spaceIndex);
        // Direct calls bring in the stored names even if the lists lack them or were already on
        // the right entry and gave no signal. If the signals have delivered the same values,
        // update() finds no difference and sends nothing twice.
        slotVersionChanged(dataSet, true);
        slotColorSpaceChanged(colorSpace, true);
        return;
    }
    m_colorTemperature = temperature;
    m_tint = tint;
    // Unlike the tint, a missing name leaves the present one in force.
    if (settings.contains(Xml_Dataset))
        m_dataSetName = dataSet;
    if (settings.contains(Xml_ColorSpace))
        m_colorSpaceName = colorSpace;
    update(true);
}

// Reads the widgets, not the members, so without a window there is nothing to report and the map
// stays empty.
QMap<QString, QVariant> NorvaColorTemperatureControl::masterControlSettings() const
{
    QMap<QString, QVariant> settings;
    if (!m_window)
        return settings;
    settings.insert(Xml_ColorTemperature, QVariant(m_window->temperatureSlider()->value()));
    settings.insert(Xml_GreenMagentaTint, QVariant(m_window->tintSlider()->value()));
    settings.insert(Xml_Dataset, QVariant(m_window->dataSetList()->currentText()));
    settings.insert(Xml_ColorSpace, QVariant(m_window->colorSpaceList()->currentText()));
    return settings;
}

QWidget* NorvaColorTemperatureControl::masterControlGui() const
{
    return m_window;
}

// Serves one port with current values. It always recomputes, because update() would return early
// when no input has changed and the port would get nothing. ColorBalance has to match in full, the
// other names by prefix; an unknown name ends without a render request.
void NorvaColorTemperatureControl::publishPort(const QString& portName)
{
    updateValues();
    if (portName == QLatin1String("ColorBalance"))
    {
        sendGains(portName);
    }
    else if (portName.startsWith(QLatin1String("ColorMatrix")))
    {
        sendMatrix(portName, m_cctMatrix);
    }
    else if (portName.startsWith(QLatin1String("CCT")))
    {
        sendTemperatureAndTint(portName);
        qDebug().noquote() << "STRINGS CCT " + text2(m_colorTemperature).toString() + " TINT " +
                                  text2(m_tint).toString();
    }
    else if (portName.startsWith(QLatin1String("ColorSpace")))
    {
        sendMatrix(portName, m_colorSpaceMatrix);
    }
    else
    {
        return;
    }
    emit renderCurrentImage();
}

// These names must agree with the ones sendGains(), sendMatrix() and sendTemperatureAndTint()
// emit, or a value would reach no parameter. The ColorMatrix prefix also covers the adaptive node
// types listed in masterControlMasterPorts().
QStringList NorvaColorTemperatureControl::slavedParameters(const QString& nodeType, const QString& unused) const
{
    Q_UNUSED(unused);
    if (nodeType == QLatin1String("ColorBalance") || nodeType == QLatin1String("BayerColorBalance"))
        return {"red", "green", "blue"};
    if (nodeType == QLatin1String("debayering"))
        return {"setColorBalanceRed", "setColorBalanceGreen", "setColorBalanceBlue"};
    if (nodeType.startsWith(QLatin1String("ColorMatrix")))
        return matrixParameters;
    if (nodeType.startsWith(QLatin1String("KivoRawSDK")))
        return {"correlatedColorTemperature", "gmtint"};
    return {};
}

boost::any NorvaColorTemperatureControl::translateValue(const std::string&, const std::string&, const std::string&,
                                                        const std::string&)
{
    throw ErrorValue("internal error: NorvaColorTemperatureControl::translateValue() should never be called !!");
}

std::string NorvaColorTemperatureControl::nodeMessage(const std::string&, const std::string&)
{
    // Values reach the slaves through their panels; the engine binds nothing.
    return std::string();
}

void NorvaColorTemperatureControl::createMasterControlGui()
{
    if (m_window)
    {
        KivoMessageBox::critical(
            nullptr, QStringLiteral("Internal Error"),
            QStringLiteral(
                "NorvaColorTemperatureControl::createMasterControlGui() called but GuiWidget alread exists"));
        return;
    }
    m_window = new NorvaColorTemperaturControlMainWindow();
    // The window's data-set list starts on the set a fresh control computes with, so that its stored
    // settings give back the same output.
    {
        // Without the blocker the list's change signal could reach the window's own handlers while
        // the control is not connected yet.
        const QSignalBlocker blocker(m_window->dataSetList());
        m_window->dataSetList()->setCurrentText(QString::fromLatin1(FreshDataSet));
    }
    connect(m_window, &NorvaColorTemperaturControlMainWindow::colorTemperatureValueChanged, this,
            &NorvaColorTemperatureControl::slotColorTemperatureValueChanged);
    connect(m_window, &NorvaColorTemperaturControlMainWindow::tintValueChanged, this,
            &NorvaColorTemperatureControl::slotTintValueChanged);
    connect(m_window, &NorvaColorTemperaturControlMainWindow::versionChanged, this,
            &NorvaColorTemperatureControl::slotVersionChanged);
    connect(m_window, &NorvaColorTemperaturControlMainWindow::colorSpaceChanged, this,
            &NorvaColorTemperatureControl::slotColorSpaceChanged);
    // The slider positions are taken over without computing or sending. The m_last values stay as
    // they were, so the next update() sees a difference unless both sliders stand at 0.
    m_colorTemperature = m_window->temperatureSlider()->value();
    m_tint = m_window->tintSlider()->value();
}

// Names are compared in full and with case, so "R52" never picks the "R52 2010" set.
const NorvaColorTemperatureData* NorvaColorTemperatureControl::getDataSet(const QString& name) const
{
    if (name == QLatin1String("Norva 31Oct10"))
        return &NorvaColorTemperatureData_31Oct10;
    if (name == QLatin1String("Norva 02Jun10"))
        return &NorvaColorTemperatureData_02Jun10;
    if (name == QLatin1String("Norva 25Mar10"))
        return &NorvaColorTemperatureData_25Mar10;
    if (name == QLatin1String("Norva Orel3"))
        return &NorvaColorTemperatureData_Orel3;
    if (name == QLatin1String("R52"))
        return &NorvaColorTemperatureData_R52;
    if (name == QLatin1String("R52 2010"))
        return &NorvaColorTemperatureData_R52_2010;
    // The null that follows may be passed on to useDataset(), which accepts it.
    KivoMessageBox::critical(nullptr, QStringLiteral("Norva Color Temperature Control"),
                             QString::asprintf("internal error: unknown data set %s", name.toUtf8().constData()));
    return nullptr;
}

// Fills m_colorSpaceMatrix by one of two schemes, chosen by m_dataSetName. For "Norva 31Oct10" a
// fixed matrix is copied by name; for the other sets the result comes from m_cctMatrix, which
// therefore has to be up to date for the current temperature.
void NorvaColorTemperatureControl::setColorSpaceMatrix(const QString& colorSpace)
{
    if (m_dataSetName == QLatin1String("Norva 31Oct10"))
    {
        const double(*named)[3] = nullptr;
        if (colorSpace == QLatin1String("ITU709"))
            named = V3_CameraColorControl_Itu709Matrix;
        else if (colorSpace == QLatin1String("ITU709_26Jan11"))
            named = V3_CameraColorControl_Itu709Matrix_26012011;
        else if (colorSpace == QLatin1String("P3"))
            named = V3_CameraColorControl_P3Matrix;
        else if (colorSpace == QLatin1String("P3_26Jan11"))
            named = V3_CameraColorControl_P3Matrix_26012011;
        else if (colorSpace == QLatin1String("Film"))
            named = V3_CameraColorControl_FilmMatrix;
        else if (colorSpace == QLatin1String("-unity-"))
            named = CameraColorControl_UnityMatrix;
        // A name outside the list leaves m_colorSpaceMatrix as it was.
        if (named)
            copyMatrix(m_colorSpaceMatrix, named);
        return;
    }
    if (colorSpace == QLatin1String("P3"))
    {
        for (int i = 0; i < 3; ++i)
        {
            for (int j = 0; j < 3; ++j)
            {
                // Plain matrix product with the temperature matrix on the left: element [0][1] is
                // cct[0][0]*P3[0][1] + cct[0][1]*P3[1][1] + cct[0][2]*P3[2][1]. Swapping the
                // factors would give a different matrix.
                double sum = 0.0;
                for (int k = 0; k < 3; ++k)
                    sum += m_cctMatrix[i][k] * V1_CameraColorControl_P3Matrix[k][j];
                m_colorSpaceMatrix[i][j] = sum;
            }
        }
        return;
    }
    // For these sets, colour spaces other than P3 get the temperature matrix unchanged, so both
    // matrix ports then carry the same numbers.
    copyMatrix(m_colorSpaceMatrix, m_cctMatrix);
}

void NorvaColorTemperatureControl::updateValues()
{
    // Looked up by name on every run, because setMasterControlSettings() can change m_dataSetName
    // without going through slotVersionChanged().
    m_calculator.useDataset(getDataSet(m_dataSetName));
    const double kelvin = static_cast<double>(m_colorTemperature);
    const ErrorValue gains = m_calculator.calcGainFactors(m_gains, kelvin, m_tint);
    // Without a data set a second attempt has no rows to work on either, so it is made only when
    // one is attached.
    if (gains.isError() && m_calculator.dataSet())
    {
        // Gains of 0 would send a black picture: the untinted gains stand in.
        qWarning().noquote() << QString::fromStdString(gains.getMsg()) << "- sending the gains without tint.";
        m_calculator.calcGainFactors(m_gains, kelvin, 0.0);
    }
    m_calculator.calcMatrix(m_cctMatrix, kelvin);
    // Has to follow calcMatrix(), whose result it may copy or multiply.
    setColorSpaceMatrix(m_colorSpaceName);
    // From here on update() treats these inputs as done, also when publishPort() started the
    // computation.
    m_lastColorTemperature = m_colorTemperature;
    m_lastTint = m_tint;
    m_lastDataSetName = m_dataSetName;
    m_lastColorSpaceName = m_colorSpaceName;
}

// With posting false the slaves and the image are still updated, but no settings update is
// emitted.
void NorvaColorTemperatureControl::update(bool posting)
{
    // Temperature and tint are compared exactly: a slider reporting 5600 again sends nothing,
    // while any change in the tint, however small, sends everything.
    if (m_colorTemperature == m_lastColorTemperature && m_tint == m_lastTint && m_dataSetName == m_lastDataSetName &&
        m_colorSpaceName == m_lastColorSpaceName)
        return;
    updateValues();
    // One run emits 6 gain, 9 matrix, 2 temperature/tint and again 9 matrix values, 26 in all, and
    // asks for a single render after the last, so the image is not requested with half the values
    // in place.
    sendGains(QStringLiteral("ColorBalance"));
    sendMatrix(QStringLiteral("ColorMatrix"), m_cctMatrix);
    sendTemperatureAndTint(QStringLiteral("CCT"));
    sendMatrix(QStringLiteral("ColorSpace"), m_colorSpaceMatrix);
    emit renderCurrentImage();
    if (posting)
        emit masterControlSettingsUpdate(masterControlSettings());
}

// Each gain goes out under two names, since a ColorBalance port accepts both colour-balance nodes
// (red, green, blue) and debayering nodes (setColorBalance...), and the node type is not known
// here.
void NorvaColorTemperatureControl::sendGains(const QString& port)
{
    emit masterControlSettingSlave(port, QStringLiteral("red"), text14(m_gains[0]));
    emit masterControlSettingSlave(port, QStringLiteral("green"), text14(m_gains[1]));
    emit masterControlSettingSlave(port, QStringLiteral("blue"), text14(m_gains[2]));
    emit masterControlSettingSlave(port, QStringLiteral("setColorBalanceRed"), text14(m_gains[0]));
    emit masterControlSettingSlave(port, QStringLiteral("setColorBalanceGreen"), text14(m_gains[1]));
    emit masterControlSettingSlave(port, QStringLiteral("setColorBalanceBlue"), text14(m_gains[2]));
}

void NorvaColorTemperatureControl::sendMatrix(const QString& port, const double matrix[3][3])
{
    // The flat index runs through the rows: i = 5 gives row 5 / 3 = 1, column 5 % 3 = 2, matching
    // the name "set12".
    for (int i = 0; i < 9; ++i)
        emit masterControlSettingSlave(port, matrixParameters.at(i), text14(matrix[i / 3][i % 3]));
}

void NorvaColorTemperatureControl::sendTemperatureAndTint(const QString& port)
{
    emit masterControlSettingSlave(port, QStringLiteral("correlatedColorTemperature"), text2(m_colorTemperature));
    emit masterControlSettingSlave(port, QStringLiteral("gmtint"), text2(m_tint));
}

void NorvaColorTemperatureControl::slotColorTemperatureValueChanged(int value, bool posting)
{
    m_colorTemperature = value;
    update(posting);
}

void NorvaColorTemperatureControl::slotTintValueChanged(double value, bool posting)
{
    m_tint = value;
    update(posting);
}

// The window is adjusted after update() and regardless of its outcome, so it follows the data set
// even when no values had to be sent.
void NorvaColorTemperatureControl::slotVersionChanged(QString value, bool posting)
{
    m_dataSetName = value;
    m_calculator.useDataset(getDataSet(value));
    update(posting);
    if (m_window)
        m_window->adjustForColorProcessing(value);
}

// The name alone counts as a change: going from ITU709 to Film resends everything, even with a
// data set for which both give the same matrix.
void NorvaColorTemperatureControl::slotColorSpaceChanged(QString value, bool posting)
{
    m_colorSpaceName = value;
    update(posting);
}
} // namespace Zr
