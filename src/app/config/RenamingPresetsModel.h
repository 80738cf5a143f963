#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QString>

struct RenamingPreset
{
    QString name;
    QString pattern;
    bool isDefault = false; ///< Built in: the editor neither updates nor deletes it.
};

/// The user's named file-name patterns, and the unsaved pattern of the one row that is being edited.
///
/// Qt::DisplayRole gives a row's name and PatternRole its pattern, both as edited. Each instance reads the presets
/// file for itself, and the last one to save wins. GUI thread only.
class RenamingPresetsModel : public QAbstractListModel
{
    Q_OBJECT

public:
    static constexpr int PatternRole = Qt::UserRole;

    RenamingPresetsModel();
    /// Saves what was changed.
    ~RenamingPresetsModel() override;

    static QString presetsFilePath();

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    /// The row if it exists, else the first.
    int rowOrFirst(int row) const { return hasIndex(row, 0) ? row : 0; }

    /// Reads the rows again, which resets the views. The edited row and its unsaved pattern stay.
    void reload();
    /// Tells the views that the built-in presets have their names in the new language of the user interface.
    void retranslate();

    /// Replaces the file as a whole or not at all, a file that cannot be read renamed aside first. Changes that could
    /// not be written are tried again later.
    bool saveData();
    void saveIfModified();

    /// Returns the new row.
    int addPreset(const QString& name, const QString& pattern, bool isDefault);
    void updatePattern(const QModelIndex& index, const QString& pattern);
    /// The edited row keeps its number, so the caller selects another afterwards. The saved choice of the panels
    /// keeps naming its preset when a row above it goes, whichever instance removes it.
    void removePattern(const QModelIndex& index);
    bool isPresetDefault(const QModelIndex& index) const;

    /// Makes `row` the edited row and drops the unsaved pattern. Like setTempPattern(), it notifies no view.
    void updateTempData(int row);
    int editedRow() const { return m_editedRow; }
    /// Whether the unsaved pattern differs from the edited row's own.
    bool isEdited() const { return m_tempPattern != m_rows.value(m_editedRow).pattern; }
    QString tempPattern() const { return m_tempPattern; }
    void setTempPattern(const QString& pattern) { m_tempPattern = pattern; }

private:
    static QList<RenamingPreset> loadData(const QString& path);
    void fillModel();
    bool holds(const QModelIndex& index) const;

    QList<RenamingPreset> m_rows;
    bool m_modified = false;
    QString m_tempPattern;
    int m_editedRow = 0;
};
