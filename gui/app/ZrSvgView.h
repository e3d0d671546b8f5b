/*
 * A widget that owns its SVG renderer and has it render at the widget's size on each paint.
 */
#ifndef GUI_APP_ZRSVGVIEW_H
#define GUI_APP_ZRSVGVIEW_H

#include "foundation/ErrorValue.h"

#include <QSize>
#include <QWidget>

#include <memory>
#include <string>

class KivoSvgRenderer;

// Shows one SVG document scaled to the widget.
class ZrSvgView : public QWidget
{
    Q_OBJECT

public:
    explicit ZrSvgView(QWidget* parent = nullptr);
    // Defined in the source file, because unique_ptr needs the complete renderer type to delete
    // it.
    ~ZrSvgView() override;

    ErrorValue setSvg(const std::string& svg);
    QSize defaultSize();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::unique_ptr<KivoSvgRenderer> m_renderer;
};

#endif
