#pragma once
// Records a table imports from the first child element of an XML text's root.

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <string>
#include <vector>

namespace zrtest
{
template <typename Table>
std::vector<typename Table::Record> fromXml(Table& table, const std::string& xml, const char* element)
{
    TiXmlDocument doc;
    doc.Parse(xml.c_str());
    std::vector<typename Table::Record> records;
    EXPECT_FALSE(table.importXml(records, TiXmlHandle(doc.RootElement()).FirstChildElement(element)).isError());
    return records;
}
} // namespace zrtest
