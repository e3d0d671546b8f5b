/*
 * Builds a dialog whose content sits in one titled box with four small buttons in its title bar.
 * One layout fills the dialog with the box and another fills the box with an inner content widget;
 * callers' layouts go to that inner widget. The buttons belong to no layout, so resizeEvent places
 * them by hand.
 */
#include "gui/toolkit/KivoGroupDialog.h"

#include "gui/toolkit/KivoDialogGroupBox.h"
#include "gui/toolkit/KivoPushButton.h"

#include <QResizeEvent>
#include <QVBoxLayout>

KivoGroupDialog::KivoGroupDialog(QWidget* parent, Qt::WindowFlags flags) : KivoDialog(parent, flags)
{
    m_dialogLayout = new QVBoxLayout;
    m_dialogLayout->setSpacing(0);

    m_frameBox = new KivoDialogGroupBox(this);
    m_frameBox->setProperty("kivouistyle", QStringLiteral("standard_mac"));
    QVBoxLayout* boxLayout = new QVBoxLayout(m_frameBox);
    boxLayout->setSpacing(0);
    boxLayout->setContentsMargins(0, 0, 0, 0);

    // titleButton makes the buttons children of m_frameBox, so the box has to exist first.
    m_minimizeButton = titleButton(QStringLiteral(":/btMinimize16x16"), QStringLiteral("Minimize"));
    m_normalSizeButton = titleButton(QStringLiteral(":/btNormalSize16x16"), QStringLiteral("Normal Size"));
    m_maximizeButton = titleButton(QStringLiteral(":/btMaximize16x16"), QStringLiteral("Maximize"));
    m_closeButton = titleButton(QStringLiteral(":/btClose16x16"), QStringLiteral("Close"));
    connect(m_minimizeButton, &QAbstractButton::clicked, this, &QWidget::hide);
    connect(m_normalSizeButton, &QAbstractButton::clicked, this, &QWidget::showNormal);
    connect(m_maximizeButton, &QAbstractButton::clicked, this, &QWidget::showMaximized);
    // QDialog treats a close as a rejection, so exec then returns Rejected.
    connect(m_closeButton, &QAbstractButton::clicked, this, &QWidget::close);

    m_content = new QWidget(m_frameBox);
    boxLayout->addWidget(m_content);
    m_dialogLayout->addWidget(m_frameBox);
    // Qualified because this class's setLayout would hand the layout to m_content instead of the
    // dialog.
    QDialog::setLayout(m_dialogLayout);
}

KivoPushButton* KivoGroupDialog::titleButton(const QString& picture, const QString& text)
{
    KivoPushButton* button = new KivoPushButton(m_frameBox);
    button->create(KivoPushButton::BtNoBackground, picture, 0, 0);
    button->setText(text);
    button->setFixedSize(16, 16);
    return button;
}

void KivoGroupDialog::setTitle(const QString& title)
{
    m_frameBox->setTitle(title);
}

QString KivoGroupDialog::title() const
{
    return m_frameBox->title();
}

void KivoGroupDialog::setLayout(QLayout* layout)
{
    // Qt does not replace a layout already installed; the old one has to be deleted first.
    m_content->setLayout(layout);
}

QLayout* KivoGroupDialog::layout() const
{
    return m_content->layout();
}

void KivoGroupDialog::setMinimizeEnable(bool enable)
{
    m_minimizeButton->setVisible(enable);
}

void KivoGroupDialog::setMaximizeEnable(bool enable)
{
    m_maximizeButton->setVisible(enable);
}

void KivoGroupDialog::setNormalSizeEnable(bool enable)
{
    m_normalSizeButton->setVisible(enable);
}

void KivoGroupDialog::setCloseEnable(bool enable)
{
    m_closeButton->setVisible(enable);
}

int KivoGroupDialog::exec()
{
    // Minimize hides the dialog, and hiding a dialog ends the event loop of exec.
    m_minimizeButton->hide();
    return QDialog::exec();
}

void KivoGroupDialog::resizeEvent(QResizeEvent* event)
{
    KivoDialog::resizeEvent(event);
    const int boxWidth = m_frameBox->width();
    const int y = 5;
    // Placed from right to left with 5 pixels between: in a box 400 wide the buttons go to x =
    // 379, 358, 337 and 316. A hidden button keeps its place, so the others do not close up.
    const int closeX = boxWidth - m_closeButton->width() - 5;
    m_closeButton->move(closeX, y);
    const int maximizeX = closeX - m_maximizeButton->width() - 5;
    m_maximizeButton->move(maximizeX, y);
    const int normalX = maximizeX - m_normalSizeButton->width() - 5;
    m_normalSizeButton->move(normalX, y);
    m_minimizeButton->move(normalX - m_minimizeButton->width() - 5, y);
}
