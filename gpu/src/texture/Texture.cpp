/*
 * Creates OpenGL textures, binds and draws them, and reads or copies their pixels on the GPU. The
 * create overloads end in the one that takes explicit formats, which allocates the GL texture and
 * records its properties in the shared storage. Rendering binds the texture to a unit, draws a
 * quad and unbinds it; rescaling and pixel reads reuse this with a frame buffer as the target.
 * Most operations catch ErrorValue and return it with context added, while the buffer getters and
 * the rescaling calls let it escape as an exception. A current GL context is needed throughout.
 */
#include "gpu/src/texture/Texture.h"

#include "gpu/src/Gpu.h"
#include "gpu/src/GpuError.h"
#include "gpu/src/buffer/FrameBuffer.h"
#include "gpu/src/buffer/PixelBuffer.h"

#include <GL/glew.h>

#include <cmath>
#include <cstdio>

namespace velora
{
const unsigned int Texture::bindSlots[16] = {
    GL_TEXTURE0, GL_TEXTURE1, GL_TEXTURE2,  GL_TEXTURE3,  GL_TEXTURE4,  GL_TEXTURE5,  GL_TEXTURE6,  GL_TEXTURE7,
    GL_TEXTURE8, GL_TEXTURE9, GL_TEXTURE10, GL_TEXTURE11, GL_TEXTURE12, GL_TEXTURE13, GL_TEXTURE14, 0};

namespace
{
// Checks the range before indexing, so the zero in entry 15 is never handed to GL: unit 14 gives
// GL_TEXTURE14, while 15 and -1 throw.
unsigned int slotOf(int unit)
{
    if (unit < 0 || unit > 14)
        throw ErrorValue("Texture unit %d is not supported.", unit);
    return Texture::bindSlots[unit];
}

// Fixed-function texture enables exist only below GL_MAX_TEXTURE_UNITS (8 on Mesa), while shaders
// sample from every image unit up to 14: units above the limit are bound without the enable.
bool hasFixedFunctionUnit(int unit)
{
    // A failed query leaves the zero in place, so no unit would then count as fixed-function.
    GLint units = 0;
    glGetIntegerv(GL_MAX_TEXTURE_UNITS, &units);
    return unit < units;
}

// The texture's pixel buffer of one direction, made when first asked for.
PixelBuffer* pixelBufferOnDemand(PixelBuffer*& slot, Texture* texture, Gpu& gpu, PixelBuffer::eType kind)
{
    // slot refers to the pointer inside the texture's storage, so the new buffer is kept there for
    // later calls and deleted by the storage's destructor.
    if (!slot)
    {
        slot = new PixelBuffer(gpu);
        throwIfError(slot->create(texture, kind));
    }
    return slot;
}
} // namespace

TextureStorage::TextureStorage(Gpu& gpu)
    : created(false), size(0, 0), planes(0), id(0), target(0), frameBuffer(nullptr), writePixelBuffer(nullptr),
      readPixelBuffer(nullptr), pointGrid(gpu)
{
}

TextureStorage::~TextureStorage()
{
    // The buffers were built on this texture, so they go before its GL name is deleted. Those
    // never requested are still null, which delete accepts.
    delete frameBuffer;
    delete writePixelBuffer;
    delete readPixelBuffer;
    if (created)
    {
        printf("[velora::Gpu] Destroying Texture %u.\n", id);
        fflush(stdout);
        GLuint name = id;
        glDeleteTextures(1, &name);
    }
}

Texture::Texture(Gpu& gpu)
    : GpuProperty(gpu), BindableProperty(), veloraStorageProperty<TextureStorage>(new TextureStorage(gpu))
{
}

Texture::~Texture() {}

bool Texture::isValid() const
{
    // created is set as the last step of creation, so a texture whose setup failed part way does
    // not count as valid.
    return c_tex_storage()->created && c_tex_storage()->id != 0;
}

ErrorValue Texture::create(int width, int height, veloraTextureInternalFormat& internal,
                           veloraTextureExternalFormat& external, unsigned int target, unsigned int minFilter,
                           unsigned int magFilter, unsigned int wrapS, unsigned int wrapT)
{
    // Arguments are checked before the storage is changed. After that the steps are: record the
    // properties, allocate level 0, compare the format GL chose, unbind, check for GL errors and
    // mark the texture as created.
    TextureStorage* s = tex_storage();
    try
    {
        if (isValid())
            throw ErrorValue("Texture has already been created.");
        if (target != GL_TEXTURE_2D && target != GL_TEXTURE_RECTANGLE_ARB && target != GL_TEXTURE_3D)
            throw ErrorValue("Unknown texture format.");
        // Each target has its own size limit. Starting from zero means that a failed query refuses
        // any positive size.
        GLint limit = 0;
        glGetIntegerv(target == GL_TEXTURE_RECTANGLE_ARB ? GL_MAX_RECTANGLE_TEXTURE_SIZE_ARB
                      : target == GL_TEXTURE_3D          ? GL_MAX_3D_TEXTURE_SIZE
                                                         : GL_MAX_TEXTURE_SIZE,
                      &limit);
        if (limit < width || limit < height)
            throw ErrorValue(
                "%d is the maximum width or height for a texture this GPU is supporting. Requested %d x %d.", limit,
                width, height);
        if ((minFilter != GL_LINEAR && minFilter != GL_NEAREST && minFilter != GL_NEAREST_MIPMAP_NEAREST) ||
            (magFilter != GL_LINEAR && magFilter != GL_NEAREST))
            throw ErrorValue("Unknown filter type.");
        // Rectangle textures are addressed in texels and do not support GL_REPEAT, so this is
        // refused here with a readable message.
        if (target == GL_TEXTURE_RECTANGLE_ARB && (wrapS == GL_REPEAT || wrapT == GL_REPEAT))
            throw ErrorValue("GL_TEXTURE_RECTANGLE_ARB and repeated wrapping is not supported on most gfx hardware.");

        s->created = false;
        s->size = Tuple2<int>(width, height);
        s->planes = internal.planes();
        s->target = target;
        s->internalFormat = internal;
        s->externalFormat = external;

        // Setup uses unit 0 and leaves nothing bound there for this target, so a caller's own
        // binding on that unit is lost.
        glActiveTextureARB(bindSlots[0]);
        glEnable(target);
        GLuint name = 0;
        glGenTextures(1, &name);
        s->id = name;
        glBindTexture(target, name);
        if (name == 0)
            throw ErrorValue("Out of memory or general texture creation error.");
        glTexParameteri(target, GL_TEXTURE_MIN_FILTER, minFilter);
        glTexParameteri(target, GL_TEXTURE_MAG_FILTER, magFilter);
        glTexParameteri(target, GL_TEXTURE_WRAP_S, wrapS);
        glTexParameteri(target, GL_TEXTURE_WRAP_T, wrapT);
        if (target == GL_TEXTURE_3D)
        {
            // A 3D texture is a cube with edge width: 64 allocates 64 x 64 x 64 texels. height
            // does not affect the allocation, and the R axis takes the T wrap mode.
            glTexParameteri(target, GL_TEXTURE_WRAP_R, wrapT);
            glTexImage3D(target, 0, internal.format(), width, width, width, 0, external.format(), external.type(),
                         nullptr);
        }
        else
        {
            // A null pointer allocates the texels without filling them, so their contents are
            // undefined until something is drawn or uploaded.
            glTexImage2D(target, 0, internal.format(), width, height, 0, external.format(), external.type(), nullptr);
        }
        GLint stored = 0;
        // GL may store a different format from the one requested without raising an error. Size
        // calculations and getPixel rely on the recorded format, so a substitution is treated as a
        // failure.
        glGetTexLevelParameteriv(target, 0, GL_TEXTURE_INTERNAL_FORMAT, &stored);
        if (stored != internal.format())
        {
            // Leave the failed name behind for nobody: it would never be deleted otherwise.
            glBindTexture(target, 0);
            glDisable(target);
            glDeleteTextures(1, &name);
            s->id = 0;
            Gpu::returnError();
            throw ErrorValue("Could not assign internal format %s.", internal.formatStr().c_str());
        }
        glActiveTextureARB(bindSlots[0]);
        glBindTexture(target, 0);
        glDisable(target);
        Gpu::throwError();

        // From here on isValid returns true, a second create is refused and the storage's
        // destructor deletes the GL name.
        s->created = true;
        printf("Created texture %u (width: %d, height: %d, planes: %d) [internal: %s, external: %s %s]\n", s->id, width,
               height, s->planes, s->internalFormat.formatStr().c_str(), s->externalFormat.formatStr().c_str(),
               s->externalFormat.typeStr().c_str());
        fflush(stdout);
    }
    catch (ErrorValue& e)
    {
        return e.propagate("Error creating texture (%s).", debug_str().c_str());
    }
    return ErrorValue();
}

ErrorValue Texture::create(int width, int height, int planes, unsigned int target, unsigned int minFilter,
                           unsigned int magFilter, unsigned int wrapS, unsigned int wrapT)
{
    TextureStorage* s = tex_storage();
    try
    {
        if (isValid())
            throw ErrorValue("Texture has already been created.");
        s->planes = planes;
        // Always 16 bits per colour: 4 planes give GL_RGBA16 with GL_RGBA and GL_UNSIGNED_SHORT.
        // Counts other than 1, 3 and 4 fail here, before any GL call.
        throwIfError(s->internalFormat.chooseFormat(planes, 16));
        throwIfError(s->externalFormat.chooseFormat(planes, 16));
        // Local copies keep the reference arguments separate from the storage fields that the
        // other overload assigns.
        veloraTextureInternalFormat internal = s->internalFormat;
        veloraTextureExternalFormat external = s->externalFormat;
        throwIfError(create(width, height, internal, external, target, minFilter, magFilter, wrapS, wrapT));
    }
    catch (ErrorValue& e)
    {
        return e.propagate("Error creating texture.");
    }
    return ErrorValue();
}

ErrorValue Texture::create(int width, int height, Texture& other)
{
    try
    {
        if (isValid())
            throw ErrorValue("Texture has already been created.");
        // Takes over the other texture's formats and target, but not its pixels, filters or wrap
        // modes. Clamping to the edge is valid for rectangle targets as well.
        veloraTextureInternalFormat internal = other.internalFormat();
        veloraTextureExternalFormat external = other.externalFormat();
        throwIfError(create(width, height, internal, external, other.textureType(), GL_LINEAR, GL_NEAREST,
                            GL_CLAMP_TO_EDGE, GL_CLAMP_TO_EDGE));
    }
    catch (ErrorValue& e)
    {
        return e.propagate("Error creating texture.");
    }
    return ErrorValue();
}

int Texture::uuid() const
{
    return veloraManagedStorage::mUuid.load();
}

std::string Texture::uniformName() const
{
    char buffer[512];
    // The name follows the GL id, so texture 7 becomes uTex7; shader code has to use the same
    // spelling.
    snprintf(buffer, sizeof buffer, "uTex%d", static_cast<int>(id()));
    return buffer;
}

size_t Texture::sizeInBytes() const
{
    // Measures the image as packed CPU data in the external format, not its GPU storage: 640 x 480
    // in RGBA with unsigned shorts is 2457600 bytes. The 3D case cubes the width, matching the
    // allocation in create.
    size_t pixel = static_cast<size_t>(externalFormat().pixelSizeInBytes());
    if (textureType() == GL_TEXTURE_3D)
        return static_cast<size_t>(std::pow(static_cast<double>(width()), 3.0)) * pixel;
    return static_cast<size_t>(width()) * static_cast<size_t>(height()) * pixel;
}

std::string Texture::debug_str() const
{
    char buffer[4096];
    snprintf(buffer, sizeof buffer, "%d x %d Int: %s Ext: %s %s", width(), height(),
             internalFormat().formatStr().c_str(), externalFormat().formatStr().c_str(),
             externalFormat().typeStr().c_str());
    return buffer;
}

std::string Texture::textureTypeStr() const
{
    switch (textureType())
    {
        case GL_TEXTURE_2D:
            return "GL_TEXTURE_2D";
        case GL_TEXTURE_RECTANGLE_ARB:
            return "GL_TEXTURE_RECTANGLE_ARB";
        default:
            return "Unknown";
    }
}

ErrorValue Texture::doBind(int unit)
{
    try
    {
        // An unsupported unit throws while the argument is evaluated, before any GL state has
        // changed.
        glActiveTextureARB(slotOf(unit));
        if (hasFixedFunctionUnit(unit))
            glEnable(textureType());
        glBindTexture(textureType(), id());
        Gpu::throwError();
    }
    catch (ErrorValue& e)
    {
        return e.propagate("Error binding texture.");
    }
    return ErrorValue();
}

ErrorValue Texture::doUnbind(int unit)
{
    try
    {
        // The same fixed-function test as in doBind keeps enable and disable paired. The active
        // unit stays at this one afterwards.
        glActiveTextureARB(slotOf(unit));
        glBindTexture(textureType(), 0);
        if (hasFixedFunctionUnit(unit))
            glDisable(textureType());
        Gpu::throwError();
    }
    catch (ErrorValue& e)
    {
        return e.propagate("Error unbinding texture.");
    }
    return ErrorValue();
}

ErrorValue Texture::render(int unit, eMirror mirror)
{
    try
    {
        throwIfError(bind(unit));
        // Rectangle textures take coordinates in texels, other targets in the range 0 to 1. A 640
        // x 480 rectangle texture therefore uses S = 640 and T = 480.
        int S = 1, T = 1;
        if (textureType() == GL_TEXTURE_RECTANGLE_ARB)
        {
            S = width();
            T = height();
        }
        int W = width(), H = height();
        // Mirroring swaps the two ends of an axis, so the quad's vertices and their winding stay
        // the same in all modes.
        int s0 = 0, s1 = S, t0 = 0, t1 = T;
        if (mirror == MirrorHorizontal || mirror == MirrorBoth)
            std::swap(s0, s1);
        if (mirror == MirrorVertical || mirror == MirrorBoth)
            std::swap(t0, t1);
        glBegin(GL_QUADS);
        glTexCoord2i(s1, t1);
        glVertex2i(W, 0);
        glTexCoord2i(s0, t1);
        glVertex2i(0, 0);
        glTexCoord2i(s0, t0);
        glVertex2i(0, H);
        glTexCoord2i(s1, t0);
        glVertex2i(W, H);
        glEnd();
        throwIfError(unbind());
        // GL errors cannot be queried between glBegin and glEnd, so errors from drawing are
        // collected once the quad is finished.
        Gpu::throwError();
    }
    catch (ErrorValue& e)
    {
        return e.propagate("Error rendering texture.");
    }
    return ErrorValue();
}

ErrorValue Texture::renderStretched(int unit, float width, float height, eMirror mirror)
{
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    // render draws at the texture's own size, so the matrix supplies the stretch: 320 texels drawn
    // 640 wide need a factor of 2.0. The texture must have a non-zero width and height.
    glScaled(static_cast<double>(width) / static_cast<double>(this->width()),
             static_cast<double>(height) / static_cast<double>(this->height()), 1.0);
    // render returns its errors instead of throwing them, so the matrix is popped on failure too.
    // The matrix mode stays GL_MODELVIEW.
    ErrorValue e = render(unit, mirror);
    glPopMatrix();
    return e.propagate("Error stretching image.");
}

ErrorValue Texture::renderPointGrid(int unit, int step)
{
    try
    {
        if (textureType() != GL_TEXTURE_RECTANGLE_ARB)
            throw ErrorValue("Only rectangle texures are currently supported.");
        // The guard holds the binding while the grid is drawn and releases it on leaving the
        // block, also when the grid reports an error.
        scoped_bind guard(*this, unit);
        throwIfError(tex_storage()->pointGrid.render(width(), height(), step));
    }
    catch (ErrorValue& e)
    {
        return e.propagate("Error rendering texture point grid.");
    }
    return ErrorValue();
}

FrameBuffer* Texture::frameBuffer()
{
    TextureStorage* s = tex_storage();
    if (!s->frameBuffer)
    {
        s->frameBuffer = new FrameBuffer(gpu());
        // There is no try block here, so a failure reaches the caller as an exception, unlike in
        // the methods that return ErrorValue.
        throwIfError(s->frameBuffer->create(this));
    }
    return s->frameBuffer;
}

PixelBuffer* Texture::readPixelBuffer()
{
    return pixelBufferOnDemand(tex_storage()->readPixelBuffer, this, gpu(), PixelBuffer::READ);
}

PixelBuffer* Texture::writePixelBuffer()
{
    return pixelBufferOnDemand(tex_storage()->writePixelBuffer, this, gpu(), PixelBuffer::WRITE);
}

Texture Texture::rescaleLinear(int width, int height)
{
    Texture result(gpu());
    throwIfError(result.create(width, height, *this));
    {
        // The inner block ends the frame buffer binding before the result is handed out, so later
        // drawing does not land in the new texture.
        scoped_bind target(*result.frameBuffer());
        throwIfError(renderStretched(0, static_cast<float>(width), static_cast<float>(height), MirrorNone));
    }
    return result;
}

Texture Texture::copy()
{
    // Copying the handle would only share the storage; drawing at scale 1.0 into a new texture
    // gives independent pixels.
    return rescaleLinear(width(), height());
}

Tuple4<int> Texture::getPixel(int x, int y)
{
    Tuple4<int> result(0, 0, 0, 0);
    // The current colour is saved too: the probe quad is drawn in white.
    glPushAttrib(GL_PIXEL_MODE_BIT | GL_CURRENT_BIT);
    try
    {
        // Float textures are read directly from their own frame buffer, because the 16-bit probe
        // below would limit values to the range 0 to 1. The casts drop the fraction: 12.9 becomes
        // 12 and 0.75 becomes 0.
        if (internalFormat().format() == GL_RGBA32F_ARB)
        {
            scoped_bind target(*frameBuffer());
            glReadBuffer(GL_COLOR_ATTACHMENT0_EXT);
            float bgra[4] = {0, 0, 0, 0};
            glReadPixels(x, y, 1, 1, GL_BGRA, externalFormat().type(), bgra);
            // Pixels arrive as blue, green, red, alpha, so indices 2 and 0 are exchanged to give
            // RGBA.
            result = Tuple4<int>(static_cast<int>(bgra[2]), static_cast<int>(bgra[1]), static_cast<int>(bgra[0]),
                                 static_cast<int>(bgra[3]));
        }
        else
        {
            // Other formats are drawn into a 1 x 1 probe with four 16-bit planes, so results share
            // one range: a full 8-bit value of 255 reads back as 65535.
            Texture probe(gpu());
            throwIfError(probe.create(1, 1, 4, GL_TEXTURE_RECTANGLE_ARB, GL_LINEAR, GL_NEAREST, GL_CLAMP_TO_EDGE,
                                      GL_CLAMP_TO_EDGE));
            scoped_bind target(*probe.frameBuffer());
            scoped_bind source(*this, 0);
            // Sample the texel centre so that a linear magnification filter returns the texel itself.
            float s = static_cast<float>(x) + 0.5f, t = static_cast<float>(y) + 0.5f;
            // The default texture environment multiplies the texel by the current colour, and
            // white leaves it unchanged.
            glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
            // All four corners carry the same coordinate, so the whole quad samples a single
            // point.
            glBegin(GL_QUADS);
            glTexCoord2f(s, t);
            glVertex2i(1, 0);
            glTexCoord2f(s, t);
            glVertex2i(0, 0);
            glTexCoord2f(s, t);
            glVertex2i(0, 1);
            glTexCoord2f(s, t);
            glVertex2i(1, 1);
            glEnd();
            glReadBuffer(GL_COLOR_ATTACHMENT0_EXT);
            GLushort bgra[4] = {0, 0, 0, 0};
            glReadPixels(0, 0, 1, 1, GL_BGRA, GL_UNSIGNED_SHORT, bgra);
            result = Tuple4<int>(bgra[2], bgra[1], bgra[0], bgra[3]);
        }
        // With one plane only red carries data, so it is repeated in all four components, alpha
        // included.
        if (planes() == 1)
            result = Tuple4<int>(result.x, result.x, result.x, result.x);
        Gpu::throwError();
    }
    catch (ErrorValue& e)
    {
        printf("[velora::Gpu] Error in getPixel: %s\n", e.getMsg().c_str());
        fflush(stdout);
    }
    // Placed after the catch block so that the attribute stack stays balanced when an error
    // occurred.
    glPopAttrib();
    return result;
}

ErrorValue Texture::downloadData(const void* data)
{
    // Despite the name, data moves from CPU memory into the texture; the memory manager does the
    // transfer and its result is returned as it is.
    return gpu().memoryManager()->copyDataToTexture(*this, data);
}
} // namespace velora
