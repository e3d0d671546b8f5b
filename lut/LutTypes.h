#pragma once

// Applies M to every element type the LUT library is instantiated for.
#define ZRLUT_FOR_EACH_TYPE(M)                                                                                         \
    M(unsigned char)                                                                                                   \
    M(unsigned short)                                                                                                  \
    M(unsigned int)                                                                                                    \
    M(unsigned long)                                                                                                   \
    M(float)                                                                                                           \
    M(double)
