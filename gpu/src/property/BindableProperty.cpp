/*
 * Counts nested binds of a GPU object so that doBind and doUnbind run at the outermost level, and
 * ties a bind to a scope through scoped_bind. The count and the unit live in the BindableStorage
 * that copied handles share, and its mutex guards every access here. A guard binds in its
 * constructor and unbinds in its destructor.
 */
#include "gpu/src/property/BindableProperty.h"

#include "gpu/src/GpuError.h"
#include "gpu/src/buffer/FrameBuffer.h"
#include "gpu/src/buffer/PixelBuffer.h"
#include "gpu/src/shader/Shader.h"
#include "gpu/src/texture/Texture.h"

namespace velora
{
BindableProperty::BindableProperty() : veloraStorageProperty<BindableStorage>(new BindableStorage) {}

ErrorValue BindableProperty::bind(int unit)
{
    BindableStorage* s = storage();
    // Held across doBind as well, and the mutex is not recursive: an override must not call
    // bindCount() or boundUnit() on the same object.
    boost::mutex::scoped_lock lock(s->bindMutex);
    try
    {
        if (s->bindCount != 0)
        {
            if (unit != s->unit)
                throw ErrorValue("Property is already bound on a different unit.");
            ++s->bindCount;
        }
        else
        {
            s->bindCount = 1;
            s->unit = unit;
            throwIfError(doBind(unit));
        }
    }
    catch (ErrorValue& e)
    {
        return e.propagate("Error binding texture.");
    }
    return ErrorValue();
}

ErrorValue BindableProperty::unbind()
{
    BindableStorage* s = storage();
    boost::mutex::scoped_lock lock(s->bindMutex);
    try
    {
        if (s->bindCount < 2)
        {
            // Runs before the reset because it needs the stored unit; if it fails, the count stays
            // as it was.
            throwIfError(doUnbind(s->unit));
            s->bindCount = 0;
            s->unit = 0;
        }
        else
        {
            --s->bindCount;
        }
    }
    catch (ErrorValue& e)
    {
        return e.propagate("Error unbinding texture.");
    }
    return ErrorValue();
}

unsigned int BindableProperty::bindCount()
{
    boost::mutex::scoped_lock lock(storage()->bindMutex);
    return storage()->bindCount;
}

int BindableProperty::boundUnit()
{
    boost::mutex::scoped_lock lock(storage()->bindMutex);
    return storage()->unit;
}

scoped_bind::scoped_bind(BindableProperty& object, int unit) : mBound(&object)
{
    bindNow(unit);
}

scoped_bind::scoped_bind(Texture& texture, int unit) : mBound(&texture)
{
    bindNow(unit);
}

scoped_bind::scoped_bind(FrameBuffer& frameBuffer) : mBound(&frameBuffer)
{
    bindNow(0);
}

scoped_bind::scoped_bind(PixelBuffer& pixelBuffer) : mBound(&pixelBuffer)
{
    bindNow(0);
}

scoped_bind::scoped_bind(Shader& shader) : mBound(&shader)
{
    bindNow(0);
}

void scoped_bind::bindNow(int unit)
{
    // A throw here leaves the constructor, so the destructor, and with it unbind, does not run.
    ErrorValue e = mBound->bind(unit);
    if (e.isError())
        throw e;
}

scoped_bind::~scoped_bind()
{
    // The result is dropped, as a destructor has no way to return it.
    mBound->unbind();
}
} // namespace velora
