/*
 * Holds an identifier and a value of arbitrary type together with the count that MetaDataMap
 * maintains. Comparison looks at the identifier alone, so data with equal identifiers are
 * equivalent in ordering, whatever their values.
 */
#include "foundation/MetaData/MetaDatum.h"

MetaDatum::MetaDatum() : m_refCount(0) {}

MetaDatum::MetaDatum(const std::string& identifier, const boost::any& value)
    : m_identifier(identifier), m_value(value), m_refCount(0)
{
}

MetaDatum::MetaDatum(const MetaDatum& other) : m_identifier(other.m_identifier), m_value(other.m_value), m_refCount(0)
{
}

MetaDatum& MetaDatum::operator=(const MetaDatum& other)
{
    if (this != &other)
    {
        m_identifier = other.m_identifier;
        m_value = other.m_value;
    }
    return *this;
}

MetaDatum::~MetaDatum() {}

// Leaves the count alone, since maps may still hold this datum.
void MetaDatum::clear()
{
    m_identifier.clear();
    m_value = boost::any();
}

bool MetaDatum::operator<(const MetaDatum& other) const
{
    // std::string compares with char_traits<char>, i.e. as unsigned bytes.
    return m_identifier < other.m_identifier;
}
