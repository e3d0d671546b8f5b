#ifndef GUI_ENGINE_ZRPROCESSINGFAVORITESPANEL_H
#define GUI_ENGINE_ZRPROCESSINGFAVORITESPANEL_H

#include "gui/toolkit/KivoPanel.h"

#include <QList>
#include <QString>

class QBoxLayout;

namespace Kivo
{
namespace HalvaronLib
{
class HalvaronApplicationWindow;
}
} // namespace Kivo

namespace Zr
{
class ZrProcessingInfo;

// Quick-access buttons for processings: a click gives the current job the favourite's processing
// and may start live view or playback. Stored per job database in the user's settings.
class ZrProcessingFavoritesPanel : public KivoPanel
{
    Q_OBJECT

public:
    struct Favorite
    {
        QString name;
        int pkey = 0;
        // 0 none, 1 start live view, 2 start playback
        int action = 0;
    };

    ZrProcessingFavoritesPanel(Kivo::HalvaronLib::HalvaronApplicationWindow& window,
                               Zr::ZrProcessingInfo* processingInfo);
    ~ZrProcessingFavoritesPanel() override;

    void populate();
    void save();
    QString sessionId() const;

    const QList<Favorite>& favorites() const { return m_favorites; }
    QBoxLayout* favoritesBox() const { return m_favoritesBox; }

signals:
    void favoriteProcessingSelected(int pkey);

public slots:
    void clicked(int pkey);
    void add();
    void manage();

private:
    Kivo::HalvaronLib::HalvaronApplicationWindow& m_window;
    Zr::ZrProcessingInfo* m_processingInfo;
    QList<Favorite> m_favorites;
    QBoxLayout* m_favoritesBox;
};
} // namespace Zr

#endif
