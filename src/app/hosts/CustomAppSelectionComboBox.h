#pragma once

#include "app/controls/ElidedWidgets.h"

/// Chooses the application to export to. Activating "Select software" asks for one. GUI thread only.
class CustomAppSelectionComboBox : public ElidedComboBox
{
    Q_OBJECT

public:
    explicit CustomAppSelectionComboBox(QWidget* parent = nullptr);

    /// Appends the detected and the hand-picked applications and "Select software", and selects the saved item.
    void addApplications();

    // Empty while an action item is current.
    QString applicationPath() const;
    QString applicationName() const;

    /// Whether the current item is an application whose file is there.
    bool applicationExists() const;

    void showPopup() override;

private:
    void onAppItemActivated(int index);
};
