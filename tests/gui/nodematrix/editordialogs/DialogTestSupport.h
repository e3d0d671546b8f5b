#ifndef TESTS_GUI_NODEMATRIX_EDITORDIALOGS_DIALOGTESTSUPPORT_H
#define TESTS_GUI_NODEMATRIX_EDITORDIALOGS_DIALOGTESTSUPPORT_H

// Answers the modal message boxes that the dialogs open, and finds dialog buttons by text.

#include "gui/toolkit/KivoMessageBox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QTimer>

#include <memory>

namespace dialogtest
{
struct SeenBox
{
    QString title;
    QString text;
    QString detail;
};

// While it lives, every KivoMessageBox that shows up modally is recorded and then accepted (Ok) or
// rejected, as the test says.
class BoxAnswerer
{
public:
    explicit BoxAnswerer(bool acceptBoxes = false) : m_accept(acceptBoxes), m_timer(new QTimer)
    {
        QObject::connect(m_timer.get(), &QTimer::timeout,
                         [this]()
                         {
                             auto* box = qobject_cast<KivoMessageBox*>(QApplication::activeModalWidget());
                             if (!box || !box->isVisible())
                                 return;
                             boxes.append({box->title(), box->textLabel()->text(), box->detailLabel()->text()});
                             if (m_accept)
                                 box->accept();
                             else
                                 box->reject();
                         });
        m_timer->start(10);
    }
    QList<SeenBox> boxes;

private:
    bool m_accept;
    std::unique_ptr<QTimer> m_timer;
};

inline QAbstractButton* button(QDialogButtonBox* box, const QString& text)
{
    for (QAbstractButton* each : box->buttons())
    {
        if (each->text() == text)
            return each;
    }
    return nullptr;
}
} // namespace dialogtest

#endif
