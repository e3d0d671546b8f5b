#ifndef GUI_NODEMATRIX_ZRNODEMATRIXDS_H
#define GUI_NODEMATRIX_ZRNODEMATRIXDS_H

#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>

class DataSource;

namespace Zr
{
class ZrNodeMatrixEditor;

// The engine data sources as node scripts reach them through a panel's dataSource(). One data
// source at a time; it belongs to the engine and goes back to it on close.
class ZrNodeMatrixDS : public QObject
{
    Q_OBJECT

public:
    ZrNodeMatrixDS(Zr::ZrNodeMatrixEditor* editor, QObject* parent);
    ~ZrNodeMatrixDS() override;

    Zr::ZrNodeMatrixEditor* editor() const { return m_editor; }

    Q_INVOKABLE void open(QString nodeType, QString nodeMessage);
    Q_INVOKABLE void close();
    Q_INVOKABLE void sendMessage(QString msgName, QString msgValue);
    Q_INVOKABLE QList<QString> enumerateValues();
    Q_INVOKABLE QVariant translateValue(QString aValueName);
    Q_INVOKABLE void invalidateCache();
    Q_INVOKABLE QString nodeType();
    Q_INVOKABLE QString messageName();

private:
    Zr::ZrNodeMatrixEditor* m_editor;
    DataSource* m_dataSource = nullptr;
};
} // namespace Zr

#endif
