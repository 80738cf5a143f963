#pragma once

#include "setup/Languages.h"

#include <functional>

// The toolkit's own name, declared here to keep its headers out of this one.
// NOLINTNEXTLINE(bugprone-reserved-identifier)
using GtkWidget = struct _GtkWidget;

namespace Setup {

/// The installer's one window. It is GTK, since Qt is among the things that are yet to be installed.
class CSetupDlg
{
public:
    explicit CSetupDlg(const Language& userLanguage);
    ~CSetupDlg();
    CSetupDlg(const CSetupDlg&) = delete;
    CSetupDlg& operator=(const CSetupDlg&) = delete;

    /// Null when the user cancels.
    const Language* askForLanguage();
    /// Runs the work on another thread while the window shows activity and cannot be closed.
    bool showBusyDuring(const std::function<bool()>& work);
    void showInstallationError();

private:
    GtkWidget* m_dialog;
    GtkWidget* m_languageCombo;
    GtkWidget* m_progress;
};

} // namespace Setup
