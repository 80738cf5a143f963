#include "app/config/RenamingPresetsModel.h"

#include "app/config/SavedSettings.h"
#include "utils/core/Log.h"
#include "utils/core/Settings.h"
#include "utils/core/SystemUtils.h"
#include "utils/platform/FileSystem.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

#include <algorithm>

using namespace ARVO_Brisav4;

namespace {

constexpr char kPresetsFolderKey[] = "RenamingPresets/PathToFileRenamingPresets";
constexpr char kBuiltInPresetsPath[] = ":/renamingPresets/RenamingPresets/RenamingPresets.json";

const QString kNameMember = QStringLiteral("DisplayedName");
const QString kPatternMember = QStringLiteral("Pattern");
const QString kIsDefaultMember = QStringLiteral("IsDefault");

constexpr char kContext[] = "RenamingPresetsModel";

// The names of the presets that come with the program, shown in the language of the user interface. The file keeps
// them in English.
constexpr const char* kBuiltInNames[] = {
    QT_TRANSLATE_NOOP("RenamingPresetsModel", "Date(YYYYMMDD)-File Name"),
    QT_TRANSLATE_NOOP("RenamingPresetsModel", "File Name-Sequence(001)"),
    QT_TRANSLATE_NOOP("RenamingPresetsModel", "File Name-Processing Method"),
    QT_TRANSLATE_NOOP("RenamingPresetsModel", "File Name-Date(YYYYMMDD)-Processing Method"),
};

/// What is left when neither the user's file nor ours gives a preset.
QList<RenamingPreset> legacyPresets()
{
    return {
        {"Processing method", "<tag_processingMethod>_<tag_filename>", true},
        {"Timestamp", "<tag_hourHH>_<tag_minuteMM>_<tag_filename>", true},
    };
}

QByteArray toJson(const QList<RenamingPreset>& rows)
{
    QJsonArray array;
    for (const RenamingPreset& row : rows)
        array.append(
            QJsonObject{{kNameMember, row.name}, {kPatternMember, row.pattern}, {kIsDefaultMember, row.isDefault}});
    return QJsonDocument(array).toJson(QJsonDocument::Indented);
}

QList<RenamingPreset> rowsOf(const QJsonArray& array)
{
    QList<RenamingPreset> rows;
    for (const auto& row : array) {
        if (row.isObject())
            rows.append({row[kNameMember].toString(), row[kPatternMember].toString(), row[kIsDefaultMember].toBool()});
    }
    return rows;
}

QList<RenamingPreset> fromJson(const QByteArray& json)
{
    return rowsOf(QJsonDocument::fromJson(json).array());
}

/// Whether the file at `path` reads as presets: a JSON array whose elements, if any, hold at least one preset.
bool readsAsPresets(const QString& path)
{
    QFile file(path);
    if (!Platform::openRegularFile(file))
        return false;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll());
    return document.isArray() && (document.array().isEmpty() || !rowsOf(document.array()).isEmpty());
}

/// A presets file that cannot be read is renamed aside before a save replaces it, for its presets may still be
/// recovered by hand, as when only its permissions or a stray edit keep it from being read.
bool keepUnreadableAside(const QString& path)
{
    if (!QFileInfo::exists(path) || readsAsPresets(path))
        return true;
    const QFileInfo info(path);
    const QString aside =
        info.dir().filePath(info.completeBaseName() + "-unreadable-"
                            + QDateTime::currentDateTime().toString("yyyyMMdd-hhmmss") + '.' + info.suffix());
    if (!QFile::rename(path, aside)) {
        LOG_ERROR("Can't keep the renaming preset file that could not be read: ", path, " as: ", aside);
        return false;
    }
    LOG_WARNING("The renaming preset file that could not be read is kept as: ", aside);
    return true;
}

} // namespace

RenamingPresetsModel::RenamingPresetsModel()
{
    fillModel();
    updateTempData(0);
}

RenamingPresetsModel::~RenamingPresetsModel()
{
    saveIfModified();
}

QString RenamingPresetsModel::presetsFilePath()
{
    return CSettings::getStringFromPreferencesFile(kPresetsFolderKey, getUserLocalAppDataCurrentArvoProductDir())
           + "/RenamingPresets.json";
}

int RenamingPresetsModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

