#include "gui/engine/ZrOutputSection.h"

#include <tinyxml.h>

namespace Zr
{
const char* const ZrOutputSection::OutputElement = "output";
const char* const ZrOutputSection::GlobalDirElement = "globaldir";
const char* const ZrOutputSection::TargetElement = "target";
const char* const ZrOutputSection::PortElement = "port";
const char* const ZrOutputSection::DirElement = "dir";
const char* const ZrOutputSection::FileNameElement = "filename";
const char* const ZrOutputSection::StartFrameElement = "startframe";
const char* const ZrOutputSection::FormatElement = "format";
const char* const ZrOutputSection::TextFormat = "text";

namespace
{
struct Format
{
    const char* name;
    const char* variable;
};

const Format formats[] = {
    {"DPX 10bit", "dpx_10bit"}, {"TIFF 16bit", "tiff_16bit"}, {"Cineon 10bit", "cineon"}, {"JPEG", "jpeg"}};
} // namespace

QStringList ZrOutputSection::formatNames()
{
    QStringList names;
    for (const Format& f : formats)
        names << QString::fromLatin1(f.name);
    return names;
}

QString ZrOutputSection::formatVariable(const QString& formatName)
{
    for (const Format& f : formats)
        if (formatName == QLatin1String(f.name))
            return QString::fromLatin1(f.variable);
    return QString();
}

bool ZrOutputSection::isImageFormat(const QString& formatName)
{
    return !formatVariable(formatName).isEmpty();
}

bool ZrOutputSection::isImagePortType(const std::string& type)
{
    return type == "Image" || type == "Texture";
}

QString ZrOutputSection::encodePathVariables(const QString& directory, const QString& globalDirectory)
{
    if (globalDirectory.isEmpty() || !directory.startsWith(globalDirectory, Qt::CaseSensitive))
        return directory;
    return QStringLiteral("$globaldir") + directory.mid(globalDirectory.size());
}

QString ZrOutputSection::alignDigits(const QString& fileName, int& digits)
{
    QString text = fileName.trimmed();
    if (text.isEmpty())
        return text;
    digits = qMax(1, static_cast<int>(text.count(QLatin1Char('#'))));
    text.remove(QLatin1Char('#'));
    return text + QString(digits, QLatin1Char('#'));
}

QString ZrOutputSection::changeDigits(const QString& fileName, int digits)
{
    QString text = fileName.trimmed();
    text.remove(QLatin1Char('#'));
    return text + QString(qBound(1, digits, 99), QLatin1Char('#'));
}

bool ZrOutputSection::isValidFileName(const QString& fileName)
{
    return !fileName.contains(QLatin1Char('/')) && !fileName.contains(QLatin1Char('\\'));
}

TiXmlElement* ZrOutputSection::findOutput(TiXmlNode* document)
{
    if (!document)
        return nullptr;
    TiXmlElement* root = document->ToDocument() ? document->ToDocument()->RootElement() : document->ToElement();
    return root ? root->FirstChildElement(OutputElement) : nullptr;
}

std::string ZrOutputSection::elementText(const TiXmlElement* element)
{
    if (!element)
        return std::string();
    const TiXmlNode* first = element->FirstChild();
    if (!first || !first->ToText())
        return std::string();
    return first->ValueStr();
}

std::string ZrOutputSection::childText(const TiXmlElement* parent, const char* name)
{
    return parent ? elementText(parent->FirstChildElement(name)) : std::string();
}

bool ZrOutputSection::hasChildText(const TiXmlElement* parent, const char* name)
{
    if (!parent)
        return false;
    const TiXmlElement* child = parent->FirstChildElement(name);
    return child && child->FirstChild() && child->FirstChild()->ToText();
}

void ZrOutputSection::setElementText(TiXmlElement* element, const std::string& text)
{
    if (!element)
        return;
    if (TiXmlNode* first = element->FirstChild())
    {
        first->SetValue(text);
        return;
    }
    TiXmlText value(text);
    element->InsertEndChild(value);
}

TiXmlElement* ZrOutputSection::childElement(TiXmlElement* parent, const char* name)
{
    if (!parent)
        return nullptr;
    if (TiXmlElement* child = parent->FirstChildElement(name))
        return child;
    TiXmlElement element(name);
    TiXmlNode* added = parent->InsertEndChild(element);
    return added ? added->ToElement() : nullptr;
}

std::string ZrOutputSection::attribute(const TiXmlElement* element, const char* name)
{
    const char* value = element ? element->Attribute(name) : nullptr;
    return value ? std::string(value) : std::string();
}
} // namespace Zr
