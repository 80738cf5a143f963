#pragma once

/// Set once the user no longer wants the box that ends a run started from Lightroom.
inline constexpr char kDontShowLightroomFinalDialogKey[] = "dontShowLRFinalDialog";
