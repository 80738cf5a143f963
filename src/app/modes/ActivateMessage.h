#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

// What a second start tells the running instance:
//
//     activate-main-ui
//     activate-main-ui:"/first/path" "/second/path"
//
// Inside a path a double quote is written %22 and a percent sign %25.

class QCommandLineParser;

/// The word with which every such message begins.
QString activateMainUiMessage();

QString joinActivateUiArguments(const QStringList& paths);

/// The message for a command line (the program first). It carries files only when the first argument is one, and
/// then the absolute paths of those that exist. `parser` knows the options, whose values are not files to open.
QString buildActivateUiMessage(const QStringList& arguments, QCommandLineParser& parser);

/// The files that a message carries.
QList<QUrl> parseActivateUiMessage(const QString& message);

/// The absolute paths of those arguments that name something that exists.
QStringList existingPaths(const QStringList& arguments);
