#ifndef FOUNDATION_FTP_IO_FTPLIB_H
#define FOUNDATION_FTP_IO_FTPLIB_H

#include <string>
#include <sys/time.h>

// A small blocking FTP client (RFC 959 over TCP, IPv4). Functions return
// non-zero on success and 0 on failure; the last reply stays in the control
// connection's response buffer.
namespace ftp_io
{
struct NetBuf;

typedef int (*FtpCallback)(NetBuf* connection, int transferred, void* arg);
typedef bool (*FtpLogFunction)(char const* format, ...);

const int FTPLIB_BUFSIZ = 8192;
const int FTPLIB_RESPONSE_SIZE = 256;

enum Direction
{
    FTPLIB_CONTROL = 0,
    FTPLIB_READ = 1,
    FTPLIB_WRITE = 2
};

enum TransferKind
{
    FTPLIB_DIR = 1,
    FTPLIB_DIR_VERBOSE = 2,
    FTPLIB_FILE_READ = 3,
    FTPLIB_FILE_WRITE = 4
};

enum TransferMode
{
    FTPLIB_ASCII = 'A',
    FTPLIB_IMAGE = 'I'
};

enum ConnectionMode
{
    FTPLIB_PASSIVE = 1,
    FTPLIB_PORT = 2
};

enum Option
{
    FTPLIB_CONNMODE = 1,
    FTPLIB_CALLBACK = 2,
    FTPLIB_IDLETIME = 3,
    FTPLIB_CALLBACKARG = 4,
    FTPLIB_CALLBACKBYTES = 5
};

struct NetBuf
{
    char* cput;
    char* cget;
    int handle;
    int cavail;
    int cleft;
    char* buf;
    int dir;
    NetBuf* ctrl;
    NetBuf* data;
    int cmode;
    struct timeval idletime;
    FtpCallback idlecb;
    void* idlearg;
    int xfered;
    int cbbytes;
    int xfered1;
    char response[FTPLIB_RESPONSE_SIZE];
};

extern int ftplib_debug;
extern FtpLogFunction ftplib_logDbg;
extern FtpLogFunction ftplib_logErr;

bool ftplibLogStdout(char const* format, ...);

int FtpInit();
void FtpSetErrorLogger(FtpLogFunction hook);
void FtpSetDebugLogger(FtpLogFunction hook);

int FtpConnect(char const* host, NetBuf** control);
int FtpLogin(char const* user, char const* password, NetBuf* control);
int FtpOptions(int option, long value, NetBuf* control);
char* FtpLastResponse(NetBuf* connection);
int FtpQuit(NetBuf* control);

int FtpSite(char const* command, NetBuf* control);
int FtpSysType(char* buffer, int size, NetBuf* control);
int FtpMkdir(char const* path, NetBuf* control);
int FtpChdir(char const* path, NetBuf* control);
int FtpCDUp(NetBuf* control);
int FtpRmdir(char const* path, NetBuf* control, bool standardCommand);
int FtpRmdir(const std::string& path, NetBuf* control, bool standardCommand);
int FtpPwd(char* buffer, int size, NetBuf* control);
int FtpSize(char const* path, int* size, char mode, NetBuf* control);
int FtpModDate(char const* path, char* buffer, int size, NetBuf* control);
int FtpDelete(char const* path, NetBuf* control);
int FtpRename(char const* oldName, char const* newName, NetBuf* control);

int FtpAccess(char const* path, int kind, int mode, NetBuf* control, NetBuf** data);
int FtpRead(void* buffer, int max, NetBuf* data);
int FtpWrite(void* buffer, int length, NetBuf* data);
int FtpClose(NetBuf* connection);

int FtpGet(char const* localFile, char const* remotePath, char mode, NetBuf* control);
int FtpPut(char const* localFile, char const* remotePath, char mode, NetBuf* control);
int FtpDir(char const* localFile, char const* remotePath, NetBuf* control);
int FtpNlst(char const* localFile, char const* remotePath, NetBuf* control);
} // namespace ftp_io

#endif
