#include "gui/toolkit/LogViewer.h"

#include <QAction>
#include <QButtonGroup>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileSystemWatcher>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSettings>
#include <QSpacerItem>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

LogViewer::LogViewer(const QString& name, QWidget* parent)
    : QWidget(parent), m_view(new QPlainTextEdit(this)), m_logFile(new QFile), m_lastFormat(-1)
{
    setObjectName(name);
    QVBoxLayout* layout = new QVBoxLayout(this);
    m_view->setReadOnly(true);
    m_view->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_view->setMaximumBlockCount(1000);
    layout->addWidget(m_view);

    struct Binding
    {
        QKeySequence keys;
        void (LogViewer::*slot)();
    };
    const Binding bindings[] = {{QKeySequence(QKeySequence::Find), &LogViewer::findText},
                                {QKeySequence(QKeySequence::FindNext), &LogViewer::findTextNext},
                                {QKeySequence(QKeySequence::FindPrevious), &LogViewer::findTextPrev},
                                {QKeySequence(Qt::CTRL + Qt::Key_S), &LogViewer::changeSettings}};
    for (const Binding& b : bindings)
    {
        QAction* action = new QAction(this);
        action->setShortcut(b.keys);
        m_view->addAction(action);
        connect(action, &QAction::triggered, this, b.slot);
    }

    QSettings settings;
    settings.beginGroup(name);
    restoreGeometry(settings.value(QStringLiteral("geometry"), saveGeometry()).toByteArray());
    if (!parent && settings.value(QStringLiteral("minimized"), false).toBool())
        setWindowState(windowState() ^ Qt::WindowMinimized);
    const int count = settings.beginReadArray(QStringLiteral("formats"));
    for (int i = 0; i < count; ++i)
    {
        settings.setArrayIndex(i);
        const QColor color = settings.value(QStringLiteral("textcolor")).value<QColor>();
        const QRegExp pattern = settings.value(QStringLiteral("pattern")).toRegExp();
        setFormat(pattern, color);
    }
    settings.endArray();
}

LogViewer::~LogViewer()
{
    delete m_logFile;
    QSettings settings;
    settings.beginGroup(objectName());
    settings.setValue(QStringLiteral("geometry"), saveGeometry());
    settings.setValue(QStringLiteral("minimized"), isMinimized());
    settings.beginWriteArray(QStringLiteral("formats"), m_formats.size());
    for (int i = 0; i < m_formats.size(); ++i)
    {
        settings.setArrayIndex(i);
        settings.setValue(QStringLiteral("pattern"), m_formats.at(i).pattern);
        settings.setValue(QStringLiteral("textcolor"), m_formats.at(i).color);
    }
    settings.endArray();
}

void LogViewer::setFormat(const QRegExp& pattern, QColor color)
{
    Format format;
    format.pattern = pattern;
    format.color = color;
    if (!m_formats.contains(format))
    {
        m_formats.append(format);
        formatsChanged();
    }
}

void LogViewer::formatsChanged()
{
    m_searchForms.clear();
    for (const Format& f : m_formats)
        m_searchForms.append(searchFormOf(f.pattern));
}

QRegExp LogViewer::searchFormOf(const QRegExp& pattern)
{
    const QRegExp::PatternSyntax syntax = pattern.patternSyntax();
    if (syntax != QRegExp::RegExp && syntax != QRegExp::RegExp2)
        return pattern;
    QString text = pattern.pattern();
    const auto isQuantifier = [](QChar c)
    { return c == QLatin1Char('*') || c == QLatin1Char('+') || c == QLatin1Char('?') || c == QLatin1Char('{'); };
    // Leading ".*" not followed by another quantifier.
    while (text.startsWith(QLatin1String(".*")) && !(text.size() > 2 && isQuantifier(text.at(2))))
        text.remove(0, 2);
    // Trailing ".*" whose dot is not escaped (an even number of backslashes before it).
    while (text.endsWith(QLatin1String(".*")))
    {
        int backslashes = 0;
        for (int i = text.size() - 3; i >= 0 && text.at(i) == QLatin1Char('\\'); --i)
            ++backslashes;
        if (backslashes % 2 != 0)
            break;
        text.chop(2);
    }
    QRegExp search(pattern);
    search.setPattern(text);
    return search;
}

