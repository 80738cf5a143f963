#pragma once

#include <QWidget>

class GroupHeader;
class QVBoxLayout;

/// One group of processing settings: a header above a column of controls. GUI thread only.
///
/// A panel shows the saved values when it is built. Unless it says otherwise, it writes them only when its host asks.
class SettingsPanel : public QWidget
{
    Q_OBJECT

protected:
    SettingsPanel(const QString& name, const QString& headerName, QWidget* parent);

    GroupHeader* header() const { return m_header; }
    QVBoxLayout* column() const { return m_column; }

    /// Sets every text. The constructor of a panel calls it, and so does a change of language.
    virtual void retranslate() = 0;

    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    /// Scrolling through the panels must not change the values that pass under the pointer.
    void guardAgainstScrolling();

    GroupHeader* m_header;
    QVBoxLayout* m_column;
};
