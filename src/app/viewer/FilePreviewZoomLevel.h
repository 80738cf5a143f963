#pragma once

class CZoomController;

/// The kind of zoom and the place in the picture that carry over from one photo to the next. GUI thread only.
class FilePreviewZoomLevel
{
public:
    enum class State { FitToView, HundredPercents, Custom };

    /// The one that all pages share.
    static FilePreviewZoomLevel& instance();

    void reset() { *this = {}; }

    /// 0 is scrolled to the left or top, 1 to the right or bottom.
    void setProportions(double x, double y);
    double proportionX() const { return m_proportionX; }
    double proportionY() const { return m_proportionY; }

    void saveFrom(const CZoomController& controller);
    void applyTo(CZoomController& controller) const;

private:
    double m_proportionX = 0.5;
    double m_proportionY = 0.5;
    double m_customZoom = 0;
    State m_state = State::FitToView;
};
