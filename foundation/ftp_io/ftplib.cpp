/*
 * Speaks the client side of FTP over blocking IPv4 sockets. FtpConnect makes a control connection,
 * on which commands go out through FtpSendCmd and replies come back through readresp, which judges
 * them by their first digit. FtpAccess opens a separate data connection for a transfer or listing
 * and links the two NetBufs through ctrl and data. FtpRead or FtpWrite then move the bytes, and
 * FtpClose on the data connection collects the server's closing reply, so it has to come before
 * the next command. The response buffer of the control connection holds the last reply or, after
 * many local failures, an error text.
 */
#include "foundation/ftp_io/ftplib.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/select.h>
#include <sys/socket.h>
#include <unistd.h>

namespace ftp_io
{
// Above 1 the replies are logged, above 2 the commands as well.
int ftplib_debug = 3;

bool ftplibLogStdout(char const* format, ...)
{
    va_list args;
    va_start(args, format);
    vprintf(format, args);
    va_end(args);
    // Flushed at once, so the messages are visible even if the process stops during a transfer.
    fflush(stdout);
    return true;
}

// Both hooks are shared by all connections. Each use tests for null, so a null hook turns its
// messages off.
FtpLogFunction ftplib_logDbg = ftplibLogStdout;
FtpLogFunction ftplib_logErr = ftplibLogStdout;

namespace
{
// A peer that went away must give an error, not SIGPIPE for the whole process.
ssize_t netWrite(int fd, const void* buf, size_t len)
{
    return send(fd, buf, len, MSG_NOSIGNAL);
}

// Waits until the data connection can be read or written, calling the idle callback each time
// idletime runs out. 1 means go on; 0 means select failed or the callback asked to stop. Without a
// callback it returns at once and the following read or write does the blocking. ctl->ctrl must be
// set by then, because an error text goes to the control connection.
int socket_wait(NetBuf* ctl)
{
    if (ctl->dir == FTPLIB_CONTROL || ctl->idlecb == nullptr)
        return 1;
    for (;;)
    {
        fd_set fds;
        FD_ZERO(&fds);
        FD_SET(ctl->handle, &fds);
        // A fresh copy for each round, since select may change the timeout it is given.
        struct timeval tv = ctl->idletime;
        int rv = ctl->dir == FTPLIB_READ ? select(ctl->handle + 1, &fds, nullptr, nullptr, &tv)
                                         : select(ctl->handle + 1, nullptr, &fds, nullptr, &tv);
        if (rv == -1)
        {
            strncpy(ctl->ctrl->response, strerror(errno), sizeof(ctl->ctrl->response) - 1);
            ctl->ctrl->response[sizeof(ctl->ctrl->response) - 1] = '\0';
            return 0;
        }
        if (rv > 0)
            return 1;
        if (!ctl->idlecb(ctl, ctl->xfered, ctl->idlearg))
            return 0;
    }
}

// One line (up to and including LF, at most max - 1 bytes) from the line buffer;
// CR LF comes back as LF.
int readline(char* buf, int max, NetBuf* ctl)
{
    // A line can be read only from the control connection or from a data connection opened for
    // reading.
    if (ctl->dir != FTPLIB_CONTROL && ctl->dir != FTPLIB_READ)
        return -1;
    if (max == 0)
        return 0;
    int stored = 0;
    bool eof = false;
    for (;;)
    {
        if (ctl->cavail > 0)
        {
            int room = max - 1 - stored;
            int n = ctl->cavail < room ? ctl->cavail : room;
            char* lf = static_cast<char*>(memchr(ctl->cget, '\n', n));
            // The line feed is part of the line, so it is counted in; what follows it stays in the
            // line buffer for the next call.
            if (lf)
                n = static_cast<int>(lf - ctl->cget) + 1;
            memcpy(buf + stored, ctl->cget, n);
            stored += n;
            buf[stored] = '\0';
            ctl->cget += n;
            ctl->cavail -= n;
            if (lf)
            {
                // The check looks at the caller's buffer, not the line buffer, so it also works
                // when CR and LF arrived in two separate reads. "ab\r\n" comes back as "ab\n" with
                // length 3.
                if (stored >= 2 && buf[stored - 2] == '\r')
                {
                    buf[stored - 2] = '\n';
                    buf[stored - 1] = '\0';
                    --stored;
                }
                return stored;
            }
        }
        if (stored >= max - 1)
        {
            buf[0] = '\0';
            return stored;
        }
        // The line buffer is used up here, so its pointers go back to the start and the next read
        // can fill all of it.
        if (ctl->cavail == 0)
        {
            ctl->cput = ctl->cget = ctl->buf;
            ctl->cleft = FTPLIB_BUFSIZ;
        }
        // Tested only after the buffered bytes have been copied, so a last line without a line
        // feed is still delivered. -1 is returned when the end comes with nothing stored.
        if (eof)
        {
            buf[stored] = '\0';
            return stored == 0 ? -1 : stored;
        }
        if (!socket_wait(ctl))
            return stored;
        ssize_t x = read(ctl->handle, ctl->cput, ctl->cleft);
        if (x == -1)
        {
            perror("read");
            return -1;
        }
        if (x == 0)
            eof = true;
        ctl->cleft -= static_cast<int>(x);
        ctl->cavail += static_cast<int>(x);
        ctl->cput += x;
    }
}

// A partial write counts as a failure. The number in which only tells the log which call it was.
int writeFull(NetBuf* nData, const char* buf, int len, int which)
{
    ssize_t w = netWrite(nData->handle, buf, len);
    if (w != len)
    {
        if (ftplib_logErr)
            ftplib_logErr("net_write(%d) returned %d, errno = %d\n", which, static_cast<int>(w), errno);
        return -1;
    }
    return 0;
}

// Copies data into the line buffer, putting CR before each bare LF.
int writeline(const char* buf, int len, NetBuf* nData)
{
    if (nData->dir != FTPLIB_WRITE)
        return -1;
    char* nbp = nData->buf;
    int nb = 0;
    char lc = 0;
    for (int x = 0; x < len; ++x)
    {
        // lc holds the previous source character, so "a\nb" is sent as "a\r\nb" while "a\r\nb"
        // goes out unchanged.
        if (buf[x] == '\n' && lc != '\r')
        {
            // The added CR and the character itself each take a place, so room is checked before
            // both.
            if (nb == FTPLIB_BUFSIZ)
            {
                if (!socket_wait(nData))
                    return x;
                if (writeFull(nData, nbp, FTPLIB_BUFSIZ, 1) != 0)
                    return -1;
                nb = 0;
            }
            nbp[nb++] = '\r';
        }
        if (nb == FTPLIB_BUFSIZ)
        {
            if (!socket_wait(nData))
                return x;
            if (writeFull(nData, nbp, FTPLIB_BUFSIZ, 2) != 0)
                return -1;
            nb = 0;
        }
        // Room is certain here, because a full buffer was sent just above.
        nbp[nb++] = buf[x];
        lc = buf[x];
    }
    // The rest is sent before returning, so the buffer carries nothing over to the next call.
    if (nb)
    {
        if (!socket_wait(nData))
            return len;
        if (writeFull(nData, nbp, nb, 3) != 0)
            return -1;
    }
    // Counts the caller's bytes, without the CRs added, so that it can be compared with the length
    // passed in.
    return len;
}

// A reply line that can't be read is told through the error hook: a server that closed the
// connection leaves errno untouched, so its text would be a stale one.
static int controlReadFailed(NetBuf* nControl)
{
    const char* why = errno != 0 ? strerror(errno) : "connection closed by the server";
    snprintf(nControl->response, sizeof(nControl->response), "Control socket read failed: %s\n", why);
    if (ftplib_logErr)
        ftplib_logErr("%s", nControl->response);
    return 0;
}

// Reads one complete reply and returns 1 if its first character is c, otherwise 0. The last line
// stays in response, where callers such as FtpPwd and FtpSize pick out their values.
int readresp(char c, NetBuf* nControl)
{
    // Cleared so that a value found after a failed read belongs to that read; controlReadFailed
    // tells an error from a closed connection by it.
    errno = 0;
    if (readline(nControl->response, FTPLIB_RESPONSE_SIZE, nControl) == -1)
        return controlReadFailed(nControl);
    if (ftplib_debug > 1 && ftplib_logDbg)
        ftplib_logDbg("%s", nControl->response);
    // A hyphen after the code announces a reply of several lines. "230-Welcome" is followed until
    // a line starts with "230 ", the same code and a blank; lines between may hold anything.
    if (nControl->response[3] == '-')
    {
        char match[5];
        memcpy(match, nControl->response, 3);
        match[3] = ' ';
        match[4] = '\0';
        do
        {
            errno = 0;
            if (readline(nControl->response, FTPLIB_RESPONSE_SIZE, nControl) == -1)
                return controlReadFailed(nControl);
            if (ftplib_debug > 1 && ftplib_logDbg)
                ftplib_logDbg("%s", nControl->response);
        } while (strncmp(nControl->response, match, 4) != 0);
    }
    if (nControl->response[0] == c)
        return 1;
    if (ftplib_logErr)
        ftplib_logErr("%s", nControl->response);
    return 0;
}

// Sends one command line and waits for its reply. 1 means the reply began with expresp; 0 covers a
// refused command, a failed write and any other reply, with the reply itself left in response.
int FtpSendCmd(const char* cmd, char expresp, NetBuf* nControl)
{
    if (nControl->dir != FTPLIB_CONTROL)
        return 0;
    // A line break inside a command would let its argument start a command of its own.
    if (strpbrk(cmd, "\r\n") != nullptr)
    {
        snprintf(nControl->response, sizeof(nControl->response), "Refused command with CR or LF inside\n");
        if (ftplib_logErr)
            ftplib_logErr("%s", nControl->response);
        return 0;
    }
    if (ftplib_debug > 2 && ftplib_logDbg)
    {
        // The password is kept out of the log.
        if (strncmp(cmd, "PASS", 4) == 0)
            ftplib_logDbg("%s\n", "PASS ***");
        else
            ftplib_logDbg("%s\n", cmd);
    }
    // The 3 stands for CR, LF and the terminating zero. The check keeps snprintf below from
    // cutting the command and losing its line end.
    if (strlen(cmd) + 3 > sizeof(nControl->response))
        return 0;
    char buf[FTPLIB_RESPONSE_SIZE];
    int len = snprintf(buf, sizeof(buf), "%s\r\n", cmd);
    if (netWrite(nControl->handle, buf, len) <= 0)
    {
        perror("write");
        return 0;
    }
    return readresp(expresp, nControl);
}

// Creates the record for an open socket. On failure the socket stays open and the caller has to
// close it. Whether there is a buffer also decides the transfer: FtpRead and FtpWrite go through
// the line functions if buf is set and use the socket directly if it is null.
NetBuf* newConnection(int handle, int dir, bool withBuffer)
{
    // calloc matters here: the links, the callback and the byte counters must start as null and
    // zero.
    NetBuf* n = static_cast<NetBuf*>(calloc(1, sizeof(NetBuf)));
    if (!n)
    {
        perror("calloc");
        return nullptr;
    }
    if (withBuffer)
    {
        n->buf = static_cast<char*>(malloc(FTPLIB_BUFSIZ));
        if (!n->buf)
        {
            perror("calloc");
            free(n);
            return nullptr;
        }
    }
    n->handle = handle;
    n->dir = dir;
    n->cput = n->cget = n->buf;
    n->cleft = withBuffer ? FTPLIB_BUFSIZ : 0;
    return n;
}

// Frees the memory only; the socket has to be closed separately.
void freeConnection(NetBuf* n)
{
    free(n->buf);
    free(n);
}

// Prepares the socket for one transfer and returns 1, or -1 on failure. In passive mode the socket
// is connected to a port the server names; otherwise it listens on a port of its own, which the
// server is told and connects to later in acceptConnection. The new record isn't linked to
// nControl yet; FtpAccess does that.
int openPort(NetBuf* nControl, NetBuf** nData, int mode, int dir)
{
    if (nControl->dir != FTPLIB_CONTROL)
        return -1;
    if (dir != FTPLIB_READ && dir != FTPLIB_WRITE)
    {
        snprintf(nControl->response, sizeof(nControl->response), "Invalid direction %d\n", dir);
        return -1;
    }
    if (mode != FTPLIB_ASCII && mode != FTPLIB_IMAGE)
    {
        snprintf(nControl->response, sizeof(nControl->response), "Invalid mode %c\n", mode);
        return -1;
    }

    sockaddr_in sin;
    memset(&sin, 0, sizeof(sin));
    socklen_t l = sizeof(sin);
    if (nControl->cmode == FTPLIB_PASSIVE)
    {
        if (!FtpSendCmd("PASV", '2', nControl))
            return -1;
        char* cp = strchr(nControl->response, '(');
        if (cp == nullptr)
            return -1;
        unsigned v[6];
        // The reply carries six numbers in brackets, the last two being the high and low byte of
        // the port: 19,137 stands for 19 * 256 + 137 = 5001.
        if (sscanf(cp + 1, "%u,%u,%u,%u,%u,%u", &v[0], &v[1], &v[2], &v[3], &v[4], &v[5]) != 6 || v[4] > 255 ||
            v[5] > 255)
            return -1;
        // The data connection goes to the server we already talk to; the
        // address in the reply is not trusted, only its port.
        if (getpeername(nControl->handle, reinterpret_cast<sockaddr*>(&sin), &l) < 0)
        {
            perror("getpeername");
            return -1;
        }
        sin.sin_port = htons(static_cast<uint16_t>(v[4] * 256 + v[5]));
    }
    else
    {
        // The listening socket uses the local address of the control connection, which is one the
        // server has already been able to reach us through.
        if (getsockname(nControl->handle, reinterpret_cast<sockaddr*>(&sin), &l) < 0)
        {
            perror("getsockname");
            return -1;
        }
    }

    int sData = socket(PF_INET, SOCK_STREAM, IPPROTO_TCP);
    if (sData == -1)
    {
        perror("socket");
        return -1;
    }
    int on = 1;
    // The first 0 turns lingering off, so close does not wait for unsent data.
    struct linger lng = {0, 0};
    if (setsockopt(sData, SOL_SOCKET, SO_REUSEADDR, &on, sizeof(on)) == -1 ||
        setsockopt(sData, SOL_SOCKET, SO_LINGER, &lng, sizeof(lng)) == -1)
    {
        perror("setsockopt");
        close(sData);
        return -1;
    }
    if (nControl->cmode == FTPLIB_PASSIVE)
    {
        if (connect(sData, reinterpret_cast<sockaddr*>(&sin), sizeof(sin)) == -1)
        {
            perror("connect");
            close(sData);
            return -1;
        }
    }
    else
    {
        // Port 0 lets the system choose a free port, and getsockname below finds out which one it
        // took.
        sin.sin_port = 0;
        if (bind(sData, reinterpret_cast<sockaddr*>(&sin), sizeof(sin)) == -1)
        {
            perror("bind");
            close(sData);
            return -1;
        }
        // Listening starts before PORT is sent, so the server's connection can't arrive too early.
        if (listen(sData, 1) < 0)
        {
            perror("listen");
            close(sData);
            return -1;
        }
        l = sizeof(sin);
        if (getsockname(sData, reinterpret_cast<sockaddr*>(&sin), &l) < 0)
        {
            perror("getsockname");
            close(sData);
            return -1;
        }
        // Address and port are stored in network byte order, so taking them byte by byte gives the
        // order PORT wants, with the high byte of the port first.
        const unsigned char* a = reinterpret_cast<const unsigned char*>(&sin.sin_addr);
        const unsigned char* p = reinterpret_cast<const unsigned char*>(&sin.sin_port);
        char buf[64];
        snprintf(buf, sizeof(buf), "PORT %d,%d,%d,%d,%d,%d", a[0], a[1], a[2], a[3], p[0], p[1]);
        if (!FtpSendCmd(buf, '2', nControl))
        {
            close(sData);
            return -1;
        }
    }

    // Only ASCII mode gets a line buffer, and with it the conversion of line ends.
    NetBuf* ctrl = newConnection(sData, dir, mode == FTPLIB_ASCII);
    if (!ctrl)
    {
        close(sData);
        return -1;
    }
    // The settings are copied here, so a later FtpOptions call affects the next data connection,
    // not this one.
    ctrl->idletime = nControl->idletime;
    ctrl->idlearg = nControl->idlearg;
    ctrl->cbbytes = nControl->cbbytes;
    // Without an idle time or a byte count the callback would have no occasion to run; leaving it
    // null lets socket_wait return at once.
    if (ctrl->idletime.tv_sec || ctrl->idletime.tv_usec || ctrl->cbbytes)
        ctrl->idlecb = nControl->idlecb;
    *nData = ctrl;
    return 1;
}

// Active mode: wait for the server to connect to our listening socket.
int acceptConnection(NetBuf* nData, NetBuf* nControl)
{
    fd_set mask;
    FD_ZERO(&mask);
    // Both sockets are watched because the server may answer on the control connection with an
    // error instead of connecting. Waiting for the data socket alone would then last the full 30
    // seconds.
    FD_SET(nControl->handle, &mask);
    FD_SET(nData->handle, &mask);
    struct timeval tv = {30, 0};
    int i = nControl->handle > nData->handle ? nControl->handle : nData->handle;
    i = select(i + 1, &mask, nullptr, nullptr, &tv);
    if (i == -1)
    {
        strncpy(nControl->response, strerror(errno), sizeof(nControl->response) - 1);
        close(nData->handle);
        // Handle 0 marks the socket as closed, so that FtpClose does not close the same number a
        // second time.
        nData->handle = 0;
        return 0;
    }
    if (i == 0)
    {
        strcpy(nControl->response, "timed out waiting for connection");
        close(nData->handle);
        nData->handle = 0;
        return 0;
    }
    if (FD_ISSET(nData->handle, &mask))
    {
        sockaddr addr;
        socklen_t l = sizeof(addr);
        int sData = accept(nData->handle, &addr, &l);
        // close may change errno, so the result of accept is saved first.
        int saved = errno;
        // One connection is all a transfer needs. The listening socket goes, and the accepted one
        // takes its place in the same record.
        close(nData->handle);
        if (sData > 0)
        {
            nData->handle = sData;
            return 1;
        }
        strncpy(nControl->response, strerror(saved), sizeof(nControl->response) - 1);
        nData->handle = 0;
        return 0;
    }
    close(nData->handle);
    nData->handle = 0;
    // Only the control connection had something to say: its reply is fetched into response for the
    // caller, and the transfer has failed whatever the reply is.
    readresp('2', nControl);
    return 0;
}

// Runs a whole transfer between a local file and the server, from opening the file to reading the
// closing reply. A null localfile means stdin for an upload and stdout otherwise; those streams
// are flushed but not closed.
int FtpXfer(char const* localfile, char const* path, NetBuf* nControl, int typ, int mode)
{
    FILE* local = nullptr;
    if (localfile)
    {
        // The zeros behind the letters terminate the mode string, whether it has one letter or
        // two.
        char ac[4] = {0};
        ac[0] = typ == FTPLIB_FILE_WRITE ? 'r' : 'w';
        if (mode == FTPLIB_IMAGE)
            ac[1] = 'b';
        local = fopen(localfile, ac);
        if (!local)
        {
            strncpy(nControl->response, strerror(errno), sizeof(nControl->response) - 1);
            return 0;
        }
    }
    if (!local)
        local = typ == FTPLIB_FILE_WRITE ? stdin : stdout;
    NetBuf* nData = nullptr;
    if (!FtpAccess(path, typ, mode, nControl, &nData))
    {
        if (localfile)
            fclose(local);
        return 0;
    }
    char* dbuf = static_cast<char*>(malloc(FTPLIB_BUFSIZ));
    // Without a buffer nothing is moved, but the connection still has to be closed below, so this
    // does not return early.
    int rv = dbuf ? 1 : 0;
    if (dbuf && typ == FTPLIB_FILE_WRITE)
    {
        size_t l;
        while ((l = fread(dbuf, 1, FTPLIB_BUFSIZ, local)) > 0)
        {
            int c = FtpWrite(dbuf, static_cast<int>(l), nData);
            if (c < static_cast<int>(l))
            {
                if (ftplib_logErr)
                    ftplib_logErr("short write: passed %d, wrote %d\n", static_cast<int>(l), c);
                rv = 0;
                break;
            }
        }
    }
    else if (dbuf)
    {
        int l;
        while ((l = FtpRead(dbuf, FTPLIB_BUFSIZ, nData)) > 0)
        {
            if (fwrite(dbuf, 1, l, local) == 0)
            {
                perror("localfile write");
                rv = 0;
                break;
            }
        }
    }
    free(dbuf);
    fflush(local);
    if (localfile)
        fclose(local);
    // Needed on the failure paths as well: it frees the connection and takes the closing reply off
    // the control connection, where the next command would otherwise read it as its own.
    FtpClose(nData);
    return rv;
}

// Formats a simple command; 0 when it does not fit the limit given.
bool formatCommand(char* buf, size_t bufSize, size_t limit, const char* verb, const char* arg)
{
    // Checked before formatting, so an argument that is too long is refused and no shortened path
    // reaches the server.
    if (strlen(arg) + strlen(verb) + 3 > limit)
        return false;
    snprintf(buf, bufSize, "%s %s", verb, arg);
    return true;
}
} // namespace

int FtpInit()
{
    return 1;
}

// Null silences these messages. Failed system calls reported with perror still go to stderr.
void FtpSetErrorLogger(FtpLogFunction hook)
{
    ftplib_logErr = hook;
}

void FtpSetDebugLogger(FtpLogFunction hook)
{
    ftplib_logDbg = hook;
}

// Points into the connection itself: the next command overwrites the text, and closing the
// connection frees it.
char* FtpLastResponse(NetBuf* nControl)
{
    if (nControl && nControl->dir == FTPLIB_CONTROL)
        return nControl->response;
    return nullptr;
}

// Takes "host", "host:port" or "host:service", connects and waits for the greeting. *nControl is
// set only on success, and the caller then ends the connection with FtpQuit or FtpClose.
int FtpConnect(char const* host, NetBuf** nControl)
{
    if (strlen(host) >= 1024)
    {
        errno = ENAMETOOLONG;
        perror("strcpy");
        return 0;
    }
    char lhost[1024];
    // A copy is needed because the colon is overwritten with a zero to separate name and port.
    strcpy(lhost, host);
    sockaddr_in sin;
    memset(&sin, 0, sizeof(sin));
    sin.sin_family = AF_INET;
    char* pnum = strchr(lhost, ':');
    if (pnum == nullptr)
    {
        struct servent* pse = getservbyname("ftp", "tcp");
        if (pse == nullptr)
        {
            perror("getservbyname");
            return 0;
        }
        // s_port is already in network byte order, so it gets no htons, unlike the number parsed
        // below.
        sin.sin_port = pse->s_port;
    }
    else
    {
        *pnum++ = '\0';
        if (isdigit(static_cast<unsigned char>(*pnum)))
            sin.sin_port = htons(static_cast<uint16_t>(atoi(pnum)));
        else
        {
            struct servent* pse = getservbyname(pnum, "tcp");
            if (pse == nullptr)
            {
                perror("getservbyname");
                return 0;
            }
            sin.sin_port = pse->s_port;
        }
    }
    // A numeric address is taken as it is; only other names need a lookup, and only IPv4 results
    // are accepted.
    if (inet_aton(lhost, &sin.sin_addr) == 0)
    {
        struct hostent* phe = gethostbyname(lhost);
        if (phe == nullptr || phe->h_addrtype != AF_INET)
        {
            fprintf(stderr, "gethostbyname: %s\n", hstrerror(h_errno));
            return 0;
        }
        memcpy(&sin.sin_addr, phe->h_addr_list[0], sizeof(sin.sin_addr));
    }
    int sControl = socket(PF_INET, SOCK_STREAM, IPPROTO_TCP);
    if (sControl == -1)
    {
        perror("socket");
        return 0;
    }
    int on = 1;
    if (setsockopt(sControl, SOL_SOCKET, SO_REUSEADDR, &on, sizeof(on)) == -1)
    {
        perror("setsockopt");
        close(sControl);
        return 0;
    }
    if (connect(sControl, reinterpret_cast<sockaddr*>(&sin), sizeof(sin)) == -1)
    {
        perror("connect");
        close(sControl);
        return 0;
    }
    NetBuf* ctrl = newConnection(sControl, FTPLIB_CONTROL, true);
    if (!ctrl)
    {
        close(sControl);
        return 0;
    }
    // Passive is the default; FtpOptions with FTPLIB_CONNMODE can change it for later transfers.
    ctrl->cmode = FTPLIB_PASSIVE;
    // The server speaks first. Its greeting has to be read here, or it would be taken for the
    // reply to the first command.
    if (readresp('2', ctrl) == 0)
    {
        close(sControl);
        freeConnection(ctrl);
        return 0;
    }
    *nControl = ctrl;
    return 1;
}

// Changes a setting of the control connection, from which each data connection takes its values
// when it is opened. 1 means accepted, 0 an unknown option or connection mode.
int FtpOptions(int opt, long val, NetBuf* nControl)
{
    switch (opt)
    {
        case FTPLIB_CONNMODE:
            if (val == FTPLIB_PASSIVE || val == FTPLIB_PORT)
            {
                nControl->cmode = static_cast<int>(val);
                return 1;
            }
            return 0;
        case FTPLIB_CALLBACK:
            // Callback and argument travel as a long, which relies on long being as wide as a
            // pointer.
            nControl->idlecb = reinterpret_cast<FtpCallback>(val);
            return 1;
        case FTPLIB_IDLETIME:
            // The value is in milliseconds: 1500 becomes 1 second and 500000 microseconds.
            nControl->idletime.tv_sec = val / 1000;
            nControl->idletime.tv_usec = (val % 1000) * 1000;
            return 1;
        case FTPLIB_CALLBACKARG:
            nControl->idlearg = reinterpret_cast<void*>(val);
            return 1;
        case FTPLIB_CALLBACKBYTES:
            nControl->cbbytes = static_cast<int>(val);
            return 1;
        default:
            return 0;
    }
}

int FtpLogin(char const* user, char const* pass, NetBuf* nControl)
{
    char tempbuf[64];
    // Leaves at most 57 characters each for user and password; longer ones are refused before
    // anything is sent.
    if (strlen(user) + 7 > sizeof(tempbuf) || strlen(pass) + 7 > sizeof(tempbuf))
        return 0;
    snprintf(tempbuf, sizeof(tempbuf), "USER %s", user);
    if (!FtpSendCmd(tempbuf, '3', nControl))
    {
        // A 3 asks for the password. A 2 instead means that the user is logged in without one,
        // which is a success although FtpSendCmd returned 0.
        if (nControl->response[0] == '2')
            return 1;
        return 0;
    }
    snprintf(tempbuf, sizeof(tempbuf), "PASS %s", pass);
    return FtpSendCmd(tempbuf, '2', nControl);
}

// Opens a transfer in a fixed order: set the type, prepare the data connection, send the command,
// then link the two connections. On success *nData belongs to the caller, who has to pass it to
// FtpClose. Listings may have a null path and then go out without an argument.
int FtpAccess(char const* path, int typ, int mode, NetBuf* nControl, NetBuf** nData)
{
    if (path == nullptr && (typ == FTPLIB_FILE_WRITE || typ == FTPLIB_FILE_READ))
    {
        snprintf(nControl->response, sizeof(nControl->response), "Missing path argument for file transfer\n");
        return 0;
    }
    char buf[FTPLIB_RESPONSE_SIZE];
    snprintf(buf, sizeof(buf), "TYPE %c", mode);
    if (!FtpSendCmd(buf, '2', nControl))
        return 0;
    int dir = FTPLIB_READ;
    const char* word = nullptr;
    switch (typ)
    {
        case FTPLIB_DIR:
            word = "NLST";
            break;
        case FTPLIB_DIR_VERBOSE:
            word = "LIST";
            break;
        case FTPLIB_FILE_READ:
            word = "RETR";
            break;
        case FTPLIB_FILE_WRITE:
            word = "STOR";
            dir = FTPLIB_WRITE;
            break;
        default:
            snprintf(nControl->response, sizeof(nControl->response), "Invalid open type %d\n", typ);
            return 0;
    }
    if (path)
    {
        if (strlen(word) + 1 + strlen(path) >= sizeof(buf))
            return 0;
        snprintf(buf, sizeof(buf), "%s %s", word, path);
    }
    else
        snprintf(buf, sizeof(buf), "%s", word);
    // The data socket must exist before the command is sent, because the server's side of the
    // connection depends on the PASV or PORT exchange.
    if (openPort(nControl, nData, mode, dir) == -1)
        return 0;
    // A reply starting with 1 means the transfer has begun and a second reply will follow at its
    // end.
    if (!FtpSendCmd(buf, '1', nControl))
    {
        // The new connection has no ctrl yet, so FtpClose only frees it. If it were linked,
        // FtpClose would wait for a closing reply to a transfer that never started.
        FtpClose(*nData);
        *nData = nullptr;
        return 0;
    }
    (*nData)->ctrl = nControl;
    // The link back lets FtpClose on the control connection close an open data connection too.
    nControl->data = *nData;
    if (nControl->cmode == FTPLIB_PORT)
    {
        if (!acceptConnection(*nData, nControl))
        {
            NetBuf* d = *nData;
            // Both links are cut first, so that FtpClose does not read another reply;
            // acceptConnection has already dealt with the control connection.
            nControl->data = nullptr;
            d->ctrl = nullptr;
            FtpClose(d);
            *nData = nullptr;
            return 0;
        }
    }
    return 1;
}

// Returns the number of bytes stored, one line at a time in ASCII mode. 0 stands alike for the end
// of the data, an error and a stop asked for by the callback.
int FtpRead(void* buf, int max, NetBuf* nData)
{
    if (!nData || nData->dir != FTPLIB_READ)
        return 0;
    int i;
    if (nData->buf)
        i = readline(static_cast<char*>(buf), max, nData);
    else
    {
        if (!socket_wait(nData))
            return 0;
        i = static_cast<int>(read(nData->handle, buf, max));
    }
    if (i == -1)
        return 0;
    nData->xfered += i;
    if (nData->idlecb && nData->cbbytes)
    {
        // xfered is the total and xfered1 the count since the last call. With cbbytes 1000 and
        // blocks of 600, the callback runs after the second block with a total of 1200, and
        // xfered1 starts again at 0.
        nData->xfered1 += i;
        if (nData->xfered1 > nData->cbbytes)
        {
            if (nData->idlecb(nData, nData->xfered, nData->idlearg) == 0)
                return 0;
            nData->xfered1 = 0;
        }
    }
    return i;
}

int FtpWrite(void* buf, int len, NetBuf* nData)
{
    if (!nData || nData->dir != FTPLIB_WRITE)
        return 0;
    int i;
    if (nData->buf)
        i = writeline(static_cast<const char*>(buf), len, nData);
    else
    {
        socket_wait(nData);
        i = static_cast<int>(netWrite(nData->handle, buf, len));
    }
    if (i == -1)
        return 0;
    // In ASCII mode this counts the caller's bytes, not the CRs that writeline adds.
    nData->xfered += i;
    if (nData->idlecb && nData->cbbytes)
    {
        nData->xfered1 += i;
        if (nData->xfered1 > nData->cbbytes)
        {
            nData->idlecb(nData, nData->xfered, nData->idlearg);
            nData->xfered1 = 0;
        }
    }
    return i;
}

// Closes and frees either kind of connection, so the pointer is invalid afterwards. For a linked
// data connection the result is 1 if the server confirmed the transfer; for a control connection
// it is 0.
int FtpClose(NetBuf* nData)
{
    if (!nData)
        return 1;
    switch (nData->dir)
    {
        case FTPLIB_WRITE:
        case FTPLIB_READ:
        {
            if (nData->handle > 0)
            {
                // The socket is closed before the reply is read: for an upload, the end of the
                // connection is how the server learns that the data is complete.
                shutdown(nData->handle, SHUT_RDWR);
                close(nData->handle);
            }
            // Saved before the record that holds it is freed.
            NetBuf* ctrl = nData->ctrl;
            freeConnection(nData);
            if (ctrl)
            {
                ctrl->data = nullptr;
                return readresp('2', ctrl);
            }
            return 1;
        }
        case FTPLIB_CONTROL:
            if (nData->data)
            {
                nData->ctrl = nullptr;
                NetBuf* d = nData->data;
                // Cutting the link keeps the inner FtpClose from waiting for a reply on a
                // connection that is about to go.
                d->ctrl = nullptr;
                FtpClose(d);
            }
            close(nData->handle);
            freeConnection(nData);
            return 0;
        default:
            return 1;
    }
}

// Frees the connection whatever the server answers; the result only tells whether it said goodbye
// properly. A data connection must be closed beforehand, since its ctrl would point to freed
// memory.
int FtpQuit(NetBuf* nControl)
{
    if (nControl->dir != FTPLIB_CONTROL)
        return 0;
    int rv = FtpSendCmd("QUIT", '2', nControl);
    close(nControl->handle);
    freeConnection(nControl);
    return rv;
}

int FtpSite(char const* cmd, NetBuf* nControl)
{
    char buf[FTPLIB_RESPONSE_SIZE];
    if (!formatCommand(buf, sizeof(buf), sizeof(buf), "SITE", cmd))
        return 0;
    return FtpSendCmd(buf, '2', nControl);
}

int FtpSysType(char* buf, int max, NetBuf* nControl)
{
    if (max < 1 || !FtpSendCmd("SYST", '2', nControl))
        return 0;
    // A reply shorter than its code and blank has no system type to copy.
    if (strlen(nControl->response) < 4)
    {
        buf[0] = '\0';
        return 0;
    }
    // max includes the terminating zero: the decrement before each test stops after max - 1
    // characters. "215 UNIX Type: L8" gives "UNIX".
    int l = max;
    char* b = buf;
    char* s = &nControl->response[4];
    while (--l && *s != ' ' && *s != '\0' && *s != '\n')
        *b++ = *s++;
    *b = '\0';
    return 1;
}

int FtpMkdir(char const* path, NetBuf* nControl)
{
    char buf[FTPLIB_RESPONSE_SIZE];
    if (!formatCommand(buf, sizeof(buf), sizeof(buf), "MKD", path))
        return 0;
    return FtpSendCmd(buf, '2', nControl);
}

int FtpChdir(char const* path, NetBuf* nControl)
{
    char buf[FTPLIB_RESPONSE_SIZE];
    if (!formatCommand(buf, sizeof(buf), sizeof(buf), "CWD", path))
        return 0;
    return FtpSendCmd(buf, '2', nControl);
}

int FtpCDUp(NetBuf* nControl)
{
    return FtpSendCmd("CDUP", '2', nControl);
}

int FtpRmdir(char const* path, NetBuf* nControl, bool standardCommand)
{
    char buf[FTPLIB_RESPONSE_SIZE];
    if (!formatCommand(buf, sizeof(buf), sizeof(buf), standardCommand ? "RMD" : "XRMD", path))
        return 0;
    if (!FtpSendCmd(buf, '2', nControl))
    {
        if (ftplib_logErr)
            ftplib_logErr("Command '%s' failed.\n", buf);
        return 0;
    }
    return 1;
}

int FtpRmdir(const std::string& path, NetBuf* nControl, bool standardCommand)
{
    std::string p = path;
    // Turns "a\b" into "a/b" in a copy; the caller's string stays as it is.
    for (char& c : p)
        if (c == '\\')
            c = '/';
    return FtpRmdir(p.c_str(), nControl, standardCommand);
}

int FtpPwd(char* path, int max, NetBuf* nControl)
{
    if (!FtpSendCmd("PWD", '2', nControl))
        return 0;
    // The path stands between double quotes, so 257 "/home" gives /home. max must be at least 1,
    // because it includes the terminating zero.
    char* s = strchr(nControl->response, '"');
    if (s == nullptr)
        return 0;
    s++;
    int l = max;
    char* b = path;
    while (--l && *s && *s != '"')
        *b++ = *s++;
    *b = '\0';
    return 1;
}

int FtpSize(char const* path, int* size, char mode, NetBuf* nControl)
{
    char cmd[FTPLIB_RESPONSE_SIZE];
    // Formatted first, so a path that is too long fails before the transfer type on the server is
    // changed.
    if (!formatCommand(cmd, sizeof(cmd), sizeof(cmd), "SIZE", path))
        return 0;
    char type[16];
    snprintf(type, sizeof(type), "TYPE %c", mode);
    // The type is set first because a server may count a file differently in ASCII and in binary
    // mode.
    if (!FtpSendCmd(type, '2', nControl))
        return 0;
    if (!FtpSendCmd(cmd, '2', nControl))
        return 0;
    int resp, sz;
    // "213 1048" gives 1048. *size is left untouched if the reply has another form.
    if (sscanf(nControl->response, "%d %d", &resp, &sz) != 2)
        return 0;
    *size = sz;
    return 1;
}

int FtpModDate(char const* path, char* dt, int max, NetBuf* nControl)
{
    char buf[FTPLIB_RESPONSE_SIZE];
    if (!formatCommand(buf, sizeof(buf), sizeof(buf), "MDTM", path))
        return 0;
    if (max < 1 || !FtpSendCmd(buf, '2', nControl))
        return 0;
    if (strlen(nControl->response) < 4)
    {
        dt[0] = '\0';
        return 0;
    }
    // The date is cut to the buffer and always terminated.
    strncpy(dt, &nControl->response[4], max - 1);
    dt[max - 1] = '\0';
    return 1;
}

int FtpDelete(char const* fnm, NetBuf* nControl)
{
    char cmd[FTPLIB_RESPONSE_SIZE];
    if (!formatCommand(cmd, sizeof(cmd), sizeof(cmd), "DELE", fnm))
        return 0;
    return FtpSendCmd(cmd, '2', nControl);
}

int FtpRename(char const* src, char const* dst, NetBuf* nControl)
{
    char cmd[FTPLIB_RESPONSE_SIZE];
    // Both names are checked before the first command, so a second name that is too long can't
    // leave the rename half done on the server.
    if (strlen(src) + 7 > sizeof(cmd) || strlen(dst) + 7 > sizeof(cmd))
        return 0;
    snprintf(cmd, sizeof(cmd), "RNFR %s", src);
    // A 3 means the server accepted the old name and waits for the new one, which has to follow as
    // the next command.
    if (!FtpSendCmd(cmd, '3', nControl))
        return 0;
    snprintf(cmd, sizeof(cmd), "RNTO %s", dst);
    return FtpSendCmd(cmd, '2', nControl);
}

int FtpGet(char const* outputfile, char const* path, char mode, NetBuf* nControl)
{
    return FtpXfer(outputfile, path, nControl, FTPLIB_FILE_READ, mode);
}

int FtpPut(char const* inputfile, char const* path, char mode, NetBuf* nControl)
{
    return FtpXfer(inputfile, path, nControl, FTPLIB_FILE_WRITE, mode);
}

// The long listing. ASCII mode makes its line ends arrive as plain line feeds.
int FtpDir(char const* outputfile, char const* path, NetBuf* nControl)
{
    return FtpXfer(outputfile, path, nControl, FTPLIB_DIR_VERBOSE, FTPLIB_ASCII);
}

// Like FtpDir, but NLST asks for the names only.
int FtpNlst(char const* outputfile, char const* path, NetBuf* nControl)
{
    return FtpXfer(outputfile, path, nControl, FTPLIB_DIR, FTPLIB_ASCII);
}
} // namespace ftp_io
