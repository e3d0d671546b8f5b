/*
 * Holds one camera look in memory and converts it to and from the look file's XML. Reading goes
 * through loadXMLFile or setXML, which parse into a local TiXmlDocument, find the look element and
 * pass it to evaluateXML while that document is alive. Writing goes through
 * createXmlStringFromData, which exportXMLData, exportXMLFile and printXML share. Values are
 * stored part by part as they are read, so a failed load can leave some parts new and others old.
 * The row and column counts are kept beside the table and checked against its real size before it
 * is written.
 */
#include "foundation/XmlInput.h"
#include "gui/toolkit/NorvaLookFile.h"

#include <tinyxml.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <locale>
#include <locale.h>
#include <sstream>
#include <stdexcept>
#include <unistd.h>

namespace
{
const double PointsPerLight = 81.92;
const char* const LookElement = "tolvex";

// Numbers of the look file use the C locale's decimal point whatever locale the process runs in.
class CLocaleScope
{
public:
    // uselocale switches the calling thread alone, so other threads keep their own number format
    // while this object lives. If newlocale fails, m_c stays null and the locale is left as it
    // was.
    CLocaleScope() : m_c(newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0))), m_old(static_cast<locale_t>(0))
    {
        if (m_c)
            m_old = uselocale(m_c);
    }
    ~CLocaleScope()
    {
        if (m_c)
        {
            // The old locale must be in use again before m_c is freed, because a locale that a
            // thread still uses must not be freed.
            uselocale(m_old);
            freelocale(m_c);
        }
    }
    // A copy would restore and free the same locale a second time.
    CLocaleScope(const CLocaleScope&) = delete;
    CLocaleScope& operator=(const CLocaleScope&) = delete;

private:
    locale_t m_c;
    locale_t m_old;
};

// Both bounds are inclusive: with min 0 and max 4 the triple -1, 2, 9 becomes 0, 2, 4. A NaN fails
// both comparisons and passes through unchanged.
void clamp3(double* v, double min, double max)
{
    for (int i = 0; i < 3; ++i)
    {
        if (v[i] < min)
            v[i] = min;
        else if (v[i] > max)
            v[i] = max;
    }
}

void appendTriple(std::string& out, const double* v)
{
    char buffer[512];
    // The 6 is a minimum width and the six decimals are printf's default, so 0.5 becomes 0.500000
    // and a magnitude below half a millionth is written as zero.
    std::snprintf(buffer, sizeof(buffer), "%6f %6f %6f", v[0], v[1], v[2]);
    out += buffer;
}

// The element's text nodes joined, each after one blank; comments are skipped.
ErrorValue joinContent(const TiXmlElement* element, std::string& text)
{
    text.clear();
    for (const TiXmlNode* child = element->FirstChild(); child; child = child->NextSibling())
    {
        if (child->ToComment())
            continue;
        if (const TiXmlText* t = child->ToText())
        {
            // The blank keeps numbers apart that a comment separates: 1.0, a comment and 2.0 join
            // to " 1.0 2.0" and not to 1.02.0.
            text += ' ';
            text += t->ValueStr();
            continue;
        }
        // A nested element or another kind of node is refused, not skipped, so its content cannot
        // silently go missing from the numbers.
        return ErrorValue("NorvaLookFile::setXML: Could not parse look data");
    }
    return ErrorValue();
}

// Error texts for readNumbers. With indexed set, running out of text is reported with the loop
// index and the text itself, and endOfText is not used.
struct NumberMessages
{
    const char* endOfText;
    const char* invalid;
    bool indexed;
};

