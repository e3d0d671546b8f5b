/*
 * Lets the user walk through directories and disc recorders and pick an image sequence. A location
 * typed, clicked or restored ends in readDir(), selectDirectoryComplete() or readDiscRecorder(),
 * which empty the list, create models and rows, and report that nothing valid is chosen yet.
 * Directory listings take two passes: fillRows() shows the scan result, then secondPass() reads
 * the headers of plain files. The rows hold raw pointers into m_models, so rows go before models.
 * m_browseMode is 1 for a recorder and decides how names and upward steps are formed.
 */
#include "gui/browser/KivoImageBrowser.h"

#include "SequenceParser/SequenceName.h"
#include "SequenceParser/SequenceParser.h"
#include "gui/browser/BrowserPixmaps.h"
#include "gui/browser/Directory.h"
#include "gui/browser/DirectoryIconView.h"
#include "gui/browser/DirectoryView.h"
#include "gui/browser/FolderItemModel.h"
#include "gui/browser/FolderListItem.h"
#include "gui/browser/KivoDRInterface.h"
#include "gui/browser/KivoDVSBrowser.h"
#include "gui/browser/SequenceItemsDialog.h"
#include "gui/browser/SequencePath.h"
#include "gui/toolkit/KivoFileIconProvider.h"
#include "gui/toolkit/KivoGroupBox.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QCursor>
#include <QDebug>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QSettings>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

#include <cstdio>
#include <exception>

// Shared by all browsers of the process: restoreDialog() seeds it with the browser's size, and
// SequenceSplitter::resizeEvent() reads it as the previous size and then replaces it.
QSize KivoImageBrowser::sOldSplitterSize;

namespace
{
const char* const kOrganisation = "KIVO";
const char* const kApplication = "KivoImageBrowser";
// Stands in the list for the clip named "."; selectedSequenceName() recognises the row by this
// text and turns it back into the dot.
const char* const kWholePartition = "<whole partition>";

// Reading in the constructor and writing in writeMySettings() both go through here, so they
// address the same store.
QSettings browserSettings()
{
    return QSettings(QSettings::UserScope, QString::fromLatin1(kOrganisation), QString::fromLatin1(kApplication));
}

// Gives null for a null item as well as for a row of another class, so callers can pass the result
// of itemAt() unchecked.
FolderItemModel* modelOf(QTreeWidgetItem* item)
{
    auto* row = dynamic_cast<FolderListItem*>(item);
    return row ? row->item() : nullptr;
}
} // namespace

// A remembered size of 0 means that no left pane width has been recorded yet.
SequenceSplitter::SequenceSplitter(Qt::Orientation orientation, QWidget* parent)
    : KivoSplitter(orientation, parent), m_rememberedSize(0)
{
}

// Keeps the left pane at its pixel width while the window changes. Suppose the width grows from
// 1000 to 1200 and the base class spreads that to panes of 240 and 960: the target is 240 * 1000 /
// 1200 = 200, the first pane becomes 200 * 1200 / 1200 = 200, and the second gets the remaining
// 1000.
void SequenceSplitter::resizeEvent(QResizeEvent* event)
{
    KivoSplitter::resizeEvent(event);
    const QList<int> panes = sizes();
    if (panes.size() < 2)
        return;
    const int total = panes[0] + panes[1];
    // Panes without any size would make the division below fail.
    if (total == 0)
        return;
    const int target = panes[0] * KivoImageBrowser::sOldSplitterSize.width() / total;
    // The values are integers, so a difference of 1 or 2 counts as rounding and keeps the
    // remembered width; from 3 on the user is taken to have moved the handle.
    if (m_rememberedSize == 0 || std::abs(m_rememberedSize - target) >= 2.1)
        m_rememberedSize = target;
    if (width() > 0)
    {
        const int first = m_rememberedSize * total / width();
        setSizes({first, total - first});
    }
    KivoImageBrowser::sOldSplitterSize = size();
}

