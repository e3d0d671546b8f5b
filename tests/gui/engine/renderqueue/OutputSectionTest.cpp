/*
 * Checks how the output section of a processing document is read and turned into image sequences
 * for rendering. The ZrOutputSection helpers hold the text rules for directories, file names,
 * formats and child elements, while ZrLocalRenderQueue walks targets and ports and builds file
 * handlers, write operations and sequences from them. The tests feed short XML strings or plain
 * values straight to static functions, so no job or panel is involved and nothing is rendered. The
 * last test changes environment variables, which the whole process shares.
 */
#include "FileIo/Cin/OstraImgWriteOpCineon.h"
#include "FileIo/Dpx/OstraImgWriteOpDpx.h"
#include "FileIo/Jpeg/OstraImgWriteOpJpeg.h"
#include "FileIo/Tiff/OstraImgWriteOpTiff.h"
#include "ImageOutput/OutImageSequence.h"
#include "gui/engine/ZrLocalRenderQueue.h"
#include "gui/engine/ZrOutputSection.h"
#include "tests/gui/engine/support/RenderQueueTest.h"

#include <tinyxml.h>

#include <memory>

RENDERQUEUE_TEST_ENVIRONMENT();

using Zr::ZrLocalRenderQueue;
using Zr::ZrOutputSection;

namespace
{
// The graph stays empty because the functions tested with this document read only the output
// section.
std::string outputDocument(const std::string& output)
{
    return "<ip><ipgraph/>" + output + "</ip>";
}

// Keeps the document alive for the test. TinyXML elements belong to their document, so pointers
// taken from it are valid only as long as this object is.
struct Parsed
{
    explicit Parsed(const std::string& text) { document.Parse(text.c_str()); }
    TiXmlDocument document;
};
} // namespace

// The global directory is replaced wherever the path starts with its characters, without regard to
// where a path part ends: "/a/bc" under "/a/b" becomes "$globaldirc". A match further inside the
// path or in different case does not count, and an empty global directory changes nothing.
TEST(OutputSection, DirectoryNormalFormIsATextualPrefix)
{
    struct Case
    {
        const char* dir;
        const char* global;
        const char* expected;
    };
    const Case cases[] = {{"/a/b/shots", "/a/b", "$globaldir/shots"},
                          {"/a/bc", "/a/b", "$globaldirc"},
                          {"/x/a/b", "/a/b", "/x/a/b"},
                          {"/a/b", "/a/b", "$globaldir"},
                          {"/A/b/shots", "/a/b", "/A/b/shots"},
                          {"/a/b/shots", "", "/a/b/shots"}};
    for (const Case& c : cases)
        EXPECT_EQ(QString::fromLatin1(c.expected),
                  ZrOutputSection::encodePathVariables(QString::fromLatin1(c.dir), QString::fromLatin1(c.global)))
            << c.dir;
}

// alignDigits trims the name, takes out every # and puts them all at the end, reporting their
// number through its second argument. For example "shot#_v#" loses two and becomes "shot_v" plus
// "##". A name with none gets one.
TEST(OutputSection, FileNameNormalFormsGatherTheDigits)
{
    int digits = 7;
    EXPECT_EQ(QStringLiteral("shot_v##"), ZrOutputSection::alignDigits(QStringLiteral("shot#_v#"), digits));
    EXPECT_EQ(2, digits);
    EXPECT_EQ(QStringLiteral("shot#"), ZrOutputSection::alignDigits(QStringLiteral("  shot "), digits));
    EXPECT_EQ(1, digits);
    // A blank name yields an empty result and leaves the count as it was, so the 5 set here must
    // survive.
    digits = 5;
    EXPECT_EQ(QString(), ZrOutputSection::alignDigits(QStringLiteral("   "), digits));
    EXPECT_EQ(5, digits);
    EXPECT_EQ(QStringLiteral("frame####"), ZrOutputSection::alignDigits(QStringLiteral("##fr##ame"), digits));
    EXPECT_EQ(4, digits);

    // changeDigits gathers in the same way but takes the number of # from the caller and keeps it
    // between 1 and 99: 0 gives one, 150 gives 99. With an empty name the result is just the #
    // signs.
    EXPECT_EQ(QStringLiteral("shot_v###"), ZrOutputSection::changeDigits(QStringLiteral(" shot#_v# "), 3));
    EXPECT_EQ(QStringLiteral("a#"), ZrOutputSection::changeDigits(QStringLiteral("a"), 0));
    EXPECT_EQ(QString(99, QLatin1Char('#')), ZrOutputSection::changeDigits(QString(), 150));

    // A file name may not lead out of its directory, so both the "../" prefix and the backslash
    // are refused.
    EXPECT_TRUE(ZrOutputSection::isValidFileName(QStringLiteral("shot_####")));
    EXPECT_FALSE(ZrOutputSection::isValidFileName(QStringLiteral("../shot_####")));
    EXPECT_FALSE(ZrOutputSection::isValidFileName(QStringLiteral("a\\b")));
}

