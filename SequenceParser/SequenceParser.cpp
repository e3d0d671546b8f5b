/*
 * Handles sequence names written with frame ranges and a placeholder run, such as
 * "clip_0001-0100####.dpx", and fills in output path and file name templates. Names are first
 * split by isSimpleName and tokenize into prefix, ranges and run; frame lookup, expansion and
 * counting work from that split. Two further functions translate between placeholder and printf
 * notation. Decoding a path stores the result in a shared, mutex-guarded string, which file name
 * decoding reads for its numbered directory references, so the path has to be decoded first.
 */
#include "SequenceParser/SequenceParser.h"

#include <boost/algorithm/string/case_conv.hpp>
#include <boost/lexical_cast.hpp>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <utility>

#include "foundation/kivoutil.h"

namespace
{
// Last decoded output directory, read by the directory references of decodeFileName.
std::mutex gDecodedPathMutex;
// Process-wide: the latest decodePath call wins, whichever thread made it. Read or write it only
// under gDecodedPathMutex.
std::string mSequenceParserDecodedPath;

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool isPlaceholder(char c)
{
    return c == '#' || c == '@';
}

struct Range
{
    int first;
    int last;
};

// The placeholder run and its frame ranges (left to right), with the start index moved past
// leading digits that belong to the prefix.
struct Layout
{
    bool simple = true;
    std::string placeholders;
    // Index of the last prefix character, not one past it; npos means the prefix is empty. In
    // contrast, end is the index just after the placeholder run.
    size_t start = std::string::npos;
    size_t end = 0;
    std::vector<Range> ranges;

    std::string prefix(const std::string& name) const
    {
        return start == std::string::npos ? std::string() : name.substr(0, start + 1);
    }
};

// For "clip_0001-0100####.dpx" the run ends at index 18, tokenize moves start back from 13 to 4,
// and the result is prefix "clip_" with the range 1 to 100. A simple name returns at once with no
// ranges.
Layout analyse(const std::string& name)
{
    Layout layout;
    layout.simple = SequenceParser::isSimpleName(name, layout.placeholders, layout.start, layout.end);
    if (layout.simple)
        return layout;
    std::vector<std::string> tokens = SequenceParser::tokenize(name, layout.start);
    // Tokens come right to left as (last, first) pairs.
    for (size_t k = tokens.size(); k >= 2; k -= 2)
    {
        std::string last = tokens[k - 2];
        std::string first = tokens[k - 1];
        // Surplus leading digits in the first number belong to the prefix: "shot21001-100####" has
        // 5 digits against 3, so the prefix becomes "shot21" and the range is 1 to 100. Only the
        // leftmost range touches the prefix, so only it moves start.
        if (first.size() > last.size())
        {
            size_t diff = first.size() - last.size();
            first = first.substr(diff);
            if (k == tokens.size())
                layout.start = (layout.start == std::string::npos) ? diff - 1 : layout.start + diff;
        }
        layout.ranges.push_back(Range{atoi(first.c_str()), atoi(last.c_str())});
    }
    return layout;
}

// Turns a zero-based counter into a frame number by carrying the excess from one range into the
// next. With 1-10,20-30 a counter of 12 starts as frame 13, passes 10 by 3, and becomes 20 + 13 -
// 10 - 1 = 22. Without ranges the counter itself is the frame.
int mapCounter(const Layout& layout, const std::string& name, int counter)
{
    if (layout.simple || layout.ranges.empty())
        return counter;
    size_t current = 0;
    long long frame = static_cast<long long>(counter) + layout.ranges[0].first;
    while (frame > layout.ranges[current].last)
    {
        if (current + 1 >= layout.ranges.size())
            throw ErrorValue("Image counter %d exceeds range as specified in sequence '%s'", static_cast<int>(frame),
                             name.c_str());
        frame = layout.ranges[current + 1].first + (frame - layout.ranges[current].last - 1);
        ++current;
    }
    return static_cast<int>(frame);
}

int decimalDigits(long long value)
{
    int digits = 1;
    if (value < 0)
        value = -value;
    while (value >= 10)
    {
        value /= 10;
        ++digits;
    }
    return digits;
}

void replaceFirst(std::string& text, const std::string& variable, const std::string& value)
{
    size_t pos = text.find(variable);
    if (pos != std::string::npos)
        text.replace(pos, variable.size(), value);
}
} // namespace

