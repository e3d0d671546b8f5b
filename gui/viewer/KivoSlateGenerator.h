/*
 * Keeps one parsed SVG template together with the texts meant for it, and delivers the filled SVG
 * on request. Texts can be set before or after the template, because they are stored here and
 * applied when output is produced.
 */
#ifndef GUI_VIEWER_KIVOSLATEGENERATOR_H
#define GUI_VIEWER_KIVOSLATEGENERATOR_H

#include "foundation/ErrorValue.h"

#include <memory>
#include <string>
#include <vector>

class TiXmlDocument;
class TiXmlElement;
class TiXmlNode;

// Fills the text elements of an SVG slate template with the job's data.
class KivoSlateGenerator
{
public:
    KivoSlateGenerator();
    // Defined in the .cpp file, where TiXmlDocument is complete; the unique_ptr cannot delete a
    // type that is just declared.
    ~KivoSlateGenerator();
    KivoSlateGenerator(const KivoSlateGenerator&) = delete;
    KivoSlateGenerator& operator=(const KivoSlateGenerator&) = delete;

    ErrorValue setSvgTemplateFile(std::string& fileName);
    ErrorValue setSvgTemplateData(std::string& svg);
    ErrorValue setVersion(const std::string& text);
    ErrorValue setOperator(const std::string& text);
    ErrorValue setNotes(const std::string& text);
    ErrorValue setJobInfo(const std::string& job, const std::string& geometry, const std::string& pitch,
                          const std::string& processing, const std::string& machine, const std::string& calibration);
    ErrorValue getGeneratedSvg(std::string& svg);
    ErrorValue saveGeneratedSvg(std::string& fileName);
    // The pointers added to result belong to the searched tree and dangle once that tree is
    // replaced.
    ErrorValue findNodesWithId(std::vector<TiXmlElement*>& result, const std::string& tag, const std::string& id,
                               TiXmlNode* start);

    bool upToDate() const { return m_upToDate; }

private:
    ErrorValue loadTemplate(const std::string* fileName, const std::string* data);
    ErrorValue generate();
    void setText(std::string& field, const std::string& text);

    std::unique_ptr<TiXmlDocument> m_document;
    std::string m_version;
    std::string m_operator;
    std::string m_notes;
    std::string m_job;
    std::string m_geometry;
    std::string m_pitch;
    std::string m_processing;
    std::string m_calibration;
    std::string m_machine;
    // True while m_document holds the current texts; a changed text or a template load clears it.
    bool m_upToDate;
};

#endif
