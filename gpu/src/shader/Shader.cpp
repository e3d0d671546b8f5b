/*
 * Builds a GLSL program from up to three sources and sets its inputs by name. load reads the
 * files, expands their includes and hands the text to apply, which compiles the stages into one
 * program and links it. The program id, the location cache and the geometry settings live in a
 * ShaderStorage shared by copied handles, so an apply through one handle shows in the others. The
 * build steps return their failures as ErrorValue. The GL calls need a current context.
 */
#include "gpu/src/shader/Shader.h"

#include "gpu/src/Gpu.h"
#include "gpu/src/GpuError.h"

#include <GL/glew.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <iomanip>
#include <locale>
#include <sstream>
#include <vector>

namespace velora
{
namespace
{
// The opening tag ends with the quote, so the text between the tags is the bare file name. The
// match is literal: a directive with two spaces or angle brackets is not found, and one inside a
// GLSL comment is expanded like any other.
const char* const kIncludeOpen = "#include \"";
const char* const kIncludeClose = "\"";

const char* stageName(int type)
{
    switch (type)
    {
        case Shader::GeometryShader:
            return "geometry";
        case Shader::VertexShader:
            return "vertex";
        case Shader::FragmentShader:
            return "fragment";
        default:
            return "unknown";
    }
}

std::string infoLog(GLhandleARB object)
{
    // The buffer is zero-filled and one byte longer than the limit passed to GL, so the text is
    // always terminated; a longer log is cut at that limit.
    std::vector<char> log(4096, '\0');
    GLsizei length = 0;
    glGetInfoLogARB(object, 4095, &length, log.data());
    return std::string(log.data());
}

std::string workingDirectory()
{
    std::vector<char> buffer(4096, '\0');
    if (!getcwd(buffer.data(), buffer.size()))
        return std::string();
    return std::string(buffer.data());
}
} // namespace

// Runs when the last handle lets go. An apply with three empty sources succeeds without creating a
// program, so the id can be 0 here.
ShaderStorage::~ShaderStorage()
{
    if (applied)
    {
        printf("[velora::Gpu] Destroying Shader %u.\n", program);
        fflush(stdout);
        if (program != 0)
            glDeleteObjectARB(program);
    }
}

// The handle refers to two storages, the bind state inside BindableProperty and the ShaderStorage,
// each with its own reference count. Both bases have a storage() method, which is why the code
// here goes through shader_storage().
Shader::Shader(Gpu& gpu) : GpuProperty(gpu), BindableProperty(), veloraStorageProperty<ShaderStorage>(new ShaderStorage)
{
}

// Replaces the current program. The old one is deleted before the new sources are compiled, so a
// failure leaves the shader with no program rather than with the previous one.
ErrorValue Shader::apply(const std::string& geometry, const std::string& vertex, const std::string& fragment)
{
    ShaderStorage* s = shader_storage();
    try
    {
        if (s->applied)
        {
            if (s->program != 0)
                glDeleteObjectARB(s->program);
            s->program = 0;
        }
        throwIfError(compileShader(geometry, GeometryShader));
        throwIfError(compileShader(vertex, VertexShader));
        throwIfError(compileShader(fragment, FragmentShader));
        throwIfError(linkShader());
        Gpu::throwError();
        // Locations belong to one linked program; entries kept from the old one could address the
        // wrong variables in the new one.
        s->locations.clear();
        s->applied = true;
    }
    catch (ErrorValue& e)
    {
        // The failed stage stays attached to the program and would make every later link fail:
        // the program goes, and the next apply starts a new one.
        if (s->program != 0)
            glDeleteObjectARB(s->program);
        s->program = 0;
        s->locations.clear();
        s->applied = false;
        return e.propagate("Error applying shader.");
    }
    return ErrorValue();
}

ErrorValue Shader::compileShader(const std::string& source, ShaderType type)
{
    ShaderStorage* s = shader_storage();
    try
    {
        // An empty source means the stage is left out, which counts as success.
        if (source.empty())
            return ErrorValue();
        if (type == GeometryShader && !GLEW_EXT_geometry_shader4 && !GLEW_ARB_geometry_shader4)
            throw ErrorValue("Geometry shaders are not supported by this device.");
        // The first stage that has a source creates the program and later stages attach to it, so
        // with no sources the id stays 0.
        if (s->program == 0)
            s->program = glCreateProgramObjectARB();
        GLenum kind = type == GeometryShader ? GL_GEOMETRY_SHADER_EXT
                      : type == VertexShader ? GL_VERTEX_SHADER_ARB
                                             : GL_FRAGMENT_SHADER_ARB;
        GLhandleARB shader = glCreateShaderObjectARB(kind);
        const GLcharARB* text = source.c_str();
        glShaderSourceARB(shader, 1, &text, nullptr);
        glCompileShaderARB(shader);
        glAttachObjectARB(s->program, shader);
        // GL only marks an attached shader for deletion, so it stays alive for the status and log
        // queries below and goes away with the program.
        glDeleteObjectARB(shader);
        GLint status = 0;
        glGetObjectParameterivARB(shader, GL_OBJECT_COMPILE_STATUS_ARB, &status);
        if (status == 0)
            throw makeError(infoLog(shader));
        if (type == GeometryShader)
        {
            // These program parameters take effect at the next link, so they are set before
            // linkShader runs. The types come from the storage, which means the setters must be
            // called before apply or load. The output limit is the largest the device allows.
            glProgramParameteriEXT(s->program, GL_GEOMETRY_INPUT_TYPE_EXT, s->geometryInputType);
            glProgramParameteriEXT(s->program, GL_GEOMETRY_OUTPUT_TYPE_EXT, s->geometryOutputType);
            GLint maxVertices = 0;
            glGetIntegerv(GL_MAX_GEOMETRY_OUTPUT_VERTICES_EXT, &maxVertices);
            glProgramParameteriEXT(s->program, GL_GEOMETRY_VERTICES_OUT_EXT, maxVertices);
        }
        Gpu::throwError();
    }
    catch (ErrorValue& e)
    {
        return e.propagate("Error compiling %s shader.", stageName(type));
    }
    return ErrorValue();
}

ErrorValue Shader::linkShader()
{
    ShaderStorage* s = shader_storage();
    try
    {
        // No stage had a source, so there is nothing to link.
        if (s->program == 0)
            return ErrorValue();
        glLinkProgramARB(s->program);
        GLint status = 0;
        glGetObjectParameterivARB(s->program, GL_OBJECT_LINK_STATUS_ARB, &status);
        if (status == 0)
            throw makeError(infoLog(s->program));
        Gpu::throwError();
    }
    catch (ErrorValue& e)
    {
        return e.propagate("Error linking shader.");
    }
    return ErrorValue();
}

// Validation tests the program against the GL state of the moment, so textures and uniforms should
// be set up as for a draw. Text in the log is what marks a failure here.
ErrorValue Shader::validate()
{
    ShaderStorage* s = shader_storage();
    try
    {
        glValidateProgramARB(s->program);
        std::vector<char> log(4096, '\0');
        GLsizei length = 0;
        glGetProgramInfoLog(s->program, 4095, &length, log.data());
        if (log[0] != '\0')
            throw makeError(log.data());
    }
    catch (ErrorValue& e)
    {
        return e.propagate("Error validating shader.");
    }
    return ErrorValue();
}

// Fills text only once the file has been read, so it is unchanged on failure. An empty file name
// succeeds and also leaves text alone, which lets load skip a stage.
ErrorValue Shader::readShaderData(const std::string& fileName, std::string& text)
{
    // Built outside the try block so that the error message can name the full path.
    std::string path = workingDirectory() + "/" + fileName;
    try
    {
        if (fileName.empty())
            return ErrorValue();
        if (path.size() >= 4096)
            throw ErrorValue("File name too long.");
        FILE* file = fopen(path.c_str(), "rb");
        if (!file)
            throw ErrorValue("File not found.");
        struct stat info;
        if (stat(path.c_str(), &info) != 0)
        {
            fclose(file);
            throw ErrorValue("Cannot determine file size.");
        }
        std::string data(static_cast<size_t>(info.st_size), '\0');
        size_t got = data.empty() ? 0 : fread(&data[0], 1, data.size(), file);
        fclose(file);
        // Trims the string to the bytes really read, in case the file is shorter than its reported
        // size.
        data.resize(got);
        text = data;
    }
    catch (ErrorValue& e)
    {
        return e.propagate("Error reading shader file '%s'.", path.c_str());
    }
    return ErrorValue();
}

// Expands the first directive found, then searches again until none is left. chain holds the files
// being expanded at this moment, not the text's own file. If a includes b and b includes a, the
// chain grows to b, then a, and the second request for b is reported as the cycle.
ErrorValue Shader::expandIncludes(std::string& text, std::set<std::string>& chain)
{
    for (;;)
    {
        std::string name = getTagContent(text, kIncludeOpen, kIncludeClose);
        if (name.empty())
            return ErrorValue();
        if (chain.count(name))
            return ErrorValue("Include cycle: '%s' includes itself.", name.c_str());
        std::string included;
        ErrorValue e = readShaderData(name, included);
        if (e.isError())
            return e;
        // Expand the included text with its own name on the chain, so that a file reached
        // again through its own includes is caught instead of expanding forever.
        chain.insert(name);
        e = expandIncludes(included, chain);
        // Off the chain again once expanded, so that a file may be included twice side by side;
        // only nesting within itself is an error.
        chain.erase(name);
        if (e.isError())
            return e;
        // The inserted text is already expanded, so each round removes one directive from the text
        // and adds none.
        replaceTagContent(text, included, kIncludeOpen, kIncludeClose);
    }
}

ErrorValue Shader::handleIncludes(std::string& text)
{
    std::set<std::string> chain;
    ErrorValue e = expandIncludes(text, chain);
    return e.propagate("Error including external shader.");
}

// Reads and expands the three sources before apply touches the program. A missing file or a bad
// include therefore leaves the current program in place, while a compile or link error does not.
// An empty file name leaves that stage out.
ErrorValue Shader::load(const std::string& geometryFile, const std::string& vertexFile, const std::string& fragmentFile)
{
    try
    {
        std::string geometry, vertex, fragment;
        throwIfError(readShaderData(geometryFile, geometry));
        throwIfError(readShaderData(vertexFile, vertex));
        throwIfError(readShaderData(fragmentFile, fragment));
        throwIfError(handleIncludes(geometry));
        throwIfError(handleIncludes(vertex));
        throwIfError(handleIncludes(fragment));
        throwIfError(apply(geometry, vertex, fragment));
    }
    catch (ErrorValue& e)
    {
        return e.propagate("Error loading shader.");
    }
    return ErrorValue();
}

// Names all three files, so each must exist; to leave a stage out, use the overload with three
// names.
ErrorValue Shader::load(const std::string& baseName)
{
    return load(baseName + ".geometry", baseName + ".vertex", baseName + ".fragment");
}

int Shader::getUniform(const std::string& name)
{
    ShaderStorage* s = shader_storage();
    // The lookup inserts 0 for a new name, and 0 means not cached: a variable at location 0 is
    // asked from GL on each call. An unknown name gives -1, which is stored as the largest
    // unsigned value and converts back to -1 on the next call.
    unsigned int& cached = s->locations[name];
    if (cached != 0)
        return static_cast<int>(cached);
    int location = glGetUniformLocationARB(s->program, name.c_str());
    cached = static_cast<unsigned int>(location);
    return location;
}

int Shader::getAttribute(const std::string& name)
{
    ShaderStorage* s = shader_storage();
    unsigned int& cached = s->locations[name];
    if (cached != 0)
        return static_cast<int>(cached);
    int location = glGetAttribLocationARB(s->program, name.c_str());
    cached = static_cast<unsigned int>(location);
    return location;
}

// Writes to the program in use, so the shader must be bound first. GL ignores a write to location
// -1, so a name the linker dropped has no effect.
void Shader::setUniform(const std::string& name, float value)
{
    glUniform1fARB(getUniform(name), value);
}

void Shader::setUniform(const std::string& name, double value)
{
    setUniform(name, static_cast<float>(value));
}

void Shader::setUniform(const std::string& name, int value)
{
    glUniform1iARB(getUniform(name), value);
}

// size is the number of floats in one element and count the number of elements: size 9 with count
// 2 reads 18 floats. Sizes 9 and 16 are matrices in column-major order, as GL_FALSE asks for no
// transposing.
void Shader::setUniform(const std::string& name, const float* values, int size, int count)
{
    switch (size)
    {
        case 1:
            glUniform1fvARB(getUniform(name), count, values);
            break;
        case 2:
            glUniform2fvARB(getUniform(name), count, values);
            break;
        case 3:
            glUniform3fvARB(getUniform(name), count, values);
            break;
        case 4:
            glUniform4fvARB(getUniform(name), count, values);
            break;
        case 9:
            glUniformMatrix3fvARB(getUniform(name), count, GL_FALSE, values);
            break;
        case 16:
            glUniformMatrix4fvARB(getUniform(name), count, GL_FALSE, values);
            break;
        default:
            throw ErrorValue("Shader::setUniform() unsupported array size %d", size);
    }
}

void Shader::setAttribute(const std::string& name, float value)
{
    glVertexAttrib1fARB(getAttribute(name), value);
}

// Sets the current value of a generic attribute, used for vertices without an array for it. Sizes
// outside 1 to 4 set nothing.
void Shader::setAttribute(const std::string& name, const float* values, int size)
{
    switch (size)
    {
        case 1:
            glVertexAttrib1fvARB(getAttribute(name), values);
            break;
        case 2:
            glVertexAttrib2fvARB(getAttribute(name), values);
            break;
        case 3:
            glVertexAttrib3fvARB(getAttribute(name), values);
            break;
        case 4:
            glVertexAttrib4fvARB(getAttribute(name), values);
            break;
        default:
            break;
    }
}

std::string Shader::getStringValue(int value)
{
    return std::to_string(value);
}

std::string Shader::getStringValue(double value)
{
    // Formatting through a stream with the classic locale keeps the point and needs no
    // process-wide setlocale, which other threads would see.
    std::ostringstream out;
    out.imbue(std::locale::classic());
    double whole = 0.0;
    // A whole value gets ".0" appended so that GLSL reads a float literal, not an integer: 2.0
    // gives "2.0" and 0.5 gives "0.500000".
    if (std::modf(value, &whole) != 0.0)
        out << std::fixed << std::setprecision(6) << value;
    else
        out << static_cast<long>(value) << ".0";
    return out.str();
}

// Returns the text between the first opening tag and the next closing tag. A missing tag and an
// empty content both give an empty string, so callers cannot tell them apart.
std::string Shader::getTagContent(const std::string& text, const std::string& openTag, const std::string& closeTag)
{
    size_t open = text.find(openTag);
    if (open == std::string::npos)
        return std::string();
    size_t start = open + openTag.size();
    size_t close = text.find(closeTag, start);
    if (close == std::string::npos)
        return std::string();
    return text.substr(start, close - start);
}

// Acts on the same first tag pair that getTagContent finds, and replaces the tags along with the
// content. Without a full pair the text stays as it is.
void Shader::replaceTagContent(std::string& text, const std::string& replacement, const std::string& openTag,
                               const std::string& closeTag)
{
    size_t open = text.find(openTag);
    if (open == std::string::npos)
        return;
    size_t close = text.find(closeTag, open + openTag.size());
    if (close == std::string::npos)
        return;
    text.replace(open, close + 1 - open, replacement);
}

// The unit is ignored, since a program is not bound to a texture unit.
ErrorValue Shader::doBind(int)
{
    glUseProgramObjectARB(c_shader_storage()->program);
    return ErrorValue();
}

// Goes back to program 0, the fixed-function pipeline, not to a program that was in use before the
// bind.
ErrorValue Shader::doUnbind(int)
{
    glUseProgramObjectARB(0);
    return ErrorValue();
}
} // namespace velora
