#ifndef IPGRAPH_NODEPORTOUTVALUE_H
#define IPGRAPH_NODEPORTOUTVALUE_H

#include <string>
#include <utility>
#include <vector>

#include "IpGraph/LargeVector.h"
#include "IpGraph/NodePort.h"
#include "IpGraph/VariantValueTableData.h"

// Out port holding a value of type T. Instances exist for bool, double, std::vector<double>,
// std::vector<std::pair<double, double>>, VariantValueTableData, LargeVector<unsigned char> and
// LargeVector<unsigned short>.
template <class T>
class NodePortOutValue : public NodePortOut
{
public:
    NodePortOutValue(Node* owner, const std::string& name);
    NodePortOutValue(const NodePortOutValue& other);
    NodePortOutValue& operator=(const NodePortOutValue& other);
    ~NodePortOutValue() override;

    // Stores a copy and marks the port clean.
    void setData(T& value);
    T& getData() { return data; }
    // Empties vectors, tables and large vectors (true); bool and double keep their value (false).
    bool freeMemory() override;

    // The ValueType of this instance.
    static DataType::ValueType valueType();

    T data;
};

#endif
