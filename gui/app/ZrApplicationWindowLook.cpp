// The look workflow: camera look files loaded into the look nodes' value controls, saved back
// from them, and reset to neutral values.
#include "gui/app/ZrApplicationWindow.h"

#include "gui/app/ZrLookNodes.h"
#include "gui/app/ZrStartup.h"
#include "gui/engine/ZrImagePump.h"
#include "gui/nodematrix/ZrNode.h"
#include "gui/nodematrix/ZrNodeMatrixEditor.h"
#include "gui/nodematrix/ZrNodeMatrixParameterCommInterface.h"
#include "gui/nodematrix/ZrNodeMatrixQtMetaTypes.h"
#include "gui/toolkit/KivoGroupBoxTabbed.h"
#include "gui/toolkit/KivoMessageBox.h"
#include "gui/toolkit/KivoOperation.h"
#include "gui/toolkit/NorvaLookFile.h"
#include "lut/KivoLook.h"
#include "lut/LookTableSize.h"
#include "lut/ZRlut.h"

#include <QAction>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

namespace Zr
{
namespace
{
// These strings serve the whole file: the window title of most message boxes, the node types that
// are looked up in the graph, and the operation names. A node type here must match the graph's own
// type text exactly, or the lookups below find no node and the look is refused.
const char* const boxTitle = "ZrApplicationWindow";
using ZrLookNodes::cdlType;
const char* const printerLightsType = "PrinterLights";
using ZrLookNodes::toneMapType;
const char* const saturationType = "SaturationMatrix";
// The slot and the function it calls open a KivoOperation under the same name, so a load or a save
// carries its name whether it comes through the dialog or straight through loadLookFile or
// saveLookFile.
const char* const loadLookOperation = "Load Look File";
const char* const saveLookOperation = "Save Look File";

// Only shows the box. The caller still has to leave its function itself, and in saveLookFile it
// also returns a reported() result so that the reason is not shown a second time.
void ambiguous(const char* detail)
{
    KivoMessageBox::critical(nullptr, QString::fromLatin1(boxTitle), QStringLiteral("Ambigious!"),
                             QString::fromLatin1(detail));
}

void illegal(const char* detail)
{
    KivoMessageBox::critical(nullptr, QString::fromLatin1(boxTitle), QStringLiteral("Illegal!"),
                             QString::fromLatin1(detail));
}

// The comparison is strict here and in anyAbove, so a value exactly on a limit counts as inside: a
// slope of 0.5 passes the 0.5 to 2.0 check, while 0.49 in one channel is enough to fail it.
bool anyBelow(const double values[3], double limit)
{
    return values[0] < limit || values[1] < limit || values[2] < limit;
}

bool anyAbove(const double values[3], double limit)
{
    return values[0] > limit || values[1] > limit || values[2] > limit;
}

// The first range violation of the look, or null when every value is inside its range.
const char* rangeViolation(const NorvaLookFile& look)
{
    // The checks run in a fixed order and the first failure ends them, so a look with several bad
    // values reports one. The returned texts are string literals and stay valid after the call.
    // One buffer serves all the triplets, so each getter has to run right before its own pair of
    // tests.
    const double saturation = look.getSaturationFactor();
    if (saturation < 0.0 || saturation > 2.0)
        return "Illegal saturation factor. Range is from 0.0 to 2.0! Skipping Look.";
    double values[3];
    look.getCDLSlope(values[0], values[1], values[2]);
    if (anyBelow(values, 0.5))
        return "Slope value to low. Range is from 0.5 to 2.0! Skipping Look.";
    if (anyAbove(values, 2.0))
        return "Slope value to high. Range is from 0.5 to 2.0! Skipping Look.";
    look.getCDLOffset(values[0], values[1], values[2]);
    if (anyBelow(values, -0.5))
        return "Offset value to low. Range is from -0.5 to 0.5! Skipping Look.";
    if (anyAbove(values, 0.5))
        return "Offset value to high. Range is from -0.5 to 0.5! Skipping Look.";
    // This tests the power as the file holds it, while loadLookFile gives the node 1 / power. The
    // range maps onto itself, 0.5 becoming 2.0 and 2.0 becoming 0.5, so one check covers both
    // forms, and it keeps a zero away from that division.
    look.getCDLPower(values[0], values[1], values[2]);
    if (anyBelow(values, 0.5))
        return "Power value to low. Range is from 0.5 to 2.0! Skipping Look.";
    if (anyAbove(values, 2.0))
        return "Power value to high. Range is from 0.5 to 2.0! Skipping Look.";
    // The range applies to the printer lights, not to the printer points that loadLookFile hands
    // to the node. They are separate getters of the look, so the limits of -1.0 and 1.0 must not
    // be applied to the points.
    look.getPrinterLights(values[0], values[1], values[2]);
    if (anyAbove(values, 1.0))
        return "Printer lights value above legal maximum. Legal range is from -1.0 to 1.0!";
    if (anyBelow(values, -1.0))
        return "Printer lights value below legel minimum. Legal range is from -1.0 to 1.0!";
    return nullptr;
}

// Reads a triplet control back. A missing control or a value that is no text leaves the values
// alone (the look file's defaults); text that is not three numbers refuses the save.
ErrorValue readTriplet(ZrNode* node, const char* parameter, double values[3], bool& found)
{
    // Cleared before anything else so that every early return reports no value. Callers must test
    // the error first and then found, because a missing control returns no error and leaves values
    // as they were.
    found = false;
    ZrNodeMatrixParameterCommInterface* control = ZrLookNodes::control(node, QString::fromLatin1(parameter));
    if (!control)
        return ErrorValue();
    const QVariant setting = control->currentSetting();
    if (setting.type() != QVariant::String)
        return ErrorValue();
    if (!ZrLookNodes::parseTriplet(setting.toString(), values))
        return ErrorValue("Invalid value '%s' of parameter %s. Look file not written.",
                          setting.toString().toLocal8Bit().constData(), parameter);
    found = true;
    return ErrorValue();
}

// A name typed without an extension gets the look files' own, so that loading lists the file;
// a name with an extension keeps it.
QString withLookFileExtension(const QString& path)
{
    // The empty path is passed through so that the caller can still recognise it as no choice. For
    // example "grade" becomes "grade.xml" and "grade.look" stays as it is; "shot.v2" also stays,
    // because "v2" counts as its extension.
    if (path.isEmpty() || !QFileInfo(path).suffix().isEmpty())
        return path;
    return path + QStringLiteral(".xml");
}

// A result that tells the callers that the user has seen the reason already.
ErrorValue reported(const char* why)
{
    // The UserErr code is the signal: showSaveLookError stays silent for it. Use this only after a
    // box has been shown, or the save fails without a word to the user.
    return ErrorValue(UserErr, "%s", why);
}
} // namespace

// Builds the title from up to two parts joined by " -- ", for example "Image: shot.tif --
// Viewmode: Look - warm.xml". It reads only members, so callers have to update the image path, the
// mode text, the look path and its processing key before they call it. Passing false for withLook
// leaves the look file out even when one is set.
void ZrApplicationWindow::setLookTitle(bool withLook)
{
    if (!m_topPanel)
        return;
    // A view mode the graph cannot show is not named, nor a look file loaded into another processing.
    QStringList parts;
    if (!m_currentImagePath.isEmpty())
        parts << QStringLiteral("Image: %1").arg(ZrLookNodes::fileName(m_currentImagePath));
    // Before any mode was chosen, the title names the look file alone.
    if (viewModeShown() || m_viewModeText.isEmpty())
    {
        QString mode = QStringLiteral("Viewmode: %1").arg(m_viewModeText);
        if (withLook && !m_currentLookFilePath.isEmpty() && m_lookFileProcessing == currentProcessingKey())
            mode += QStringLiteral(" - %1").arg(ZrLookNodes::fileName(m_currentLookFilePath));
        parts << mode;
    }
    m_topPanel->setTitle(parts.join(QStringLiteral(" -- ")));
}

// Gives the id that ties a look file to the processing it was loaded into or saved from. Without
// an image pump the key is 0, so a look file recorded in that state is named in the title as long
// as there is still no pump.
int ZrApplicationWindow::currentProcessingKey() const
{
    return m_imagePump ? m_imagePump->currentProcessingId() : 0;
}

// Asks for a file and passes the choice to loadLookFile, which does all checking and reporting. A
// cancelled dialog changes nothing, not even the remembered directory.
void ZrApplicationWindow::slotLoadLookFile()
{
    const KivoOperation operation(QString::fromLatin1(loadLookOperation));
    QFileDialog dialog(nullptr, QStringLiteral("Select Look file"), QString(), QStringLiteral("*.xml"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (!m_currentLookFilePath.isEmpty())
        dialog.selectFile(m_currentLookFilePath);
    // Set after the file has been selected, so the remembered directory decides where the dialog
    // opens. The two can differ, because saving under a new name changes the current look file but
    // not this directory.
    if (!m_lastLookDirectory.isEmpty())
        dialog.setDirectory(m_lastLookDirectory);
    if (dialog.exec() != QDialog::Accepted)
        return;
    m_lastLookDirectory = dialog.directory().absolutePath();
    const QStringList files = dialog.selectedFiles();
    if (files.isEmpty())
        return;
    loadLookFile(files.first());
}

// Stores the table under the settings directory and hands back, in copy, the text that
// loadLookFile then writes to the node's lookLut parameter. The folder name is appended without a
// separator, so the settings directory has to end with one.
ErrorValue ZrApplicationWindow::keepToneMapTable(const ZRlut<unsigned short>& table, QString& copy)
{
    return ZrLookNodes::keepTableCopy(table, ZrStartup::settingsDirectory() + QStringLiteral("ToneMapTables"), copy);
}

// Rebuilds the window's table from what the engine holds for the tone-map node. The table is taken
// only when the node's toneMapping is "Look" and its lookLut names a file that can be read; in the
// other cases m_lookLut ends up as an empty table.
void ZrApplicationWindow::takeLookTableFromGraph()
{
    // Done before any return so that m_lookLut points to an empty table, never to a stale one or
    // to nothing: saveLookFile dereferences it without a null test. The raw pointer from
    // emptyLookTable is owned by the smart pointer from here on.
    m_lookLut.reset(ZrLookNodes::emptyLookTable());
    ZrNode* toneMap = ZrLookNodes::firstNodeNotNamed(m_nodeMatrixEditor.data(), QString::fromLatin1(toneMapType),
                                                     QString::fromLatin1(ZrLookNodes::toneMapNoLook));
    if (!toneMap || !m_imagePump)
        return;
    // The engine holds the graph's values; a table that cannot be read leaves the window none, and
    // the node's own error tells the viewer why.
    auto engineText = [&](const char* parameter)
    {
        // Uses toneMap and m_imagePump unchecked, so it may be called only below the null test
        // above.
        return m_imagePump->getNodeParameter(toneMap->nodeType(), toneMap->nodeName(), QLatin1String(parameter))
            .toString();
    };
    const QString file = engineText("lookLut");
    if (engineText("toneMapping") != QLatin1String("Look") || file.isEmpty())
        return;
    // Read into a local table first and moved over only on success, so a read that fails halfway
    // leaves the empty table in place.
    std::unique_ptr<ZRlut<unsigned short>> table(ZrLookNodes::emptyLookTable());
    if (!ZrLookNodes::readLookTable(file, *table).isError())
        m_lookLut = std::move(table);
}

// Works in two stages. First the file is read, its table checked and a copy of that table kept,
// and a refusal there returns before any member or node is touched. Then the path is recorded, the
// ranges are checked, and the values go to the CDL, printer lights, tone-map and saturation nodes
// in that order, each type being looked up just before it is set.
void ZrApplicationWindow::loadLookFile(const QString& path)
{
    const KivoOperation operation(QString::fromLatin1(loadLookOperation));
    const QByteArray localPath = path.toLocal8Bit();
    // Said in the program's name, as when a tone-map file's table is not taken.
    auto notLoaded = [&](ErrorValue why, const char* reason)
    {
        // The text promises that nothing was changed, so this helper may be called only above the
        // line that stores m_currentLookFilePath.
        why.propagate("The tone-map table of look file '%s' %s, so the look was not loaded. Nothing was changed.",
                      localPath.constData(), reason);
        KivoMessageBox::critical(nullptr, QStringLiteral("Kivo Tint Werk"),
                                 QStringLiteral("Look file '%1' was not loaded.").arg(ZrLookNodes::fileName(path)),
                                 QString::fromLocal8Bit(why.getMsg().c_str()));
    };
    // A file far too long for a table a tone map takes is not read whole.
    ErrorValue refused = LookTableSize::fileRefusal(localPath.toStdString());
    if (refused.isError())
    {
        notLoaded(refused, "cannot be taken");
        return;
    }
    NorvaLookFile look;
    const ErrorValue read = look.loadXMLFile(localPath.toStdString());
    if (read.isError())
    {
        KivoMessageBox::critical(nullptr, QString::fromLatin1(boxTitle), QStringLiteral("Error !"),
                                 QString::fromLocal8Bit(read.getMsg().c_str()));
        return;
    }
    // The stored processing names a copy of the file's table, so a later change or loss of the
    // file changes no stored picture. Without a copy nothing is touched.
    ZRlut<unsigned short>& table = *look.getLookZRlut();
    QString tableCopy;
    if (!table.empty())
    {
        // The earlier check concerned the file before it was read; this one concerns the depth of
        // the table that was really found in it. It comes before the copy is kept, so a refused
        // table leaves no file behind.
        refused = LookTableSize::refusal(table.getDepth());
        if (refused.isError())
        {
            notLoaded(refused, "cannot be taken");
            return;
        }
        const ErrorValue kept = keepToneMapTable(table, tableCopy);
        if (kept.isError())
        {
            notLoaded(kept, "cannot be kept for the processing");
            return;
        }
    }
    m_currentLookFilePath = path;
    // Recorded together with the path, because setLookTitle names the look file only while the
    // current processing has this same key.
    m_lookFileProcessing = currentProcessingKey();

    if (const char* violation = rangeViolation(look))
    {
        illegal(violation);
        return;
    }

    ZrNodeMatrixEditor* editor = m_nodeMatrixEditor.data();
    const QList<ZrNode*> cdlNodes = ZrLookNodes::nodes(editor, QString::fromLatin1(cdlType));
    if (cdlNodes.size() != 1)
    {
        ambiguous("None or multipe CDL nodes found. Skipping Look.");
        return;
    }
    // The three CDL values go out one after another, and only the last call passes true. Keep that
    // flag on the final call if the order changes; slotResetLookParameters passes false throughout
    // and has to take care of the rendering itself.
    if (ZrNode* cdl = cdlNodes.first(); cdl->parameterWidget())
    {
        double r, g, b;
        look.getCDLSlope(r, g, b);
        ZrLookNodes::setParameter(cdl, QStringLiteral("setRgbSlope"), ZrLookNodes::tripletText(r, g, b), false);
        look.getCDLOffset(r, g, b);
        ZrLookNodes::setParameter(cdl, QStringLiteral("setRgbOffset"), ZrLookNodes::tripletText(r, g, b), false);
        // The file keeps the reciprocal of the node's power.
        look.getCDLPower(r, g, b);
        // The division is safe from zero because rangeViolation has already limited the power to
        // 0.5 to 2.0. A file value of 0.8 gives the node 1.25, which saveLookFile turns back into
        // 0.8.
        ZrLookNodes::setParameter(cdl, QStringLiteral("setRgbPower"),
                                  ZrLookNodes::tripletText(1.0 / r, 1.0 / g, 1.0 / b), true);
    }

    const QList<ZrNode*> printerLightsNodes = ZrLookNodes::nodes(editor, QString::fromLatin1(printerLightsType));
    if (printerLightsNodes.size() != 1)
    {
        ambiguous("None or multipe printerLights nodes found. Skipping Look.");
        return;
    }
    if (ZrNode* printerLights = printerLightsNodes.first(); printerLights->parameterWidget())
    {
        double r, g, b;
        look.getPrinterPoints(r, g, b);
        ZrLookNodes::setParameter(printerLights, QStringLiteral("setPrinterPointsTriplet"),
                                  ZrLookNodes::tripletText(r, g, b), true);
    }

    if (ZrLookNodes::nodes(editor, QString::fromLatin1(toneMapType)).isEmpty())
    {
        ambiguous("None or multipe TonMapCurve nodes found. Skipping Look.");
        return;
    }
    // Other than the CDL and printer lights nodes, several tone-map nodes are allowed, and the one
    // named toneMapNoLook is passed over. The result can be null although the type exists in the
    // graph, hence the test before use.
    ZrNode* toneMap = ZrLookNodes::firstNodeNotNamed(editor, QString::fromLatin1(toneMapType),
                                                     QString::fromLatin1(ZrLookNodes::toneMapNoLook));
    if (toneMap && toneMap->parameterWidget())
    {
        const bool hasTable = !table.empty();
        // Sent even when the look has no table, since the empty text then removes the table file
        // of an earlier look. The mode is switched last, after the path and the data are in place,
        // and with true as its final argument.
        ZrLookNodes::setText(editor, toneMap, QStringLiteral("lookLut"), tableCopy, false);
        if (!hasTable)
        {
            m_lookLut.reset(ZrLookNodes::emptyLookTable());
        }
        else
        {
            // The window needs a table object of its own, as the look is gone when this function
            // returns. saveLookFile writes this table when the mode is "Look".
            m_lookLut.reset(new ZRlut<unsigned short>(table));
            editor->slotForwardNodeMessage(qMakePair(toneMap->nodeType(), toneMap->nodeName()),
                                           QStringLiteral("lookLutData"), QVariant::fromValue(table), false);
        }
        ZrLookNodes::setParameter(toneMap, QStringLiteral("toneMapping"),
                                  hasTable ? QStringLiteral("Look") : QStringLiteral("Camera"), true);
    }

    if (ZrLookNodes::nodes(editor, QString::fromLatin1(saturationType)).isEmpty())
    {
        ambiguous("None or multipe SaturationMatrix nodes found. Skipping Look.");
        return;
    }
    ZrNode* saturation = ZrLookNodes::firstNodeNotNamed(editor, QString::fromLatin1(saturationType),
                                                        QString::fromLatin1(ZrLookNodes::saturationNoLook));
    if (saturation && saturation->parameterWidget())
        ZrLookNodes::setParameter(saturation, QStringLiteral("setSaturationFactor"), look.getSaturationFactor(), true);

    slotPreviewEndNode();
    // Comes after the path and the processing key have been stored, as the title is built from
    // them. The save action is enabled next because there is now a file that it can overwrite.
    setLookTitle(true);
    if (m_saveLookFileAction && !m_saveLookFileAction->isEnabled())
        m_saveLookFileAction->setEnabled(true);
}

// Gathers the node values into a fresh look, limits them and writes the file. A value whose
// control is missing keeps the look's default. All node checks and readings come before the
// export, so a refusal returns with the file on disk untouched. Errors marked by reported() were
// already shown; the others are left for showSaveLookError.
ErrorValue ZrApplicationWindow::saveLookFile(const QString& path)
{
    const KivoOperation operation(QString::fromLatin1(saveLookOperation));
    NorvaLookFile look;
    if (ZrNodeMatrixEditor* editor = m_nodeMatrixEditor.data())
    {
        const QList<ZrNode*> cdlNodes = ZrLookNodes::nodes(editor, QString::fromLatin1(cdlType));
        if (cdlNodes.size() != 1)
        {
            ambiguous("None or multipe CDL nodes found.");
            return reported("None or multipe CDL nodes found.");
        }
        ZrNode* cdl = cdlNodes.first();
        if (cdl->parameterWidget())
        {
            double values[3];
            bool found = false;
            ErrorValue error = readTriplet(cdl, "setRgbSlope", values, found);
            if (error.isError())
                return error;
            // The found test matters because values is shared by the three readings. Without it, a
            // missing offset control would store the slope that is still in the array as the
            // offset.
            if (found)
                look.setCDLSlope(values[0], values[1], values[2]);
            error = readTriplet(cdl, "setRgbOffset", values, found);
            if (error.isError())
                return error;
            if (found)
                look.setCDLOffset(values[0], values[1], values[2]);
            error = readTriplet(cdl, "setRgbPower", values, found);
            if (error.isError())
                return error;
            // Stored as the node has it, not yet as the reciprocal the file needs. The inversion
            // happens once, just before the export; inverting here as well would cancel it.
            if (found)
                look.setCDLPower(values[0], values[1], values[2]);
        }

        const QList<ZrNode*> printerLightsNodes = ZrLookNodes::nodes(editor, QString::fromLatin1(printerLightsType));
        if (printerLightsNodes.size() != 1)
        {
            ambiguous("None or multipe printerLights nodes found. Skipping Look.");
            return reported("None or multipe printerLights nodes found. Skipping Look.");
        }
        ZrNode* printerLights = printerLightsNodes.first();
        if (printerLights->parameterWidget())
        {
            double values[3];
            bool found = false;
            const ErrorValue error = readTriplet(printerLights, "setPrinterPointsTriplet", values, found);
            if (error.isError())
                return error;
            if (found)
                look.setPrinterPoints(values[0], values[1], values[2]);
        }

        if (ZrLookNodes::nodes(editor, QString::fromLatin1(toneMapType)).isEmpty())
        {
            ambiguous("None or multipe TonMapCurve nodes found. Skipping Look.");
            return reported("None or multipe TonMapCurve nodes found. Skipping Look.");
        }
        ZrNode* toneMap = ZrLookNodes::firstNodeNotNamed(editor, QString::fromLatin1(toneMapType),
                                                         QString::fromLatin1(ZrLookNodes::toneMapNoLook));
        // Only the mode decides which table is saved. "Look" takes the window's table if it has
        // entries, "VQC" takes a copy of the built-in one, and "Camera" saves none. Another mode
        // stops the save, since the file could not reproduce the picture.
        if (ZrNodeMatrixParameterCommInterface* mode = ZrLookNodes::control(toneMap, QStringLiteral("toneMapping")))
        {
            const QString setting = mode->currentSetting().toString();
            if (setting == QLatin1String("Look"))
            {
                if (!m_lookLut->empty())
                    look.setLookZrLut(*m_lookLut);
            }
            else if (setting == QLatin1String("VQC"))
            {
                // loadLookFile knows only "Look" and "Camera", so a file that carries this table
                // comes back as "Look" and not as "VQC".
                ZRlut<unsigned short> vqc = KivoLook::getCopyOfVQCLut();
                look.setLookZrLut(vqc);
            }
            else if (setting != QLatin1String("Camera"))
            {
                const QString detail =
                    QStringLiteral("unsupported Look lut type %1. Lut will not be saved.").arg(setting);
                KivoMessageBox::critical(nullptr, QString::fromLatin1(boxTitle), QStringLiteral("Internal Error"),
                                         detail);
                return reported(detail.toLocal8Bit().constData());
            }
        }

        if (ZrLookNodes::nodes(editor, QString::fromLatin1(saturationType)).isEmpty())
        {
            ambiguous("None or multipe SaturationMatrix nodes found. Skipping Look.");
            return reported("None or multipe SaturationMatrix nodes found. Skipping Look.");
        }
        ZrNode* saturation = ZrLookNodes::firstNodeNotNamed(editor, QString::fromLatin1(saturationType),
                                                            QString::fromLatin1(ZrLookNodes::saturationNoLook));
        if (ZrNodeMatrixParameterCommInterface* factor =
                ZrLookNodes::control(saturation, QStringLiteral("setSaturationFactor")))
            look.setSaturationFactor(factor->currentSetting().toDouble());
    }

    // These limits equal the ones rangeViolation tests on loading. Change both places together, or
    // the window could write files that it refuses to load.
    look.limitCdlSlope(0.5, 2.0);
    look.limitCdlOffset(-0.5, 0.5);
    look.limitAndInvertCdlPower(0.5, 2.0);
    look.limitCdlPrinterLights(-1.0, 1.0);
    return look.exportXMLFile(path.toLocal8Bit().toStdString());
}

void ZrApplicationWindow::showSaveLookError(const ErrorValue& error)
{
    // The reason of a refused save was shown already.
    if (error.getCode() == UserErr)
        return;
    KivoMessageBox::critical(nullptr, QString::fromLatin1(boxTitle), QStringLiteral("Error saving Look file"),
                             QString::fromLocal8Bit(error.getMsg().c_str()));
}

// Asks for a name and saves there. The current path and its processing key change only after a
// successful save, so a cancelled or failed one leaves the earlier look file current.
void ZrApplicationWindow::slotSaveAsLookFile()
{
    const KivoOperation operation(QStringLiteral("Save Look File As"));
    QFileDialog dialog(nullptr, QStringLiteral("Save Look file"), QString(), QStringLiteral("*.xml"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // The dialog's question about replacing a file then names the file that is written.
    dialog.setDefaultSuffix(QStringLiteral("xml"));
    if (dialog.exec() == QDialog::Accepted)
    {
        const QStringList files = dialog.selectedFiles();
        // The result serves both for writing and as the new current path, so the title and a later
        // plain save refer to the file that was really written.
        const QString path = files.isEmpty() ? QString() : withLookFileExtension(files.first());
        if (!path.isEmpty())
        {
            const ErrorValue error = saveLookFile(path);
            if (error.isError())
            {
                showSaveLookError(error);
            }
            else
            {
                m_currentLookFilePath = path;
                m_lookFileProcessing = currentProcessingKey();
                if (m_saveLookFileAction && !m_saveLookFileAction->isEnabled())
                    m_saveLookFileAction->setEnabled(true);
            }
        }
    }
    if (!m_currentLookFilePath.isEmpty())
        setLookTitle(true);
}

// Overwrites the current look file after a confirmation. With no current file, as after a reset,
// it falls back to asking for a name.
void ZrApplicationWindow::slotSaveLookFile()
{
    const KivoOperation operation(QString::fromLatin1(saveLookOperation));
    if (m_currentLookFilePath.isEmpty())
    {
        slotSaveAsLookFile();
        if (!m_currentLookFilePath.isEmpty())
            setLookTitle(true);
        return;
    }
    const int answer = QMessageBox::question(
        this, QStringLiteral("ZRC"), QStringLiteral("Really overwrite look file %1?").arg(m_currentLookFilePath),
        QMessageBox::Ok | QMessageBox::Cancel);
    if (answer != QMessageBox::Ok)
        return;
    const ErrorValue error = saveLookFile(m_currentLookFilePath);
    if (error.isError())
        showSaveLookError(error);
    setLookTitle(true);
}

// Puts the same nodes that loadLookFile sets back to neutral: slope 1, offset 0, power 1, printer
// points 0, tone mapping "Camera" without a table, saturation 1. The values are set without
// rendering, and one render at the end shows them together.
void ZrApplicationWindow::slotResetLookParameters()
{
    const KivoOperation operation(QStringLiteral("Reset"));
    const int answer = QMessageBox::question(
        this, QStringLiteral("ZRC"),
        QStringLiteral("Really reset look parameters to default settings? All current settings will be lost!"),
        QMessageBox::Ok | QMessageBox::Cancel);
    if (answer != QMessageBox::Ok)
        return;

    ZrNodeMatrixEditor* editor = m_nodeMatrixEditor.data();
    const QList<ZrNode*> cdlNodes = ZrLookNodes::nodes(editor, QString::fromLatin1(cdlType));
    if (cdlNodes.size() != 1)
    {
        ambiguous("None or multipe CDL nodes found. Skipping Look.");
        return;
    }
    ZrLookNodes::setParameter(cdlNodes.first(), QStringLiteral("setRgbSlope"), ZrLookNodes::tripletText(1, 1, 1),
                              false);
    ZrLookNodes::setParameter(cdlNodes.first(), QStringLiteral("setRgbOffset"), ZrLookNodes::tripletText(0, 0, 0),
                              false);
    ZrLookNodes::setParameter(cdlNodes.first(), QStringLiteral("setRgbPower"), ZrLookNodes::tripletText(1, 1, 1),
                              false);

    const QList<ZrNode*> printerLightsNodes = ZrLookNodes::nodes(editor, QString::fromLatin1(printerLightsType));
    if (printerLightsNodes.size() != 1)
    {
        ambiguous("None or multipe printerLights nodes found. Skipping Look.");
        return;
    }
    ZrLookNodes::setParameter(printerLightsNodes.first(), QStringLiteral("setPrinterPointsTriplet"),
                              ZrLookNodes::tripletText(0, 0, 0), false);

    if (ZrLookNodes::nodes(editor, QString::fromLatin1(toneMapType)).isEmpty())
    {
        ambiguous("None or multipe TonMapCurve nodes found. Skipping Look.");
        return;
    }
    ZrNode* toneMap = ZrLookNodes::firstNodeNotNamed(editor, QString::fromLatin1(toneMapType),
                                                     QString::fromLatin1(ZrLookNodes::toneMapNoLook));
    ZrLookNodes::setText(editor, toneMap, QStringLiteral("lookLut"), QString(), false);
    // Emptied along with the node's lookLut text, so the window's table and the graph agree. An
    // empty table is used instead of a null pointer because saveLookFile dereferences it.
    m_lookLut.reset(ZrLookNodes::emptyLookTable());
    ZrLookNodes::setParameter(toneMap, QStringLiteral("toneMapping"), QStringLiteral("Camera"), false);

    if (ZrLookNodes::nodes(editor, QString::fromLatin1(saturationType)).isEmpty())
    {
        ambiguous("None or multipe SaturationMatrix nodes found. Skipping Look.");
        return;
    }
    ZrNode* saturation = ZrLookNodes::firstNodeNotNamed(editor, QString::fromLatin1(saturationType),
                                                        QString::fromLatin1(ZrLookNodes::saturationNoLook));
    ZrLookNodes::setParameter(saturation, QStringLiteral("setSaturationFactor"), 1.0, false);

    // Viewing the node that is viewed already renders nothing, and no value above rendered: the
    // viewer, and Save Image with it, would keep the old look.
    const bool viewedAlready = cdlNodes.first()->selectedForViewing();
    editor->selectForViewing(QString::fromLatin1(cdlType), true);
    if (viewedAlready)
        editor->slotRenderCurrentImage();
    m_viewModeText = QStringLiteral("Look");
    // With the path gone, the next plain save asks for a name instead of overwriting the look file
    // that was loaded before the reset.
    m_currentLookFilePath.clear();
    setLookTitle(false);
}
} // namespace Zr
