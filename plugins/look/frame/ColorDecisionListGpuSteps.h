#ifndef PLUGINS_LOOK_FRAME_COLORDECISIONLISTGPUSTEPS_H
#define PLUGINS_LOOK_FRAME_COLORDECISIONLISTGPUSTEPS_H

#include "ParallelNodes/velora1DLUT.h"
#include "foundation/ErrorValue.h"
#include "gpu/src/shader/Shader.h"
#include "gpu/src/texture/Texture.h"

#include <string>

// What the GPU nodes of both colour-decision-list types do alike with their three table textures
// (red, green, blue; any may be missing).
namespace ColorDecisionListGpuSteps
{
// The fragment program: each channel of the input through its table, clamped, alpha 1. The look-ups
// are written for each table present, or with `allOrNone` only when all three are.
std::string fragmentShader(velora1DLUT* const luts[3], bool allOrNone);
// Builds the program from `fragment`; a failed build leaves a new program behind (a failed one would
// refuse every later build) and is returned with "Internal shader error.".
ErrorValue createShader(velora::Shader& shader, velora::Gpu& gpu, const std::string& fragment);
// Renders the input into the output through the program with the tables on units 1 to 3; throws
// ErrorValue.
void render(velora::Texture& output, velora::Shader& shader, velora1DLUT* const luts[3], velora::Texture& input);
} // namespace ColorDecisionListGpuSteps

#endif