// Reads count numbers from the start of the text. The local buffer limits count to 3, and text
// after the last wanted number is not looked at.
ErrorValue readNumbers(const std::string& text, double* values, int count, const NumberMessages& messages)
{
    try
    {
        std::istringstream in(text);
        // A new stream takes the global C++ locale, which CLocaleScope does not change; the
        // classic locale fixes the decimal point here.
        in.imbue(std::locale::classic());
        double read[3] = {0.0, 0.0, 0.0};
        for (int i = 0; i < count; ++i)
        {
            // A number that ends exactly at the end of the text sets eof although its read
            // succeeds, so the shortage shows on the next round: " 1.0 2.0" with count 3 stops
            // here at index 2. With a blank after 2.0 eof is not yet set, and the third read fails
            // with the invalid message instead, as does the first read of an empty text.
            if (in.eof())
            {
                if (messages.indexed)
                    return ErrorValue("unexpected end of stream while trying to read value for printer lights in "
                                      "loop index %d. Text: '%s'",
                                      i, text.c_str());
                return ErrorValue("%s", messages.endOfText);
            }
            if (in.fail())
                return ErrorValue("failed to read stream");
            in >> read[i];
            if (in.fail())
                return ErrorValue("%s", messages.invalid);
            // A failed extraction can overwrite its target with 0, so the number passes through
            // the buffer and the caller's old value survives. Numbers stored before a later one
            // fails stay stored.
            values[i] = read[i];
        }
    }
    catch (const std::exception& e)
    {
        return ErrorValue("failed to read from stream : %s", e.what());
    }
    return ErrorValue();
}

// The value is assigned on success alone. Sign and range are not checked here, so zero and
// negative numbers reach the caller.
ErrorValue readIntAttribute(const TiXmlElement* element, const char* name, int& value)
{
    int read = 0;
    const int result = element->QueryIntAttribute(name, &read);
    if (result == TIXML_NO_ATTRIBUTE)
        return ErrorValue("Could not read attribute %s of ToneMapLut element in Look XML: %s.", name,
                          "attribute is missing");
    if (result != TIXML_SUCCESS)
        return ErrorValue("Could not read attribute %s of ToneMapLut element in Look XML: %s.", name,
                          "value is not an integer");
    value = read;
    return ErrorValue();
}

// Accepts the wanted element as the root or as a direct child of the root, not deeper. The result
// belongs to doc and is valid as long as doc is; on null, error holds the reason, and namedMessage
// selects its wording.
TiXmlElement* lookElementOf(TiXmlDocument& doc, const std::string& name, ErrorValue& error, bool namedMessage)
{
    TiXmlElement* root = doc.FirstChildElement();
    if (!root)
    {
        error = ErrorValue("Malformed XML: No root element found");
        return nullptr;
    }
    if (root->ValueStr() == name)
        return root;
    TiXmlElement* look = root->FirstChildElement(name);
    if (!look)
    {
        if (namedMessage)
            error = ErrorValue("Malformed XML: No <%s> element found", name.c_str());
        else
            error = ErrorValue("Malformed XML: No <tolvex> element found");
    }
    return look;
}

// An upper bound of the table values a text can yield: every value read takes at least one
// whole run of digits.
unsigned long long countDigitRuns(const std::string& text)
{
    unsigned long long runs = 0;
    bool inRun = false;
    for (const char ch : text)
    {
        const bool digit = ch >= '0' && ch <= '9';
        // A run is counted at its first digit, so "12 7 300" gives 3. A fraction such as 1.5 gives
        // 2, which merely raises the upper bound.
        if (digit && !inRun)
            ++runs;
        inRun = digit;
    }
    return runs;
}
} // namespace

// Starts as a neutral look: slope and power 1 with offset 0 leave a colour value unchanged. The
// zero counts keep the table out of the exported XML until one is set.
NorvaLookFile::NorvaLookFile()
    : m_saturation(1.0), m_printerLights{0.0, 0.0, 0.0}, m_slope{1.0, 1.0, 1.0}, m_offset{0.0, 0.0, 0.0}, m_power{1.0,
                                                                                                                  1.0,
                                                                                                                  1.0},
      m_cols(0), m_rows(0), m_lut(0, 0)
{
}

NorvaLookFile::~NorvaLookFile() {}

ErrorValue NorvaLookFile::setSaturationFactor(double factor)
{
    m_saturation = factor;
    return ErrorValue();
}

void NorvaLookFile::getPrinterLights(double& red, double& green, double& blue) const
{
    red = m_printerLights[0];
    green = m_printerLights[1];
    blue = m_printerLights[2];
}