// Works in a fixed order: find the start location, build the widgets, connect them, restore saved
// sizes and lists, and list the start directory last, when the widgets and the scan record it
// needs exist. The info object may be null; the methods that use it test it first.
KivoImageBrowser::KivoImageBrowser(KivoDRInterface* info, const QString& directory, bool acceptSingleImages,
                                   const QString& startSequence, bool showSequencePreview, QWidget* parent,
                                   Qt::Orientation orientation)
    : QWidget(parent), m_acceptSingleImages(acceptSingleImages), m_unknownTypesAllowed(true), m_info(info),
      m_directory(directory), m_startSequence(startSequence), m_fileList(nullptr), m_dirView(nullptr),
      m_pathCombo(nullptr), m_upButton(nullptr), m_browseMode(0), m_currentDir(QString()), m_basicSplitter(nullptr),
      m_favorites(nullptr), m_readingLabel(nullptr), m_centralSplitter(nullptr), m_onlySequences(nullptr),
      m_clientArea(nullptr), m_basicSplitterRestored(false), m_shown(false)
{
    QSettings settings = browserSettings();

    // Start location.
    if (!m_startSequence.isEmpty())
    {
        // The named byte array keeps the 8-bit text alive while SequenceName works from its
        // pointer.
        const QByteArray name8 = m_startSequence.toLocal8Bit();
        SequenceName name(name8.constData(), 0);
        m_directory = name.Path() ? QString::fromLocal8Bit(name.Path()) : QString();
    }
    else if (QDir::isRelativePath(m_directory))
        m_directory.clear();
    // Without a usable directory or a start sequence from the caller, the last session decides:
    // first its selected sequence, then its last directory. A relative directory was cleared above
    // and counts as none.
    if (m_directory.isEmpty() && m_startSequence.isEmpty())
    {
        m_startSequence = settings.value(QStringLiteral("/SequenceDialog/LastSequence")).toString();
        m_lastDirectory = settings.value(QStringLiteral("/SequenceDialog/LastDirectory")).toString();
        if (!m_startSequence.isEmpty())
        {
            const QByteArray name8 = m_startSequence.toLocal8Bit();
            SequenceName name(name8.constData(), 0);
            m_directory = name.Path() ? QString::fromLocal8Bit(name.Path()) : QString();
        }
        else
            m_directory = m_lastDirectory;
    }
    // A vanished directory falls back to its parent, and to the root if that is gone too; no
    // further levels are tried. The start sequence is dropped because it belonged to the missing
    // directory.
    if (!m_directory.isEmpty() && !QFileInfo::exists(m_directory))
    {
        m_startSequence.clear();
        const QString parentDir = QFileInfo(m_directory).absolutePath();
        m_directory = QDir(QFileInfo::exists(parentDir) ? parentDir : QDir::rootPath()).absolutePath();
    }

    setWindowIcon(QApplication::windowIcon());
    // Comes before the up button and the first rows, which read the pixmaps.
    initSequenceDialogPixmaps();

    resize(settings.value(QStringLiteral("/SequenceDialog/overall width"), 680).toInt(),
           settings.value(QStringLiteral("/SequenceDialog/overall height"), 480).toInt());
    move(settings.value(QStringLiteral("/SequenceDialog/position/x"), 100).toInt(),
         settings.value(QStringLiteral("/SequenceDialog/position/y"), 100).toInt());

    // Favourites on the left, everything else on the right.
    m_basicSplitter = new SequenceSplitter(Qt::Horizontal, this);
    m_basicSplitter->setContentsMargins(0, 0, 0, 0);
    auto* favoritesBox = new KivoGroupBox(m_basicSplitter, 2, tr("Favorites"),
                                          QStringLiteral("ImageBrowserFavoritePanel"), m_basicSplitter);
    auto* favoritesLayout = new QVBoxLayout(favoritesBox);
    favoritesLayout->setContentsMargins(0, 0, 0, 0);
    m_favorites = new DirectoryIconView(QStringLiteral("/"), favoritesBox);
    m_favorites->setObjectName(QStringLiteral("ImageBrowserFavoritesViewList"));
    m_favorites->viewport()->setObjectName(QStringLiteral("ImageBrowserFavoritesViewListViewport"));
    favoritesLayout->addWidget(m_favorites);
    m_basicSplitter->addWidget(favoritesBox);
    auto* central = new QWidget(m_basicSplitter);
    m_basicSplitter->addWidget(central);

    m_centralSplitter = new KivoSplitter(orientation, central);
    m_readingLabel = new QLabel(QString(), central);
    m_readingLabel->setObjectName(QStringLiteral("ImageBrowserReadingLabel"));
    auto* dirBox = new KivoGroupBox(m_centralSplitter, 2, tr("Directory"), QStringLiteral("ImageBrowserDirectoryPanel"),
                                    m_centralSplitter);
    auto* dirLayout = new QVBoxLayout(dirBox);
    dirLayout->setContentsMargins(0, 0, 0, 0);
    m_centralSplitter->addWidget(dirBox);

    m_dirView = new DirectoryView(m_readingLabel, dirBox, "ImageBrowserDirectoryViewList", true);
    m_dirView->viewport()->setObjectName(QStringLiteral("ImageBrowserDirectoryViewListViewport"));
    m_dirView->setHeaderLabels({QStringLiteral("Name"), QStringLiteral("Type")});
    m_dirView->setAllColumnsShowFocus(true);
    m_dirView->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    for (const QFileInfo& drive : QDir::drives())
        new Directory(m_dirView, drive.absoluteFilePath(), Directory::Folder, 0);

    auto* pathLabel = new QLabel(tr(" Path: "), dirBox);
    m_pathCombo = new QComboBox(dirBox);
    m_pathCombo->setInsertPolicy(QComboBox::InsertAtTop);
    m_pathCombo->setDuplicatesEnabled(false);
    m_pathCombo->setEditable(true);
    // Matches the ten path slots in the settings; changePath() makes room by hand once the limit
    // is reached.
    m_pathCombo->setMaxCount(10);
    m_pathCombo->setProperty("kivouistyle", QStringLiteral("1"));
    m_pathCombo->setSizeAdjustPolicy(QComboBox::AdjustToContentsOnFirstShow);
    auto* completer = new QCompleter(m_pathCombo);
    completer->setCompletionMode(QCompleter::PopupCompletion);
    auto* fsModel = new QFileSystemModel(completer);
    // QFileSystemModel does not take ownership of its icon provider, so the browser holds it in a
    // member.
    m_iconProvider = std::make_unique<KivoFileIconProvider>();
    fsModel->setIconProvider(m_iconProvider.get());
    fsModel->setRootPath(QString());
    completer->setModel(fsModel);
    m_pathCombo->setCompleter(completer);
    m_upButton = new QPushButton(QString(), dirBox);
    m_upButton->setObjectName(QStringLiteral("ImageBrowserUpButton"));
    m_upButton->setStyleSheet(QStringLiteral("QPushButton { background-color: #50505a;}"));
    if (cdToParent && !cdToParent->isNull())
        m_upButton->setIcon(QIcon(*cdToParent));
    auto* pathRow = new QHBoxLayout;
    pathRow->addWidget(pathLabel, 0);
    pathRow->addWidget(m_pathCombo, 1);
    pathRow->addWidget(m_upButton, 0);
    dirLayout->addLayout(pathRow);
    dirLayout->addWidget(m_dirView);

    // Creates m_fileList, so it has to come before the connections, the header state and the scan
    // record that use the list.
    setupSequencePanel(showSequencePreview);

    // changePath and setDirectory are overloaded, so the connections name the wanted version by a
    // cast, or by a lambda where a second argument has to be filled in.
    connect(m_pathCombo, &QComboBox::textActivated, this, [this](const QString& text) { changePath(text); });
    connect(m_pathCombo->lineEdit(), &QLineEdit::returnPressed, this,
            static_cast<void (KivoImageBrowser::*)()>(&KivoImageBrowser::changePath));
    connect(m_dirView, &DirectoryView::folderSelected, this,
            static_cast<void (KivoImageBrowser::*)(const QString&)>(&KivoImageBrowser::setDirectory));
    connect(m_dirView, &DirectoryView::discRecorderSelected, this,
            [this](const QString& dir) { setDiscRecorder(dir); });
    connect(m_dirView, &DirectoryView::partitionSelected, this, [this](const QString& dir) { setDiscRecorder(dir); });
    connect(m_favorites, &DirectoryIconView::directorySelected, this, &KivoImageBrowser::setFavoriteDirectory);
    // selectDirectoryComplete() empties the scan record, emits changedDir with a pointer to it and
    // builds rows from it right after. The listing has to happen during the emission, so this
    // connection must not be queued.
    connect(this, &KivoImageBrowser::changedDir, m_dirView, &DirectoryView::setDir);
    connect(this, &KivoImageBrowser::changedDiscRecorder, m_dirView, &DirectoryView::setDiscRecorder);

    m_clientArea = new QFrame(central);
    m_clientArea->setFrameShape(QFrame::NoFrame);
    auto* clientLayout = new QHBoxLayout(m_clientArea);
    clientLayout->setContentsMargins(0, 0, 0, 0);
    m_onlySequences = new QCheckBox(QStringLiteral("show image sequences only"), central);
    m_onlySequences->setObjectName(QStringLiteral("ImageBrowserShowImageSequenceOnly"));
    auto* centralLayout = new QVBoxLayout(central);
    centralLayout->setContentsMargins(0, 0, 0, 0);
    centralLayout->addWidget(m_centralSplitter, 20);
    auto* bottomRow = new QHBoxLayout;
    bottomRow->addWidget(m_onlySequences);
    bottomRow->addWidget(m_readingLabel);
    bottomRow->addWidget(m_clientArea);
    centralLayout->addLayout(bottomRow);

    // The stored value is the opposite of the check box: writeMySettings() saves the negated state
    // and it is negated again here. With no stored value the default true leaves the box
    // unchecked.
    m_onlySequences->setChecked(!settings.value(QStringLiteral("/SequenceDialog/onlySequences"), true).toBool());
    m_onlySequences->setFocus();

    connect(m_upButton, &QPushButton::clicked, this, &KivoImageBrowser::cdUp);
    connect(m_fileList, &QTreeWidget::itemDoubleClicked, this,
            static_cast<void (KivoImageBrowser::*)(QTreeWidgetItem*, int)>(&KivoImageBrowser::setDirectory));
    connect(m_fileList, &QWidget::customContextMenuRequested, this, &KivoImageBrowser::checkFile);
    connect(m_fileList, &QTreeWidget::itemSelectionChanged, this, &KivoImageBrowser::selectedSl);
    connect(m_fileList, &QTreeWidget::itemExpanded, this, &KivoImageBrowser::expandSequence);
    connect(this, &KivoImageBrowser::doubleClicked, this, &KivoImageBrowser::selectionReady);
    connect(m_onlySequences, &QCheckBox::toggled, this, &KivoImageBrowser::allFilesClicked);

    m_basicSplitter->setMaximumSize(10000, 10000);
    // The value -1 means that nothing was stored. restoreDialog() looks at the flag and works out
    // a width for the favourites itself in that case.
    const int basic0 = settings.value(QStringLiteral("/SequenceDialog/basicsplitter/0"), -1).toInt();
    const int basic1 = settings.value(QStringLiteral("/SequenceDialog/basicsplitter/1"), -1).toInt();
    m_basicSplitterRestored = basic0 != -1;
    if (m_basicSplitterRestored)
        m_basicSplitter->setSizes({basic0, basic1});
    const int central0 = settings.value(QStringLiteral("/SequenceDialog/splitter/0"), -1).toInt();
    const int central1 = settings.value(QStringLiteral("/SequenceDialog/splitter/1"), -1).toInt();
    if (central0 != -1)
        m_centralSplitter->setSizes({central0, central1});

    // A "." ends the list, whether it was written as the end mark or is the default for an absent
    // key.
    for (int i = 0; i < 10; ++i)
    {
        const QString path =
            settings.value(QString::asprintf("/SequenceDialog/path/%d", i), QStringLiteral(".")).toString();
        if (path == QLatin1String("."))
            break;
        m_pathCombo->addItem(path);
    }

    // Runs after setupSequencePanel(), so saved column widths replace the built-in ones; an empty
    // saved state leaves those in force.
    m_fileList->header()->restoreState(settings.value(QStringLiteral("/SequenceDialog/FileView")).toByteArray());

    for (int n = 0; n < 10; ++n)
    {
        const QString text =
            settings.value(QString::asprintf("/SequenceDialog/icon/%d", n), QStringLiteral(".")).toString();
        if (text == QLatin1String("."))
            break;
        const int x = settings.value(QString::asprintf("/SequenceDialog/iconPosX/%d", n), -1).toInt();
        const int y = settings.value(QString::asprintf("/SequenceDialog/iconPosY/%d", n), -1).toInt();
        QByteArray text8 = text.toLocal8Bit();
        m_favorites->addIcon(text8.data(), x, y);
    }

    // The scanner reaches the list, the label and the model store through this record, so it is
    // wired up before restoreDirectory() starts the first listing.
    m_record.fileList = m_fileList;
    m_record.readingLabel = m_readingLabel;
    m_record.models = &m_models;

    restoreDialog();
    restoreDirectory();
}

