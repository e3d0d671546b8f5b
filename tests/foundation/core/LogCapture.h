#ifndef TESTS_FOUNDATION_CORE_LOGCAPTURE_H
#define TESTS_FOUNDATION_CORE_LOGCAPTURE_H

#include "foundation/LoggerSingleton.h"

#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

// An output module that keeps each line's text (without time stamp) and its level tag.
class LogCapture : public BasicLoggerOutput
{
public:
    LogCapture() : BasicLoggerOutput("capture") {}

    void print(const char* text) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_pieces.push_back(text);
    }

    // Lines as "TAG text": the pieces after the time stamp joined (the stamp is piece 0 of 4).
    std::vector<std::string> lines() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        std::vector<std::string> out;
        for (size_t i = 0; i + 3 < m_pieces.size(); i += 4)
            out.push_back(m_pieces[i + 1] + m_pieces[i + 2]);
        return out;
    }

    std::vector<std::string> pieces() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_pieces;
    }

private:
    mutable std::mutex m_mutex;
    std::vector<std::string> m_pieces;
};

// A test whose process log lines all go to `capture` only.
class CapturedLogTest : public testing::Test
{
protected:
    void SetUp() override
    {
        LoggerSingleton::Instance()->clearOutputModuleList();
        LoggerSingleton::Instance()->addOutputModule(&capture);
    }
    void TearDown() override { LoggerSingleton::Instance()->clearOutputModuleList(); }
    LogCapture capture;
};

#endif
