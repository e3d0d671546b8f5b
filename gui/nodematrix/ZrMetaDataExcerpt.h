#ifndef GUI_NODEMATRIX_ZRMETADATAEXCERPT_H
#define GUI_NODEMATRIX_ZRMETADATAEXCERPT_H

#include <QWidget>

#include <string>

namespace Zr
{
// Small metadata widget: time code, comparison and clip texts.
class ZrMetaDataExcerpt : public QWidget
{
    Q_OBJECT

public:
    explicit ZrMetaDataExcerpt(const QString& objectName, QWidget* parent = nullptr);
    ~ZrMetaDataExcerpt() override;

    void setMetaData(const std::string& timeCode, const std::string& comparison, const std::string& clip);
};
} // namespace Zr

#endif
