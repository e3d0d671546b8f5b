/*
 * Declares the value holder for a look: setters and limit methods change the numbers, and the XML
 * methods carry them to and from text. Setters store what they are given without a range check, so
 * a caller that needs bounds calls the matching limit method afterwards. Errors come back as
 * ErrorValue results.
 */
#ifndef GUI_TOOLKIT_NORVALOOKFILE_H
#define GUI_TOOLKIT_NORVALOOKFILE_H

#include "foundation/ErrorValue.h"
#include "lut/ZRlut.h"

#include <string>

class TiXmlDocument;
class TiXmlElement;
class TiXmlNode;

// One camera look (saturation, printer lights, slope/offset/power, tone-map table) and its look
// file, the XML document the camera imports.
class NorvaLookFile
{
public:
    NorvaLookFile();
    virtual ~NorvaLookFile();
    // Not copyable, so a look is passed by reference or pointer.
    NorvaLookFile(const NorvaLookFile&) = delete;
    NorvaLookFile& operator=(const NorvaLookFile&) = delete;

    double getSaturationFactor() const { return m_saturation; }
    ErrorValue setSaturationFactor(double factor);
    void getPrinterLights(double& red, double& green, double& blue) const;
    ErrorValue setPrinterLights(double red, double green, double blue);
    // One printer light is 81.92 printer points.
    void getPrinterPoints(double& red, double& green, double& blue) const;
    ErrorValue setPrinterPoints(double red, double green, double blue);
    void getCDLSlope(double& red, double& green, double& blue) const;
    void getCDLOffset(double& red, double& green, double& blue) const;
    void getCDLPower(double& red, double& green, double& blue) const;
    ErrorValue setCDLSlope(double red, double green, double blue);
    ErrorValue setCDLOffset(double red, double green, double blue);
    ErrorValue setCDLPower(double red, double green, double blue);

    void limitCdlSlope(double min, double max);
    void limitCdlOffset(double min, double max);
    void limitCdlPower(double min, double max);
    void limitCdlPrinterLights(double min, double max);
    // Clamps, inverts (0 becomes max) and clamps again.
    void limitAndInvertCdlPower(double min, double max);

    // Gives direct access to the table. Resizing it through this pointer does not update m_rows
    // and m_cols, which getLookLut reports and the export uses.
    ZRlut<unsigned short>* getLookZRlut() { return &m_lut; }
    ErrorValue setLookZrLut(ZRlut<unsigned short>& lut);
    unsigned short* getLookLut(int& rows, int& cols);
    ErrorValue setLookLut(const unsigned short* values, int rows, int cols);

    std::string createXmlStringFromData();
    std::string exportXMLData();
    ErrorValue exportXMLFile(const std::string& path);
    void printXML();
    ErrorValue loadXMLFile(const std::string& path);
    ErrorValue setXML(const std::string& xml);
    ErrorValue prepareXmlRoot(const std::string& xml, TiXmlDocument& doc, TiXmlElement*& element,
                              const std::string& name);
    ErrorValue evaluateXML(TiXmlElement* look);
    TiXmlElement* findNode(TiXmlNode* node, const char* name);

private:
    double m_saturation;
    // Kept in lights; printer points are converted on the way in and out.
    double m_printerLights[3];
    double m_slope[3];
    double m_offset[3];
    double m_power[3];
    // Announced size of the table, held apart from m_lut: columns correspond to its channels and
    // rows to its depth.
    int m_cols;
    int m_rows;
    ZRlut<unsigned short> m_lut;
};

#endif
