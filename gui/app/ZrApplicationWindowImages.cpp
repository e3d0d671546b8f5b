// Image and tone-map files for the look workflow, and the three preview buttons that switch the
// viewer between the camera log input, the picture without look and the picture with look.
#include "gui/app/ZrApplicationWindow.h"

#include "gui/app/ZrLookNodes.h"
#include "gui/app/ZrcExposureConfirmationDialog.h"
#include "gui/engine/ZrImagePump.h"
#include "gui/nodematrix/ZrNode.h"
#include "gui/nodematrix/ZrNodeMatrixEditor.h"
#include "gui/nodematrix/ZrNodeMatrixGraphicsScene.h"
#include "gui/nodematrix/ZrNodeMatrixLineEdit.h"
#include "gui/nodematrix/ZrNodeMatrixParameterCommInterface.h"
#include "gui/nodematrix/ZrNodePort.h"
#include "gui/nodematrix/ZrNodeMatrixQtMetaTypes.h"
#include "gui/toolkit/KivoMessageBox.h"
#include "gui/toolkit/KivoOperation.h"
#include "gui/toolkit/KivoPushButton.h"
#include "gui/viewer/KivoView.h"
#include "gui/viewer/KivoViewer.h"
#include "gui/viewer/widget/ZrViewer.h"
#include "lut/ZRlut.h"

#include <QFileDialog>
#include <QSettings>

