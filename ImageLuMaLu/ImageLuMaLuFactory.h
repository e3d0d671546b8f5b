#ifndef IMAGELUMALU_IMAGELUMALUFACTORY_H
#define IMAGELUMALU_IMAGELUMALUFACTORY_H

#include "ImageLuMaLu/ImageLuMaLu.h"
#include "foundation/ErrorValue.h"

#include <map>
#include <string>

// Named colour matrices, offsets and LUT sets from the processing documents, assembled into
// transforms on request. Entries are never removed, so the tables handed out stay valid for
// the factory's lifetime; registering a name again overwrites the tables in place. No lock:
// the engine mutex serialises every access.
class ImageLuMaLuFactory
{
public:
    ImageLuMaLuFactory();
    virtual ~ImageLuMaLuFactory();

    ErrorValue addColorMap(const std::string& name, Ravell::matrix<double>& colormap);
    ErrorValue addColorMapOffset(const std::string& name, float offset);
    // Empty part names keep what was registered before for the transform.
    ErrorValue setNames(const std::string& name, const std::string& colormapName, const std::string& preLutName,
                        const std::string& postLutName);
    // Five consecutive tables, channels 0 to 4.
    ErrorValue addPreLut(const std::string& name, ImageLut<float>* luts);
    ErrorValue addPostLut(const std::string& name, ImageLut<unsigned short>* luts);
    ErrorValue setLutScaling(const std::string& name, double min, double max);
    // An unknown name is no error: identity tables, the rest of `lumalu` as it was.
    ErrorValue getLuMaLu(const std::string& name, ImageLuMaLu& lumalu);

private:
    ImageLuMaLuFactory(const ImageLuMaLuFactory&) = delete;
    ImageLuMaLuFactory& operator=(const ImageLuMaLuFactory&) = delete;

    std::map<std::string, std::string> colormapNames;
    std::map<std::string, std::string> preLutNames;
    std::map<std::string, std::string> postLutNames;
    std::map<std::string, Ravell::DRange> lutScalings;
    std::map<std::string, Ravell::matrix<double>> colormaps;
    std::map<std::string, float> offsets;
    std::map<std::string, ImageLut<float>> preLuts[ImageLuMaLu::Channels];
    std::map<std::string, ImageLut<unsigned short>> postLuts[ImageLuMaLu::Channels];
    ImageLut<float> identityPreLut;
    ImageLut<unsigned short> identityPostLut;
};

#endif
