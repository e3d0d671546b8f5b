// The rendering panel on the real facade, job editor and processing library with the real node
// plug-ins and a DPX sequence: layout and modes, when render targets can be managed, the global
// directory, the input file names, the render-target manager run from the panel, and the preview
// window's tree and geometry.
#include "gui/engine/ZrManageRenderTargetWidget.h"
#include "gui/engine/ZrManageRenderTargetsDialog.h"
#include "gui/engine/ZrRenderTargetPreview.h"
#include "gui/engine/ZrRenderingPanel.h"
#include "gui/toolkit/KivoPushButton.h"
#include "tests/gui/engine/support/DialogScript.h"
#include "tests/gui/engine/support/FacadeJobs.h"
#include "tests/gui/engine/support/RenderQueueTest.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QSpacerItem>
#include <QTreeWidget>

FACADE_WINDOW_ENVIRONMENT();

using paneltest::DialogScript;

namespace
{
// Both statics are set up on the first call, so the sequence is written once per process and every
// test reads the same files. The directory has to be declared before the pattern, because writing
// the sequence needs its path. A test should not change these files, since later tests would see
// the difference.
const std::string& input()
{
    static testsupport::ScratchDir dir("rendering-panel-input");
    static const std::string pattern = rqtest::writeDpxSequence(dir.path(), 2);
    return pattern;
}

// A well-formed processing whose output section holds no target element. Jobs that use it keep the
// manage button disabled.
const std::string kNoTargets = "<ip><ipgraph version=\"1.0\"><node id=\"src\" type=\"filein\"/></ipgraph><ipgui/>"
                               "<ipmastercontrol/><output version=\"1.0\"/></ip>";

class RenderingPanelTest : public facadetest::JobsTest
{
protected:
    // The panel was handed the fixture's editor and image pump, so it has to be destroyed before
    // the base class takes those down.
    void TearDown() override
    {
        panel.reset();
        JobsTest::TearDown();
    }

    // The panel is shown because Qt reports a child widget as visible only when its ancestors are
    // shown too, and the mode tests read that flag. Tests that need jobs create them before
    // calling this, since the editor is built here.
    Zr::ZrRenderingPanel& makePanel()
    {
        Zr::ZrJobEditor& editor = build();
        panel.reset(new Zr::ZrRenderingPanel(*facadetest::appHolder(), &editor));
        panel->setImagePump(pump.get());
        panel->show();
        return *panel;
    }

    // Makes a job on the real DPX input whose single port writes below the global directory, and
    // returns the key that select() takes. The directory is stored as the variable form, so the
    // global directory given here is free to change later.
    int targetJob(const std::string& globalDir = "/out")
    {
        rqtest::Port port;
        port.dir = "$globaldir/shots";
        return job(processing(rqtest::processingXml(input(), globalDir, {port}, 2)), input(), 0, 1);
    }

    // Events are processed after the selection so that anything queued by it has reached the panel
    // before the caller checks. The ASSERT only leaves this helper: on failure the calling test
    // still runs on.
    void select(int jobKey)
    {
        ASSERT_FALSE(m_editor->expandToJob(jobKey).isError());
        QApplication::processEvents();
    }

    std::unique_ptr<Zr::ZrRenderingPanel> panel;
};

// Goes through the layout in order, so the result checks the sequence of the buttons as well as
// their visibility. Spacers have no widget and labels fail the cast, so both drop out. A button
// without a label is listed by its action's text, as with "Save Viewer Image".
QStringList visibleButtons(Zr::ZrRenderingPanel& panel)
{
    QStringList shown;
    QBoxLayout* layout = panel.mainLayout();
    for (int i = 0; i < layout->count(); ++i)
    {
        KivoPushButton* button = qobject_cast<KivoPushButton*>(layout->itemAt(i)->widget());
        if (button && button->isVisible())
            shown << (button->label().isEmpty() ? button->getAction()->text() : button->label());
    }
    return shown;
}
} // namespace

