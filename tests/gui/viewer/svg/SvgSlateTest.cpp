/*
 * Exercises SVG rendering and the filling of slate templates, from in-memory strings and from
 * files in temporary directories. The generator puts values into text elements found by id and
 * returns the result as a string, which the renderer can then load and paint over the page colour.
 * Failures come back as error objects whose message text is compared, so changing the wording
 * breaks these tests. The renderer supplies its own Qt application when there is none, so nothing
 * here sets one up.
 */
#include "gui/viewer/KivoSlateGenerator.h"
#include "gui/viewer/KivoSvgRenderer.h"

#include <QGuiApplication>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fstream>
#include <tinyxml.h>

namespace
{
// Builds a small document whose attributes string goes unchanged into the namedview element, where
// the page colour tests put pagecolor. The body is drawn content and may be empty.
std::string page(const std::string& attributes, int width, int height, const std::string& body = "")
{
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:sodipodi=\"http://sodipodi.sourceforge.net/DTD/"
           "sodipodi-0.dtd\" width=\"" +
           std::to_string(width) + "\" height=\"" + std::to_string(height) + "\"><sodipodi:namedview " + attributes +
           "/>" + body + "</svg>";
}

// Covers the cases the generator has to tell apart: the id textNotes appears three times, once
// nested deeper and once holding a tspan instead of plain text, and textVersion holds no text at
// all.
const char* slateTemplate = "<?xml version=\"1.0\"?>\n"
                            "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"400\" height=\"200\">\n"
                            "  <g>\n"
                            "    <text id=\"textNotes\">old notes</text>\n"
                            "    <text id=\"textJob\">job</text>\n"
                            "    <text id=\"textOperator\">op</text>\n"
                            "    <text id=\"textTime\">time</text>\n"
                            "    <g><text id=\"textNotes\">second</text></g>\n"
                            "    <text id=\"textNotes\"><tspan>kept</tspan></text>\n"
                            "    <text id=\"textVersion\"></text>\n"
                            "  </g>\n"
                            "</svg>\n";
} // namespace

TEST(SvgRenderer, MakesItsOwnOffscreenApplication)
{
    // This holds only while nothing else in the test program keeps an application alive. The inner
    // scope ends the renderer's life, and its application has to go with it.
    ASSERT_EQ(QCoreApplication::instance(), nullptr);
    {
        KivoSvgRenderer renderer;
        ASSERT_NE(QCoreApplication::instance(), nullptr);
        EXPECT_EQ(QGuiApplication::platformName(), "offscreen");
        ASSERT_FALSE(renderer.loadSvgFromString(page("", 20, 10)).isError());
        ASSERT_NE(renderer.renderSvg(8, 4), nullptr);
    }
    EXPECT_EQ(QCoreApplication::instance(), nullptr);
}

TEST(SvgRenderer, PageColours)
{
    KivoSvgRenderer renderer;
    struct Row
    {
        std::string attributes;
        QRgb expected;
    };
    // Black is treated like a missing colour and gives white, while other dark values such as
    // #202020 are kept. A short value is read as a plain hex number, so #12 becomes blue 0x12, and
    // digits that cannot be read fall back to white.
    const Row rows[] = {{"pagecolor=\"#000000\"", qRgb(255, 255, 255)},
                        {"pagecolor=\"#202020\"", qRgb(0x20, 0x20, 0x20)},
                        {"", qRgb(255, 255, 255)},
                        {"pagecolor=\"#12\"", qRgb(0, 0, 0x12)},
                        {"pagecolor=\"#zz\"", qRgb(255, 255, 255)}};
    for (const Row& r : rows)
    {
        ASSERT_FALSE(renderer.loadSvgFromString(page(r.attributes, 40, 20)).isError());
        unsigned char* bits = renderer.renderSvg(40, 20);
        ASSERT_NE(bits, nullptr);
        // QImage wraps the returned memory without copying it, so the buffer has to stay valid for
        // as long as pixels are read.
        QImage image(bits, 40, 20, QImage::Format_RGB32);
        EXPECT_EQ(image.pixel(5, 5), r.expected) << r.attributes;
    }
    EXPECT_EQ(KivoSvgRenderer::pageColourOf(""), 0xFFFFFFu);
    EXPECT_EQ(renderer.loadSvgFromString("not svg <").getMsg(), "Error reading image buffer.");
}

