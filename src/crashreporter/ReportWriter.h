#pragma once

#include <csignal>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace crashreporter {

/// All that a report needs, made ready while the process is still healthy.
struct ReportLayout
{
    std::string path;
    std::map<std::string, std::string> tags;
    std::vector<std::string> attachments;
};

/// The first line of every report, which tells a report that ends in kReportEnd from one of an earlier version that had
/// no such end.
inline constexpr std::string_view kReportStart = "Report format: 2\n";

/// The last line of every report, so that one cut short by a full disk, or by the end of its process, can be told.
inline constexpr std::string_view kReportEnd = "\n--- End of report\n";

/// Follows the tags and the signal in every report, also in those of earlier versions.
inline constexpr std::string_view kStackTraceHeading = "\n--- Stack trace\n";

/// Loads the unwinder, which writeReport() could not safely do. Call it once beforehand.
void prepareStackTraces();

/// Writes the report with the calling thread's stack. Safe in a signal handler.
void writeReport(const ReportLayout& layout, const siginfo_t& signal);

} // namespace crashreporter
