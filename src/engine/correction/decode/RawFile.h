#pragma once

#include "engine/correction/imaging/Parallel.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include <libraw.h>

namespace Arvo::Decode {

struct LosslessRules;

/// LibRaw on one file, with what it lacks: failures are thrown as ImageError, long steps can be cancelled, and a file
/// that ends early is refused, also by those of LibRaw's decoders that would pad the picture. Nothing is ever
/// rotated. One thread at a time.
class RawFile : public LibRaw
{
public:
    explicit RawFile(const std::string& path);
    ~RawFile() override;

    /// The height of the bands that can be unpacked each on its own: a row of tiles in a compressed DNG, some rows of
    /// an uncompressed 16-bit one, else all.
    int bandHeight();

    /// Before unpacking, narrows the image to the band of `rows`, as bandHeight() gave them to the caller, that starts
    /// at row `top`.
    void selectBand(int top, int rows);

    /// Refuses, before anything is allocated for them, sizes that no image has or that the file cannot hold, and data
    /// that this build cannot unpack.
    void checkSensor();

    /// Fills `imgdata.rawdata` and closes the file.
    void unpackSensor(const Imaging::Monitor& monitor);

    /// Until the file is closed, a path to the file this reader opened, for more readers of it: another file renamed
    /// over the photograph's path meanwhile does not take its place there.
    std::string openedPath() const;

    /// Runs a long step of LibRaw, which returns one of its error codes.
    void run(const std::function<int()>& step, const Imaging::Monitor& monitor);

    /// Throws ImageError (Unreadable) when the file, until it is closed, has become shorter than it was when it was
    /// opened: cut short, or on a volume that went away. Whatever failed then is no damage of the photograph.
    void checkNotCutShort() const;

private:
    class Stream;

    /// Watches the tags as LibRaw reads them.
    static void inspectTag(void* context, int tag, int type, int count, unsigned order, void* stream, INT64 base);
    /// Gives an X-Trans pattern the planes that the DNG names, as LibRaw does for other patterns only.
    void applyPlaneColors();
    /// Puts the planes of a DNG that keeps them in another order into red, green and blue.
    void putPlanesInOrder();
    void swapPlanes(int first, int second);

    enum class Bands { None, TileRows, PlainRows };
    Bands bands();

    void checkReading(int result);
    std::string stripsRefusal();
    void checkLinearization();
    void checkBlackLevel();
    /// Headers: whether the tiles are there, as the decoder would find them. Data: whether their codes are whole
    /// too, which takes a reading of all of them.
    enum class TileCheck { Headers, HeadersAndData };
    void checkSensor(TileCheck tileCheck);
    /// The most pixels that a byte of the file can hold, as the raw data is compressed.
    std::int64_t maxPixelsPerByte();
    void checkLosslessTiles(TileCheck tileCheck);
    /// Where a tile of lossless JPEG begins, as the table that the data offset points at then says; none where the
    /// file ends within that entry.
    std::optional<INT64> tileStart(std::int64_t tile);
    /// Where the image data begin: at the data offset, or for such tiles at the first one.
    INT64 dataStart();
    /// Whether the file ends before the image data that its header names do: before a strip of them ends, or where a
    /// tile of lossless JPEG begins. A header that names no end says only where they begin.
    bool endsWithinData();
    bool endsWithinTiles();
    void checkLosslessStream();
    LosslessRules losslessRules();

    int unpackAndCalibrate();

    std::string m_path;
    std::unique_ptr<Stream> m_stream;
    std::string m_stripsRefusal; ///< Known before a band is selected.
    /// The 6 x 6 patterns and the plane colours that the file states, by the IFD that states them.
    std::map<int, std::string> m_sixBySixPatterns;
    std::map<int, std::string> m_planeColors;
};

} // namespace Arvo::Decode
