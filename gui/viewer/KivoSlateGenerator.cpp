/*
 * Writes job texts into the text elements of an SVG template and returns the result as a string or
 * file. The setters just store strings and lower m_upToDate when something changes; both output
 * methods call generate() while that flag is down. The values go into the loaded tree itself, so
 * the same template can be filled again without reloading. A template has to be loaded before
 * output is requested.
 */
#include "gui/viewer/KivoSlateGenerator.h"

#include "foundation/XmlInput.h"

#include <tinyxml.h>

#include <ctime>
#include <iomanip>
#include <locale>
#include <sstream>

KivoSlateGenerator::KivoSlateGenerator() : m_upToDate(false) {}

KivoSlateGenerator::~KivoSlateGenerator() = default;

ErrorValue KivoSlateGenerator::setSvgTemplateFile(std::string& fileName)
{
    return loadTemplate(&fileName, nullptr);
}

ErrorValue KivoSlateGenerator::setSvgTemplateData(std::string& svg)
{
    return loadTemplate(nullptr, &svg);
}

// One of the two pointers must be set; fileName wins. The old document is dropped before parsing,
// so a failed load does not bring the previous template back and callers must check the result.
ErrorValue KivoSlateGenerator::loadTemplate(const std::string* fileName, const std::string* data)
{
    m_document.reset(new TiXmlDocument());
    ErrorValue error;
    bool loaded;
    if (fileName)
        loaded = XmlInput::loadFile(*m_document, *fileName, XmlInput::Encoding::Unknown);
    else
        loaded = XmlInput::parse(*m_document, *data, XmlInput::Encoding::Unknown);
    if (!loaded || m_document->Error())
    {
        // Loading can fail without TinyXML recording an error, which leaves the general message
        // below.
        if (m_document->Error())
        {
            // A file that could not be opened has no meaningful row or column.
            if (m_document->ErrorId() == TiXmlBase::TIXML_ERROR_OPENING_FILE)
                error = ErrorValue("%s", m_document->ErrorDesc());
            else
                error = ErrorValue("Malformed XML: %s At line %d, col %d", m_document->ErrorDesc(),
                                   m_document->ErrorRow(), m_document->ErrorCol());
        }
        else
            error = ErrorValue("Unknown error opening file %s", fileName ? fileName->c_str() : "");
    }
    else if (!m_document->FirstChildElement("svg"))
    {
        // TinyXML compares whole tag names, so a root written as svg:svg also ends up here and is
        // named in the message.
        TiXmlElement* first = m_document->FirstChildElement();
        if (first)
            error = ErrorValue("missing <%s> root element (found <%s> instead)", "svg", first->Value());
        else
            error = ErrorValue("missing <%s> root element (found no root element)", "svg");
    }
    m_upToDate = false;
    return error.propagate("failed to read svg from string'");
}

void KivoSlateGenerator::setText(std::string& field, const std::string& text)
{
    // Setting the same text again keeps the finished output valid and avoids another fill.
    if (field == text)
        return;
    field = text;
    m_upToDate = false;
}

ErrorValue KivoSlateGenerator::setVersion(const std::string& text)
{
    setText(m_version, text);
    return ErrorValue();
}

ErrorValue KivoSlateGenerator::setOperator(const std::string& text)
{
    setText(m_operator, text);
    return ErrorValue();
}

ErrorValue KivoSlateGenerator::setNotes(const std::string& text)
{
    setText(m_notes, text);
    return ErrorValue();
}

// The six arguments are plain strings, so a swapped pair still compiles; note that machine comes
// before calibration.
ErrorValue KivoSlateGenerator::setJobInfo(const std::string& job, const std::string& geometry, const std::string& pitch,
                                          const std::string& processing, const std::string& machine,
                                          const std::string& calibration)
{
    setText(m_job, job);
    setText(m_geometry, geometry);
    setText(m_pitch, pitch);
    setText(m_processing, processing);
    setText(m_machine, machine);
    setText(m_calibration, calibration);
    return ErrorValue();
}

// Walks the tree below start depth first and appends matches in document order. The start node
// itself is not tested, result is not cleared, and repeated ids are all collected. A null start
// adds nothing.
ErrorValue KivoSlateGenerator::findNodesWithId(std::vector<TiXmlElement*>& result, const std::string& tag,
                                               const std::string& id, TiXmlNode* start)
{
    if (!start)
        return ErrorValue();
    for (TiXmlNode* child = start->FirstChild(); child; child = child->NextSibling())
    {
        TiXmlElement* element = child->ToElement();
        if (element)
        {
            // Attribute() returns null for an element without an id, and a std::string must not be
            // compared with null.
            const char* value = element->Attribute("id");
            if (element->ValueStr() == tag && value && id == value)
                result.push_back(element);
        }
        findNodesWithId(result, tag, id, child);
    }
    return ErrorValue();
}

// An id that the template lacks is skipped without an error, so templates may leave fields out.
ErrorValue KivoSlateGenerator::generate()
{
    if (!m_document)
        return ErrorValue("No SVG template loaded.");

    // Values go in as text-node contents, so TinyXML escapes them on output.
    auto fill = [this](const char* id, const std::string& value)
    {
        std::vector<TiXmlElement*> elements;
        findNodesWithId(elements, "text", id, m_document.get());
        for (TiXmlElement* element : elements)
        {
            // Just a leading text node is replaced: an empty element, or one that starts with a
            // tspan, stays as it is. An empty value keeps its node, so a later fill still finds
            // it.
            TiXmlNode* first = element->FirstChild();
            if (first && first->ToText())
                first->SetValue(value);
        }
    };
    fill("textVersion", m_version);
    fill("textOperator", m_operator);
    fill("textNotes", m_notes);
    fill("textJob", m_job);
    // The id is spelled this way in the lookup, and templates must match it exactly.
    fill("textGeometrie", m_geometry);
    fill("textPitch", m_pitch);
    fill("textProcessing", m_processing);
    fill("textCalibration", m_calibration);
    fill("textMachine", m_machine);

    // The time is UTC and is taken when the template is filled, so output reused while m_upToDate
    // holds keeps the earlier time.
    const std::time_t now = std::time(nullptr);
    std::tm utc;
    gmtime_r(&now, &utc);
    std::ostringstream stream;
    // The classic locale keeps AM and PM independent of the process's global locale; 15:15 becomes
    // 03:15 PM.
    stream.imbue(std::locale::classic());
    stream << std::put_time(&utc, "%m/%d/%y %I:%M %p");
    std::string time = stream.str().substr(0, 79);
    if (!time.empty())
        fill("textTime", time);

    m_upToDate = true;
    return ErrorValue();
}

ErrorValue KivoSlateGenerator::getGeneratedSvg(std::string& svg)
{
    if (!m_upToDate || !m_document)
    {
        // A missing document comes this way too, since generate() reports it; svg is then left
        // untouched.
        ErrorValue error = generate();
        if (error.isError())
            return error;
    }
    std::ostringstream stream;
    stream << *m_document;
    svg = stream.str();
    return ErrorValue();
}

ErrorValue KivoSlateGenerator::saveGeneratedSvg(std::string& fileName)
{
    if (!m_upToDate || !m_document)
    {
        ErrorValue error = generate();
        if (error.isError())
            return error;
    }
    if (!m_document->SaveFile(fileName.c_str()))
        return ErrorValue("Error writing svg to file %s", fileName.c_str());
    return ErrorValue();
}
