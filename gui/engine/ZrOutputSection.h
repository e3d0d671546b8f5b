#ifndef GUI_ENGINE_ZROUTPUTSECTION_H
#define GUI_ENGINE_ZROUTPUTSECTION_H

#include <QString>
#include <QStringList>

#include <string>

class TiXmlElement;
class TiXmlNode;

namespace Zr
{
// The <output> section of the processing XML: element names, the four image formats, the
// normal forms in which directories and file names are stored, and the value access that
// every reader and writer of the section shares.
class ZrOutputSection
{
public:
    static const char* const OutputElement;     // "output"
    static const char* const GlobalDirElement;  // "globaldir"
    static const char* const TargetElement;     // "target"
    static const char* const PortElement;       // "port"
    static const char* const DirElement;        // "dir"
    static const char* const FileNameElement;   // "filename"
    static const char* const StartFrameElement; // "startframe"
    static const char* const FormatElement;     // "format"
    // The format text of ports that are no image ports.
    static const char* const TextFormat; // "text"
    // "startframe" value that takes the file numbers from the source.
    static const int AsSource = -1;

    // "DPX 10bit", "TIFF 16bit", "Cineon 10bit", "JPEG", in the order editors offer them.
    static QStringList formatNames();
    // The "$format" value of a format name ("dpx_10bit", ...); empty for any other text.
    static QString formatVariable(const QString& formatName);
    // Exactly one of the four names, compared case-sensitively.
    static bool isImageFormat(const QString& formatName);
    // Port types "Image" and "Texture" get output sequences.
    static bool isImagePortType(const std::string& type);

    // A directory inside the global directory in the form "$globaldir..." (textual prefix match).
    static QString encodePathVariables(const QString& directory, const QString& globalDirectory);
    // Trimmed name with all '#' gathered at the end, at least one; an empty name stays empty and
    // leaves digits unchanged, otherwise digits becomes the number of '#'.
    static QString alignDigits(const QString& fileName, int& digits);
    // Trimmed name without '#', then digits '#' (1 to 99).
    static QString changeDigits(const QString& fileName, int digits);
    // A file name must not hold '/' or '\'.
    static bool isValidFileName(const QString& fileName);

    // The <output> child of the document's root element, or null.
    static TiXmlElement* findOutput(TiXmlNode* document);
    // The text of an element's first child node; empty without one.
    static std::string elementText(const TiXmlElement* element);
    // The text of the first child element of that name; empty when missing.
    static std::string childText(const TiXmlElement* parent, const char* name);
    // True when the child exists and its first child node is a text.
    static bool hasChildText(const TiXmlElement* parent, const char* name);
    // Replaces the text of the first child node or appends a text node.
    static void setElementText(TiXmlElement* element, const std::string& text);
    // The first child element of that name, appended when missing.
    static TiXmlElement* childElement(TiXmlElement* parent, const char* name);
    // An attribute's value, empty when missing.
    static std::string attribute(const TiXmlElement* element, const char* name);
};
} // namespace Zr

#endif
