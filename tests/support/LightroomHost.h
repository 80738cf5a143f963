#pragma once

#include "support/Files.h"
#include "support/Sandbox.h"

#include <QCoreApplication>
#include <QProcess>
#include <QStringList>

#include <gtest/gtest.h>

namespace TestSupport {

inline QString lightroomModulesFolder()
{
    return qEnvironmentVariable("XDG_CONFIG_HOME") + "/Adobe/Lightroom/Modules";
}

/// The installer names the running executable, which here is the test: this puts another program in its place.
inline void pointPluginAt(const QString& program)
{
    const QString data = lightroomModulesFolder() + "/ArvoBrisav4.lrplugin/PluginData.lua";
    const QByteArray installed = '"' + QCoreApplication::applicationFilePath().toUtf8() + '"';
    EXPECT_TRUE(readFile(data).contains(installed));
    writeFile(data, readFile(data).replace(installed, "[=[" + program.toUtf8() + "]=]"));
}

/// A Lua table of these texts.
inline QString luaList(const QStringList& texts)
{
    return "{[=[" + texts.join("]=], [=[") + "]=]}";
}

/// Runs the installed plug-ins in the stand-in host (see LightroomHost.lua) and returns the lines it printed.
inline QStringList runLightroomHost(const QString& scenario)
{
    QProcess host;
    host.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    const QString script = QString::fromStdString(sourceFolder() / "tests/support/LightroomHost.lua");
    host.start("lua5.1", {script, lightroomModulesFolder(), scenario});
    EXPECT_TRUE(host.waitForFinished(-1) && host.exitStatus() == QProcess::NormalExit && host.exitCode() == 0);
    return QString::fromUtf8(host.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
}

} // namespace TestSupport
