#pragma once

#include <QByteArray>

#include <zlib.h>

#include <array>
#include <cstdint>
#include <string>

namespace ZipMod {

/// Deflates one entry and encrypts it with the zip format's traditional cipher.
/// The packaged minizip cannot: on 64-bit systems it misreads zlib's CRC table, and no reader accepts its output.
class EncryptedEntry
{
public:
    EncryptedEntry(const std::string& password, uLong crc, int level, int memoryLevel);
    ~EncryptedEntry();
    Q_DISABLE_COPY_MOVE(EncryptedEntry)

    /// The bytes to store for the next piece of the file. An empty piece ends the entry.
    QByteArray encode(QByteArray piece);

private:
    void updateKeys(uint8_t plain);

    std::array<uint32_t, 3> m_keys{0x12345678, 0x23456789, 0x34567890};
    QByteArray m_header;
    z_stream m_stream{};
};

} // namespace ZipMod
