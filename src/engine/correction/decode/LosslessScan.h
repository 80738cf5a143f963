#pragma once

#include <libraw.h>

namespace Arvo::Decode {

enum class LosslessScan {
    Whole,   ///< The codes hold the samples that the frame states, and end where the data does.
    Corrupt, ///< They end before the samples do, hold a code that no table has, or leave data unread.
    Unknown, ///< The file ends first, or is laid out in a way that this does not follow.
};

/// Walks the Huffman codes of the lossless JPEG at `start` as LibRaw's decoder takes them, without computing a sample.
/// A damaged byte shifts every code after it, and that decoder has no word for it: it fills the rest of its tile with
/// noise, or with one colour where it meets a code that no table holds, which it takes for a difference of naught.
/// `sixteenTakesBits`: whether a difference of category 16 is followed by 16 bits, as only DNG 1.0 writes it.
LosslessScan scanLosslessJpeg(LibRaw_abstract_datastream& stream, INT64 start, bool sixteenTakesBits);

} // namespace Arvo::Decode
