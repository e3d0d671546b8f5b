/*
 * Drives the frame navigation panel: two buttons step the timeline and two change how many frames
 * a step covers. A step press doesn't touch the viewer; it emits onBackward or onForward with the
 * current m_frameJump, and the receivers do the moving. A press on minus or plus halves or doubles
 * m_frameJump and then goes through jumpChanged(), which updates the panel's value text and tells
 * listeners. create() must run before the panel is used, since the buttons are set up, connected
 * and laid out there.
 */
#include "gui/viewer/widget/ZrViewerNavigatePanel.h"

#include "gui/viewer/widget/ZrViewerPanelButton.h"

#include <QBoxLayout>
#include <QDebug>
#include <QHBoxLayout>

#include <algorithm>

namespace Zr
{
ZrViewerNavigatePanel::ZrViewerNavigatePanel(KivoApplication& application, ZrViewer& viewer)
    : KivoPanel(application, KivoPanel::eVertical, QStringLiteral("NAV"), nullptr), m_viewer(viewer), m_frameJump(1)
{
    // Must match the initial m_frameJump of 1, because jumpChanged() doesn't run until the first
    // press.
    setValue(QStringLiteral("1"));
}

void ZrViewerNavigatePanel::create()
{
    qDebug() << "ZrViewerNavigatePanel::create()";
    setAcceptDrops(false);
    // Arrow keys step with or without Ctrl or Meta, while the jump buttons below need Ctrl with Up
    // or Down.
    setupViewerPanelButton(
        m_previousFrame, KivoPushButton::Bt15x17Left, ":/icoNavBackward", 1, 0, tr("Previous Frame"),
        tr("Previous Frame"),
        {QKeySequence(Qt::Key_Left), QKeySequence(Qt::CTRL + Qt::Key_Left), QKeySequence(Qt::META + Qt::Key_Left)});
    setupViewerPanelButton(
        m_nextFrame, KivoPushButton::Bt15x17Right, ":/icoNavForward", 0, 0, tr("Next Frame"), tr("Next Frame"),
        {QKeySequence(Qt::Key_Right), QKeySequence(Qt::CTRL + Qt::Key_Right), QKeySequence(Qt::META + Qt::Key_Right)});
    setupViewerPanelButton(m_decFrameJump, KivoPushButton::Bt15x17Left, ":/icoNavMinus", 1, 0, tr("Dec Count"),
                           tr("Dec Count"), {QKeySequence(Qt::CTRL + Qt::Key_Down)});
    setupViewerPanelButton(m_incFrameJump, KivoPushButton::Bt15x17Right, ":/icoNavPlus", 0, 0, tr("Inc Count"),
                           tr("Inc Count"), {QKeySequence(Qt::CTRL + Qt::Key_Up)});
    connect(&m_previousFrame, &KivoPushButton::clicked, this, &ZrViewerNavigatePanel::onPreviousFramePressed);
    connect(&m_nextFrame, &KivoPushButton::clicked, this, &ZrViewerNavigatePanel::onNextFramePressed);
    connect(&m_decFrameJump, &KivoPushButton::clicked, this, &ZrViewerNavigatePanel::onDecFrameJumpPressed);
    connect(&m_incFrameJump, &KivoPushButton::clicked, this, &ZrViewerNavigatePanel::onIncFrameJumpPressed);

    // Zero spacing and margins make the two half buttons touch like one control. mainLayout()
    // takes ownership of the nested layout.
    QHBoxLayout* frames = new QHBoxLayout();
    frames->setSpacing(0);
    frames->setContentsMargins(0, 0, 0, 0);
    frames->addWidget(&m_previousFrame);
    frames->addWidget(&m_nextFrame);
    mainLayout()->addLayout(frames);
    QHBoxLayout* jumps = new QHBoxLayout();
    jumps->setSpacing(0);
    jumps->setContentsMargins(0, 0, 0, 0);
    jumps->addStretch(1);
    jumps->addWidget(&m_decFrameJump);
    jumps->addWidget(&m_incFrameJump);
    jumps->addStretch(1);
    mainLayout()->addLayout(jumps);
}

void ZrViewerNavigatePanel::onPreviousFramePressed()
{
    emit onBackward(m_frameJump);
}

void ZrViewerNavigatePanel::onNextFramePressed()
{
    emit onForward(m_frameJump);
}

void ZrViewerNavigatePanel::jumpChanged()
{
    setValue(QString::number(m_frameJump));
    emit onFrameJumpChanged(m_frameJump);
}

void ZrViewerNavigatePanel::onIncFrameJumpPressed()
{
    // Doubling stops at 512: 256 gives 512, and 512 gives min(1024, 512) = 512. The L suffix is
    // needed because std::min wants both arguments of one type, here long.
    m_frameJump = std::min(m_frameJump * 2, 512L);
    jumpChanged();
}

void ZrViewerNavigatePanel::onDecFrameJumpPressed()
{
    // Integer halving would turn 1 into 0, a step that moves nothing, so the result is held at 1.
    // At either limit jumpChanged() still emits, with an unchanged value.
    m_frameJump = std::max(m_frameJump / 2, 1L);
    jumpChanged();
}
} // namespace Zr
