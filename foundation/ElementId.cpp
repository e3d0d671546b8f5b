/*
 * Builds element identities with a hash computed from type and name, and prints them as text. The
 * constructor from two strings calls hash(); after a direct change to m_type or m_name, hash()
 * must run again, as comparisons look only at m_hash.
 */
#include "foundation/ElementId.h"

ElementIdHashedString::ElementIdHashedString() : m_hash(0) {}

ElementIdHashedString::ElementIdHashedString(std::string type, std::string name)
    : m_hash(0), m_type(std::move(type)), m_name(std::move(name))
{
    hash();
}

ElementIdHashedString::ElementIdHashedString(const ElementIdHashedString& other)
    : m_hash(other.m_hash), m_type(other.m_type), m_name(other.m_name)
{
}

ElementIdHashedString::~ElementIdHashedString() {}

void ElementIdHashedString::hash()
{
    // Type "A" and name "B" give 5381 * 33 + 65 = 177638, then 177638 * 33 + 66 = 5862120; larger
    // results wrap modulo 2^64.
    uint64_t h = 5381;
    // Characters count as signed bytes: those above 127 add a negative amount.
    for (const std::string* s : {&m_type, &m_name})
        for (char c : *s)
            h = h * 33 + static_cast<uint64_t>(static_cast<int64_t>(static_cast<signed char>(c)));
    m_hash = h;
}

std::string ElementIdHashedString::asText() const
{
    return "ElementID(" + m_type + ":" + m_name + ")";
}
