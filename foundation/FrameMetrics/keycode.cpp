/*
 * Holds a film key code as film identity, prefix, counter and perforation offset, and parses,
 * prints, moves and compares it. The last two prefix digits and the four counter digits together
 * form one footage number; getPerfValue turns it and the offset into a single perforation count,
 * and normalize splits such a count up again. Moving and frame display both go through movedBy,
 * which relies on that round trip. Film letters come from a shared table when the numeric ids are
 * known, while codes given by letters or parsed from text keep the ids unknown. Frame-based text
 * needs the perforations per frame, where 0 means not set.
 */
#include "foundation/FrameMetrics/keycode.h"

#include "foundation/FrameMetrics/DecimalText.h"
#include "foundation/StringUtil.h"

#include <ostream>
#include <stdexcept>
#include <vector>

using FrameMetrics::readDecimal;

namespace
{

const char* const kPerfsPerFrameZero = "Perfs per frame must not be zero!";
const char* const kNoPerfsPerFrame = "Cannot display keycode in frame offset format: perfs per frame were not set.";

// Pads with "0" in front or drops leading characters until the text has exactly n characters.
std::string rightAlign(std::string text, std::string::size_type n)
{
    // Short digit runs count as missing leading digits: "3456" aligned to 6 is "003456", and a
    // longer text keeps its last characters.
    if (text.size() < n)
        text.insert(0, n - text.size(), '0');
    else if (text.size() > n)
        text.erase(0, text.size() - n);
    return text;
}

// substr throws when pos lies beyond the text, so the callers align the text first.
int readField(const std::string& text, std::string::size_type pos, std::string::size_type len)
{
    return readDecimal(text.substr(pos, len));
}

// Two blank-separated prefix parts, "22" and "9012", form the prefix 229012.
int joinPrefix(int high, int low)
{
    // Multiplied in 64 bits, since a parsed part can be as large as INT_MAX.
    return static_cast<int>(static_cast<long long>(high) * 10000 + low);
}

// One known film stock, found by the last digit of the manufacturer id together with the film
// type.
struct StockRow
{
    int manufacturer;
    int filmType;
    const char* filmId;
    const char* description;
};

// The number pair must be unique, as a later row would replace an earlier one in the lookup table.
// The letters need not be: "KL" and "FN" occur on several rows, so letters cannot be turned back
// into a film type.
const StockRow kFilmStocks[] = {
    {0, 0, "--", "Unknown Filmtype"},
    {0, 29, "OU", "Filmotec Orwo UN54 (100 ASA)"},
    {0, 37, "OU", "Filmotec Orwo N74 (400 ASA)"},
    {1, 20, "AN", "Agfa XT 100"},
    {1, 24, "AM", "Agfa XTR 250"},
    {1, 83, "AF", "Agfa XT 320"},
    {1, 84, "AS", "Agfa XTS 400"},
    {2, 0, "KP", "Kodak 5600 (PRT 640T)"},
    {2, 1, "EK", "Kodak 5201, 7201 (VSN2 50D)"},
    {2, 5, "EQ", "Kodak 5205, 7205 (VSN2 250D)"},
    {2, 7, "EN", "Kodak 5207, 7207 (VSN3 250D)"},
    {2, 12, "EM", "Kodak 5212, 7212 (VSN2 100T)"},
    {2, 17, "EL", "Kodak 5217, 7217 (VSN2 200T)"},
    {2, 18, "EH", "Kodak 5218, 7218 (VSN2 500T)"},
    {2, 19, "EJ", "Kodak 5219, 7219 (VSN3 500T)"},
    {2, 20, "KY", "Kodak 5620, 7620 (PRT 640T)"},
    {2, 22, "KE", "Kodak 5222, 7222 (DOUBLE-X)"},
    {2, 24, "KL", "Kodak 5224 (4-X Pan)"},
    {2, 29, "EB", "Kodak 5229, 7229 (VSN2 Expr 500T)"},
    {2, 31, "KH", "Kodak 5231, 7231 (PLUS-X)"},
    {2, 34, "KD", "Kodak 5234, 7234 (B&W Intermed)"},
    {2, 42, "EV", "Kodak 5242, 2242, 7242 (VSN Color Intermed)"},
    {2, 43, "KA", "Kodak 5243, 7243 (Color Intermed)"},
    {2, 44, "KV", "Kodak 5244, 7244 (EXR Color Intermed)"},
    {2, 45, "KK", "Kodak 5245, 7245 (EXR 50D)"},
    {2, 46, "KI", "Kodak 5246, 7246 (VSN 250D)"},
    {2, 47, "KB", "Kodak 5247, 7247 (ECN 125T)"},
    {2, 48, "KM", "Kodak 5248, 7248 (EXR 100T)"},
    {2, 49, "KO", "Kodak 5249, 7249 (Color Rev Intermed)"},
    {2, 60, "EU", "Kodak 5260, 7260 (VSN2 500T)"},
    {2, 63, "EE", "Kodak 5263, 7263 (VSN 500T)"},
    {2, 65, "EC", "Kodak 7265 (PLUS-X Reversal)"},
    {2, 66, "ED", "Kodak 7266 (TRI-X Reversal)"},
    {2, 72, "KS", "Kodak 5272, 7272 (Color Intermed)"},
    {2, 74, "KZ", "Kodak 5274, 7274 (VSN 200T)"},
    {2, 77, "KQ", "Kodak 5277, 7277 (VSN 320T)"},
    {2, 79, "KU", "Kodak 5279, 7279 (VSN 500T)"},
    {2, 84, "EG", "Kodak 5284, 7284 (VSN Expr 500T)"},
    {2, 85, "EA", "Kodak 5285 (100D)"},
    {2, 87, "KW", "Kodak 5287, 7287 (EXR Ultra Latitude)"},
    {2, 89, "KR", "Kodak 5289, 7289 (VSN 800T)"},
    {2, 92, "KN", "Kodak 7292 (ECN 320T)"},
    {2, 93, "KL", "Kodak 5293, 7293 (EXR 200T)"},
    {2, 94, "KG", "Kodak 5294, 7294 (ECN 400T)"},
    {2, 95, "KF", "Kodak 5295 (ECN 400T)"},
    {2, 96, "KJ", "Kodak 5296, 7296 (EXR 500T)"},
    {2, 97, "KC", "Kodak 5297, 7297 (ECN 250D ()"},
    {2, 98, "KT", "Kodak 5298, 7298 (EXR 500T)"},
    {2, 99, "EI", "Kodak 5299, 7299 (VSN2 HD Color Scan)"},
    {3, 1, "FI", "Fuji 8501, 8601 (F-CI)"},
    {3, 2, "FI", "Fuji 8502, 8602 (F-CI)"},
    {3, 3, "FI", "Fuji 8503, 8603 (F-CI)"},
    {3, 10, "FN", "Fuji 8510, 8610 (F-64)"},
    {3, 11, "FN", "Fuji 8511, 4511 (ETERNA-RDI)"},
    {3, 14, "FN", "Fuji 8514, 8614 (F-500)"},
    {3, 20, "FN", "Fuji 8520, 8620 (F-64D)"},
    {3, 21, "FN", "Fuji 8521, 8621 (F-64D)"},
    {3, 22, "FN", "Fuji 8522, 8622 (F-64D)"},
    {3, 30, "FN", "Fuji 8530, 8630 (F-125)"},
    {3, 31, "FN", "Fuji 8531, 8631 (F-125)"},
    {3, 32, "FN", "Fuji 8532, 8632 (F-125)"},
    {3, 40, "FR", "Fuji 8540 (VELVIA Color Rev)"},
    {3, 43, "FN", "Fuji 8543, 8643 (ETERNA Vivid 160)"},
    {3, 47, "FN", "Fuji 8547, 8647 (ETERNA Vivid 500)"},
    {3, 50, "FN", "Fuji 8550, 8650 (F-250)"},
    {3, 51, "FN", "Fuji 8551, 8651, 8751 (F-250)"},
    {3, 52, "FN", "Fuji 8552, 8652 (F-250)"},
    {3, 53, "FN", "Fuji 8553, 8653 (ETERNA 250)"},
    {3, 60, "FN", "Fuji 8560, 8660 (F-250D)"},
    {3, 61, "FN", "Fuji 8561, 8661 (F-250D)"},
    {3, 62, "FN", "Fuji 8562, 8662 (F-250D)"},
    {3, 63, "FN", "Fuji 8563, 8663 (ETERNA 250D)"},
    {3, 70, "FN", "Fuji 8570, 8670 (F-500)"},
    {3, 71, "FN", "Fuji 8571, 8671 (F-500)"},
    {3, 72, "FN", "Fuji 8572, 8672 (F-500)"},
    {3, 73, "FN", "Fuji 8573, 8673 (ETERNA 500)"},
    {3, 82, "FN", "Fuji 8582, 8682 (F-400)"},
    {3, 83, "FN", "Fuji 8583, 8683 (ETERNA 400)"},
    {3, 92, "FN", "Fuji 8592, 8692 (REALA 500D)"},
};

} // namespace