TEST_F(RenderingPanelTest, LayoutAndModes)
{
    Zr::ZrRenderingPanel& p = makePanel();
    QBoxLayout* layout = p.mainLayout();
    EXPECT_EQ(QBoxLayout::LeftToRight, layout->direction());
    QStringList items;
    // Each item becomes one string, so a single comparison covers order, texts and spacing. Item 0
    // is left out. A button reads label|action text|type, so "button |Save Viewer Image|9" has no
    // label of its own, and a spacer reads width then stretch, so "space 0 5" has no fixed width
    // but a stretch factor of 5.
    for (int i = 1; i < layout->count(); ++i)
    {
        QLayoutItem* item = layout->itemAt(i);
        if (QLabel* label = qobject_cast<QLabel*>(item->widget()))
            items << "label " + label->text();
        else if (KivoPushButton* button = qobject_cast<KivoPushButton*>(item->widget()))
            items << "button " + button->label() + "|" + button->getAction()->text() + "|" +
                         QString::number(button->type());
        else if (item->spacerItem())
            items << "space " + QString::number(item->spacerItem()->sizeHint().width()) + " " +
                         QString::number(layout->stretch(i));
    }
    EXPECT_EQ((QStringList{"space 5 0", "label Rendering", "space 0 5", "button Manage Render Targets...||9",
                           "space 10 0", "button Quick Render...||9", "button Add to Render Queue||9", "button Save||9",
                           "button Cancel||9", "button |Save Viewer Image|9", "space 0 0"}),
              items);
    EXPECT_EQ(44, p.saveImageButton()->width());
    // No job has been selected, so there is no target to manage or save.
    EXPECT_FALSE(p.manageTargetsButton()->isEnabled());
    EXPECT_FALSE(p.saveButton()->isEnabled());
    const QStringList normal{"Manage Render Targets...", "Quick Render...", "Add to Render Queue", "Save Viewer Image"};
    EXPECT_EQ(normal, visibleButtons(p));

    // Update mode trades the render, queue and viewer image buttons for Save and Cancel. Changing
    // mode shows Save but does not enable it, which still depends on there being targets.
    p.updateMode(true);
    EXPECT_EQ((QStringList{"Manage Render Targets...", "Save", "Cancel"}), visibleButtons(p));
    EXPECT_FALSE(p.saveButton()->isEnabled());
    p.updateMode(false);
    EXPECT_EQ(normal, visibleButtons(p));

    p.hideRenderQueue();
    EXPECT_FALSE(p.addToQueueButton()->isVisible());
}

TEST_F(RenderingPanelTest, ButtonsRaiseTheirSignals)
{
    Zr::ZrRenderingPanel& p = makePanel();
    // The spies are connected before the first click, so each one counts every emission. The last
    // one watches a signal that none of these buttons may raise, which is why it is expected to
    // stay at 0.
    QSignalSpy render(&p, SIGNAL(renderToDisk()));
    QSignalSpy save(&p, SIGNAL(saveUpdate()));
    QSignalSpy cancel(&p, SIGNAL(cancelUpdate()));
    QSignalSpy outputs(&p, SIGNAL(saveRenderTargetsOutput()));
    p.quickRenderButton()->click();
    p.updateMode(true);
    // There is no job with targets here, so Save starts out disabled, and clicking a disabled Qt
    // button emits nothing. It is enabled by hand to test the signal alone.
    p.saveButton()->setEnabled(true);
    p.saveButton()->click();
    p.cancelButton()->click();
    EXPECT_EQ(1, render.size());
    EXPECT_EQ(1, save.size());
    EXPECT_EQ(1, cancel.size());
    EXPECT_EQ(0, outputs.size());
}

