#ifndef TESTS_REMOTE_SUPPORT_RESTARTEDWINDOW_H
#define TESTS_REMOTE_SUPPORT_RESTARTEDWINDOW_H

// This workstation started again on the stored rows, beside the service's window, and the rows a
// start must leave as they are.
#include "tests/remote/support/ServiceAtWork.h"

namespace servicetest
{
// Every column of the rows the select gives, a line each, as the job database holds them.
inline std::string rowsText(db::zrjob& database, db::Select& select, const std::vector<dbintern::Column*>& columns)
{
    db::ResultSet* rows = database.execute(select);
    std::string text;
    for (unsigned row = 0; row < rows->rowCount(); ++row)
    {
        for (const dbintern::Column* column : columns)
            text += column->name(true) + "=" + rows->getRow(row)->getData(*column) + "\n";
        text += "\n";
    }
    return text;
}

// Every column of the job's row as the job database holds it.
inline std::string jobRow(int job)
{
    db::zrjob database(*window().credentials()->getDBConnection());
    db::Condition byKey(database.job.pkey);
    byKey.equals(job);
    db::Select select;
    select.all(database.job).where(byKey);
    if (database.execute(select)->rowCount() != 1)
        return "(no row)";
    return rowsText(database, select, database.job.columns);
}

// Every column of every processing row, in the order of their keys.
inline std::string processingRows()
{
    db::zrjob database(*window().credentials()->getDBConnection());
    db::Select select;
    select.all(database.processing).orderBy(database.processing.pkey, true);
    return rowsText(database, select, database.processing.columns);
}

// The first-start processing with its file input on a warm frame written into the folder, stored
// under the name and made current: its XML.
inline std::string activateWarmProcessing(testsupport::ScratchDir& dir, const std::string& name)
{
    QString text = QString::fromLatin1(ZrFirstStart::processingXml);
    text.replace(
        QStringLiteral("name=\"filename\" value=\"\""),
        QStringLiteral("name=\"filename\" value=\"%1\"").arg(writeClip(dir, "warm.dpx", "0.6,0.4,0.2", 12)));
    const std::string xml = text.toStdString();
    EXPECT_EQ(SOAP_OK, setProcessingXml(name, xml).code);
    const Answer active = setActiveProcessing(name);
    EXPECT_EQ(SOAP_OK, active.code) << unescaped(active.detail);
    return xml;
}

// A window built as the program builds it at its start, after the service's window was closed.
// The service's window stays the application's main window once it is gone.
class RestartedWindow
{
public:
    RestartedWindow()
    {
        closeAskingNothing();
        QSplashScreen splash;
        m_window.reset(new Zr::ZrApplicationWindow(*apptest::appHolder()));
        created = m_window->create(splash, false);
        m_window->show(false);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(m_window.get()));
    }
    ~RestartedWindow()
    {
        m_window.reset();
        apptest::appHolder()->setMainWindow(&window());
    }
    Zr::ZrApplicationWindow& operator*() { return *m_window; }
    Zr::ZrApplicationWindow* operator->() { return m_window.get(); }
    std::string viewedError() const { return m_window->viewer()->control()->view().error().getMsg(); }
    // Waits until the viewer says why; what it says then.
    std::string reason() const
    {
        EXPECT_TRUE(QTest::qWaitFor([this] { return !viewedError().empty(); }, 20000)) << "the viewer says nothing";
        return viewedError();
    }
    // Loads the image as File > Load Image does, the exposure question cancelled, and waits until
    // the viewer has taken the frame rendered for it.
    void loadImage(const QString& image)
    {
        int frames = 0;
        const QMetaObject::Connection counting =
            QObject::connect(&m_window->imagePump()->displayQueue(),
                             &Kivo::HalvaronLib::ImageDisplayQueue::metaDataReady, [&frames] { ++frames; });
        {
            windowtest::ModalScript script;
            script.then(viewedpictures::cancelExposure);
            m_window->loadImageFile(image);
            EXPECT_EQ(0u, script.pending());
            EXPECT_TRUE(script.boxes.isEmpty()) << script.boxes.value(0).detail.toStdString();
        }
        EXPECT_TRUE(QTest::qWaitFor([&frames] { return frames > 0; }, 20000)) << "no frame came";
        QObject::disconnect(counting);
    }

    ErrorValue created;

private:
    std::unique_ptr<Zr::ZrApplicationWindow> m_window;
};
} // namespace servicetest

#endif
