#ifndef GUI_TOOLKIT_KIVOPANEL_H
#define GUI_TOOLKIT_KIVOPANEL_H

#include <QColor>
#include <QFont>
#include <QString>
#include <QWidget>

class KivoApplication;
class QBoxLayout;
class QSpacerItem;

// A rounded dark tool panel with a caption in the pixel font and a box layout for its widgets.
class KivoPanel : public QWidget
{
    Q_OBJECT

public:
    enum eOrientation
    {
        // widgets left to right; caption upwards along the left edge
        eHorizontal = 0,
        // widgets top to bottom; caption and value on top
        eVertical = 1
    };

    KivoPanel(KivoApplication& application, KivoPanel::eOrientation orientation, const QString& caption,
              QWidget* parent = nullptr);

    QBoxLayout* mainLayout() const { return m_mainLayout; }
    void setValue(const QString& value);
    void setBackgroundColor(const QColor& color) { m_backgroundColor = color; }
    void setValueColor(const QColor& color) { m_valueColor = color; }
    void setTextColor(const QColor& color) { m_textColor = color; }
    void setParentColor(const QColor& color) { m_parentColor = color; }
    void setRoundedCorner(int corners) { m_roundedCorners = corners; }

    QSpacerItem* spacer() const { return m_spacer; }
    const QString& value() const { return m_value; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    KivoApplication& m_application;
    eOrientation m_orientation;
    QFont m_font;
    QString m_caption;
    QString m_value;
    QBoxLayout* m_mainLayout;
    QSpacerItem* m_spacer;
    QColor m_parentColor;
    QColor m_textColor;
    QColor m_valueColor;
    QColor m_backgroundColor;
    int m_roundedCorners;
};

#endif
