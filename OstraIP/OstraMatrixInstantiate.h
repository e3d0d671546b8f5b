#ifndef OSTRAIP_OSTRAMATRIXINSTANTIATE_H
#define OSTRAIP_OSTRAMATRIXINSTANTIATE_H

// The eleven element types of the matrix library. long and long long are distinct types
// (both 64 bits wide) and are named here as such, never through int64_t.
#define OSTRA_FOR_EACH_MATRIX_TYPE(M)                                                                                  \
    M(unsigned char)                                                                                                   \
    M(short)                                                                                                           \
    M(unsigned short)                                                                                                  \
    M(int)                                                                                                             \
    M(unsigned int)                                                                                                    \
    M(long)                                                                                                            \
    M(unsigned long)                                                                                                   \
    M(long long)                                                                                                       \
    M(unsigned long long)                                                                                              \
    M(float)                                                                                                           \
    M(double)

// Explicit instantiation of every member defined in the including translation unit.
#define OSTRA_INSTANTIATE_MATRIX_CLASS(T) template class Ravell::matrix<T>;

#endif
