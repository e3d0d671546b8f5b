/*
 * Turns a FolderItemModel into the cells, icon and text colour of one browser row. Both
 * constructors fill the row at once through setup(), which derives the whole look from the model's
 * current state. The row keeps just a pointer to the model, so code that changes the model
 * afterwards has to run update() to bring the cells back in line, and the model has to outlive the
 * row.
 */
#include "gui/browser/FolderListItem.h"

#include "gui/browser/BrowserPixmaps.h"
#include "gui/browser/FolderItemModel.h"
#include "gui/browser/KivoDrInterfaceProvider.h"

#include <QPixmap>

const QColor FolderListItem::msTextColorCompleteImageSequence(194, 192, 17);
const QColor FolderListItem::msTextColorIncompleteImageSequence(230, 40, 0);
const QColor FolderListItem::msTextColorImage(194, 192, 17);
const QColor FolderListItem::msTextColorPartition(Qt::blue);

FolderListItem::FolderListItem(QTreeWidget* view, FolderItemModel* model) : QTreeWidgetItem(view), m_model(model)
{
    setup();
}

FolderListItem::FolderListItem(QTreeWidgetItem* parent, FolderItemModel* model)
    : QTreeWidgetItem(parent), m_model(model)
{
    setup();
}

FolderListItem::~FolderListItem() = default;

// Can run repeatedly on the same row: a model may turn from a plain file into an image file, so
// cells that an earlier run filled are overwritten or blanked here.
void FolderListItem::setup()
{
    const FolderItemModel& m = *m_model;
    setText(0, m.changeDialogName().isEmpty() ? m.name() : m.changeDialogName());
    const int kind = m.type();
    if (kind == FolderItemModel::ImageSequence || kind == FolderItemModel::ImageFile ||
        kind == FolderItemModel::NonImageSequence)
    {
        // A start of -1 means that the model has no frame range; such a row gets no range cells
        // and no expand arrow from this branch.
        if (kind != FolderItemModel::ImageFile && m.start() != -1)
        {
            setText(1, QString::number(m.start()));
            setText(2, QString::number(m.end()));
            setText(3, QString::number(m.count()));
            setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
        }
        if (kind == FolderItemModel::ImageFile)
        {
            setText(3, QStringLiteral("1"));
            setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicator);
            if (m.start() == -1)
            {
                setText(1, QString());
                setText(2, QString());
            }
        }
        if (kind != FolderItemModel::NonImageSequence)
        {
            setText(4, QString::asprintf("%dx%d", m.imageWidth(), m.imageHeight()));
            setText(5, QString::number(m.imageDepth()));
            // getKivoDrInterface() asserts that an object is registered, so the check comes first
            // and the type cell stays blank without one.
            const char* typeName =
                KivoDrInterfaceProvider::isRegistered()
                    ? KivoDrInterfaceProvider::getKivoDrInterface()->DisplayImgTypeName(m.imageType())
                    : "";
            setText(6, QString::fromLatin1(typeName));
        }
    }
    else
    {
        setChildIndicatorPolicy(kind == FolderItemModel::Folder ? QTreeWidgetItem::ShowIndicator
                                                                : QTreeWidgetItem::DontShowIndicator);
    }

    QPixmap* picture = fileNormal;
    QColor colour;
    switch (kind)
    {
        case FolderItemModel::Folder:
            picture = iconFolderSmall;
            break;
        case FolderItemModel::ImageSequence:
            // Frames 1 to 100 with a count of 100 give 100 == 100 - 1 + 1, a complete sequence; a
            // count of 98 gets the incomplete icon and colour.
            if (m.start() == -1)
                picture = imageFileIconP;
            else if (m.count() == m.end() - m.start() + 1)
            {
                picture = imageSequenceIconP;
                colour = msTextColorCompleteImageSequence;
            }
            else
            {
                picture = incompleteImageSequenceIconP;
                colour = msTextColorIncompleteImageSequence;
            }
            break;
        case FolderItemModel::ImageFile:
            picture = imageFileIconP;
            colour = msTextColorImage;
            break;
        case FolderItemModel::NonImageSequence:
            picture = nonImageSequenceIconP;
            break;
        case FolderItemModel::Partition:
            picture = partitionP;
            colour = msTextColorPartition;
            break;
        default:
            break;
    }
    setIcon(0, picture ? QIcon(*picture) : QIcon());
    // A colour left unset is stored as an empty QVariant, which removes an earlier colour and lets
    // the view's palette apply.
    setData(0, Qt::ForegroundRole, colour.isValid() ? QVariant(QBrush(colour)) : QVariant());
}

void FolderListItem::update()
{
    setup();
    emitDataChanged();
}
