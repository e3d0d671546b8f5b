#ifndef FOUNDATION_XMLINPUT_H
#define FOUNDATION_XMLINPUT_H

// The one way text from outside (files, the database, clients) reaches TinyXML. The parser can step
// over a text's terminating zero when the text ends inside a multi-byte character and then reads
// whatever lies beyond; these functions hand it a copy it cannot run past. Results and error
// reports are those of TiXmlDocument::Parse and TiXmlDocument::LoadFile.

#include <cstddef>
#include <string>

class TiXmlDocument;

namespace XmlInput
{
// TinyXML's encodings (TIXML_ENCODING_...); Unknown is its default.
enum class Encoding
{
    Unknown,
    Utf8,
    Legacy
};

// Parses the text up to its terminating zero (a null text parses as an empty one) into the document,
// as TiXmlDocument::Parse does. True when the document has no error.
bool parse(TiXmlDocument& document, const char* text, Encoding encoding = Encoding::Unknown);
// The same for the first size bytes at text, or up to a zero byte among them.
bool parse(TiXmlDocument& document, const char* text, std::size_t size, Encoding encoding = Encoding::Unknown);
bool parse(TiXmlDocument& document, const std::string& text, Encoding encoding = Encoding::Unknown);

// Reads the file and parses it as TiXmlDocument::LoadFile does: the document's old content goes, its
// value becomes the file name and line ends become "\n". A file that cannot be read (a folder
// included) gives TinyXML's error for a file that cannot be opened.
bool loadFile(TiXmlDocument& document, const std::string& fileName, Encoding encoding = Encoding::Unknown);
} // namespace XmlInput

#endif
