#ifndef FOUNDATION_KIVOUTIL_H
#define FOUNDATION_KIVOUTIL_H

#include <string>

// ---- time stamps and user environment

// Local time of t as "YYYY.MM.DD hh:mm:ss".
std::string getKivoTimeStamp(const long& t);
// Current local time through strftime; empty when the result does not fit 10000 bytes.
std::string getTimeStr(const char* format);
std::string as_get_home_directory();
std::string asGetUserName();
std::string asGetNightlyBuildBranch();

#endif
