/*
 * Moves a thumbnail's loading state one step towards a finished rendering, or back to where the
 * rendering can be requested again.
 */
#include "app/photos/FileBrowserThumbnailPixmap.h"

bool CFileBrowserThumbnailPixmap::advanceState()
{
    constexpr std::pair<ThumbnailState, ThumbnailState> steps[] = {
        {tsNone, tsExifPending},      {tsOutOfDate, tsExifPending},  {tsExifPending, tsExifDone},
        {tsExifDone, tsHiResPending}, {tsHiResPending, tsHiResDone},
    };
    for (const auto& [from, to] : steps) {
        if (m_state == from) {
            m_state = to;
            // Without this return, tsNone would run through the later pairs to tsHiResDone.
            return true;
        }
    }
    return false;
}

bool CFileBrowserThumbnailPixmap::dropLoadingState()
{
    if (isLoading() || m_state == tsHiResDone)
        setLowResLoaded();
    return m_state != tsNone && m_state != tsFailed;
}
