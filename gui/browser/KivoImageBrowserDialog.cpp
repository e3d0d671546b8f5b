/*
 * Wraps one image browser in a modal window with Apply and Cancel. The constructor builds the
 * browser first, places the buttons in its client area if possible, and connects the signals last.
 * From then on selection changes switch Apply on and off, and either Apply or the browser's
 * selectionReady accepts the dialog. The choice stays in the browser, and the getters forward to
 * it. Window size and position are loaded at the end of construction and saved on destruction.
 */
#include "gui/browser/KivoImageBrowserDialog.h"

#include "SequenceParser/ImageBrowserOutput.h"
#include "gui/browser/BrowserPixmaps.h"
#include "gui/browser/KivoImageBrowser.h"

#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSettings>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace
{
// Reading and writing both go through here, so they use the same per-user store. QSettings can be
// neither copied nor moved: returning the temporary directly works through C++17 copy elision,
// while returning a named local would not compile.
QSettings dialogSettings()
{
    return QSettings(QSettings::UserScope, QStringLiteral("KIVO"), QStringLiteral("KivoImageBrowserDialog"));
}
} // namespace

KivoImageBrowserDialog::KivoImageBrowserDialog(KivoDRInterface* info, const QString& directory, bool acceptSingleImages,
                                               const QString& startSequence, bool showSequencePreview, QWidget* parent)
    : KivoDialog(parent, Qt::WindowFlags()), m_browser(nullptr), m_apply(nullptr)
{
    // Resources linked in from a static library are not registered by themselves, so this has to
    // run before the browser is built and may load them.
    qInitResources_KivoImageBrowser();
    setObjectName(QStringLiteral("KivoImageBrowserDialog"));
    setWindowIcon(QApplication::windowIcon());
    setWindowTitle(tr("Image sequence browser..."));
    setModal(true);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(11, 11, 11, 11);
    m_browser = new KivoImageBrowser(info, directory, acceptSingleImages, startSequence, showSequencePreview, this,
                                     Qt::Horizontal);
    layout->addWidget(m_browser);

    QBoxLayout* row = nullptr;
    QWidget* buttonParent = this;
    if (m_browser && m_browser->getClientArea())
    {
        // qobject_cast gives null both for a missing layout and for one that is not a box layout,
        // such as a grid. Either case leads to the fallback row below.
        row = qobject_cast<QBoxLayout*>(m_browser->getClientArea()->layout());
        buttonParent = m_browser->getClientArea();
    }
    if (!row)
    {
        row = new QHBoxLayout;
        layout->addLayout(row);
        buttonParent = this;
    }

    m_apply = new QPushButton(tr("Apply"), buttonParent);
    m_apply->setObjectName(QStringLiteral("ImageBrowserSelectButton"));
    m_apply->setDefault(true);
    // The browser may already hold startSequence, and its signal is not connected yet, so the
    // state is fetched once here.
    m_apply->setEnabled(m_browser->getSequenceInfo()->isValid());
    auto* cancel = new QPushButton(tr("Cancel"), buttonParent);
    cancel->setObjectName(QStringLiteral("ImageBrowserCancelButton"));
    row->addItem(new QSpacerItem(25, 5, QSizePolicy::Expanding, QSizePolicy::Minimum));
    row->addWidget(m_apply);
    row->addWidget(cancel);

    connect(m_browser, &KivoImageBrowser::sequenceSelectionChanged, this,
            &KivoImageBrowserDialog::onSequenceSelectionChanged);
    connect(m_browser, &KivoImageBrowser::selectionReady, this, &QDialog::accept);
    connect(m_apply, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    readSettings();
    // Copies the application's sheet as it is now; a later change there does not update this copy.
    setStyleSheet(qApp->styleSheet());
}

KivoImageBrowserDialog::~KivoImageBrowserDialog()
{
    // The body runs before the base classes are torn down, so size and position can still be read.
    // With false, the browser's own settings are not written from here.
    writeSettings(false);
}

ImageSequenceInfoInterface* KivoImageBrowserDialog::getSequenceInfo() const
{
    return m_browser->getSequenceInfo();
}

ImageBrowserOutput* KivoImageBrowserDialog::getImageBrowserOutput() const
{
    return m_browser->getImageBrowserOutput();
}

void KivoImageBrowserDialog::setDpxDecodingMethod(int method)
{
    m_browser->setDpxDecodingMethod(method);
}

void KivoImageBrowserDialog::allowUnknownImageType(bool allow)
{
    m_browser->allowUnknownImageType(allow);
}

void KivoImageBrowserDialog::readSettings()
{
    QSettings settings = dialogSettings();
    // With nothing stored yet, the window opens 680 by 480 at position 100, 100. The defaults
    // cover only missing keys: a stored value that is not a number becomes 0.
    resize(settings.value(QStringLiteral("/overall_width"), 680).toInt(),
           settings.value(QStringLiteral("/overall_height"), 480).toInt());
    move(settings.value(QStringLiteral("/position/x"), 100).toInt(),
         settings.value(QStringLiteral("/position/y"), 100).toInt());
}

void KivoImageBrowserDialog::writeSettings(bool withBrowser)
{
    QSettings settings = dialogSettings();
    settings.setValue(QStringLiteral("/overall_width"), width());
    settings.setValue(QStringLiteral("/overall_height"), height());
    // pos() counts the window frame, as move() does, while width() and height() leave it out, as
    // resize() does. Mixing the two kinds would make the window drift or grow with each run.
    settings.setValue(QStringLiteral("/position/x"), pos().x());
    settings.setValue(QStringLiteral("/position/y"), pos().y());
    settings.sync();
    if (withBrowser && m_browser)
        m_browser->writeMySettings();
}

void KivoImageBrowserDialog::onSequenceSelectionChanged(bool isSequenceSelected)
{
    m_apply->setEnabled(isSequenceSelected);
}