TEST(SvgRenderer, AspectCorrectionAndDrawing)
{
    KivoSvgRenderer renderer;
    const std::string svg = page("", 200, 100, "<rect x=\"0\" y=\"0\" width=\"100\" height=\"100\" fill=\"#ff0000\"/>");
    ASSERT_FALSE(renderer.loadSvgFromString(svg).isError());
    int w = 0, h = 0;
    renderer.defaultSize(w, h);
    EXPECT_EQ(w, 200);
    EXPECT_EQ(h, 100);
    w = 400;
    h = 400;
    // The document is 2:1, so with aspect correction the requested 400 x 400 becomes 400 x 200,
    // and the new size is written back into w and h. At this doubled scale the red rectangle
    // covers x 0 to 199, which is why x 50 is red and x 350 shows the page.
    unsigned char* bits = renderer.renderSvg(w, h, true);
    EXPECT_EQ(w, 400);
    EXPECT_EQ(h, 200);
    QImage image(bits, w, h, QImage::Format_RGB32);
    EXPECT_EQ(image.pixel(50, 100), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(350, 100), qRgb(255, 255, 255));
    w = 100;
    h = 400;
    renderer.adjustToAspectRatio(w, h);
    EXPECT_EQ(w, 100);
    EXPECT_EQ(h, 50);

    QTemporaryDir dir;
    // The height was changed by adjustToAspectRatio above, so it is set back to 400 to make
    // saveToFile do its own correction to 100 x 50.
    w = 100;
    h = 400;
    const std::string png = dir.filePath("slate.png").toStdString();
    ASSERT_FALSE(renderer.saveToFile(png, w, h, true).isError());
    QImage saved(QString::fromStdString(png));
    EXPECT_EQ(saved.size(), QSize(100, 50));
    EXPECT_EQ(renderer.saveToFile(dir.filePath("nodir/x.png").toStdString(), w, h, false).getMsg(),
              "Error writing image file.");
}

TEST(SvgRenderer, ZeroNaturalSizeRendersThePageColourOnly)
{
    KivoSvgRenderer renderer;
    // Qt takes the content's bounds for a zero width, so the document has no drawn content at all.
    ASSERT_FALSE(renderer
                     .loadSvgFromString("<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 0 0\" "
                                        "pagecolor=\"#203040\"/>")
                     .isError());
    int w = 0, h = 0;
    renderer.defaultSize(w, h);
    ASSERT_EQ(w * h, 0);
    w = 30;
    h = 20;
    // A document of zero size has no aspect ratio to correct to, so the requested 30 x 20 must
    // come back unchanged. The colour here sits on the svg root, so the lookup is not limited to
    // the namedview element.
    unsigned char* bits = renderer.renderSvg(w, h, true);
    EXPECT_EQ(w, 30);
    EXPECT_EQ(h, 20);
    QImage image(bits, w, h, QImage::Format_RGB32);
    EXPECT_EQ(image.pixel(1, 1), qRgb(0x20, 0x30, 0x40));
}

TEST(SvgRenderer, OpenFileReadsPageColourEvenWhenTheLoadFails)
{
    KivoSvgRenderer renderer;
    QTemporaryDir dir;
    const std::string name = dir.filePath("page.svg").toStdString();
    // The stream is a temporary that is flushed and closed at the end of this statement, so the
    // file is complete before it is opened below.
    std::ofstream(name) << page("pagecolor=\"#102030\"", 10, 10);
    EXPECT_FALSE(renderer.openFile(name).isError());
    EXPECT_EQ(renderer.pageColour(), 0x102030u);
    EXPECT_EQ(renderer.openFile(dir.filePath("missing.svg").toStdString()).getMsg(), "Error reading image file.");
    // A failed load does not keep the colour of the previous file: 0x102030 is replaced by the
    // white default.
    EXPECT_EQ(renderer.pageColour(), 0xFFFFFFu);
}