// ---------------------------------------------------------------------------------------------
// construction

keycode::keycode()
{
    // init leaves the ids and positions unset; clear supplies them here, and the other
    // constructors use their initialiser lists.
    init();
    clear();
}

keycode::keycode(const std::string& filmId, int prefix, int counter, int offset, int interval)
    : m_manufacturerId(ID_UNKNOWN), m_filmType(ID_UNKNOWN), m_prefix(0), m_counter(0), m_perfOffset(0)
{
    init();
    // This overload stores the numbers as given, without folding them, so isValid may reject the
    // result.
    setKeycode(filmId, prefix, counter, offset, interval);
}

keycode::keycode(int manufacturerId, int filmType, int prefix, int counter, int offset, int interval)
    : m_manufacturerId(ID_UNKNOWN), m_filmType(ID_UNKNOWN), m_prefix(0), m_counter(0), m_perfOffset(0)
{
    init();
    setKeycode(manufacturerId, filmType, prefix, counter, offset, interval);
}

keycode::keycode(const keycode& other)
    : m_manufacturerId(ID_UNKNOWN), m_filmType(ID_UNKNOWN), m_prefix(0), m_counter(0), m_perfOffset(0)
{
    init();
    setKeycode(other);
}

keycode& keycode::operator=(const keycode& other)
{
    // Self-assignment is caught inside setKeycode.
    setKeycode(other);
    return *this;
}

