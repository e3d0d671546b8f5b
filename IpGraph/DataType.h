#ifndef IPGRAPH_DATATYPE_H
#define IPGRAPH_DATATYPE_H

#include <cstdint>
#include <string>

// Kind of data a port holds; an in port only accepts an out port of an equal type.
class DataType
{
public:
    enum Type : int32_t
    {
        Image = 0,
        Texture = 1,
        Value = 2
    };

    enum ValueType : int32_t
    {
        Invalid = 0,
        Boolean = 1,
        Double = 2,
        DoubleVector = 3,
        DoublePairVector = 4,
        DataTable = 5,
        LargeVectorU8 = 6,
        LargeVectorU16 = 7,
        Histogram = 8
    };

    DataType(Type type);
    DataType(Type type, ValueType valueType);
    virtual ~DataType();

    Type dataType() const { return m_type; }
    ValueType valueDataType() const { return m_valueType; }

    bool operator==(const DataType& other) const;
    bool operator!=(const DataType& other) const { return !(*this == other); }

    std::string asText() const;

private:
    Type m_type;
    ValueType m_valueType;
};

#endif
