/*
 * Checks XmlInput, which feeds text and files to TinyXML, in two ways. The first tests give it
 * text that breaks off inside a multi-byte character, with more XML placed behind it in memory,
 * and require that nothing from behind the end reaches the document. The others run the same input
 * through TinyXML directly and through XmlInput, and require equal success, error code, error
 * position and printed tree.
 */
#include "foundation/XmlInput.h"
#include "tests/support/TestFiles.h"

#include <gtest/gtest.h>

#include <tinyxml.h>

#include <string>
#include <vector>

namespace
{
// A declaration without an encoding makes TinyXML read the rest as UTF-8, so the lead bytes in the
// cases below count as multi-byte characters even with Encoding::Unknown.
const std::string Declaration = "<?xml version=\"1.0\"?>";

// Turns the whole tree into text, so two documents can be compared, or searched, in one step.
std::string printed(const TiXmlDocument& document)
{
    TiXmlPrinter printer;
    document.Accept(&printer);
    return printer.Str();
}

// Texts that end inside a multi-byte character, each followed in memory (after its terminating zero)
// by bytes that line up as the rest of a document once the parser steps over the character.
struct Overrun
{
    const char* what;
    std::string text;
    // Has to contain the word "beyond", which is what expectStoppedAtTheEnd looks for in the
    // parsed tree.
    std::string beyond;
    XmlInput::Encoding encoding;
};

// The Z bytes pad what the last character lacks after the terminator. "\xec" announces three
// bytes: itself, the zero and one Z, after which "</a>" would be read as markup. "\xc3" needs no Z
// and "\xf0" needs two.
const std::vector<Overrun>& overruns()
{
    static const std::vector<Overrun> cases = {
        {"two-byte character in a text", Declaration + "<a>x\xc3", "</a><b>beyond</b>", XmlInput::Encoding::Unknown},
        {"three-byte character in a text", Declaration + "<a>x\xec", "Z</a><b>beyond</b>",
         XmlInput::Encoding::Unknown},
        {"four-byte character in a text", Declaration + "<a>x\xf0", "ZZ</a><b>beyond</b>",
         XmlInput::Encoding::Unknown},
        {"character in a quoted attribute", Declaration + "<a v=\"x\xec", "Z\"><b>beyond</b></a>",
         XmlInput::Encoding::Unknown},
        {"UTF-8 given by the caller", "<a>x\xec", "Z</a><b>beyond</b>", XmlInput::Encoding::Utf8},
        {"the fuzzer's slate template",
         Declaration + "<svg><g></g>\xf6\xc3\xd0\x8c\x89\x98\xc1\xec", "Z</svg><text>beyond</text>",
         XmlInput::Encoding::Unknown},
        {"entities and names beyond", Declaration + "<a>x\xec", "Z&#x62;&amp;&beyond; <beyond q=beyond/>",
         XmlInput::Encoding::Unknown},
    };
    return cases;
}

void expectStoppedAtTheEnd(const TiXmlDocument& document, const Overrun& c)
{
    // Since each text is cut short, a parse without an error would mean that the parser found the
    // missing end tags behind it.
    EXPECT_TRUE(document.Error()) << c.what << ": the input is an unfinished document";
    EXPECT_EQ(std::string::npos, printed(document).find("beyond")) << c.what << ": " << printed(document);
}
} // namespace

TEST(XmlInput, ParserStopsAtTheTerminatorWhateverFollowsIt)
{
    for (const Overrun& c : overruns())
    {
        // Keeping text, terminator and rest in one string means that an overrun reads valid memory
        // and shows up as "beyond" in the tree instead of depending on a crash.
        const std::string memory = c.text + '\0' + c.beyond;
        TiXmlDocument document;
        EXPECT_FALSE(XmlInput::parse(document, memory.c_str(), c.encoding)) << c.what;
        expectStoppedAtTheEnd(document, c);

        // A string whose bytes past its end still hold the rest.
        std::string text = memory;
        // Shrinks the string in place; a string built from c.text would not have the rest behind
        // it.
        text.resize(c.text.size());
        TiXmlDocument fromString;
        EXPECT_FALSE(XmlInput::parse(fromString, text, c.encoding)) << c.what;
        expectStoppedAtTheEnd(fromString, c);
    }
}

