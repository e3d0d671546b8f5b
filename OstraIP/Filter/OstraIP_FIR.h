#ifndef OSTRAIP_FILTER_OSTRAIP_FIR_H
#define OSTRAIP_FILTER_OSTRAIP_FIR_H

// Design and fixed-point mapping of one-dimensional FIR kernels. Traces go to standard output.

#include <vector>

#include "OstraIP/OstraIPIfc/OstraIPIfc.h"
#include "foundation/ErrorValue.h"

// Fits an even symmetric kernel (its size sets the length) to the amplitudes Resp at the
// frequencies Freq (cycles per sample), keeping the gain at frequency 0.
EVT FirIterateEven(std::vector<double>& Kernel, const std::vector<double>& Freq, const std::vector<double>& Resp,
                   double Gain, UInt DbgLvl);

// Amplitude response of a kernel at one frequency; throws for an empty kernel.
double FirGetAmpl(const std::vector<double>& Kernel, double Freq);

// Sinc interpolation of the samples at a fractional position.
double FirIP(double x, const std::vector<double>& Samples);

// Maps a kernel to integers whose sum is exactly Scale.
EVT OstraIP_FIRMap(double* Kernel, UInt KernelSize, UInt Scale, SInt* Out, UInt DbgLvl);
EVT OstraIP_FIRMap(double* Kernel, UInt KernelSize, UInt Scale, S16* Out, UInt DbgLvl);
SInt OstraIP_FIRMapI(double* Kernel, UInt KernelSize, UInt Scale, S16* Out, UInt DbgLvl);

#endif
