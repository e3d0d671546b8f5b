#ifndef TESTS_SUPPORT_PROGRAMENVIRONMENT_H
#define TESTS_SUPPORT_PROGRAMENVIRONMENT_H

// The environment of the program started by a test: a scratch home under `root` (data, settings
// and a private runtime folder), Mesa's software renderer, the build's plug-ins as the program
// finds them itself, and OpenGL only when not switched off.

#include <QDir>
#include <QFile>
#include <QProcessEnvironment>
#include <QString>

namespace testsupport
{
inline QProcessEnvironment programEnvironment(const QString& root, bool noOpenGL = false)
{
    QDir(root).mkpath(QStringLiteral("runtime"));
    QFile::setPermissions(root + QStringLiteral("/runtime"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), root);
    env.insert(QStringLiteral("XDG_DATA_HOME"), root + QStringLiteral("/data"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), root + QStringLiteral("/config"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), root + QStringLiteral("/runtime"));
    env.insert(QStringLiteral("LIBGL_ALWAYS_SOFTWARE"), QStringLiteral("1"));
    env.remove(QStringLiteral("HALVARON_NODE_PLUGINS"));
    env.remove(QStringLiteral("HALVARON_NO_OPENGL"));
    if (noOpenGL)
        env.insert(QStringLiteral("HALVARON_NO_OPENGL"), QStringLiteral("1"));
    return env;
}
} // namespace testsupport

#endif
