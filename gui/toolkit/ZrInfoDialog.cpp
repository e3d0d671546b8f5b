#include "gui/toolkit/ZrInfoDialog.h"

#include "ImagePump/ImagePumpVersion.h"
#include "ImagePump/NodeTypeInfo.h"
#include "gui/toolkit/KivoApplication.h"
#include "gui/toolkit/KivoMainWindow.h"
#include "gui/toolkit/LogViewer.h"
#include "gui/toolkit/ZrCredentials.h"
#include "gui/toolkit/ZrNodeMatrixImagePumpInterface.h"

#include <QAction>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QPixmap>
#include <QGuiApplication>
#include <QScreen>
#include <QScrollArea>
#include <QSettings>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTextBrowser>
#include <QVBoxLayout>

#include <ace/Version.h>
#include <boost/version.hpp>
#include <bzlib.h>
#include <cstdio>
#include <jpeglib.h>
#include <tiffvers.h>
#include <tiffio.h>
#include <tinyxml.h>
#include <zlib.h>

#define ZR_STRINGIFY2(x) #x
#define ZR_STRINGIFY(x) ZR_STRINGIFY2(x)

namespace Zr
{
namespace
{
const char* const HelpText = "<h2>More Help</h2>"
                             "<h3>Node matrix editor</h3>"
                             "<table border=\"0\">";

QString helpRow(const QString& input, const QString& effect)
{
    return QStringLiteral("<tr><td><h4>") + input + QStringLiteral("</h4></td><td> : </td><td><h4>") + effect +
           QStringLiteral("</td></tr>");
}

QString jpegVersion()
{
    // JPEG_LIB_VERSION 62 reads "6b", the version the library implements.
    const int major = JPEG_LIB_VERSION / 10;
    const int minor = JPEG_LIB_VERSION % 10;
    QString text = QString::number(major);
    if (minor > 0)
        text += QChar('a' + minor - 1);
#ifdef LIBJPEG_TURBO_VERSION
    text +=
        QStringLiteral(" (libjpeg-turbo ") + QStringLiteral(ZR_STRINGIFY(LIBJPEG_TURBO_VERSION)) + QStringLiteral(")");
#endif
    return text;
}
} // namespace

ZrKeyboardShortcutsDialog::ZrKeyboardShortcutsDialog(KivoApplication& application, QWidget* parent,
                                                     Qt::WindowFlags flags)
    : QWidget(parent, flags)
{
    setObjectName(QStringLiteral("ZrKeyboardShortcutsDialog"));
    QVBoxLayout* vertical = new QVBoxLayout(this);
    QHBoxLayout* horizontal = new QHBoxLayout;
    vertical->setContentsMargins(0, 0, 0, 0);
    horizontal->setContentsMargins(0, 0, 0, 0);
    m_browser = new QTextBrowser;
    m_browser->setHtml(shortcutsHtml(application));
    m_label = new QLabel(this);
    vertical->addWidget(m_browser);
    horizontal->addWidget(m_label);
    vertical->addLayout(horizontal);
    setMinimumWidth(400);
    setMinimumHeight(300);
}

ZrKeyboardShortcutsDialog::~ZrKeyboardShortcutsDialog() {}

QString ZrKeyboardShortcutsDialog::shortcutsHtml(KivoApplication& application)
{
    QString html = QStringLiteral("<html><head><style type=\"text/css\"> body { margin-left:5px; } "
                                  "p,div,table,ul,ol { margin-left:20px; } </style></head><body>");
    html += QStringLiteral("<h2>Application global keyboard shortcuts</h2>");
    if (KivoMainWindow* window = application.mainWindow())
    {
        const QMap<QString, QList<QAction*>> list = window->getShortcutList();
        for (auto it = list.constBegin(); it != list.constEnd(); ++it)
        {
            html += QStringLiteral("<h3>") + it.key().toHtmlEscaped() + QStringLiteral("</h3>");
            html += QStringLiteral("<table border=\"0\">");
            for (QAction* action : it.value())
            {
                if (!action)
                    continue;
                QStringList keys;
                for (const QKeySequence& key : action->shortcuts())
                    keys << key.toString(QKeySequence::NativeText);
                html += QStringLiteral("<tr><td>") + action->toolTip().toHtmlEscaped() +
                        QStringLiteral("</td><td> : </td><td>") + keys.join(QStringLiteral(", ")).toHtmlEscaped() +
                        QStringLiteral("</td></tr>");
            }
            html += QStringLiteral("</table>");
        }
    }
    html += QString::fromLatin1(HelpText);
    html += helpRow(QStringLiteral("SHIFT + mouse click on a node"),
                    QStringLiteral("Selects/deselects the node for viewing"));
    html += helpRow(QStringLiteral("CTRL + mouse click on a node"),
                    QStringLiteral("Selects/deselects the node for deletion or relocation"));
    html +=
        helpRow(QStringLiteral("CTRL + A"), QStringLiteral("Selects/deselects all nodes for deletion or relocation"));
    html += helpRow(QStringLiteral("CTRL + ALT + Left mouse button held down "),
                    QStringLiteral("Marquee selection mode  / rubberband selection "));
    html += helpRow(QStringLiteral("Middle mouse button (or wheel) press"), QStringLiteral("Deselect all nodes"));
    html += helpRow(QStringLiteral("CTRL + Q"), QStringLiteral("Perform node data consistency check"));
    html += helpRow(QStringLiteral("SHIFT + mouse click on a node port"),
                    QStringLiteral("Selects the specific port for viewing"));
    html += helpRow(QStringLiteral("SHIFT + mouse drag on a node port"),
                    QStringLiteral("Allows to move the port around the node border"));
    html += QStringLiteral("</table>");
    html += QStringLiteral("<h3>Image sequence browser</h3>");
    html += QStringLiteral("<table border=\"0\">");
    html += helpRow(QStringLiteral("Right click on an image sequence"),
                    QStringLiteral("manually adjust the sequence name and numbering"));
    html += QStringLiteral("</table></body></html>");
    return html;
}

QStringList ZrInfoDialog::libraryVersionTexts()
{
    const ImagePumpVersion engine;
    QStringList rows;
    rows << QStringLiteral("Compiled against Qt %1, running against Qt %2")
                .arg(QStringLiteral(QT_VERSION_STR), QString::fromLatin1(qVersion()));
    rows << QStringLiteral("Using ImagePump, version %1.%2.%3 build %4")
                .arg(engine.major)
                .arg(engine.minor)
                .arg(engine.edit)
                .arg(engine.buildNr);
    rows << QStringLiteral("Using boost version %1.%2.%3")
                .arg(BOOST_VERSION / 100000)
                .arg(BOOST_VERSION / 100 % 1000)
                .arg(BOOST_VERSION % 100);
    rows << QStringLiteral("Using %1").arg(QString::fromLatin1(TIFFGetVersion()));
    rows << QStringLiteral("Using libjpeg version %1").arg(jpegVersion());
    rows << QStringLiteral("Using bzip2 %1").arg(QString::fromLatin1(BZ2_bzlibVersion()));
    rows << QStringLiteral("Compiled against zlib %1, running against zlib %2")
                .arg(QStringLiteral(ZLIB_VERSION), QString::fromLatin1(zlibVersion()));
    rows << QStringLiteral("Using tinyxml version %1.%2.%3")
                .arg(TIXML_MAJOR_VERSION)
                .arg(TIXML_MINOR_VERSION)
                .arg(TIXML_PATCH_VERSION);
    rows << QStringLiteral("Using ACE version %1").arg(QStringLiteral(ACE_VERSION));
    return rows;
}

QString ZrInfoDialog::databaseText(const Zr::ZrCredentials& credentials)
{
    // The password is never read here.
    const int port = credentials.getEntry(ZrCredentials::Port).toInt();
    return QStringLiteral(
               "Connected to job database '%1' on host '%2'<br><br>Connection parameters: user = %3, port = %4")
        .arg(credentials.getEntry(ZrCredentials::DatabaseName).toString().toHtmlEscaped(),
             credentials.getEntry(ZrCredentials::Host).toString().toHtmlEscaped(),
             credentials.getEntry(ZrCredentials::User).toString().toHtmlEscaped(),
             port == 0 ? QStringLiteral("default") : QString::number(port));
}

ZrInfoDialog::ZrInfoDialog(KivoApplication& application, const OstraVersionInfo& version,
                           const Zr::ZrCredentials& credentials, Zr::ZrNodeMatrixImagePumpInterface* imagePump,
                           QWidget* parent, Qt::WindowFlags flags)
    : KivoGroupDialog(parent, flags)
{
    setMinimizeEnable(false);
    setMaximizeEnable(false);
    setNormalSizeEnable(false);
    setTitle(QStringLiteral("Info and Settings"));

    QVBoxLayout* layout = new QVBoxLayout;
    layout->setContentsMargins(0, 0, 0, 0);
    QHBoxLayout* tabs = new QHBoxLayout;
    m_tabWidget = new QTabWidget;
    m_tabWidget->setObjectName(QStringLiteral("ZrInfoDialogTabWidget"));
    tabs->addWidget(m_tabWidget, 1);
    layout->addLayout(tabs);
    m_pages = new QStackedWidget;
    layout->addWidget(m_pages, 1);
    setLayout(layout);
    connect(m_tabWidget, &QTabWidget::currentChanged, m_pages, &QStackedWidget::setCurrentIndex);

    m_shortcuts = new ZrKeyboardShortcutsDialog(application);
    addPage(m_shortcuts, QStringLiteral("  Keyboard Shortcuts  "), -1);

    QScrollArea* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("versionScrollArea"));
    scroll->setWidgetResizable(true);
    QWidget* versions = new QWidget;
    versions->setObjectName(QStringLiteral("ZrMessageBoxScrollAreaWidgetContents"));
    QGridLayout* grid = new QGridLayout(versions);
    QLabel* icon = new QLabel;
    icon->setPixmap(QPixmap(QStringLiteral(":/Icon")));
    grid->addWidget(icon, 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("%1\n\n%2")
                                   .arg(QString::fromStdString(version.GetVersionString(false)),
                                        QString::fromStdString(version.codeName))),
                    0, 1);
    const QStringList rows = libraryVersionTexts();
    for (int i = 0; i < rows.size(); ++i)
        grid->addWidget(new QLabel(rows.at(i)), i + 1, 1);
    int lastRow = rows.size();
    if (imagePump)
    {
        QString table = QStringLiteral("<table cellspacing=\"0\" cellpadding=\"0\"><tr><th align=\"left\">Plugin</th>"
                                       "<th align=\"left\">Version</th></tr>");
        for (const NodeTypeInfo& type : imagePump->getAvailableNodeTypes())
        {
            table += QStringLiteral("<tr><td>%1</td><td>%2.%3.%4b%5</td></tr>")
                         .arg(QString::fromStdString(type.type).toHtmlEscaped())
                         .arg(type.version[0])
                         .arg(type.version[1])
                         .arg(type.version[2])
                         .arg(type.version[3]);
        }
        QLabel* types = new QLabel(table);
        types->setObjectName(QStringLiteral("nodeTypes"));
        types->setTextFormat(Qt::RichText);
        ++lastRow;
        grid->addWidget(types, lastRow, 1);
    }
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(lastRow, 1);
    scroll->setWidget(versions);
    addPage(scroll, QStringLiteral("Version"), -1);

    QWidget* database = new QWidget;
    QVBoxLayout* databaseLayout = new QVBoxLayout(database);
    QLabel* databaseLabel = new QLabel(databaseText(credentials));
    databaseLabel->setObjectName(QStringLiteral("databaseText"));
    databaseLayout->addWidget(databaseLabel);
    databaseLayout->addStretch();
    addPage(database, QStringLiteral("  Database Connection  "), -1);

    if (objectName().isEmpty())
        setObjectName(QStringLiteral("ZrInfoDialog"));
    QSettings settings(QSettings::UserScope, QStringLiteral("KIVO"), objectName());
    restoreGeometry(settings.value(QStringLiteral("geometry")).toByteArray());
    // A dialog that was never shown stores the small size its layout gave it; restored or not, it
    // opens large enough for its pages.
    resize(size().expandedTo(fittingSize()));
    setFocus();
}

