#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <string>

/// The process's handler of fatal signals. It creates the marker, writes the report, lets the witness speak, and then
/// lets the signal end the process as it would have. Set it up from the main thread.
namespace crashreporter::CrashHandler {

/// The report is one text file: tags, signal, stack trace, and those attachments that are the user's own files at the
/// time of the crash.
/// False when the handler could not be set up, such as when the system refuses the thread it needs.
bool install(const QString& reportPath, const QStringList& attachments);

void setTag(const std::string& key, const std::string& value);

/// A file to create at a crash.
void setMarker(const QString& path);

/// Runs at a crash on a healthy thread, where it may lock and allocate. Since the crashed thread may hold the very
/// lock it needs, it is waited for only briefly. Empty for none.
void setWitness(std::function<void()> witness);

} // namespace crashreporter::CrashHandler
