#ifndef GUI_NODEMATRIX_ZRSCRIPTINGUTILS_H
#define GUI_NODEMATRIX_ZRSCRIPTINGUTILS_H

#include <QAbstractMessageHandler>
#include <QObject>
#include <QString>

namespace Zr
{
// The utility object node scripts create through "Util".
class ScriptingUtils : public QObject
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit ScriptingUtils(QObject* parent = nullptr);
    ~ScriptingUtils() override;

    // The XQuery's result as text; empty when it fails.
    Q_INVOKABLE QString XmlQuery(QString query);
};

// Keeps the error the query engine reports for one query, as the text of its box.
class XmlQueryMessageHandler : public QAbstractMessageHandler
{
public:
    explicit XmlQueryMessageHandler(const QString& query, QObject* parent = nullptr);

    // Empty while the engine reported no error.
    const QString& error() const { return m_error; }

protected:
    void handleMessage(QtMsgType type, const QString& description, const QUrl& identifier,
                       const QSourceLocation& sourceLocation) override;

private:
    QString m_query;
    QString m_error;
};
} // namespace Zr

#endif
