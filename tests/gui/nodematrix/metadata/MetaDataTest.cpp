// Metadata inspection from a real KIVORAW file read by the real reader: the document, the values
// in effect from white-balance gains and the raw-development panel, errors and the escaped header texts.
#include "FileIo/Kivo/ImgReadOpKivoRaw.h"
#include "FileIo/Kivo/KivoImageSectionReports.h"
#include "foundation/MetaData/MetaDatum.h"
#include "gui/nodematrix/ZrMetaDataDialog.h"
#include "gui/nodematrix/ZrMetaDataDocument.h"
#include "gui/nodematrix/ZrNode.h"
#include "gui/nodematrix/ZrNodeMatrixGraphicsScene.h"
#include "gui/nodematrix/ZrNodeMatrixParameterCommInterface.h"
#include "gui/nodematrix/ZrNodeMatrixParameterWidget.h"
#include "tests/FileIo/kivo/CameraRawFixtures.h"
#include "tests/gui/nodematrix/support/NodeMatrixSceneTest.h"
#include "tests/support/TestFiles.h"

#include <QLabel>
#include <QScrollBar>
#include <QTextBrowser>
#include <QUrl>

#include <boost/any.hpp>

#include <cstring>
#include <memory>

using namespace Zr;

// Reads a small generated raw file with the real reader, passes its metadata map to the editor's
// slotMetaDataReady() and checks the HTML that lastMetaData() keeps. Expected tables come from a
// copy of the header's image content, changed in the fields a case should affect, and are searched
// for in the document. Such changes come from a gains text in the map or from the controls of a
// raw-development panel on the node. Maps that can't be used must leave the kept document as it
// was. The dialog test covers when that text reaches the browser.
NODEMATRIX_SCENE_TEST_ENVIRONMENT();

namespace
{
// Compared character by character with the start of the document, so the spaces count as well. The
// same holds for the ending below.
const char* const Prefix =
    "<html><head><style type=\"text/css\"> a:link { color:#bbc1ff;} a:visited { color:#bbc1ff; } "
    "a:active { color:#bbc1ff; }</style></head> <body><h4 align=\"center\"><font "
    "color=\"yellow\"> KivoRaw V3 Meta data inspection </font> </h4><a name=\"ClipInfo\"> "
    "<font color=\"white\">Clip Information</font></a> ";
const char* const Suffix =
    " <center><a href=\"#IDI\"> ImageDataInformation </a>|<a href=\"#CDI\"> Camera Device Information </a>|<a "
    "href=\"#ClipInfo\"> Clip Information </a>|<a href=\"#ICI\"> Image Content Information </a>|<a href=\"#LDI\"> "
    "Lens Data Information </a>            </center><hr/></body></html>";
// Real markup placed in a text field of the file header, to show that header texts are displayed
// and not interpreted.
const char* const Link = "<a href=\"http://x.io/\">go</a>";

class MetaDataTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // 16 by 4 pixels, which is why 64 samples are packed into the file below.
        Kivo::KivoFileHeaderV3 h = camerarawfixtures::headerV3(16, 4, Kivo::KIVO_IT_BAYER12BITPACKED, 16, 4);
        std::strncpy(h.clipInformation.director, Link, sizeof(h.clipInformation.director));
        const std::string path = dir.file("A001C002.kvo");
        testsupport::writeFile(
            path, camerarawfixtures::kvoV3(h, camerarawfixtures::pack12(camerarawfixtures::samples12(64))));
        reader.reset(new Kivo::ImgReadOpKivoRaw(path));
        ErrorValue error = reader->open();
        // Reading is tried only after a successful open, so the message shown on failure belongs
        // to the first step that went wrong.
        if (!error.isError())
            error = reader->read(false);
        ASSERT_FALSE(error.isError()) << error.getMsg();
        ASSERT_EQ(1u, reader->getMetaDataMap().count("KivoFileHeaderV3"));
        // any_cast needs the exact stored type, here a shared_ptr to the header, and throws on any
        // other. The header is copied by value, so tests can derive expectations from it freely.
        header = *boost::any_cast<std::shared_ptr<Kivo::KivoFileHeaderV3>>(
            reader->getMetaDataMap().get("KivoFileHeaderV3").datum());