TEST_F(RenderingPanelTest, ManagingTargetsNeedsATargetInTheCurrentProcessing)
{
    const int plain = job(processing(kNoTargets), "/nonexistent/a_####.dpx", 1, 2);
    const int withTargets = targetJob();
    Zr::ZrRenderingPanel& p = makePanel();
    // Selecting plain, then targets, then plain again shows that the button is switched off as
    // well as on, and that nothing is remembered from the previous job.
    select(plain);
    EXPECT_FALSE(p.manageTargetsButton()->isEnabled());
    select(withTargets);
    EXPECT_TRUE(p.manageTargetsButton()->isEnabled());
    select(plain);
    EXPECT_FALSE(p.manageTargetsButton()->isEnabled());

    // A target added to the processing: the library reports the row and the button follows.
    const int key = p.processingId();
    m_editor->processingModel()->replaceOutputXml(
        QStringLiteral(
            "<ip><output><target id=\"n\" type=\"T\"><port id=\"o\" type=\"Image\"/></target></output></ip>"),
        key);
    EXPECT_TRUE(p.manageTargetsButton()->isEnabled());
    // Save follows the targets even though normal mode hides it, so it is ready once update mode
    // shows it. The added port has no directory, file name or format: the presence of a target is
    // enough.
    EXPECT_TRUE(p.saveButton()->isEnabled());
}

TEST_F(RenderingPanelTest, OnlyTheCurrentJobsProcessingCounts)
{
    // Two jobs share the plain processing while the one with targets belongs to no job yet. That
    // lets the test move first the unselected job and then the selected one to it, and see which
    // of the two the panel follows.
    const int plainKey = processing(kNoTargets);
    const int targetsKey = processing(rqtest::processingXml(input(), "/o", {rqtest::Port()}, 2));
    const int plain = job(plainKey, "/nonexistent/a_####.dpx", 1, 2);
    const int other = job(plainKey, "/nonexistent/b_####.dpx", 1, 2);
    Zr::ZrRenderingPanel& p = makePanel();
    select(plain);
    ASSERT_EQ(plainKey, p.processingId());

    // Another job's new processing is not the one whose output section the panel edits.
    m_editor->model()->setData(jobCell(other, 11), QVariant(targetsKey), Qt::EditRole);
    QApplication::processEvents();
    EXPECT_EQ(plainKey, p.processingId());
    EXPECT_FALSE(p.manageTargetsButton()->isEnabled());

    // Column 11 of a job row holds the key of its processing. The same edit on the selected job
    // changes the panel's processing without any new selection.
    m_editor->model()->setData(jobCell(plain, 11), QVariant(targetsKey), Qt::EditRole);
    QApplication::processEvents();
    EXPECT_EQ(targetsKey, p.processingId());
    EXPECT_TRUE(p.manageTargetsButton()->isEnabled());
}

TEST_F(RenderingPanelTest, GlobalDirectoryGoesIntoTheOutputSection)
{
    const int key = targetJob("");
    Zr::ZrRenderingPanel& p = makePanel();
    select(key);
    p.setGlobalOutputDirectory(QStringLiteral("/render/here"));
    EXPECT_EQ(QStringLiteral("/render/here"), p.globalOutputDirectory());
    // This element is part of the pump's own output section, so later changes can be read through
    // the same pointer.
    TiXmlElement* output = pump->getOutputXmlHandle();
    ASSERT_TRUE(output);
    // Setting the directory must fill one globaldir element and not add a second beside it, so the
    // siblings are counted.
    int count = 0;
    for (TiXmlElement* g = output->FirstChildElement("globaldir"); g; g = g->NextSiblingElement("globaldir"))
        ++count;
    EXPECT_EQ(1, count);
    EXPECT_STREQ("/render/here", output->FirstChildElement("globaldir")->GetText());
    // The directory has to reach the stored text of the processing too, as well as the engine's
    // copy.
    EXPECT_TRUE(m_editor->processingModel()
                    ->getIpXml(p.processingId())
                    .contains(QStringLiteral("<globaldir>/render/here</globaldir>")));

    // Without an engine nothing changes.
    p.setImagePump(nullptr);
    p.setGlobalOutputDirectory(QStringLiteral("/elsewhere"));
    // The fixture still owns the pump, so the element stays valid after the panel has let go of
    // it. The old value shows that the setter wrote nothing.
    EXPECT_STREQ("/render/here", output->FirstChildElement("globaldir")->GetText());
    EXPECT_TRUE(p.sequences().isEmpty());
}

