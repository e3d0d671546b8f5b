#include "gui/engine/ZrTripletParameters.h"

#include "foundation/ErrorValue.h"
#include "gui/toolkit/KivoNumberText.h"

#include <QStringList>
#include <QtNumeric>

#include <limits>

namespace Zr
{
namespace ZrTripletParameters
{
namespace
{

struct Triplet
{
    const char* nodeType;
    const char* triplet;
    // Null where the node holds the triplet alone.
    const char* channels[3];
};

const Triplet triplets[] = {
    {"PrinterLights",
     "setPrinterPointsTriplet",
     {"setPrinterPointsRed", "setPrinterPointsGreen", "setPrinterPointsBlue"}},
    {"ColorDecisionListZRC", "setRgbSlope", {nullptr, nullptr, nullptr}},
    {"ColorDecisionListZRC", "setRgbOffset", {nullptr, nullptr, nullptr}},
    {"ColorDecisionListZRC", "setRgbPower", {nullptr, nullptr, nullptr}},
};

// The channel's index, 3 for the triplet itself, -1 when the parameter is not one of the four.
int position(const Triplet& triplet, const std::string& parameter)
{
    for (int i = 0; i < 3; ++i)
    {
        if (triplet.channels[i] && parameter == triplet.channels[i])
            return i;
    }
    return parameter == triplet.triplet ? 3 : -1;
}

// The values the node holds now: its triplet when that reads as three numbers, else its channels.
void storedValues(const Triplet& triplet, const std::function<boost::any(const std::string&)>& storedValue,
                  double values[3])
{
    const boost::any text = storedValue(triplet.triplet);
    if (const std::string* s = boost::any_cast<std::string>(&text))
    {
        if (parse(QString::fromStdString(*s), values))
            return;
    }
    for (int i = 0; i < 3; ++i)
    {
        const boost::any channel = storedValue(triplet.channels[i]);
        const double* d = boost::any_cast<double>(&channel);
        values[i] = d ? *d : 0.0;
    }
}

} // namespace

bool isTripletOrChannel(const std::string& nodeType, const std::string& parameter)
{
    for (const Triplet& triplet : triplets)
    {
        if (nodeType == triplet.nodeType && position(triplet, parameter) >= 0)
            return true;
    }
    return false;
}

QString text(double red, double green, double blue)
{
    return KivoNumberText::storedTriplet(red, green, blue);
}

namespace
{
// The three numbers of a triplet text; rounded tells whether one had more decimals than kept.
bool read(const QString& text, double values[3], bool* rounded)
{
    const QStringList parts = text.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (parts.size() != 3)
        return false;
    // Each number as a double field of six decimals takes it, so that a channel holds the same
    // number whether it was typed into its own field or into the triplet.
    const double unbounded = std::numeric_limits<double>::infinity();
    double parsed[3];
    bool anyRounded = false;
    for (int i = 0; i < 3; ++i)
    {
        bool one = false;
        if (!KivoNumberText::readDouble(parts[i], -unbounded, unbounded, KivoNumberText::storedDecimals, &parsed[i], &one))
            return false;
        anyRounded = anyRounded || one;
    }
    for (int i = 0; i < 3; ++i)
        values[i] = parsed[i];
    if (rounded)
        *rounded = anyRounded;
    return true;
}

// The triplet as it was written, unless its text no longer says the stored numbers (one was
// rounded) or holds white space other than blanks (a node splits its triplet at single blanks
// only): such a text is stored in the host's own form, as the channels are.
std::string storedForm(const std::string& written, const double values[3], bool rounded)
{
    bool plain = !rounded;
    for (const QChar c : QString::fromStdString(written))
        plain = plain && (!c.isSpace() || c == QLatin1Char(' '));
    return plain ? written : text(values[0], values[1], values[2]).toStdString();
}
} // namespace

bool parse(const QString& text, double values[3])
{
    return read(text, values, nullptr);
}

std::vector<Value> withTwins(const std::string& nodeType, const std::string& parameter, const boost::any& value,
                             const std::function<boost::any(const std::string&)>& storedValue, ErrorValue* refusal)
{
    for (const Triplet& triplet : triplets)
    {
        if (nodeType != triplet.nodeType)
            continue;
        const int at = position(triplet, parameter);
        if (at < 0)
            continue;
        double values[3];
        std::string tripletText;
        if (at == 3)
        {
            // The channels follow the triplet's numbers; a text that is not three numbers is
            // refused as a whole, so that no node is sent it.
            const std::string* s = boost::any_cast<std::string>(&value);
            bool rounded = false;
            if (!s || !read(QString::fromStdString(*s), values, &rounded))
            {
                if (refusal)
                    *refusal = s ? ErrorValue("Triplet '%s' of %s is not three numbers", s->c_str(), parameter.c_str())
                                 : ErrorValue("Triplet %s is given no text", parameter.c_str());
                return std::vector<Value>();
            }
            tripletText = storedForm(*s, values, rounded);
        }
        else
        {
            const double* d = boost::any_cast<double>(&value);
            if (!d || !qIsFinite(*d))
                break;
            storedValues(triplet, storedValue, values);
            values[at] = *d;
            tripletText = text(values[0], values[1], values[2]).toStdString();
        }
        std::vector<Value> result;
        for (int i = 0; i < 3; ++i)
        {
            if (triplet.channels[i])
                result.push_back(Value(triplet.channels[i], values[i]));
        }
        result.push_back(Value(triplet.triplet, tripletText));
        return result;
    }
    return std::vector<Value>(1, Value(parameter, value));
}

namespace
{
// How a value compares with the stored one: as an edit, number for number, or as a node's report,
// which writes its numbers with six significant digits.
enum class Compared
{
    AsEdit,
    AsReport
};

bool sameNumber(double value, double stored, Compared compared)
{
    return value == stored || (compared == Compared::AsReport && value == QString::number(stored, 'g', 6).toDouble());
}

// Equal numbers, or two triplet texts of equal numbers; other values compare as they are.
bool sameNumbers(const boost::any& value, const boost::any& stored, Compared compared)
{
    if (value.empty() || stored.empty() || value.type() != stored.type())
        return false;
    if (const double* d = boost::any_cast<double>(&value))
        return sameNumber(*d, boost::any_cast<double>(stored), compared);
    if (const int* i = boost::any_cast<int>(&value))
        return *i == boost::any_cast<int>(stored);
    if (const bool* b = boost::any_cast<bool>(&value))
        return *b == boost::any_cast<bool>(stored);
    const std::string* text = boost::any_cast<std::string>(&value);
    if (!text)
        return false;
    const std::string& storedText = boost::any_cast<const std::string&>(stored);
    if (*text == storedText)
        return true;
    double a[3];
    double b[3];
    return parse(QString::fromStdString(*text), a) && parse(QString::fromStdString(storedText), b) &&
           sameNumber(a[0], b[0], compared) && sameNumber(a[1], b[1], compared) && sameNumber(a[2], b[2], compared);
}

bool changes(const std::vector<Value>& values, const std::function<boost::any(const std::string&)>& storedValue,
             Compared compared)
{
    for (const Value& v : values)
    {
        if (!sameNumbers(v.second, storedValue(v.first), compared))
            return true;
    }
    return false;
}
} // namespace

bool changesStored(const std::vector<Value>& values, const std::function<boost::any(const std::string&)>& storedValue)
{
    return changes(values, storedValue, Compared::AsEdit);
}

std::vector<Value> afterReport(const std::string& nodeType, const std::string& parameter, const boost::any& value,
                               const std::function<boost::any(const std::string&)>& storedValue)
{
    std::vector<Value> values = withTwins(nodeType, parameter, value, storedValue);
    return changes(values, storedValue, Compared::AsReport) ? values : std::vector<Value>();
}
} // namespace ZrTripletParameters
} // namespace Zr
