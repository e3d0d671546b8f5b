#ifndef GUI_ENGINE_ZRTRIPLETPARAMETERS_H
#define GUI_ENGINE_ZRTRIPLETPARAMETERS_H

#include <QString>

#include <boost/any.hpp>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace Zr
{
// Node parameters that hold one red, green and blue value twice: as a triplet text and as three
// channel numbers. A node takes whichever form reaches it last, and the engine sends a node all its
// stored values, in their stored order, before every frame; so the two forms must be stored alike.
namespace ZrTripletParameters
{
typedef std::pair<std::string, boost::any> Value;

// Three values with six decimals, separated by single blanks.
QString text(double red, double green, double blue);
// Exactly three finite numbers after white space is simplified; false otherwise.
bool parse(const QString& text, double values[3]);

// What the node's triplet and its three channels hold after the edit of one of them, the edit
// included, given the node's stored values (empty when absent). Empty when the parameter belongs to
// no triplet or its value cannot be read as one: the stored values are then left as they are.
std::vector<Value> afterEdit(const std::string& nodeType, const std::string& parameter, const boost::any& value,
                             const std::function<boost::any(const std::string&)>& storedValue);

// The value as the store takes it: with its twins, as after an edit, or alone where it has none
// (or is no number a triplet can take).
std::vector<Value> withTwins(const std::string& nodeType, const std::string& parameter, const boost::any& value,
                             const std::function<boost::any(const std::string&)>& storedValue);
// Whether any of the values holds other numbers than stored; a triplet text of the stored
// numbers written otherwise changes nothing.
bool changesStored(const std::vector<Value>& values, const std::function<boost::any(const std::string&)>& storedValue);
// What the store takes of a value a node reports of itself: the value with its twins; nothing
// when that changes no stored number, so that a node's report of what it was sent changes no text.
std::vector<Value> afterReport(const std::string& nodeType, const std::string& parameter, const boost::any& value,
                               const std::function<boost::any(const std::string&)>& storedValue);
} // namespace ZrTripletParameters
} // namespace Zr

#endif