TEST_F(RenderingPanelTest, SequencesAreTheRootInputsFileNames)
{
    const int key = targetJob();
    Zr::ZrRenderingPanel& p = makePanel();
    select(key);
    // The engine's root inputs are those feeding its render targets.
    EXPECT_TRUE(p.sequences().isEmpty());
    // A render target is named by target id and port id joined with a dot. Once gain.out is set,
    // the graph behind it leads back to the DPX input, and its pattern is returned.
    ASSERT_FALSE(pump->renderManager()->setRenderTargets({"gain.out"}).isError());
    EXPECT_EQ(QStringList{QString::fromStdString(input())}, p.sequences());
}

TEST_F(RenderingPanelTest, ManagerAppliesIntoTheProcessingAndCancelStoresNothing)
{
    const int key = targetJob("/out");
    Zr::ZrRenderingPanel& p = makePanel();
    select(key);
    ASSERT_FALSE(pump->renderManager()->setRenderTargets({"gain.out"}).isError());
    // The stored text is kept for an exact comparison, so any trace left by the cancelled dialog
    // would show.
    const QString before = m_editor->processingModel()->getIpXml(p.processingId());
    {
        // The handler must be registered before the click, because the dialog is opened and closed
        // while click() is still running. The block ends this script before the second one is
        // created.
        DialogScript script(
            {[](QDialog& dialog)
             {
                 auto* manager = qobject_cast<ZrManageRenderTargetsDialog*>(&dialog);
                 ASSERT_TRUE(manager);
                 // QLineEdit emits editingFinished on Return or loss of focus but not from
                 // setText(), so the test emits it to make the dialog take the edit as if typed.
                 // The edit is therefore really made before reject() discards it.
                 manager->targetWidgets().at(0)->findSetting(QStringLiteral("out"))->fileNameEdit->setText("never");
                 emit manager->targetWidgets()
                     .at(0)
                     ->findSetting(QStringLiteral("out"))
                     ->fileNameEdit->editingFinished();
                 dialog.reject();
             }});
        p.manageTargetsButton()->click();
        EXPECT_TRUE(script.done());
    }
    EXPECT_EQ(before, m_editor->processingModel()->getIpXml(p.processingId()));

    DialogScript script({[](QDialog& dialog)
                         {
                             auto* manager = qobject_cast<ZrManageRenderTargetsDialog*>(&dialog);
                             ASSERT_TRUE(manager);
                             QLineEdit* edit =
                                 manager->targetWidgets().at(0)->findSetting(QStringLiteral("out"))->fileNameEdit;
                             // The name already ends in its single #, so the stored file name can
                             // be looked for exactly as typed.
                             edit->setText(QStringLiteral("applied#"));
                             emit edit->editingFinished();
                             manager->accept();
                         }});
    p.manageTargetsButton()->click();
    EXPECT_TRUE(script.done());
    const QString xml = m_editor->processingModel()->getIpXml(p.processingId());
    EXPECT_TRUE(xml.contains(QStringLiteral("<filename>applied#</filename>"))) << xml.toStdString();
    // Accepting must also mark the processing as changed, besides storing the new text.
    EXPECT_TRUE(m_editor->processingModel()->isProcessingChanged(p.processingId()));
}

TEST_F(RenderingPanelTest, ManagerOpensEvenWithoutAnInputFile)
{
    // The graph is empty and the file does not exist, so no input sequence can be found, but there
    // is a target to manage.
    const int key =
        job(processing("<ip><ipgraph version=\"1.0\"/><output version=\"1.0\"><globaldir>/o</globaldir>"
                       "<target id=\"t\" type=\"T\"><port id=\"p\" type=\"Image\"/></target></output></ip>"),
            "/nonexistent/a_####.dpx", 1, 2);
    Zr::ZrRenderingPanel& p = makePanel();
    select(key);
    EXPECT_TRUE(p.sequences().isEmpty());
    // Two dialogs are expected in this order: the message about the input, which is accepted, and
    // then the manager itself, which is rejected. The error is reported but does not stop the
    // manager from opening.
    DialogScript script({DialogScript::accept(), DialogScript::reject()});
    p.onManageRenderTargets();
    // An ASSERT, because the checks below index both entries.
    ASSERT_EQ(2u, script.classes.size());
    EXPECT_TRUE(script.classes[0].startsWith(QStringLiteral("KivoMessageBox")));
    EXPECT_TRUE(script.texts[0].contains(QStringLiteral("ZrRenderingPanel")));
    EXPECT_TRUE(script.texts[0].contains(QStringLiteral("Failed to derive the current input sequence")));
    EXPECT_TRUE(script.classes[1].startsWith(QStringLiteral("ZrManageRenderTargetsDialog")));
}

