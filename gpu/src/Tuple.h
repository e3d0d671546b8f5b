/*
 * Plain value types with public components that default to zero. ptr() gives the address of x, for
 * calls that take the components as an array, so their declared order matters.
 */
#ifndef GPU_TUPLE_H
#define GPU_TUPLE_H

// Small value tuples used for sizes, points and RGBA colours of the GPU library.

template <typename T>
class Tuple2
{
public:
    Tuple2() : x(0), y(0) {}
    Tuple2(T a, T b) : x(a), y(b) {}

    bool operator==(const Tuple2& o) const { return x == o.x && y == o.y; }
    bool operator!=(const Tuple2& o) const { return !(*this == o); }

    T* ptr() { return &x; }
    const T* ptr() const { return &x; }

    T x, y;
};

template <typename T>
class Tuple3
{
public:
    Tuple3() : x(0), y(0), z(0) {}
    Tuple3(T a, T b, T c) : x(a), y(b), z(c) {}
    // Converts implicitly between component types; float to int drops the fraction, so 2.7 becomes
    // 2.
    template <typename U>
    Tuple3(const Tuple3<U>& o) : x(static_cast<T>(o.x)), y(static_cast<T>(o.y)), z(static_cast<T>(o.z))
    {
    }

    T* ptr() { return &x; }
    const T* ptr() const { return &x; }

    T x, y, z;
};

template <typename T>
class Tuple4
{
public:
    Tuple4() : x(0), y(0), z(0), w(0) {}
    Tuple4(T a, T b, T c, T d) : x(a), y(b), z(c), w(d) {}
    Tuple4(const Tuple3<T>& t, T d) : x(t.x), y(t.y), z(t.z), w(d) {}

    // The scalar operators change w too: (2, 4, 6, 8) * 0.5 gives (1, 2, 3, 4), so scaling a
    // colour scales its alpha.
    Tuple4 operator*(T s) const { return Tuple4(x * s, y * s, z * s, w * s); }
    Tuple4 operator+(T s) const { return Tuple4(x + s, y + s, z + s, w + s); }
    Tuple4 operator-(T s) const { return Tuple4(x - s, y - s, z - s, w - s); }

    T* ptr() { return &x; }
    const T* ptr() const { return &x; }

    T x, y, z, w;
};

#endif
