/*
 * Uploads images to textures directly, or lets the caller read and write texture data through
 * mapped pixel buffers. map() leaves buffer bindings and a pushed attribute group in place for
 * unmap(), so each successful map() needs one unmap() with the same mapping and the same current
 * context. A READ transfer happens in map(), a WRITE transfer only in unmap(). Inside the methods
 * OpenGL errors travel as exceptions, which are caught and returned as ErrorValue.
 */
#include "gpu/src/manager/veloraMemoryManager.h"

#include "gpu/src/Gpu.h"
#include "gpu/src/GpuError.h"
#include "gpu/src/buffer/FrameBuffer.h"
#include "gpu/src/buffer/PixelBuffer.h"
#include "gpu/src/texture/Texture.h"

#include <GL/glew.h>

namespace
{
// CPU-side rows are packed (width x bytes per pixel, no padding). OpenGL's default row alignment
// of 4 would shear rows of other lengths (odd-width 16-bit one-plane or RGB16 images), so the
// alignment is set to what the row length allows and restored afterwards.
class PixelStoreGuard
{
public:
    // Must be built and destroyed with the same context current, as it saves and restores that
    // context's state.
    PixelStoreGuard(GLenum alignmentName, GLenum rowLengthName, size_t rowBytes)
        : mAlignmentName(alignmentName), mRowLengthName(rowLengthName), mAlignment(4), mRowLength(0)
    {
        glGetIntegerv(mAlignmentName, &mAlignment);
        glGetIntegerv(mRowLengthName, &mRowLength);
        // Finds the largest of 8, 4, 2 and 1 that divides the row: 101 pixels of 2 bytes make 202,
        // which 8 and 4 do not divide, so 2 is used.
        GLint alignment = 8;
        while (alignment > 1 && rowBytes % static_cast<size_t>(alignment) != 0)
            alignment /= 2;
        glPixelStorei(mAlignmentName, alignment);
        // A row length of 0 makes OpenGL take the image width, which is what packed rows need.
        glPixelStorei(mRowLengthName, 0);
    }
    ~PixelStoreGuard()
    {
        glPixelStorei(mAlignmentName, mAlignment);
        glPixelStorei(mRowLengthName, mRowLength);
    }

private:
    GLenum mAlignmentName;
    GLenum mRowLengthName;
    GLint mAlignment;
    GLint mRowLength;
};

size_t rowBytes(const velora::Texture& texture, const veloraTextureExternalFormat& external)
{
    return static_cast<size_t>(texture.width()) * static_cast<size_t>(external.pixelSizeInBytes());
}

const char* mappingText(veloraMemoryManager::eMapping mapping)
{
    return mapping == veloraMemoryManager::READ ? "READ" : "WRITE";
}
} // namespace

ErrorValue veloraMemoryManager::create()
{
    return ErrorValue();
}

ErrorValue veloraMemoryManager::copyDataToTexture(velora::Texture& texture, const void* data)
{
    try
    {
        // Declared before the pixel store guard and so released after it, also when throwError()
        // throws.
        velora::scoped_bind guard(texture, 0);
        const veloraTextureExternalFormat& external = texture.externalFormat();
        PixelStoreGuard store(GL_UNPACK_ALIGNMENT, GL_UNPACK_ROW_LENGTH, rowBytes(texture, external));
        // A 3D texture is treated as a cube: its width serves as height and depth too.
        if (texture.textureType() == GL_TEXTURE_3D)
            glTexImage3D(texture.textureType(), 0, texture.internalFormat().format(), texture.width(), texture.width(),
                         texture.width(), 0, external.format(), external.type(), data);
        else
            glTexImage2D(texture.textureType(), 0, texture.internalFormat().format(), texture.width(), texture.height(),
                         0, external.format(), external.type(), data);
        velora::Gpu::throwError();
    }
    catch (ErrorValue& e)
    {
        return e.propagate("Error copying memory to texture (id: %d).", static_cast<int>(texture.id()));
    }
    return ErrorValue();
}

// Uses the texture's own external format; a caller with another format passes it to the longer
// overloads of both map() and unmap().
ErrorValue veloraMemoryManager::map(velora::Texture& texture, void*& pointer, eMapping mapping)
{
    veloraTextureExternalFormat external = texture.externalFormat();
    return map(texture, pointer, mapping, external);
}

