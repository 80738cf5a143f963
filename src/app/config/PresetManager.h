#pragma once

#include "app/config/ProcessingConfig.h"

#include <QMap>
#include <QString>

#include <optional>

class QDir;

/// Finds the configuration of a named preset among the XML files of the presets folder. What a preset does not
/// state comes from the saved settings. Problems in a file are logged and never stop the others. GUI thread only.
class PresetManager
{
public:
    /// `presetName` is a group, a blank and a title. Group "a b" with title "c" and group "a" with title "b c" share a
    /// name, which only `group` then tells apart.
    explicit PresetManager(const QString& presetName, const std::optional<QString>& group = std::nullopt);

    /// Copies each preset file that comes with the program into the presets folder where a file of its name is missing,
    /// so that a folder the user made for their own presets gets them too. A file the user has is never replaced.
    static void installShippedPresets();

    /// Empty when no preset has the requested name, and when several have it and no group tells which.
    std::optional<ProcessingConfig> processingConfig() const;
    bool hasProcessingConfig() const;

    /// The request is for the settings that the user last saved: its name holds the word for them, and no group names
    /// a preset of that name.
    bool isLastUsedPreset() const;

    /// Makes every later lookup empty.
    void clearPresetName();

private:
    void loadPresetsFromFolder(const QDir& folder);
    void loadPresetFromFile(const QString& path);

    const ProcessingConfig* requested() const;

    QString m_presetName;
    std::optional<QString> m_group;
    /// By name, then by group.
    QMap<QString, QMap<QString, ProcessingConfig>> m_presets;
};
