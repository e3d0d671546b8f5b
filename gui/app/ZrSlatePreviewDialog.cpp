#include "gui/app/ZrSlatePreviewDialog.h"

#include "gui/app/ZrSvgView.h"
#include "gui/viewer/KivoSlateGenerator.h"

#include <QFrame>
#include <QGroupBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QSizeGrip>
#include <QVBoxLayout>

ZrSlatePreviewDialog::ZrSlatePreviewDialog(QWidget* parent, Qt::WindowFlags flags, std::string& version,
                                           std::string& operatorName, std::string& notes, std::string& svgTemplate,
                                           const std::string& job, const std::string& geometry,
                                           const std::string& pitch, const std::string& processing,
                                           const std::string& machine, const std::string& calibration)
    : KivoDialog(parent, flags | Qt::FramelessWindowHint), m_dragging(false)
{
    setObjectName(QStringLiteral("ZrSlatePreviewDialog"));
    setAttribute(Qt::WA_DeleteOnClose);

    QVBoxLayout* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_frame = new QFrame(this);
    m_frame->setObjectName(QStringLiteral("ZrSlatePreviewDialogFrame"));
    outer->addWidget(m_frame);

    QVBoxLayout* frameBox = new QVBoxLayout(m_frame);
    m_groupBox = new QGroupBox(tr("Slate preview"), m_frame);
    m_groupBox->setProperty("kivouistyle", QStringLiteral("standard"));
    frameBox->addWidget(m_groupBox);

    m_close = new QPushButton(m_groupBox);
    m_close->setObjectName(QStringLiteral("ZrGroupDialog") + QStringLiteral("CloseButton"));
    connect(m_close, &QPushButton::clicked, this, &QWidget::close);
    m_maximize = new QPushButton(m_groupBox);
    m_maximize->setObjectName(QStringLiteral("ZrGroupDialogMaximizeButton"));
    connect(m_maximize, &QPushButton::clicked, this, &QWidget::showMaximized);
    m_normalSize = new QPushButton(m_groupBox);
    m_normalSize->setObjectName(QStringLiteral("ZrGroupDialogNormalSizeButton"));
    connect(m_normalSize, &QPushButton::clicked, this, &QWidget::showNormal);

    m_svgView = new ZrSvgView(m_groupBox);
    m_svgView->setObjectName(QStringLiteral("ZrSlatePreviewDialogSvgView"));

    m_sizeGrip = new QSizeGrip(m_frame);
    m_sizeGrip->setFixedSize(m_sizeGrip->sizeHint());

    KivoSlateGenerator generator;
    generator.setSvgTemplateData(svgTemplate);
    generator.setVersion(version);
    generator.setOperator(operatorName);
    generator.setNotes(notes);
    generator.setJobInfo(job, geometry, pitch, processing, machine, calibration);
    std::string svg;
    generator.getGeneratedSvg(svg);
    m_svgView->setSvg(svg);
}

ZrSlatePreviewDialog::~ZrSlatePreviewDialog() {}

QSize ZrSlatePreviewDialog::sizeHint() const
{
    const QSize size = m_svgView->defaultSize();
    return QSize(size.width() + 40, size.height() + 65);
}

void ZrSlatePreviewDialog::resizeEvent(QResizeEvent* event)
{
    KivoDialog::resizeEvent(event);
    m_frame->resize(event->size());
    const int w = m_frame->width();
    const int h = m_frame->height();
    const int line = m_frame->lineWidth();
    m_sizeGrip->move(w - m_sizeGrip->width() - line, h - m_sizeGrip->height() - line);
    m_close->move(w - 40, 5);
    m_maximize->move(w - 61, 5);
    m_normalSize->move(w - 82, 5);
    m_svgView->setGeometry(QRect(QPoint(10, 35), QPoint(w - 31, h - 31)));
}

void ZrSlatePreviewDialog::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
    {
        m_dragStart = event->pos();
        m_dragging = true;
    }
}

void ZrSlatePreviewDialog::mouseMoveEvent(QMouseEvent* event)
{
    if (m_dragging)
        move(mapToParent(event->pos() - m_dragStart));
}

void ZrSlatePreviewDialog::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        m_dragging = false;
}
