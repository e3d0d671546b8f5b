/*
 * Shows where a render target will write as a chain of single-child tree items: the directory's
 * parts in order, then the file name. Each preview call reads the stored geometry again and
 * rebuilds the chain. Window and tree keep separate geometries, each stored under its widget's
 * object name, which must therefore be set before settings are read or written.
 */
#include "gui/engine/ZrRenderTargetPreview.h"

#include <QDebug>
#include <QHeaderView>
#include <QSettings>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <memory>

namespace
{
// The caller owns the result. The object name serves as the application name, so widgets of equal
// name share one stored geometry.
QSettings* geometrySettings(const QObject& widget)
{
    return new QSettings(QSettings::UserScope, QStringLiteral("KIVO"), widget.objectName());
}
} // namespace

ZrRenderTargetPreview::ZrRenderTargetPreview(const QString& name, QWidget* parent, Qt::WindowFlags flags)
    : KivoGroupDialog(parent, flags | Qt::FramelessWindowHint), m_tree(nullptr)
{
    // Must come before readSettings, which looks the window's geometry up by this name.
    setObjectName(name);
    m_tree = new QTreeWidget;
    m_tree->setColumnCount(1);
    m_tree->setHeaderLabels(QStringList() << tr("Output Path Preview"));
    QVBoxLayout* layout = new QVBoxLayout;
    layout->addWidget(m_tree);
    setLayout(layout);
    setMinimizeEnable(false);
    setMaximizeEnable(false);
    setNormalSizeEnable(false);
    readSettings();
}

ZrRenderTargetPreview::~ZrRenderTargetPreview()
{
    qDebug().noquote() << QStringLiteral("~") + QString::fromLatin1(metaObject()->className()) +
                              QStringLiteral(" instance ") + objectName();
    // The tree still exists here, because the QWidget destructor deletes child widgets later.
    writeSettings();
}

void ZrRenderTargetPreview::preview(const QString& directory, const QString& globalDirectory, const QString& fileName)
{
    Q_UNUSED(globalDirectory);
    readSettings();
    m_tree->clear();
    // Empty parts are kept so that an absolute path keeps its root: "/a/b" splits into "", "a" and
    // "b", shown as "/", "a" and "b". An empty directory still yields one part, so first() is
    // valid.
    const QStringList parts = directory.split(QLatin1Char('/'), Qt::KeepEmptyParts);
    QTreeWidgetItem* item =
        new QTreeWidgetItem(QStringList() << (parts.first().isEmpty() ? QStringLiteral("/") : parts.first()));
    m_tree->addTopLevelItem(item);
    for (int i = 1; i < parts.size(); ++i)
        item = new QTreeWidgetItem(item, QStringList() << parts.at(i));
    new QTreeWidgetItem(item, QStringList() << fileName);
    m_tree->expandAll();
}

void ZrRenderTargetPreview::readSettings()
{
    if (m_tree->objectName().isEmpty())
        m_tree->setObjectName(QStringLiteral("OutputPathPreview"));
    {
        std::unique_ptr<QSettings> settings(geometrySettings(*m_tree));
        m_tree->restoreGeometry(settings->value(QStringLiteral("geometry")).toByteArray());
    }
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("ZrRenderTargetPreview"));
    std::unique_ptr<QSettings> settings(geometrySettings(*this));
    restoreGeometry(settings->value(QStringLiteral("geometry")).toByteArray());
}

void ZrRenderTargetPreview::writeSettings()
{
    {
        std::unique_ptr<QSettings> settings(geometrySettings(*m_tree));
        settings->setValue(QStringLiteral("geometry"), m_tree->saveGeometry());
    }
    std::unique_ptr<QSettings> settings(geometrySettings(*this));
    settings->setValue(QStringLiteral("geometry"), saveGeometry());
}

void ZrRenderTargetPreview::slotButtonClicked(QAbstractButton* button)
{
    Q_UNUSED(button);
    accept();
}