QVariant RenamingPresetsModel::data(const QModelIndex& index, int role) const
{
    ASSERT_X_RETURN_VALUE(holds(index), QVariant(), "Invalid index");
    const RenamingPreset& row = m_rows[index.row()];
    const QString& pattern = index.row() == m_editedRow ? m_tempPattern : row.pattern;
    if (role == Qt::DisplayRole) {
        // A preset that the user saved keeps the name that he gave it.
        const bool builtIn =
            row.isDefault
            && std::find(std::begin(kBuiltInNames), std::end(kBuiltInNames), row.name) != std::end(kBuiltInNames);
        const QString name = builtIn ? QCoreApplication::translate(kContext, row.name.toUtf8().constData()) : row.name;
        return pattern == row.pattern ? name : tr("%1 (edited)").arg(name);
    }
    return role == PatternRole ? pattern : QVariant();
}

void RenamingPresetsModel::reload()
{
    beginResetModel();
    fillModel();
    endResetModel();
}

void RenamingPresetsModel::retranslate()
{
    if (!m_rows.isEmpty())
        emit dataChanged(index(0), index(rowCount() - 1), {Qt::DisplayRole});
}

bool RenamingPresetsModel::saveData()
{
    QSaveFile file(presetsFilePath());
    QDir().mkpath(QFileInfo(file.fileName()).absolutePath());
    if (!keepUnreadableAside(file.fileName()))
        return false;
    if (!file.open(QIODevice::WriteOnly) || file.write(toJson(m_rows)) < 0 || !file.commit()) {
        LOG_ERROR("Can't write to the renaming preset file: ", file.fileName(), " with error: ", file.errorString());
        return false;
    }
    m_modified = false;
    return true;
}

void RenamingPresetsModel::saveIfModified()
{
    if (m_modified)
        saveData();
}

int RenamingPresetsModel::addPreset(const QString& name, const QString& pattern, bool isDefault)
{
    const int row = rowCount();
    beginInsertRows({}, row, row);
    m_rows.append({name, pattern, isDefault});
    m_modified = m_modified || !isDefault;
    endInsertRows();
    return row;
}

void RenamingPresetsModel::updatePattern(const QModelIndex& index, const QString& pattern)
{
    ASSERT_X_RETURN(holds(index), "Invalid index");
    m_rows[index.row()].pattern = pattern;
    m_modified = true;
    emit dataChanged(index, index);
}

void RenamingPresetsModel::removePattern(const QModelIndex& index)
{
    ASSERT_X_RETURN(holds(index), "Invalid index");
    const int row = index.row();
    // The saved choice is a row's number: it follows its preset up past the row that goes, before a view of the
    // rows, which may save a choice of its own, hears of the removal. Where its own preset goes, the choice is the one
    // before, which the editor shows in its place.
    if (const int chosen = savedRenamingPresetIndex(); chosen > row || (chosen == row && row > 0))
        saveRenamingPresetIndex(chosen - 1);
    beginRemoveRows({}, row, row);
    m_rows.removeAt(row);
    m_modified = true;
    endRemoveRows();
}

bool RenamingPresetsModel::isPresetDefault(const QModelIndex& index) const
{
    ASSERT_X_RETURN_VALUE(holds(index), false, "Invalid index");
    return m_rows[index.row()].isDefault;
}

void RenamingPresetsModel::updateTempData(int row)
{
    ASSERT_X_RETURN(row >= 0 && row < rowCount(), "Invalid index");
    m_editedRow = row;
    m_tempPattern = m_rows[row].pattern;
}

QList<RenamingPreset> RenamingPresetsModel::loadData(const QString& path)
{
    // The user's file is in a folder of their choice, where a named pipe would hold a plain open for ever. The built-in
    // one is a resource, which has no descriptor.
    QFile file(path);
    QString why;
    const bool isResource = path.startsWith(':');
    if (isResource ? !file.open(QIODevice::ReadOnly) : !Platform::openRegularFile(file, QIODevice::ReadOnly, &why)) {
        LOG_ERROR("Can't read from the renaming preset file: ", path,
                  " with error: ", isResource ? file.errorString() : why);
        return {};
    }
    return fromJson(file.readAll());
}

void RenamingPresetsModel::fillModel()
{
    const QString userFile = presetsFilePath();
    m_modified = false;
    m_rows = QFileInfo::exists(userFile) ? loadData(userFile) : QList<RenamingPreset>();
    if (m_rows.isEmpty())
        m_rows = loadData(kBuiltInPresetsPath);
    if (m_rows.isEmpty()) {
        LOG_ERROR("Can't read renaming presets file. Fill the model with legacy data");
        m_rows = legacyPresets();
    }
}

bool RenamingPresetsModel::holds(const QModelIndex& index) const
{
    return index.isValid() && index.row() < rowCount();
}
