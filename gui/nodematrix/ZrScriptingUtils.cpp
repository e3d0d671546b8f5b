#include "gui/nodematrix/ZrScriptingUtils.h"

#include <QMessageBox>
#include <QXmlQuery>

namespace Zr
{
namespace
{
void showQueryError(const QString& text)
{
    QMessageBox::critical(nullptr, QStringLiteral("Error in node script"), text, QMessageBox::Ok);
}
} // namespace

ScriptingUtils::ScriptingUtils(QObject* parent) : QObject(parent) {}

ScriptingUtils::~ScriptingUtils() = default;

QString ScriptingUtils::XmlQuery(QString query)
{
    XmlQueryMessageHandler handler(query);
    QXmlQuery xmlQuery;
    xmlQuery.setMessageHandler(&handler);
    xmlQuery.setQuery(query, QUrl());
    if (!xmlQuery.isValid())
        showQueryError(QStringLiteral("XmlQuery is invalid"));
    QString result;
    xmlQuery.evaluateTo(&result);
    if (!xmlQuery.isValid())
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
    if (type == QtDebugMsg || type == QtWarningMsg)
        return;
    QString html;
    html += QLatin1String("<html><h3>Error in XQuery : </h3><p>");
    html += m_query;
    html += QLatin1String("<p>");
    html += description;
    html += QLatin1String("<p>");
    html += QLatin1String("see <li><a href=");
    html += identifier.toString();
    html += QLatin1String(">");
    html += identifier.toString();
    html += QLatin1String("</li> for details.");
    html += QLatin1String("</html>");
    showQueryError(html);
}
} // namespace Zr
