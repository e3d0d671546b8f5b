#ifndef GUI_APP_ZRSLATEPREVIEWDIALOG_H
#define GUI_APP_ZRSLATEPREVIEWDIALOG_H

#include "gui/toolkit/KivoDialog.h"

#include <QPoint>

#include <string>

class QFrame;
class QGroupBox;
class QPushButton;
class QSizeGrip;
class ZrSvgView;

// Shows a slate generated from a template and the job's texts.
class ZrSlatePreviewDialog : public KivoDialog
{
    Q_OBJECT

public:
    ZrSlatePreviewDialog(QWidget* parent, Qt::WindowFlags flags, std::string& version, std::string& operatorName,
                         std::string& notes, std::string& svgTemplate, const std::string& job,
                         const std::string& geometry, const std::string& pitch, const std::string& processing,
                         const std::string& machine, const std::string& calibration);
    ~ZrSlatePreviewDialog() override;

    QSize sizeHint() const override;

    ZrSvgView* svgView() const { return m_svgView; }
    QPushButton* closeButton() const { return m_close; }
    QPushButton* maximizeButton() const { return m_maximize; }
    QPushButton* normalSizeButton() const { return m_normalSize; }
    QSizeGrip* sizeGrip() const { return m_sizeGrip; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    ZrSvgView* m_svgView;
    QGroupBox* m_groupBox;
    QFrame* m_frame;
    QSizeGrip* m_sizeGrip;
    QPushButton* m_close;
    QPushButton* m_maximize;
    QPushButton* m_normalSize;
    QPoint m_dragStart;
    bool m_dragging;
};

#endif
