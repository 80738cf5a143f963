#include "app/optics/CAFUserDecisionsStorage.h"

#include "app/optics/CAFModulesManager.h"
#include "utils/core/Log.h"
#include "utils/core/Settings.h"
#include "utils/core/StorageLocation.h"

#include <QDataStream>
#include <QFile>
#include <QSaveFile>

#include <exception>
#include <utility>

using namespace ARVO_Brisav4;

namespace {

const QString kClearAtStartKey = QStringLiteral("clearDecisionStorageAtStart");
constexpr int kStreamVersion = 17;

/// A table cut short reads as empty; other damage may throw.
QHash<QStringList, qint64> readTable(QIODevice& device)
{
    QDataStream stream(&device);
    stream.setVersion(kStreamVersion);
    QHash<QStringList, qint64> table;
    stream >> table;
    return table;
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
    // file: they stay, and only the choices made here replace theirs.
    QHash<QStringList, qint64> positions;
    if (QFile stored(m_filePath); stored.open(QIODevice::ReadOnly)) {
        try {
            positions = readTable(stored);
        } catch (const std::exception&) {
            positions.clear();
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
    QFile file(m_filePath);
    if (!file.open(QIODevice::ReadOnly)) {
        LOG_ERROR("Unable to open CAFUserDecisionsStorage for reading: ", m_filePath);
        return;
    }

    try {
        m_positions = readTable(file);
    } catch (const std::exception&) {
        LOG_ERROR("Corrupted CAFUserDecisionsStorage data");
        m_positions.clear();
        saveToFile();
    }
}