// The display names are what the XML stores, and the variable is the form used for $format in a
// path. It is mostly the name in lower case with an underscore, but Cineon loses its bit depth.
TEST(OutputSection, FormatsAndTheirVariables)
{
    EXPECT_EQ((QStringList{"DPX 10bit", "TIFF 16bit", "Cineon 10bit", "JPEG"}), ZrOutputSection::formatNames());
    EXPECT_EQ(QStringLiteral("dpx_10bit"), ZrOutputSection::formatVariable(QStringLiteral("DPX 10bit")));
    EXPECT_EQ(QStringLiteral("tiff_16bit"), ZrOutputSection::formatVariable(QStringLiteral("TIFF 16bit")));
    EXPECT_EQ(QStringLiteral("cineon"), ZrOutputSection::formatVariable(QStringLiteral("Cineon 10bit")));
    EXPECT_EQ(QStringLiteral("jpeg"), ZrOutputSection::formatVariable(QStringLiteral("JPEG")));
    // Format names are matched exactly, so a difference in case alone makes a name unknown.
    EXPECT_FALSE(ZrOutputSection::isImageFormat(QStringLiteral("dpx 10bit")));
    EXPECT_FALSE(ZrOutputSection::isImageFormat(QStringLiteral("text")));
    EXPECT_TRUE(ZrOutputSection::isImagePortType("Image"));
    EXPECT_TRUE(ZrOutputSection::isImagePortType("Texture"));
    EXPECT_FALSE(ZrOutputSection::isImagePortType("double"));
}

TEST(OutputSection, ValuesAreTheFirstChildText)
{
    // One port covers the special cases: a repeated element, of which the first counts, an empty
    // one, and one whose text comes after a child element. The last two, like a missing element,
    // count as having no text.
    Parsed p("<port><dir>/a</dir><dir>/b</dir><filename/><format><x/>t</format></port>");
    TiXmlElement* port = p.document.RootElement();
    EXPECT_EQ("/a", ZrOutputSection::childText(port, "dir"));
    EXPECT_TRUE(ZrOutputSection::hasChildText(port, "dir"));
    EXPECT_FALSE(ZrOutputSection::hasChildText(port, "filename"));
    EXPECT_FALSE(ZrOutputSection::hasChildText(port, "format"));
    EXPECT_FALSE(ZrOutputSection::hasChildText(port, "startframe"));

    // childElement returns the existing element here. Writing twice shows that setElementText
    // replaces the text: appending would give "shot_##shot_###".
    TiXmlElement* name = ZrOutputSection::childElement(port, "filename");
    ZrOutputSection::setElementText(name, "shot_##");
    ZrOutputSection::setElementText(name, "shot_###");
    EXPECT_EQ("shot_###", ZrOutputSection::childText(port, "filename"));
    // There is no startframe yet, so childElement creates it and adds it as the port's last child.
    TiXmlElement* start = ZrOutputSection::childElement(port, "startframe");
    ZrOutputSection::setElementText(start, "-1");
    EXPECT_EQ(port->LastChild(), start);
    EXPECT_EQ("-1", ZrOutputSection::childText(port, "startframe"));
}