TEST(XmlInput, ParserStopsAtTheGivenSizeWithoutATerminator)
{
    for (const Overrun& c : overruns())
    {
        // Supplies just the size of the text. In withRest the further bytes follow directly,
        // without a zero between, so the size is the only limit.
        const std::vector<char> memory(c.text.begin(), c.text.end());
        std::vector<char> withRest = memory;
        withRest.insert(withRest.end(), c.beyond.begin(), c.beyond.end());
        TiXmlDocument document;
        EXPECT_FALSE(XmlInput::parse(document, withRest.data(), memory.size(), c.encoding)) << c.what;
        expectStoppedAtTheEnd(document, c);
    }

    // A whole document within the size, more XML right after it.
    const std::string memory = Declaration + "<a>x</a><b>beyond</b>";
    // The offset of "<b>" is the length of the complete first document.
    const std::size_t size = memory.find("<b>");
    TiXmlDocument document;
    EXPECT_TRUE(XmlInput::parse(document, memory.data(), size));
    EXPECT_EQ(std::string::npos, printed(document).find("beyond")) << printed(document);
    ASSERT_TRUE(document.RootElement());
    EXPECT_STREQ("a", document.RootElement()->Value());
    // A zero byte within the size ends the text, as it ends the text given to the parser.
    const std::string zero = Declaration + "<a/>" + std::string(1, '\0') + "<b>beyond</b>";
    TiXmlDocument stopped;
    // The size covers the zero and the markup after it, yet the parse succeeds with the first
    // element alone.
    EXPECT_TRUE(XmlInput::parse(stopped, zero.data(), zero.size()));
    EXPECT_EQ(std::string::npos, printed(stopped).find("beyond")) << printed(stopped);
}

TEST(XmlInput, TextsGiveTheParsersOwnResults)
{
    struct Case
    {
        std::string text;
        XmlInput::Encoding encoding;
        // Must name the same encoding as the field above, because the expected document is parsed
        // with this one.
        TiXmlEncoding tinyXml;
    };
    // Mixes sound documents (entities, a byte order mark, a declared ISO-8859-1) with faulty ones
    // (a wrong end tag, a repeated attribute, an open comment, blank and empty text), since errors
    // have to agree too.
    const Case cases[] = {
        {Declaration + "\n<a v=\"1 &amp; 2\">t&#x41;&#66;<b/><!-- c --></a>", XmlInput::Encoding::Unknown,
         TIXML_ENCODING_UNKNOWN},
        {"\xef\xbb\xbf<a>\xc3\xa9t\xc3\xa9</a>", XmlInput::Encoding::Unknown, TIXML_ENCODING_UNKNOWN},
        {"<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a>\xe9t\xe9</a>", XmlInput::Encoding::Unknown,
         TIXML_ENCODING_UNKNOWN},
        {"<a>\xe9t\xe9</a>", XmlInput::Encoding::Legacy, TIXML_ENCODING_LEGACY},
        {"<a>\xc3\xa9</a>", XmlInput::Encoding::Utf8, TIXML_ENCODING_UTF8},
        {Declaration + "\n<a>\n  <b>\n</a>", XmlInput::Encoding::Unknown, TIXML_ENCODING_UNKNOWN},
        {"<a x=\"1\" x=\"2\"/>", XmlInput::Encoding::Unknown, TIXML_ENCODING_UNKNOWN},
        {"<a><!-- open", XmlInput::Encoding::Utf8, TIXML_ENCODING_UTF8},
        {"  ", XmlInput::Encoding::Unknown, TIXML_ENCODING_UNKNOWN},
        {"", XmlInput::Encoding::Unknown, TIXML_ENCODING_UNKNOWN},
    };
    for (const Case& c : cases)
    {
        TiXmlDocument expected;
        expected.Parse(c.text.c_str(), nullptr, c.tinyXml);
        TiXmlDocument document;
        // The return value is true exactly when the document carries no error.
        EXPECT_EQ(!expected.Error(), XmlInput::parse(document, c.text, c.encoding)) << c.text;
        EXPECT_EQ(expected.ErrorId(), document.ErrorId()) << c.text;
        EXPECT_EQ(expected.ErrorRow(), document.ErrorRow()) << c.text;
        EXPECT_EQ(expected.ErrorCol(), document.ErrorCol()) << c.text;
        EXPECT_EQ(printed(expected), printed(document)) << c.text;
    }
    TiXmlDocument none;
    // The cast picks the pointer overload; null is reported as an empty document.
    EXPECT_FALSE(XmlInput::parse(none, static_cast<const char*>(nullptr)));
    EXPECT_EQ(TiXmlBase::TIXML_ERROR_DOCUMENT_EMPTY, none.ErrorId());
}

