#ifndef GPU_PROPERTY_BINDABLEPROPERTY_H
#define GPU_PROPERTY_BINDABLEPROPERTY_H

#include "foundation/ErrorValue.h"
#include "gpu/src/property/veloraStorageProperty.h"

namespace velora
{
// Bind state shared by all copies of one GPU object.
class BindableStorage : public veloraManagedStorage
{
public:
    BindableStorage() : bindCount(0), unit(0) {}
    virtual ~BindableStorage() {}

    boost::mutex bindMutex;
    unsigned int bindCount;
    int unit;
};

// Turns nested bind/unbind calls into one doBind/doUnbind at the outermost level.
class BindableProperty : public veloraStorageProperty<BindableStorage>
{
public:
    BindableProperty();
    BindableProperty(const BindableProperty& other) = default;
    BindableProperty& operator=(const BindableProperty& other) = default;
    virtual ~BindableProperty() {}

    ErrorValue bind(int unit);
    ErrorValue unbind();

    unsigned int bindCount();
    int boundUnit();

protected:
    virtual ErrorValue doBind(int unit) = 0;
    virtual ErrorValue doUnbind(int unit) = 0;
};

class Texture;
class FrameBuffer;
class PixelBuffer;
class Shader;

// Binds an object for the length of a scope; a failed bind is thrown as ErrorValue.
class scoped_bind
{
public:
    scoped_bind(BindableProperty& object, int unit);
    scoped_bind(Texture& texture, int unit);
    explicit scoped_bind(FrameBuffer& frameBuffer);
    explicit scoped_bind(PixelBuffer& pixelBuffer);
    explicit scoped_bind(Shader& shader);
    virtual ~scoped_bind();

private:
    scoped_bind(const scoped_bind&) = delete;
    scoped_bind& operator=(const scoped_bind&) = delete;
    void bindNow(int unit);

    BindableProperty* mBound;
};
} // namespace velora

#endif
