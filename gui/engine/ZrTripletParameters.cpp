#include "gui/engine/ZrTripletParameters.h"

#include <QStringList>
#include <QtNumeric>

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
    const char* channels[3];
};

const Triplet triplets[] = {
    {"PrinterLights",
     "setPrinterPointsTriplet",
     {"setPrinterPointsRed", "setPrinterPointsGreen", "setPrinterPointsBlue"}},
};

// The channel's index, 3 for the triplet itself, -1 when the parameter is not one of the four.
int position(const Triplet& triplet, const std::string& parameter)
{
    for (int i = 0; i < 3; ++i)
    {
        if (parameter == triplet.channels[i])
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

QString text(double red, double green, double blue)
{
    return QStringLiteral("%1 %2 %3").arg(red, 0, 'f', 6).arg(green, 0, 'f', 6).arg(blue, 0, 'f', 6);
}

bool parse(const QString& text, double values[3])
{
    const QStringList parts = text.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (parts.size() != 3)
        return false;
    double parsed[3];
    for (int i = 0; i < 3; ++i)
    {
        bool ok = false;
        parsed[i] = parts[i].toDouble(&ok);
        if (!ok || !qIsFinite(parsed[i]))
            return false;
    }
    for (int i = 0; i < 3; ++i)
        values[i] = parsed[i];
    return true;
}

std::vector<Value> afterEdit(const std::string& nodeType, const std::string& parameter, const boost::any& value,
                             const std::function<boost::any(const std::string&)>& storedValue)
{
    for (const Triplet& triplet : triplets)
    {
        if (nodeType != triplet.nodeType)
            continue;
        const int at = position(triplet, parameter);
        if (at < 0)
            continue;
        double values[3];
        boost::any tripletValue;
        if (at == 3)
        {
            // The triplet is kept as it was written; its channels follow its numbers.
            const std::string* s = boost::any_cast<std::string>(&value);
            if (!s || !parse(QString::fromStdString(*s), values))
                return std::vector<Value>();
            tripletValue = value;
        }
        else
        {
            const double* d = boost::any_cast<double>(&value);
            if (!d || !qIsFinite(*d))
                return std::vector<Value>();
            storedValues(triplet, storedValue, values);
            values[at] = *d;
            tripletValue = text(values[0], values[1], values[2]).toStdString();
        }
        std::vector<Value> result;
        for (int i = 0; i < 3; ++i)
            result.push_back(Value(triplet.channels[i], values[i]));
        result.push_back(Value(triplet.triplet, tripletValue));
        return result;
    }
    return std::vector<Value>();
}

namespace
{
// Equal numbers, or two triplet texts of equal numbers; other values compare as they are.
bool sameNumbers(const boost::any& value, const boost::any& stored)
{
    if (value.empty() || stored.empty() || value.type() != stored.type())
        return false;
    if (const double* d = boost::any_cast<double>(&value))
        return *d == boost::any_cast<double>(stored);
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
    return parse(QString::fromStdString(*text), a) && parse(QString::fromStdString(storedText), b) && a[0] == b[0] &&
           a[1] == b[1] && a[2] == b[2];
}
} // namespace

std::vector<Value> withTwins(const std::string& nodeType, const std::string& parameter, const boost::any& value,
                             const std::function<boost::any(const std::string&)>& storedValue)
{
    std::vector<Value> values = afterEdit(nodeType, parameter, value, storedValue);
    if (values.empty())
        values.push_back(Value(parameter, value));
    return values;
}

bool changesStored(const std::vector<Value>& values, const std::function<boost::any(const std::string&)>& storedValue)
{
    for (const Value& v : values)
    {
        if (!sameNumbers(v.second, storedValue(v.first)))
            return true;
    }
    return false;
}

std::vector<Value> afterReport(const std::string& nodeType, const std::string& parameter, const boost::any& value,
                               const std::function<boost::any(const std::string&)>& storedValue)
{
    std::vector<Value> values = withTwins(nodeType, parameter, value, storedValue);
    return changesStored(values, storedValue) ? values : std::vector<Value>();
}
} // namespace ZrTripletParameters
} // namespace Zr