QSize ZrInfoDialog::fittingSize() const
{
    QSize size = sizeHint().expandedTo(KivoGroupDialog::sizeHint()).expandedTo(minimumSizeHint());
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        size = size.boundedTo(screen->availableSize());
    return size;
}

ZrInfoDialog::~ZrInfoDialog()
{
    QSettings settings(QSettings::UserScope, QStringLiteral("KIVO"), objectName());
    settings.setValue(QStringLiteral("geometry"), saveGeometry());
}

QSize ZrInfoDialog::sizeHint() const
{
    return QSize(400, 300);
}

void ZrInfoDialog::addPage(QWidget* page, QString title, int index)
{
    const QString text = QStringLiteral("  %1  ").arg(title);
    if (index < 0)
    {
        m_tabWidget->addTab(new QWidget, text);
        m_pages->addWidget(page);
    }
    else
    {
        m_tabWidget->insertTab(index, new QWidget, text);
        m_pages->insertWidget(index, page);
    }
    m_pageMap.insert(title.trimmed(), page);
}

void ZrInfoDialog::removePage(const QString& name)
{
    QWidget* page = m_pageMap.value(name);
    if (!page)
        return;
    const int index = m_pages->indexOf(page);
    m_pages->removeWidget(page);
    QWidget* placeholder = m_tabWidget->widget(index);
    m_tabWidget->removeTab(index);
    m_pageMap.remove(name);
    delete placeholder;
}

void ZrInfoDialog::setIndex(int index)
{
    m_tabWidget->setCurrentIndex(index);
}

void ZrInfoDialog::watchLogFile(QString path)
{
    LogViewer* viewer = new LogViewer(QStringLiteral("LogViewer"));
    viewer->setFormat(QRegExp(QStringLiteral(".*DEBUG.*"), Qt::CaseSensitive, QRegExp::RegExp), QColor("#A0A0A0"));
    viewer->setFormat(QRegExp(QStringLiteral(".*WARNING.*"), Qt::CaseSensitive, QRegExp::RegExp), QColor("#F08020"));
    viewer->setFormat(QRegExp(QStringLiteral(".*CRITICAL.*"), Qt::CaseSensitive, QRegExp::RegExp), QColor("#FF0000"));
    viewer->setLogFile(path);
    addPage(viewer, QStringLiteral("  LogViewer "), -1);
}
} // namespace Zr