TEST(RenderTargetPreviewTree, ChainsTheDirectoryAndTheFileName)
{
    facadetest::clearSettings();
    ZrRenderTargetPreview preview(QStringLiteral("TreeChains"));
    // An absolute directory gets "/" as its own top node, while a relative one starts at its first
    // part. A trailing slash leaves an empty part, so "/data/" with "y" gives "/", "data", "",
    // "y". The second argument turns up in none of the chains.
    const struct
    {
        const char* directory;
        const char* file;
        QStringList chain;
    } cases[] = {{"/data/out", "a.0001.dpx", {"/", "data", "out", "a.0001.dpx"}},
                 {"rel/dir", "x.tif", {"rel", "dir", "x.tif"}},
                 {"/data/", "y", {"/", "data", "", "y"}}};
    for (const auto& c : cases)
    {
        preview.preview(QString::fromLatin1(c.directory), QStringLiteral("/ignored"), QString::fromLatin1(c.file));
        // The same window is used for all cases, so a single top item also shows that each call
        // replaces the previous tree.
        ASSERT_EQ(1, preview.tree()->topLevelItemCount());
        QStringList chain;
        // Follows the first child down to the leaf. The check on the child count makes sure no
        // branch is missed on the way.
        for (QTreeWidgetItem* item = preview.tree()->topLevelItem(0); item;
             item = item->childCount() ? item->child(0) : nullptr)
        {
            EXPECT_LE(item->childCount(), 1);
            chain << item->text(0);
        }
        EXPECT_EQ(c.chain, chain) << c.directory;
    }
    EXPECT_EQ(QStringLiteral("Output Path Preview"), preview.tree()->headerItem()->text(0));
    EXPECT_TRUE(preview.windowFlags() & Qt::FramelessWindowHint);
}

TEST(RenderTargetPreviewTree, GeometryIsKeptUnderTheObjectNames)
{
    // Stored geometry from an earlier run would otherwise be taken for the default size.
    facadetest::clearSettings();
    QSize defaultSize;
    {
        // An empty name makes the window fall back to its class name. The braces matter: with
        // round brackets around QString() the line would declare a function.
        ZrRenderTargetPreview preview{QString()};
        EXPECT_EQ(QStringLiteral("ZrRenderTargetPreview"), preview.objectName());
        EXPECT_EQ(QStringLiteral("OutputPathPreview"), preview.tree()->objectName());
        preview.show();
        defaultSize = preview.size();
        // The odd offsets give a size that could not come from the defaults by chance. The block
        // then destroys the window, and the settings are read only after that.
        preview.setGeometry(40, 50, defaultSize.width() + 123, defaultSize.height() + 45);
    }
    QSettings dialogSettings(QSettings::UserScope, QStringLiteral("KIVO"), QStringLiteral("ZrRenderTargetPreview"));
    EXPECT_FALSE(dialogSettings.value(QStringLiteral("geometry")).toByteArray().isEmpty());
    QSettings treeSettings(QSettings::UserScope, QStringLiteral("KIVO"), QStringLiteral("OutputPathPreview"));
    EXPECT_FALSE(treeSettings.value(QStringLiteral("geometry")).toByteArray().isEmpty());

    // The explicit name equals the fallback name used above, so both windows share one settings
    // entry. The new one must open 123 wider and 45 higher than the default; its position is not
    // compared.
    ZrRenderTargetPreview again(QStringLiteral("ZrRenderTargetPreview"));
    again.show();
    EXPECT_EQ(QSize(defaultSize.width() + 123, defaultSize.height() + 45), again.size());
}
