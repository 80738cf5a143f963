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
    // Saving an unchanged table would undo what a batch mode, running beside this process, has stored meanwhile.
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
    for (const auto& [key, chosen] : decisions.asKeyValueRange())
        m_positions.insert(key, key.indexOf(chosen));
    m_unsaved = true;
}

void CAFUserDecisionsStorage::saveToFile()
{
    QSaveFile file(m_filePath);
    if (file.open(QIODevice::WriteOnly)) {
        QDataStream stream(&file);
        stream.setVersion(kStreamVersion);
        stream << m_positions;
        if (file.commit()) {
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

    QDataStream stream(&file);
    stream.setVersion(kStreamVersion);
    try {
        // Leaves the table empty when the data is cut short.
        stream >> m_positions;
    } catch (const std::exception&) {
        LOG_ERROR("Corrupted CAFUserDecisionsStorage data");
        m_positions.clear();
        saveToFile();
    }
}