keycode::~keycode() {}

void keycode::init()
{
    setFilmIdText("??");
    // Perforations per counter step, used until a setter supplies another interval.
    m_interval = 64;
    // Zero means not set and keeps frame offset mode from being switched on.
    m_perfsPerFrame = 0;
    m_frameOffsetMode = false;
    setFilmIdList();
}

// Resets identity and position only; interval, perforations per frame and display mode stay, which
// the text parser depends on.
void keycode::clear()
{
    setFilmIdText("??");
    m_manufacturerId = ID_UNKNOWN;
    m_filmType = ID_UNKNOWN;
    m_prefix = 0;
    m_counter = 0;
    m_perfOffset = 0;
}

void keycode::setFilmIdText(const std::string& filmId)
{
    std::string id = filmId;
    // Missing letters become '?', which isComparable treats as matching anything; letters after
    // the second are dropped.
    while (id.size() < 2)
        id += '?';
    m_filmId[0] = id[0];
    m_filmId[1] = id[1];
    m_filmId[2] = '\0';
}

// ---------------------------------------------------------------------------------------------
// accessors and changers

int keycode::getNormalizedManufacturerId() const
{
    // Reduces the id to its last digit for table lookup, so 12 finds the rows of manufacturer 2.
    return m_manufacturerId % 10;
}

std::string keycode::getFilmId() const
{
    return std::string(m_filmId);
}

int keycode::getPerfValue() const
{
    // Prefix 229012 and counter 3456 give footage 12 * 10000 + 3456 = 123456. With interval 64 and
    // offset 5 the result is 123456 * 64 + 5 = 7901189.
    const long long footage = static_cast<long long>(m_prefix % 100) * 10000 + m_counter;
    return static_cast<int>(footage * m_interval + m_perfOffset);
}

void keycode::setPrefix(int prefix)
{
    // Stored without folding, unlike setOffset; a value outside six digits stays until the next
    // normalize.
    m_prefix = prefix;
}

void keycode::setOffset(int perfOffset)
{
    m_perfOffset = perfOffset;
    // An offset of 70 at interval 64 raises the counter by 1 and leaves 6.
    normalize();
}

void keycode::setPerfValue(int perfValue)
{
    // Clears the footage digits, because perfValue carries the whole footage and normalize writes
    // it back. The first four prefix digits stay: 7901189 at interval 64 restores counter 3456 and
    // a prefix ending in 12.
    m_prefix = (m_prefix / 100) * 100;
    m_counter = 0;
    m_perfOffset = perfValue;
    normalize();
}

void keycode::setFrameOffsetMode(bool mode)
{
    // Without perforations per frame a frame text could only show an error message, so the request
    // is ignored.
    if (m_perfsPerFrame != 0)
        m_frameOffsetMode = mode;
}

// Folds offset into counter and counter into prefix. Done in 64 bits so that extreme inputs
// wrap into range instead of overflowing; in-range inputs give the same result as int arithmetic.
void keycode::normalize()
{
    normalize(m_perfOffset);
}

