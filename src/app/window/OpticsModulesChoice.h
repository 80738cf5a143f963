#pragma once

#include "app/panels/ProcessingFlags.h"

#include <QObject>

#include <optional>

class CLocalDriveController;
class QWidget;

/// Gives the photographs of the lightbox their optics modules, and remembers how many got one. GUI thread only.
class OpticsModulesChoice : public QObject
{
    Q_OBJECT

public:
    OpticsModulesChoice(QWidget& window, CLocalDriveController& lightbox);

    /// Shows the dialog where a choice is needed and, with `askAgain`, also where one was made before. Called while
    /// the dialog is open, as photographs that a second start of the program hands over are added, it asks once that
    /// dialog is answered.
    void displayCAFModulesPopUp(bool askAgain);

    /// A ModulesState.
    int modulesState() const { return m_modulesState; }

signals:
    void modulesStateChanged(int state);

private:
    void choose(bool askAgain);
    void setModulesState(int state);

    QWidget& m_window;
    CLocalDriveController& m_lightbox;
    int m_modulesState = ModulesState::None;
    bool m_choosing = false;
    /// Whether to ask again where a choice was made, once the open dialog is answered.
    std::optional<bool> m_askAgainAfterwards;
};
