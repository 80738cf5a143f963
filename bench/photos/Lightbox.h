#pragma once

/// Prints, for each thing that a user does to a full-screen lightbox of that many raws, how long it takes and for how
/// long it holds up the GUI thread.
void measureLightbox(int count);
