#pragma once

#include <QLabel>

namespace ARVO_Brisav4 {

/// A label whose one line of plain text reads from bottom to top.
class CVerticalLabel : public QLabel
{
    Q_OBJECT

public:
    explicit CVerticalLabel(QWidget* parent = nullptr);

    /// The margins are those of the text as it is read: left is before its first letter, top above the line.
    void setLeftMargin(int margin);
    void setTopMargin(int margin);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_leftMargin = 0;
    int m_topMargin = 0;
};

} // namespace ARVO_Brisav4
