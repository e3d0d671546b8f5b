/*
 * Collects the parts of colour transforms under names and puts them together on request. Matrices,
 * offsets, table sets and scalings are stored by part name, while setNames links a transform name
 * to its part names. getLuMaLu follows these links and fills the caller's object, copying the
 * matrix but handing out pointers to the stored tables. Parts may be registered before or after
 * setNames, but need to be there when getLuMaLu runs, because lookups there create default entries
 * for names not yet known.
 */
#include "ImageLuMaLu/ImageLuMaLuFactory.h"

#include "foundation/BasicLogger.h"
#include "foundation/KivoMem/StandardMemAllocator.h"
#include "foundation/LoggerSingleton.h"

namespace
{
// Appears only in the log, in place of a table name.
const char* const generatedIdentity = "generated identity LUT";
}

ImageLuMaLuFactory::ImageLuMaLuFactory() {}

ImageLuMaLuFactory::~ImageLuMaLuFactory() {}

ErrorValue ImageLuMaLuFactory::addColorMap(const std::string& name, Ravell::matrix<double>& colormap)
{
    LoggerSingleton::Instance()->logMsg("ImageLuMaLuFactory, adding colormap with name %s.", name.c_str());
    Kivo::Memory::StandardMemAllocator allocator;
    Ravell::matrix<double>& stored = colormaps[name];
    stored.adjust(3, 3, Ravell::Alignment(), allocator);
    // The stored matrix is 3x3 whatever the input size: a 2x2 input gets zeros in its third row
    // and column, and anything beyond 3x3 is cut off.
    for (long r = 0; r < 3; ++r)
        for (long c = 0; c < 3; ++c)
            stored[r][c] = r < colormap.DY() && c < colormap.DX() ? colormap[r][c] : 0.0;
    return ErrorValue();
}

// The name is that of the colour matrix, not of the transform, since getLuMaLu looks the offset up
// by matrix name.
ErrorValue ImageLuMaLuFactory::addColorMapOffset(const std::string& name, float offset)
{
    LoggerSingleton::Instance()->logMsg("ImageLuMaLuFactory, adding offset %f with name %s", offset, name.c_str());
    offsets[name] = offset;
    return ErrorValue();
}

ErrorValue ImageLuMaLuFactory::setNames(const std::string& name, const std::string& colormapName,
                                        const std::string& preLutName, const std::string& postLutName)
{
    if (!colormapName.empty())
        colormapNames[name] = colormapName;
    if (!preLutName.empty())
        preLutNames[name] = preLutName;
    if (!postLutName.empty())
        postLutNames[name] = postLutName;
    return ErrorValue();
}

ErrorValue ImageLuMaLuFactory::addPreLut(const std::string& name, ImageLut<float>* luts)
{
    LoggerSingleton::Instance()->logMsg("ImageLuMaLuFactory, adding preLut with name %s", name.c_str());
    // Assigning to an existing name keeps the map node, so pointers handed out earlier see the new
    // entries. The descriptors in those transforms still describe the old table until they are
    // updated.
    for (int i = 0; i < ImageLuMaLu::Channels; ++i)
        preLuts[i][name] = luts[i];
    return ErrorValue();
}

ErrorValue ImageLuMaLuFactory::addPostLut(const std::string& name, ImageLut<unsigned short>* luts)
{
    LoggerSingleton::Instance()->logMsg("ImageLuMaLuFactory, adding postLut with name %s", name.c_str());
    for (int i = 0; i < ImageLuMaLu::Channels; ++i)
        postLuts[i][name] = luts[i];
    return ErrorValue();
}

// Keyed by the post LUT name; transforms that use the same post LUTs share the scaling.
ErrorValue ImageLuMaLuFactory::setLutScaling(const std::string& name, double min, double max)
{
    lutScalings[name] = Ravell::DRange{min, max};
    return ErrorValue();
}

ErrorValue ImageLuMaLuFactory::getLuMaLu(const std::string& name, ImageLuMaLu& lumalu)
{
    std::string colormapName;
    std::string preName;
    std::string postName;

    auto c = colormapNames.find(name);
    if (c != colormapNames.end())
    {
        colormapName = c->second;
        lumalu.setColormap(&colormaps[colormapName]);
        // A matrix without a registered offset gets 0, the value a new map entry starts with.
        lumalu.setOffset(offsets[colormapName]);
    }

    auto pre = preLutNames.find(name);
    if (pre != preLutNames.end())
    {
        preName = pre->second;
        // Taking addresses of map elements is sound because std::map does not move its nodes when
        // others are inserted.
        lumalu.setPreLuts(&preLuts[0][preName], &preLuts[1][preName], &preLuts[2][preName], &preLuts[3][preName],
                          &preLuts[4][preName]);
    }
    else
    {
        preName = generatedIdentity;
        // One table serves all five channels, so a change to it would affect each of them.
        lumalu.setPreLuts(&identityPreLut, &identityPreLut, &identityPreLut, &identityPreLut, &identityPreLut);
    }

    auto post = postLutNames.find(name);
    if (post != postLutNames.end())
    {
        postName = post->second;
        lumalu.setPostLuts(&postLuts[0][postName], &postLuts[1][postName], &postLuts[2][postName],
                           &postLuts[3][postName], &postLuts[4][postName]);
        auto s = lutScalings.find(postName);
        // Without a registered scaling the full range of unsigned short is used, the entry type of
        // the post tables.
        lumalu.scaling = s != lutScalings.end() ? s->second : Ravell::DRange{0.0, 65535.0};
    }
    else
    {
        postName = generatedIdentity;
        // Scaling is not touched on this path: a new transform keeps 0 to 0, a reused one the
        // range from its previous assembly.
        lumalu.setPostLuts(&identityPostLut, &identityPostLut, &identityPostLut, &identityPostLut, &identityPostLut);
    }

    BasicLogger* log = LoggerSingleton::Instance();
    // The offset is read back from the transform, so the log shows the retained value when no
    // matrix was assigned.
    log->logMsg("ImageLuMaLuFactory, factory will use colormap:%s (offset %f) / preLut:%s / postLut:%s",
                colormapName.c_str(), static_cast<double>(lumalu.param.offset), preName.c_str(), postName.c_str());
    log->logMsg("Lut scaling from %f to %f", lumalu.scaling.min, lumalu.scaling.max);
    return ErrorValue();
}