// Returns true when the file name has no placeholder run. Otherwise start and end bracket the run.
// The placeholders string is appended to, not cleared, so callers pass an empty one.
bool SequenceParser::isSimpleName(const std::string& name, std::string& placeholders, size_t& start, size_t& end)
{
    if (name.empty())
        return true;
    const size_t slash = name.find_last_of('/');
    const size_t fileStart = slash == std::string::npos ? 0 : slash + 1;
    size_t dot = name.rfind('.');
    if (dot != std::string::npos && dot < fileStart)
        dot = std::string::npos;
    size_t lastPlaceholder = name.rfind('@');
    if (lastPlaceholder == std::string::npos)
        lastPlaceholder = name.rfind('#');

    long from;
    // The search starts left of the extension, unless a placeholder follows the last dot, as in
    // "clip.####", where it starts at the end.
    if (dot == std::string::npos || (lastPlaceholder != std::string::npos && lastPlaceholder > dot))
        from = static_cast<long>(name.size()) - 1;
    else
    {
        if (dot == 0)
            throw ErrorValue("Filename is too short : '%s'.", name.c_str());
        from = static_cast<long>(dot) - 1;
    }

    const long lower = static_cast<long>(fileStart);
    long i = from;
    while (i >= lower && !isPlaceholder(name[i]))
        --i;
    if (i < lower)
        return true;
    end = static_cast<size_t>(i) + 1;
    while (i >= lower && isPlaceholder(name[i]))
    {
        placeholders += name[i];
        --i;
    }
    start = i < 0 ? std::string::npos : static_cast<size_t>(i);
    return false;
}

// Reads backwards from start and returns each range as its last number, then its first:
// "1-10,20-30####" gives 30, 20, 10, 1. It moves start left past what was consumed, to npos when
// nothing precedes it.
std::vector<std::string> SequenceParser::tokenize(const std::string& name, size_t& start)
{
    std::vector<std::string> result;
    if (start == std::string::npos || start >= name.size())
        return result;
    std::string last;
    std::string first;
    bool readingFirst = false;
    long i = static_cast<long>(start);
    while (i >= 0)
    {
        const char c = name[i];
        if (!isDigit(c))
            break;
        if (!readingFirst)
        {
            last.insert(last.begin(), c);
            // A '-' counts as a range mark only with a digit before it, so the '-' in
            // "clip-100####" stays in the prefix.
            if (i >= 2 && name[i - 1] == '-' && isDigit(name[i - 2]))
            {
                readingFirst = true;
                i -= 2;
                continue;
            }
            if (i >= 1 && isDigit(name[i - 1]))
            {
                --i;
                continue;
            }
            // Digits without a range drop out of the expanded names.
            start = i >= 1 ? static_cast<size_t>(i - 1) : std::string::npos;
            last.clear();
            break;
        }
        first.insert(first.begin(), c);
        if (i == 0 || !isDigit(name[i - 1]))
        {
            result.push_back(last);
            result.push_back(first);
            last.clear();
            first.clear();
            readingFirst = false;
            start = i >= 1 ? static_cast<size_t>(i - 1) : std::string::npos;
            if (i >= 2 && name[i - 1] == ',' && isDigit(name[i - 2]))
            {
                i -= 2;
                continue;
            }
            break;
        }
        --i;
    }
    return result;
}

int SequenceParser::getImageNumber(const std::string& name, int counter)
{
    Layout layout = analyse(name);
    return mapCounter(layout, name, counter);
}

std::string SequenceParser::parse(const std::string& name, int counter, bool skipWidthTest)
{
    Layout layout = analyse(name);
    if (layout.simple)
        return name;
    const int frame = mapCounter(layout, name, counter);
    const int width = static_cast<int>(layout.placeholders.size());
    // Without this test a wide frame number would lengthen the name: frame 100 needs three digits,
    // so "clip_##.dpx" is refused.
    if (!skipWidthTest && decimalDigits(frame) > width)
        throw ErrorValue("There are not enough placeholders in the sequence name '%s'.\n", name.c_str());
    char buffer[4096];
    // The run length sets the zero padding: "clip_0001-0100####.dpx" with counter 4 maps to frame
    // 5 and gives "clip_0005.dpx".
    snprintf(buffer, sizeof(buffer), "%s%0*d%s", layout.prefix(name).c_str(), width, frame,
             name.substr(layout.end).c_str());
    return buffer;
}

int SequenceParser::getNumberImagesInSequence(const std::string& name)
{
    std::string copy = name;
    // The layout search recognises only '/' as a separator, so a copy is converted first.
    replaceBackslashes(copy);
    Layout layout = analyse(copy);
    if (layout.simple)
        return 1;
    // Placeholders without a range add nothing, so the count is 0; 1-10,20-30 gives 10 + 11 = 21.
    // The abs() lets a descending range count too.
    int count = 0;
    for (const Range& r : layout.ranges)
        count += std::abs(r.last - r.first) + 1;
    return count;
}

