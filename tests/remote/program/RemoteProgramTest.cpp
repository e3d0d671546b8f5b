// The program started with "-rc": it serves on the port while its window is up and lets go of
// it when SIGTERM closes the window.
#include "tests/support/TintwerkTestPaths.h"
#include "soapH.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <csignal>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace
{
int freePort()
{
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(s, reinterpret_cast<sockaddr*>(&address), sizeof(address));
    socklen_t length = sizeof(address);
    ::getsockname(s, reinterpret_cast<sockaddr*>(&address), &length);
    const int port = ntohs(address.sin_port);
    ::close(s);
    return port;
}

int askVersion(int port, std::string& application)
{
    soap* context = soap_new1(SOAP_C_UTFSTRING);
    context->connect_timeout = 5;
    context->recv_timeout = 30;
    ns__getVersionResponse response;
    const std::string endpoint = "http://127.0.0.1:" + std::to_string(port);
    const int code = soap_call_ns__getVersion(context, endpoint.c_str(), nullptr, response);
    application = response.version.application;
    soap_destroy(context);
    soap_end(context);
    soap_free(context);
    return code;
}
} // namespace

TEST(RemoteProgram, ServesOnItsPortUntilTerminated)
{
    static int argc = 1;
    static char name[] = "remote-program-tests";
    static char* argv[] = {name, nullptr};
    QCoreApplication application(argc, argv);
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const QString root = home.path();
    QDir(root).mkpath(QStringLiteral("runtime"));
    QFile::setPermissions(root + QStringLiteral("/runtime"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), root);
    env.insert(QStringLiteral("XDG_DATA_HOME"), root + QStringLiteral("/data"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), root + QStringLiteral("/config"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), root + QStringLiteral("/runtime"));
    env.insert(QStringLiteral("LIBGL_ALWAYS_SOFTWARE"), QStringLiteral("1"));
    env.insert(QStringLiteral("HALVARON_NO_OPENGL"), QStringLiteral("1"));
    env.remove(QStringLiteral("HALVARON_NODE_PLUGINS"));

    const int port = freePort();
    QProcess process;
    process.setProcessEnvironment(env);
    process.setWorkingDirectory(root);
    process.start(QString::fromUtf8(KIVOTINTWERK_PROGRAM), {QStringLiteral("-rc"), QString::number(port)});
    ASSERT_TRUE(process.waitForStarted(10000));

    QElapsedTimer timer;
    timer.start();
    int code = -1;
    std::string version;
    while (timer.elapsed() < 120000 && process.state() == QProcess::Running)
    {
        code = askVersion(port, version);
        if (code == SOAP_OK)
            break;
        QThread::msleep(200);
    }
    EXPECT_EQ(SOAP_OK, code) << process.readAllStandardError().toStdString();
    EXPECT_NE(std::string::npos, version.find("KIVO Tint Werk beta")) << version;

    ::kill(static_cast<pid_t>(process.processId()), SIGTERM);
    ASSERT_TRUE(process.waitForFinished(60000));
    EXPECT_EQ(QProcess::NormalExit, process.exitStatus());
    EXPECT_EQ(0, process.exitCode());
    EXPECT_NE(SOAP_OK, askVersion(port, version));
}