// Names are target id, dot, port id, in document order and for every port type. Two targets with
// the same id both contribute, and missing ids count as empty, which leaves just ".".
TEST(OutputSection, RenderTargetsOfEveryPortWhateverItsType)
{
    Parsed p(outputDocument("<output><globaldir>/g</globaldir>"
                            "<target id=\"crop\" type=\"Crop\"><port id=\"out\" type=\"Image\"/>"
                            "<port id=\"hist\" type=\"histogram\"/></target>"
                            "<target id=\"crop\" type=\"Crop2\"><port id=\"value\" type=\"double\"/></target>"
                            "<target type=\"X\"><port type=\"Image\"/></target></output>"));
    // The entry already in the list must stay, since results are appended to what the caller
    // passes in.
    std::vector<std::string> targets{"kept"};
    ErrorValue e = ZrLocalRenderQueue::getRenderTargets(p.document, targets);
    ASSERT_FALSE(e.isError()) << e.getMsg();
    EXPECT_EQ((std::vector<std::string>{"kept", "crop.out", "crop.hist", "crop.value", "."}), targets);

    Parsed none("<ip><ipgraph/></ip>");
    targets.clear();
    EXPECT_EQ("No <output> section", ZrLocalRenderQueue::getRenderTargets(none.document, targets).getMsg());
}

TEST(OutputSection, OutputSequencesPerImagePortAndTheirMessages)
{
    // An empty error text stands for success. The counts are checked on failure too, because they
    // show how far a port got before it was turned down.
    struct Case
    {
        const char* port;
        const char* error;
        size_t handlers;
        size_t sequences;
    };
    const std::string good = "<dir>/tmp/x</dir><filename>f_#</filename><format>DPX 10bit</format>";
    // Missing and empty elements give the same message. An unknown format fails only after the
    // port's file handler has been added, hence one handler and no sequence, while the other
    // errors come before it. The double port is accepted with format "text" and gets a handler but
    // no image sequence; Texture is treated like Image.
    const Case cases[] = {
        {"<port id=\"p\" type=\"Image\"><dir>/tmp/x</dir><format>DPX 10bit</format></port>",
         "No filename specified for render target 'Gain', port 'p'", 0, 0},
        {"<port id=\"p\" type=\"Image\"><dir>/tmp/x</dir><filename/><format>JPEG</format></port>",
         "No filename specified for render target 'Gain', port 'p'", 0, 0},
        {"<port id=\"p\" type=\"Image\"><dir>/tmp/x</dir><filename>f_#</filename></port>",
         "No output format specified for render target 'Gain', port 'p'", 0, 0},
        {"<port id=\"p\" type=\"Image\"><dir></dir><filename>f_#</filename><format>JPEG</format></port>",
         "No output directory has been set for target 'Gain', port 'p'", 0, 0},
        {"<port id=\"p\" type=\"Image\"><filename>f_#</filename><format>JPEG</format></port>",
         "No output directory has been set for target 'Gain', port 'p'", 0, 0},
        {"<port id=\"p\" type=\"Image\"><dir>/tmp/x</dir><filename>f_#</filename><format>dpx 10bit</format></port>",
         "Unknown output format dpx 10bit", 1, 0},
        {"<port id=\"p\" type=\"Image\"><dir>/tmp/x</dir><filename>../f_#</filename><format>JPEG</format></port>",
         "Invalid filename for render target 'Gain', port 'p'", 0, 0},
        {"<port id=\"p\" type=\"double\"><dir>/tmp/x</dir><filename>v_#</filename><format>text</format></port>", "", 1,
         0},
        {"<port id=\"p\" type=\"Texture\"><dir>/tmp/x/</dir><filename>t_#</filename><format>TIFF 16bit</format></port>",
         "", 1, 1},
    };
    for (const Case& c : cases)
    {
        Parsed p(
            outputDocument("<output><target id=\"g\" type=\"Gain\">" + std::string(c.port) + "</target></output>"));
        // Fresh lists for each case, so that the counts belong to that one port.
        ZrLocalRenderQueue::HandlerList handlers;
        ZrLocalRenderQueue::SequenceList sequences;
        ErrorValue e = ZrLocalRenderQueue::createOutputSequences(p.document, "", nullptr, handlers, sequences);
        EXPECT_EQ(c.error, e.getMsg()) << c.port;
        EXPECT_EQ(c.handlers, handlers.size()) << c.port;
        EXPECT_EQ(c.sequences, sequences.size()) << c.port;
    }
}