// Converts the last run of '#' and leaves the rest as literal text: "50%_####.dpx" becomes
// "50%%_%04d.dpx". A name without '#' gives an empty string; '@' is not converted.
std::string SequenceParser::getPrintfNotation(const std::string& name)
{
    size_t runEnd = name.rfind('#');
    if (name.empty() || runEnd == std::string::npos)
        return std::string();
    size_t runStart = runEnd;
    while (runStart > 0 && name[runStart - 1] == '#')
        --runStart;
    const size_t n = runEnd - runStart + 1;
    char field[32];
    snprintf(field, sizeof(field), "%%%02zud", n);
    // The rest of the name is literal text in the printf pattern.
    std::string out;
    for (size_t i = 0; i < name.size(); ++i)
    {
        if (i == runStart)
        {
            out += field;
            i = runEnd;
            continue;
        }
        out += name[i];
        if (name[i] == '%')
            out += '%';
    }
    return out;
}

// Goes from printf notation to placeholders: "clip_%04d.dpx" becomes "clip_####.dpx", or
// "clip_0000-9999####.dpx" with a range. A missing field or width throws, since the number of
// placeholders would be unknown.
std::string SequenceParser::replaceWithPlaceHolders(const std::string& pattern, bool withRange)
{
    if (pattern.size() <= 2)
        throw ErrorValue("Invalid sequence name, too short.");
    const size_t percent = pattern.rfind('%');
    if (percent == std::string::npos)
        throw ErrorValue("Cannot find '%%' in '%s'", pattern.c_str());
    const size_t dPos = pattern.find('d', percent);
    if (dPos == std::string::npos)
        throw ErrorValue("Cannot find 'd' in '%s'", pattern.c_str());
    if (dPos == percent + 1)
        throw ErrorValue("Empty range '%%d'");
    const std::string text = boost::algorithm::to_lower_copy(pattern.substr(percent + 1, dPos - percent - 1));
    int width = 0;
    try
    {
        width = boost::lexical_cast<int>(text);
    }
    catch (const boost::bad_lexical_cast&)
    {
        throw ErrorValue("bad_lexical_cast : could not convert '%s' to int.", text.c_str());
    }
    if (width <= 0)
        throw ErrorValue("Bad number of number specifier (%d)", width);
    std::string field;
    if (withRange)
        field = std::string(width, '0') + "-" + std::string(width, '9');
    field += std::string(width, '#');
    // A doubled '%' elsewhere stands for one '%' of the real name.
    auto unescape = [](const std::string& s)
    {
        std::string out;
        for (size_t i = 0; i < s.size(); ++i)
        {
            out += s[i];
            if (s[i] == '%' && i + 1 < s.size() && s[i + 1] == '%')
                ++i;
        }
        return out;
    };
    return unescape(pattern.substr(0, percent)) + field + unescape(pattern.substr(dPos + 1));
}

// Keeps an inserted value within one path component: separators and control characters become '_'
// and ".." becomes "__", so "a/../b" turns into "a____b".
std::string SequenceParser::sanitizeTemplateValue(const std::string& value)
{
    std::string out;
    out.reserve(value.size());
    for (char c : value)
    {
        unsigned char u = static_cast<unsigned char>(c);
        out += (c == '/' || c == '\\' || u < 0x20 || u == 0x7f) ? '_' : c;
    }
    size_t pos;
    while ((pos = out.find("..")) != std::string::npos)
        out.replace(pos, 2, "__");
    return out;
}

