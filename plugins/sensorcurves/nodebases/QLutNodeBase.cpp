/*
 * Turns two comma-separated texts into a quantisation table and can write that table to a file.
 * Messages only store the texts; generateLut parses both before it touches the generator, so a bad
 * text throws and leaves the generator as it was. It does not write the file itself but reports
 * the wish through its argument, and dumpLut then writes what m_generator holds, so the build has
 * to come first.
 */
#include "plugins/sensorcurves/nodebases/QLutNodeBase.h"

#include "plugins/sensorcurves/messages/QLutNodeMessages.h"
#include "plugins/sensorcurves/nodebases/CurveMessageReplies.h"

#include <cerrno>
#include <cstdlib>

#include <fcntl.h>
#include <unistd.h>

namespace QLutMsg = QLutNodeMessages;

QLutNodeBase::QLutNodeBase(const ElementIdHashedString& id, bool is16to12)
    : m_lutChanged(true), m_is16to12(is16to12), m_id(id)
{
    QLutMsg::msgSetQuantizationPoints.getDefault(m_quantizationPoints);
    QLutMsg::msgSetQuantizationLevels.getDefault(m_quantizationLevels);
}

QLutNodeBase::~QLutNodeBase() {}

namespace
{
// Order and duplicates are kept. "0,,dump,1024" with minimum 0 gives {0, 1024} and sets dump; with
// minimum 1 the 0 throws. An empty text gives an empty list.
std::vector<int> parse(const std::string& text, bool& dump, unsigned long minimum)
{
    dump = false;
    std::vector<int> result;
    size_t begin = 0;
    // The bound includes text.size() because begin lands there after a trailing comma: for "5,"
    // the last token is empty and skipped, and begin then moves past the end.
    while (begin <= text.size())
    {
        size_t end = text.find(',', begin);
        if (end == std::string::npos)
            end = text.size();
        const std::string token = text.substr(begin, end - begin);
        begin = end + 1;
        if (token.empty())
            continue;
        if (token == "dump")
        {
            dump = true;
            continue;
        }
        const char* start = token.c_str();
        char* stop = nullptr;
        // strtoul sets errno on failure but does not clear it on success, so an older ERANGE would
        // reject a good number.
        errno = 0;
        const unsigned long value = std::strtoul(start, &stop, 10);
        // strtoul skips leading blanks, so " 5" passes, whereas "5 " stops at the blank and is
        // refused.
        if (stop == start || *stop != '\0')
            throw ErrorValue("invalid Q-Lut parameter string '%s' ('%s' is not an integer)", text.c_str(),
                             token.c_str());
        // strtoul wraps a negative number around, so it lands above the bound as well.
        const bool negative = token.find('-') != std::string::npos;
        if (errno == ERANGE || negative || value > 65535UL || value < minimum)
            throw ErrorValue("invalid Q-Lut parameter string '%s' ('%s' out of bounds)", text.c_str(), token.c_str());
        result.push_back(static_cast<int>(value));
    }
    return result;
}
} // namespace

std::vector<int> QLutNodeBase::translate(const std::string& text, bool& dump)
{
    return parse(text, dump, 0);
}

std::vector<int> QLutNodeBase::translateLevels(const std::string& text, bool& dump)
{
    return parse(text, dump, 1);
}

Node::MsgReply QLutNodeBase::receiveMsg(const std::pair<std::string, boost::any>& msg)
{
    return CurveMessageReplies::receiveBound(m_id, msg,
                                             {{QLutMsg::msgSetQuantizationPoints, m_quantizationPoints},
                                              {QLutMsg::msgSetQuantizationLevels, m_quantizationLevels}},
                                             m_lutChanged);
}

void QLutNodeBase::generateLut(bool& dump)
{
    // Each call of parse first resets its flag, so one shared flag would lose a "dump" found in
    // the levels text.
    bool dumpLevels = false;
    bool dumpPoints = false;
    const std::vector<int> levels = translateLevels(m_quantizationLevels, dumpLevels);
    const std::vector<int> points = translate(m_quantizationPoints, dumpPoints);
    m_generator.setParameter(points, levels, m_is16to12);
    m_generator.generateLut();
    // Assigned last: when parsing or building throws, the caller's variable keeps its value.
    dump = dumpLevels || dumpPoints;
}

std::string QLutNodeBase::dumpFileName() const
{
    return "/tmp/" + m_quantizationPoints + (m_is16to12 ? "-16to12" : "-12to16") + ".lut";
}

bool QLutNodeBase::dumpLut()
{
    std::string text;
    // The text is made before the old file is removed, so a failure here leaves that file in
    // place.
    if (m_generator.getLut()->writeToString(text, false) != 0)
        return false;
    const std::string name = dumpFileName();
    // A fixed name in a shared directory: whatever stands there (a planted link included) is
    // removed, and the new file is only ever created, never opened through a link.
    ::unlink(name.c_str());
    const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    const char* data = text.data();
    size_t left = text.size();
    bool ok = true;
    // write may accept only part of the data, so the loop goes on from the first unwritten byte.
    // An interrupted call that wrote nothing is repeated.
    while (left > 0)
    {
        const ssize_t written = ::write(fd, data, left);
        if (written < 0)
        {
            if (errno == EINTR)
                continue;
            ok = false;
            break;
        }
        data += written;
        left -= static_cast<size_t>(written);
    }
    // close can still report a write error that was held back, so its result counts too.
    if (::close(fd) != 0)
        ok = false;
    return ok;
}