// Takes the offset as a parameter so that movedBy can pass sums that do not fit m_perfOffset.
// Offset, counter and prefix are folded in this order, because each step may change the next
// value.
void keycode::normalize(long long offset)
{
    const long long interval = m_interval;
    // An interval of 0 cannot be divided by, so the offset is stored as it is and nothing is
    // folded.
    if (interval == 0)
    {
        m_perfOffset = static_cast<int>(offset);
        return;
    }
    long long counter = m_counter;
    long long prefix = m_prefix;
    if ((offset < 0 ? -offset : offset) >= interval)
    {
        counter += offset / interval;
        offset %= interval;
    }
    // The remainder keeps its sign, so a negative one borrows a counter step: -1 at interval 64
    // becomes 63 with the counter one lower.
    if (offset < 0)
    {
        offset += interval;
        counter -= 1;
    }
    // Because the digits are replaced, not added to, callers that move a code must bring the whole
    // footage in the counter. Counter 123456 turns prefix 229000 into 229012 and leaves 3456.
    if ((counter < 0 ? -counter : counter) > 9999)
    {
        // replaces the prefix's last two digits, as the footage number's high part
        prefix = (prefix / 100) * 100 + counter / 10000;
        counter %= 10000;
    }
    // Here the prefix is left alone: a counter of -1 becomes 9999 under the same prefix.
    if (counter < 0)
        counter += 10000;
    // Keeps the last six digits, so 1000001 becomes 1.
    if ((prefix < 0 ? -prefix : prefix) > 999999)
        prefix %= 1000000;
    if (prefix < 0)
        prefix += 1000000;
    m_perfOffset = static_cast<int>(offset);
    m_counter = static_cast<int>(counter);
    m_prefix = static_cast<int>(prefix);
}

void keycode::setKeycode(const keycode& other)
{
    // Copies the state as it stands, including interval and display settings, and does not
    // normalise.
    if (&other == this)
        return;
    m_filmId[0] = other.m_filmId[0];
    m_filmId[1] = other.m_filmId[1];
    m_filmId[2] = '\0';
    m_manufacturerId = other.m_manufacturerId;
    m_filmType = other.m_filmType;
    m_prefix = other.m_prefix;
    m_counter = other.m_counter;
    m_perfOffset = other.m_perfOffset;
    m_interval = other.m_interval;
    m_perfsPerFrame = other.m_perfsPerFrame;
    m_frameOffsetMode = other.m_frameOffsetMode;
}

void keycode::setKeycode(int manufacturerId, int filmType, int prefix, int counter, int offset, int interval)
{
    m_manufacturerId = manufacturerId;
    m_filmType = filmType;
    // Needs both ids in place, since it looks up the letters by them.
    findFilmId();
    m_prefix = prefix;
    m_counter = counter;
    m_perfOffset = offset;
    m_interval = interval;
    // Comes last because folding uses the new interval.
    normalize();
}

void keycode::setKeycode(const std::string& filmId, int prefix, int counter, int offset, int interval)
{
    setFilmIdText(filmId);
    // Letters do not identify one film type, so the ids are left unknown and comparisons fall back
    // to the letters.
    m_manufacturerId = ID_UNKNOWN;
    m_filmType = ID_UNKNOWN;
    m_prefix = prefix;
    m_counter = counter;
    m_perfOffset = offset;
    m_interval = interval;
}

void keycode::setKeycode(int manufacturerId, int filmType, const std::string& prefixText, int counter, int offset,
                         int interval)
{
    // a short prefix text throws only after the ids and the film id are set
    m_manufacturerId = manufacturerId;
    m_filmType = filmType;
    findFilmId();
    // "22 9012": the character between the two parts is skipped whatever it is
    const std::string digits = prefixText.substr(0, 2) + prefixText.substr(3, 4);
    // Sets the same ids once more and then normalises; digits is "229012" for the example above.
    setKeycode(manufacturerId, filmType, readDecimal(digits), counter, offset, interval);
}

void keycode::setKeycode(int manufacturerId, int filmType, const std::string& text, int interval)
{
    if (text.size() < 13)
        throw std::out_of_range("keycode::setKeycode: key code text shorter than 13 characters");
    // Expects the layout "22 9012-3456+05": prefix at 0, counter at 8, offset at 13. The
    // separators at 7 and 12 are not checked, and a text of exactly 13 characters reads offset 0.
    setKeycode(manufacturerId, filmType, text.substr(0, 7), readDecimal(text, 8), readDecimal(text, 13), interval);
}