TEST(XmlInput, FilesGiveTheParsersOwnResults)
{
    testsupport::ScratchDir dir("tintwerk-xmlinput");
    struct Case
    {
        const char* name;
        std::string content;
        XmlInput::Encoding encoding;
        TiXmlEncoding tinyXml;
    };
    // The line ends matter: CR LF and lone CR are turned into LF on loading, which affects both
    // the text and the row of an error, as in bad.xml. The zero byte in zero.xml ends the document
    // early.
    const Case cases[] = {
        {"crlf.xml", Declaration + "\r\n<a>\r\n <b>x\r\ny</b>\r\n</a>\r\n", XmlInput::Encoding::Unknown,
         TIXML_ENCODING_UNKNOWN},
        {"cr.xml", "<a>\r<b v=\"1\r2\"/>\r</a>", XmlInput::Encoding::Unknown, TIXML_ENCODING_UNKNOWN},
        {"bad.xml", "<a>\r\n<b>\r\n\r\n</a>", XmlInput::Encoding::Unknown, TIXML_ENCODING_UNKNOWN},
        {"legacy.xml", "<a>\xe9</a>", XmlInput::Encoding::Legacy, TIXML_ENCODING_LEGACY},
        {"utf8.xml", "<a>\xc3\xa9</a>\n", XmlInput::Encoding::Utf8, TIXML_ENCODING_UTF8},
        {"zero.xml", "<a/>" + std::string(1, '\0') + "<b/>", XmlInput::Encoding::Unknown, TIXML_ENCODING_UNKNOWN},
        {"empty.xml", "", XmlInput::Encoding::Unknown, TIXML_ENCODING_UNKNOWN},
    };
    for (const Case& c : cases)
    {
        const std::string path = dir.file(c.name);
        testsupport::writeFile(path, c.content);
        TiXmlDocument expected;
        const bool loaded = expected.LoadFile(path.c_str(), c.tinyXml);
        TiXmlDocument document;
        // Leaves old content in the document, so the comparison with the fresh one shows that
        // loading replaces it.
        document.Parse("<old/>");
        EXPECT_EQ(loaded, XmlInput::loadFile(document, path, c.encoding)) << c.name;
        EXPECT_EQ(expected.ErrorId(), document.ErrorId()) << c.name;
        EXPECT_EQ(expected.ErrorRow(), document.ErrorRow()) << c.name;
        EXPECT_EQ(expected.ErrorCol(), document.ErrorCol()) << c.name;
        EXPECT_EQ(printed(expected), printed(document)) << c.name;
        // The path becomes the document's value, for files that fail to parse as well.
        EXPECT_EQ(path, document.ValueStr()) << c.name;
    }

    TiXmlDocument missing;
    EXPECT_FALSE(XmlInput::loadFile(missing, dir.file("missing.xml")));
    EXPECT_EQ(TiXmlBase::TIXML_ERROR_OPENING_FILE, missing.ErrorId());
    // The path is set even though nothing could be opened.
    EXPECT_EQ(dir.file("missing.xml"), missing.ValueStr());
    // A folder opens like a file but cannot be read.
    TiXmlDocument folder;
    EXPECT_FALSE(XmlInput::loadFile(folder, dir.path()));
    // A failed read is reported with the same code as a failed open.
    EXPECT_EQ(TiXmlBase::TIXML_ERROR_OPENING_FILE, folder.ErrorId());
}
