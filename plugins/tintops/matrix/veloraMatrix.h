#ifndef PLUGINS_TINTOPS_MATRIX_VELORAMATRIX_H
#define PLUGINS_TINTOPS_MATRIX_VELORAMATRIX_H

#include <string>

#include "foundation/ErrorValue.h"

namespace velora
{
class Gpu;
}

// A 3x3 colour matrix in GLSL form: read from a short text ("1 0 0\n0 1 0\n0 0 1", rows also
// separated by "|") and written into a shader as literal numbers, so a frame costs no upload.
class veloraMatrix
{
public:
    explicit veloraMatrix(velora::Gpu& gpu);
    virtual ~veloraMatrix();

    // Reports pending GL errors only; no GL object is made.
    virtual ErrorValue create();
    // Never fails: malformed numbers become 0.
    ErrorValue set(const std::string& text);
    ErrorValue load(const std::string& path);
    // Without clamp: output *= mat3(...); with clamp: output = clamp(input * mat3(...), 0, 1).
    std::string fragmentCode(const std::string& input, const std::string& output, bool clamp) const;

    float value(int index) const { return values[index]; }

private:
    // Row by row: value k is row k / 3, column k % 3.
    float values[9];
};

#endif
