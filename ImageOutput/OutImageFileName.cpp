#include "ImageOutput/OutImageFileName.h"

#include <vector>

#include "SequenceParser/SequenceParser.h"

OutImageFileName::OutImageFileName() : m_width(0), m_height(0), m_decoded(false) {}

OutImageFileName::~OutImageFileName() {}

void OutImageFileName::setup(const std::string& pathTemplate, const std::string& globalDirectory)
{
    std::string path = pathTemplate;
    for (char& c : path)
        if (c == '\\')
            c = '/';
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos)
    {
        m_fileNameTemplate = path;
        m_directoryTemplate = ".";
    }
    else
    {
        m_directoryTemplate = path.substr(0, slash + 1);
        m_fileNameTemplate = path.substr(slash + 1);
    }
    m_globalDirectory = globalDirectory;
}

void OutImageFileName::decode(int width, int height, const std::string& reel, const std::string& scene,
                              const std::string& take, const std::string& inputFile, const std::string& timeCode,
                              const std::string& format)
{
    // The first call always expands, also with the initial values.
    if (m_decoded && width == m_width && height == m_height && reel == m_reel && scene == m_scene && take == m_take &&
        inputFile == m_inputFile && timeCode == m_timeCode && format == m_format)
        return;
    m_decoded = true;
    m_width = width;
    m_height = height;
    m_reel = reel;
    m_scene = scene;
    m_take = take;
    m_inputFile = inputFile;
    m_timeCode = timeCode;
    m_format = format;

    m_directory = SequenceParser::decodePath(m_directoryTemplate, width, height, m_globalDirectory, reel, scene, take,
                                             inputFile, format);
    if (m_directory.empty() || m_directory.back() != '/')
        m_directory += '/';
    m_fileName = SequenceParser::decodeFileName(m_fileNameTemplate, inputFile, timeCode);
}

namespace
{
struct PathParts
{
    bool absolute = false;
    std::vector<std::string> parts;
};

// Lexical form: "." dropped, ".." takes back the part before it where there is one.
PathParts normalise(const std::string& path)
{
    PathParts out;
    out.absolute = !path.empty() && path[0] == '/';
    size_t begin = 0;
    while (begin <= path.size())
    {
        size_t end = path.find('/', begin);
        if (end == std::string::npos)
            end = path.size();
        const std::string part = path.substr(begin, end - begin);
        if (part == "..")
        {
            if (!out.parts.empty() && out.parts.back() != "..")
                out.parts.pop_back();
            else if (!out.absolute)
                out.parts.push_back(part);
        }
        else if (!part.empty() && part != ".")
            out.parts.push_back(part);
        begin = end + 1;
    }
    return out;
}
} // namespace

std::string OutImageFileName::getRootDirectory() const
{
    std::string fixed = m_directoryTemplate;
    const std::string globalDir = "$globaldir";
    const size_t global = fixed.find(globalDir);
    size_t searchFrom = 0;
    if (global != std::string::npos)
    {
        fixed.replace(global, globalDir.size(), m_globalDirectory);
        searchFrom = global + m_globalDirectory.size();
    }
    const size_t variable = fixed.find('$', searchFrom);
    if (variable == std::string::npos)
        return fixed;
    const size_t slash = fixed.rfind('/', variable);
    return slash == std::string::npos ? std::string() : fixed.substr(0, slash + 1);
}

ErrorValue OutImageFileName::checkExpansion() const
{
    const std::string root = getRootDirectory();
    const PathParts rootParts = normalise(root);
    const PathParts dirParts = normalise(m_directory);

    bool inside = true;
    if (root.empty())
    {
        // The template begins with a variable: the expansion may name any place but may not climb.
        for (const std::string& part : dirParts.parts)
            inside = inside && part != "..";
    }
    else
    {
        inside = rootParts.absolute == dirParts.absolute && dirParts.parts.size() >= rootParts.parts.size();
        for (size_t i = 0; inside && i < rootParts.parts.size(); ++i)
            inside = dirParts.parts[i] == rootParts.parts[i];
        for (size_t i = rootParts.parts.size(); inside && i < dirParts.parts.size(); ++i)
            inside = dirParts.parts[i] != "..";
    }
    if (!inside)
        return ErrorValue("The output directory '%s' expanded from '%s' lies outside the output root '%s'.",
                          m_directory.c_str(), m_directoryTemplate.c_str(), root.c_str());
    if (m_fileName.empty() || m_fileName.find('/') != std::string::npos || m_fileName == "." || m_fileName == "..")
        return ErrorValue("The output file name '%s' expanded from '%s' does not name a file in the output directory.",
                          m_fileName.c_str(), m_fileNameTemplate.c_str());
    return ErrorValue();
}
