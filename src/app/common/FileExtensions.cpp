/*
 * Builds the lists of extensions for loading and export from what the Arvo library reports, and
 * tests file names against them. Each list is made on first use from the one before it, sets
 * first, then string lists, then dotted or wildcard forms, and is kept for the rest of the run. A
 * separate directory scan finds supported files whose names are not UTF-8.
 */
#include "app/common/FileExtensions.h"

#include "utils/core/FileUtils.h"
#include "utils/core/LoadingTypes.h"

#include <QFileInfo>

#include <algorithm>

#include <dirent.h>
#include <sys/stat.h>

using Arvo::ExportType;

namespace {

const std::set<ExportType> kExportTypes = {ExportType::Jpeg, ExportType::Tiff, ExportType::Dng};
constexpr char kJpegExtension[] = "jpg";

QStringList prefixed(const QString& prefix, const QStringList& extensions)
{
    QStringList result;
    for (const QString& extension : extensions) {
        // An empty extension would become a bare prefix such as "." and match names that merely
        // end in a dot.
        if (!extension.isEmpty())
            result.append(prefix + extension);
    }
    return result;
}

} // namespace

const std::set<std::string>& supportedLoadingExtensions()
{
    static const std::set<std::string> extensions = [] {
        std::set<std::string> raw = Arvo::ListExtensionsForLoading(kRawLoadingTypes);
        // Inserting into a set changes nothing if the library already lists it.
        raw.insert("tif");
        return raw;
    }();
    return extensions;
}

const std::set<std::string>& supportedExportExtensions()
{
    static const std::set<std::string> extensions = Arvo::ListExtensionsForExport(kExportTypes);
    return extensions;
}

const QStringList& supportedExtensions()
{
    static const QStringList extensions = extensionsToStringList(supportedLoadingExtensions());
    return extensions;
}

const QStringList& exportExtensions()
{
    static const QStringList extensions = extensionsToStringList(supportedExportExtensions());
    return extensions;
}

const QStringList& supportedExtensionsWithDot()
{
    static const QStringList suffixes = prefixed(".", supportedExtensions());
    return suffixes;
}

const QStringList& extensionFilterPatterns()
{
    static const QStringList patterns = prefixed("*.", exportExtensions());
    return patterns;
}

std::string extensionForExportType(ExportType type)
{
    // Decided before the library is asked, so the result does not depend on which JPEG extension
    // sorts first. The other types take the first in the set's order, where "tif" would precede
    // "tiff".
    if (type == ExportType::Jpeg)
        return kJpegExtension;
    const std::set<std::string> extensions = Arvo::ListExtensionsForExport({type});
    return extensions.empty() ? kJpegExtension : *extensions.begin();
}

ExportType exportTypeForExtension(const std::string& fileName)
{
    // The end of the name is compared as it stands, including case, and no dot is required, so a
    // bare extension is recognised too.
    const auto endsTheName = [&](const std::string& extension) { return fileName.ends_with(extension); };
    for (const ExportType type : kExportTypes) {
        if (std::ranges::any_of(Arvo::ListExtensionsForExport({type}), endsTheName))
            return type;
    }
    return ExportType::Jpeg;
}

bool isSupportedExtension(const QFileInfo& file)
{
    // The suffix is what follows the last dot: "a.b.TIF" gives "TIF", which matches "tif".
    return supportedExtensions().contains(file.suffix(), Qt::CaseInsensitive);
}

bool isExportExtension(const QFileInfo& file)
{
    return exportExtensions().contains(file.suffix(), Qt::CaseInsensitive);
}

bool hasSupportedExtension(const QString& path)
{
    // With the dot included, a name such as "mytif" does not pass for a TIFF file.
    return std::ranges::any_of(supportedExtensionsWithDot(),
                               [&](const QString& suffix) { return path.endsWith(suffix, Qt::CaseInsensitive); });
}

QStringList undecodableSupportedNames(const QString& folder, qsizetype limit)
{
    QStringList names;
    DIR* const entries = ::opendir(QFile::encodeName(folder).constData());
    // A folder that cannot be opened gives an empty list, just like one without such names.
    if (!entries)
        return names;
    // A limit of 1 lets a caller ask whether there is such a file without reading the whole
    // folder.
    while (names.size() < limit) {
        const dirent* entry = ::readdir(entries);
        if (!entry)
            break;
        const QByteArray name(entry->d_name);
        // Bytes that are not UTF-8 turn into replacement characters, but an ASCII extension
        // survives, so it can still be tested. These checks on the name spare the others a call to
        // fstatat().
        if (name.startsWith('.') || decodedFileName(name) || !isSupportedExtension(QFileInfo(QString::fromUtf8(name))))
            continue;
        struct stat status = {};
        // The entry's type may be unknown on some file systems, or a link. fstatat() then settles
        // it, following links, and takes the raw name relative to the open folder, so no path has
        // to be decoded.
        if (entry->d_type == DT_REG
            || (::fstatat(::dirfd(entries), entry->d_name, &status, 0) == 0 && S_ISREG(status.st_mode)))
            names.append(shownFileName(name));
    }
    ::closedir(entries);
    return names;
}

QString fileDialogFilter(const QStringList& extensions)
{
    // For "jpg" and "dng" this gives "*.jpg;*.dng".
    return prefixed("*.", extensions).join(';');
}

QStringList extensionsToStringList(const std::set<std::string>& extensions)
{
    QStringList list;
    // The set is sorted, so the list is too.
    for (const std::string& extension : extensions)
        list.append(QString::fromStdString(extension));
    return list;
}
