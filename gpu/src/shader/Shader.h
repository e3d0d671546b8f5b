#ifndef GPU_SHADER_SHADER_H
#define GPU_SHADER_SHADER_H

#include "foundation/ErrorValue.h"
#include "gpu/src/property/BindableProperty.h"
#include "gpu/src/property/GpuProperty.h"
#include "gpu/src/property/veloraStorageProperty.h"

#include <map>
#include <set>
#include <string>

namespace velora
{
// The GL program shared by all copies of a shader handle, with its location cache.
class ShaderStorage : public veloraManagedStorage
{
public:
    ShaderStorage() : program(0), applied(false), geometryInputType(0), geometryOutputType(0) {}
    virtual ~ShaderStorage();

    unsigned int program;
    bool applied;
    std::map<std::string, unsigned int> locations;
    unsigned int geometryInputType;
    unsigned int geometryOutputType;
};

// A GLSL program built from up to three stages (geometry, vertex, fragment).
class Shader : public GpuProperty, public BindableProperty, public veloraStorageProperty<ShaderStorage>
{
public:
    enum ShaderType
    {
        GeometryShader = 0,
        VertexShader = 1,
        FragmentShader = 2
    };

    explicit Shader(Gpu& gpu);
    virtual ~Shader() {}

    ErrorValue apply(const std::string& geometry, const std::string& vertex, const std::string& fragment);
    ErrorValue load(const std::string& geometryFile, const std::string& vertexFile, const std::string& fragmentFile);
    ErrorValue load(const std::string& baseName);

    ErrorValue compileShader(const std::string& source, ShaderType type);
    ErrorValue linkShader();
    ErrorValue validate();

    // Reads a file named relative to the working directory.
    ErrorValue readShaderData(const std::string& fileName, std::string& text);
    // Replaces every #include "file" with the file's text, recursively; cycles are reported.
    ErrorValue handleIncludes(std::string& text);

    void setGeometryShaderInputType(unsigned int type) { shader_storage()->geometryInputType = type; }
    void setGeometryShaderOutputType(unsigned int type) { shader_storage()->geometryOutputType = type; }

    int getUniform(const std::string& name);
    int getAttribute(const std::string& name);
    void setUniform(const std::string& name, float value);
    void setUniform(const std::string& name, double value);
    void setUniform(const std::string& name, int value);
    // Throws ErrorValue for a size other than 1-4, 9 or 16.
    void setUniform(const std::string& name, const float* values, int size, int count);
    void setAttribute(const std::string& name, float value);
    void setAttribute(const std::string& name, const float* values, int size);

    static std::string getStringValue(int value);
    // A GLSL literal, always with a point as decimal separator, whatever the process locale.
    static std::string getStringValue(double value);
    static std::string getTagContent(const std::string& text, const std::string& openTag, const std::string& closeTag);
    static void replaceTagContent(std::string& text, const std::string& replacement, const std::string& openTag,
                                  const std::string& closeTag);

    ShaderStorage* shader_storage() { return veloraStorageProperty<ShaderStorage>::storage(); }
    const ShaderStorage* c_shader_storage() const { return veloraStorageProperty<ShaderStorage>::c_storage(); }

    virtual ErrorValue doBind(int unit);
    virtual ErrorValue doUnbind(int unit);

private:
    ErrorValue expandIncludes(std::string& text, std::set<std::string>& chain);
};
} // namespace velora

#endif