// Parses free-form text in stages: film letters, an optional frame suffix, then the numbers, whose
// layout depends on which of '+' and '-' occur. Each stage removes what it has read, so the order
// matters. The ids stay unknown even when letters are found, and fields missing from the text stay
// 0.
void keycode::setKeycode(const std::string& textIn, int interval)
{
    m_interval = interval;
    clear();

    std::string text = textIn;

    // film-id letters
    if (!text.empty() && !FrameMetrics::isDecimalDigit(text[0]))
    {
        m_filmId[0] = text[0];
        // A lone letter leaves the second one as '?'.
        if (text.size() > 1 && !FrameMetrics::isDecimalDigit(text[1]))
        {
            m_filmId[1] = text[1];
            text.erase(0, 2);
        }
        else
        {
            text.erase(0, 1);
        }
    }

    const std::string::size_type firstNonBlank = text.find_first_not_of(' ');
    text.erase(0, firstNonBlank == std::string::npos ? text.size() : firstNonBlank);

    // frame suffix ".k": the offset is then a frame number and k the perforation within it
    bool hasFrameSuffix = false;
    int perfInFrame = 0;
    // Without perforations per frame the suffix could not be converted, so a dot is then not
    // looked for.
    if (m_perfsPerFrame > 0)
    {
        const std::string::size_type dot = text.find('.');
        if (dot != std::string::npos)
        {
            hasFrameSuffix = true;
            perfInFrame = readDecimal(text, dot + 1);
            // Removed before the numbers are split, so the suffix cannot end up among their
            // digits.
            text.erase(dot);
        }
    }

    const std::string::size_type plus = text.find('+');
    const std::string::size_type dash = text.find('-');
    if (plus != std::string::npos)
        m_perfOffset = readDecimal(text, plus + 1);

    // A dash counts as the prefix separator only when it stands before the plus. "22 9012-3456+05"
    // gives prefix 229012, counter 3456 and offset 5.
    if (dash != std::string::npos && (plus == std::string::npos || plus > dash))
    {
        const std::string head = text.substr(0, dash);
        const std::vector<std::string> headFields = as_strsplit(" ", head);
        // The prefix may be written as "22 9012" or as "229012".
        if (headFields.size() == 2)
            m_prefix = joinPrefix(readDecimal(headFields[0]), readDecimal(headFields[1]));
        else
            m_prefix = readDecimal(head);
        if (plus != std::string::npos)
        {
            m_counter = readDecimal(text, dash + 1);
        }
        else
        {
            const std::string tail = as_strsplit("-", text)[1];
            const std::vector<std::string> tailFields = as_strsplit(" ", tail);
            if (tailFields.size() == 2)
            {
                m_counter = readDecimal(tailFields[0]);
                m_perfOffset = readDecimal(tailFields[1]);
            }
            else
            {
                // Without a blank the last two digits are the offset: "345605" gives 3456 and 5,
                // whereas "3456" becomes "003456" and gives 34 and 56.
                const std::string aligned = rightAlign(tail, 6);
                m_counter = readField(aligned, 0, 4);
                m_perfOffset = readField(aligned, 4, 2);
            }
        }
    }
    else if (plus != std::string::npos)
    {
        // The offset after the plus is already read, so only prefix and counter remain, as in
        // "229012 3456" or "22 9012 3456".
        const std::vector<std::string> fields = as_strsplit(" ", as_strsplit("+", text)[0]);
        if (fields.size() == 2)
        {
            m_prefix = readDecimal(fields[0]);
            m_counter = readDecimal(fields[1]);
        }
        else if (fields.size() == 3)
        {
            m_prefix = joinPrefix(readDecimal(fields[0]), readDecimal(fields[1]));
            m_counter = readDecimal(fields[2]);
        }
        else
        {
            // An unspaced run is read from its right end: "2290123456" gives prefix 229012 and
            // counter 3456.
            const std::string aligned = rightAlign(fields[0], 10);
            m_prefix = readField(aligned, 0, 6);
            m_counter = readField(aligned, 6, 4);
        }
    }
    else
    {
        // With neither sign the number of blank-separated fields selects the layout.
        const std::vector<std::string> fields = as_strsplit(" ", text);
        switch (fields.size())
        {
            case 1:
            {
                // Six prefix, four counter and two offset digits, as in "229012345605".
                const std::string aligned = rightAlign(fields[0], 12);
                m_prefix = readField(aligned, 0, 6);
                m_counter = readField(aligned, 6, 4);
                m_perfOffset = readField(aligned, 10, 2);
                break;
            }
            case 2:
            {
                // The second field holds the low prefix part, counter and offset, as in "22
                // 9012345605".
                const std::string aligned = rightAlign(fields[1], 10);
                m_prefix = joinPrefix(readDecimal(fields[0]), readField(aligned, 0, 4));
                m_counter = readField(aligned, 4, 4);
                m_perfOffset = readField(aligned, 8, 2);
                break;
            }
            case 3:
            {
                m_prefix = joinPrefix(readDecimal(fields[0]), readDecimal(fields[1]));
                // Counter and offset share the third field, as in "22 9012 345605".
                const std::string aligned = rightAlign(fields[2], 6);
                m_counter = readField(aligned, 0, 4);
                m_perfOffset = readField(aligned, 4, 2);
                break;
            }
            case 4:
                m_prefix = joinPrefix(readDecimal(fields[0]), readDecimal(fields[1]));
                m_counter = readDecimal(fields[2]);
                m_perfOffset = readDecimal(fields[3]);
                break;
            default:
                // Other field counts leave prefix, counter and offset at 0.
                break;
        }
    }

    // Reverses getFeetFrameInfo: with 4 perforations per frame, "+02.4" gives 4 * 2 + 1 - 4 = 5,
    // and "+02.1" gives 8.
    if (hasFrameSuffix)
        m_perfOffset = static_cast<int>(static_cast<long long>(m_perfsPerFrame) * m_perfOffset + 1 - perfInFrame);

    normalize();
}

