#include "app/optics/CAFUserDecisionsStorage.h"

#include "app/optics/CAFModulesManager.h"
#include "utils/core/Log.h"
#include "utils/core/Settings.h"
#include "utils/core/StorageLocation.h"
#include "utils/platform/FileSystem.h"

#include <QDataStream>
#include <QFile>
#include <QSaveFile>

#include <exception>
#include <utility>

using namespace ARVO_Brisav4;

namespace {

const QString kClearAtStartKey = QStringLiteral("clearDecisionStorageAtStart");
constexpr int kStreamVersion = 17;

/// False when the table is cut short or damaged, and `table` is then empty. Other damage may throw.
bool readTable(QIODevice& device, QHash<QStringList, qint64>& table)
{
    QDataStream stream(&device);
    stream.setVersion(kStreamVersion);
    stream >> table;
    return stream.status() == QDataStream::Ok;
}

} // namespace

CAFUserDecisionsStorage& CAFUserDecisionsStorage::instance()
{
    static CAFUserDecisionsStorage storage(CStorageLocation::CAFUserDecisionsStorageFilePath());
    return storage;
}

CAFUserDecisionsStorage::CAFUserDecisionsStorage(QString filePath)
    : m_filePath(std::move(filePath))
{
    if (!CSettings().value(kClearAtStartKey, false).toBool())
        loadFromfile();
    else if (!QFile::remove(m_filePath))
        LOG_ERROR("Cannot clear CAF decision storage file: ", m_filePath);
}

CAFUserDecisionsStorage::~CAFUserDecisionsStorage()
{
    if (m_unsaved)
        saveToFile();
}

QString CAFUserDecisionsStorage::decisionFor(const QStringList& key) const
{
    return key.value(m_positions.value(key, -1));
}

bool CAFUserDecisionsStorage::hasAvailableDecision(const QStringList& key) const
{
    return CAFModulesManager::instance().isModuleAvailable(decisionFor(key));
}

void CAFUserDecisionsStorage::setDecisions(const QHash<QStringList, QString>& decisions)
{
    for (const auto& [key, chosen] : decisions.asKeyValueRange()) {
        m_positions.insert(key, key.indexOf(chosen));
        m_changed.insert(key, key.indexOf(chosen));
    }
    m_unsaved = true;
}

void CAFUserDecisionsStorage::saveToFile()
{
    // Another process, such as a batch mode beside the window, may have stored its choices since this one read the
    // file: they stay, and only the choices made here replace theirs. A file that cannot be read whole, as when it is
    // missing or damaged, holds nobody's choices, and those that this one holds are kept.
    QHash<QStringList, qint64> positions = m_positions;
    if (QFile stored(m_filePath); Platform::openRegularFile(stored)) {
        try {
            if (QHash<QStringList, qint64> theirs; readTable(stored, theirs))
                positions = std::move(theirs);
        } catch (const std::exception&) {
        }
    }
    positions.insert(m_changed);

    QSaveFile file(m_filePath);
    if (file.open(QIODevice::WriteOnly)) {
        QDataStream stream(&file);
        stream.setVersion(kStreamVersion);
        stream << positions;
        if (file.commit()) {
            m_positions = std::move(positions);
            m_changed.clear();
            m_unsaved = false;
            return;
        }
    }
    LOG_ERROR("Unable to open CAFUserDecisionsStorage for writing: ", m_filePath);
}

void CAFUserDecisionsStorage::loadFromfile()
{
    // The file is in the module folder of the user's choice, where a named pipe would hold a plain open for ever.
    QFile file(m_filePath);
    if (!Platform::openRegularFile(file)) {
        LOG_ERROR("Unable to open CAFUserDecisionsStorage for reading: ", m_filePath);
        return;
    }

    try {
        readTable(file, m_positions);
    } catch (const std::exception&) {
        LOG_ERROR("Corrupted CAFUserDecisionsStorage data");
        m_positions.clear();
        saveToFile();
    }
}
