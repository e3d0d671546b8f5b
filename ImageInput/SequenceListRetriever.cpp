/*
 * Turns the contents of a directory tree into a list of numbered image sequences. The walk gathers
 * the wanted files of one directory in a naturally sorted set, splits them into runs of
 * consecutive frame numbers and converts each run into an output with name pattern, first frame,
 * last frame and increment. The splitting relies on that ascending order, and on getPathStemExt
 * cutting each path the same way at each stage. Runs that cannot be described by one pattern are
 * logged and left out of the result, while file system exceptions come back as an error value.
 */
#include "ImageInput/SequenceListRetriever.h"

#include <boost/algorithm/string/predicate.hpp>
#include <boost/filesystem.hpp>

#include <cstdlib>
#include <exception>

#include "foundation/KivoLog.h"

namespace fs = boost::filesystem;

namespace Kivo
{
namespace
{
// Entries carry the leading dot because they are compared with what path::extension() returns.
// Case is ignored in the comparison, so ".DPX" matches ".dpx".
const char* const kKnownExtensions[] = {".kvo",  ".cin", ".dpx", ".hvd", ".jpeg", ".jpg", ".pic",
                                        ".pict", ".raw", ".rgb", ".sgi", ".tga",  ".tif", ".tiff"};

// An empty string passes, since no character fails the test. Callers for whom that matters check
// for emptiness themselves, as the loop in getPathStemExt does.
bool allDigits(const std::string& s)
{
    for (char c : s)
        if (c < '0' || c > '9')
            return false;
    return true;
}

// The filter must include the dot: ".dpx" takes "a.DPX", but "dpx" matches nothing, because the
// extension is compared as a whole.
bool wanted(const fs::path& p, const std::string& filter)
{
    const std::string ext = p.extension().string();
    if (filter.empty())
        return SequenceListRetriever::isKnownImageType(ext);
    return boost::algorithm::iequals(ext, filter);
}

// Stands for a rejected run. The caller still receives an object, and scan drops it by asking
// isValid().
ImageBrowserOutput invalid()
{
    ImageBrowserOutput out;
    out.reset();
    return out;
}
} // namespace

bool SequenceListRetriever::isKnownImageType(const std::string& extension)
{
    if (extension.empty())
        return false;
    for (const char* known : kKnownExtensions)
        if (boost::algorithm::iequals(extension, known))
            return true;
    return false;
}

bool SequenceListRetriever::isNumberOnly(const std::string& path)
{
    return allDigits(path);
}

// Splits "/a/shot_0012.dpx" into parent "/a", stem "shot_", number "0012" and extension ".dpx".
// The separator stays in the stem, and the number keeps its leading zeros because its length later
// gives the digit count of the pattern.
void SequenceListRetriever::getPathStemExt(const std::string& path, std::string& parent, std::string& stem,
                                           std::string& number, std::string& extension)
{
    const fs::path p(path);
    parent = p.parent_path().string();
    stem = p.stem().string();
    extension = p.extension().string();
    const size_t split = stem.find_last_of("_.");
    // Without a separator the whole stem is taken as the number: "0012.dpx" gives "0012", but
    // "shot0012.dpx" gives "shot0012", which getImageBrowserOutput rejects for its letters.
    if (split == std::string::npos)
    {
        number = stem;
        stem.clear();
        return;
    }
    number = stem.substr(split + 1);
    // Drops leading characters until only the trailing digits remain: "v12" becomes "12" and the
    // "v" goes back to the stem, giving "shot_v" for "shot_v12". With no trailing digits the
    // number ends up empty and the stem stays whole.
    while (!number.empty() && !allDigits(number))
        number.erase(0, 1);
    stem.erase(stem.size() - number.size());
}

// Compares each file only with the one before it, so the files must arrive in ascending order.
// Frames 1, 2, 4 give the runs {1, 2} and {4}. Parents are not compared here, and neither are
// digit counts: 9 followed by 10 continues a run, which getImageBrowserOutput then turns down for
// its different number lengths.
void SequenceListRetriever::getSequences(std::vector<std::vector<std::string>>& runs, const FileSet& files)
{
    runs.clear();
    if (files.empty())
        return;
    std::string parent, stem, number, ext;
    std::string curStem, curExt, prevNumber;
    for (const std::string& file : files)
    {
        getPathStemExt(file, parent, stem, number, ext);
        // Frame numbers are compared in full: 65535 followed by 65536 is one run.
        const bool follows = !runs.empty() && stem == curStem && ext == curExt &&
                             static_cast<long long>(atoi(number.c_str())) - atoi(prevNumber.c_str()) == 1;
        if (follows)
            runs.back().push_back(file);
        else
        {
            runs.push_back(std::vector<std::string>{file});
            curStem = stem;
            curExt = ext;
        }
        // Updated for each file, whereas stem and extension change only when a run starts, since
        // within a run they are equal anyway.
        prevNumber = number;
    }
    for (size_t i = 0; i < runs.size(); ++i)
        Kivo::logMsg("Retrieved sequence %d/%d\n[%s --> %s]\n(%d images)", static_cast<int>(i + 1),
                     static_cast<int>(runs.size()), runs[i].front().c_str(), runs[i].back().c_str(),
                     static_cast<int>(runs[i].size()));
}

// Looks only at the first and last file of a run and trusts getSequences for those between. A
// single file becomes a sequence whose first and last frame are the same.
ImageBrowserOutput SequenceListRetriever::getImageBrowserOutput(const std::vector<std::string>& run)
{
    ImageBrowserOutput out;
    std::string parent, stem, number, ext;
    if (run.size() == 1)
    {
        getPathStemExt(run[0], parent, stem, number, ext);
        if (!allDigits(number))
        {
            Kivo::logErr("getImageBrowserOutput(): non digit character within firstnumber string '%s'", number.c_str());
            out = invalid();
        }
        else
        {
            out.setSequenceName(
                SequenceName(parent.c_str(), stem.c_str(), static_cast<int>(number.size()), ext.c_str()));
            out.setFirstFrame(atoi(number.c_str()));
            out.setLastFrame(atoi(number.c_str()));
            out.setIncrement(1);
        }
    }
    else if (run.empty())
    {
        Kivo::logErr("Neeed at least 2 files in a sequence, got %d", 0);
        out = invalid();
    }
    else
    {
        std::string lastParent, lastStem, lastNumber, lastExt;
        getPathStemExt(run.front(), parent, stem, number, ext);
        getPathStemExt(run.back(), lastParent, lastStem, lastNumber, lastExt);
        size_t badDigit = std::string::npos;
        // Records the first position where either number has a non-digit, within their common
        // length. The check for unequal lengths comes earlier in the chain below, so once badDigit
        // is tested the whole of both numbers has been covered.
        for (size_t i = 0; i < number.size() && i < lastNumber.size() && badDigit == std::string::npos; ++i)
            if (number[i] < '0' || number[i] > '9' || lastNumber[i] < '0' || lastNumber[i] > '9')
                badDigit = i;
        if (parent != lastParent)
        {
            Kivo::logErr("getImageBrowserOutput(): inconsistent input vector: first parent path '%s' != last parent "
                         "path '%s'",
                         parent.c_str(), lastParent.c_str());
            out = invalid();
        }
        else if (stem != lastStem)
        {
            Kivo::logErr("getImageBrowserOutput(): inconsistent input vector: stem '%s' != '%s'", stem.c_str(),
                         lastStem.c_str());
            out = invalid();
        }
        else if (ext != lastExt || ext.empty())
        {
            Kivo::logErr("getImageBrowserOutput(): inconsistent input vector: extension '%s' != '%s'", ext.c_str(),
                         lastExt.c_str());
            out = invalid();
        }
        else if (number.size() != lastNumber.size())
        {
            Kivo::logErr("getImageBrowserOutput(): different sizes for first number '%s' and last number '%s'",
                         number.c_str(), lastNumber.c_str());
            out = invalid();
        }
        else if (badDigit != std::string::npos)
        {
            Kivo::logErr("getImageBrowserOutput(): non digit character @ position %d in '%s' or '%s'",
                         static_cast<int>(badDigit), number.c_str(), lastNumber.c_str());
            out = invalid();
        }
        else if (atoi(lastNumber.c_str()) < atoi(number.c_str()))
        {
            Kivo::logErr("getImageBrowserOutput(): last frame %d before first frame %d", atoi(lastNumber.c_str()),
                         atoi(number.c_str()));
            out = invalid();
        }
        else
        {
            out.setSequenceName(
                SequenceName(parent.c_str(), stem.c_str(), static_cast<int>(number.size()), ext.c_str()));
            out.setFirstFrame(atoi(number.c_str()));
            out.setLastFrame(atoi(lastNumber.c_str()));
            out.setIncrement(1);
        }
    }
    if (!out.isValid())
        Kivo::logErr("non valid output");
    return out;
}

ErrorValue SequenceListRetriever::addToSequenceList(const std::string& directory,
                                                    std::vector<ImageBrowserOutput>& result,
                                                    const std::string& extension)
{
    // The set lives for one call and is shared by the whole recursion. A second call scans
    // everything again and appends to what result already holds.
    std::set<std::string> visited;
    return scan(directory, result, extension, visited);
}

ErrorValue SequenceListRetriever::scan(const std::string& directory, std::vector<ImageBrowserOutput>& result,
                                       const std::string& extension, std::set<std::string>& visited)
{
    ErrorValue e;
    try
    {
        const fs::path dir(directory);
        // A path that does not exist or is no directory yields no sequences and no error.
        if (!fs::is_directory(dir))
            return e;
        // Links back up the tree would make the walk endless: each real directory is scanned once.
        boost::system::error_code ec;
        // The canonical path resolves links, so a link /a/b/up pointing to /a is recognised as
        // already visited. If it cannot be resolved, the directory is scanned without this check.
        const std::string real = fs::canonical(dir, ec).string();
        if (!ec && !visited.insert(real).second)
            return e;
        bool scanned = false;
        for (fs::directory_iterator it(dir), end; it != end; ++it)
        {
            const fs::path entry = it->path();
            if (fs::is_directory(entry))
            {
                // The returned error is not examined, so a subdirectory that fails does not end
                // the walk through its siblings.
                scan(entry.string(), result, extension, visited);
                continue;
            }
            // The first regular file triggers one pass over the whole directory; without the flag
            // each further file would append the same sequences again. The outer loop goes on only
            // to find subdirectories.
            if (scanned || !fs::is_regular_file(entry))
                continue;
            scanned = true;
            FileSet files;
            // Directory iteration has no guaranteed order; inserting into the set establishes the
            // frame order getSequences needs.
            for (fs::directory_iterator f(dir); f != end; ++f)
                if (wanted(f->path(), extension))
                    files.insert(f->path().string());
            std::vector<std::vector<std::string>> runs;
            getSequences(runs, files);
            for (const std::vector<std::string>& run : runs)
            {
                ImageBrowserOutput out = getImageBrowserOutput(run);
                if (out.isValid())
                    result.push_back(out);
            }
        }
    }
    catch (const fs::filesystem_error& fe)
    {
        // Sequences appended before the exception stay in result.
        e = ErrorValue("boost:fs: %s", fe.what());
    }
    catch (const ErrorValue& ev)
    {
        e = ErrorValue("%s", ev.getMsg().c_str());
    }
    catch (const std::exception& se)
    {
        e = ErrorValue("%s", se.what());
    }
    return e.propagate("getSequenceList(%s) failed", directory.c_str());
}
} // namespace Kivo
