#ifndef TESTS_GUI_APP_WINDOW_CLOSINGSUPPORT_H
#define TESTS_GUI_APP_WINDOW_CLOSINGSUPPORT_H

// The first-start processing of the test's window edited and its row read and written as another
// workstation does, and the folder where a close or a quit keeps a grade it cannot write.

#include "gui/engine/ZrImagePump.h"
#include "gui/jobs/ZrJobEditor.h"
#include "gui/jobs/ZrProcessingDataModel.h"
#include "gui/toolkit/ZrCredentials.h"
#include "tests/gui/app/support/WindowAtWork.h"
#include "tests/support/ProcessingRows.h"
#include "zrdb/db/zrjob.h"

#include <QDir>
#include <QFileInfo>

namespace windowtest
{
inline std::string firstStartRow()
{
    db::zrjob database(*window().credentials()->getDBConnection());
    return testsupport::processingData(database, 1);
}

// Another writer (a second instance) puts these bytes into first-start's row.
inline void writeFirstStartRow(const std::string& data)
{
    db::zrjob database(*window().credentials()->getDBConnection());
    testsupport::writeProcessingData(database, 1, data);
}

// The colourist's edit of first-start at the window.
inline void editFirstStart()
{
    ASSERT_EQ(1, window().imagePump()->currentProcessingId());
    window().imagePump()->setNodeParameter(QStringLiteral("SaturationMatrix"), QStringLiteral("Saturation"),
                                           QStringLiteral("set00"), QVariant(1.25));
    ASSERT_TRUE(window().jobEditor()->processingModel()->isProcessingChanged(1));
}

inline QString jobDatabaseFile()
{
    return window().credentials()->getEntry(Zr::ZrCredentials::Host).toString();
}

// Where a close or a quit that cannot write a processing keeps its changes: beside the job
// database.
inline QDir keptProcessings()
{
    return QDir(QFileInfo(jobDatabaseFile()).absolutePath() + QStringLiteral("/KeptProcessings"));
}

// The text of a file.
inline std::string fileText(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string("(unreadable)");
}
} // namespace windowtest

#endif
