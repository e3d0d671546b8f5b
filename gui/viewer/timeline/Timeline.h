/*
 * Declares the widget through which bars, sequences and timescale reach the shared aspect,
 * playhead and fonts. Children get a pointer to it and ask for these on use, so a single view
 * state serves them all.
 */
#ifndef GUI_VIEWER_TIMELINE_TIMELINE_H
#define GUI_VIEWER_TIMELINE_TIMELINE_H

#include "gui/viewer/timeline/Aspect.h"
#include "gui/viewer/timeline/Digest.h"
#include "gui/viewer/timeline/Playhead.h"
#include "gui/viewer/timeline/Timescale.h"

#include <QColor>
#include <QFont>
#include <QWidget>

class KivoApplication;
class QVBoxLayout;

namespace Kivo
{
namespace Timeline
{
// The timeline widget: sequence bars (inserted by the owner), the timescale and the overview
// strip, stacked vertically; owns the aspect and the playhead.
class Timeline : public QWidget
{
    Q_OBJECT

public:
    Timeline(KivoApplication& application, QWidget* parent = nullptr);
    ~Timeline() override;

    virtual void create();
    virtual Aspect* aspect() { return &m_aspect; }
    virtual Timescale* timescale() { return &m_timescale; }
    virtual Playhead* playhead() { return &m_playhead; }
    virtual Digest* digest() { return &m_digest; }

    // Both fonts are Qt's defaults until create() sets them.
    QFont& getPixelFont() { return m_pixelFont; }
    QFont& getTitleFont() { return m_titleFont; }
    KivoApplication& application() { return m_application; }
    // Null before create().
    QVBoxLayout* boxLayout() const { return m_layout; }
    QColor backgroundColor() const { return m_backgroundColor; }
    void setBackgroundColor(const QColor& color);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // Held by reference, so the application object has to outlive the timeline.
    KivoApplication& m_application;
    QFont m_pixelFont;
    QFont m_titleFont;
    QColor m_backgroundColor;
    QVBoxLayout* m_layout;
    // Declared before the three parts below, so it is constructed before them and destroyed after
    // them.
    Aspect m_aspect;
    Timescale m_timescale;
    Playhead m_playhead;
    Digest m_digest;
};
} // namespace Timeline
} // namespace Kivo

#endif
