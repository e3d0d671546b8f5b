// FTP control replies: the input is everything a server says on the control connection (one end
// of a socket pair, closed after the input), and the client runs a session against it: system
// type, working directory, modification date, size, a site command, a passive-mode transfer (the
// reply's address goes nowhere: the peer of a local socket pair has no internet address) and a
// login.

#include "foundation/ftp_io/ftplib.h"
#include "fuzz/FuzzSupport.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <sys/socket.h>
#include <unistd.h>

using namespace ftp_io;

namespace
{
bool quiet(char const*, ...)
{
    return true;
}

// Every reply must come back as a terminated string of at most its buffer's size.
void touch(const char* text)
{
    volatile size_t n = std::strlen(text);
    (void)n;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::quietLogs();
    FtpSetErrorLogger(quiet);
    FtpSetDebugLogger(quiet);
    // The socket buffer holds the whole input, so the writer never blocks.
    if (size > 65536)
        size = 65536;
    int sv[2];
    if (socketpair(AF_UNIX, SOCK_STREAM, 0, sv) != 0)
        return 0;
    size_t written = 0;
    while (written < size)
    {
        const ssize_t n = write(sv[1], data + written, size - written);
        if (n <= 0)
            break;
        written += static_cast<size_t>(n);
    }
    shutdown(sv[1], SHUT_WR);

    NetBuf* control = static_cast<NetBuf*>(std::calloc(1, sizeof(NetBuf)));
    control->buf = static_cast<char*>(std::malloc(FTPLIB_BUFSIZ));
    control->handle = sv[0];
    control->dir = FTPLIB_CONTROL;
    control->cput = control->cget = control->buf;
    control->cleft = FTPLIB_BUFSIZ;
    control->cmode = FTPLIB_PASSIVE;

    {
        std::unique_ptr<char[]> system(new char[16]);
        if (FtpSysType(system.get(), 16, control))
            touch(system.get());
        std::unique_ptr<char[]> dir(new char[64]);
        if (FtpPwd(dir.get(), 64, control))
            touch(dir.get());
        std::unique_ptr<char[]> date(new char[15]);
        if (FtpModDate("frame.0001.dpx", date.get(), 15, control))
            touch(date.get());
        int bytes = 0;
        (void)FtpSize("frame.0001.dpx", &bytes, FTPLIB_IMAGE, control);
        (void)FtpSite("CHMOD 644 frame.0001.dpx", control);
        NetBuf* transfer = nullptr;
        if (FtpAccess("frame.0001.dpx", FTPLIB_FILE_READ, FTPLIB_IMAGE, control, &transfer) && transfer)
            FtpClose(transfer);
        (void)FtpLogin("colourist", "secret", control);
        touch(FtpLastResponse(control));
    }
    FtpQuit(control);
    close(sv[1]);
    return 0;
}
