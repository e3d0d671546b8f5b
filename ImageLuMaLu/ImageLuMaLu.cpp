/*
 * Holds a colour transform as two parallel views: pointers to borrowed tables for the processing,
 * and a Param record that can be copied and compared without touching table entries. The setters
 * for tables store the pointers and then refresh the matching descriptors, which keeps both views
 * in step. Copies of a transform refer to the same tables and share the matrix elements, so the
 * matrix is replaced and not written in place.
 */
#include "ImageLuMaLu/ImageLuMaLu.h"

#include "foundation/KivoMem/StandardMemAllocator.h"

// Kind 0 also describes an absent table, so two transforms that both lack a table match in that
// slot.
LutDescriptor::LutDescriptor() : index(-1), kind(0) {}

bool LutDescriptor::operator==(const LutDescriptor& other) const
{
    if (kind != other.kind)
        return false;
    // The kind decides which field identifies the table: the Cineon parameters for 1 and 2, the
    // index for 3. Other kinds compare unequal even to themselves.
    switch (kind)
    {
        case 0:
            return true;
        case 1:
        case 2:
            return cineonParam == other.cineonParam;
        case 3:
            // A table read from a file (index -1) is never known to be the same as another.
            return index == other.index && index >= 0;
        default:
            return false;
    }
}

ImageLuMaLu::Param::Param() : offset(0.0f) {}

ImageLuMaLu::Param::Param(const Param& other) : offset(0.0f)
{
    *this = other;
}

ImageLuMaLu::Param& ImageLuMaLu::Param::operator=(const Param& other)
{
    if (this == &other)
        return *this;
    // An empty source has to clear the target explicitly, otherwise the matrix of the previous
    // value would remain.
    if (other.colormap.DY() > 0 && other.colormap.DX() > 0)
        colormap.shallow_copy(other.colormap);
    else
        colormap.deinitialize();
    offset = other.offset;
    for (int i = 0; i < 2 * Channels; ++i)
        lutDescriptors[i] = other.lutDescriptors[i];
    return *this;
}

// Equality is cautious: a record holding a kind 3 descriptor with index -1 differs even from its
// own copy, so code testing for changes sees one each time. The scaling of the transform is not
// part of the record and does not influence the result.
bool ImageLuMaLu::Param::operator==(const Param& other) const
{
    if (!(offset == other.offset))
        return false;
    // Sizes must agree before the loops, which index both matrices by the dimensions of this one.
    if (colormap.DY() != other.colormap.DY() || colormap.DX() != other.colormap.DX())
        return false;
    for (long r = 0; r < colormap.DY(); ++r)
        for (long c = 0; c < colormap.DX(); ++c)
            if (!(colormap[r][c] == other.colormap[r][c]))
                return false;
    for (int i = 0; i < 2 * Channels; ++i)
        if (!(lutDescriptors[i] == other.lutDescriptors[i]))
            return false;
    return true;
}

ImageLuMaLu::ImageLuMaLu() : scaling{0.0, 0.0}
{
    for (int i = 0; i < Channels; ++i)
    {
        preLuts[i] = nullptr;
        postLuts[i] = nullptr;
    }
}

ImageLuMaLu::ImageLuMaLu(const ImageLuMaLu& other) : scaling(other.scaling), param(other.param)
{
    for (int i = 0; i < Channels; ++i)
    {
        preLuts[i] = other.preLuts[i];
        postLuts[i] = other.postLuts[i];
    }
}

ImageLuMaLu& ImageLuMaLu::operator=(const ImageLuMaLu& other)
{
    if (this == &other)
        return *this;
    scaling = other.scaling;
    for (int i = 0; i < Channels; ++i)
    {
        preLuts[i] = other.preLuts[i];
        postLuts[i] = other.postLuts[i];
    }
    param = other.param;
    return *this;
}

// Null or an empty matrix removes the current one. Otherwise the values are copied, so the caller
// may change or release its matrix afterwards.
void ImageLuMaLu::setColormap(Ravell::matrix<double>* colormap)
{
    Kivo::Memory::StandardMemAllocator allocator;
    if (!colormap || colormap->DY() <= 0 || colormap->DX() <= 0)
    {
        param.colormap.deinitialize();
        return;
    }
    // A matrix of its own: transforms handed out earlier keep theirs.
    Ravell::matrix<double> copy(colormap->DY(), colormap->DX(), Ravell::Alignment(), allocator);
    for (long r = 0; r < colormap->DY(); ++r)
        for (long c = 0; c < colormap->DX(); ++c)
            copy[r][c] = (*colormap)[r][c];
    param.colormap.shallow_copy(copy);
}

void ImageLuMaLu::setOffset(float offset)
{
    param.offset = offset;
}

// Null is accepted for a channel and gets the default descriptor.
void ImageLuMaLu::setPreLuts(ImageLut<float>* l0, ImageLut<float>* l1, ImageLut<float>* l2, ImageLut<float>* l3,
                             ImageLut<float>* l4)
{
    preLuts[0] = l0;
    preLuts[1] = l1;
    preLuts[2] = l2;
    preLuts[3] = l3;
    preLuts[4] = l4;
    updateParamPreLuts();
}

void ImageLuMaLu::setPostLuts(ImageLut<unsigned short>* l0, ImageLut<unsigned short>* l1, ImageLut<unsigned short>* l2,
                              ImageLut<unsigned short>* l3, ImageLut<unsigned short>* l4)
{
    postLuts[0] = l0;
    postLuts[1] = l1;
    postLuts[2] = l2;
    postLuts[3] = l3;
    postLuts[4] = l4;
    updateParamPostLuts();
}

// Descriptors are snapshots. When a table is changed in place behind an unchanged pointer, this
// has to be called again before param reflects it.
void ImageLuMaLu::updateParamPreLuts()
{
    for (int i = 0; i < Channels; ++i)
        param.lutDescriptors[i] = preLuts[i] ? LutDescriptor(*preLuts[i]) : LutDescriptor();
}

void ImageLuMaLu::updateParamPostLuts()
{
    // Post tables follow the pre tables: channel 2 goes to slot 5 + 2 = 7.
    for (int i = 0; i < Channels; ++i)
        param.lutDescriptors[Channels + i] = postLuts[i] ? LutDescriptor(*postLuts[i]) : LutDescriptor();
}
