#ifndef TESTS_GUI_NODEMATRIX_DATASOURCES_VALUESETPUMP_H
#define TESTS_GUI_NODEMATRIX_DATASOURCES_VALUESETPUMP_H

// An engine interface that lists two descriptions of one node type, as a faulty plug-in set could,
// and echoes parameter value questions.

#include "tests/gui/toolkit/SilentImagePump.h"

class ValueSetPump : public SilentImagePump
{
public:
    int nodeTypeCalls = 0;

    std::vector<NodeTypeInfo> getAvailableNodeTypes() override
    {
        ++nodeTypeCalls;
        NodeTypeInfo first;
        first.type = "Look";
        NodeTypeInfo::Param gain;
        gain.name = "gain";
        gain.type = 1;
        NodeTypeInfo::Param mode;
        mode.name = "mode";
        mode.type = 3;
        mode.values = {"soft", "hard"};
        first.params = {gain, mode};
        NodeTypeInfo second = first;
        NodeTypeInfo::Param extra;
        extra.name = "extra";
        extra.values = {"later"};
        second.params.push_back(extra);
        return {first, second};
    }
    QStringList getAvailableParameterValues(QString node, QString parameter, bool& exists, ErrorValue& error) override
    {
        exists = true;
        error = ErrorValue("asked the engine");
        return QStringList() << node << parameter;
    }
};

#endif
