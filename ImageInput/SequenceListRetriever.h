#ifndef IMAGEINPUT_SEQUENCELISTRETRIEVER_H
#define IMAGEINPUT_SEQUENCELISTRETRIEVER_H

#include <set>
#include <string>
#include <vector>

#include "ImageInput/natural_sort.h"
#include "SequenceParser/ImageBrowserOutput.h"
#include "foundation/ErrorValue.h"

namespace Kivo
{
// Finds numbered image sequences in a directory tree.
class SequenceListRetriever
{
public:
    typedef std::set<std::string, natural_sort<>> FileSet;

    // Scans the tree below directory; valid sequences are appended to result. An empty
    // extension filter takes every known image extension.
    static ErrorValue addToSequenceList(const std::string& directory, std::vector<ImageBrowserOutput>& result,
                                        const std::string& extension);
    static bool isKnownImageType(const std::string& extension);
    static bool isNumberOnly(const std::string& path);
    static void getPathStemExt(const std::string& path, std::string& parent, std::string& stem, std::string& number,
                               std::string& extension);
    static void getSequences(std::vector<std::vector<std::string>>& runs, const FileSet& files);
    static ImageBrowserOutput getImageBrowserOutput(const std::vector<std::string>& run);

private:
    static ErrorValue scan(const std::string& directory, std::vector<ImageBrowserOutput>& result,
                           const std::string& extension, std::set<std::string>& visited);
};
} // namespace Kivo

#endif