namespace Zr
{
namespace
{
const char* const fileInputType = "SingleFileIn";
const char* const vexilMode = "Vexil";
const char* const rec709Mode = "Rec709";
const char* const lookMode = "Look";
const char* const loadImageOperation = "Load Image";
const char* const loadToneMapOperation = "Load Tone Map File";
const char* const programBoxTitle = "Kivo Tint Werk";
using ZrLookNodes::cdlType;
using ZrLookNodes::toneMapType;

QString localText(const ErrorValue& error)
{
    return QString::fromLocal8Bit(error.getMsg().c_str());
}
} // namespace

const char* const ZrApplicationWindow::imageFileFilter = "*.dpx  *.tif *.tiff *.kvo *.sgi *.raw";

void ZrApplicationWindow::lightModeButton(const QString& mode)
{
    const struct
    {
        KivoPushButton* button;
        const char* mode;
        const char* active;
        const char* inactive;
    } buttons[] = {{m_btPreviewStart, vexilMode, ":/icoVexilActive", ":/icoVexilInactive"},
                   {m_btPreviewEndNoLook, rec709Mode, ":/icoRec709Active", ":/icoRec709Inactive"},
                   {m_btPreviewEnd, lookMode, ":/icoLookActive", ":/icoLookInactive"}};
    for (const auto& b : buttons)
    {
        if (b.button)
            b.button->setIcon(QString::fromLatin1(mode == QLatin1String(b.mode) ? b.active : b.inactive), 0, 0);
    }
}

ZrNode* ZrApplicationWindow::viewModeNode(const QString& mode) const
{
    ZrNodeMatrixEditor* editor = m_nodeMatrixEditor.data();
    if (mode == QLatin1String(vexilMode))
        return ZrLookNodes::nodes(editor, QString::fromLatin1(fileInputType)).value(0);
    if (mode == QLatin1String(rec709Mode))
        return editor && editor->scene() ? editor->scene()->node(QString::fromLatin1(ZrLookNodes::gammaCurveNoLook))
                                         : nullptr;
    if (mode == QLatin1String(lookMode))
        return ZrLookNodes::nodes(editor, QString::fromLatin1(cdlType)).value(0);
    return nullptr;
}

bool ZrApplicationWindow::viewModeShown() const
{
    return !m_viewModeText.isEmpty() && viewModeNode(m_viewModeText);
}

void ZrApplicationWindow::showViewMode()
{
    ZrNodeMatrixEditor* editor = m_nodeMatrixEditor.data();
    if (!editor || m_viewModeText.isEmpty())
        return;
    ZrNode* node = viewModeNode(m_viewModeText);
    if (!node)
    {
        // Nothing else is viewed, or the next frame would show another node's picture under this
        // mode. A node viewed for good (after Reset) gives way too.
        editor->selectForViewingByName(QString(), false);
        editor->slotDeselectFromViewing();
        if (m_viewer && m_viewer->control())
        {
            const QByteArray mode = m_viewModeText.toLocal8Bit();
            ErrorValue missing =
                m_viewModeText == QLatin1String(rec709Mode)
                    ? ErrorValue("Viewmode %s cannot be shown: the processing has no node named %s.", mode.constData(),
                                 ZrLookNodes::gammaCurveNoLook)
                    : ErrorValue("Viewmode %s cannot be shown: the processing has no %s node.", mode.constData(),
                                 m_viewModeText == QLatin1String(vexilMode) ? fileInputType : cdlType);
            m_viewer->control()->view().setError(missing);
        }
    }
    // Without a frame there is nothing to view yet.
    else if (!m_currentImagePath.isEmpty())
    {
        editor->selectForViewingByName(node->nodeName(), false);
    }
    showViewedModeOnButtons(m_viewer ? m_viewer->nodePort() : nullptr);
}

void ZrApplicationWindow::followNewGraph()
{
    takeCurrentImageFromGraph();
    takeLookTableFromGraph();
    // A stored frame shows with look, as the first loaded image does.
    if (m_viewModeText.isEmpty() && !m_currentImagePath.isEmpty())
        m_viewModeText = QString::fromLatin1(lookMode);
    if (m_viewModeText.isEmpty())
        return;
    showViewMode();
    setLookTitle(true);
}

void ZrApplicationWindow::showViewedModeOnButtons(ZrNodePort* viewed)
{
    const ZrNode* node = viewed ? viewed->node() : nullptr;
    QString mode;
    for (const char* candidate : {vexilMode, rec709Mode, lookMode})
    {
        if (node && node == viewModeNode(QString::fromLatin1(candidate)))
            mode = QString::fromLatin1(candidate);
    }
    lightModeButton(mode);
}

void ZrApplicationWindow::takeCurrentImageFromGraph()
{
    // The engine holds the graph's frame: the file input's field shows no value it is given.
    m_currentImagePath.clear();
    const QList<ZrNode*> inputs = ZrLookNodes::nodes(m_nodeMatrixEditor.data(), QString::fromLatin1(fileInputType));
    if (inputs.size() == 1 && m_imagePump)
        m_currentImagePath =
            m_imagePump
                ->getNodeParameter(inputs.first()->nodeType(), inputs.first()->nodeName(), QStringLiteral("filename"))
                .toString();
}

void ZrApplicationWindow::previewMode(const char* mode)
{
    if (m_currentImagePath.isEmpty())
    {
        lightModeButton(QString::fromLatin1(mode));
        return;
    }
    m_viewModeText = QString::fromLatin1(mode);
    showViewMode();
    setLookTitle(qstrcmp(mode, lookMode) == 0);
}

void ZrApplicationWindow::slotPreviewStartNode()
{
    previewMode(vexilMode);
}

void ZrApplicationWindow::slotPreviewEndNodeNoLook()
{
    previewMode(rec709Mode);
}

void ZrApplicationWindow::slotPreviewEndNode()
{
    previewMode(lookMode);
}

void ZrApplicationWindow::slotLoadImageFile()
{
    const KivoOperation operation(QString::fromLatin1(loadImageOperation));
    QFileDialog dialog(nullptr, QStringLiteral("Select Image file"), QString(), QString::fromLatin1(imageFileFilter));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (!m_lastImageDirectory.isEmpty())
        dialog.setDirectory(m_lastImageDirectory);
    if (dialog.exec() != QDialog::Accepted)
        return;
    m_lastImageDirectory = dialog.directory().absolutePath();
    const QStringList files = dialog.selectedFiles();
    if (files.isEmpty())
        return;
    loadImageFile(files.first());
}

bool ZrApplicationWindow::setImageInputFile(const QString& path, bool render)
{
    ZrNodeMatrixEditor* editor = m_nodeMatrixEditor.data();
    const QList<ZrNode*> inputs = ZrLookNodes::nodes(editor, QString::fromLatin1(fileInputType));
    if (inputs.size() != 1)
        return false;
    // The chosen image is read also where the field ignores the preset.
    if (!ZrLookNodes::setText(editor, inputs.first(), QStringLiteral("filename"), path, render))
        return false;

    m_currentImagePath = path;
    // After a rebuild, or while another picture is viewed, the frame shows in the view mode the
    // title names.
    if (m_viewModeText.isEmpty())
        slotPreviewEndNode();
    else
        showViewMode();
    setLookTitle(true);
    return true;
}

void ZrApplicationWindow::loadImageFile(const QString& path)
{
    if (path.isEmpty())
        return;
    // The exposure answer belongs to the processing the question was asked for.
    const KivoOperation operation(QString::fromLatin1(loadImageOperation));
    ZrNodeMatrixEditor* editor = m_nodeMatrixEditor.data();
    if (ZrLookNodes::nodes(editor, QString::fromLatin1(fileInputType)).isEmpty())
    {
        // Without the job's processing there is no graph at all: the box names that cause.
        const int gone = m_imagePump ? m_imagePump->goneProcessingId() : 0;
        const QString detail = gone != 0 ? QString::fromStdString(ZrImagePump::goneProcessingText(gone)) +
                                               QStringLiteral(" Skipping Load Image.")
                                         : QStringLiteral("No SingleFileIn node found. Skipping Load Image.");
        KivoMessageBox::critical(nullptr, QStringLiteral("ZrApplicationWindow"), QStringLiteral("No image input!"),
                                 detail);
        return;
    }
    if (!setImageInputFile(path, true))
        return;

    // The image is loaded: only the exposure question is left out.
    if (ZrLookNodes::nodes(editor, QString::fromLatin1(toneMapType)).isEmpty())
    {
        KivoMessageBox::critical(
            nullptr, QStringLiteral("ZrApplicationWindow"), QStringLiteral("Ambigious!"),
            QStringLiteral("None or multipe TonMapCurve nodes found. Skipping exposure index confirmation."));
        return;
    }
    const QString toneMapName = QString::fromLatin1(ZrLookNodes::toneMapNoLook);
    ZrNode* toneMap = ZrLookNodes::firstNodeNotNamed(editor, QString::fromLatin1(toneMapType), toneMapName);
    ZrNodeMatrixParameterCommInterface* asa = ZrLookNodes::control(toneMap, QStringLiteral("Asa"));
    const int exposure = asa ? asa->currentSetting().toInt() : 0;

    ZrcExposureConfirmationDialog dialog(this, exposure);
    QSettings settings;
    settings.beginGroup(QString::fromLatin1(applicationWindowName));
    // The point is the dialog's own corner, inside any window manager's frame: storing the frame's
    // corner and placing the dialog's there would open it a frame higher at every use.
    const QPoint stored = settings.value(QStringLiteral("exposure_dialog_position")).toPoint();
    if (stored != QPoint(0, 0))
    {
        dialog.adjustSize();
        dialog.setGeometry(QRect(stored, dialog.size()));
    }
    const int result = dialog.exec();
    // The graph may have changed while the dialog ran: the control is looked up again.
    asa = ZrLookNodes::control(
        ZrLookNodes::firstNodeNotNamed(m_nodeMatrixEditor.data(), QString::fromLatin1(toneMapType), toneMapName),
        QStringLiteral("Asa"));
    // "Yes" on an index that is not in the list selects nothing (0): the index the user confirmed stays.
    const int selected = dialog.getSelectedExposure();
    if (result == QDialog::Accepted && asa && selected > 0)
    {
        asa->preset(selected);
        asa->sendMessage(false);
    }
    settings.setValue(QStringLiteral("exposure_dialog_position"), dialog.geometry().topLeft());
    settings.endGroup();
}

void ZrApplicationWindow::slotLoadToneMapFile()
{
    const KivoOperation operation(QString::fromLatin1(loadToneMapOperation));
    QFileDialog dialog(nullptr, QStringLiteral("Select Tone map lut file"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters(QStringList{QStringLiteral("Lut files (*.lut *.txt)"), QStringLiteral("All files (*)")});
    if (!m_lastLutDirectory.isEmpty())
        dialog.setDirectory(m_lastLutDirectory);
    if (dialog.exec() != QDialog::Accepted)
        return;
    m_lastLutDirectory = dialog.directory().absolutePath();
    const QStringList files = dialog.selectedFiles();
    if (files.isEmpty())
        return;
    loadToneMapFile(files.first());
}

ErrorValue ZrApplicationWindow::loadToneMapFile(const QString& path)
{
    const KivoOperation operation(QString::fromLatin1(loadToneMapOperation));
    const QByteArray localPath = path.toLocal8Bit();
    auto load = [&]() -> ErrorValue
    {
        std::unique_ptr<ZRlut<unsigned short>> read(ZrLookNodes::emptyLookTable());
        const ErrorValue error = ZrLookNodes::readToneMapTable(path, *read);
        const ZRlut<unsigned short>& table = *read;
        if (error.isError())
            return error;

        ZrNodeMatrixEditor* editor = m_nodeMatrixEditor.data();
        if (!editor)
            return ErrorValue("internal error: no ZAV");
        if (ZrLookNodes::nodes(editor, QString::fromLatin1(toneMapType)).isEmpty())
            return ErrorValue("internal error: No TonMapCurve nodes found.");
        ZrNode* toneMap = ZrLookNodes::firstNodeNotNamed(editor, QString::fromLatin1(toneMapType),
                                                         QString::fromLatin1(ZrLookNodes::toneMapNoLook));
        if (!toneMap)
            return ErrorValue("internal error: None or multipe TonMapCurve nodes found.");
        if (!toneMap->parameterWidget())
            return ErrorValue("internal error: ToneMapCurve node has no parameter widget");
        // Named in "lookLut", a copy the node reads gives the stored processing the table. Without
        // one nothing is touched: the row would say "Look" with no table.
        QString copy;
        const ErrorValue kept = keepToneMapTable(table, copy);
        if (kept.isError())
            return ErrorValue(kept).propagate("The tone-map table of '%s' cannot be kept for the processing, so "
                                              "it was not loaded. Nothing was changed.",
                                              localPath.constData());
        return showToneMapTable(toneMap, table, copy);
    };
    const ErrorValue error = load();
    if (error.isError())
        KivoMessageBox::critical(nullptr, QString::fromLatin1(programBoxTitle), QStringLiteral("Error !"),
                                 localText(error));
    return error;
}

ErrorValue ZrApplicationWindow::showToneMapTable(ZrNode* toneMap, const ZRlut<unsigned short>& table,
                                                 const QString& copy)
{
    ZrNodeMatrixEditor* editor = m_nodeMatrixEditor.data();
    if (!ZrLookNodes::setText(editor, toneMap, QStringLiteral("lookLut"), copy, false))
        return ErrorValue("internal error: ToneMapCurve node has no lookLut parameter");

    if (toneMap == ZrLookNodes::firstNodeNotNamed(editor, QString::fromLatin1(toneMapType),
                                                  QString::fromLatin1(ZrLookNodes::toneMapNoLook)))
        m_lookLut.reset(new ZRlut<unsigned short>(table));
    editor->slotForwardNodeMessage(qMakePair(toneMap->nodeType(), toneMap->nodeName()), QStringLiteral("lookLutData"),
                                   QVariant::fromValue(table), false);

    if (!ZrLookNodes::setParameter(toneMap, QStringLiteral("toneMapping"), QStringLiteral("Look"), true))
        return ErrorValue("internal error: ToneMapCurve node has no toneMapping parameter");
    return ErrorValue();
}

bool ZrApplicationWindow::takeTypedToneMapTable(ZrNodeMatrixLineEdit& field, const QString& typed)
{
    // Requests wait until the whole table has reached the node, also once the field's edit has
    // ended with the copy sent.
    const KivoOperation operation(QStringLiteral("lookLut"));
    ZrNodeMatrixEditor* editor = m_nodeMatrixEditor.data();
    ZrNode* toneMap = nullptr;
    for (ZrNode* node : ZrLookNodes::nodes(editor, QString::fromLatin1(toneMapType)))
    {
        if (ZrLookNodes::control(node, QStringLiteral("lookLut")) == &field)
            toneMap = node;
    }
    if (!toneMap)
        return false;
    const bool lookNode = toneMap == ZrLookNodes::firstNodeNotNamed(editor, QString::fromLatin1(toneMapType),
                                                                    QString::fromLatin1(ZrLookNodes::toneMapNoLook));
    // No file is no table: the node goes back to the camera's curve, as after a look without one,
    // so that no row says "Look" without a table.
    if (typed.isEmpty())
    {
        ZrLookNodes::setText(editor, toneMap, QStringLiteral("lookLut"), QString(), false);
        if (lookNode)
            m_lookLut.reset(ZrLookNodes::emptyLookTable());
        ZrNodeMatrixParameterCommInterface* mode = ZrLookNodes::control(toneMap, QStringLiteral("toneMapping"));
        if (mode && mode->currentSetting().toString() == QLatin1String(lookMode))
            ZrLookNodes::setParameter(toneMap, QStringLiteral("toneMapping"), QStringLiteral("Camera"), true);
        else
            editor->slotRenderCurrentImage();
        return true;
    }
    // Read and kept as Load Tone Map File reads and keeps a table: the row names
    // the copy, whatever later happens to the file typed.
    const QByteArray localPath = typed.toLocal8Bit();
    std::unique_ptr<ZRlut<unsigned short>> table(ZrLookNodes::emptyLookTable());
    ErrorValue error = ZrLookNodes::readToneMapTable(typed, *table);
    QString copy;
    if (!error.isError())
        error = keepToneMapTable(*table, copy);
    if (error.isError())
    {
        error.propagate("The tone-map table '%s' was not taken. Nothing was changed.", localPath.constData());
        KivoMessageBox::critical(nullptr, QString::fromLatin1(programBoxTitle), QStringLiteral("Error !"),
                                 localText(error));
        return false;
    }
    // The node has the copy from here on, so the field shows it whatever follows.
    error = showToneMapTable(toneMap, *table, copy);
    if (error.isError())
        KivoMessageBox::critical(nullptr, QString::fromLatin1(programBoxTitle), QStringLiteral("Error !"),
                                 localText(error));
    return true;
}
} // namespace Zr
