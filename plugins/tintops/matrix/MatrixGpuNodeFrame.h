#ifndef PLUGINS_TINTOPS_MATRIX_MATRIXGPUNODEFRAME_H
#define PLUGINS_TINTOPS_MATRIX_MATRIXGPUNODEFRAME_H

#include <memory>
#include <string>

#include "OstraIP/OstraMatrix.h"
#include "plugins/tintops/frame/ColorGpuNodeFrame.h"
#include "plugins/tintops/matrix/veloraMatrix.h"

// GPU frame of the matrix nodes: the matrix is baked into the shader text as literals, so the
// shader is built in process, and again after every matrix change, not in initialize.
class MatrixGpuNodeFrame : public ColorGpuNodeFrame
{
public:
    MatrixGpuNodeFrame(const ElementIdHashedString& id, velora::Gpu& gpu);
    ~MatrixGpuNodeFrame() override;

    // Reads the texel at the fragment's window position and applies the matrix about the offset.
    std::string getFragmentShader() override;

    // Three rows of three numbers in default stream formatting, "\n" between rows.
    static std::string matrixText(const Ravell::matrix<double>& m);

protected:
    // Makes the matrix object; builds no shader.
    void initializeShader() override;
    // Nothing: the shader is built when the matrix changed, and again after a failed build.
    void ensureShader() override;
    // Throws "Minimum 3 color channels required ...".
    void checkInput(velora::Texture& input) override;
    // Gives the matrix object the matrix and rebuilds the shader; throws ErrorValue.
    void rebuildShader(const Ravell::matrix<double>& m);
    // "u_fImageDataOffset" = offset / 65535.
    void setOffsetUniform(int offset);

    std::unique_ptr<veloraMatrix> gpuMatrix;
};

#endif
