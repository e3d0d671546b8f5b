/*
 * Compares and names the kinds of data that ports hold.
 */
#include "IpGraph/DataType.h"

// Without a value type the object gets Invalid, so two Image types built this way compare equal.
DataType::DataType(Type type) : m_type(type), m_valueType(Invalid) {}

DataType::DataType(Type type, ValueType valueType) : m_type(type), m_valueType(valueType) {}

DataType::~DataType() {}

bool DataType::operator==(const DataType& other) const
{
    // Both parts must match: a Value of Double differs from a Value of DoubleVector.
    return m_type == other.m_type && m_valueType == other.m_valueType;
}

std::string DataType::asText() const
{
    switch (m_type)
    {
        case Image:
            return "Image";
        case Texture:
            return "Texture";
        case Value:
            // The value type only matters for Value. Neither switch has a default, so a number
            // outside the enums falls through to "unknown type".
            switch (m_valueType)
            {
                case Invalid:
                    return "Invald type";
                case Boolean:
                    return "boolean";
                case Double:
                    return "double";
                case DoubleVector:
                    return "vector of doubles";
                case DoublePairVector:
                    return "vector of pair of doubles";
                case DataTable:
                    return "data table";
                case LargeVectorU8:
                    return "large vector of U8";
                case LargeVectorU16:
                    return "large vector of U16";
                case Histogram:
                    return "histogram";
            }
            return "unknown type";
    }
    return "unknown type";
}