        // The slot finds its target by node name and port name, so "cam" and "out" must match the
        // arguments the tests pass.
        camera = scene->addNode("cam", "SequenceInput", ProcessingNode);
        camera->addOutputPort("out", NormalPort);
        camera->moveToIndex(QPoint(1, 1));
    }

    MetaDataMap withGains(const std::string& gains) const
    {
        // Works on a copy, so the reader's own map stays without gains for the next call.
        MetaDataMap map = reader->getMetaDataMap();
        map.add(new MetaDatum("WhiteBalanceGains", boost::any(gains)));
        return map;
    }
    // The image content table the document must hold for these values in effect.
    QString contentTable(const Kivo::ImageContentInformation& inEffect) const
    {
        // The table is rendered by the library's own comparison function. The tests therefore pin
        // down which values are in effect, not how the table is laid out.
        return QString::fromStdString(Kivo::asTextComparison(header.imageContentInformation, inEffect, nullptr));
    }
    // Adds a KivoRawSDK node whose panel has one text control per setting. Names listed in missing
    // get no control at all, which differs from a control with an empty text.
    ZrNodeMatrixParameterWidget* rawPanel(const QStringList& missing = {})
    {
        ZrNode* raw = scene->addNode("raw", "KivoRawSDK", ProcessingNode);
        raw->addOutputPort("out", NormalPort);
        raw->moveToIndex(QPoint(3, 1));
        auto* panel = new ZrNodeMatrixParameterWidget(*harness.editor, *raw, "raw", "panel_raw");
        // Some values are picked to show the conversion: "2.9" has to become version 2, "5600.5"
        // has to become 5601, and the look path has to shrink to "look".
        const QList<QPair<QString, QString>> values = {{"settingsMode", "Manual"},
                                                       {"processingVersion", "2.9"},
                                                       {"correlatedColorTemperature", "5600.5"},
                                                       {"ISO", "800"},
                                                       {"colorSpace", "3"},
                                                       {"gmtint", "0.25"},
                                                       {"downscaleSharpness", "4"},
                                                       {"downscaleAnamorphFactor", "1.3"},
                                                       {"colorEncoding", "linear"},
                                                       {"applyLook", "true"},
                                                       {"cdlFile", "/looks/day/look.v2.cdl"},
                                                       {"lutMode", "Custom"},
                                                       {"saturationParameter", "1.1"},
                                                       {"redSlope", "1.01"},
                                                       {"greenSlope", "1.02"},
                                                       {"blueSlope", "1.03"},
                                                       {"redOffset", "0.01"},
                                                       {"greenOffset", "0.02"},
                                                       {"blueOffset", "0.03"},
                                                       {"redPower", "0.9"},
                                                       {"greenPower", "0.8"},
                                                       {"bluePower", "0.7"},
                                                       {"setPrinterPointsRed", "25"},
                                                       {"setPrinterPointsGreen", "26"},
                                                       {"setPrinterPointsBlue", "27"}};
        for (const auto& value : values)
        {
            if (missing.contains(value.first))
                continue;
            // Line edits take presets through their validator only.
            panel->addString(value.first, QVariant(QRegExp(".*")));
            panel->childWidget(value.first)->display(value.second);
        }
        return panel;
    }

    testsupport::ScratchDir dir{"nodematrix-metadata"};
    nmscene::EditorHarness harness;
    // Initialised from harness, so it must stay declared after it: members are set up in the order
    // of declaration.
    ZrNodeMatrixGraphicsScene* scene = harness.scene();
    std::unique_ptr<Kivo::ImgReadOpKivoRaw> reader;
    Kivo::KivoFileHeaderV3 header;
    ZrNode* camera = nullptr;
};
} // namespace

