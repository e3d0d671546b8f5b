/*
 * Connects a row of buttons to the image pump, which supplies the graph and output XML, and to the
 * job editor, whose models hold the jobs and their processings. Signals from the editor and its
 * job model keep the current job key and processing id up to date, and output changes are written
 * back to the processing model under that id. Quick render, save and cancel are only passed on as
 * signals for others to handle. Until an image pump is set, the actions that need one do nothing
 * and the queries return empty results.
 */
#include "gui/engine/ZrRenderingPanel.h"

#include "gui/engine/ZrManageRenderTargetsDialog.h"
#include "gui/jobs/ZrJobEditor.h"
#include "gui/jobs/ZrJobEditorDataModel.h"
#include "gui/jobs/ZrProcessingDataModel.h"
#include "gui/toolkit/KivoMessageBox.h"
#include "gui/toolkit/KivoPushButton.h"
#include "gui/toolkit/ZrNodeMatrixImagePumpInterface.h"

#include <tinyxml.h>

#include <QBoxLayout>
#include <QLabel>

namespace Zr
{
namespace
{
const int JobKeyColumn = ZrJobEditorDataModel::KeyColumn;
const int JobProcessingColumn = ZrJobEditorDataModel::ProcessingColumn;
} // namespace

ZrRenderingPanel::ZrRenderingPanel(KivoApplication& application, ZrJobEditor* jobEditor)
    : KivoPanel(application, KivoPanel::eHorizontal, QString()), m_addToQueueButton(nullptr),
      m_manageTargetsButton(nullptr), m_quickRenderButton(nullptr), m_saveImageButton(nullptr), m_saveButton(nullptr),
      m_cancelButton(nullptr), m_imagePump(nullptr), m_jobEditor(jobEditor), m_jobId(0), m_processingId(0)
{
    QBoxLayout* layout = mainLayout();
    layout->addSpacing(5);
    layout->addWidget(new QLabel(tr("Rendering"), this));
    layout->addStretch(5);
    m_manageTargetsButton = addButton(tr("Manage Render Targets..."));
    m_manageTargetsButton->setEnabled(false);
    connect(m_manageTargetsButton, &KivoPushButton::clicked, this, &ZrRenderingPanel::onManageRenderTargets);
    layout->addSpacing(10);
    m_quickRenderButton = addButton(tr("Quick Render..."));
    // The click is connected straight to a signal of the panel, so no slot here does the
    // rendering; Save and Cancel below work the same way.
    connect(m_quickRenderButton, &KivoPushButton::clicked, this, &ZrRenderingPanel::renderToDisk);
    m_addToQueueButton = addButton(tr("Add to Render Queue"));
    connect(m_addToQueueButton, &KivoPushButton::clicked, this, &ZrRenderingPanel::onAddToRenderQueuePressed);
    m_saveButton = addButton(tr("Save"));
    m_saveButton->hide();
    m_saveButton->setEnabled(false);
    connect(m_saveButton, &KivoPushButton::clicked, this, &ZrRenderingPanel::saveUpdate);
    m_cancelButton = addButton(tr("Cancel"));
    m_cancelButton->hide();
    connect(m_cancelButton, &KivoPushButton::clicked, this, &ZrRenderingPanel::cancelUpdate);
    m_saveImageButton = new KivoPushButton(this);
    m_saveImageButton->create(KivoPushButton::BtX24Stretched, QStringLiteral(":/icoProcessingSaveImage"), 0, 0);
    m_saveImageButton->setFixedWidth(44);
    m_saveImageButton->setText(tr("Save Viewer Image"));
    layout->addWidget(m_saveImageButton);
    connect(m_saveImageButton, &KivoPushButton::clicked, this, &ZrRenderingPanel::slotSaveViewerImage);
    layout->addStretch(0);

    if (m_jobEditor)
    {
        // Both models are looked up once, here, so the editor must already have them for their
        // changes to reach the panel.
        if (m_jobEditor->model())
            connect(m_jobEditor->model(), SIGNAL(dataChanged(QModelIndex, QModelIndex)), this,
                    SLOT(jobDataChanged(QModelIndex, QModelIndex)));
        connect(m_jobEditor, SIGNAL(currentJob(QModelIndex)), this, SLOT(jobChanged(QModelIndex)));
        if (m_jobEditor->processingModel())
            connect(m_jobEditor->processingModel(), SIGNAL(dataChanged(QModelIndex, QModelIndex)), this,
                    SLOT(processingChanged(QModelIndex, QModelIndex)));
    }
}

ZrRenderingPanel::~ZrRenderingPanel() = default;

// Appends the button to the main layout, so the order of calls in the constructor is the order on
// screen. The panel is the button's parent and deletes it.
KivoPushButton* ZrRenderingPanel::addButton(const QString& label)
{
    KivoPushButton* button = new KivoPushButton(this);
    button->create(KivoPushButton::BtX24Stretched, QString(), 0, 0);
    button->setLabel(label);
    mainLayout()->addWidget(button);
    return button;
}

// The pump is not owned: the panel keeps the bare pointer and never deletes it, so it must outlive
// its use here or be replaced. Null is accepted and turns the pump's actions off.
void ZrRenderingPanel::setImagePump(ZrNodeMatrixImagePumpInterface* imagePump)
{
    m_imagePump = imagePump;
}

// Switches between the normal buttons and the Save and Cancel pair. Save starts disabled on each
// switch to update mode and becomes enabled at the next change in the processing model, so edits
// made earlier do not count.
void ZrRenderingPanel::updateMode(bool update)
{
    m_saveButton->setVisible(update);
    if (update)
        m_saveButton->setEnabled(false);
    m_cancelButton->setVisible(update);
    m_manageTargetsButton->setVisible(true);
    m_addToQueueButton->setVisible(!update);
    m_quickRenderButton->setVisible(!update);
    m_saveImageButton->setVisible(!update);
}

// Lasts only until the next updateMode(false), which shows the button again.
void ZrRenderingPanel::hideRenderQueue()
{
    m_addToQueueButton->hide();
}

MetaDataMap ZrRenderingPanel::metaData()
{
    if (!m_imagePump)
        return MetaDataMap();
    return m_imagePump->currentImageMetaData();
}

QStringList ZrRenderingPanel::sequences()
{
    QStringList files;
    if (!m_imagePump)
        return files;
    const std::vector<std::string> roots = m_imagePump->currentInputSequences();
    TiXmlElement* graph = m_imagePump->getGraphXmlHandle();
    if (!graph)
        return files;
    // The outer loop runs over the root ids, so the result follows their order and not that of the
    // XML: roots "b", "a" give b's file first even if node a is written earlier. A root with no
    // matching node or no filename adds nothing, so the list can be shorter than the roots.
    for (const std::string& id : roots)
    {
        for (TiXmlElement* node = graph->FirstChildElement("node"); node; node = node->NextSiblingElement("node"))
        {
            const char* nodeId = node->Attribute("id");
            if (!nodeId || id != nodeId)
                continue;
            for (TiXmlElement* param = node->FirstChildElement("param"); param;
                 param = param->NextSiblingElement("param"))
            {
                const char* name = param->Attribute("name");
                const char* value = param->Attribute("value");
                if (name && std::string(name) == "filename" && value)
                {
                    files << QString::fromLatin1(value);
                    // Leaves the parameter loop only, so a node contributes at most its first
                    // filename that has a value.
                    break;
                }
            }
        }
    }
    return files;
}

void ZrRenderingPanel::updateButtons()
{
    ZrProcessingDataModel* model = m_jobEditor ? m_jobEditor->processingModel() : nullptr;
    // A plain text search for the start of a target tag, without parsing the XML. With no editor
    // or no processing model the button is disabled.
    const bool targets = model && model->getIpXml(m_processingId).contains(QStringLiteral("<target"));
    m_manageTargetsButton->setEnabled(targets);
}

void ZrRenderingPanel::slotSaveViewerImage()
{
    if (m_imagePump)
        m_imagePump->saveCurrentImageToDisk();
}

void ZrRenderingPanel::onAddToRenderQueuePressed()
{
    if (m_imagePump)
        m_imagePump->addToRenderQueue();
}

void ZrRenderingPanel::onManageRenderTargets()
{
    if (!m_imagePump)
        return;
    TiXmlElement* output = m_imagePump->getOutputXmlHandle();
    if (!output)
        return;
    const QStringList files = sequences();
    if (files.isEmpty())
        KivoMessageBox::critical(this, QString(), tr("ZrRenderingPanel"),
                                 tr("Failed to derive the current input sequence"));
    ZrManageRenderTargetsDialog dialog(output, QString(), files, metaData(), this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The editor is tested after the dialog because exec() runs its own event loop, in which the
    // editor may be destroyed; the QPointer is then null.
    if (m_jobEditor && m_jobEditor->processingModel())
        m_jobEditor->processingModel()->replaceOutputXml(dialog.xml(), m_processingId);
}

// Writes the directory into the pump's output element and then hands that element to the
// processing model under the current id. Without a pump nothing is kept, not even the member;
// without an output element only the member changes.
void ZrRenderingPanel::setGlobalOutputDirectory(QString dir)
{
    if (!m_imagePump)
        return;
    m_globalOutputDirectory = dir;
    TiXmlElement* output = m_imagePump->getOutputXmlHandle();
    if (!output)
        return;
    TiXmlElement* globalDir = output->FirstChildElement("globaldir");
    // LinkEndChild gives the new element to the output element, which deletes it, so it must not
    // be freed here.
    if (!globalDir)
        globalDir = output->LinkEndChild(new TiXmlElement("globaldir"))->ToElement();
    const std::string text = dir.toLatin1().toStdString();
    TiXmlNode* first = globalDir->FirstChild();
    // An existing text is overwritten in place, since linking another text node would leave the
    // old directory in front of the new one.
    if (first && first->ToText())
        first->SetValue(text);
    else
        globalDir->LinkEndChild(new TiXmlText(text));
    if (m_jobEditor && m_jobEditor->processingModel())
        m_jobEditor->processingModel()->replaceOutputXml(output, m_processingId);
}

// The index may point at any column of the job's row, so key and processing id are read from their
// own columns of that row.
void ZrRenderingPanel::jobChanged(QModelIndex index)
{
    if (!m_jobEditor || !m_jobEditor->model())
        return;
    QAbstractItemModel* jobs = m_jobEditor->model();
    m_jobId = jobs->index(index.row(), JobKeyColumn, index.parent()).data().toInt();
    m_processingId = jobs->index(index.row(), JobProcessingColumn, index.parent()).data().toInt();
    updateButtons();
}

void ZrRenderingPanel::jobDataChanged(QModelIndex topLeft, QModelIndex bottomRight)
{
    Q_UNUSED(topLeft);
    // Only the bottom right cell is examined, so a changed range counts when it ends in the
    // processing column, and its last row decides which job it belongs to. With current job 7, a
    // new processing for job 9 is ignored.
    if (bottomRight.column() != JobProcessingColumn)
        return;
    // Another job's new processing must not become the one whose output section is edited here.
    if (bottomRight.sibling(bottomRight.row(), JobKeyColumn).data().toInt() != m_jobId)
        return;
    m_processingId = bottomRight.data().toInt();
    updateButtons();
}

// Any change in the processing model enables Save, whichever processing it belongs to and even
// while the button is hidden. The targets button is refreshed too, as the edit may have added or
// removed a target.
void ZrRenderingPanel::processingChanged(QModelIndex topLeft, QModelIndex bottomRight)
{
    Q_UNUSED(topLeft);
    Q_UNUSED(bottomRight);
    m_saveButton->setEnabled(true);
    updateButtons();
}
} // namespace Zr
