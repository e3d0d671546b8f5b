#ifndef PLUGINS_COLORTEMPERATURE_NORVACOLORTEMPERATURECONTROL_H
#define PLUGINS_COLORTEMPERATURE_NORVACOLORTEMPERATURECONTROL_H

#include "ImagePump/DataSourceV2.h"
#include "gui/nodematrix/ZrNodeMatrixMasterControlInterface.h"
#include "plugins/colortemperature/NorvaColorTemperatureCalculator.h"

#include <QObject>
#include <QString>

#include <string>
#include <vector>

class NorvaColorTemperaturControlMainWindow;
class NorvaColorTemperatureData;

// Settings keys.
extern const QString Xml_ColorTemperature;
extern const QString Xml_GreenMagentaTint;
extern const QString Xml_Dataset;
extern const QString Xml_ColorSpace;

namespace Zr
{
// The colour-temperature master control: from a temperature, a tint, a camera data set and a
// colour space it sends white-balance gains, a colour-temperature matrix, a colour-space matrix and
// the temperature/tint pair to the nodes wired to its four master ports. The plug-in's root object
// is a factory; each master-control node holds one control made by newMasterControl.
class NorvaColorTemperatureControl : public QObject, public ZrNodeMatrixMasterControlInterface, public DataSourceV2
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID ZrNodeMatrixMasterControlInterface_iid)
    Q_INTERFACES(Zr::ZrNodeMatrixMasterControlInterface)

public:
    NorvaColorTemperatureControl();
    ~NorvaColorTemperatureControl() override;

    ZrNodeMatrixMasterControlInterface* newMasterControl() override;
    QString masterControlTypeName() const override;
    QMap<QString, ZrNodeMatrixPortConstraint> masterControlMasterPorts() const override;
    void setMasterControlSettings(const QMap<QString, QVariant>& settings) override;
    QMap<QString, QVariant> masterControlSettings() const override;
    // Not owned: the editor puts it into the node's panel, whose widget tree owns it from then on.
    QWidget* masterControlGui() const override;
    void publishPort(const QString& portName) override;
    QStringList slavedParameters(const QString& nodeType, const QString& unused) const override;

    std::vector<std::string> enumerateValues() const { return {}; }
    // Never called while nodeMessage binds nothing; throws.
    boost::any translateValue(const std::string& masterPort, const std::string& nodeType,
                              const std::string& parameterName, const std::string& value) override;
    std::string nodeMessage(const std::string& masterPort, const std::string& nodeType) override;

    void createMasterControlGui();
    // Null, after a message box, for a name outside the table.
    const NorvaColorTemperatureData* getDataSet(const QString& name) const;
    void setColorSpaceMatrix(const QString& colorSpace);
    void updateValues();
    // Computes and sends everything unless no input changed since the last computation.
    void update(bool posting);

    NorvaColorTemperaturControlMainWindow* window() const { return m_window; }
    int colorTemperature() const { return m_colorTemperature; }
    double tint() const { return m_tint; }
    QString dataSetName() const { return m_dataSetName; }
    QString colorSpaceName() const { return m_colorSpaceName; }

signals:
    void masterControlSettingSlave(QString masterControlPort, QString nodeParameter, QVariant value);
    void masterControlSettingsUpdate(QMap<QString, QVariant> settings);
    void renderCurrentImage();

public slots:
    void slotColorTemperatureValueChanged(int value, bool posting);
    void slotTintValueChanged(double value, bool posting);
    void slotVersionChanged(QString value, bool posting);
    void slotColorSpaceChanged(QString value, bool posting);

private:
    void sendGains(const QString& port);
    void sendMatrix(const QString& port, const double matrix[3][3]);
    void sendTemperatureAndTint(const QString& port);

    NorvaColorTemperatureCalculator m_calculator;
    int m_colorTemperature = 0;
    int m_lastColorTemperature = 0;
    double m_gains[3] = {0.0, 0.0, 0.0};
    double m_cctMatrix[3][3] = {};
    double m_tint = 0.0;
    double m_lastTint = 0.0;
    QString m_dataSetName;
    QString m_lastDataSetName;
    QString m_colorSpaceName;
    QString m_lastColorSpaceName;
    double m_colorSpaceMatrix[3][3] = {};
    NorvaColorTemperaturControlMainWindow* m_window = nullptr;
};
} // namespace Zr

#endif
