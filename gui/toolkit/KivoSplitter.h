#ifndef GUI_TOOLKIT_KIVOSPLITTER_H
#define GUI_TOOLKIT_KIVOSPLITTER_H

#include <QSplitter>

// A splitter whose handles can be moved from code.
class KivoSplitter : public QSplitter
{
    Q_OBJECT

public:
    explicit KivoSplitter(QWidget* parent = nullptr);
    KivoSplitter(Qt::Orientation orientation, QWidget* parent = nullptr);

    void moveHandle(int position, int index);
};

#endif
