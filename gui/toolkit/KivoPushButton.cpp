#include "gui/toolkit/KivoPushButton.h"

#include "gui/toolkit/KivoApplication.h"
#include "gui/toolkit/KivoMainWindow.h"

#include <QDebug>
#include <QFontMetrics>
#include <QIcon>
#include <QPainter>

namespace
{
// Shared by every button: two buttons blinked by one timer flash in opposite phase.
bool g_blinkPhase = true;

const char* backgroundOf(int type)
{
    static const char* const names[] = {
        ":/btUp13x17", ":/btUp15x17Left", ":/btUp15x17Right", ":/btUp16x16", ":/btUp17x17",     ":/btUp27x21",
        ":/btUp30x30", ":/btUp30x30",     ":/btUp40x19",      ":/btUpx24",   ":/btUp34x24Left", ":/btUp34x24Right",
        ":/btUp42x24", ":/btUp50x30",     ":/btUp60x20",      ":/btUp60x24", ":/btUp60x30"};
    if (type >= 0 && type <= 16)
        return names[type];
    return nullptr;
}

KivoMainWindow* registryWindow()
{
    KivoApplication* app = KivoApplication::get();
    return app ? app->mainWindow() : nullptr;
}
} // namespace

KivoPushButton::KivoPushButton(QWidget* parent)
    : QAbstractButton(parent), m_action(this), m_type(0), m_labelColor(220, 220, 250), m_offsetX(0), m_offsetY(0),
      m_blinkPhase(false), m_selected(false), m_darkenIfUnselected(false)
{
    setAttribute(Qt::WA_MouseTracking);
    setAttribute(Qt::WA_NoSystemBackground);
}

KivoPushButton::~KivoPushButton()
{
    if (KivoMainWindow* window = registryWindow())
        window->removeShortcut(this);
}

ErrorValue KivoPushButton::create(KivoPushButton::eType type, const QString& iconPath, int dx, int dy)
{
    m_type = type;
    m_offsetX = 0;
    m_offsetY = 0;
    if (!KivoApplication::get())
    {
        ErrorValue error("KivoButton used without an KivoApplication environment.");
        return error.propagate("Error creating button.");
    }
    m_font = QFont(QStringLiteral("Arial"));
    m_font.setPixelSize(12);

    const char* picture = backgroundOf(type);
    if (picture)
        m_background = QPixmap(QString::fromLatin1(picture));
    else if (type == BtNoBackground)
        m_background = QPixmap();
    if (type == Bt27x21)
        m_offsetX += 1;
    if (type == Bt42x24 || type == Bt60x20 || type == Bt60x24)
        m_offsetY -= 1;

    qDebug().nospace() << "KivoPushButton::create(" << (picture ? picture : "none") << "," << iconPath << "," << dx
                       << "," << dy << ")";

    setContentsMargins(0, 0, 0, 0);
    if (!m_background.isNull())
    {
        const QSize size = m_background.size();
        setBaseSize(size);
        setMinimumWidth(size.width());
        if (type != Bt30x30Stretched && type != BtX24Stretched)
        {
            setMaximumWidth(size.width());
            setFixedWidth(size.width());
        }
        setMinimumHeight(size.height());
        setMaximumHeight(size.height());
        setFixedHeight(size.height());
    }
    if (!iconPath.isEmpty())
        setIcon(iconPath, dx, dy);

    connect(&m_action, &QAction::triggered, this, &KivoPushButton::clicked, Qt::UniqueConnection);
    connect(&m_action, &QAction::hovered, this, &KivoPushButton::onActionHovered, Qt::UniqueConnection);
    connect(&m_action, &QAction::changed, this, &KivoPushButton::onActionHovered, Qt::UniqueConnection);
    return ErrorValue();
}

void KivoPushButton::setText(const QString& text)
{
    setText(text, text);
}

void KivoPushButton::setText(const QString& text, const QString& tip)
{
    const QList<QKeySequence> keys = m_action.shortcuts();
    if (keys.isEmpty())
        setToolTip(tip);
    else
        setToolTip(tip + QStringLiteral(" (") + keys.first().toString(QKeySequence::NativeText) + QStringLiteral(")"));
    m_action.setText(text);
    m_action.setToolTip(tip);
    m_action.setStatusTip(tip);
}

void KivoPushButton::updateMinimumWidthForLabel()
{
    const QFontMetrics metrics(m_font);
    setMinimumWidth(metrics.horizontalAdvance(m_label) + m_icon.width() + 20);
}

void KivoPushButton::setLabel(const QString& label)
{
    m_label = label;
    updateMinimumWidthForLabel();
    update();
}

void KivoPushButton::setLabelColor(const QColor& color)
{
    m_labelColor = color;
    update();
}

void KivoPushButton::setIcon(const QIcon& icon)
{
    m_icon = icon.pixmap(size(), QIcon::Normal, QIcon::Off);
    update();
    if (!m_label.isEmpty())
        updateMinimumWidthForLabel();
    m_action.setIcon(QIcon(getPixmapRepresentation()));
}

void KivoPushButton::setIcon(const QString& path, int dx, int dy)
{
    m_icon = QPixmap(path);
    m_offsetX += dx;
    m_offsetY += dy;
    update();
    m_action.setIcon(QIcon(getPixmapRepresentation()));
}

