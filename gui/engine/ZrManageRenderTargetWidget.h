#ifndef GUI_ENGINE_ZRMANAGERENDERTARGETWIDGET_H
#define GUI_ENGINE_ZRMANAGERENDERTARGETWIDGET_H

#include "foundation/MetaData/MetaDataMap.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

class QComboBox;
class QLineEdit;
class QSpinBox;
class TiXmlElement;
class ZrRenderTargetPreview;

// The editor of one render target ("target" element): per port its directory, file name, digits,
// format and start number, written into the port element as soon as a control changes.
class ZrManageRenderTargetWidget : public QWidget
{
    Q_OBJECT

public:
    // One port of the target; the controls belong to their Qt parents, the record points to them.
    struct Setting
    {
        QString type;
        QString id;
        QLineEdit* directoryEdit = nullptr;
        QLineEdit* fileNameEdit = nullptr;
        // Image ports only.
        QComboBox* formatChoice = nullptr;
        TiXmlElement* port = nullptr;
        // Image ports only.
        QSpinBox* startFrameBox = nullptr;
        // Image ports only.
        QSpinBox* digitsBox = nullptr;
        // Image ports only.
        QComboBox* fileVariables = nullptr;
        QComboBox* directoryVariables = nullptr;
    };

    ZrManageRenderTargetWidget(TiXmlElement* target, const QString& globalDirectory, const QStringList& inputFiles,
                               const MetaDataMap& metaData, QWidget* parent = nullptr,
                               Qt::WindowFlags flags = Qt::WindowFlags());
    ~ZrManageRenderTargetWidget() override;

    // Null when no port has the id.
    Setting* findSetting(const QString& portId) const;
    const QList<Setting*>& settings() const { return m_settings; }
    ZrRenderTargetPreview* previewWindow() const { return m_preview; }
    const QString& globalOutputDirectory() const { return m_globalDirectory; }

    static QString encodePathVariables(const QString& directory, const QString& globalDirectory);
    static QString alignDigits(const QString& fileName, int& digits);
    static QString changeDigits(const QString& fileName, int digits);

public slots:
    void setGlobalOutputDirectory(QString directory);

private slots:
    void applyDirToAll(QString portId);
    void applyFormatToAll(QString portId);
    void changeOutputDirectory(QString portId);
    void clearOutputDirectory(QString portId);
    void settingChanged(QString portId);
    void directoryEditingFinished(QString portId);
    void changeDigits(QString portId);
    void insertFilenameVariable(QString portId);
    void insertDirectoryVariable(QString portId);
    void changeStartFrame(QString portId);
    void displayPreview(QString portId);

private:
    void buildPort(TiXmlElement* port, bool manyPorts, bool last);
    // The value controls of a port, connected once every initial value is set.
    void connectControls(Setting& setting);
    void updateXml(Setting& setting);
    void updatePreview(Setting& setting);

    TiXmlElement* m_target;
    QList<Setting*> m_settings;
    QString m_globalDirectory;
    ZrRenderTargetPreview* m_preview;
    QStringList m_inputFiles;
    MetaDataMap m_metaData;
};

#endif
