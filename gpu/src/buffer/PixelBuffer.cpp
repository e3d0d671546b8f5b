/*
 * Allocates a GL buffer large enough for one texture's pixels and binds it as the source or
 * destination of pixel transfers. The direction chosen at creation fixes the target and usage
 * hint, and binding reuses the stored target. Copying the pixels is left to the caller.
 */
#include "gpu/src/buffer/PixelBuffer.h"

#include "gpu/src/Gpu.h"
#include "gpu/src/GpuError.h"
#include "gpu/src/texture/Texture.h"

#include <GL/glew.h>

#include <cstdio>

namespace velora
{
PixelBufferStorage::PixelBufferStorage()
    : id(0), created(false), kind(0), target(GL_PIXEL_PACK_BUFFER_ARB), texture(nullptr)
{
}

PixelBufferStorage::~PixelBufferStorage()
{
    if (created && id != 0)
    {
        printf("[velora::Gpu] Destroying pixelbuffer %u.\n", id);
        fflush(stdout);
        GLuint name = id;
        glDeleteBuffersARB(1, &name);
    }
}

PixelBuffer::PixelBuffer(Gpu& gpu)
    : GpuProperty(gpu), BindableProperty(), veloraStorageProperty<PixelBufferStorage>(new PixelBufferStorage)
{
}

bool PixelBuffer::isValid() const
{
    const PixelBufferStorage* s = c_pb_storage();
    return s->created && s->id != 0 && s->texture && s->texture->created && s->texture->id != 0;
}

ErrorValue PixelBuffer::create(Texture* texture, eType kind)
{
    PixelBufferStorage* s = pb_storage();
    try
    {
        if (!texture || !texture->isValid())
            throw ErrorValue("Could not assign texture. The texture is invalid.");
        scoped_bind guard(*texture, 0);
        s->created = false;
        s->texture = texture->tex_storage();
        // WRITE gives kind 1 and the unpack target, from which texture uploads read; READ gives
        // kind 0 and the pack target, into which read-backs write.
        s->kind = kind != READ ? 1 : 0;
        s->target = s->kind ? GL_PIXEL_UNPACK_BUFFER_ARB : GL_PIXEL_PACK_BUFFER_ARB;
        const char* kindText = s->kind ? "WRITE" : "READ";
        GLuint name = 0;
        glGenBuffersARB(1, &name);
        if (name == 0)
            throw ErrorValue("Could not generate buffer for %s.", kindText);
        s->id = name;
        glBindBufferARB(s->target, s->id);
        // A null source reserves the bytes without filling them, so the contents are undefined
        // until the first transfer.
        glBufferDataARB(s->target, static_cast<GLsizeiptrARB>(texture->sizeInBytes()), nullptr,
                        s->kind ? GL_STREAM_DRAW_ARB : GL_STREAM_READ_ARB);
        glBindBufferARB(s->target, 0);
        if (Gpu::returnError().isError())
        {
            // The name is deleted and cleared here because the destructor frees only a buffer
            // marked as created.
            glDeleteBuffersARB(1, &name);
            s->id = 0;
            throw ErrorValue("Could not create mapped buffer for %s.", kindText);
        }
        s->created = true;
        printf("Created %s pixelbuffer %u for texture %u\n", kindText, s->id, texture->id());
        fflush(stdout);
    }
    catch (ErrorValue& e)
    {
        return e;
    }
    return ErrorValue();
}

ErrorValue PixelBuffer::doBind(int)
{
    glBindBufferARB(c_pb_storage()->target, c_pb_storage()->id);
    return ErrorValue();
}

ErrorValue PixelBuffer::doUnbind(int)
{
    // While a buffer stays bound, GL takes the pointer argument of a pixel transfer as an offset
    // into it, so later transfers with client memory need the 0 binding.
    glBindBufferARB(c_pb_storage()->target, 0);
    return ErrorValue();
}
} // namespace velora