// Substitutes the variables in a fixed order, collapses doubled slashes and remembers the result
// for decodeFileName. The global and input directories go in with their slashes, since they may
// span several levels; reel, scene, take and format are sanitised first.
std::string SequenceParser::decodePath(const std::string& pathTemplate, int width, int height,
                                       const std::string& globalDir, const std::string& reel, const std::string& scene,
                                       const std::string& take, const std::string& inputPath, const std::string& format)
{
    std::string text = pathTemplate;
    replaceFirst(text, "$globaldir", globalDir);
    replaceFirst(text, "$resolution", std::to_string(width) + "x" + std::to_string(height));

    static const std::string seqdir = "$seqdir";
    size_t pos = text.find(seqdir);
    if (pos != std::string::npos)
    {
        // Optional level count: "$seqdir:2/" sets levels to 2 and the ":2" is removed. Text that
        // does not start with a number leaves it at 0.
        long levels = 0;
        size_t after = pos + seqdir.size();
        if (after < text.size() && text[after] == ':')
        {
            size_t slash = text.find('/', after + 1);
            const std::string levelText =
                text.substr(after + 1, slash == std::string::npos ? std::string::npos : slash - after - 1);
            char* endp = nullptr;
            levels = strtol(levelText.c_str(), &endp, 10);
            if (endp == levelText.c_str())
                levels = 0;
            if (!levelText.empty() && endp == levelText.c_str() + levelText.size())
                text.erase(after, levelText.size() + 1);
        }
        long slashes = 0;
        for (char c : text)
            slashes += c == '/';
        if (levels > slashes + 1)
            levels = slashes + 1;

        std::string dir = stripPath(inputPath);
        // Drops leading directories by cutting after slash number levels + 1, where the extra one
        // allows for a leading slash: one level turns "/mnt/show/a" into "show/a". Too few slashes
        // leave nothing.
        if (levels > 0 && dir.find('/') != std::string::npos)
        {
            size_t cut = std::string::npos;
            size_t from = 0;
            long found = 0;
            while (found < levels + 1)
            {
                size_t s = dir.find('/', from);
                if (s == std::string::npos)
                    break;
                cut = s;
                from = s + 1;
                ++found;
            }
            dir = (found < levels + 1) ? std::string() : dir.substr(cut + 1);
        }
        // Removes the directories shared with globalDir, cutting only at a slash: "/mnt/a/x"
        // against "/mnt/out" leaves "a/x". When one path is a complete prefix of the other,
        // nothing is cut here.
        if (!globalDir.empty())
        {
            size_t n = 0;
            while (n < dir.size() && n < globalDir.size() && dir[n] == globalDir[n])
                ++n;
            if (n < dir.size() && n < globalDir.size())
            {
                size_t lastSlash = n == 0 ? std::string::npos : dir.rfind('/', n - 1);
                if (lastSlash != std::string::npos)
                    dir.erase(0, lastSlash + 1);
            }
        }
        if (dir.size() >= 3 && std::isalpha(static_cast<unsigned char>(dir[0])) && dir[1] == ':')
            dir.erase(0, 3);
        pos = text.find(seqdir);
        text.replace(pos, seqdir.size(), dir);
        // An empty directory would leave a stray slash: "/out/$seqdir" ends as "/out".
        if (dir.empty())
        {
            size_t last = text.rfind('/');
            if (last != std::string::npos)
                text.erase(last, 1);
        }
    }

    replaceFirst(text, "$reel", sanitizeTemplateValue(reel));
    replaceFirst(text, "$scene", sanitizeTemplateValue(scene));
    replaceFirst(text, "$take", sanitizeTemplateValue(take));
    replaceFirst(text, "$format", sanitizeTemplateValue(format));

    while ((pos = text.find("//")) != std::string::npos)
        text.erase(pos, 1);

    std::lock_guard<std::mutex> lock(gDecodedPathMutex);
    mSequenceParserDecodedPath = text;
    return text;
}

std::string SequenceParser::decodeFileName(const std::string& fileNameTemplate, const std::string& inputFile,
                                           const std::string& timeCode)
{
    std::string text = fileNameTemplate;
    if (text.find("$inputfile") != std::string::npos)
    {
        const size_t sep = inputFile.find_last_of("/\\");
        const std::string name = sep == std::string::npos ? inputFile : inputFile.substr(sep + 1);
        Layout layout = analyse(name);
        std::string base;
        // A plain name loses its extension and trailing digits, so "clip_0012.dpx" gives "clip_";
        // a name with placeholders gives the prefix before its ranges.
        if (layout.simple)
        {
            const size_t dot = name.rfind('.');
            base = dot == std::string::npos ? name : name.substr(0, dot);
            while (!base.empty() && isDigit(base.back()))
                base.pop_back();
        }
        else
            base = layout.prefix(name);
        replaceFirst(text, "$inputfile", sanitizeTemplateValue(base));
    }
    replaceFirst(text, "$timecode", sanitizeTemplateValue(timeCode));

    std::string decoded;
    {
        // Copied under the lock so that the replacement below runs without holding it.
        std::lock_guard<std::mutex> lock(gDecodedPathMutex);
        decoded = mSequenceParserDecodedPath;
    }
    if (!decoded.empty())
    {
        // The pieces come last directory first, so for "/out/A/B" $0 is "B" and $2 is "out".
        const std::vector<std::string> pieces = splitUp(decoded, "/");
        size_t dollars = 0;
        for (char c : text)
            dollars += c == '$';
        // The first '$' is looked up anew in each pass, and one that cannot be resolved stays in
        // place, so this bound is what ends the loop.
        for (size_t pass = 0; pass < dollars; ++pass)
        {
            const size_t dollar = text.find('$');
            if (dollar == std::string::npos)
                break;
            size_t digitsEnd = dollar + 1;
            while (digitsEnd < text.size() && isDigit(text[digitsEnd]))
                ++digitsEnd;
            if (digitsEnd == dollar + 1 || digitsEnd - dollar - 1 > 9)
                continue;
            const size_t k = static_cast<size_t>(atol(text.substr(dollar + 1, digitsEnd - dollar - 1).c_str()));
            if (k < pieces.size())
                text.replace(dollar, digitsEnd - dollar, pieces[k]);
        }
    }
    return text;
}

