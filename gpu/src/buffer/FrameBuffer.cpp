/*
 * Attaches up to 16 textures to one framebuffer object and redirects drawing into them. The
 * storage generates the GL name, create attaches the textures and records their size, and binding
 * switches the target while saving the caller's state. create must succeed before a bind, and each
 * successful bind needs one unbind on the same context, because the pair pushes and pops GL
 * stacks.
 */
#include "gpu/src/buffer/FrameBuffer.h"

#include "gpu/src/Gpu.h"
#include "gpu/src/GpuError.h"
#include "gpu/src/texture/Texture.h"

#include <GL/glew.h>

#include <algorithm>
#include <cstdio>
#include <string>

namespace velora
{
// Entry i is the attachment point of texture i, used both for attaching and for choosing draw
// buffers, so the two orders agree.
const unsigned int FrameBuffer::colorAttachmentUnits[16] = {
    GL_COLOR_ATTACHMENT0_EXT,  GL_COLOR_ATTACHMENT1_EXT,  GL_COLOR_ATTACHMENT2_EXT,  GL_COLOR_ATTACHMENT3_EXT,
    GL_COLOR_ATTACHMENT4_EXT,  GL_COLOR_ATTACHMENT5_EXT,  GL_COLOR_ATTACHMENT6_EXT,  GL_COLOR_ATTACHMENT7_EXT,
    GL_COLOR_ATTACHMENT8_EXT,  GL_COLOR_ATTACHMENT9_EXT,  GL_COLOR_ATTACHMENT10_EXT, GL_COLOR_ATTACHMENT11_EXT,
    GL_COLOR_ATTACHMENT12_EXT, GL_COLOR_ATTACHMENT13_EXT, GL_COLOR_ATTACHMENT14_EXT, GL_COLOR_ATTACHMENT15_EXT};

FrameBufferStorage::FrameBufferStorage()
    : id(0), created(false), attachmentLimit(0), textureCount(0), width(0), height(0)
{
    // The entry point is a GLEW function pointer that stays null when the extension is not loaded.
    // The name then stays 0, which create reports as an error.
    GLuint name = 0;
    if (glGenFramebuffersEXT)
        glGenFramebuffersEXT(1, &name);
    id = name;
    GLint limit = 0;
    glGetIntegerv(GL_MAX_COLOR_ATTACHMENTS_EXT, &limit);
    // A failed query leaves limit at 0. A negative value is raised to 0 before the unsigned cast,
    // where -1 would become 4294967295.
    attachmentLimit = static_cast<unsigned int>(std::max(limit, 0));
}

FrameBufferStorage::~FrameBufferStorage()
{
    if (id != 0)
    {
        GLuint name = id;
        glDeleteFramebuffersEXT(1, &name);
    }
}

FrameBuffer::FrameBuffer(Gpu& gpu)
    : GpuProperty(gpu), BindableProperty(), veloraStorageProperty<FrameBufferStorage>(new FrameBufferStorage)
{
}

bool FrameBuffer::isValid() const
{
    return c_fb_storage()->created && c_fb_storage()->textureCount > 0;
}

ErrorValue FrameBuffer::create(Texture* texture)
{
    return create(std::vector<Texture*>(1, texture));
}

ErrorValue FrameBuffer::create(std::vector<Texture*> textures)
{
    FrameBufferStorage* s = fb_storage();
    try
    {
        if (textures.empty())
            throw ErrorValue("Could not assign empty texture list.");
        // The attachment table has 16 entries, so a driver limit of 32 is cut to 16, while a limit
        // of 8 stays 8 and nine textures are refused.
        unsigned int limit = std::min(s->attachmentLimit, 16u);
        if (textures.size() > limit)
            throw ErrorValue("Could not attach %zu textures to framebuffer. The hardware supports only %u attachments.",
                             textures.size(), limit);
        for (size_t i = 0; i < textures.size(); ++i)
        {
            if (!textures[i] || !textures[i]->isValid())
                throw ErrorValue("Could not assign texture %u. The texture is invalid.", static_cast<unsigned int>(i));
        }
        // The checks above leave an earlier framebuffer usable; from here on a failure makes it
        // invalid until create succeeds.
        s->created = false;
        s->textureCount = static_cast<int>(textures.size());
        glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, s->id);
        if (s->id == 0)
            throw ErrorValue("Could not generate framebuffer.");
        std::string ids;
        for (size_t i = 0; i < textures.size(); ++i)
        {
            Texture* t = textures[i];
            glFramebufferTexture2DEXT(GL_FRAMEBUFFER_EXT, colorAttachmentUnits[i], t->textureType(), t->id(), 0);
            // Completeness is tested after each attachment, so the loop stops at the first texture
            // the driver rejects together with those before it.
            GLenum status = glCheckFramebufferStatusEXT(GL_FRAMEBUFFER_EXT);
            switch (status)
            {
                case GL_FRAMEBUFFER_COMPLETE_EXT:
                    break;
                case GL_FRAMEBUFFER_INCOMPLETE_ATTACHMENT_EXT:
                    throw ErrorValue("Framebuffer incomplete attachment.");
                case GL_FRAMEBUFFER_INCOMPLETE_MISSING_ATTACHMENT_EXT:
                    throw ErrorValue("Framebuffer incomplete missing attachment.");
                case GL_FRAMEBUFFER_INCOMPLETE_DIMENSIONS_EXT:
                    throw ErrorValue("Wrong dimensions. All dimensions must match.");
                case GL_FRAMEBUFFER_INCOMPLETE_FORMATS_EXT:
                    throw ErrorValue("Wrong formats. All formats must match.");
                case GL_FRAMEBUFFER_INCOMPLETE_DRAW_BUFFER_EXT:
                    throw ErrorValue("Framebuffer incomplete draw buffer.");
                case GL_FRAMEBUFFER_INCOMPLETE_READ_BUFFER_EXT:
                    throw ErrorValue("Framebuffer incomplete read buffer.");
                case GL_FRAMEBUFFER_UNSUPPORTED_EXT:
                    throw ErrorValue("Framebuffer unsupported for this type of texture.");
                default:
                    throw ErrorValue("Error creating framebuffer. Unknown error %d.", static_cast<int>(status));
            }
            // The running maximum becomes the viewport size. Starting from 0x0, textures of
            // 640x480 and 800x400, if the driver takes them together, give 800x480.
            s->width = std::max(s->width, t->width());
            s->height = std::max(s->height, t->height());
            if (!ids.empty())
                ids += ", ";
            ids += std::to_string(t->id());
        }
        Gpu::throwError();
        s->created = true;
        printf("[velora::FrameBuffer] Created framebuffer %u for %d texture(s) %s\n", s->id, s->textureCount,
               ids.c_str());
        fflush(stdout);
    }
    catch (ErrorValue& e)
    {
        glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, 0);
        return e.propagate("Error creating framebuffer.");
    }
    glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, 0);
    return ErrorValue();
}