TEST_F(MetaDataTest, DocumentFromTheReadersHeader)
{
    harness.editor->slotMetaDataReady("cam", "out", reader->getMetaDataMap());
    const QString document = harness.editor->lastMetaData();
    ASSERT_FALSE(document.isEmpty());
    EXPECT_TRUE(document.startsWith(Prefix)) << document.left(400).toStdString();
    EXPECT_TRUE(document.endsWith(Suffix)) << document.right(400).toStdString();
    // Every section once, in order, each followed by a rule.
    int at = 0;
    for (const char* anchor : {"<a name=\"ClipInfo\">", "<a name=\"CDI\">", "<a name=\"LDI\">", "<a name = \"ICI\">",
                               "<a name=\"IDI\">", "<a name=\"VFX\">"})
    {
        const int next = document.indexOf(anchor, at);
        // indexOf() gives -1 when nothing is found. That fails even for the first anchor, where at
        // is 0, because -1 is not greater than -1.
        EXPECT_GT(next, at - 1) << anchor;
        at = next;
    }
    // One rule per section, and the one at the end of Suffix is among the six.
    EXPECT_EQ(6, document.count("<hr/>"));
    // The navigation row also occurs with a wider gap before its closing tag than in Suffix; this
    // looks for that variant.
    EXPECT_TRUE(document.contains("Lens Data Information </a>                </center>"));
    // Without gains the values in effect are the header's own.
    const Kivo::ImageContentInformation same = header.imageContentInformation;
    EXPECT_TRUE(document.contains(contentTable(same)));

    // The director's link is text: escaped, never markup.
    EXPECT_FALSE(document.contains(Link));
    EXPECT_TRUE(document.contains(QString(Link).toHtmlEscaped()));
}

TEST_F(MetaDataTest, WhiteBalanceGainsTakeEffect)
{
    // Runs of blanks and tabs count as one separator, so this text holds exactly three gains.
    harness.editor->slotMetaDataReady("cam", "out", withGains("1.5  \t 1.0\t\t2.25"));
    Kivo::ImageContentInformation inEffect = header.imageContentInformation;
    inEffect.whiteBalanceFactorR = 1.5f;
    inEffect.whiteBalanceFactorG = 1.0f;
    inEffect.whiteBalanceFactorB = 2.25f;
    EXPECT_TRUE(harness.editor->lastMetaData().contains(contentTable(inEffect)));

    // A short text keeps the header's factors for the missing gains; a word reads as 0.
    const ZrMetaDataDocument shortText = ZrMetaDataInspection::build(header, "2.0 x", nullptr);
    inEffect = header.imageContentInformation;
    inEffect.whiteBalanceFactorR = 2.0f;
    inEffect.whiteBalanceFactorG = 0.0f;
    EXPECT_TRUE(shortText.html.contains(contentTable(inEffect)));
}

TEST_F(MetaDataTest, IgnoredMaps)
{
    // Two headers, an unknown node, an unknown port, an empty map: nothing.
    MetaDataMap twice = reader->getMetaDataMap();
    // Merging keeps both entries instead of replacing the first, which gives the map with two
    // headers that the slot must ignore.
    twice.merge(reader->getMetaDataMap());
    ASSERT_EQ(2u, twice.count("KivoFileHeaderV3"));
    // Each call has a single thing wrong, and no document exists yet. One check after the loop is
    // enough, since any accepted call would leave a text behind.
    for (const auto& call : {std::make_tuple(QString("cam"), QString("out"), twice),
                             std::make_tuple(QString("nobody"), QString("out"), reader->getMetaDataMap()),
                             std::make_tuple(QString("cam"), QString("nothere"), reader->getMetaDataMap()),
                             std::make_tuple(QString("cam"), QString("out"), MetaDataMap())})
        harness.editor->slotMetaDataReady(std::get<0>(call), std::get<1>(call), std::get<2>(call));
    EXPECT_TRUE(harness.editor->lastMetaData().isEmpty());

    // A null header pointer stops quietly; another value type is an error.
    MetaDataMap nullHeader;
    // The stored type is right and only the pointer is null, so the cast succeeds and the null has
    // to be noticed separately. This case must come before the wrong type, which leaves a message
    // box behind.
    nullHeader.add(new MetaDatum("KivoFileHeaderV3", boost::any(std::shared_ptr<Kivo::KivoFileHeaderV3>())));
    harness.editor->slotMetaDataReady("cam", "out", nullHeader);
    EXPECT_TRUE(harness.editor->lastMetaData().isEmpty());
    EXPECT_EQ(nullptr, harness.editor->messageBox());
    MetaDataMap wrongType;
    wrongType.add(new MetaDatum("KivoFileHeaderV3", boost::any(std::string("header"))));
    harness.editor->slotMetaDataReady("cam", "out", wrongType);
    ASSERT_NE(nullptr, harness.editor->messageBox());
    EXPECT_TRUE(harness.editor->messageBox()->textLabel()->text().startsWith("KivoFileHeaderV3: "));
    harness.editor->messageBox()->close();
}

