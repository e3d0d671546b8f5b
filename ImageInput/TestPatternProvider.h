#ifndef IMAGEINPUT_TESTPATTERNPROVIDER_H
#define IMAGEINPUT_TESTPATTERNPROVIDER_H

#include <cstdint>

#include "ImageInput/ImageProvider.h"

// Glyphs 0 to 9 of 7 x 14 cells: glyph g, row r, column c at g * 98 + r * 7 + c.
extern const uint16_t gDigits[980];

// Draws the running frame number in large digits at a fixed frame rate.
class TestPatternProvider : public ImageProvider
{
public:
    explicit TestPatternProvider(velora::Gpu& gpu);

    std::string name() override;
    long imageSizeInBytes(const std::string& interfaceName, long width, long height) override;
    ErrorValue doGrabImage(BufferElement& element) override;
    virtual void setFrameRate(double rate);
    virtual double getFrameRate();

    long frameCounter() const { return m_frameCounter; }

private:
    long m_frameCounter;
    int m_margin;
    int m_digitColumns;
    int m_digitRows;
    double m_frameRate;
};

#endif