TEST(SlateGenerator, FillsTextElementsAsEscapedText)
{
    KivoSlateGenerator generator;
    std::string svg;
    // Without a template both calls report an error, and the caller's string is left empty.
    EXPECT_EQ(generator.getGeneratedSvg(svg).getMsg(), "No SVG template loaded.");
    std::string out = "x.svg";
    EXPECT_EQ(generator.saveGeneratedSvg(out).getMsg(), "No SVG template loaded.");
    EXPECT_TRUE(svg.empty());

    std::string data = slateTemplate;
    ASSERT_FALSE(generator.setSvgTemplateData(data).isError());
    // The value tries to close its text element and open a new one. It has to end up as character
    // data, whatever markup it contains.
    generator.setNotes("a <b> & \"c\"</text><script>x</script>");
    generator.setJobInfo("Job 7", "fa4", "12.0", "proc", "machine", "cal");
    ASSERT_FALSE(generator.getGeneratedSvg(svg).isError());
    // The template's line breaks do not survive into the generated string.
    EXPECT_EQ(svg.find('\n'), std::string::npos) << svg;
    EXPECT_EQ(svg.find("<script>"), std::string::npos);

    TiXmlDocument parsed;
    // Parsing the output again undoes the escaping, so the text can be compared with exactly what
    // was passed to setNotes. The elements found below belong to this document and are valid only
    // while it exists.
    parsed.Parse(svg.c_str());
    ASSERT_FALSE(parsed.Error()) << parsed.ErrorDesc();
    std::vector<TiXmlElement*> notes;
    generator.findNodesWithId(notes, "text", "textNotes", &parsed);
    // All the matches are returned in document order, nested ones included. The first two had
    // plain text and were replaced, while the third holds an element and keeps it.
    ASSERT_EQ(notes.size(), 3u);
    EXPECT_STREQ(notes[0]->GetText(), "a <b> & \"c\"</text><script>x</script>");
    EXPECT_STREQ(notes[1]->GetText(), "a <b> & \"c\"</text><script>x</script>");
    EXPECT_STREQ(notes[2]->FirstChildElement("tspan")->GetText(), "kept");
    std::vector<TiXmlElement*> job;
    generator.findNodesWithId(job, "text", "textJob", &parsed);
    ASSERT_EQ(job.size(), 1u);
    EXPECT_STREQ(job[0]->GetText(), "Job 7");
    std::vector<TiXmlElement*> version;
    generator.findNodesWithId(version, "text", "textVersion", &parsed);
    ASSERT_EQ(version.size(), 1u);
    EXPECT_EQ(version[0]->FirstChild(), nullptr);
    std::vector<TiXmlElement*> time;
    generator.findNodesWithId(time, "text", "textTime", &parsed);
    ASSERT_EQ(time.size(), 1u);
    // The time depends on the clock, so only its shape is checked: 17 characters, the last two
    // being AM or PM.
    const std::string stamp = time[0]->GetText();
    EXPECT_EQ(stamp.size(), 17u) << stamp;
    EXPECT_TRUE(stamp.substr(15) == "AM" || stamp.substr(15) == "PM") << stamp;

    KivoSvgRenderer renderer;
    EXPECT_FALSE(renderer.loadSvgFromString(svg).isError());
}

