#include "foundation/XmlInput.h"

#include <tinyxml.h>

#include <cstdio>
#include <cstring>
#include <vector>

namespace
{
// TinyXML steps over a whole UTF-8 character (up to 4 bytes) before it looks at the next byte, so a
// lead byte at the end of a text takes it up to 3 bytes past the terminating zero. Zeros there stop
// it; the few more cover the bytes it peeks at beyond where it stands.
const std::size_t Padding = 8;

TiXmlEncoding tinyXmlEncoding(XmlInput::Encoding encoding)
{
    switch (encoding)
    {
        case XmlInput::Encoding::Utf8:
            return TIXML_ENCODING_UTF8;
        case XmlInput::Encoding::Legacy:
            return TIXML_ENCODING_LEGACY;
        case XmlInput::Encoding::Unknown:
            break;
    }
    return TIXML_ENCODING_UNKNOWN;
}

// The text ends at its first zero byte, as for the parser.
std::size_t textLength(const char* text, std::size_t size)
{
    if (!text)
        return 0;
    const void* zero = std::memchr(text, 0, size);
    return zero ? static_cast<std::size_t>(static_cast<const char*>(zero) - text) : size;
}

// Parses buffer[0, length) with zeros after it.
bool parsePadded(TiXmlDocument& document, std::vector<char>& buffer, std::size_t length, XmlInput::Encoding encoding)
{
    buffer.resize(length);
    buffer.resize(length + Padding, '\0');
    document.Parse(buffer.data(), nullptr, tinyXmlEncoding(encoding));
    return !document.Error();
}

bool readFile(const std::string& fileName, std::vector<char>& content)
{
    std::FILE* file = std::fopen(fileName.c_str(), "rb");
    if (!file)
        return false;
    char block[65536];
    std::size_t n;
    while ((n = std::fread(block, 1, sizeof block, file)) > 0)
        content.insert(content.end(), block, block + n);
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    return !failed;
}

// As TinyXML's file loading: "\r\n" and a lone "\r" become "\n", and the text ends at a zero byte.
std::size_t normaliseLineEnds(std::vector<char>& content)
{
    const std::size_t length = textLength(content.data(), content.size());
    std::size_t out = 0;
    for (std::size_t in = 0; in < length; ++in)
    {
        if (content[in] == '\r')
        {
            content[out++] = '\n';
            if (in + 1 < length && content[in + 1] == '\n')
                ++in;
        }
        else
            content[out++] = content[in];
    }
    return out;
}
} // namespace

bool XmlInput::parse(TiXmlDocument& document, const char* text, Encoding encoding)
{
    return parse(document, text, text ? std::strlen(text) : 0, encoding);
}

bool XmlInput::parse(TiXmlDocument& document, const char* text, std::size_t size, Encoding encoding)
{
    const std::size_t length = textLength(text, size);
    std::vector<char> buffer(text, text + length);
    return parsePadded(document, buffer, length, encoding);
}

bool XmlInput::parse(TiXmlDocument& document, const std::string& text, Encoding encoding)
{
    return parse(document, text.data(), text.size(), encoding);
}

bool XmlInput::loadFile(TiXmlDocument& document, const std::string& fileName, Encoding encoding)
{
    document.Clear();
    document.ClearError();
    document.SetValue(fileName);
    std::vector<char> content;
    if (!readFile(fileName, content))
    {
        document.SetError(TiXmlBase::TIXML_ERROR_OPENING_FILE, nullptr, nullptr, TIXML_ENCODING_UNKNOWN);
        return false;
    }
    if (content.empty())
    {
        document.SetError(TiXmlBase::TIXML_ERROR_DOCUMENT_EMPTY, nullptr, nullptr, TIXML_ENCODING_UNKNOWN);
        return false;
    }
    return parsePadded(document, content, normaliseLineEnds(content), encoding);
}
