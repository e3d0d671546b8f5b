/*
 * Runs an XQuery for node scripts and returns its result as text, with a message box on failure. A
 * handler that lives for one call collects the engine's first error; after the evaluation that
 * text is shown, or a generic one if the query is invalid and nothing was reported.
 */
#include "gui/nodematrix/ZrScriptingUtils.h"

#include <QMessageBox>
#include <QXmlQuery>

namespace Zr
{
namespace
{
void showQueryError(const QString& text)
{
    // Blocks until the user closes the box, so the calling script waits too.
    QMessageBox::critical(nullptr, QStringLiteral("Error in node script"), text, QMessageBox::Ok);
}
} // namespace

ScriptingUtils::ScriptingUtils(QObject* parent) : QObject(parent) {}

ScriptingUtils::~ScriptingUtils() = default;

QString ScriptingUtils::XmlQuery(QString query)
{
    XmlQueryMessageHandler handler(query);
    QXmlQuery xmlQuery;
    // Must come before setQuery(), which already compiles the query and reports syntax errors.
    xmlQuery.setMessageHandler(&handler);
    xmlQuery.setQuery(query, QUrl());
    QString result;
    xmlQuery.evaluateTo(&result);
    // One failed query is one message: the query engine's own words when it said any.
    if (!handler.error().isEmpty())
        showQueryError(handler.error());
    else if (!xmlQuery.isValid())
        showQueryError(QStringLiteral("XmlQuery is invalid"));
    return result;
}

XmlQueryMessageHandler::XmlQueryMessageHandler(const QString& query, QObject* parent)
    : QAbstractMessageHandler(parent), m_query(query)
{
}

void XmlQueryMessageHandler::handleMessage(QtMsgType type, const QString& description, const QUrl& identifier,
                                           const QSourceLocation&)
{
    // The first error stops the query; what follows it comes from it.
    if (type == QtDebugMsg || type == QtWarningMsg || !m_error.isEmpty())
        return;
    m_error += QLatin1String("<html><h3>Error in XQuery : </h3><p>");
    m_error += m_query;
    m_error += QLatin1String("<p>");
    m_error += description;
    m_error += QLatin1String("<p>");
    m_error += QLatin1String("see <li><a href=");
    // The identifier serves both as the link target and as its visible text.
    m_error += identifier.toString();
    m_error += QLatin1String(">");
    m_error += identifier.toString();
    m_error += QLatin1String("</li> for details.");
    m_error += QLatin1String("</html>");
}
} // namespace Zr