TEST_F(MetaDataTest, RawDevelopmentSettingsInManualMode)
{
    rawPanel();
    // The node name "raw" selects the tile with the panel. The map has no gains, so the
    // white-balance factors stay as in the header.
    harness.editor->slotMetaDataReady("raw", "out", reader->getMetaDataMap());
    Kivo::ImageContentInformation inEffect = header.imageContentInformation;
    // The two numbers are converted differently: the version "2.9" is cut to 2, while the
    // temperature "5600.5" is rounded to 5601.
    inEffect.colorProcessingVersion = 2;
    inEffect.whiteBalance = 5601;
    inEffect.exposureIndex = 800;
    inEffect.targetColorRendering = 3;
    inEffect.greenTintFactor = 0.25f;
    inEffect.sharpness = 4;
    inEffect.pixelAspectRatio = 1.3f;
    // The whole field is cleared first, so nothing of the header's old look name can remain behind
    // the four new letters.
    std::memset(inEffect.lookFile, 0, sizeof(inEffect.lookFile));
    std::memcpy(inEffect.lookFile, "look", 4);
    // The mode "Custom" of the panel appears as 1 in the header's field.
    inEffect.lookLutMode = 1;
    inEffect.linearSaturation = 1.1f;
    inEffect.cdlSlope = {1.01f, 1.02f, 1.03f};
    inEffect.cdlOffset = {0.01f, 0.02f, 0.03f};
    inEffect.cdlPower = {0.9f, 0.8f, 0.7f};
    inEffect.printerLights = {25.0f, 26.0f, 27.0f};
    EXPECT_TRUE(harness.editor->lastMetaData().contains(contentTable(inEffect)));
}

TEST_F(MetaDataTest, RawDevelopmentOutsideManualModeKeepsTheHeader)
{
    ZrNodeMatrixParameterWidget* panel = rawPanel();
    // Replaces the "Manual" that rawPanel() has set. All other controls keep values that differ
    // from the expectation, so using any of them would show in the table.
    panel->childWidget("settingsMode")->display(QString("AsShot"));
    harness.editor->slotMetaDataReady("raw", "out", withGains("1.5 1.0 2.25"));
    Kivo::ImageContentInformation inEffect = header.imageContentInformation;
    // Gains from the map apply in this mode too; only the panel's settings are left out.
    inEffect.whiteBalanceFactorR = 1.5f;
    inEffect.whiteBalanceFactorG = 1.0f;
    inEffect.whiteBalanceFactorB = 2.25f;
    EXPECT_TRUE(harness.editor->lastMetaData().contains(contentTable(inEffect)));
}

