#include "gui/gifreader.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace fretloom::gui {

namespace {

// Bytes of the file in order; every read past the end fails and stays failed.
class Bytes {
public:
    explicit Bytes(QByteArrayView data) : m_data(data) {}

    bool Failed() const { return m_failed; }
    qsizetype Left() const { return m_data.size() - m_at; }

    int Byte()
    {
        if (m_at >= m_data.size()) {
            m_failed = true;
            return 0;
        }
        return static_cast<std::uint8_t>(m_data[m_at++]);
    }

    int Word()
    {
        const int low = Byte();
        return low | (Byte() << 8);
    }

    void Skip(qsizetype count)
    {
        if (count > Left()) {
            m_failed = true;
            count = Left();
        }
        m_at += count;
    }

    // Skips a chain of data sub-blocks up to and including its empty terminator.
    void SkipSubBlocks()
    {
        for (int size = Byte(); size != 0 && !m_failed; size = Byte())
            Skip(size);
    }

    const char* Here() const { return m_data.data() + m_at; }

private:
    QByteArrayView m_data;
    qsizetype m_at = 0;
    bool m_failed = false;
};

// Reads `count` colour triplets into `table` from index 0.
void ReadColours(Bytes& in, int count, QList<QRgb>& table)
{
    for (int i = 0; i < count; ++i) {
        const int r = in.Byte();
        const int g = in.Byte();
        const int b = in.Byte();
        table[i] = qRgb(r, g, b);
    }
}

// The LZW code stream of one image, read least significant bit first across its sub-blocks.
class CodeStream {
public:
    explicit CodeStream(Bytes& in) : m_in(in) {}

    // The next code of `size` bits; -1 once the data ends first.
    int Next(int size)
    {
        while (m_bits < size) {
            if (m_blockLeft == 0) {
                if (m_ended)
                    return -1;
                m_blockLeft = m_in.Byte();
                if (m_in.Failed() || m_blockLeft == 0) {
                    m_ended = true;
                    return -1;
                }
            }
            m_buffer |= static_cast<std::uint32_t>(m_in.Byte()) << m_bits;
            m_bits += 8;
            --m_blockLeft;
            if (m_in.Failed())
                return -1;
        }
        const int code = static_cast<int>(m_buffer & ((1u << size) - 1));
        m_buffer >>= size;
        m_bits -= size;
        return code;
    }

    // Passes over what is left of the image's data, its terminator included.
    void Finish()
    {
        if (m_ended)
            return;
        m_in.Skip(m_blockLeft);
        m_in.SkipSubBlocks();
    }

private:
    Bytes& m_in;
    std::uint32_t m_buffer = 0;
    int m_bits = 0;
    int m_blockLeft = 0;
    bool m_ended = false;
};

// Decodes the LZW data of an image into `pixels`, exactly `count` of them. False if the data is
// damaged or ends before the last pixel.
bool Decompress(Bytes& in, int minimumCodeSize, uchar* pixels, qsizetype count)
{
    if (minimumCodeSize < 2 || minimumCodeSize > 8)
        return false;
    constexpr int kMaxCodes = 4096;
    // Each code's string is the string of its prefix code followed by its last byte.
    std::array<std::uint16_t, kMaxCodes> prefix{};
    std::array<std::uint8_t, kMaxCodes> last{};
    std::array<std::uint8_t, kMaxCodes> first{};
    std::array<std::uint16_t, kMaxCodes> length{};
    const int clear = 1 << minimumCodeSize;
    const int end = clear + 1;
    for (int c = 0; c < clear; ++c) {
        last[c] = first[c] = static_cast<std::uint8_t>(c);
        length[c] = 1;
    }

    CodeStream codes(in);
    int size = minimumCodeSize + 1;
    int next = clear + 2;
    int previous = -1;
    qsizetype at = 0;
    while (at < count) {
        const int code = codes.Next(size);
        if (code < 0)
            return false;
        if (code == clear) {
            size = minimumCodeSize + 1;
            next = clear + 2;
            previous = -1;
            continue;
        }
        if (code == end)
            break;
        if (previous < 0) {
            if (code >= clear)
                return false;
            pixels[at++] = static_cast<uchar>(code);
            previous = code;
            continue;
        }
        if (code > next || (code == next && next >= kMaxCodes))
            return false;
        // A code not yet in the table is the previous string followed by its own first byte.
        const int known = code < next ? code : previous;
        const std::uint8_t head = first[known];
        if (next < kMaxCodes) {
            prefix[next] = static_cast<std::uint16_t>(previous);
            last[next] = head;
            first[next] = first[previous];
            length[next] = static_cast<std::uint16_t>(length[previous] + 1);
            ++next;
            if (next == (1 << size) && size < 12)
                ++size;
        }
        // The string is written from its end backwards; bytes past the image are dropped.
        const int len = length[code];
        int c = code;
        for (qsizetype i = at + len - 1; i >= at; --i) {
            if (i < count)
                pixels[i] = last[c];
            c = prefix[c];
        }
        at += len;
        previous = code;
    }
    if (at < count)
        return false;
    codes.Finish();
    return !in.Failed();
}

}  // namespace