TEST(OutputSection, SequenceTemplatesFromGlobalDirDirAndFileName)
{
    Parsed p(outputDocument("<output><globaldir>/g/root</globaldir><target id=\"gain\" type=\"Gain\">"
                            "<port id=\"out\" type=\"Image\"><dir>$globaldir/$format</dir><filename>s_####</filename>"
                            "<format>Cineon 10bit</format></port>"
                            "<port id=\"prev\" type=\"Image\"><dir>/abs/dir/</dir><filename>p_##</filename>"
                            "<startframe>-1</startframe><format>JPEG</format></port>"
                            "<port id=\"third\" type=\"Image\"><dir>/d</dir><filename>t_#</filename>"
                            "<startframe>12</startframe><format>TIFF 16bit</format></port></target></output>"));
    // The write operations in the sequences point to accessors held by these handlers. Declared
    // first, the handlers are destroyed last and outlive their users.
    ZrLocalRenderQueue::HandlerList handlers;
    ZrLocalRenderQueue::SequenceList sequences;
    // The second argument is added to the end of each file name, after the digits: "s_####"
    // becomes "s_####.v2".
    ErrorValue e = ZrLocalRenderQueue::createOutputSequences(p.document, ".v2", nullptr, handlers, sequences);
    ASSERT_FALSE(e.isError()) << e.getMsg();
    ASSERT_EQ(3u, sequences.size());
    ASSERT_EQ(3u, handlers.size());
    EXPECT_EQ("gain.out", sequences[0]->getId());
    // The directory is kept with its variables unresolved, and the global directory is stored
    // beside it. A closing slash is added where it is missing, so "/abs/dir/" of the second port
    // stays as it is.
    EXPECT_EQ("$globaldir/$format/", sequences[0]->getOutImageFileName().getOriginalDir());
    EXPECT_EQ("s_####.v2", sequences[0]->getOutImageFileName().getOriginalFileName());
    EXPECT_EQ("/g/root", sequences[0]->getOutImageFileName().getGlobalDirectory());
    EXPECT_EQ("cineon", sequences[0]->getWriteOp()->getFormatString());
    // The counter is the start frame plus the image index, and a port without a startframe starts
    // at 0. Index 3 therefore gives -1 + 3 = 2 for the second port and 12 + 3 = 15 for the third.
    EXPECT_EQ(0, sequences[0]->getImageCounter(0));
    EXPECT_EQ("/abs/dir/", sequences[1]->getOutImageFileName().getOriginalDir());
    EXPECT_EQ("jpeg", sequences[1]->getWriteOp()->getFormatString());
    EXPECT_EQ(-1 + 3, sequences[1]->getImageCounter(3));
    EXPECT_EQ(15, sequences[2]->getImageCounter(3));
    // Each write operation works through its own handler's accessor.
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(static_cast<MemBlockFileAccessor*>(handlers[i]->m_accessor), sequences[i]->getWriteOp()->accessor);
}

