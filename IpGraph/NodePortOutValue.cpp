/*
 * Implements one out port template for several value types. Whatever differs by type sits in
 * ValueTraits: the type tag, the initial value and how data is released. The port's constructor,
 * freeMemory and valueType only forward to it. Because the template bodies are defined here, the
 * explicit instantiations at the end provide the code that other files link against.
 */
#include "IpGraph/NodePortOutValue.h"

namespace
{
// Has no general definition, so a type without its own specialisation fails to compile.
template <class T>
struct ValueTraits;

template <>
struct ValueTraits<bool>
{
    static DataType::ValueType type() { return DataType::Boolean; }
    static bool initial() { return false; }
    // A plain value has nothing to give up; false tells the caller that it is still valid.
    static bool release(bool&) { return false; }
};

template <>
struct ValueTraits<double>
{
    static DataType::ValueType type() { return DataType::Double; }
    static double initial() { return 0.0; }
    static bool release(double&) { return false; }
};

template <>
struct ValueTraits<std::vector<double>>
{
    static DataType::ValueType type() { return DataType::DoubleVector; }
    static std::vector<double> initial() { return std::vector<double>(); }
    static bool release(std::vector<double>& v)
    {
        // After this the old elements are gone, which is why the result is true.
        v.clear();
        return true;
    }
};

template <>
struct ValueTraits<std::vector<std::pair<double, double>>>
{
    static DataType::ValueType type() { return DataType::DoublePairVector; }
    static std::vector<std::pair<double, double>> initial() { return std::vector<std::pair<double, double>>(); }
    static bool release(std::vector<std::pair<double, double>>& v)
    {
        v.clear();
        return true;
    }
};

template <>
struct ValueTraits<VariantValueTableData>
{
    static DataType::ValueType type() { return DataType::DataTable; }
    static VariantValueTableData initial() { return VariantValueTableData(); }
    static bool release(VariantValueTableData& table)
    {
        table.clear();
        return true;
    }
};

// Shared by both large vector types, whose specialisations add just the type tag.
template <class S>
struct LargeVectorTraits
{
    static LargeVector<S> initial() { return LargeVector<S>(); }
    static bool release(LargeVector<S>& v)
    {
        v.clear();
        return true;
    }
};

template <>
struct ValueTraits<LargeVector<unsigned char>> : LargeVectorTraits<unsigned char>
{
    static DataType::ValueType type() { return DataType::LargeVectorU8; }
};

template <>
struct ValueTraits<LargeVector<unsigned short>> : LargeVectorTraits<unsigned short>
{
    static DataType::ValueType type() { return DataType::LargeVectorU16; }
};
} // namespace

// The data gets an explicit initial value, so a bool or double port can be read before the first
// setData without yielding an indeterminate value.
template <class T>
NodePortOutValue<T>::NodePortOutValue(Node* owner, const std::string& name)
    : NodePortOut(owner, name, DataType(DataType::Value, ValueTraits<T>::type())), data(ValueTraits<T>::initial())
{
}

template <class T>
NodePortOutValue<T>::NodePortOutValue(const NodePortOutValue& other) : NodePortOut(other), data(other.data)
{
}

template <class T>
NodePortOutValue<T>& NodePortOutValue<T>::operator=(const NodePortOutValue& other)
{
    if (this != &other)
    {
        NodePortOut::operator=(other);
        data = other.data;
    }
    return *this;
}

template <class T>
NodePortOutValue<T>::~NodePortOutValue()
{
}

template <class T>
void NodePortOutValue<T>::setData(T& value)
{
    // The copy comes before the flag: if it throws, the port still counts as stale. The parameter
    // is a non-const reference, so a temporary cannot be passed, though the value is only read.
    data = value;
    dirty = false;
}

template <class T>
bool NodePortOutValue<T>::freeMemory()
{
    // A double port holding 2.5 keeps it and returns false; a vector port holding three elements
    // ends up empty and returns true.
    return ValueTraits<T>::release(data);
}

template <class T>
DataType::ValueType NodePortOutValue<T>::valueType()
{
    return ValueTraits<T>::type();
}

// A further type needs a ValueTraits specialisation above and a line here; without the line, its
// users fail to link.
template class NodePortOutValue<bool>;
template class NodePortOutValue<double>;
template class NodePortOutValue<std::vector<double>>;
template class NodePortOutValue<std::vector<std::pair<double, double>>>;
template class NodePortOutValue<VariantValueTableData>;
template class NodePortOutValue<LargeVector<unsigned char>>;
template class NodePortOutValue<LargeVector<unsigned short>>;