// ---------------------------------------------------------------------------------------------
// text forms

std::string keycode::getPrefixString() const
{
    std::string text;
    getPrefixString(text);
    return text;
}

void keycode::getPrefixString(std::string& text) const
{
    // Padding to six digits keeps the split after the second digit right for small prefixes: 1234
    // gives "00 1234".
    const std::string digits = asprintf("%06d", m_prefix);
    text = digits.substr(0, 2) + " " + digits.substr(2, 4);
}

std::string keycode::asPerfOffsetText() const
{
    return asprintf("%s %s-%04d+%02d", m_filmId, getPrefixString().c_str(), m_counter, m_perfOffset);
}

std::string keycode::frameText(int perfsPerFrame, bool frameAsPerfs) const
{
    int counter = 0;
    int frame = 0;
    int perfInFrame = 0;
    const ErrorValue ev = getFeetFrameInfo(perfsPerFrame, counter, frame, perfInFrame);
    // The error message takes the place of the text, so the caller gets no separate sign of
    // failure.
    if (ev.isError())
        return ev.getMsg();
    // Shows the frame's start as a perforation number: frame 2 with 4 perforations per frame
    // prints as 08 instead of 02.
    if (frameAsPerfs)
        frame = static_cast<int>(static_cast<long long>(frame) * perfsPerFrame);
    return asprintf("%s %s-%04d+%02d.%d", m_filmId, getPrefixString().c_str(), counter, frame, perfInFrame);
}

std::string keycode::asFrameOffsetText(int perfsPerFrame) const
{
    return frameText(perfsPerFrame, false);
}

std::string keycode::asFrameAsPerfsOffsetText(int perfsPerFrame) const
{
    return frameText(perfsPerFrame, true);
}

std::string keycode::asText() const
{
    // The mode can be on only after perforations per frame were set, so the text form does not
    // fail for a zero.
    if (m_frameOffsetMode)
        return asFrameOffsetText(m_perfsPerFrame);
    return asPerfOffsetText();
}

ErrorValue keycode::getKeycodeString(std::string& text) const
{
    text = asText();
    ErrorValue ev;
    // The text is filled in either case; the error tells only that frame offsets are unavailable,
    // so callers may still use the text.
    if (m_perfsPerFrame == 0)
        ev.setError(std::string(kNoPerfsPerFrame));
    return ev;
}

ErrorValue keycode::getKeycodeString(std::string& text, std::string& description) const
{
    const ErrorValue ev = getKeycodeString(text);
    description = getDescription();
    return ev;
}