TEST(OutputSection, WriteOperationsByExactFormatText)
{
    UrlFileAccessHandler handler;
    // A deliberately bad pointer that must never be dereferenced. It shows that createWriteOp does
    // not depend on what was in the variable before.
    Ravell::OstraImgWriteOp<unsigned short>* op = reinterpret_cast<Ravell::OstraImgWriteOp<unsigned short>*>(1);
    ErrorValue e = ZrLocalRenderQueue::createWriteOp(op, handler.m_accessor, "DPX 10bit");
    ASSERT_FALSE(e.isError());
    // The caller owns the operation it gets back, so it is put into a smart pointer at once.
    std::unique_ptr<Ravell::OstraImgWriteOp<unsigned short>> owned(op);
    auto* dpx = dynamic_cast<Ravell::OstraImgWriteOpDpx<unsigned short>*>(op);
    ASSERT_NE(nullptr, dpx);
    EXPECT_EQ(10, dpx->bitDepth);
    // The samples are 16 bits wide and the file holds 10, so they are shifted by 16 - 10 = 6.
    EXPECT_EQ(6, dpx->bitShift);
    EXPECT_EQ(nullptr, dpx->lutR);
    EXPECT_EQ(static_cast<MemBlockFileAccessor*>(handler.m_accessor), dpx->accessor);

    // The call overwrites the raw pointer while the smart pointer still holds the previous
    // operation. The reset afterwards deletes that one and takes over the new one.
    ASSERT_FALSE(ZrLocalRenderQueue::createWriteOp(op, handler.m_accessor, "TIFF 16bit").isError());
    owned.reset(op);
    auto* tiff = dynamic_cast<Ravell::OstraImgWriteOpTiff<unsigned short>*>(op);
    ASSERT_NE(nullptr, tiff);
    EXPECT_EQ(16, tiff->bitDepth);

    ASSERT_FALSE(ZrLocalRenderQueue::createWriteOp(op, handler.m_accessor, "Cineon 10bit").isError());
    owned.reset(op);
    auto* cineon = dynamic_cast<Ravell::OstraImgWriteOpCineon<unsigned short>*>(op);
    ASSERT_NE(nullptr, cineon);
    EXPECT_EQ(6, cineon->bitShift);

    ASSERT_FALSE(ZrLocalRenderQueue::createWriteOp(op, handler.m_accessor, "JPEG").isError());
    owned.reset(op);
    EXPECT_NE(nullptr, dynamic_cast<Ravell::OstraImgWriteOpJpeg<unsigned short>*>(op));

    // The format text must match exactly, including case. On failure the pointer is set to null,
    // and the JPEG operation is not lost because the smart pointer still owns it.
    e = ZrLocalRenderQueue::createWriteOp(op, handler.m_accessor, "Jpeg");
    EXPECT_EQ("Unknown output format Jpeg", e.getMsg());
    EXPECT_EQ(nullptr, op);
}

TEST(OutputSection, PluginPathFromTheEnvironmentElseBesideTheProgram)
{
    // The value is copied because the pointer from getenv may not survive the later setenv calls.
    // The variable has to be set when the test starts, since a std::string cannot be built from
    // null.
    const std::string saved = std::getenv("HALVARON_NODE_PLUGINS");
    setenv("HALVARON_NODE_PLUGINS", "/opt/nodes", 1);
    EXPECT_EQ("/opt/nodes", ZrLocalRenderQueue::getPluginPath());
    unsetenv("HALVARON_NODE_PLUGINS");
    EXPECT_EQ((QCoreApplication::applicationDirPath() + QStringLiteral("/plugins")).toStdString(),
              ZrLocalRenderQueue::getPluginPath());
    // A relative path is returned as given and is not resolved against any directory.
    setenv("HALVARON_NODE_PLUGINS", "./plugins", 1);
    EXPECT_EQ("./plugins", ZrLocalRenderQueue::getPluginPath());
    // Puts the old value back for later tests in the same process. The checks above are all
    // EXPECT, which carry on after a failure, so this line is still reached.
    setenv("HALVARON_NODE_PLUGINS", saved.c_str(), 1);

    unsetenv("HALVARON_NO_OPENGL");
    EXPECT_FALSE(ZrLocalRenderQueue::openGLDisabledByEnvironment());
    // Being set is what counts and not the value, so even an empty string disables OpenGL.
    setenv("HALVARON_NO_OPENGL", "", 1);
    EXPECT_TRUE(ZrLocalRenderQueue::openGLDisabledByEnvironment());
    unsetenv("HALVARON_NO_OPENGL");
}
