#ifndef TESTS_SUPPORT_TEXTDROP_H
#define TESTS_SUPPORT_TEXTDROP_H

// A text dragged onto the right end of a widget and dropped there, as the window system hands over
// a drop from another program.

#include <QApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QWidget>

#include <gtest/gtest.h>

namespace testsupport
{
inline void dropText(QWidget* target, const QString& text)
{
    QMimeData data;
    data.setText(text);
    const QPoint at(target->width() - 2, target->height() / 2);
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &move);
    EXPECT_TRUE(move.isAccepted()) << "the widget takes no drop";
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
}
} // namespace testsupport

#endif
