#ifndef FILEIO_IMGOP_H
#define FILEIO_IMGOP_H

namespace Ravell
{
template <class T>
class img;

// Root of the image operations: the image to work on, not owned.
template <class T>
class ImgOp
{
public:
    explicit ImgOp(img<T>* image = nullptr) : image(image) {}
    virtual ~ImgOp() {}

    img<T>* image;
};

// An image operation that reads or writes files through an accessor it does not own.
template <class T, class A>
class ImgFileSystemOp : public ImgOp<T>
{
public:
    ImgFileSystemOp(img<T>* image = nullptr, A* accessor = nullptr) : ImgOp<T>(image), accessor(accessor) {}
    ~ImgFileSystemOp() override {}

    A* accessor; // may be null
};
} // namespace Ravell

#endif
