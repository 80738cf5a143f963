#pragma once

#include <QWidget>

#include <utility>

class QComboBox;
class TokensSortFilterProxyModel;

/// Offers the tokens of one category for insertion.
class MetaDataWidget : public QWidget
{
    Q_OBJECT

public:
    explicit MetaDataWidget(QWidget* parent = nullptr);

    /// Takes the number of a TokenGroup, and selects its first token.
    void setCategory(int category);

    /// The displayed name and the tag.
    std::pair<QString, QString> getSelectedToken() const;

signals:
    void insertButtonPressed();

private:
    TokensSortFilterProxyModel* m_tokens;
    QComboBox* m_choice;
};
