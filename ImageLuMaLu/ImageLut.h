#ifndef IMAGELUMALU_IMAGELUT_H
#define IMAGELUMALU_IMAGELUT_H

#include "FileIo/Cin/CCineonLut.h"
#include "OstraIP/OstraVec.h"

// One table of one channel, one entry per 16-bit input code.
template <class T>
class ImageLut
{
public:
    enum
    {
        Entries = 65536
    };

    // Explicit tables read from a file are marked with this kind.
    enum
    {
        KindIdentity = 0,
        KindFile = 3
    };

    ImageLut();
    ImageLut(const ImageLut& other);
    ImageLut& operator=(const ImageLut& other);
    ~ImageLut();

    Ravell::vec<T> table;
    CCineonLut<unsigned short, 16> cineonLut;
    long index;
    int kind;
};

extern template class ImageLut<float>;
extern template class ImageLut<unsigned short>;

#endif
