#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

/// Remembers which module the user chose from each list of candidates. GUI thread only.
class CAFUserDecisionsStorage
{
public:
    /// The one of the user's module folder.
    static CAFUserDecisionsStorage& instance();

    explicit CAFUserDecisionsStorage(QString filePath);
    /// Saves what is not saved yet.
    ~CAFUserDecisionsStorage();
    Q_DISABLE_COPY_MOVE(CAFUserDecisionsStorage)

    /// Empty when nothing was chosen, or none of the candidates. Their order is part of the key.
    QString decisionFor(const QStringList& key) const;
    /// Whether a module was chosen and its file is at hand.
    bool hasAvailableDecision(const QStringList& key) const;
    void setDecisions(const QHash<QStringList, QString>& decisions);

    void saveToFile();
    void loadFromfile();

private:
    QString m_filePath;
    /// The place of the chosen module in its key, or -1.
    QHash<QStringList, qint64> m_positions;
    /// The choices made here since the last save, which are all that a save changes in the file.
    QHash<QStringList, qint64> m_changed;
    bool m_unsaved = false;
};
