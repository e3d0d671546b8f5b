#ifndef OSTRAIP_OSTRAMATRIXLIBMANAGER_ARGS_H
#define OSTRAIP_OSTRAMATRIXLIBMANAGER_ARGS_H

// The first 16 arguments of the pointer kernels, as the manager's entry points declare and forward
// them. Internal header of the kernel manager's sources.

#define KERNEL_PARAMS                                                                                                  \
    unsigned short *InBuffer, UInt InSize, UInt InPitch, UInt InValidX, UInt InValidY, UInt InMaxX, UInt InMaxY,       \
        unsigned short *OutBuffer, UInt OutSize, UInt OutPitch, UInt OutMaxX, UInt OutMaxY, UInt OutValidX,            \
        UInt OutValidY, void *Temp, UInt TempSize
#define KERNEL_ARGS                                                                                                    \
    InBuffer, InSize, InPitch, InValidX, InValidY, InMaxX, InMaxY, OutBuffer, OutSize, OutPitch, OutMaxX, OutMaxY,     \
        OutValidX, OutValidY, Temp, TempSize

#endif