TEST(SlateGenerator, RegeneratesOnlyAfterAChange)
{
    KivoSlateGenerator generator;
    std::string data = slateTemplate;
    ASSERT_FALSE(generator.setSvgTemplateData(data).isError());
    // Loading a template makes the output stale and generating brings it up to date. Setting the
    // value already held changes nothing, so only the step from anna to ben makes it stale again.
    EXPECT_FALSE(generator.upToDate());
    generator.setOperator("anna");
    std::string svg;
    generator.getGeneratedSvg(svg);
    EXPECT_TRUE(generator.upToDate());
    generator.setOperator("anna");
    EXPECT_TRUE(generator.upToDate());
    generator.setOperator("ben");
    EXPECT_FALSE(generator.upToDate());
    generator.getGeneratedSvg(svg);
    EXPECT_NE(svg.find(">ben<"), std::string::npos);

    QTemporaryDir dir;
    std::string file = dir.filePath("slate.svg").toStdString();
    ASSERT_FALSE(generator.saveGeneratedSvg(file).isError());
    KivoSlateGenerator again;
    // Saved output is itself a valid template for another generator.
    ASSERT_FALSE(again.setSvgTemplateFile(file).isError());
    std::string bad = dir.filePath("no/such/dir.svg").toStdString();
    EXPECT_EQ(generator.saveGeneratedSvg(bad).getMsg(), "Error writing svg to file " + bad);
}

TEST(SlateGenerator, TemplateErrors)
{
    KivoSlateGenerator generator;
    std::string html = "<html><body/></html>";
    EXPECT_EQ(generator.setSvgTemplateData(html).getMsg(),
              "failed to read svg from string'\n  - missing <svg> root element (found <html> instead)");
    // A comment alone parses without error but leaves no root element, which has its own message,
    // separate from that for a wrong root.
    std::string empty = "<!-- nothing -->";
    EXPECT_EQ(generator.setSvgTemplateData(empty).getMsg(),
              "failed to read svg from string'\n  - missing <svg> root element (found no root element)");
    std::string broken = "<svg>\n  <text id=\"a\">x</tex>\n</svg>";
    const std::string message = generator.setSvgTemplateData(broken).getMsg();
    // Searching backwards from position 0 can match only at the start, so this is a prefix check.
    // The parser's own wording after the prefix is left open, apart from the position looked for
    // below.
    EXPECT_EQ(message.rfind("failed to read svg from string'\n  - Malformed XML: ", 0), 0u) << message;
    EXPECT_NE(message.find("At line 2, col"), std::string::npos) << message;
    std::string missing = "/nonexistent/slate.svg";
    const std::string fileMessage = generator.setSvgTemplateFile(missing).getMsg();
    EXPECT_EQ(fileMessage, "failed to read svg from string'\n  - Failed to open file") << fileMessage;
}

// A template ends where its text ends, even when it ends inside a multi-byte character and more of a
// template lies in memory after it (the fuzzer's slate template ended so).
TEST(SlateGenerator, TemplateEndsWhereItsTextEnds)
{
    // The svg element is never closed, and the last byte, 0xEC, announces a three-byte UTF-8
    // character. Stepping over it by that length would pass the terminator and the Z and land on
    // the next text element.
    const std::string text = "<?xml version=\"1.0\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"40\" height=\"20\">"
                             "<g><text id=\"textJob\">job</text></g>\xf6\xc3\xd0\x8c\x89\x98\xc1\xec";
    std::string data = text + '\0' + "Z<text id=\"textNotes\">beyond</text></svg>";
    // Shrinking the string moves its end but normally leaves the old bytes in the buffer behind
    // it.
    data.resize(text.size());
    KivoSlateGenerator generator;
    const std::string message = generator.setSvgTemplateData(data).getMsg();
    EXPECT_EQ(message.rfind("failed to read svg from string'\n  - Malformed XML: ", 0), 0u) << message;
    std::string svg;
    // The result is ignored because only the output matters here: nothing from behind the end may
    // appear in it.
    generator.getGeneratedSvg(svg);
    EXPECT_EQ(svg.find("textNotes"), std::string::npos) << svg;

    // A folder given as the template file cannot be read.
    QTemporaryDir dir;
    std::string folder = dir.path().toStdString();
    EXPECT_EQ(generator.setSvgTemplateFile(folder).getMsg(), "failed to read svg from string'\n  - Failed to open file");
}
