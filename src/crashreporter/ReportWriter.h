#pragma once

#include <csignal>
#include <map>
#include <string>
#include <vector>

namespace crashreporter {

/// All that a report needs, made ready while the process is still healthy.
struct ReportLayout
{
    std::string path;
    std::map<std::string, std::string> tags;
    std::vector<std::string> attachments;
};

/// Loads the unwinder, which writeReport() could not safely do. Call it once beforehand.
void prepareStackTraces();

/// Writes the report with the calling thread's stack. Safe in a signal handler.
void writeReport(const ReportLayout& layout, const siginfo_t& signal);

} // namespace crashreporter