std::string keycode::getDescription() const
{
    const int manufacturer = getNormalizedManufacturerId();
    const FilmIdList& list = mgFilmIdList();
    // A listed stock gives its own description. Otherwise the text is put together from the codes,
    // for example "Unknown (manu code 7, film code 3)".
    const FilmIdList::const_iterator it = list.find(FilmKey(manufacturer, m_filmType));
    if (it != list.end())
        return it->second.second;
    std::string text;
    switch (manufacturer)
    {
        case 1:
            text = "Agfa (";
            break;
        case 2:
            text = "Kodak (";
            break;
        case 3:
            text = "Fuji (";
            break;
        case 4:
            text = "Ilford (";
            break;
        default:
            text = asprintf("Unknown (manu code %d, ", manufacturer);
            break;
    }
    return text + asprintf("film code %d)", m_filmType);
}

// ---------------------------------------------------------------------------------------------
// arithmetic and frames

ErrorValue keycode::getFeetFrameInfo(int perfsPerFrame, int& counter, int& frame, int& perfInFrame) const
{
    ErrorValue ev;
    // On this error the three output values are left untouched.
    if (perfsPerFrame == 0)
        return ev.setError(std::string(kPerfsPerFrameZero));
    // shifted so that a frame's first perforation and its last belong to the same frame; in 64
    // bits, so that no perfs-per-frame value overflows on the way
    const long long perfs = perfsPerFrame;
    // With 4 perforations per frame, offset 5 moves to 8, which gives frame 2 and perforation 4 -
    // 0 = 4. Offset 62 at interval 64 moves to 65, so it belongs to frame 0 of the next counter
    // value, perforation 3. The counter must therefore come from the moved code.
    const keycode k = movedBy(perfs - 1);
    const long long offset = k.m_perfOffset;
    counter = k.m_counter;
    frame = static_cast<int>(offset / perfs);
    perfInFrame = static_cast<int>(perfs - offset % perfs);
    return ev;
}

int keycode::getFrameCount(int perfsPerFrame) const
{
    // callers must pass a positive count; 0 would divide by zero
    if (perfsPerFrame == 0)
        return 0;
    // Rounds up to whole frames: perforation value 5 at 4 per frame gives (5 + 3) / 4 = 2. Using
    // double keeps the sum from overflowing an int.
    const double frames = (static_cast<double>(getPerfValue()) + perfsPerFrame - 1) / perfsPerFrame;
    return static_cast<int>(frames);
}

keycode keycode::movedBy(long long perfs) const
{
    keycode result(*this);
    // getPerfValue already contains the counter and the last two prefix digits, so both are
    // cleared in the copy and written anew by normalize. Film identity, interval and display
    // settings come along with the copy.
    result.m_prefix = (result.m_prefix / 100) * 100;
    result.m_counter = 0;
    result.normalize(perfs + getPerfValue());
    return result;
}

keycode operator+(const keycode& k, int perfs)
{
    return k.movedBy(perfs);
}

keycode operator-(const keycode& k, int perfs)
{
    // Widened before negating, because the smallest int has no positive counterpart.
    return k.movedBy(-static_cast<long long>(perfs));
}

// ---------------------------------------------------------------------------------------------
// checks and comparisons

bool keycode::isValid() const
{
    // Either the first film letter or the manufacturer id is enough to identify the film.
    if (m_filmId[0] == '?' && m_manufacturerId == ID_UNKNOWN)
        return false;
    if (m_counter < 0 || m_counter > 9999)
        return false;
    // The offset must stay below one interval, so with an interval of 0 no code is valid.
    if (m_perfOffset < 0 || static_cast<long long>(m_perfOffset) > static_cast<long long>(m_interval) - 1)
        return false;
    if (m_prefix < 0 || m_prefix > 999999)
        return false;
    return true;
}

bool keycode::isComparable(const keycode& other) const
{
    // A '?' on either side matches every letter, and unknown ids below work the same way.
    if (m_filmId[0] != '?' && other.m_filmId[0] != '?' && m_filmId[0] != other.m_filmId[0])
        return false;
    if (m_filmId[1] != '?' && other.m_filmId[1] != '?' && m_filmId[1] != other.m_filmId[1])
        return false;
    if (m_manufacturerId != ID_UNKNOWN && other.m_manufacturerId != ID_UNKNOWN &&
        m_manufacturerId != other.m_manufacturerId)
        return false;
    if (m_filmType != ID_UNKNOWN && other.m_filmType != ID_UNKNOWN && m_filmType != other.m_filmType)
        return false;
    // The last two prefix digits are footage and may differ between positions on one roll, so only
    // the digits before them must agree.
    return m_prefix / 100 == other.m_prefix / 100;
}

