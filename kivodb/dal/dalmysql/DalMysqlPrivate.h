#pragma once

#include <mysql.h>

namespace dal
{

// The client library's objects of one MySQL back end.
struct DalMysqlPrivate
{
    DalMysqlPrivate() : mysql(nullptr), result(nullptr) {}
    ~DalMysqlPrivate() { freeResult(); }
    DalMysqlPrivate(const DalMysqlPrivate&) = delete;
    DalMysqlPrivate& operator=(const DalMysqlPrivate&) = delete;

    void freeResult()
    {
        if (result)
            mysql_free_result(result);
        result = nullptr;
    }

    MYSQL* mysql;
    MYSQL_RES* result;
};

} // namespace dal