KivoImageBrowser::~KivoImageBrowser()
{
    // Has to run while the rows and models are intact, because the saved last sequence is taken
    // from the selected row's model.
    writeMySettings();
    SequenceScan::freeNodes(&m_record.head);
    // Rows point at the models: remove them first.
    if (m_fileList)
        m_fileList->clear();
}

// Both variants differ just in where the "Sequence" box sits: directly in the central splitter, or
// above a preview box inside a nested vertical splitter. The list is then built the same way in
// either box.
void KivoImageBrowser::setupSequencePanel(bool showSequencePreview)
{
    KivoGroupBox* sequenceBox = nullptr;
    if (!showSequencePreview)
    {
        sequenceBox = new KivoGroupBox(m_centralSplitter, 3, tr("Sequence"),
                                       QStringLiteral("ImageBrowserSequencePanel"), m_centralSplitter);
        m_centralSplitter->addWidget(sequenceBox);
    }
    else
    {
        auto* holder = new QWidget(m_centralSplitter);
        m_centralSplitter->addWidget(holder);
        auto* holderLayout = new QVBoxLayout(holder);
        holderLayout->setContentsMargins(0, 0, 0, 0);
        auto* split = new KivoSplitter(Qt::Vertical, holder);
        holderLayout->addWidget(split);
        sequenceBox = new KivoGroupBox(split, 0, tr("Sequence"), QStringLiteral("ImageBrowserSequencePanel"), split);
        auto* preview = new KivoGroupBox(split, 1, tr("Sequence Preview"),
                                         QStringLiteral("ImageBrowserSequencePreviewPanel"), split);
        split->addWidget(sequenceBox);
        split->addWidget(preview);
    }
    auto* layout = new QVBoxLayout(sequenceBox);
    layout->setContentsMargins(0, 0, 0, 0);
    m_fileList = new QTreeWidget(sequenceBox);
    m_fileList->setObjectName(QStringLiteral("ImageBrowserFileViewList"));
    m_fileList->viewport()->setObjectName(QStringLiteral("ImageBrowserFileViewListViewport"));
    m_fileList->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_fileList->setHeaderLabels({QStringLiteral("Sequence"), QStringLiteral("Start"), QStringLiteral("End"),
                                 QStringLiteral("Frames"), QStringLiteral("Geometry"), QStringLiteral("Bit"),
                                 QStringLiteral("Type")});
    // The widths belong to columns 1 to 6, hence the i + 1; the name column 0 keeps its default.
    const int widths[] = {60, 60, 60, 100, 35, 80};
    for (int i = 0; i < 6; ++i)
        m_fileList->setColumnWidth(i + 1, widths[i]);
    m_fileList->setAllColumnsShowFocus(true);
    // New rows land at their sorted place, so a row's index does not tell the order in which it
    // was added.
    m_fileList->setSortingEnabled(true);
    m_fileList->setItemsExpandable(true);
    // This policy makes a right click emit customContextMenuRequested, which the constructor
    // connects to checkFile().
    m_fileList->setContextMenuPolicy(Qt::CustomContextMenu);
    layout->addWidget(m_fileList);
}

