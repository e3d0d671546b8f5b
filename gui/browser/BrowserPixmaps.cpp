/*
 * Creates the browser's shared pictures, some from compiled-in XPM data and the others from Qt
 * resources. The global pointers stay null until initSequenceDialogPixmaps has run. Directory rows
 * copy these pointers when they are constructed, so the call has to come before the first row.
 * Like any QPixmap, the pictures need an existing GUI application object.
 */
#include "gui/browser/BrowserPixmaps.h"

#include "gui/browser/BrowserXpm.h"

#include <QPixmap>

QPixmap* discRecorderLarge = nullptr;
QPixmap* discRecorderP = nullptr;
QPixmap* discRecorderInactive = nullptr;
QPixmap* partitionLarge = nullptr;
QPixmap* partitionP = nullptr;
QPixmap* cdToParent = nullptr;
QPixmap* driveLarge = nullptr;
QPixmap* driveP = nullptr;
QPixmap* iconFolderLarge = nullptr;
QPixmap* iconFolderSmall = nullptr;
QPixmap* iconFolderLargeC = nullptr;
QPixmap* iconFolderSmallC = nullptr;
QPixmap* iconFolderLockedLarge = nullptr;
QPixmap* folderLocked = nullptr;
QPixmap* imageFileIconP = nullptr;
QPixmap* imageSequenceIconP = nullptr;
QPixmap* incompleteImageSequenceIconP = nullptr;
QPixmap* fileNormal = nullptr;
QPixmap* nonImageSequenceIconP = nullptr;

namespace
{
// The ":/" path is looked up in Qt's resource system, so the resources must be registered by then.
// A name that is not found still gives a valid pointer, but to a null pixmap.
QPixmap* icon(const char* name)
{
    return new QPixmap(QStringLiteral(":/Resources/Icons/") + QLatin1String(name));
}
} // namespace

// A second call replaces the pointers with new objects; it does not change the pixmaps that
// existing rows refer to.
void initSequenceDialogPixmaps()
{
    discRecorderLarge = new QPixmap(BrowserXpm::discRecorderLarge);
    discRecorderP = new QPixmap(BrowserXpm::discRecorderSmall);
    // An object of its own, made from the same picture data as discRecorderP.
    discRecorderInactive = new QPixmap(BrowserXpm::discRecorderSmall);
    partitionLarge = new QPixmap(BrowserXpm::partitionLarge);
    partitionP = new QPixmap(BrowserXpm::partitionSmall);
    cdToParent = icon("seqbrowser17_directory_up.png");
    driveLarge = icon("seqbrowser48_harddrive.png");
    driveP = icon("seqbrowser17_harddrive.png");
    iconFolderLarge = icon("seqbrowser48_folder_green.png");
    iconFolderSmall = icon("seqbrowser17_folder_green.png");
    iconFolderLargeC = icon("seqbrowser48_opticaldrive.png");
    iconFolderSmallC = icon("seqbrowser17_opticaldrive.png");
    iconFolderLockedLarge = icon("seqbrowser48_folder_red.png");
    folderLocked = icon("seqbrowser17_folder_red.png");
    imageFileIconP = icon("seqbrowser17_image.png");
    imageSequenceIconP = icon("seqbrowser17_image_seq.png");
    incompleteImageSequenceIconP = icon("seqbrowser17_image_seq_broken.png");
    fileNormal = icon("seqbrowser17_non_image.png");
    nonImageSequenceIconP = icon("seqbrowser17_non_image_seq.png");
}
