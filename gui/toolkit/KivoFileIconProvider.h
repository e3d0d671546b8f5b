#ifndef GUI_TOOLKIT_KIVOFILEICONPROVIDER_H
#define GUI_TOOLKIT_KIVOFILEICONPROVIDER_H

#include <QFileIconProvider>
#include <QStringList>

// Icons of the program's file dialogs: green or red folders, image or non-image files by suffix.
class KivoFileIconProvider : public QFileIconProvider
{
public:
    KivoFileIconProvider();

    QIcon icon(QFileIconProvider::IconType type) const override;
    QIcon icon(const QFileInfo& info) const override;

private:
    QStringList m_imageSuffixes;
};

#endif
