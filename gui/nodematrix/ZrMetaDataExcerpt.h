#ifndef GUI_NODEMATRIX_ZRMETADATAEXCERPT_H
#define GUI_NODEMATRIX_ZRMETADATAEXCERPT_H

#include <QWidget>

#include <string>

class QLabel;

namespace Zr
{
// Small metadata panel: reel, scene and take; time code; image content.
class ZrMetaDataExcerpt : public QWidget
{
    Q_OBJECT

public:
    explicit ZrMetaDataExcerpt(const QString& objectName, QWidget* parent = nullptr);
    ~ZrMetaDataExcerpt() override;

    // Time code, image content comparison and reel-scene-take texts (8-bit characters).
    void setMetaData(const std::string& timeCode, const std::string& comparison, const std::string& clip);

    QLabel* reelSceneTakeLabel() const { return m_reelSceneTake; }
    QLabel* timeCodeLabel() const { return m_timeCode; }
    QLabel* imageContentLabel() const { return m_imageContent; }

    static const char* const TitleStyle;
    static const char* const ValueStyle;

private:
    QLabel* m_reelSceneTake;
    QLabel* m_timeCode;
    QLabel* m_imageContent;
};
} // namespace Zr

#endif