QImage ReadGif(QByteArrayView data)
{
    Bytes in(data);
    const QByteArrayView signature(in.Here(), std::min<qsizetype>(6, in.Left()));
    if (signature != "GIF87a" && signature != "GIF89a")
        return {};
    in.Skip(6);

    const int width = in.Word();
    const int height = in.Word();
    const int screenFlags = in.Byte();
    in.Skip(2);  // background colour and aspect ratio: the image covers the whole screen
    if (in.Failed() || width == 0 || height == 0)
        return {};
    // Indices without a colour of their own show black, as in Qt's reader.
    QList<QRgb> colours(256, qRgb(0, 0, 0));
    if (screenFlags & 0x80)
        ReadColours(in, 2 << (screenFlags & 7), colours);

    int transparent = -1;
    while (!in.Failed()) {
        const int block = in.Byte();
        if (block == 0x21) {  // extension
            const int label = in.Byte();
            if (label == 0xF9) {  // graphic control: the transparent colour
                const int size = in.Byte();
                if (size < 4)
                    return {};
                const int flags = in.Byte();
                in.Skip(2);  // delay
                const int index = in.Byte();
                in.Skip(size - 4);
                if (flags & 1)
                    transparent = index;
            }
            in.SkipSubBlocks();
            continue;
        }
        if (block != 0x2C)  // anything but an image before the first image
            return {};

        const int left = in.Word();
        const int top = in.Word();
        const int frameWidth = in.Word();
        const int frameHeight = in.Word();
        const int frameFlags = in.Byte();
        if (in.Failed() || left != 0 || top != 0 || frameWidth != width || frameHeight != height ||
            (frameFlags & 0x40))
            return {};
        if (frameFlags & 0x80)
            ReadColours(in, 2 << (frameFlags & 7), colours);
        const int minimumCodeSize = in.Byte();
        if (in.Failed())
            return {};

        QImage image(width, height, QImage::Format_Indexed8);
        if (image.isNull())
            return {};
        // Lines of the image are padded to whole words; the codes run on across lines, so the
        // pixels are decoded in one run and spread over the lines afterwards when they differ.
        const qsizetype count = static_cast<qsizetype>(width) * height;
        if (image.bytesPerLine() == width) {
            if (!Decompress(in, minimumCodeSize, image.bits(), count))
                return {};
        } else {
            QByteArray run(count, Qt::Uninitialized);
            if (!Decompress(in, minimumCodeSize, reinterpret_cast<uchar*>(run.data()), count))
                return {};
            for (int y = 0; y < height; ++y)
                std::copy_n(run.constData() + static_cast<qsizetype>(y) * width, width, image.scanLine(y));
        }
        if (transparent >= 0)
            colours[transparent] = qRgba(0, 0, 0, 0);
        image.setColorTable(colours);
        return image;
    }
    return {};
}

}  // namespace fretloom::gui