ErrorValue NorvaLookFile::setPrinterLights(double red, double green, double blue)
{
    m_printerLights[0] = red;
    m_printerLights[1] = green;
    m_printerLights[2] = blue;
    return ErrorValue();
}

void NorvaLookFile::getPrinterPoints(double& red, double& green, double& blue) const
{
    // Points are derived on each call and not stored: 0.5 light gives 40.96 points, and
    // setPrinterPoints turns 40.96 back into 0.5.
    red = m_printerLights[0] * PointsPerLight;
    green = m_printerLights[1] * PointsPerLight;
    blue = m_printerLights[2] * PointsPerLight;
}

ErrorValue NorvaLookFile::setPrinterPoints(double red, double green, double blue)
{
    return setPrinterLights(red / PointsPerLight, green / PointsPerLight, blue / PointsPerLight);
}

void NorvaLookFile::getCDLSlope(double& red, double& green, double& blue) const
{
    red = m_slope[0];
    green = m_slope[1];
    blue = m_slope[2];
}

void NorvaLookFile::getCDLOffset(double& red, double& green, double& blue) const
{
    red = m_offset[0];
    green = m_offset[1];
    blue = m_offset[2];
}

void NorvaLookFile::getCDLPower(double& red, double& green, double& blue) const
{
    red = m_power[0];
    green = m_power[1];
    blue = m_power[2];
}

ErrorValue NorvaLookFile::setCDLSlope(double red, double green, double blue)
{
    m_slope[0] = red;
    m_slope[1] = green;
    m_slope[2] = blue;
    return ErrorValue();
}

ErrorValue NorvaLookFile::setCDLOffset(double red, double green, double blue)
{
    m_offset[0] = red;
    m_offset[1] = green;
    m_offset[2] = blue;
    return ErrorValue();
}

ErrorValue NorvaLookFile::setCDLPower(double red, double green, double blue)
{
    m_power[0] = red;
    m_power[1] = green;
    m_power[2] = blue;
    return ErrorValue();
}

void NorvaLookFile::limitCdlSlope(double min, double max)
{
    clamp3(m_slope, min, max);
}

void NorvaLookFile::limitCdlOffset(double min, double max)
{
    clamp3(m_offset, min, max);
}

void NorvaLookFile::limitCdlPower(double min, double max)
{
    clamp3(m_power, min, max);
}

void NorvaLookFile::limitCdlPrinterLights(double min, double max)
{
    clamp3(m_printerLights, min, max);
}

void NorvaLookFile::limitAndInvertCdlPower(double min, double max)
{
    clamp3(m_power, min, max);
    // A 0 gets past the first clamp when min is 0 or negative; it has no reciprocal, so it takes
    // the upper bound.
    for (double& v : m_power)
        v = (v == 0.0) ? max : 1.0 / v;
    // The reciprocal can leave the range again: with min 0.5 and max 4, a power of 4 becomes 0.25
    // and is raised to 0.5.
    clamp3(m_power, min, max);
}

ErrorValue NorvaLookFile::setLookZrLut(ZRlut<unsigned short>& lut)
{
    // Rows are the table's depth and columns its channels. The counts are set before the copy, so
    // they change even if copyAndAdjust reports an error.
    m_rows = static_cast<int>(lut.getDepth());
    m_cols = static_cast<int>(lut.getNoOfChan());
    return m_lut.copyAndAdjust(lut);
}

// The counts are filled in even when the result is null, so test the pointer before using them.
// The pointer leads into m_lut itself, and writing through it changes this look.
unsigned short* NorvaLookFile::getLookLut(int& rows, int& cols)
{
    rows = m_rows;
    cols = m_cols;
    return m_lut.empty() ? nullptr : m_lut.getValue(0);
}

