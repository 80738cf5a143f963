/*
 * Turns a file's pieces into the raw bytes of an encrypted zip entry. The constructor mixes the
 * password into the keys and prepares a 12-byte header; encode then deflates each piece and
 * encrypts the result. Keys and deflate state carry over between calls, so pieces must come in
 * file order, with one empty piece last.
 */
#include "utils/archive/EncryptedEntry.h"

#include <QRandomGenerator>

#include <utility>

namespace ZipMod {
namespace {

constexpr int kRandomHeaderBytes = 11;

uint32_t crcStep(uint32_t crc, uint8_t byte)
{
    return get_crc_table()[uint8_t(crc ^ byte)] ^ (crc >> 8);
}

} // namespace

EncryptedEntry::EncryptedEntry(const std::string& password, uLong crc, int level, int memoryLevel)
{
    for (const char character : password)
        updateKeys(character);
    for (int count = 0; count < kRandomHeaderBytes; ++count)
        m_header += char(QRandomGenerator::system()->generate());
    // Readers check the password against this byte.
    m_header += char(crc >> 24);

    // Negative window bits give bare deflate data without zlib's own header, as zip entries need.
    if (deflateInit2(&m_stream, level, Z_DEFLATED, -MAX_WBITS, memoryLevel, Z_DEFAULT_STRATEGY) != Z_OK)
        throw std::bad_alloc();
}

EncryptedEntry::~EncryptedEntry()
{
    deflateEnd(&m_stream);
}

QByteArray EncryptedEntry::encode(QByteArray piece)
{
    // The header leaves with the first piece only, and is encrypted ahead of the data.
    QByteArray bytes = std::exchange(m_header, {});
    m_stream.next_in = reinterpret_cast<Bytef*>(piece.data());
    m_stream.avail_in = uInt(piece.size());
    do {
        char buffer[4096];
        m_stream.next_out = reinterpret_cast<Bytef*>(buffer);
        m_stream.avail_out = sizeof buffer;
        deflate(&m_stream, piece.isEmpty() ? Z_FINISH : Z_NO_FLUSH);
        bytes.append(buffer, qsizetype(sizeof buffer - m_stream.avail_out));
    } while (m_stream.avail_out == 0);

    for (char& byte : bytes) {
        // The mask byte comes from the keys as they are before this byte, and the keys then
        // advance by the plain byte. Low bits 0x0100 give seed 0x0102, and 0x0102 * 0x0103 =
        // 0x10506 gives the mask 0x05.
        const uint32_t seed = (m_keys[2] & 0xFFFF) | 2;
        updateKeys(byte);
        byte ^= char((seed * (seed ^ 1)) >> 8);
    }
    return bytes;
}

void EncryptedEntry::updateKeys(uint8_t plain)
{
    // Each key feeds the next with its new value, so the order matters.
    m_keys[0] = crcStep(m_keys[0], plain);
    m_keys[1] = (m_keys[1] + uint8_t(m_keys[0])) * 134775813 + 1;
    m_keys[2] = crcStep(m_keys[2], uint8_t(m_keys[1] >> 24));
}

} // namespace ZipMod