void LogViewer::setLogFile(const QString& path)
{
    QFileSystemWatcher* watcher = new QFileSystemWatcher(this);
    watcher->addPath(path);
    m_logFile->setFileName(path);
    m_view->appendPlainText(QStringLiteral("Watching ") + path);
    connect(watcher, &QFileSystemWatcher::fileChanged, this, &LogViewer::updateView);
}

void LogViewer::updateView(const QString& path)
{
    if (!m_logFile->isOpen())
    {
        if (!m_logFile->open(QIODevice::ReadOnly | QIODevice::Text))
        {
            m_view->appendPlainText(QStringLiteral("Opening ") + path + QStringLiteral(": ") +
                                    m_logFile->errorString());
            return;
        }
        // What the file held when watching began is never shown.
        m_logFile->seek(m_logFile->size());
    }
    QStringList arrived;
    for (;;)
    {
        const QByteArray bytes = m_logFile->readLine();
        if (bytes.isEmpty())
            break;
        m_pending += QString::fromLatin1(bytes.constData());
        if (!m_pending.contains(QLatin1Char('\n')))
            break;
        arrived.append(m_pending);
        m_pending.clear();
    }
    // Of a burst, only the lines the view keeps are laid out: laying out those that drop out at
    // once would hold the interface for as long as the burst is long. The others still pass on
    // their colour.
    const int limit = m_view->maximumBlockCount();
    const int dropped = limit > 0 ? std::max(0, arrived.size() - limit) : 0;
    for (int i = 0; i < dropped; ++i)
        takeFormat(arrived.at(i));
    for (int i = dropped; i < arrived.size(); ++i)
        appendLine(arrived.at(i));
}

void LogViewer::takeFormat(const QString& line)
{
    for (int i = 0; i < m_formats.size(); ++i)
    {
        if (line.indexOf(m_searchForms.at(i)) != -1)
        {
            m_lastFormat = i;
            return;
        }
    }
}

void LogViewer::appendLine(const QString& line)
{
    takeFormat(line);
    const QString text = line.trimmed();
    if (m_lastFormat < 0 || m_lastFormat >= m_formats.size())
    {
        m_view->appendPlainText(text);
        return;
    }
    // The line's own text is escaped: "<", ">" and "&" show as written.
    m_view->appendHtml(QStringLiteral("<div style='color: ") + m_formats.at(m_lastFormat).color.name() +
                       QStringLiteral(";'>") + text.toHtmlEscaped() + QStringLiteral("</div>"));
}

void LogViewer::findText()
{
    bool ok = false;
    const QString text = QInputDialog::getText(this, QStringLiteral("Find"), QStringLiteral("Text:"), QLineEdit::Normal,
                                               m_searchText, &ok);
    if (ok && !text.isEmpty())
    {
        m_searchText = text;
        m_view->find(m_searchText);
    }
}

void LogViewer::findTextNext()
{
    if (!m_searchText.isEmpty())
        m_view->find(m_searchText);
}

void LogViewer::findTextPrev()
{
    if (!m_searchText.isEmpty())
        m_view->find(m_searchText, QTextDocument::FindBackward);
}

void LogViewer::changeSettings()
{
    SettingsDlg* dialog = new SettingsDlg(m_formats, m_view->maximumBlockCount(), this);
    if (dialog->exec() == QDialog::Accepted)
    {
        m_formats = dialog->formats();
        formatsChanged();
        m_view->setMaximumBlockCount(dialog->lineCount());
    }
    delete dialog;
}

