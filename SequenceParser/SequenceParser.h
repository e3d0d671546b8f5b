#ifndef SEQUENCEPARSER_SEQUENCEPARSER_H
#define SEQUENCEPARSER_SEQUENCEPARSER_H

#include <string>
#include <vector>

#include "foundation/ErrorValue.h"

// Placeholder notation of image sequences ('#'/'@' runs with optional frame ranges, e.g.
// clip_1-10,20-30####.dpx), its printf form, and the variables of output path and file-name
// templates. Errors of isSimpleName, parse, getImageNumber and replaceWithPlaceHolders are
// thrown as ErrorValue.
class SequenceParser
{
public:
    static bool isSimpleName(const std::string& name, std::string& placeholders, size_t& start, size_t& end);
    static std::vector<std::string> tokenize(const std::string& name, size_t& start);
    static std::string parse(const std::string& name, int counter, bool skipWidthTest = false);
    static int getImageNumber(const std::string& name, int counter);
    static int getNumberImagesInSequence(const std::string& name);
    static std::string getPrintfNotation(const std::string& name);
    static std::string replaceWithPlaceHolders(const std::string& pattern, bool withRange);

    static std::string decodePath(const std::string& pathTemplate, int width, int height, const std::string& globalDir,
                                  const std::string& reel, const std::string& scene, const std::string& take,
                                  const std::string& inputPath, const std::string& format);
    static std::string decodeFileName(const std::string& fileNameTemplate, const std::string& inputFile,
                                      const std::string& timeCode);
    static std::vector<std::string> getPathVariables();
    static std::vector<std::string> getFileNameVariables();
    static ErrorValue parseFileNameToReelSceneTake(const std::string& fileName, std::string& reel, std::string& scene,
                                                   std::string& take);

    // A value from a header or file name made fit to stand inside one path component.
    static std::string sanitizeTemplateValue(const std::string& value);
};

// Pieces of text between the delimiters, last piece first.
std::vector<std::string> splitUp(const std::string& text, const std::string& delimiters);

#endif
