#ifndef GUI_ENGINE_ZRTRIPLETPARAMETERS_H
#define GUI_ENGINE_ZRTRIPLETPARAMETERS_H

#include <QString>

#include <boost/any.hpp>

#include <functional>
#include <string>
#include <utility>
#include <vector>

class ErrorValue;

namespace Zr
{
// Node parameters that hold red, green and blue as one triplet text of three numbers. PrinterLights
// holds its printer points twice, as a triplet text and as three channel numbers; a node takes
// whichever form reaches it last, and the engine sends a node all its stored values, in their
// stored order, before every frame; so the two forms must be stored alike. The colour decision
// list keeps its slope, offset and power as triplet texts alone.
namespace ZrTripletParameters
{
typedef std::pair<std::string, boost::any> Value;

// Three values with six decimals, separated by single blanks.
QString text(double red, double green, double blue);
// Whether the parameter is a triplet of the node type, or one of its channels.
bool isTripletOrChannel(const std::string& nodeType, const std::string& parameter);
// Exactly three finite numbers after white space is simplified, each read as a double field of six
// decimals reads it (rounded on its digits, no comma); false otherwise.
bool parse(const QString& text, double values[3]);

// The value as the store takes it: with its twins after the edit of a triplet or one of its
// channels, or alone where it has none (or is no number a triplet can take). Empty when the store
// refuses it, with the reason in refusal when given: a triplet is exactly three numbers, and a node
// refuses any other text (the stored values are then left as they are).
std::vector<Value> withTwins(const std::string& nodeType, const std::string& parameter, const boost::any& value,
                             const std::function<boost::any(const std::string&)>& storedValue,
                             ErrorValue* refusal = nullptr);
// Whether any of the values holds other numbers than stored; a triplet text of the stored
// numbers written otherwise changes nothing.
bool changesStored(const std::vector<Value>& values, const std::function<boost::any(const std::string&)>& storedValue);
// What the store takes of a value a node reports of itself: the value with its twins; nothing
// when that changes no stored number, so that a node's report of what it was sent changes no text.
// Nodes write their numbers with six significant digits: a stored number written so is no change.
std::vector<Value> afterReport(const std::string& nodeType, const std::string& parameter, const boost::any& value,
                               const std::function<boost::any(const std::string&)>& storedValue);
} // namespace ZrTripletParameters
} // namespace Zr

#endif
