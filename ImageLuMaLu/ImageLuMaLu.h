#ifndef IMAGELUMALU_IMAGELUMALU_H
#define IMAGELUMALU_IMAGELUMALU_H

#include "ImageLuMaLu/ImageLut.h"
#include "OstraIP/OstraMatcopy.h"
#include "OstraIP/OstraMatrix.h"

// What a parameter record keeps of one table: enough to tell two tables apart without their entries.
struct LutDescriptor
{
    LutDescriptor();
    template <class T>
    explicit LutDescriptor(const ImageLut<T>& lut)
        : cineonParam(lut.cineonLut.getParam()), index(lut.index), kind(lut.kind)
    {
    }

    bool operator==(const LutDescriptor& other) const;

    CCineonLut<unsigned short, 16>::Param cineonParam;
    long index;
    int kind;
};

// A pre LUT per channel, a 3x3 colour matrix with an offset and a post LUT per channel. The LUT
// pointers point into the factory that assembled the transform: valid only while it exists.
class ImageLuMaLu
{
public:
    enum
    {
        Channels = 5
    };

    struct Param
    {
        Param();
        // The copy shares the colour matrix's elements.
        Param(const Param& other);
        Param& operator=(const Param& other);
        bool operator==(const Param& other) const;
        bool operator!=(const Param& other) const { return !(*this == other); }

        Ravell::matrix<double> colormap;
        float offset;
        // Pre LUTs of channels 0 to 4, then post LUTs.
        LutDescriptor lutDescriptors[2 * Channels];
    };

    ImageLuMaLu();
    ImageLuMaLu(const ImageLuMaLu& other);
    ImageLuMaLu& operator=(const ImageLuMaLu& other);

    void setColormap(Ravell::matrix<double>* colormap);
    void setOffset(float offset);
    void updateParamOffset(float offset) { setOffset(offset); }
    void setPreLuts(ImageLut<float>* l0, ImageLut<float>* l1, ImageLut<float>* l2, ImageLut<float>* l3,
                    ImageLut<float>* l4);
    void setPostLuts(ImageLut<unsigned short>* l0, ImageLut<unsigned short>* l1, ImageLut<unsigned short>* l2,
                     ImageLut<unsigned short>* l3, ImageLut<unsigned short>* l4);
    void updateParamPreLuts();
    void updateParamPostLuts();

    Ravell::DRange scaling;
    ImageLut<float>* preLuts[Channels];
    ImageLut<unsigned short>* postLuts[Channels];
    Param param;
};

#endif