// Mirrors the reads in the constructor: a key renamed or a meaning changed here has to change
// there as well.
void KivoImageBrowser::writeMySettings()
{
    QSettings settings = browserSettings();
    settings.setValue(QStringLiteral("/SequenceDialog/overall width"), width());
    settings.setValue(QStringLiteral("/SequenceDialog/overall height"), height());
    settings.setValue(QStringLiteral("/SequenceDialog/position/x"), pos().x());
    settings.setValue(QStringLiteral("/SequenceDialog/position/y"), pos().y());
    // A browser nobody saw has panes of size 0: stored, they would hide the next browser's lists.
    if (m_shown)
    {
        const QList<int> basic = m_basicSplitter->sizes();
        // A missing pane is saved as -1, which the constructor reads as "nothing stored".
        settings.setValue(QStringLiteral("/SequenceDialog/basicsplitter/0"), basic.value(0, -1));
        settings.setValue(QStringLiteral("/SequenceDialog/basicsplitter/1"), basic.value(1, -1));
        const QList<int> centralSizes = m_centralSplitter->sizes();
        settings.setValue(QStringLiteral("/SequenceDialog/splitter/0"), centralSizes.value(0, -1));
        settings.setValue(QStringLiteral("/SequenceDialog/splitter/1"), centralSizes.value(1, -1));
    }
    int i = 0;
    for (; i < m_pathCombo->count() && i < 10; ++i)
        settings.setValue(QString::asprintf("/SequenceDialog/path/%d", i), m_pathCombo->itemText(i));
    // With three paths, slots 0 to 2 are written and slot 3 gets the end mark, so longer lists
    // from earlier sessions are cut off there. Ten paths need no mark, since the reader stops
    // after ten.
    if (i < 10)
        settings.setValue(QString::asprintf("/SequenceDialog/path/%d", i), QStringLiteral("."));
    settings.setValue(QStringLiteral("/SequenceDialog/LastDirectory"), m_lastDirectory);
    // Empty without a selection; the next browser then falls back to the last directory.
    settings.setValue(QStringLiteral("/SequenceDialog/LastSequence"), selectedSequenceName());
    int n = 0;
    for (; n < m_favorites->count() && n < 10; ++n)
        settings.setValue(QString::asprintf("/SequenceDialog/icon/%d", n), m_favorites->iconItem(n)->path());
    if (n < 10)
        settings.setValue(QString::asprintf("/SequenceDialog/icon/%d", n), QStringLiteral("."));
    settings.setValue(QStringLiteral("/SequenceDialog/FileView"), m_fileList->header()->saveState());
    settings.setValue(QStringLiteral("/SequenceDialog/onlySequences"), !m_onlySequences->isChecked());
    settings.sync();
}

// Without a stored division, the favourites pane gets the width its size hint asks for. A hint of
// 170 with panes totalling 680 in a browser 680 wide gives 170 * 680 / 680 = 170, and 510 for the
// rest.
void KivoImageBrowser::restoreDialog()
{
    if (!m_basicSplitterRestored)
    {
        m_basicSplitter->resize(size());
        const QList<int> panes = m_basicSplitter->sizes();
        int total = 0;
        for (int s : panes)
            total += s;
        // Panes that have no size yet are left alone, and the width test keeps the division valid.
        if (total > 0 && width() > 0 && panes.size() >= 2)
        {
            const int first = m_favorites->sizeHint().width() * total / width();
            m_basicSplitter->setSizes({first, total - first});
        }
    }
    sOldSplitterSize = size();
}

// Shared by the constructor and setSequence(); without a directory it lists the root.
void KivoImageBrowser::restoreDirectory()
{
    if (!m_directory.isEmpty())
    {
        // Listing comes first, because selectSequence() searches rows that already exist.
        changePath(m_directory, m_startSequence);
        selectSequence(m_startSequence);
    }
    else
        changePath(QDir::rootPath(), QString());
}

// The splitter is a plain child without a layout, so it is resized by hand to fill the browser.
void KivoImageBrowser::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (m_basicSplitter)
        m_basicSplitter->resize(size());
}

void KivoImageBrowser::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Allows writeMySettings() to store the pane sizes.
    m_shown = true;
}

// Takes effect with the next header read; rows already listed keep the values they were given.
// Without an info object the call does nothing.
void KivoImageBrowser::setDpxDecodingMethod(int method)
{
    if (m_info)
        m_info->dpxDecodingMethod = method;
}

// m_models owns the model, and the returned pointer stays valid while the container grows, because
// the container moves the owning pointers and not the models. It becomes invalid in
// clearFileList().
FolderItemModel* KivoImageBrowser::storeModel(std::unique_ptr<FolderItemModel> model)
{
    m_models.push_back(std::move(model));
    return m_models.back().get();
}

// Rows go first: they point at the models, and a row left over for a moment would refer to a
// deleted one.
void KivoImageBrowser::clearFileList()
{
    m_fileList->clear();
    m_models.clear();
}

FolderItemModel* KivoImageBrowser::firstSelected() const
{
    const QList<QTreeWidgetItem*> selected = m_fileList->selectedItems();
    return selected.isEmpty() ? nullptr : modelOf(selected.first());
}