SettingsDlg::SettingsDlg(QVector<Format> formats, int lineCount, QWidget* parent, Qt::WindowFlags flags)
    : QDialog(parent, flags), m_formats(formats)
{
    QVBoxLayout* layout = new QVBoxLayout(this);

    QGroupBox* schemas = new QGroupBox(QStringLiteral("Color Schemas"));
    QVBoxLayout* schemasLayout = new QVBoxLayout(schemas);
    QScrollArea* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    m_gridWidget = new QWidget;
    m_grid = new QGridLayout(m_gridWidget);
    scroll->setWidget(m_gridWidget);
    schemasLayout->addWidget(scroll);
    QHBoxLayout* addRowLayout = new QHBoxLayout;
    addRowLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    QPushButton* add = new QPushButton(QStringLiteral("Add"));
    add->setObjectName(QStringLiteral("Add"));
    addRowLayout->addWidget(add);
    schemasLayout->addLayout(addRowLayout);
    layout->addWidget(schemas);

    m_colorButtons = new QButtonGroup(this);
    m_deleteButtons = new QButtonGroup(this);
    for (const Format& f : m_formats)
        addRow(f.pattern.pattern());

    QGroupBox* size = new QGroupBox(QStringLiteral("Size"));
    QHBoxLayout* sizeLayout = new QHBoxLayout(size);
    sizeLayout->addWidget(new QLabel(QStringLiteral("Number of text lines")));
    m_lineCount = new QSpinBox;
    m_lineCount->setRange(0, 999999);
    m_lineCount->setValue(lineCount);
    sizeLayout->addWidget(m_lineCount);
    layout->addWidget(size);

    QDialogButtonBox* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Horizontal);
    layout->addWidget(box);

    connect(add, &QPushButton::clicked, this, &SettingsDlg::addFormat);
    connect(m_deleteButtons, &QButtonGroup::idClicked, this, &SettingsDlg::delFormat);
    connect(m_colorButtons, &QButtonGroup::idClicked, this, &SettingsDlg::changeColor);
    connect(box, &QDialogButtonBox::accepted, this, &SettingsDlg::accept);
    connect(box, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

void SettingsDlg::addRow(const QString& pattern)
{
    const int row = m_grid->rowCount();
    QLineEdit* edit = new QLineEdit(pattern);
    m_grid->addWidget(edit, row, 0);
    m_edits.append(edit);
    const int colorId = m_colorButtons->buttons().size();
    QPushButton* color = new QPushButton(QString::number(colorId));
    m_grid->addWidget(color, row, 1);
    m_colorButtons->addButton(color, colorId);
    const int deleteId = m_deleteButtons->buttons().size();
    QPushButton* remove = new QPushButton(QStringLiteral("Delete"));
    m_grid->addWidget(remove, row, 2);
    m_deleteButtons->addButton(remove, deleteId);
}

int SettingsDlg::lineCount() const
{
    return m_lineCount->value();
}

void SettingsDlg::addFormat()
{
    addRow(QString());
    Format format;
    format.color = QColor(Qt::black);
    m_formats.append(format);
}

void SettingsDlg::delFormat(int id)
{
    QAbstractButton* remove = m_deleteButtons->button(id);
    if (!remove)
        return;
    int row = -1;
    int column = 0, rowSpan = 0, columnSpan = 0;
    m_grid->getItemPosition(m_grid->indexOf(remove), &row, &column, &rowSpan, &columnSpan);
    m_deleteButtons->removeButton(remove);
    if (QAbstractButton* color = m_colorButtons->button(id))
        m_colorButtons->removeButton(color);
    for (int c = 0; c < m_grid->columnCount(); ++c)
    {
        QLayoutItem* item = m_grid->itemAtPosition(row, c);
        if (!item)
            continue;
        m_grid->removeItem(item);
        delete item->widget();
        delete item;
    }
    for (int next = id + 1;; ++next)
    {
        QAbstractButton* d = m_deleteButtons->button(next);
        QAbstractButton* c = m_colorButtons->button(next);
        if (!d && !c)
            break;
        if (d)
            m_deleteButtons->setId(d, next - 1);
        if (c)
        {
            m_colorButtons->setId(c, next - 1);
            c->setText(QString::number(next - 1));
        }
    }
    if (id >= 0 && id < m_formats.size())
        m_formats.remove(id);
    if (id >= 0 && id < m_edits.size())
        m_edits.remove(id);
}

void SettingsDlg::changeColor(int id)
{
    if (id < 0 || id >= m_formats.size())
        return;
    QColorDialog dialog(m_formats.at(id).color, this);
    if (dialog.exec() == QDialog::Accepted)
        m_formats[id].color = dialog.currentColor();
}

void SettingsDlg::accept()
{
    for (int i = 0; i < m_formats.size() && i < m_edits.size(); ++i)
        m_formats[i].pattern.setPattern(m_edits.at(i)->text());
    QDialog::accept();
}
