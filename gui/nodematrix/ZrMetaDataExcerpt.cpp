/*
 * Builds a small panel of three texts about a viewed image, stacked in a grid under bordered
 * titles. The constructor creates each value label with a placeholder and keeps its pointer;
 * setMetaData then replaces all three texts at once and can be called again for each new image.
 */
#include "gui/nodematrix/ZrMetaDataExcerpt.h"

#include <QDebug>
#include <QGridLayout>
#include <QLabel>
#include <QSpacerItem>

namespace Zr
{
const char* const ZrMetaDataExcerpt::TitleStyle =
    "QFrame, QLabel {  border: 1px solid #c2c011; border-radius: 4px; padding-top: 5px; padding-right: 2px; "
    "padding-left: 2px; padding-bottom: 3px; margin-top: 3px; margin-bottom: 4px; font: 13px;}";
const char* const ZrMetaDataExcerpt::ValueStyle =
    "QFrame, QLabel {  border: 1px solid grey; border-radius: 4px; padding-top: 5px; padding-right: 2px; "
    "padding-left: 2px; padding-bottom: 2px; margin-top: 0px; margin-bottom: 6px; font: 13px;}";

namespace
{
QLabel* titleLabel(const char* text, QWidget* parent)
{
    QLabel* label = new QLabel(QString::fromLatin1(text), parent);
    label->setStyleSheet(QString::fromLatin1(ZrMetaDataExcerpt::TitleStyle));
    label->setFrameStyle(QFrame::Panel | QFrame::Raised);
    return label;
}

// Header texts are shown as they are, never as markup.
QLabel* valueLabel(QWidget* parent)
{
    // The placeholder stays until the first setMetaData call; an empty text passed there leaves
    // the label blank and does not bring it back.
    QLabel* label = new QLabel(QStringLiteral("-N/A-"), parent);
    label->setStyleSheet(QString::fromLatin1(ZrMetaDataExcerpt::ValueStyle));
    label->setTextFormat(Qt::PlainText);
    return label;
}
} // namespace

ZrMetaDataExcerpt::ZrMetaDataExcerpt(const QString& objectName, QWidget* parent) : QWidget(parent)
{
    setObjectName(objectName);
    QGridLayout* grid = new QGridLayout(this);

    grid->addWidget(titleLabel("Reel\tScene\tTake", this), 0, 0, 1, 2);
    m_reelSceneTake = valueLabel(this);
    grid->addWidget(m_reelSceneTake, 1, 0, 1, 3);

    grid->addWidget(titleLabel("Time Code Information", this), 2, 0, 1, 3);
    m_timeCode = valueLabel(this);
    m_timeCode->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    grid->addWidget(m_timeCode, 3, 0, 1, 3);

    QLabel* content = titleLabel("Image Content Information\t\tChange", this);
    content->setLineWidth(1);
    grid->addWidget(content, 4, 0, 1, 3);
    m_imageContent = valueLabel(this);
    m_imageContent->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    grid->addWidget(m_imageContent, 5, 0, 1, 3);

    // The expanding spacer in the last row takes up spare height, so the labels stay together at
    // the top when the panel grows.
    grid->addItem(new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Expanding), 6, 0, 1, 3);
}

ZrMetaDataExcerpt::~ZrMetaDataExcerpt()
{
    qDebug().noquote().nospace() << "~ZrMetaDataExcerpt instance " << objectName();
}

// The argument order differs from the order on screen: clip, the last argument, fills the top row.
// Each byte becomes one Latin-1 character, and the length is passed along, so a zero byte does not
// end the text early.
void ZrMetaDataExcerpt::setMetaData(const std::string& timeCode, const std::string& comparison, const std::string& clip)
{
    m_timeCode->setText(QString::fromLatin1(timeCode.data(), int(timeCode.size())));
    m_imageContent->setText(QString::fromLatin1(comparison.data(), int(comparison.size())));
    m_reelSceneTake->setText(QString::fromLatin1(clip.data(), int(clip.size())));
}
} // namespace Zr
