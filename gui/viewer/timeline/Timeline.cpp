/*
 * Builds the vertical stack of timescale and strip, supplies the fonts shared by the parts, and
 * passes its width on to the aspect. create() has to run before the layout is used, and the bars
 * are then put into that layout from outside.
 */
#include "gui/viewer/timeline/Timeline.h"

#include "gui/toolkit/KivoApplication.h"

#include <QPainter>
#include <QResizeEvent>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace Kivo
{
namespace Timeline
{
Timeline::Timeline(KivoApplication& application, QWidget* parent)
    : QWidget(parent), m_application(application), m_backgroundColor("#333333"), m_layout(nullptr), m_aspect(this),
      m_timescale(this), m_playhead(this), m_digest(this)
{
    setAttribute(Qt::WA_NoSystemBackground);
}

// The timescale and the strip are members as well as child widgets. Members are destroyed before
// the QWidget base, so they leave the parent's child list before it would delete its children.
Timeline::~Timeline() = default;

void Timeline::create()
{
    setAcceptDrops(false);
    m_pixelFont = m_application.getPixelFontCopy();
    m_titleFont = QFont("Arial");
    m_titleFont.setPixelSize(12);
    m_titleFont.setStyleHint(QFont::AnyStyle, QFont::NoAntialias);

    m_layout = new QVBoxLayout();
    m_layout->setSpacing(0);
    // Without margins the children are as wide as this widget, which is the width resizeEvent
    // gives the aspect, so pixel positions match in all rows.
    m_layout->setContentsMargins(0, 0, 0, 0);
    setLayout(m_layout);
    m_timescale.create();
    m_timescale.setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_layout->addWidget(&m_timescale);
    // the strip draws without its handles when they fail to load
    m_digest.create();
    m_digest.setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_layout->addItem(new QSpacerItem(0, 2, QSizePolicy::Minimum, QSizePolicy::Fixed));
    m_layout->addWidget(&m_digest);
}

void Timeline::setBackgroundColor(const QColor& color)
{
    m_backgroundColor = color;
    update();
}

void Timeline::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_aspect.setViewWidth(event->size().width());
}

void Timeline::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(m_backgroundColor);
    // Needed because the system background is switched off in the constructor.
    painter.setBrush(m_backgroundColor);
    painter.drawRect(0, 0, width() - 1, height() - 1);
}
} // namespace Timeline
} // namespace Kivo
