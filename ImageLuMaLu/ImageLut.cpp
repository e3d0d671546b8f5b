#include "ImageLuMaLu/ImageLut.h"

template <class T>
ImageLut<T>::ImageLut() : table(Entries), index(-1), kind(KindIdentity)
{
    table.setID();
}

template <class T>
ImageLut<T>::ImageLut(const ImageLut& other)
    : table(other.table), cineonLut(other.cineonLut), index(other.index), kind(other.kind)
{
}

template <class T>
ImageLut<T>& ImageLut<T>::operator=(const ImageLut& other)
{
    if (this == &other)
        return *this;
    table = other.table;
    cineonLut = other.cineonLut;
    index = other.index;
    kind = other.kind;
    return *this;
}

template <class T>
ImageLut<T>::~ImageLut()
{
}

template class ImageLut<float>;
template class ImageLut<unsigned short>;
