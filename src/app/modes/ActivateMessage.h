#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

// What a second start tells the running instance:
//
//     activate-main-ui
//     activate-main-ui:"/first/path" "/second/path" "file:///not/UTF-8/%FF"
//
// Inside a path a double quote is written %22 and a percent sign %25. A file whose path is not UTF-8, which no
// QString holds, goes as its address, each byte of which stays.

class QCommandLineParser;

/// The word with which every such message begins.
QString activateMainUiMessage();

QString joinActivateUiArguments(const QStringList& paths, const QList<QUrl>& undecodable = {});

/// The message for a command line (the program first). It carries files only when the first argument is one, and
/// then the absolute paths of those that exist, and the files that `encodedArguments`, the same byte for byte, name
/// under paths that are not UTF-8. `parser` knows the options, whose values are not files to open.
QString buildActivateUiMessage(const QStringList& arguments, QCommandLineParser& parser,
                               const QList<QByteArray>& encodedArguments = {});

/// The files that a message carries.
QList<QUrl> parseActivateUiMessage(const QString& message);

/// The absolute paths of those arguments that name something that exists.
QStringList existingPaths(const QStringList& arguments);

/// The addresses of the files and folders that arguments (the program first) name under paths that are not UTF-8, in
/// their order. Options are left out.
QList<QUrl> undecodableFiles(const QList<QByteArray>& encodedArguments);
