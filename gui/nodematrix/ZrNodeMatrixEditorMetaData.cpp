// Metadata inspection: the camera header of the viewed image as a navigable document.
#include "gui/nodematrix/ZrNodeMatrixEditor.h"

#include "gui/nodematrix/ZrMetaDataDialog.h"
#include "gui/nodematrix/ZrMetaDataDocument.h"
#include "gui/nodematrix/ZrMetaDataExcerpt.h"
#include "gui/nodematrix/ZrNode.h"
#include "gui/nodematrix/ZrNodeMatrixGraphicsScene.h"
#include "gui/nodematrix/ZrNodeMatrixParameterCommInterface.h"
#include "gui/nodematrix/ZrNodeMatrixParameterWidget.h"
#include "gui/nodematrix/ZrNodeMatrixSecondaryViewTable.h"

#include <QScrollBar>
#include <QTextBrowser>
#include <QUrl>

namespace Zr
{
// Creates the dialog and the excerpt window as children of the editor. The dialog's browser is
// wired here once and keeps its settings across later setHtml calls.
void ZrNodeMatrixEditor::createMetaDataWidgets()
{
    m_metaDataDialog = new Zr::ZrMetaDataDialog(QStringLiteral("ZrMetaDataDisplay"), this);
    m_metaDataExcerpt = new Zr::ZrMetaDataExcerpt(QStringLiteral("ZrMetaDataExcerpt"), this);
    m_metaDataDialog->setTitle(QStringLiteral("KivoRaw Live meta data excerpt"));
    if (QTextBrowser* browser = m_metaDataDialog->browser())
    {
        // Header texts come from image files: the browser never leaves the document.
        browser->setOpenExternalLinks(false);
        // With link opening off, QTextBrowser only emits anchorClicked and does not move, so the
        // lambda below has to do the jump inside the document itself.
        browser->setOpenLinks(false);
        connect(browser, &QTextBrowser::anchorClicked, browser,
                [browser](const QUrl& url)
                {
                    // Only a bare fragment passes: "#lens" scrolls to that anchor, while
                    // "other.html#lens" has a path and "http:" links have a scheme, so both are
                    // ignored.
                    if (url.scheme().isEmpty() && url.path().isEmpty() && url.hasFragment())
                        browser->scrollToAnchor(url.fragment());
                });
    }
}

QTextBrowser* ZrNodeMatrixEditor::metaDataDisplay() const
{
    return m_metaDataDialog ? m_metaDataDialog->browser() : nullptr;
}

void ZrNodeMatrixEditor::clearMetaData()
{
    if (QTextBrowser* browser = metaDataDisplay())
        browser->clear();
}

// Takes one delivery of metadata. A delivery that is empty, or that names a node or output port
// the scene does not know, leaves the display as it is.
void ZrNodeMatrixEditor::slotMetaDataReady(QString nodeName, QString portName, MetaDataMap metaData)
{
    if (metaData.size() == 0)
        return;
    Zr::ZrNode* node = m_scene->node(nodeName);
    if (!node || !node->outputPort(portName, Zr::NormalPort))
        return;
    if (metaData.count("KivoFileHeaderV3") == 1)
        generateMetaData(node, portName, metaData);
    // Clears only the browser's text. m_lastMetaData survives, so slotShowMetaData can still fill
    // the dialog from it.
    if (!node->selectedForViewing() && !m_permanentViewerNode)
        clearMetaData();
}

// Builds the whole document before touching any display: a missing header or a thrown ErrorValue
// returns early, with the previous text and m_lastMetaData intact.
void ZrNodeMatrixEditor::generateMetaData(const Zr::ZrNode* node, const QString&, const MetaDataMap& metaData)
{
    Zr::ZrMetaDataDocument document;
    try
    {
        const QString whiteBalance = Zr::ZrMetaDataInspection::whiteBalanceText(metaData);
        const Kivo::KivoFileHeaderV3* header = Zr::ZrMetaDataInspection::header(metaData);
        if (!header)
            return;
        QMap<QString, QVariant> rawSettings;
        // Only a KivoRawSDK node with a panel adds its current control settings to the document;
        // for other nodes build gets a null pointer instead of an empty map.
        const bool rawDevelopment = node && node->nodeType() == QLatin1String("KivoRawSDK") && node->parameterWidget();
        if (rawDevelopment)
        {
            for (Zr::ZrNodeMatrixParameterCommInterface* control : node->parameterWidget()->childWidgets())
            {
                if (control)
                    rawSettings.insert(control->parameterName(), control->currentSetting());
            }
        }
        document = Zr::ZrMetaDataInspection::build(*header, whiteBalance, rawDevelopment ? &rawSettings : nullptr);
    }
    catch (const ErrorValue& error)
    {
        showMessage(KivoMessageBox::Critical, QStringLiteral("ZrNodeMatrixEditor"),
                    QStringLiteral("KivoFileHeaderV3: ") + QString::fromStdString(error.getMsg()), QString());
        return;
    }

    m_lastMetaData = document.html;
    if (QTextBrowser* browser = metaDataDisplay())
    {
        // setHtml puts the view back to the top, so the scroll position is saved around it. If the
        // new text is shorter, the scroll bars clamp the old value to their range.
        const int vertical = browser->verticalScrollBar()->value();
        const int horizontal = browser->horizontalScrollBar()->value();
        browser->setHtml(m_lastMetaData);
        browser->verticalScrollBar()->setValue(vertical);
        browser->horizontalScrollBar()->setValue(horizontal);
    }
    // m_nodeExport is held by its interface type, so it must be cast across to QObject before
    // qobject_cast can test for the table.
    QObject* exportObject = m_nodeExport ? dynamic_cast<QObject*>(m_nodeExport) : nullptr;
    if (auto* table = qobject_cast<Zr::ZrNodeMatrixSecondaryViewTable*>(exportObject))
        table->setMetaData(document.timeCode, document.comparison, document.clip);
    if (m_metaDataExcerpt && m_metaDataExcerpt->isVisible())
        m_metaDataExcerpt->setMetaData(document.timeCode, document.comparison, document.clip);
}

void ZrNodeMatrixEditor::slotShowMetaData()
{
    if (!m_metaDataDialog || m_metaDataDialog->isVisible() || m_lastMetaData.isEmpty())
        return;
    m_metaDataDialog->readSettings();
    // The browser may have been emptied by clearMetaData since the last delivery, so the text is
    // set again before the dialog appears.
    if (QTextBrowser* browser = metaDataDisplay())
        browser->setHtml(m_lastMetaData);
    m_metaDataDialog->show();
}
} // namespace Zr
