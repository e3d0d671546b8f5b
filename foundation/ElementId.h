#ifndef FOUNDATION_ELEMENTID_H
#define FOUNDATION_ELEMENTID_H

#include <cstdint>
#include <string>

// An identity with a text form.
class ElementId
{
public:
    virtual ~ElementId() {}
    virtual std::string asText() const = 0;
};

// Node identity (type, name) with a djb2 hash of type + name; ordered and compared by the hash alone.
class ElementIdHashedString : public ElementId
{
public:
    ElementIdHashedString();
    ElementIdHashedString(std::string type, std::string name);
    ElementIdHashedString(const ElementIdHashedString& other);
    ElementIdHashedString& operator=(const ElementIdHashedString& other) = default;
    ~ElementIdHashedString() override;

    void hash();
    std::string asText() const override;

    uint64_t getHash() const { return m_hash; }
    const std::string& type() const { return m_type; }
    const std::string& name() const { return m_name; }

    bool operator<(const ElementIdHashedString& other) const { return m_hash < other.m_hash; }
    bool operator==(const ElementIdHashedString& other) const { return m_hash == other.m_hash; }
    bool operator!=(const ElementIdHashedString& other) const { return m_hash != other.m_hash; }

    uint64_t m_hash;
    std::string m_type;
    std::string m_name;
};

#endif