void KivoPushButton::setShortcuts(const QList<QKeySequence>& sequences, const QString& category, bool overwrite)
{
    m_action.setShortcuts(sequences);
    const QList<QKeySequence> keys = m_action.shortcuts();
    if (keys.size() == 1)
        setToolTip(toolTip() + QStringLiteral(" (Shortcut ") + keys.first().toString(QKeySequence::NativeText) +
                   QStringLiteral(")"));
    if (KivoMainWindow* window = registryWindow())
        window->addShortcut(&m_action, category, overwrite);
}

void KivoPushButton::setShortcut(const QKeySequence& sequence, const QString& category, bool overwrite)
{
    setShortcuts(QList<QKeySequence>() << sequence, category, overwrite);
}

void KivoPushButton::addShortcut(const QKeySequence& sequence, const QString& category, bool overwrite)
{
    QList<QKeySequence> keys = m_action.shortcuts();
    if (keys.isEmpty())
    {
        setShortcut(sequence, category, overwrite);
        return;
    }
    keys.append(sequence);
    setShortcuts(keys, category, overwrite);
}

void KivoPushButton::setSelected(bool selected)
{
    m_selected = selected;
    update();
}

void KivoPushButton::darkenImageIfUnselected(bool darken)
{
    m_darkenIfUnselected = darken;
    update();
}

void KivoPushButton::blink()
{
    m_blinkPhase = g_blinkPhase;
    repaint();
    g_blinkPhase = !g_blinkPhase;
}

void KivoPushButton::onActionHovered() {}

QPixmap KivoPushButton::getPixmapRepresentation()
{
    QPixmap picture(size());
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    drawControl(painter);
    return picture;
}

void KivoPushButton::enterEvent(QEvent* event)
{
    QAbstractButton::enterEvent(event);
    update();
}

void KivoPushButton::leaveEvent(QEvent* event)
{
    QAbstractButton::leaveEvent(event);
    update();
}

void KivoPushButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    drawControl(painter);
}

int KivoPushButton::pressShift() const
{
    return (m_type >= 0 && m_type <= 9) ? 1 : 2;
}

void KivoPushButton::drawControl(QPainter& target)
{
    const int W = width();
    const int H = height();
    if (W <= 0 || H <= 0)
        return;
    QPixmap buffer(W, H);
    buffer.fill(Qt::transparent);
    {
        QPainter p(&buffer);
        p.setCompositionMode(QPainter::CompositionMode_Source);
        if (!m_background.isNull())
        {
            if (m_type == Bt30x30Stretched || m_type == BtX24Stretched)
            {
                const int bw = m_background.width();
                const int bh = m_background.height();
                p.drawPixmap(QRect(0, 0, 10, bh), m_background, QRect(0, 0, 10, bh));
                p.drawPixmap(QRect(W - 10, 0, 10, bh), m_background, QRect(bw - 10, 0, 10, bh));
                p.drawPixmap(QRect(10, 0, W - 20, bh), m_background, QRect(10, 0, 10, bh));
            }
            else if (m_type != BtNoBackground)
            {
                p.drawPixmap((W - m_background.width()) / 2, (H - m_background.height()) / 2, m_background);
            }
        }

        p.setCompositionMode(QPainter::CompositionMode_SourceAtop);
        if (m_selected && !m_darkenIfUnselected)
            p.fillRect(0, 0, W, H, QColor(255, 255, 0, 32));
        if ((underMouse() && isEnabled()) || m_blinkPhase)
            p.fillRect(0, 0, W, H, QColor(0, 0, 0, 64));

        if (!m_icon.isNull())
        {
            QPixmap copy(m_icon.size());
            copy.fill(Qt::transparent);
            {
                QPainter c(&copy);
                c.drawPixmap(0, 0, m_icon);
                if (m_darkenIfUnselected && !m_selected)
                {
                    c.setCompositionMode(QPainter::CompositionMode_SourceAtop);
                    c.fillRect(copy.rect(), QColor(0, 0, 0, underMouse() ? 48 : 140));
                }
            }
            const int shift = isDown() ? pressShift() : 0;
            const int x = m_label.isEmpty() ? (W - m_icon.width()) / 2 + m_offsetX + shift : 9 + shift;
            const int y = (H - m_icon.height()) / 2 + m_offsetY + shift;
            p.setCompositionMode(m_type == BtNoBackground ? QPainter::CompositionMode_SourceOver
                                                          : QPainter::CompositionMode_SourceAtop);
            p.drawPixmap(x, y, copy);
            if (!isEnabled())
            {
                p.setCompositionMode(QPainter::CompositionMode_SourceAtop);
                p.fillRect(0, 0, W, H, QColor(0, 0, 0, 128));
            }
        }

        if (!m_label.isEmpty())
        {
            p.setCompositionMode(QPainter::CompositionMode_SourceOver);
            p.setFont(m_font);
            p.setPen(isEnabled() ? m_labelColor : m_labelColor.darker(190));
            p.setBrush(m_labelColor);
            const int q = isDown() ? 1 : 0;
            const QFontMetrics metrics(m_font);
            const int tw = metrics.horizontalAdvance(m_label);
            const int th = metrics.height();
            const int y = (H - th) / 2 + m_offsetY + q + 1;
            const int x = m_icon.isNull() ? (W - tw) / 2 + m_offsetX + q : W - tw - 9 + q;
            p.drawText(QRect(x, y, tw, th), Qt::AlignCenter, m_label);
        }
    }
    target.drawPixmap(0, 0, buffer);
}
