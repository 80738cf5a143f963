#pragma once

#include <QFlags>
#include <QMetaType>

/// The circumstances of one Process command.
enum ProcessingFlag {
    QmNotSupported = 1,      ///< A selected image does not support NeoKLAR QM.
    LightroomCollection = 2, ///< The Lightroom collection is to be chosen too.
    ProcessNow = 4,          ///< The user chose "Process Now".
};
Q_DECLARE_FLAGS(ProcessingFlags, ProcessingFlag)
Q_DECLARE_OPERATORS_FOR_FLAGS(ProcessingFlags)

/// How many of the images have an optics module.
namespace ModulesState {
inline constexpr int Ready = 0;
inline constexpr int Partial = 1;
inline constexpr int None = 2;
} // namespace ModulesState

Q_DECLARE_METATYPE(ProcessingFlags)