// Decides whether the current row may be accepted. With single images refused, frames 1 to 2 with
// a count of 2 pass, while a count of 1 or a start of -1 does not. With single images accepted,
// those pass too, and so do image files. Folders, partitions and unrecognised files are refused
// either way, as is a null model.
bool KivoImageBrowser::isValidChoice(const FolderItemModel* model, bool nonImageAsSequence) const
{
    if (!model)
        return false;
    const int kind = model->type();
    if (kind == FolderItemModel::ImageSequence || (kind == FolderItemModel::NonImageSequence && nonImageAsSequence))
        return (model->start() != -1 && model->count() > 1) || m_acceptSingleImages;
    return m_acceptSingleImages && kind == FolderItemModel::ImageFile;
}

// Gives -1 both without a selection and for a row that has no frame range.
int KivoImageBrowser::selectedSequenceFirst() const
{
    const FolderItemModel* m = firstSelected();
    return m ? m->start() : -1;
}

int KivoImageBrowser::selectedSequenceLast() const
{
    const FolderItemModel* m = firstSelected();
    return m ? m->end() : -1;
}

int KivoImageBrowser::selectedSequenceDepth() const
{
    const FolderItemModel* m = firstSelected();
    return m ? m->imageDepth() : -1;
}

// Falls back to 1, not -1, so that a caller stepping through frames gets a usable step.
int KivoImageBrowser::selectedSequenceIncrement() const
{
    const FolderItemModel* m = firstSelected();
    return m ? m->increment() : 1;
}

QString KivoImageBrowser::selectedSequenceName() const
{
    const FolderItemModel* m = firstSelected();
    if (!m)
        return QString();
    // Names are sequence patterns: every '%' that is not the frame number is doubled.
    if (m_browseMode == 1)
    {
        if (m->name() == QLatin1String(kWholePartition))
            return SequencePath::escape(m_drLocation) + QStringLiteral("/./%d");
        return SequencePath::escape(m_drLocation) + QLatin1Char('/') + SequencePath::escape(m->name()) +
               QStringLiteral("/%d");
    }
    return SequencePath::escape(m_currentDir.absolutePath()) + QLatin1Char('/') + m->namePattern();
}

ImageSequenceInfoInterface* KivoImageBrowser::getSequenceInfo() const
{
    return getImageBrowserOutput();
}

// Refills one member from the current selection and returns its address. The object belongs to the
// browser, and a later call overwrites what an earlier caller still points at.
ImageBrowserOutput* KivoImageBrowser::getImageBrowserOutput() const
{
    m_output.setFirstFrame(selectedSequenceFirst());
    m_output.setLastFrame(selectedSequenceLast());
    m_output.setIncrement(selectedSequenceIncrement());
    if (m_output.getDigitsCount() != 0 && m_output.getFirstFrame() == -1)
        m_output.setLastFrame(-1);
    // The second argument is 3 when single images are accepted and 2 when they are not.
    m_output.setSequenceName(selectedSequenceName().toStdString(), (m_acceptSingleImages ? 1 : 0) | 2);
    return &m_output;
}

// Ignored if either part is empty, so the current listing and selection stay.
void KivoImageBrowser::setSequence(const QString& directory, const QString& sequence)
{
    if (directory.isEmpty() || sequence.isEmpty())
        return;
    m_directory = directory;
    m_startSequence = sequence;
    restoreDirectory();
}

// Finds a row by what the user sees: the pattern is brought into placeholder form, reduced to its
// file name and unescaped, then compared with the text in column 0. The first match becomes
// current. Without a match, or if the parser throws, the selection stays as it was.
void KivoImageBrowser::selectSequence(const QString& name)
{
    if (name.isEmpty())
        return;
    try
    {
        const std::string placeholders = SequenceParser::replaceWithPlaceHolders(name.toStdString(), false);
        const QString shown = SequencePath::unescape(QFileInfo(QString::fromStdString(placeholders)).fileName());
        qDebug() << QStringLiteral("selectSequence = %1").arg(shown);
        for (int i = 0; i < m_fileList->topLevelItemCount(); ++i)
        {
            QTreeWidgetItem* row = m_fileList->topLevelItem(i);
            if (row->text(0) == shown)
            {
                m_fileList->setCurrentItem(row);
                break;
            }
        }
    }
    catch (...)
    {
    }
}

void KivoImageBrowser::changePath(const QString& path, const QString& startSequence)
{
    if (path.startsWith(QLatin1String("dr://")))
    {
        // Recorder locations are 8-bit texts of bounded length.
        const QString location = QString::fromLatin1(path.toLatin1().left(maxRecorderPath));
        readDiscRecorder(location, startSequence);
        // Sent after the listing so that the directory tree follows; readDiscRecorder() does not
        // emit it itself.
        emit changedDiscRecorder(location);
        return;
    }
    if (!path.isEmpty() && QFileInfo::exists(path))
        selectDirectoryComplete(path, startSequence);
    else
        setPathCombo();
}

void KivoImageBrowser::changePath()
{
    const QString text = m_pathCombo->currentText();
    // A full combo box takes no new entries, so the last one is dropped to let the typed path in
    // at the top: with ten entries, index 9 goes and the new text becomes index 0. A path already
    // listed needs no room.
    if (m_pathCombo->count() == m_pathCombo->maxCount() &&
        m_pathCombo->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive) < 0)
    {
        m_pathCombo->removeItem(m_pathCombo->count() - 1);
        m_pathCombo->insertItem(0, text);
    }
    changePath(text);
}

void KivoImageBrowser::setFavoriteDirectory(const QString& dir)
{
    changePath(dir);
}

// Reached from the directory tree, so it scans through readDir() and does not emit changedDir,
// which would send the tree its own choice back. Other routes go through
// selectDirectoryComplete(), which does emit it.
void KivoImageBrowser::setDirectory(const QString& dir)
{
    try
    {
        clearFileList();
        m_currentDir = QDir(dir);
        m_browseMode = 2;
        qDebug() << (QStringLiteral("KivoImageBrowser::setDirectory(") + dir + QStringLiteral(") readDir ") +
                     m_currentDir.path());
        readDir(m_currentDir);
        emit sequenceSelectionChanged(false);
    }
    catch (const std::exception& e)
    {
        qCritical("KivoImageBrowser::setDirectory(%s) caught exception '%s'", dir.toLocal8Bit().constData(), e.what());
    }
}

// Used for clicks in the tree, which already shows the place; changedDiscRecorder is therefore not
// emitted here, unlike in changePath().
void KivoImageBrowser::setDiscRecorder(const QString& dir, const QString& startSequence)
{
    readDiscRecorder(dir, startSequence);
}