ErrorValue NorvaLookFile::setLookLut(const unsigned short* values, int rows, int cols)
{
    // adjust takes channels first and depth second, the reverse of this method's rows and cols.
    ErrorValue error = m_lut.adjust(static_cast<unsigned long>(cols), static_cast<unsigned long>(rows));
    if (error.isError())
        return error;
    // The product is formed in long long because two large int counts, such as 70000 by 70000,
    // would overflow int.
    const long long count = static_cast<long long>(rows) * cols;
    if (count != 0)
    {
        m_rows = rows;
        m_cols = cols;
        // With null values the table gets its new size but is not filled here.
        if (values && !m_lut.empty() && m_lut.getValue(0))
            std::memcpy(m_lut.getValue(0), values, static_cast<std::size_t>(count) * sizeof(unsigned short));
    }
    return ErrorValue();
}

std::string NorvaLookFile::createXmlStringFromData()
{
    CLocaleScope cLocale;
    std::string out;
    // The counts can disagree with the table, for example after setLookLut with a zero count,
    // which adjusts the table but keeps the old counts. The table is written when it covers the
    // counts; otherwise the element is left out.
    const bool table = m_rows > 0 && m_cols > 0 && !m_lut.empty() && m_lut.getValue(0) &&
                       static_cast<unsigned long>(m_rows) <= m_lut.getDepth() &&
                       static_cast<unsigned long>(m_cols) <= m_lut.getNoOfChan();
    // Eight bytes per entry are enough: a tab, up to five digits for 65535 and a newline make
    // seven.
    out.reserve(640 + (table ? static_cast<std::size_t>(m_rows) * m_cols * 8 : 0));
    char buffer[512];
    out += "<!-- KIVO Digital Camera Look File -->\n";
    out += "<!-- This XML format is used to import color settings into the camera(\"look file\")-->\n";
    out += "<tolvex version=\"1.0\" camera=\"norva\">\n";
    out += "\t<Saturation>\n";
    std::snprintf(buffer, sizeof(buffer), "\t\t%6f\n", m_saturation);
    out += buffer;
    out += "\t</Saturation>\n";
    out += "\t<PrinterLight>\n";
    out += "\t\t";
    appendTriple(out, m_printerLights);
    out += "\n";
    out += "\t</PrinterLight>\n";
    out += "\t<SOPNode>\n";
    out += "\t\t<Slope>";
    appendTriple(out, m_slope);
    out += "</Slope>\n";
    out += "\t\t<Offset>";
    appendTriple(out, m_offset);
    out += "</Offset>\n";
    out += "\t\t<Power>";
    appendTriple(out, m_power);
    out += "</Power>\n";
    out += "\t</SOPNode>\n";
    if (table)
    {
        std::snprintf(buffer, sizeof(buffer), "\t<ToneMapLut rows=\"%d\" cols=\"%d\">\n", m_rows, m_cols);
        out += buffer;
        // Entries go out row by row, one per line; with 3 columns the first three lines are row 0.
        for (int r = 0; r < m_rows; ++r)
        {
            for (int c = 0; c < m_cols; ++c)
            {
                std::snprintf(buffer, sizeof(buffer), "\t%d\n", static_cast<int>(m_lut.getValue(c, r)));
                out += buffer;
            }
        }
        out += "\t</ToneMapLut>\n";
    }
    out += "</tolvex>\n";
    return out;
}

std::string NorvaLookFile::exportXMLData()
{
    return createXmlStringFromData();
}

ErrorValue NorvaLookFile::exportXMLFile(const std::string& path)
{
    // Written beside the target and renamed over it when complete, so a failed write never leaves
    // a truncated look file and keeps the old one.
    static unsigned counter = 0;
    // The temporary file lies in the target's directory, because rename cannot cross file systems.
    // Process id and counter keep names apart between processes and between calls.
    const std::string temp = path + ".tmp." + std::to_string(::getpid()) + "." + std::to_string(++counter);
    // O_EXCL makes the open fail if the name exists, so another file is never overwritten.
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0)
        return ErrorValue("Error writing XML: error opening file.");
    FILE* file = ::fdopen(fd, "w");
    if (!file)
    {
        ::close(fd);
        ::unlink(temp.c_str());
        return ErrorValue("Error writing XML: error opening file.");
    }
    const std::string text = createXmlStringFromData();
    std::fputs(text.c_str(), file);
    bool failed = std::ferror(file) != 0;
    // fflush must come before fsync, which sees just the data stdio has already passed to the
    // kernel. Each call stands left of the "|| failed" so that it runs even after an earlier
    // failure; fclose in particular must run to release the file.
    failed = (std::fflush(file) != 0) || failed;
    failed = (::fsync(::fileno(file)) != 0) || failed;
    failed = (std::fclose(file) != 0) || failed;
    // The rename waits until the data is flushed, synced and closed without error; until then the
    // target keeps its old content.
    if (!failed && std::rename(temp.c_str(), path.c_str()) != 0)
        failed = true;
    if (failed)
    {
        ::unlink(temp.c_str());
        return ErrorValue("Error writing XML: error writing to file.");
    }
    return ErrorValue();
}

