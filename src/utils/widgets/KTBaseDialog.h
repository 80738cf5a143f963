#pragma once

#include <QDialog>

#include <optional>

namespace ARVO_Brisav4 {

/// The frameless base of the program's dialogs, dragged by its header. GUI thread only.
///
/// Showing fixes the height, to at most 85 % of the screen, or as much more of it as the layout cannot do without; a
/// subclass changes it later with setFixedHeight.
/// A translucent dialog paints nothing itself: a child named "roundedFrame" or "wRoundedFrame" gives it a background.
class CKTBaseDialog : public QDialog
{
    Q_OBJECT

public:
    explicit CKTBaseDialog(QWidget* parent = nullptr, Qt::WindowFlags flags = {}, bool translucent = false);

protected:
    /// The height of the top band that drags the dialog. With 0, the default, the whole dialog does.
    void setHeaderHeight(int height) { m_headerHeight = height; }

    /// True until the first show event has been handled.
    bool isFirstTimeShown() const { return m_firstTimeShown; }

    void showEvent(QShowEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void updateHeight();

    int m_headerHeight = 0;
    int m_wantedHeight = 0;
    int m_grantedHeight = 0;
    bool m_firstTimeShown = true;
    /// From the window's corner to the pointer, while dragging.
    std::optional<QPoint> m_dragOffset;
};

} // namespace ARVO_Brisav4