void KivoImageBrowser::directoryChanged(const QString& location)
{
    // The title has to be set first, because setPathCombo() takes its text from the window title.
    setWindowTitle(location);
    setPathCombo();
    m_lastDirectory = location;
}

// Moves the current location to the top by removing an existing entry before inserting it again,
// so it is listed once. It also undoes a refused input, since the window title still holds the
// last location shown.
void KivoImageBrowser::setPathCombo()
{
    const QString title = windowTitle();
    const int existing = m_pathCombo->findText(title, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (existing >= 0)
        m_pathCombo->removeItem(existing);
    m_pathCombo->insertItem(0, title);
    m_pathCombo->setCurrentIndex(0);
    m_pathCombo->setEditText(title);
}

// On a recorder, going up means returning to the recorder's root, since partitions are the one
// level below it. In the file system it opens the parent directory.
void KivoImageBrowser::cdUp()
{
    if (m_browseMode == 1)
    {
        readDiscRecorder(m_recorderRoot, QString());
        emit changedDiscRecorder(m_recorderRoot);
        return;
    }
    m_currentDir.cd(QStringLiteral(".."));
    selectDirectoryComplete(m_currentDir.absolutePath(), QString());
}

void KivoImageBrowser::enableUp()
{
    m_upButton->setEnabled(true);
}

void KivoImageBrowser::disableUp()
{
    m_upButton->setEnabled(false);
}

void KivoImageBrowser::enableMkdir() {}

void KivoImageBrowser::disableMkdir() {}

// Handles a double click: sequences are accepted, partitions and folders are opened, and other
// kinds are ignored.
void KivoImageBrowser::setDirectory(QTreeWidgetItem* item, int)
{
    FolderItemModel* m = modelOf(item);
    if (!m)
        return;
    switch (m->type())
    {
        case FolderItemModel::ImageSequence:
        case FolderItemModel::NonImageSequence:
            emit doubleClicked();
            break;
        case FolderItemModel::Partition:
        {
            // The location is put together before the call, because readDiscRecorder() clears the
            // list and deletes the model that m points to.
            const QString location = m_drLocation + QLatin1Char('/') + m->name();
            readDiscRecorder(location, QString());
            emit changedDiscRecorder(location);
            break;
        }
        case FolderItemModel::Folder:
            // QDir::cd() leaves the directory unchanged when it fails, so a folder that has
            // vanished keeps the current listing.
            if (m_currentDir.cd(m->name()))
                selectDirectoryComplete(m_currentDir.absolutePath(), QString());
            break;
        default:
            break;
    }
}

// Without a selection the model is null, which isValidChoice() reports as false.
void KivoImageBrowser::selectedSl()
{
    emit sequenceSelectionChanged(isValidChoice(firstSelected(), m_unknownTypesAllowed));
}

void KivoImageBrowser::addAccept()
{
    if (firstSelected())
        emit doubleClicked();
}

// Hides or shows existing rows without a new scan. The iterator also visits the single frames
// below an expanded sequence. secondPass() applies the same rule to new top-level rows, so the two
// conditions have to stay alike.
void KivoImageBrowser::allFilesClicked(bool checked)
{
    for (QTreeWidgetItemIterator it(m_fileList); *it; ++it)
    {
        FolderItemModel* m = modelOf(*it);
        if (!m)
            continue;
        const int kind = m->type();
        (*it)->setHidden(checked && kind != FolderItemModel::Folder && kind != FolderItemModel::ImageSequence);
    }
}

// Tries to recognise a plain file by its header and fills columns 4 to 6 on success. The model's
// kind is left alone: the caller decides whether the row becomes an image file. Without an info
// object nothing is recognised.
bool KivoImageBrowser::fileInfoForFileRow(QTreeWidgetItem* row, FolderItemModel* model)
{
    if (!m_info)
        return false;
    const QString path = m_currentDir.absolutePath() + QLatin1Char('/') + model->name();
    // FileInfo() takes a frame pattern, so a '%' in a real file name has to be escaped or it would
    // be read as a placeholder.
    const QByteArray pattern8 = SequencePath::escape(path).toLocal8Bit();
    int width = 0, height = 0, depth = 0;
    Kivo::Beam::ZRImgType type = Kivo::Beam::ZR_UNKNOWN;
    ErrorValue ev = m_info->FileInfo(pattern8.constData(), model->start(), &width, &height, &depth, &type);
    if (ev.isError())
        qDebug() << (QStringLiteral("Could not retrieve file info for ") + path + QStringLiteral(" at pos ") +
                     QString::number(model->start()));
    // The type decides, not the error: it starts as ZR_UNKNOWN, so a call that fails without
    // setting it counts as not recognised.
    if (type == Kivo::Beam::ZR_UNKNOWN)
        return false;
    model->ResetItem(width, height, depth, type);
    row->setText(4, QString::asprintf("%dx%d", width, height));
    row->setText(5, QString::number(depth));
    row->setText(6, QString::fromLatin1(m_info->DisplayImgTypeName(type)));
    return true;
}

// Opens the item dialog for a right click. A plain file qualifies if its header can be read, a
// sequence qualifies outside recorder mode, and a non-image sequence also needs unknown types to
// be allowed. A click beside the rows finds no model and ends here.
void KivoImageBrowser::checkFile(const QPoint& pos)
{
    QTreeWidgetItem* row = m_fileList->itemAt(pos);
    FolderItemModel* m = modelOf(row);
    if (!m)
        return;
    bool open = false;
    if (m->type() == FolderItemModel::File)
        open = fileInfoForFileRow(row, m);
    else if ((m->type() == FolderItemModel::ImageSequence ||
              (m->type() == FolderItemModel::NonImageSequence && m_unknownTypesAllowed)) &&
             m_browseMode != 1)
        open = true;
    if (!open)
        return;
    auto* dialog = new SequenceItemsDialog(m, this);
    dialog->setWindowIcon(windowIcon());
    // exec() blocks until the dialog closes. The cells are then rewritten from the model, and an
    // empty dialog name falls back to the model's own, as in FolderListItem::setup().
    if (dialog->exec() == QDialog::Accepted)
    {
        row->setText(0, m->changeDialogName().isEmpty() ? m->name() : m->changeDialogName());
        if (m->start() != -1)
        {
            row->setText(1, QString::number(m->start()));
            row->setText(2, QString::number(m->end()));
        }
    }
    // The dialog is a child of the browser and would otherwise stay until the browser is
    // destroyed, one more for each right click.
    delete dialog;
    // Passing true matches the test above: a non-image sequence gets to the dialog just when
    // unknown types are allowed.
    emit sequenceSelectionChanged(isValidChoice(m, true));
}

void KivoImageBrowser::checkFileNoDialog(QTreeWidgetItem* item, const QPoint& pos, int)
{
    FolderItemModel* m = modelOf(item);
    // The order matters: fileInfoForFileRow() reads the file and changes the row, so it runs after
    // the kind is known to be a plain file.
    if (m && m->type() == FolderItemModel::File && fileInfoForFileRow(item, m) && m->start() == -1)
    {
        m->setType(FolderItemModel::ImageFile);
        // Columns 4 to 6 were filled by the header read; the frame count of a single image is
        // added here.
        item->setText(3, QStringLiteral("1"));
        emit sequenceSelectionChanged(isValidChoice(m, m_unknownTypesAllowed));
    }
    QCursor::setPos(pos);
}

// First pass of a directory listing: turns the scan record into models and each model into a row,
// which the list owns. Plain files appear unrecognised until secondPass() has read their headers.
// The start sequence is compared with the model's name, and selected on request.
void KivoImageBrowser::fillRows(bool selectStart, const QString& startSequence)
{
    const std::vector<FolderItemModel*> rows = SequenceScan::makeRows(m_record, m_currentDir.absolutePath(), m_info);
    for (FolderItemModel* model : rows)
    {
        auto* row = new FolderListItem(m_fileList, model);
        if (selectStart && !startSequence.isEmpty() && model->name() == startSequence)
            m_fileList->setCurrentItem(row);
    }
}

// Second pass: reads the header of each plain file, turns the recognised ones into image files and
// then applies the filter of the check box. It works on the rows already in the list, so it has to
// follow fillRows().
void KivoImageBrowser::secondPass()
{
    for (int i = 0; i < m_fileList->topLevelItemCount(); ++i)
    {
        auto* row = dynamic_cast<FolderListItem*>(m_fileList->topLevelItem(i));
        if (!row)
            continue;
        FolderItemModel* m = row->item();
        if (m->type() == FolderItemModel::File && m_info)
        {
            const QString path = m_currentDir.absolutePath() + QLatin1Char('/') + m->name();
            const QByteArray pattern8 = SequencePath::escape(path).toLocal8Bit();
            int width = 0, height = 0, depth = 0;
            Kivo::Beam::ZRImgType type = Kivo::Beam::ZR_UNKNOWN;
            // The name is a complete file name with its '%' escaped, so the frame number passed is
            // just 0.
            ErrorValue ev = m_info->FileInfo(pattern8.constData(), 0, &width, &height, &depth, &type);
            if (ev.isError())
                qDebug() << (QStringLiteral("Could not retrieve file info for ") + m->name());
            if (type != Kivo::Beam::ZR_UNKNOWN)
            {
                m->ResetItem(width, height, depth, type);
                m->setType(FolderItemModel::ImageFile);
                // The model's kind and geometry have changed, so the row derives its cells, icon
                // and colour again.
                row->update();
            }
        }
        // Read after the header check, so a file just recognised is filtered by its new kind.
        const int kind = m->type();
        row->setHidden(m_onlySequences->isChecked() && kind != FolderItemModel::Folder &&
                       kind != FolderItemModel::ImageSequence);
    }
    m_readingLabel->setText(QString());
}

// Lists a directory by running the scanner itself. The caller has already emptied the list and set
// m_currentDir, which fillRows() and secondPass() use to form paths. An unreadable directory
// leaves the list empty and the title unchanged.
void KivoImageBrowser::readDir(const QDir& dir)
{
    if (!dir.isReadable())
        return;
    m_upButton->setEnabled(!dir.isRoot());
    directoryChanged(dir.absolutePath());
    // The record is reused between scans: nodes and plain rows of the previous directory have to
    // go, or they would be listed again here.
    SequenceScan::freeNodes(&m_record.head);
    m_record.plainRows.clear();
    FileScannerEventHandler handler;
    DirectoryScanner::ScanDirectory(dir.absolutePath(), &handler, &m_record);
    fillRows(false, QString());
    secondPass();
}

// Lists a directory and takes the tree along. It clears the list, switches to mode 0 and empties
// the record; the record is then filled during changedDir, and both passes build the rows from it.
// An unreadable directory stops it after the list is cleared, before the title changes or a signal
// is sent.
void KivoImageBrowser::selectDirectoryComplete(QString path, const QString& startSequence)
{
    clearFileList();
    m_currentDir = QDir(path);
    m_browseMode = 0;
    qDebug("KivoImageBrowser::selectDirectoryComplete('%s','%s') readDir %s\n", path.toLocal8Bit().constData(),
           startSequence.toLocal8Bit().constData(), m_currentDir.path().toLocal8Bit().constData());
    if (!m_currentDir.isReadable())
        return;
    m_upButton->setEnabled(!m_currentDir.isRoot());
    // The cleaned absolute path goes to the title, the path box and the tree alike, so the same
    // directory is not listed under two spellings.
    const QString absolute = QDir::cleanPath(m_currentDir.absolutePath());
    directoryChanged(absolute);
    SequenceScan::freeNodes(&m_record.head);
    m_record.plainRows.clear();
    // Rows are made from the record in the next step, so it has to be complete when the emission
    // returns.
    emit changedDir(absolute, &m_record);
    fillRows(true, startSequence);
    secondPass();
    emit sequenceSelectionChanged(false);
}

void KivoImageBrowser::readDiscRecorder(const QString& path, const QString& clip)
{
    m_upButton->setEnabled(false);
    // "dr://host/partition": host and partition are bounded; a location without a host is refused.
    const QString rest = path.startsWith(QLatin1String("dr://")) ? path.mid(5) : QString();
    const int slash = rest.indexOf(QLatin1Char('/'));
    const QString host = slash < 0 ? rest : rest.left(slash);
    QString partition = slash < 0 ? QString() : rest.mid(slash + 1);
    const int blank = partition.indexOf(QRegExp(QStringLiteral("\\s")));
    if (blank >= 0)
        partition.truncate(blank);
    if (host.isEmpty() || host.size() > maxRecorderName || partition.size() > maxRecorderName)
    {
        qWarning("KivoImageBrowser: refusing disc-recorder location '%s'", path.toLocal8Bit().constData());
        setPathCombo();
        return;
    }
    // Remembered without the partition, as the place cdUp() returns to.
    m_recorderRoot = QStringLiteral("dr://") + host;
    const QByteArray host8 = host.toLocal8Bit();
    KivoDRInterface::DiskRecorderStatus status = KivoDRInterface::NoError;
    if (partition.isEmpty())
    {
        // At the root just the status is used, for the tree; the file list stays empty.
        KivoDVSBrowser::getPartitionList(host8.constData(), &status);
        clearFileList();
        m_browseMode = 1;
        m_drLocation = path;
        directoryChanged(path);
    }
    else
    {
        // Up is enabled inside a partition and leads to the recorder's root.
        m_upButton->setEnabled(true);
        const QByteArray partition8 = partition.toLocal8Bit();
        QList<KivoDVSClipInfo*>* clips =
            KivoDVSBrowser::getClipList(host8.constData(), partition8.constData(), &status);
        clearFileList();
        m_browseMode = 1;
        m_drLocation = path;
        directoryChanged(path);
        // Shown for the clips when there is no info object to ask.
        int width = 200, height = 100, depth = 25;
        Kivo::Beam::ZRImgType type = static_cast<Kivo::Beam::ZRImgType>(9);
        // A refused partition gives a null list: the file list stays empty and the status below
        // tells the tree why.
        if (clips)
            for (KivoDVSClipInfo* c : *clips)
            {
                const QString clipName = QString::fromLocal8Bit(c->name);
                // The location and the clip name are escaped, and the one real placeholder is
                // appended after them, so a '%' in either cannot be taken for the frame number.
                const QString clipPath = SequencePath::escape(path) + QLatin1Char('/') +
                                         SequencePath::escape(clipName) + QStringLiteral("/%d");
                const int first = static_cast<int>(c->firstFrame);
                if (m_info)
                {
                    const QByteArray clip8 = clipPath.toLocal8Bit();
                    ErrorValue ev = m_info->FileInfo(clip8.constData(), first, &width, &height, &depth, &type);
                    if (ev.isError())
                        qDebug() << (QStringLiteral("Could not retrieve file info for ") + clipPath +
                                     QStringLiteral(" at pos ") + QString::number(first));
                }
                const bool whole = clipName == QLatin1String(".");
                // The last frame is inclusive: a clip that starts at 30 with 300 frames ends at 30
                // + 300 - 1 = 329. With an increment of 1 the range and the count agree, so the
                // row is drawn as complete.
                auto* model = storeModel(std::make_unique<FolderItemModel>(
                    whole ? QString::fromLatin1(kWholePartition) : clipName, QString(), FolderItemModel::ImageSequence,
                    first, first + static_cast<int>(c->frameCount) - 1, 1, width, height, depth, type,
                    static_cast<int>(c->frameCount)));
                auto* row = new FolderListItem(m_fileList, model);
                if (clip == clipName)
                    m_fileList->setCurrentItem(row);
            }
    }
    emit sequenceSelectionChanged(false);
    m_dirView->setPartitionStatus(path, status);
    std::printf("viewDiscRecorder %s\n", m_drLocation.toLocal8Bit().constData());
    // Standard output may be buffered when it goes to a pipe or file; the flush sends the line out
    // at once.
    std::fflush(stdout);
}

// Creates the child rows of a sequence when it is first expanded. A row that already has children
// is left alone, so expanding it again adds no duplicates. A folder is entered instead of
// unfolded.
void KivoImageBrowser::expandSequence(QTreeWidgetItem* item)
{
    auto* row = dynamic_cast<FolderListItem*>(item);
    if (!row || row->childCount() > 0)
        return;
    FolderItemModel* m = row->item();
    if (m->type() == FolderItemModel::Folder)
    {
        if (m_currentDir.cd(m->name()))
            selectDirectoryComplete(m_currentDir.absolutePath(), QString());
        // After a successful change of directory the list has been cleared, so row and m must not
        // be used any more.
        return;
    }
    const QString pattern = m->name();
    const int first = m->start();
    const int last = m->end();
    // An increment below 1 would never reach the last frame.
    const int increment = m->increment() > 0 ? m->increment() : 1;
    // Frames 1 to 10 with a count of 8 are incomplete, as 8 != 10 - 1 + 1. Such a sequence is
    // checked against the directory, while a complete one needs no lookup.
    const bool incomplete = first != -1 && m->count() != last - first + 1;

    QProgressDialog progress(this);
    progress.setMinimum(first);
    progress.setMaximum(last / increment);
    progress.setWindowModality(Qt::WindowModal);
    progress.setWindowTitle(QStringLiteral("Reading Sequence..."));
    // Short sequences finish within the second and never bring up the dialog.
    progress.setMinimumDuration(1000);

    QStringList entries;
    if (incomplete)
    {
        // The directory is read once for the whole loop, and painting is paused while rows are
        // added.
        entries = m_currentDir.entryList();
        m_fileList->setUpdatesEnabled(false);
    }
    // The counter is wider than int, so adding the increment near the largest int cannot wrap
    // around and the loop ends.
    for (long long frame = first; frame <= last; frame += increment)
    {
        const QString name = SequencePath::frameName(pattern, static_cast<int>(frame));
        if (incomplete)
        {
            // A frame without a file gets no row. A name that was found is taken out, which
            // shortens the searches that follow.
            const int at = entries.indexOf(name);
            if (at < 0)
                continue;
            entries.removeAt(at);
        }
        // The copy carries over size, depth and image type, so no header is read per frame.
        auto child = std::make_unique<FolderItemModel>(*m);
        child->setName(name);
        child->setChangeDialogName(name);
        // A child is one file without a range of its own; -1 makes FolderListItem::setup() blank
        // the start and end cells of an image file.
        child->setStart(-1);
        child->setType(m->type() == FolderItemModel::ImageSequence ? FolderItemModel::ImageFile
                                                                   : FolderItemModel::File);
        auto* childRow = new FolderListItem(row, storeModel(std::move(child)));
        childRow->update();
        // The dialog is touched at frame numbers divisible by 1000 to keep the loop fast. For a
        // modal dialog setValue() also processes events, which is how a click on Cancel gets
        // through.
        if (frame % 1000 == 0)
        {
            progress.setLabelText(name);
            progress.setValue(static_cast<int>(frame));
        }
        // Cancelling stops the loop and keeps the rows made so far.
        if (progress.wasCanceled())
            break;
    }
    // The break above also leads here, so painting resumes after a cancel too.
    if (incomplete)
        m_fileList->setUpdatesEnabled(true);
}
