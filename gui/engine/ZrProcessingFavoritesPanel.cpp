#include "gui/engine/ZrProcessingFavoritesPanel.h"

#include "gui/viewer/HalvaronApplicationWindow.h"
#include "gui/engine/ZrImagePump.h"
#include "gui/engine/ZrManageProcessingFavoritesDialog.h"
#include "gui/engine/ZrProcessingInfo.h"
#include "gui/jobs/ZrJobEditor.h"
#include "gui/jobs/ZrJobEditorDataModel.h"
#include "gui/nodematrix/ZrNode.h"
#include "gui/nodematrix/ZrNodeMatrixEditor.h"
#include "gui/nodematrix/ZrNodeMatrixGraphicsScene.h"
#include "gui/nodematrix/ZrNodePort.h"
#include "gui/toolkit/KivoPushButton.h"
#include "gui/toolkit/ZrCredentials.h"
#include "gui/viewer/timeline/NorvaTimelinePanel.h"
#include "gui/viewer/widget/ZrViewer.h"

#include <QBoxLayout>
#include <QCoreApplication>
#include <QLabel>
#include <QSettings>

namespace Zr
{
namespace
{
const int JobKeyColumn = ZrJobEditorDataModel::KeyColumn;
const int JobProcessingColumn = ZrJobEditorDataModel::ProcessingColumn;

const char* const Organisation = "KIVO";
const char* const Application = "ProcessingsFavorites";

KivoPushButton* labelledButton(QWidget* parent, const QString& label)
{
    KivoPushButton* button = new KivoPushButton(parent);
    button->create(KivoPushButton::BtX24Stretched, QString(), 0, 0);
    button->setLabel(label);
    return button;
}
} // namespace

ZrProcessingFavoritesPanel::ZrProcessingFavoritesPanel(Kivo::HalvaronLib::HalvaronApplicationWindow& window,
                                                       ZrProcessingInfo* processingInfo)
    : KivoPanel(*window.getApplication(), KivoPanel::eHorizontal, QString(), nullptr), m_window(window),
      m_processingInfo(processingInfo), m_favoritesBox(new QBoxLayout(QBoxLayout::LeftToRight))
{
    {
        QSettings settings(QString::fromLatin1(Organisation), QString::fromLatin1(Application));
        settings.beginGroup(sessionId());
        const int count = settings.beginReadArray(QStringLiteral("favs"));
        for (int i = 0; i < count; ++i)
        {
            settings.setArrayIndex(i);
            Favorite favorite;
            favorite.name = settings.value(QStringLiteral("name")).toString();
            favorite.pkey = settings.value(QStringLiteral("pkey")).toInt();
            favorite.action = settings.value(QStringLiteral("action"), 0).toInt();
            m_favorites.append(favorite);
        }
        settings.endArray();
        settings.endGroup();
    }

    QBoxLayout* layout = mainLayout();
    layout->addSpacing(5);
    layout->addWidget(new QLabel(tr("Favorite Processings"), this));
    layout->addSpacing(5);
    layout->addLayout(m_favoritesBox, 1);
    layout->addSpacing(5);
    layout->addStretch(1);
    KivoPushButton* addButton = labelledButton(this, tr("Add current"));
    connect(addButton, &KivoPushButton::clicked, this, &ZrProcessingFavoritesPanel::add);
    layout->addWidget(addButton);
    KivoPushButton* manageButton = labelledButton(this, tr("Manage..."));
    connect(manageButton, &KivoPushButton::clicked, this, &ZrProcessingFavoritesPanel::manage);
    layout->addWidget(manageButton);

    populate();
}

ZrProcessingFavoritesPanel::~ZrProcessingFavoritesPanel() = default;

QString ZrProcessingFavoritesPanel::sessionId() const
{
    ZrCredentials* credentials = m_window.credentials();
    if (!credentials)
        return QStringLiteral("--0");
    return QStringLiteral("%1-%2-%3")
        .arg(credentials->getEntry(ZrCredentials::Host).toString())
        .arg(credentials->getEntry(ZrCredentials::DatabaseName).toString())
        .arg(credentials->getEntry(ZrCredentials::DatabaseType).toInt());
}

void ZrProcessingFavoritesPanel::populate()
{
    while (QLayoutItem* item = m_favoritesBox->takeAt(0))
    {
        delete item->widget();
        delete item;
    }
    for (const Favorite& favorite : m_favorites)
    {
        KivoPushButton* button = labelledButton(this, favorite.name);
        const int pkey = favorite.pkey;
        connect(button, &KivoPushButton::clicked, this, [this, pkey] { clicked(pkey); });
        m_favoritesBox->addWidget(button);
    }
}

void ZrProcessingFavoritesPanel::save()
{
    QSettings settings(QString::fromLatin1(Organisation), QString::fromLatin1(Application));
    settings.beginGroup(sessionId());
    settings.beginWriteArray(QStringLiteral("favs"), m_favorites.size());
    for (int i = 0; i < m_favorites.size(); ++i)
    {
        settings.setArrayIndex(i);
        settings.setValue(QStringLiteral("name"), m_favorites.at(i).name);
        settings.setValue(QStringLiteral("pkey"), m_favorites.at(i).pkey);
        settings.setValue(QStringLiteral("action"), m_favorites.at(i).action);
    }
    settings.endArray();
    settings.endGroup();
}

void ZrProcessingFavoritesPanel::add()
{
    if (!m_processingInfo)
        return;
    Favorite favorite;
    favorite.name = m_processingInfo->currentProcessingName();
    favorite.pkey = m_processingInfo->currentProcessingId();
    favorite.action = 0;
    for (const Favorite& existing : m_favorites)
    {
        if (existing.pkey == favorite.pkey)
            return;
    }
    m_favorites.append(favorite);
    save();
    populate();
}

void ZrProcessingFavoritesPanel::manage()
{
    ZrManageProcessingFavoritesDialog dialog(m_favorites, m_window.jobEditor(), tr("Manage Processing Favorites"),
                                             this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    m_favorites = dialog.favorites();
    save();
    populate();
}

void ZrProcessingFavoritesPanel::clicked(int pkey)
{
    if (pkey == 0)
        return;
    const Favorite* favorite = nullptr;
    for (const Favorite& candidate : m_favorites)
    {
        if (candidate.pkey == pkey)
        {
            favorite = &candidate;
            break;
        }
    }
    if (!favorite)
        return;
    const int action = favorite->action;

    ZrJobEditor* jobEditor = m_window.jobEditor();
    if (m_processingInfo && jobEditor && jobEditor->model() && m_processingInfo->currentProcessingId() != pkey)
    {
        ZrJobEditorDataModel* jobs = jobEditor->model();
        const int processing = m_processingInfo->currentProcessingId();
        const QList<QModelIndex> found =
            jobs->matchingIndexes(QModelIndex(), QVariant(m_processingInfo->currentJobId()), JobKeyColumn);
        if (found.size() == 1)
        {
            const QList<QModelIndex> cells =
                jobs->matchingIndexes(found.first(), QVariant(processing), JobProcessingColumn);
            if (cells.size() == 1)
            {
                const ZrJobEditorDataModel::Activation activation(*jobs);
                jobs->setData(cells.first(), QVariant(pkey), Qt::EditRole);
            }
        }
    }
    if (action == 0)
        return;

    if (ZrImagePump* pump = m_window.imagePump())
        QCoreApplication::sendPostedEvents(pump, 0);

    ZrNodeMatrixEditor* editor = m_window.nodeMatrixEditor();
    if (editor && editor->scene())
    {
        for (ZrNode* node : editor->scene()->nodes())
        {
            bool unwired = true;
            for (ZrNodePort* port : node->outputPorts(NormalPort))
            {
                if (!port->wire().isEmpty())
                {
                    unwired = false;
                    break;
                }
            }
            if (unwired)
            {
                node->selectForViewing(true);
                break;
            }
        }
    }

    ZrViewer* viewer = m_window.viewer();
    NorvaTimelinePanel* timeline = viewer ? viewer->timelinePanel() : nullptr;
    if (timeline && (action == 1 || action == 2))
    {
        timeline->stop();
        if (action == 1)
            timeline->liveView();
        else
            timeline->playback();
    }
    emit favoriteProcessingSelected(pkey);
}
} // namespace Zr
