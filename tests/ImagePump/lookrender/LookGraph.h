/*
 * Builds the XML of a straight chain of four nodes, src to cdl to lights to sat, from the numbers
 * in a Look. Rendering the target "sat" therefore runs the whole chain.
 */
#ifndef TESTS_IMAGEPUMP_LOOKRENDER_LOOKGRAPH_H
#define TESTS_IMAGEPUMP_LOOKRENDER_LOOKGRAPH_H

// The look graph (job input, colour decision list, printer lights, saturation matrix) as
// processing XML, for the look render tests and the render benchmark.

#include <string>

namespace looktest
{
// Name and value go in unescaped, so they must not contain quotes or markup.
inline std::string param(const std::string& name, const std::string& value, const char* type)
{
    return "<param name=\"" + name + "\" value=\"" + value + "\" type=\"" + type + "\"/>";
}

// Filled by brace lists, so member order matters; the arrays run red, green, blue.
struct Look
{
    double slope[3], offset[3], power[3];
    const char* printerPoints;
    double saturation;
};

inline std::string lookXml(const Look& look)
{
    // Prefixes for the parameter names, giving redSlope, redOffset and so on.
    const char* rgb[] = {"red", "green", "blue"};
    std::string cdl;
    for (int k = 0; k < 3; ++k)
        cdl += param(std::string(rgb[k]) + "Slope", std::to_string(look.slope[k]), "double") +
               param(std::string(rgb[k]) + "Offset", std::to_string(look.offset[k]), "double") +
               param(std::string(rgb[k]) + "Power", std::to_string(look.power[k]), "double");
    // Each connection sits inside the receiving node and names its parent. std::to_string writes
    // six decimals, so a slope of 1.1 becomes "1.100000" and finer digits are lost; printer points
    // pass through as text.
    return "<ipgraph version=\"1.0\">"
           "<node id=\"src\" type=\"JobInput\"/>"
           "<node id=\"cdl\" type=\"ColorDecisionList\">" +
           cdl +
           "<connection parent=\"src\" outport=\"out\" inport=\"in\"/></node>"
           "<node id=\"lights\" type=\"PrinterLights\">" +
           param("setPrinterPointsTriplet", look.printerPoints, "string") +
           "<connection parent=\"cdl\" outport=\"out\" inport=\"in\"/></node>"
           "<node id=\"sat\" type=\"SaturationMatrix\">" +
           param("setSaturationFactor", std::to_string(look.saturation), "double") +
           "<connection parent=\"lights\" outport=\"out\" inport=\"in\"/></node>"
           "</ipgraph>";
}
} // namespace looktest

#endif
