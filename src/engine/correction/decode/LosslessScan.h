#pragma once

#include <libraw.h>

namespace Arvo::Decode {

enum class LosslessScan {
    Whole, ///< The codes hold the samples that the frame states, and end where the data does.
    /// They end before the samples do, hold a code that no table has, leave data unread, meet a restart out of turn, or
    /// make a difference or a sample that the samples' range cannot hold.
    Corrupt,
    Unknown, ///< The file ends first, or is laid out in a way that this does not follow.
    /// Restarts with a predictor other than the first: the decoder predicts the first row of each later interval as
    /// it does any other, where the standard and the encoders predict it from the left, so it would make other samples.
    Unsupported,
};

/// What the file around a lossless JPEG says of its codes and samples.
struct LosslessRules
{
    /// A frame of one component is followed by a byte more, as LibRaw reads any file but a DNG.
    bool oneComponentTakesAByte = false;
    /// A difference of category 16 is followed by 16 bits, as only DNG 1.0 writes it.
    bool sixteenTakesBits = false;
    /// No sound sample reaches this, where it is below what the frame's precision holds: where the file states a
    /// white level, sound samples may lie above it, as a sensor's clip does, but never twice as high.
    int sampleLimit = 1 << 16;
};

/// Walks the Huffman codes of the lossless JPEG at `start` as LibRaw's decoder takes them, and the samples that they
/// make. A damaged byte shifts the codes after it, and that decoder has no word for it: it fills the rest of its tile
/// with noise, or with one colour where it meets a code that no table holds, which it takes for a difference of
/// naught. Codes that fall back into step leave the rest of the row, or of the tile, shifted in value, which shows
/// only where that takes a sample out of its range.
LosslessScan scanLosslessJpeg(LibRaw_abstract_datastream& stream, INT64 start, const LosslessRules& rules);

} // namespace Arvo::Decode
