/*
 * Lets the user pick an image sequence in an embedded browser or in a separate window and sends
 * its name to the node. Both browsers report a selection to their own slot, and both slots end in
 * apply(), which stores the name in a hidden field, moves the other browser to the same sequence
 * and emits nodeMessage. The hidden field is the one source of the current name: currentSetting()
 * and slotEditingFinished() read it, and preset() fills it before either browser is touched.
 */
#include "gui/nodematrix/ZrNodeMatrixSequenceBrowser.h"

#include "SequenceParser/ImageSequenceInfoInterface.h"
#include "gui/browser/KivoDrInterfaceProvider.h"
#include "gui/browser/KivoImageBrowser.h"
#include "gui/nodematrix/ZrNodeMatrixFileControlSupport.h"
#include "gui/nodematrix/ZrNodeMatrixSequenceName.h"
#include "gui/nodematrix/ZrSBDialog.h"
#include "gui/toolkit/KivoSelectionControl.h"
#include "gui/toolkit/KivoSplitter.h"

#include <QDebug>
#include <QFileInfo>
#include <QPushButton>
#include <QResizeEvent>
#include <QVBoxLayout>

namespace Zr
{
ZrNodeMatrixSequenceBrowser::ZrNodeMatrixSequenceBrowser(const QString& parameterName, bool fullSequence,
                                                         QWidget* parent)
    : QWidget(parent), ZrNodeMatrixParameterCommInterface(parameterName), m_browser(nullptr), m_value(nullptr),
      m_fullSequence(fullSequence), m_splitter(nullptr), m_dialog(nullptr), m_raiseButton(nullptr)
{
    // The panel sits in a graphics scene; the window must stay a real top-level window.
    m_dialog = new ZrSBDialog(QStringLiteral("ZrSBDialog"), this, Qt::BypassGraphicsProxyWidget);
    m_dialog->hide();
    // However the window is closed, finished leads to slotDialogFinished, which saves its settings
    // and brings the raise button back. These string-based connections are matched at run time, so
    // a renamed slot fails there and not at compile time.
    connect(m_dialog, SIGNAL(finished(int)), this, SLOT(slotDialogFinished(int)));
    connect(m_dialog->browser(), SIGNAL(sequenceSelectionChanged(bool)), this, SLOT(slotApplyDialog(bool)));

    auto* layout = new QVBoxLayout;
    layout->setSpacing(2);
    layout->setContentsMargins(0, 0, 0, 0);
    m_value = new KivoSelectionControl(this);
    m_value->setFrame(false);
    // The field stays out of sight; it holds the current name and carries the validator and the
    // read-only state.
    m_value->hide();
    const QString directory = m_value->text().isEmpty() ? QString() : QFileInfo(m_value->text()).path();
    m_browser = new KivoImageBrowser(KivoDrInterfaceProvider::getKivoDrInterface(), directory, true, QString(), false,
                                     this, Qt::Vertical);
    // The splitter belongs to the browser; it is kept here only so that resizeEvent can turn it.
    m_splitter = m_browser->centralSplitter();
    connect(m_browser, SIGNAL(sequenceSelectionChanged(bool)), this, SLOT(slotApply(bool)));
    layout->addWidget(m_browser);

    m_raiseButton = new QPushButton(tr("Raise selection popup"), this);
    m_raiseButton->setStyleSheet(QStringLiteral(
        "QPushButton { font-family: __KIVO_TITLE_FONT_; font-size: 10px; font-weight: bold; "
        "border-image: url(:/button_normal) 3 3 3 3 repeat repeat; border-width: 3px; color: rgb(220, 220, 250); "
        "background-color: rgb(51, 50, 55); padding-left: 8px; padding-right: 8px; min-height: 10px; "
        "max-height: 10px; }"));
    connect(m_raiseButton, SIGNAL(clicked()), this, SLOT(slotRaiseDialog()));
    layout->addWidget(m_raiseButton);
    setLayout(layout);
    setStyleSheet(QStringLiteral(" background-color: rgb(32, 32, 34);"));
}

ZrNodeMatrixSequenceBrowser::~ZrNodeMatrixSequenceBrowser()
{
    qDebug().noquote()
        << QStringLiteral("~ZrNodeMatrixSequenceBrowser instance %1 parameter %2").arg(objectName(), parameterName());
}

QObject* ZrNodeMatrixSequenceBrowser::node() const
{
    return ZrNodeMatrixParameterCommInterface::node();
}

QVariant ZrNodeMatrixSequenceBrowser::currentSetting() const
{
    return QVariant(m_value->text());
}

void ZrNodeMatrixSequenceBrowser::preset(const QVariant& value)
{
    // With a validator set, an empty preset is dropped and the previous name stays.
    if (m_value->validator() && value.toString().isEmpty())
    {
        qDebug() << "ZrNodeMatrixSequenceBrowser: empty preset ignored for" << parameterName();
        return;
    }
    // If the path is not taken, both browsers keep the sequence they show.
    if (!fileControls::presetPath(m_value, QStringLiteral("ZrNodeMatrixSequenceBrowser"), parameterName(), value))
        return;
    // The directory comes from the text now in the field, not from the raw value. A relative name
    // is resolved against the working directory, so both browsers get an absolute directory.
    const QString directory = QFileInfo(m_value->text()).absolutePath();
    m_browser->setSequence(directory, m_value->text());
    m_dialog->browser()->setSequence(directory, m_value->text());
}

void ZrNodeMatrixSequenceBrowser::setEditable(bool editable)
{
    m_value->setReadOnly(!editable);
}

void ZrNodeMatrixSequenceBrowser::sendMessage(bool render)
{
    // The flag holds for one message: slotEditingFinished sets it back to true after emitting, so
    // later selections render again.
    m_render = render;
    slotEditingFinished();
}

void ZrNodeMatrixSequenceBrowser::addNodeActionName(const QString&) {}

void ZrNodeMatrixSequenceBrowser::display(const QVariant& value)
{
    // Restoring the earlier state, instead of plainly unblocking, keeps a block set by a caller in
    // force.
    const bool blocked = m_value->blockSignals(true);
    preset(value);
    m_value->blockSignals(blocked);
}

void ZrNodeMatrixSequenceBrowser::setValidator(const QValidator* validator)
{
    m_value->setValidator(validator);
}

QString ZrNodeMatrixSequenceBrowser::getFileName(const ImageSequenceInfoInterface& info) const
{
    return sequenceName(info, m_fullSequence);
}

void ZrNodeMatrixSequenceBrowser::slotEditingFinished()
{
    emit nodeMessage(parameterName(), fileControls::typedValue(m_value->text(), returnType()), m_render);
    m_render = true;
}

void ZrNodeMatrixSequenceBrowser::apply(KivoImageBrowser* from, KivoImageBrowser* follower)
{
    // Without sequence info there is no name to build, so the field, the other browser and the
    // node are left as they were.
    const ImageSequenceInfoInterface* info = from->getSequenceInfo();
    if (!info)
        return;
    // The text must be set first, because both setSequence and slotEditingFinished read it back
    // from the field.
    m_value->setText(getFileName(*info));
    follower->setSequence(QString::fromStdString(info->getPath()), m_value->text());
    slotEditingFinished();
}

void ZrNodeMatrixSequenceBrowser::slotApply(bool selected)
{
    if (selected)
        apply(m_browser, m_dialog->browser());
}

void ZrNodeMatrixSequenceBrowser::slotApplyDialog(bool selected)
{
    if (selected)
        apply(m_dialog->browser(), m_browser);
}

void ZrNodeMatrixSequenceBrowser::slotRaiseDialog()
{
    // The settings are read before the window shows, so it does not appear in one state and then
    // change.
    m_dialog->readSettings();
    m_dialog->show();
    m_raiseButton->hide();
}

void ZrNodeMatrixSequenceBrowser::slotDialogFinished(int)
{
    m_dialog->writeSettings();
    m_raiseButton->show();
}

void ZrNodeMatrixSequenceBrowser::toggleDialog()
{
    // Closing through done() emits finished, so the settings are saved and the button returns; a
    // plain hide() would skip both.
    if (m_dialog->isVisible())
        m_dialog->done(0);
    else
        slotRaiseDialog();
}

void ZrNodeMatrixSequenceBrowser::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Only a widget more than three times as wide as high gets its parts side by side: 901 by 300
    // turns horizontal, while 900 by 300 stays vertical.
    if (m_splitter)
        m_splitter->setOrientation(event->size().width() > 3 * event->size().height() ? Qt::Horizontal : Qt::Vertical);
}
} // namespace Zr
