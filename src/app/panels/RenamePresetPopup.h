#pragma once

#include "utils/widgets/KTBaseDialog.h"

class QLineEdit;

/// Asks for the name of a new renaming preset. GUI thread only.
class RenamePresetPopup : public ARVO_Brisav4::CKTBaseDialog
{
    Q_OBJECT

public:
    explicit RenamePresetPopup(QWidget* parent);

    /// Empty unless the user pressed Create.
    QString name() const;

private:
    QLineEdit* m_name;
};
