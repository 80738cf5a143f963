#pragma once

#include <QPixmap>

/// Travels in variants as an int.
enum ThumbnailState : int {
    tsNone = 1,
    tsExifPending = 2,
    tsHiResPending = 3,
    /// The embedded preview has arrived or was given up.
    tsExifDone = 4,
    tsHiResDone = 5,
    /// The file is there but cannot be loaded.
    tsFailed = 6,
    /// The old picture is shown until a new one arrives.
    tsOutOfDate = 7,
};

/// A thumbnail, possibly still without a picture, and how far its loading has come.
class CFileBrowserThumbnailPixmap : public QPixmap
{
public:
    CFileBrowserThumbnailPixmap() = default;
    CFileBrowserThumbnailPixmap(const QPixmap& picture, ThumbnailState state)
        : QPixmap(picture)
        , m_state(state)
    {}

    ThumbnailState state() const { return m_state; }
    bool isLoading() const { return m_state == tsExifPending || m_state == tsHiResPending; }
    CFileBrowserThumbnailPixmap withState(ThumbnailState state) const { return {*this, state}; }

    void setOutOfDated() { m_state = tsOutOfDate; }
    void setLowResLoaded() { m_state = tsExifDone; }
    void setHiResLoaded() { m_state = tsHiResDone; }
    /// Takes the next step on the way to a rendering. False at the end of that way, and after a failure.
    bool advanceState();
    /// Goes back to where a rendering is requested, unless out of date. False when nothing was, or can be, loaded.
    bool dropLoadingState();

private:
    ThumbnailState m_state = tsNone;
};
