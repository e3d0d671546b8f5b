#ifndef PLUGINS_TINTOPS_ADAPTIVEMATRIX_ADAPTIVEMATRIXGPUNODEFRAME_H
#define PLUGINS_TINTOPS_ADAPTIVEMATRIX_ADAPTIVEMATRIXGPUNODEFRAME_H

#include <string>

#include "plugins/tintops/matrix/MatrixGpuNodeFrame.h"

// GPU frame of the two adaptive colour matrices: the matrix shader of the colour matrix nodes
// mixed back towards the input colour by a saturation ramp between two uniform thresholds. The
// shader is rebuilt after matrix changes only; thresholds and offset are uniforms.
class AdaptiveMatrixGpuNodeFrame : public MatrixGpuNodeFrame
{
public:
    AdaptiveMatrixGpuNodeFrame(const ElementIdHashedString& id, velora::Gpu& gpu);
    ~AdaptiveMatrixGpuNodeFrame() override;

    // Also echoes the text to standard output.
    std::string getFragmentShader() override;

protected:
    // Rebuilds the shader when the matrix changed (the flag is cleared only after a good build),
    // then writes the debug line.
    void prepareAdaptiveRender(velora::Texture& input, const Ravell::matrix<double>& m, bool& matrixChanged);
    // "u_satLowThres", "u_satHighThres" and "u_fImageDataOffset" = offset / 65535.
    void setAdaptiveUniforms(double low, double high, int offset);
};

#endif
