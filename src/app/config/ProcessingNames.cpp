/*
 * Converts processing methods and export formats to names, and method names back, by using each
 * enumerator's number as a place in a list. The order of both lists must therefore follow the
 * enumerators.
 */
#include "app/config/ProcessingNames.h"

#include "utils/core/Log.h"

#include <QStringList>

#include <set>

namespace {

const QStringList kMethodNames = {"Norv", "KLAR", "NeoKLAR", "NeoKLAR QM", "NeoKLAR QM2s"};
const QStringList kFormatNames = {"JPEG", "TIFF", "DNG"};

} // namespace

QString processingOptionToString(ProcessingOptions method)
{
    const QString name = kMethodNames.value(static_cast<int>(method));
    ASSERT_X(!name.isEmpty(), "incorrect option");
    return name;
}

std::optional<ProcessingOptions> processingOptionFromString(const QString& name)
{
    // Matches the whole name and its case: "Klar" is not found, so the result is empty.
    const qsizetype number = kMethodNames.indexOf(name);
    return number < 0 ? std::nullopt : std::optional(static_cast<ProcessingOptions>(number));
}

bool isNeoKlarFamily(ProcessingOptions method)
{
    return method == ProcessingOptions::NeoKlar || method == ProcessingOptions::NeoKlarQM
           || method == ProcessingOptions::NeoKlarQM2s;
}

QString Utils::exportTypeToString(const ExportTypes& types)
{
    QStringList names;
    // The set sorts and drops duplicates: DNG, JPEG, JPEG gives "JPEG+DNG", so the statistics'
    // settings keys don't depend on the order of the formats.
    for (const Arvo::ExportType type : std::set(types.begin(), types.end())) {
        const QString name = kFormatNames.value(static_cast<int>(type));
        ASSERT_X_CONTINUE(!name.isEmpty(), "Unknown ExportType!");
        names.append(name);
    }
    return names.join('+');
}
