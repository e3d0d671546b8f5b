#include <algorithm>
#include <sys/stat.h>

#include <cctype>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include <tinyxml.h>

#include "foundation/XmlInput.h"
#include "lut/LutLog.h"
#include "lut/LutTypes.h"
#include "lut/ZRlut.h"
#include "lut/ZRlutCache.h"

namespace
{

bool endsWithNoCase(const std::string& name, const char* ending)
{
    const std::size_t n = std::strlen(ending);
    if (name.size() < n)
        return false;
    for (std::size_t i = 0; i < n; ++i)
    {
        if (std::toupper(static_cast<unsigned char>(name[name.size() - n + i])) !=
            std::toupper(static_cast<unsigned char>(ending[i])))
            return false;
    }
    return true;
}

bool isDirectory(const std::string& fileName)
{
    struct stat st;
    return ::stat(fileName.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The lut element sits at the fourth level: root, section, table, lut.
const TiXmlElement* findLutElement(const TiXmlDocument& doc)
{
    const TiXmlElement* e = doc.FirstChildElement();
    if (e)
        e = e->FirstChildElement();
    if (e)
        e = e->FirstChildElement();
    return e ? e->FirstChildElement("lut") : nullptr;
}

std::string lutElementText(const TiXmlElement* lut)
{
    const char* text = lut->GetText();
    return text ? std::string(text) : std::string();
}

bool readWholeFile(const std::string& fileName, bool binary, std::string& content)
{
    if (isDirectory(fileName))
        return false;
    std::ifstream file(fileName.c_str(), binary ? std::ios::in | std::ios::binary : std::ios::in);
    if (!file.is_open())
        return false;
    file.seekg(0, std::ios::end);
    const std::streamoff length = file.tellg();
    file.seekg(0, std::ios::beg);
    if (length >= 0)
    {
        content.resize(std::size_t(length));
        file.read(&content[0], length);
        content.resize(std::size_t(file.gcount()));
    }
    else
    {
        // not seekable: take whatever the stream delivers
        file.clear();
        std::ostringstream all;
        all << file.rdbuf();
        content = all.str();
    }
    return true;
}

// Whether the first character after white space is "<", which no line of a text table starts with.
bool startsLikeXml(const std::string& text)
{
    const std::size_t first = text.find_first_not_of(" \t\n\v\f\r");
    return first != std::string::npos && text[first] == '<';
}

// An upper bound of the values a value list can yield: every value read takes at least one
// whole run of digits.
unsigned long long countDigitRuns(const std::string& text)
{
    unsigned long long runs = 0;
    bool inRun = false;
    for (const char ch : text)
    {
        const bool digit = ch >= '0' && ch <= '9';
        if (digit && !inRun)
            ++runs;
        inRun = digit;
    }
    return runs;
}

const char* attributeProblem(int result)
{
    return result == TIXML_WRONG_TYPE ? "value is not an integer" : "attribute is missing";
}

// One size attribute (rows or cols) of the ToneMapLut element of a Look file.
// Reads the integer attribute "rows" or "cols"; the failure text is given whole by the caller
// and logged with the reader's prefix.
ErrorValue readLookSize(const TiXmlElement* tone, const char* attribute, int* value, const char* failureFormat,
                        const char* name)
{
    const int result = tone->QueryIntAttribute(attribute, value);
    if (result == TIXML_SUCCESS)
        return ErrorValue();
    const ErrorValue err(failureFormat, name, attributeProblem(result));
    lutLogErr("ZRlut<T>::readFileFromDisk: %s", err.getMsg().c_str());
    return err;
}

} // namespace

template <typename T>
ErrorValue ZRlut<T>::readFile(const std::string& fileName, ZRLutFiletype_t fileType, ZRLutCacheUse_t cacheUse,
                              bool autoAdjust)
{
    switch (cacheUse)
    {
        case LUT_FROM_DISK:
            lutLogDbg("ZRlut<T>::readFile: Reading lut '%s' from disk.", fileName.c_str());
            return readFileFromDisk(fileName, fileType, autoAdjust);
        case LUT_FROM_CACHE:
        {
            if (!ms_enableLutCache)
            {
                lutLogDbg("ZRlut<T>::readFile: Reading lut '%s' from disk since cache is disabled.", fileName.c_str());
                return readFileFromDisk(fileName, fileType, autoAdjust);
            }
            lutLogDbg("ZRlut<T>::readFile: Requesting lut '%s' from cache.", fileName.c_str());
            ZRlutCache<T>* cache = lutCacheOf<T>();
            if (!cache)
                return ErrorValue("ZRlut<T>::readFile: unsupported data type for the Lut.");
            if (cache->copyLutData(this, fileName, autoAdjust))
                return ErrorValue();
            lutLogErr("ZRlut<T>::readFile: Cannot read lut '%s'.", fileName.c_str());
            return ErrorValue("ZRlut<T>::readFile: Cannot read lut '%s'.", fileName.c_str());
        }
        default:
            lutLogErr("ZRlut<T>::readFile: internal error. Invalid cache mode %d.", int(cacheUse));
            return ErrorValue("ZRlut<T>::readFile: system error.");
    }
}

template <typename T>
ErrorValue ZRlut<T>::readFile(const std::string& fileName, ZRLutFiletype_t fileType, ZRLutCacheUse_t cacheUse)
{
    return readFile(fileName, fileType, cacheUse, false);
}

template <typename T>
ErrorValue ZRlut<T>::readFileAndAdjust(const std::string& fileName, ZRLutFiletype_t fileType, ZRLutCacheUse_t cacheUse)
{
    return readFile(fileName, fileType, cacheUse, true);
}

template <typename T>
ErrorValue ZRlut<T>::readFileFromDisk(const std::string& fileName, ZRLutFiletype_t fileType, bool autoAdjust)
{
    enum Form
    {
        FormText,
        FormBinary,
        FormXml,
        FormLook
    };
    const char* name = fileName.c_str();

    bool binary = false;
    if (fileType == LUT_BINARY)
        binary = true;
    else if (fileType != LUT_TEXT && fileType != LUT_XML)
        binary = endsWithNoCase(fileName, ".binlut") || endsWithNoCase(fileName, ".rawlut");

    TiXmlDocument doc;
    bool docLoaded = false;
    Form form;
    if (fileType == LUT_AUTO)
    {
        // a text table is no well-formed XML
        docLoaded = !binary && XmlInput::loadFile(doc, fileName);
        if (binary)
            form = FormBinary;
        else if (!docLoaded)
            form = FormText;
        else
        {
            const TiXmlElement* root = doc.FirstChildElement();
            form = root && root->ValueStr() == "tolvex" ? FormLook : FormXml;
        }
    }
    else if (fileType == LUT_XML)
        form = FormXml;
    else if (fileType == LUT_LOOKXML)
        form = FormLook;
    else
        form = binary ? FormBinary : FormText;

    std::string data;
    int lookRows = 0;
    int lookCols = 0;
    if (form == FormText || form == FormBinary)
    {
        if (!readWholeFile(fileName, binary, data))
        {
            lutLogErr("ZRlut<T>::readFileFromDisk: Could not open file \"%s\".", name);
            return ErrorValue("Could not open file \"%s\".", name);
        }
        // No text table starts with "<": this is an XML document broken off or malformed, such as
        // a look file cut short, and the XML reader says where. (A table without entries to fill
        // reads no line at all.)
        if (fileType == LUT_AUTO && form == FormText && (autoAdjust || m_depth > 0) && startsLikeXml(data))
        {
            const ErrorValue err =
                doc.ErrorRow() > 0
                    ? ErrorValue("Could not load file \"%s\": the XML in it breaks off or is malformed (line %d: %s).",
                                 name, doc.ErrorRow(), doc.ErrorDesc())
                    : ErrorValue("Could not load file \"%s\": the XML in it breaks off or is malformed (%s).", name,
                                 doc.ErrorDesc());
            lutLogErr("ZRlut<T>::readFileFromDisk: %s", err.getMsg().c_str());
            return err;
        }
    }
    else
    {
        if (!docLoaded && !XmlInput::loadFile(doc, fileName))
        {
            lutLogErr("ZRlut<T>::readFileFromDisk: Could not open file \"%s\".", name);
            return ErrorValue("Could not load file \"%s\".", name);
        }
        if (form == FormXml)
        {
            const TiXmlElement* lut = findLutElement(doc);
            if (!lut)
            {
                lutLogErr("ZRlut<T>::readFileFromDisk: Could not find lut element in XML file \"%s\".", name);
                return ErrorValue("Could not find lut in file \"%s\".", name);
            }
            data = lutElementText(lut);
        }
        else
        {
            const TiXmlElement* look = doc.FirstChildElement("tolvex");
            const TiXmlElement* tone = look ? look->FirstChildElement("ToneMapLut") : nullptr;
            if (!tone)
            {
                lutLogErr("ZRlut<T>::readFileFromDisk: Could not find tolvex.ToneMapLut element in Look XML file "
                          "\"%s\".",
                          name);
                return ErrorValue(" Could not find ToneMapLut element in Look XML fil \"%s\".", name);
            }
            const ErrorValue rowsEv =
                readLookSize(tone, "rows", &lookRows,
                             "Could not read attribute rows of ToneMapLut element in Look XML file \"%s\" : %s.", name);
            if (rowsEv.isError())
                return rowsEv;
            const ErrorValue colsEv =
                readLookSize(tone, "cols", &lookCols,
                             "Could not read attribute cols of ToneMapLut element in Look XML file \"%s\" : %s.", name);
            if (colsEv.isError())
                return colsEv;
            for (const TiXmlNode* node = tone->FirstChild(); node; node = node->NextSibling())
            {
                if (node->ToComment())
                    continue;
                if (!node->ToText())
                {
                    lutLogErr("ZRlut<T>::readFileFromDisk: Could not parse look data");
                    return ErrorValue("ZRlut<T>::readFileFromDisk: Could not parse look data");
                }
                data += ' ';
                data += node->ValueStr();
            }
        }
    }

    std::istringstream stream(data);
    data.clear();
    const bool indexed = form != FormLook;

    if (autoAdjust)
    {
        if (binary)
            throw ErrorValue("auto-adjusting not supported for binary luts");
        int noOfChan = lookCols;
        int depth = lookRows;
        if (form != FormLook)
        {
            ErrorValue err = analyzeLutData(&noOfChan, &depth, stream);
            if (err.isError())
                throw err;
            stream.clear();
            stream.seekg(0, std::ios::beg);
        }
        if (depth < 1 || noOfChan < 1)
            throw ErrorValue("invalid lut file (depth=%d numChan=%d)", depth, noOfChan);
        if (form == FormLook)
        {
            // The look file's counts are not checked against its values: a larger declaration
            // gets storage only up to the first value that must be missing, where the reader
            // fails as it would for the full table.
            const unsigned long long held = countDigitRuns(stream.str());
            if (static_cast<unsigned long long>(depth) * static_cast<unsigned long long>(noOfChan) > held)
            {
                if (static_cast<unsigned long long>(noOfChan) > held + 1)
                    noOfChan = static_cast<int>(held + 1);
                depth = static_cast<int>(std::min(static_cast<unsigned long long>(depth),
                                                  held / static_cast<unsigned long long>(noOfChan) + 1));
            }
        }
        release();
        m_noOfChan = (unsigned long)noOfChan;
        m_depth = (unsigned long)depth;
        ErrorValue err = alloc(true);
        if (err.isError())
            throw err;
    }

    ErrorValue err = readLutData(stream, binary, indexed);
    if (err.isError())
    {
        lutLogErr("Error reading \"%s\" : %s.", name, err.getMsg().c_str());
        return err.propagate("ZRlut<T>::readFileFromDisk  failed.");
    }
    return ErrorValue();
}

template <typename T>
ErrorValue ZRlut<T>::analyzeLutFile(int* noOfChan, int* depth, std::string fileName)
{
    const char* name = fileName.c_str();
    TiXmlDocument doc;
    if (XmlInput::loadFile(doc, fileName))
    {
        const TiXmlElement* lut = findLutElement(doc);
        if (!lut)
            return ErrorValue("Could not find lut in file \"%s\".", name);
        std::istringstream in(lutElementText(lut));
        return analyzeLutData(noOfChan, depth, in);
    }
    std::string data;
    if (!readWholeFile(fileName, false, data))
    {
        ErrorValue err("failed to open lut file '%s'", name);
        return err.propagate("failed to analyze lut file '%s'", name);
    }
    std::istringstream in(data);
    return analyzeLutData(noOfChan, depth, in);
}

#define ZRLUT_INSTANTIATE_READ(T)                                                                                      \
    template ErrorValue ZRlut<T>::readFile(const std::string&, ZRlut<T>::ZRLutFiletype_t, ZRlut<T>::ZRLutCacheUse_t,   \
                                           bool);                                                                      \
    template ErrorValue ZRlut<T>::readFile(const std::string&, ZRlut<T>::ZRLutFiletype_t, ZRlut<T>::ZRLutCacheUse_t);  \
    template ErrorValue ZRlut<T>::readFileAndAdjust(const std::string&, ZRlut<T>::ZRLutFiletype_t,                     \
                                                    ZRlut<T>::ZRLutCacheUse_t);                                        \
    template ErrorValue ZRlut<T>::readFileFromDisk(const std::string&, ZRlut<T>::ZRLutFiletype_t, bool);               \
    template ErrorValue ZRlut<T>::analyzeLutFile(int*, int*, std::string);
ZRLUT_FOR_EACH_TYPE(ZRLUT_INSTANTIATE_READ)