void NorvaLookFile::printXML()
{
    // The generated text is parsed again so that TinyXML does the printing. If it does not parse,
    // the error and the raw text go to standard output instead.
    const std::string text = createXmlStringFromData();
    TiXmlDocument doc;
    XmlInput::parse(doc, text);
    if (doc.Error())
    {
        ErrorValue error("Malformed XML in printXML: %s At line %d, col %d", doc.ErrorDesc(), doc.ErrorRow(),
                         doc.ErrorCol());
        std::printf("Error displaying XML: %s\n", error.getMsg().c_str());
        std::printf("%s\n", text.c_str());
        return;
    }
    doc.Print();
}

ErrorValue NorvaLookFile::loadXMLFile(const std::string& path)
{
    TiXmlDocument doc;
    if (!XmlInput::loadFile(doc, path))
    {
        // The user must learn which file failed and where the parser stopped.
        if (doc.ErrorRow() > 0)
            return ErrorValue("Error reading XML file '%s': %s at line %d, column %d", path.c_str(), doc.ErrorDesc(),
                              doc.ErrorRow(), doc.ErrorCol());
        return ErrorValue("Error reading XML file '%s': %s", path.c_str(), doc.ErrorDesc());
    }
    ErrorValue error;
    TiXmlElement* look = lookElementOf(doc, LookElement, error, false);
    if (!look)
        return error;
    // look points into doc, so it must be evaluated before doc goes out of scope.
    return evaluateXML(look);
}

ErrorValue NorvaLookFile::setXML(const std::string& xml)
{
    TiXmlDocument doc;
    TiXmlElement* look = nullptr;
    ErrorValue error = prepareXmlRoot(xml, doc, look, LookElement);
    if (error.isError())
        return error;
    return evaluateXML(look);
}

// On success element points into the caller's doc, which must outlive its use. On failure element
// is null and the returned error tells why.
ErrorValue NorvaLookFile::prepareXmlRoot(const std::string& xml, TiXmlDocument& doc, TiXmlElement*& element,
                                         const std::string& name)
{
    element = nullptr;
    XmlInput::parse(doc, xml);
    if (doc.Error())
        return ErrorValue("Malformed XML in prepareXmlRoot: %s At line %d, col %d", doc.ErrorDesc(), doc.ErrorRow(),
                          doc.ErrorCol());
    ErrorValue error;
    element = lookElementOf(doc, name, error, true);
    return error;
}