ErrorValue FrameBuffer::doBind(int)
{
    try
    {
        // This test precedes the pushes, so an invalid framebuffer leaves the GL stacks untouched.
        if (!isValid())
            throw ErrorValue("Frame buffer is invalid.");
        FrameBufferStorage* s = fb_storage();
        // The color buffer group includes the draw buffer selection, which glDrawBuffers changes
        // below.
        glPushAttrib(GL_SCISSOR_BIT | GL_COLOR_BUFFER_BIT | GL_VIEWPORT_BIT | GL_STENCIL_BUFFER_BIT);
        glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, s->id);
        glViewport(0, 0, s->width, s->height);
        glMatrixMode(GL_PROJECTION);
        glPushMatrix();
        glLoadIdentity();
        glOrtho(0, s->width, s->height, 0, -1, 1);
        glMatrixMode(GL_MODELVIEW);
        glPushMatrix();
        glLoadIdentity();
        glDisable(GL_SCISSOR_TEST);
        GLenum buffers[16];
        // With three textures the list holds attachments 0 to 2, so fragment output i lands in
        // texture i.
        for (int i = 0; i < s->textureCount; ++i)
            buffers[i] = colorAttachmentUnits[i];
        glDrawBuffers(s->textureCount, buffers);
        Gpu::throwError();
    }
    catch (ErrorValue& e)
    {
        return e.propagate("Error binding framebuffer.");
    }
    return ErrorValue();
}

ErrorValue FrameBuffer::doUnbind(int)
{
    try
    {
        if (!isValid())
            throw ErrorValue("Framebuffer is invalid.");
        glMatrixMode(GL_PROJECTION);
        glPopMatrix();
        glMatrixMode(GL_MODELVIEW);
        glPopMatrix();
        glFinish();
        // The default framebuffer has to be bound before the attributes are popped: the restored
        // draw buffer setting, such as GL_BACK, applies to the bound framebuffer and is not valid
        // for a framebuffer object.
        glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, 0);
        glPopAttrib();
        Gpu::throwError();
    }
    catch (ErrorValue& e)
    {
        return e.propagate("Error unbinding framebuffer.");
    }
    return ErrorValue();
}
} // namespace velora
