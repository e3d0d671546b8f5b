#ifndef GUI_TOOLKIT_KIVOPUSHBUTTON_H
#define GUI_TOOLKIT_KIVOPUSHBUTTON_H

#include "foundation/ErrorValue.h"

#include <QAbstractButton>
#include <QAction>
#include <QColor>
#include <QFont>
#include <QKeySequence>
#include <QList>
#include <QPixmap>
#include <QString>

class QPainter;

// The toolkit's picture button with its own action, whose shortcuts work application-wide.
class KivoPushButton : public QAbstractButton
{
    Q_OBJECT

public:
    // Size types of create(): the background picture and the size the button gets.
    enum eType
    {
        Bt13x17 = 0,
        Bt15x17Left = 1,
        Bt15x17Right = 2,
        Bt16x16 = 3,
        Bt17x17 = 4,
        Bt27x21 = 5,
        Bt30x30Stretched = 6,
        Bt30x30 = 7,
        Bt40x19 = 8,
        BtX24Stretched = 9,
        Bt34x24Left = 10,
        Bt34x24Right = 11,
        Bt42x24 = 12,
        Bt50x30 = 13,
        Bt60x20 = 14,
        Bt60x24 = 15,
        Bt60x30 = 16,
        BtNoBackground = 17
    };

    explicit KivoPushButton(QWidget* parent = nullptr);
    ~KivoPushButton() override;

    virtual ErrorValue create(KivoPushButton::eType type, const QString& iconPath, int dx, int dy);
    virtual void setIcon(const QString& path, int dx, int dy);
    virtual void setIcon(const QIcon& icon);
    virtual void setLabel(const QString& label);
    virtual void setLabelColor(const QColor& color);
    virtual void setShortcut(const QKeySequence& sequence, const QString& category = QString(), bool overwrite = false);
    virtual void setShortcuts(const QList<QKeySequence>& sequences, const QString& category = QString(),
                              bool overwrite = false);
    virtual void addShortcut(const QKeySequence& sequence, const QString& category = QString(), bool overwrite = false);
    virtual void setSelected(bool selected);
    virtual bool selected() const { return m_selected; }
    virtual QAction* getAction() { return &m_action; }
    virtual QPixmap getPixmapRepresentation();

    void setText(const QString& text);
    void setText(const QString& text, const QString& tip);
    void darkenImageIfUnselected(bool darken);

    int iconOffsetX() const { return m_offsetX; }
    int iconOffsetY() const { return m_offsetY; }
    int type() const { return m_type; }
    const QString& label() const { return m_label; }

public slots:
    void onActionHovered();
    void blink();

protected:
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void drawControl(QPainter& target);
    int pressShift() const;
    void updateMinimumWidthForLabel();

    QAction m_action;
    int m_type;
    QPixmap m_background;
    QPixmap m_icon;
    QFont m_font;
    QString m_label;
    QColor m_labelColor;
    int m_offsetX;
    int m_offsetY;
    bool m_blinkPhase;
    bool m_selected;
    bool m_darkenIfUnselected;
};

#endif
