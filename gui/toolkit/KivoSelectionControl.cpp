#include "gui/toolkit/KivoSelectionControl.h"

#include <QPushButton>
#include <QResizeEvent>

KivoSelectionControl::KivoSelectionControl(QWidget* parent) : QLineEdit(parent), m_button(new QPushButton(this))
{
    m_button->setObjectName(QStringLiteral("KivoSelectionControlButton"));
    m_button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_button->setCursor(Qt::ArrowCursor);
    connect(m_button, &QPushButton::clicked, this, &KivoSelectionControl::clicked);
}

void KivoSelectionControl::hideSelectionButton()
{
    m_button->hide();
}

void KivoSelectionControl::resizeEvent(QResizeEvent* event)
{
    m_button->setGeometry(QRect(QPoint(width() - 22, 0), QPoint(width() - 1, height() - 1)));
    QWidget::resizeEvent(event);
}
