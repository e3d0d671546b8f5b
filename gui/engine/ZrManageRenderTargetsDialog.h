#ifndef GUI_ENGINE_ZRMANAGERENDERTARGETSDIALOG_H
#define GUI_ENGINE_ZRMANAGERENDERTARGETSDIALOG_H

#include "foundation/MetaData/MetaDataMap.h"
#include "gui/toolkit/KivoGroupDialog.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

class QLabel;
class TiXmlElement;
class ZrManageRenderTargetWidget;

// The modal render-target manager: the global output directory and one block per render target.
// It edits a deep copy of the output section; only Apply writes back into the section given.
class ZrManageRenderTargetsDialog : public KivoGroupDialog
{
    Q_OBJECT

public:
    ZrManageRenderTargetsDialog(TiXmlElement* output, const QString& info, const QStringList& inputFiles,
                                const MetaDataMap& metaData, QWidget* parent = nullptr,
                                Qt::WindowFlags flags = Qt::WindowFlags());
    ~ZrManageRenderTargetsDialog() override;

    // The section handed to the dialog (edited in place by Apply).
    TiXmlElement* xml() const { return m_output; }
    QString globalOutputDirectory() const;
    QLabel* globalDirectoryLabel() const { return m_globalDirectoryLabel; }
    const QList<ZrManageRenderTargetWidget*>& targetWidgets() const { return m_targetWidgets; }

signals:
    void globalOutputDirectoryChanged(QString directory);

public slots:
    void accept() override;
    void changeGlobalOutputDirectory();

private:
    TiXmlElement* m_output;
    std::unique_ptr<TiXmlElement> m_copy;
    QStringList m_inputFiles;
    MetaDataMap m_metaData;
    QLabel* m_globalDirectoryLabel;
    QList<ZrManageRenderTargetWidget*> m_targetWidgets;
};

#endif
