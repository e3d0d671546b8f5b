#ifndef GUI_NODEMATRIX_ZRNODEMATRIXDS_H
#define GUI_NODEMATRIX_ZRNODEMATRIXDS_H

#include <QObject>

namespace Zr
{
class ZrNodeMatrixEditor;

// The engine data sources as node scripts reach them through a panel's dataSource().
class ZrNodeMatrixDS : public QObject
{
    Q_OBJECT

public:
    ZrNodeMatrixDS(Zr::ZrNodeMatrixEditor* editor, QObject* parent);
    ~ZrNodeMatrixDS() override;

    Zr::ZrNodeMatrixEditor* editor() const { return m_editor; }

private:
    Zr::ZrNodeMatrixEditor* m_editor;
};
} // namespace Zr

#endif
