#pragma once

#include "utils/widgets/IconTextButton.h"

/// The small tab that folds and unfolds a film strip. Its owner places it.
class FilmStripToggle : public ARVO_Brisav4::CIconTextButton
{
    Q_OBJECT

public:
    explicit FilmStripToggle(QWidget* parent);

    /// Turns the arrow. The tab is expected to move away from under the pointer.
    void setFolded(bool folded);
};