TEST_F(MetaDataTest, MissingControlKeepsTheLastDocument)
{
    // Fills the document through the camera node first, so there is something the failed update
    // could overwrite.
    harness.editor->slotMetaDataReady("cam", "out", reader->getMetaDataMap());
    const QString last = harness.editor->lastMetaData();
    ASSERT_FALSE(last.isEmpty());
    rawPanel({"gmtint"});
    // The gains of 2 would change the table. An unchanged document therefore shows that the whole
    // update was dropped, not only the missing field.
    harness.editor->slotMetaDataReady("raw", "out", withGains("2 2 2"));
    EXPECT_EQ(last, harness.editor->lastMetaData());
    KivoMessageBox* box = harness.editor->messageBox();
    ASSERT_NE(nullptr, box);
    EXPECT_TRUE(box->isVisible());
    EXPECT_EQ("ZrNodeMatrixEditor", box->title());
    EXPECT_EQ("KivoFileHeaderV3: Field 'gmtint' is missing in KivoRawSDK parameter widget", box->textLabel()->text());
    box->close();
}

// The directory is removed first, then everything from the first dot on. A name that starts with a
// dot becomes empty, and 40 letters are cut to 32.
TEST(LookNameTest, NameBeforeTheFirstDot)
{
    EXPECT_EQ("look", ZrMetaDataInspection::lookName("/looks/day/look.v2.cdl"));
    EXPECT_EQ("look", ZrMetaDataInspection::lookName("look.v2.cdl"));
    EXPECT_EQ("plain", ZrMetaDataInspection::lookName("plain"));
    EXPECT_EQ("", ZrMetaDataInspection::lookName("/dir/.hidden"));
    EXPECT_EQ(QString(32, 'a'), ZrMetaDataInspection::lookName(QString(40, 'a') + ".cdl"));
}

TEST_F(MetaDataTest, DialogShowsTheLastDocumentAndStaysInIt)
{
    QTextBrowser* browser = harness.editor->metaDataDisplay();
    ASSERT_NE(nullptr, browser);
    EXPECT_EQ("KivoRaw Live meta data excerpt", harness.editor->metaDataDialog()->title());
    EXPECT_EQ("ZrMetaDataDisplay", harness.editor->metaDataDialog()->objectName());
    // With both switches off a click only emits anchorClicked, and the browser does not load the
    // target by itself.
    EXPECT_FALSE(browser->openExternalLinks());
    EXPECT_FALSE(browser->openLinks());

    // Not viewed and no permanent viewer node: the text is kept, the browser cleared.
    harness.editor->slotMetaDataReady("cam", "out", reader->getMetaDataMap());
    EXPECT_FALSE(harness.editor->lastMetaData().isEmpty());
    EXPECT_TRUE(browser->toPlainText().isEmpty());
    // Showing the dialog has to fill the browser from the kept text, as no new metadata arrives in
    // between.
    harness.editor->slotShowMetaData();
    EXPECT_TRUE(harness.editor->metaDataDialog()->isVisible());
    // The director's link shows as its text and links nowhere.
    EXPECT_TRUE(browser->toPlainText().contains(Link));
    EXPECT_FALSE(browser->toHtml().contains("href=\"http://x.io/\""));
    browser->resize(300, 200);
    // Emits the signal a click would cause. The browser must neither take the address as its
    // source nor lose its text.
    emit browser->anchorClicked(QUrl("http://x.io/"));
    EXPECT_TRUE(browser->source().isEmpty());
    EXPECT_TRUE(browser->toPlainText().contains(Link));

    // While the node is viewed the document is regenerated in place, at the same scroll position.
    camera->selectForViewing(true);
    // Replacing the text of a browser moves it back to the top, so the position has to be put back
    // by the update. The small size set above is there to give the view something to scroll.
    browser->verticalScrollBar()->setValue(browser->verticalScrollBar()->maximum() / 2);
    const int position = browser->verticalScrollBar()->value();
    harness.editor->slotMetaDataReady("cam", "out", withGains("1.5 1.0 2.25"));
    EXPECT_EQ(position, browser->verticalScrollBar()->value());
    EXPECT_FALSE(browser->toPlainText().isEmpty());
    harness.editor->metaDataDialog()->hide();
}
