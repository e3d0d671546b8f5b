#ifndef GUI_BROWSER_FOLDERITEMMODEL_H
#define GUI_BROWSER_FOLDERITEMMODEL_H

#include "FileIo/ZRImgType.h"

#include <QString>

// What one row of the browser's file list stands for: name pattern, frame range and count, image
// size, depth and type, and kind.
class FolderItemModel
{
public:
    enum InFolderItemTypes
    {
        Folder = 0,
        ImageSequence = 1,
        ImageFile = 2,
        NonImageSequence = 3,
        File = 4,
        Partition = 5
    };

    FolderItemModel(const QString& name, InFolderItemTypes kind);
    FolderItemModel(const QString& name, const QString& changeDialogName, InFolderItemTypes kind, int firstFrame,
                    int lastFrame, int increment, int width, int height, int depth, Kivo::Beam::ZRImgType imageType,
                    int count);
    FolderItemModel(const FolderItemModel& other) = default;
    explicit FolderItemModel(const FolderItemModel* other);
    FolderItemModel& operator=(const FolderItemModel& other) = default;
    virtual ~FolderItemModel() = default;

    // Takes name, change-dialog name, first and last frame and increment of the other record.
    void adjust(const FolderItemModel& other);
    // An image sequence without frame numbers of the given image size, depth and type.
    void ResetItem(int width, int height, int depth, Kivo::Beam::ZRImgType imageType);

    const QString& name() const { return m_name; }
    const QString& changeDialogName() const { return m_changeDialogName; }
    InFolderItemTypes type() const { return m_kind; }
    int start() const { return m_first; }
    int end() const { return m_last; }
    int increment() const { return m_increment; }
    int count() const { return m_count; }
    int imageWidth() const { return m_width; }
    int imageHeight() const { return m_height; }
    int imageDepth() const { return m_depth; }
    Kivo::Beam::ZRImgType imageType() const { return m_imageType; }

    void setName(const QString& name) { m_name = name; }
    void setChangeDialogName(const QString& name) { m_changeDialogName = name; }
    void setType(InFolderItemTypes kind) { m_kind = kind; }
    void setStart(int frame) { m_first = frame; }
    void setEnd(int frame) { m_last = frame; }
    void setIncrement(int increment) { m_increment = increment; }

    // The name as a sequence pattern: rows with frame numbers hold a pattern, the others a real
    // file name, whose '%' characters are escaped here.
    QString namePattern() const;

private:
    QString m_name;
    QString m_changeDialogName;
    int m_first = -1;
    int m_last = 0;
    int m_count = 0;
    int m_increment = 1;
    int m_width = 0;
    int m_height = 0;
    int m_depth = 0;
    Kivo::Beam::ZRImgType m_imageType = Kivo::Beam::ZR_UNKNOWN;
    InFolderItemTypes m_kind;
};

#endif