// Every part is optional, and a missing one keeps its present value. Parts are handled in the
// order table, saturation, printer lights, SOPNode, whatever their order in the file, and the
// first error ends the run with the earlier parts already stored.
ErrorValue NorvaLookFile::evaluateXML(TiXmlElement* look)
{
    if (!look)
        return ErrorValue("Malformed XML: No <tolvex> element found");
    std::string text;

    if (TiXmlElement* table = look->FirstChildElement("ToneMapLut"))
    {
        int rows = m_rows;
        int cols = m_cols;
        ErrorValue error = readIntAttribute(table, "rows", rows);
        if (error.isError())
            return error;
        error = readIntAttribute(table, "cols", cols);
        if (error.isError())
            return error;
        // The counts are stored before the values are read, so after an error below they may
        // announce more than m_lut holds; createXmlStringFromData checks for that.
        m_rows = rows;
        m_cols = cols;
        error = joinContent(table, text);
        if (error.isError())
            return error;
        // The counts come from the file: storage is never taken for more values than the text
        // holds. A larger declaration is read as far as the values go, into a table just large
        // enough to reach the reader's failure, so the reader reports it as for the full table;
        // that partial table is then dropped.
        const unsigned long long held = countDigitRuns(text);
        // Both counts are known to be positive before the casts, and the product of two int values
        // fits in unsigned long long.
        if (rows > 0 && cols > 0 &&
            static_cast<unsigned long long>(rows) * static_cast<unsigned long long>(cols) > held)
        {
            const unsigned long long channels =
                static_cast<unsigned long long>(cols) <= held + 1 ? static_cast<unsigned long long>(cols) : held + 1;
            // The reduced table has at least one entry more than the text has values. With 4 rows,
            // 3 columns and 5 values, 12 exceeds 5, channels is 3 and depth is min(4, 5 / 3 + 1) =
            // 2, giving 6 entries. With 1000 columns channels becomes 6 and depth 1.
            const unsigned long long depth = std::min(static_cast<unsigned long long>(rows), held / channels + 1);
            error = m_lut.adjust(static_cast<unsigned long>(channels), static_cast<unsigned long>(depth));
            if (error.isError())
                return error;
            error = m_lut.readLutFromString(text, false, false);
            m_lut.adjust(static_cast<unsigned long>(channels), 0);
            if (error.isError())
                return error;
            // Keeps the mismatch an error even if the reader accepted the text.
            return ErrorValue("Could not read ToneMapLut element in Look XML: %d x %d values announced.", rows, cols);
        }
        error = m_lut.adjust(static_cast<unsigned long>(cols), static_cast<unsigned long>(rows));
        if (error.isError())
            return error;
        error = m_lut.readLutFromString(text, false, false);
        if (error.isError())
            return error;
    }

    if (TiXmlElement* saturation = look->FirstChildElement("Saturation"))
    {
        ErrorValue error = joinContent(saturation, text);
        if (error.isError())
            return error;
        error = readNumbers(text, &m_saturation, 1,
                            {"unexpected end of stream while trying to read value for saturation",
                             "invalid value for saturation", false});
        if (error.isError())
            return error;
    }

    if (TiXmlElement* lights = look->FirstChildElement("PrinterLight"))
    {
        ErrorValue error = joinContent(lights, text);
        if (error.isError())
            return error;
        // The end-of-text message is empty because the indexed form builds its own.
        error = readNumbers(text, m_printerLights, 3, {"", "invalid value for printer lights", true});
        if (error.isError())
            return error;
    }

    if (TiXmlElement* sop = look->FirstChildElement("SOPNode"))
    {
        struct SopValues
        {
            const char* name;
            double* values;
            NumberMessages messages;
        };
        // Each entry points straight at the member array it fills, so a failure in Offset leaves a
        // slope read just before it in place.
        const SopValues values[] = {
            {"Slope",
             m_slope,
             {"unexpected end of stream while trying to read value for slope", "invalid value for slope", false}},
            {"Offset",
             m_offset,
             {"unexpected end of stream while trying to read value for offset", "invalid value for offset", false}},
            {"Power",
             m_power,
             {"unexpected end of stream while trying to read value for power", "invalid value for power", false}},
        };
        for (const SopValues& part : values)
        {
            TiXmlElement* element = sop->FirstChildElement(part.name);
            if (!element)
                continue;
            ErrorValue error = joinContent(element, text);
            if (error.isError())
                return error;
            error = readNumbers(text, part.values, 3, part.messages);
            if (error.isError())
                return error;
        }
    }
    return ErrorValue();
}

// Looks at the direct children first and descends afterwards, so a direct child wins over a deeper
// match that comes earlier in the document. The start node itself is not compared.
TiXmlElement* NorvaLookFile::findNode(TiXmlNode* node, const char* name)
{
    if (!node || !name)
        return nullptr;
    if (TiXmlNode* child = node->FirstChild(name))
        return child->ToElement();
    for (TiXmlNode* child = node->FirstChild(); child; child = child->NextSibling())
    {
        if (TiXmlElement* found = findNode(child, name))
            return found;
    }
    return nullptr;
}