std::vector<std::string> SequenceParser::getPathVariables()
{
    return {"$globaldir", "$resolution", "$seqdir", "$reel", "$scene", "$take", "$format"};
}

std::vector<std::string> SequenceParser::getFileNameVariables()
{
    return {"$inputfile", "$timecode"};
}

// Cuts the name at underscores and sorts the segments into reel, scene and take, by keyword if one
// is present and otherwise by the first free slot. "reel1_scene2_take3_" fills all three. Only
// text before an underscore is stored, so without the final one take would stay empty.
ErrorValue SequenceParser::parseFileNameToReelSceneTake(const std::string& fileName, std::string& reel,
                                                        std::string& scene, std::string& take)
{
    reel.clear();
    scene.clear();
    take.clear();
    if (fileName.size() < 9)
        return ErrorValue("parseFileNameToReelSceneTake: expected at least 9 characters, got %d",
                          static_cast<int>(fileName.size()));
    auto isLetter = [](char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; };
    size_t segStart = 0;
    for (size_t i = 1; i < fileName.size(); ++i)
    {
        if (fileName[i] != '_')
            continue;
        const char a = fileName[i - 1];
        // A '_' at the end has nothing after it: it splits like any other.
        const char b = i + 1 < fileName.size() ? fileName[i + 1] : '\0';
        const std::string segment = fileName.substr(segStart, i - segStart);
        std::string lower = segment;
        for (char& c : lower)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        const bool hasReel = lower.find("reel") != std::string::npos;
        const bool hasScene = lower.find("scene") != std::string::npos;
        const bool hasTake = lower.find("take") != std::string::npos;

        if (hasTake && isDigit(a) && isDigit(b))
            take = segment;
        // Digits on both sides keep the segment together, as in "12_34", until reel and scene are
        // both set.
        if ((reel.empty() || scene.empty()) && isDigit(a) && isDigit(b))
            continue;
        // A letter before the underscore keeps it inside the segment, so "reel_1_scene2_" yields
        // "reel_1" as the reel.
        if (isLetter(a) && (isDigit(b) || isLetter(b) || b == '_'))
            continue;
        if (a == '_' && (b == '_' || isDigit(b)))
            continue;

        if (hasReel)
            reel = segment;
        else if (hasScene)
            scene = segment;
        else if (hasTake)
            take = segment;
        else if (reel.empty())
            reel = segment;
        else if (scene.empty())
            scene = segment;
        else if (take.empty())
            take = segment;
        else
            return ErrorValue("Already set reel scene and take but there are some unprocessed underscores.");
        segStart = i + 1;
    }
    return ErrorValue();
}

// Returns the pieces in reverse order, which the numbered references in decodeFileName rely on.
// With "/" as delimiter, neither a leading nor a trailing one produces an empty piece, but a
// doubled one inside does.
std::vector<std::string> splitUp(const std::string& text, const std::string& delimiters)
{
    std::vector<std::string> pieces;
    if (delimiters.empty())
    {
        if (!text.empty())
            pieces.push_back(text);
        return pieces;
    }
    std::string rest = text;
    if (!rest.empty() && delimiters.find(rest[0]) != std::string::npos)
        rest.erase(0, std::min(rest.size(), delimiters.size()));
    while (!rest.empty())
    {
        const size_t pos = rest.find_first_of(delimiters);
        if (pos == std::string::npos)
        {
            pieces.insert(pieces.begin(), rest);
            break;
        }
        pieces.insert(pieces.begin(), rest.substr(0, pos));
        rest.erase(0, std::min(rest.size(), pos + delimiters.size()));
    }
    return pieces;
}
