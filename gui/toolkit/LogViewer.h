#ifndef GUI_TOOLKIT_LOGVIEWER_H
#define GUI_TOOLKIT_LOGVIEWER_H

#include <QColor>
#include <QDialog>
#include <QRegExp>
#include <QString>
#include <QVector>
#include <QWidget>

class QButtonGroup;
class QFile;
class QGridLayout;
class QLineEdit;
class QPlainTextEdit;
class QSpinBox;

// One colour rule of the log viewer: lines in which the pattern is found take the colour.
struct Format
{
    QRegExp pattern;
    QColor color;

    bool operator==(const Format& other) const { return pattern == other.pattern && color == other.color; }
};

// A read-only view that follows a growing text log, colouring each new line by the first matching rule.
class LogViewer : public QWidget
{
    Q_OBJECT

public:
    LogViewer(const QString& name, QWidget* parent = nullptr);
    ~LogViewer() override;

    void setLogFile(const QString& path);
    void setFormat(const QRegExp& pattern, QColor color);

    const QVector<Format>& formats() const { return m_formats; }
    QPlainTextEdit* textView() const { return m_view; }
    const QFile* logFile() const { return m_logFile; }
    const QString& searchText() const { return m_searchText; }

public slots:
    void updateView(const QString& path);
    void findText();
    void findTextNext();
    void findTextPrev();
    void changeSettings();

    // The pattern the viewer searches with: the rule's pattern without a leading and a trailing
    // ".*", which can match nothing and so never decide whether a line holds a match, but cost
    // QRegExp a backtracking pass at every position of the line.
    static QRegExp searchFormOf(const QRegExp& pattern);

private:
    void appendLine(const QString& line);
    // A line that matches a rule gives its colour to the lines after it.
    void takeFormat(const QString& line);
    void formatsChanged();

    QPlainTextEdit* m_view;
    QFile* m_logFile;
    QString m_pending;
    QString m_searchText;
    int m_lastFormat;
    QVector<Format> m_formats;
    QVector<QRegExp> m_searchForms;
};

// Edits the viewer's colour rules and its line limit.
class SettingsDlg : public QDialog
{
    Q_OBJECT

public:
    SettingsDlg(QVector<Format> formats, int lineCount, QWidget* parent = nullptr,
                Qt::WindowFlags flags = Qt::WindowFlags());

    QVector<Format> formats() const { return m_formats; }
    int lineCount() const;

    const QVector<QLineEdit*>& patternEdits() const { return m_edits; }
    QButtonGroup* colorButtons() const { return m_colorButtons; }
    QButtonGroup* deleteButtons() const { return m_deleteButtons; }
    QSpinBox* lineCountBox() const { return m_lineCount; }

public slots:
    void addFormat();
    void delFormat(int id);
    void changeColor(int id);
    void accept() override;

private:
    void addRow(const QString& pattern);

    QVector<Format> m_formats;
    QVector<QLineEdit*> m_edits;
    QGridLayout* m_grid;
    QWidget* m_gridWidget;
    QButtonGroup* m_colorButtons;
    QButtonGroup* m_deleteButtons;
    QSpinBox* m_lineCount;
};

#endif