ErrorValue veloraMemoryManager::map(velora::Texture& texture, void*& pointer, eMapping mapping,
                                    const veloraTextureExternalFormat& external)
{
    // Saves the pixel mode state, including the read buffer changed below. On success it stays
    // pushed until unmap(); on failure the catch block pops it.
    glPushAttrib(GL_PIXEL_MODE_BIT);
    try
    {
        // Cleared first, so a failure before the mapping leaves the caller with null.
        pointer = nullptr;
        // Sizes the buffer for both directions. Packed rows in the given external format must fit
        // into it, or OpenGL refuses the transfer.
        GLsizeiptrARB size = static_cast<GLsizeiptrARB>(texture.sizeInBytes());
        if (mapping == READ)
        {
            glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, texture.frameBuffer()->id());
            glReadBuffer(GL_COLOR_ATTACHMENT0_EXT);
            glBindBufferARB(GL_PIXEL_PACK_BUFFER_ARB, texture.readPixelBuffer()->id());
            // Null data allocates fresh storage, so the driver need not wait for earlier use of
            // the old contents.
            glBufferDataARB(GL_PIXEL_PACK_BUFFER_ARB, size, nullptr, GL_STREAM_READ_ARB);
            {
                PixelStoreGuard store(GL_PACK_ALIGNMENT, GL_PACK_ROW_LENGTH, rowBytes(texture, external));
                // With a pack buffer bound, the last argument is an offset into it, so null means
                // its start and not a CPU address.
                glReadPixels(0, 0, texture.width(), texture.height(), external.format(), external.type(), nullptr);
            }
            // Checked before mapping, so that a failed read is reported instead of handing out
            // undefined data.
            velora::Gpu::throwError();
            pointer = glMapBufferARB(GL_PIXEL_PACK_BUFFER_ARB, GL_READ_ONLY_ARB);
        }
        else
        {
            // The texture stays bound until unmap() has uploaded into it. The external format is
            // not needed yet for WRITE.
            velora::throwIfError(texture.bind(0));
            glBindBufferARB(GL_PIXEL_UNPACK_BUFFER_ARB, texture.writePixelBuffer()->id());
            glBufferDataARB(GL_PIXEL_UNPACK_BUFFER_ARB, size, nullptr, GL_STREAM_DRAW_ARB);
            pointer = glMapBufferARB(GL_PIXEL_UNPACK_BUFFER_ARB, GL_WRITE_ONLY_ARB);
        }
        if (!pointer)
            throw ErrorValue("Mapping returned null pointer.");
        velora::Gpu::throwError();
    }
    catch (ErrorValue& e)
    {
        glPopAttrib();
        return e.propagate("Error mapping memory for %s.", mappingText(mapping));
    }
    return ErrorValue();
}

ErrorValue veloraMemoryManager::unmap(velora::Texture& texture, eMapping mapping)
{
    veloraTextureInternalFormat internal = texture.internalFormat();
    veloraTextureExternalFormat external = texture.externalFormat();
    return unmap(texture, mapping, internal, external);
}

ErrorValue veloraMemoryManager::unmap(velora::Texture& texture, eMapping mapping, const veloraTextureInternalFormat&,
                                      const veloraTextureExternalFormat& external)
{
    ErrorValue result;
    try
    {
        if (mapping == READ)
        {
            // Ends the validity of the pointer from map(); the caller must have copied the data
            // out by now.
            glUnmapBufferARB(GL_PIXEL_PACK_BUFFER_ARB);
            glBindBufferARB(GL_PIXEL_PACK_BUFFER_ARB, 0);
            glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, 0);
        }
        else
        {
            // Must precede the upload, because OpenGL refuses to source an image from a buffer
            // that is still mapped.
            glUnmapBufferARB(GL_PIXEL_UNPACK_BUFFER_ARB);
            {
                PixelStoreGuard store(GL_UNPACK_ALIGNMENT, GL_UNPACK_ROW_LENGTH, rowBytes(texture, external));
                // Null is offset 0 in the bound unpack buffer. The texture keeps its storage and
                // only its contents are replaced.
                glTexSubImage2D(texture.textureType(), 0, 0, 0, texture.width(), texture.height(), external.format(),
                                external.type(), nullptr);
            }
            // While an unpack buffer is bound, OpenGL takes data pointers as offsets, which would
            // break a later copyDataToTexture().
            glBindBufferARB(GL_PIXEL_UNPACK_BUFFER_ARB, 0);
            velora::throwIfError(texture.unbind());
        }
        // Waits for the commands to complete, so the uploaded image is in place when unmap()
        // returns.
        glFinish();
        velora::Gpu::throwError();
    }
    catch (ErrorValue& e)
    {
        // Stored instead of returned, so the glPopAttrib() matching map() runs on both paths.
        result = e;
    }
    glPopAttrib();
    return result.propagate("Error unmapping memory for %s.", mappingText(mapping));
}
