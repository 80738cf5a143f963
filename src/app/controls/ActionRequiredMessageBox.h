#pragma once

#include "utils/core/RedirectionLinks.h"
#include "utils/widgets/KTBaseDialog.h"

#include <QMap>
#include <QStringList>

class QCheckBox;
class QLayout;
class QListWidget;

/// Asks the user to act: an icon, a title, a rich text with links, and up to two buttons.
/// It stores nothing: the caller reads the check box after exec(). GUI thread only.
class ActionRequiredMessageBox : public ARVO_Brisav4::CKTBaseDialog
{
    Q_OBJECT

public:
    enum Option { ShowDontShowAgain = 1, ShowItemList = 2 };
    Q_DECLARE_FLAGS(Options, Option)

    /// A button whose text is empty is hidden.
    ActionRequiredMessageBox(QWidget* parent, const QString& iconPath, const QString& title, const QString& text,
                             const QString& acceptText, const QString& rejectText, Options options = {});

    bool isDontShowAgainChecked() const;

    /// Makes the link of the text that has this target open the support page.
    void addSupportLink(const QString& linkId);

protected:
    /// Fills the list and fits the box to it.
    void addItems(const QStringList& items);

private slots:
    virtual void onLinkActivated(const QString& linkId);

private:
    QLayout* createTexts(const QString& title, const QString& text);
    QLayout* createList(bool visible);
    QLayout* createCheckBox(bool visible);
    QLayout* createButtons(const QString& acceptText, const QString& rejectText);

    QListWidget* m_list = nullptr;
    QCheckBox* m_dontShowAgain = nullptr;
    QMap<QString, CRedirectionLinks::arvoLinkType> m_links;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(ActionRequiredMessageBox::Options)