int keycode::calculateChecksum() const
{
    // Code 128 subset C: start value 105, then eight two-digit symbols weighted by position
    const long long p1 = m_prefix / 10000;
    const long long p2 = (m_prefix % 10000) / 100;
    const long long p3 = m_prefix % 100;
    const long long c1 = m_counter / 100;
    const long long c2 = m_counter % 100;
    // For ids 2 and 1, prefix 229012, counter 3456 and offset 5 the pairs are 22, 90, 12, 34 and
    // 56. The sum is 1231, and 1231 % 103 gives 98.
    const long long sum = 105 + 1LL * m_manufacturerId + 2LL * m_filmType + 3 * p1 + 4 * p2 + 5 * p3 + 6 * c1 + 7 * c2 +
                          8LL * m_perfOffset;
    return static_cast<int>(sum % 103);
}

bool operator==(const keycode& a, const keycode& b)
{
    const int unknown = keycode::ID_UNKNOWN;
    // A code parsed from text has no ids, so one unknown id on either side makes the letters
    // decide. With the ids known on both sides the letters are not compared. Interval and display
    // settings do not count in either case.
    if (a.m_manufacturerId == unknown || a.m_filmType == unknown || b.m_manufacturerId == unknown ||
        b.m_filmType == unknown)
    {
        if (a.m_filmId[0] != b.m_filmId[0] || a.m_filmId[1] != b.m_filmId[1] || a.m_prefix != b.m_prefix)
            return false;
    }
    else
    {
        if (a.m_manufacturerId != b.m_manufacturerId || a.m_filmType != b.m_filmType || a.m_prefix != b.m_prefix)
            return false;
    }
    return a.m_counter == b.m_counter && a.m_perfOffset == b.m_perfOffset;
}

bool operator!=(const keycode& a, const keycode& b)
{
    return !(a == b);
}

bool operator<(const keycode& a, const keycode& b)
{
    // Plain char may be signed or unsigned depending on the platform; the cast gives the same
    // order on both.
    const signed char a0 = static_cast<signed char>(a.m_filmId[0]);
    const signed char a1 = static_cast<signed char>(a.m_filmId[1]);
    const signed char b0 = static_cast<signed char>(b.m_filmId[0]);
    const signed char b1 = static_cast<signed char>(b.m_filmId[1]);
    // Letters take part only when the first one is known on both sides; otherwise the prefix
    // decides first.
    if (a0 != '?' && b0 != '?')
    {
        if (a0 != b0)
            return a0 < b0;
        if (a1 != b1)
            return a1 < b1;
    }
    if (a.m_prefix != b.m_prefix)
        return a.m_prefix < b.m_prefix;
    // With equal prefixes this compares counter and offset, weighted by each code's own interval.
    return a.getPerfValue() < b.getPerfValue();
}

bool operator<=(const keycode& a, const keycode& b)
{
    return a < b || a == b;
}

bool operator>(const keycode& a, const keycode& b)
{
    return !(a < b) && a != b;
}

bool operator>=(const keycode& a, const keycode& b)
{
    return !(a < b) || a == b;
}

std::ostream& operator<<(std::ostream& os, const keycode& k)
{
    std::string text;
    // The returned error is dropped on purpose of printing, since the text is filled even when
    // perforations per frame are not set.
    k.getKeycodeString(text);
    return os << text;
}

// ---------------------------------------------------------------------------------------------
// film-stock table

const keycode::FilmIdList& keycode::mgFilmIdList()
{
    // a function-local static is built exactly once, also when threads race for the first key code
    static const FilmIdList list = []
    {
        FilmIdList l;
        for (const StockRow& row : kFilmStocks)
            l[FilmKey(row.manufacturer, row.filmType)] = FilmEntry(row.filmId, row.description);
        return l;
    }();
    // The reference stays usable for the rest of the program, and the table is not changed after
    // it is built.
    return list;
}

void keycode::setFilmIdList()
{
    // Builds the shared table when the first key code is constructed; no state of this object is
    // touched.
    mgFilmIdList();
}

void keycode::findFilmId()
{
    const FilmIdList& list = mgFilmIdList();
    const FilmIdList::const_iterator it = list.find(FilmKey(getNormalizedManufacturerId(), m_filmType));
    setFilmIdText(it != list.end() ? it->second.first : std::string("??"));
}

std::list<keycode::FilmInfo> keycode::getFilmInfoList()
{
    // Returns a separate list that the caller may change without affecting the shared table.
    std::list<FilmInfo> result;
    for (const FilmIdList::value_type& entry : mgFilmIdList())
        result.push_back(FilmInfo{entry.first.first, entry.first.second, entry.second.first, entry.second.second});
    return result;
}
