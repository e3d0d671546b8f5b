/*
 * Holds the data of a file-list row and lets it be copied, partly taken over from another row,
 * reset, or turned into a name pattern. A first frame of -1 means that the row has no frame
 * numbers, and namePattern relies on that.
 */
#include "gui/browser/FolderItemModel.h"

#include "gui/browser/SequencePath.h"

FolderItemModel::FolderItemModel(const QString& name, InFolderItemTypes kind) : m_name(name), m_kind(kind) {}

FolderItemModel::FolderItemModel(const QString& name, const QString& changeDialogName, InFolderItemTypes kind,
                                 int firstFrame, int lastFrame, int increment, int width, int height, int depth,
                                 Kivo::Beam::ZRImgType imageType, int count)
    : m_name(name), m_changeDialogName(changeDialogName), m_first(firstFrame), m_last(lastFrame), m_count(count),
      m_increment(increment), m_width(width), m_height(height), m_depth(depth), m_imageType(imageType), m_kind(kind)
{
}

// other must not be null, as it is dereferenced for the copy.
FolderItemModel::FolderItemModel(const FolderItemModel* other) : FolderItemModel(*other) {}

// Kind, count, image size, depth and type stay this row's own.
void FolderItemModel::adjust(const FolderItemModel& other)
{
    m_name = other.m_name;
    m_changeDialogName = other.m_changeDialogName;
    m_first = other.m_first;
    m_last = other.m_last;
    m_increment = other.m_increment;
}

// Name, last frame and count keep their old values.
void FolderItemModel::ResetItem(int width, int height, int depth, Kivo::Beam::ZRImgType imageType)
{
    m_kind = ImageSequence;
    m_first = -1;
    m_increment = 1;
    m_width = width;
    m_height = height;
    m_depth = depth;
    m_imageType = imageType;
}

QString FolderItemModel::namePattern() const
{
    // After ResetItem the kind is ImageSequence but the first frame is -1, so the name is escaped.
    const bool numbered =
        (m_kind == ImageSequence || m_kind == ImageFile || m_kind == NonImageSequence) && m_first != -1;
    return numbered ? m_name : SequencePath::escape(m_name);
}
