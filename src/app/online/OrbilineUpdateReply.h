#pragma once

#include "app/online/AbstractAppUpdateReply.h"

/// Shows the update dialog, or a box with the error or the news that the program is up to date.
class OrbilineUpdateReply : public AbstractAppUpdateReply
{
    Q_OBJECT

public:
    using AbstractAppUpdateReply::AbstractAppUpdateReply;

protected:
    Choice execImpl(QWidget* parent) override;

private:
    Choice offerUpdate(QWidget* parent);
    void showOutcome(QWidget* parent);
};
