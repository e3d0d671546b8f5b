#ifndef GUI_BROWSER_BROWSERPIXMAPS_H
#define GUI_BROWSER_BROWSERPIXMAPS_H

class QPixmap;

// The picture set shared by the browser's views; made by initSequenceDialogPixmaps, never freed
// (rows and items made from an earlier set keep pointing at it).
extern QPixmap* discRecorderLarge;
extern QPixmap* discRecorderP;
extern QPixmap* discRecorderInactive;
extern QPixmap* partitionLarge;
extern QPixmap* partitionP;
extern QPixmap* cdToParent;
extern QPixmap* driveLarge;
extern QPixmap* driveP;
extern QPixmap* iconFolderLarge;
extern QPixmap* iconFolderSmall;
extern QPixmap* iconFolderLargeC;
extern QPixmap* iconFolderSmallC;
extern QPixmap* iconFolderLockedLarge;
extern QPixmap* folderLocked;
extern QPixmap* imageFileIconP;
extern QPixmap* imageSequenceIconP;
extern QPixmap* incompleteImageSequenceIconP;
extern QPixmap* fileNormal;
extern QPixmap* nonImageSequenceIconP;

void initSequenceDialogPixmaps();

int qInitResources_KivoImageBrowser();
int qCleanupResources_KivoImageBrowser();

#endif
