#ifndef IPGRAPH_LARGEVECTOR_H
#define IPGRAPH_LARGEVECTOR_H

#include <cstddef>
#include <map>
#include <string>

#include <boost/any.hpp>

// A vector of raw samples whose copies share one reference-counted block; a copy gets its own
// block on its first non-constant access. The count is plain: one thread at a time.
// Instances exist for unsigned char and unsigned short.
template <class T>
class LargeVector
{
public:
    struct Data
    {
        Data();
        explicit Data(size_t n);
        Data(const Data& other);
        Data(const T* source, size_t n);
        ~Data();

        size_t refCount;
        T* buffer;
        size_t size;

    private:
        Data& operator=(const Data&) = delete;
    };

    LargeVector();
    explicit LargeVector(size_t n);
    LargeVector(const T* source, size_t n);
    LargeVector(const LargeVector& other);
    LargeVector& operator=(const LargeVector& other);
    ~LargeVector();

    size_t size() const { return block->size; }
    const T& operator[](size_t index) const { return block->buffer[index]; }
    const T* data() const { return block->buffer; }
    // These make the block private first.
    T& operator[](size_t index);
    T* data();

    // Takes a new empty block; the metadata stays.
    void clear();

    // Empty when nothing is stored under the name.
    boost::any metaData(const std::string& name) const;
    void setMetaData(const std::string& name, const boost::any& value);

    // Number of vectors sharing this one's block.
    size_t useCount() const { return block->refCount; }

private:
    void makePrivate();
    static void release(Data* data);

    Data* block;
    std::map<std::string, boost::any> metaValues;
};

#endif
