#include "platform/colat852.h"

#include <QHash>

#include <algorithm>

namespace zpv {

namespace {

// Code page 852, codes 128 to 255.
constexpr char16_t kUpper852[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x016F, 0x0107, 0x00E7, 0x0142, 0x00EB, 0x0150,
    0x0151, 0x00EE, 0x0179, 0x00C4, 0x0106, 0x00C9, 0x0139, 0x013A, 0x00F4, 0x00F6, 0x013D,
    0x013E, 0x015A, 0x015B, 0x00D6, 0x00DC, 0x0164, 0x0165, 0x0141, 0x00D7, 0x010D, 0x00E1,
    0x00ED, 0x00F3, 0x00FA, 0x0104, 0x0105, 0x017D, 0x017E, 0x0118, 0x0119, 0x00AC, 0x017A,
    0x010C, 0x015F, 0x00AB, 0x00BB, 0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x00C1, 0x00C2,
    0x011A, 0x015E, 0x2563, 0x2551, 0x2557, 0x255D, 0x017B, 0x017C, 0x2510, 0x2514, 0x2534,
    0x252C, 0x251C, 0x2500, 0x253C, 0x0102, 0x0103, 0x255A, 0x2554, 0x2569, 0x2566, 0x2560,
    0x2550, 0x256C, 0x00A4, 0x0111, 0x0110, 0x010E, 0x00CB, 0x010F, 0x0147, 0x00CD, 0x00CE,
    0x011B, 0x2518, 0x250C, 0x2588, 0x2584, 0x0162, 0x016E, 0x2580, 0x00D3, 0x00DF, 0x00D4,
    0x0143, 0x0144, 0x0148, 0x0160, 0x0161, 0x0154, 0x00DA, 0x0155, 0x0170, 0x00FD, 0x00DD,
    0x0163, 0x00B4, 0x00AD, 0x02DD, 0x02DB, 0x02C7, 0x02D8, 0x00A7, 0x00F7, 0x00B8, 0x00B0,
    0x00A8, 0x02D9, 0x0171, 0x0158, 0x0159, 0x25A0, 0x00A0};

std::array<unsigned char, 256> buildWeights()
{
    std::array<unsigned char, 256> w{};
    int next = 0;
    auto put = [&](int code) { w[code] = static_cast<unsigned char>(next++); };
    for (int c = 0; c <= 67; ++c)
        put(c);
    put(172); // Č
    put(143); // Ć
    put(68);  // D
    put(209); // Đ
    for (int c = 69; c <= 83; ++c)
        put(c);
    put(230); // Š
    for (int c = 84; c <= 90; ++c)
        put(c);
    put(166); // Ž
    for (int c = 91; c <= 99; ++c)
        put(c);
    put(159); // č
    put(134); // ć
    put(100); // d
    put(208); // đ
    for (int c = 101; c <= 115; ++c)
        put(c);
    put(231); // š
    for (int c = 116; c <= 122; ++c)
        put(c);
    put(167); // ž
    constexpr int placed[] = {172, 143, 209, 230, 166, 159, 134, 208, 231, 167};
    for (int c = 123; c <= 255; ++c) {
        if (std::find(std::begin(placed), std::end(placed), c) == std::end(placed))
            put(c);
    }
    return w;
}

const QHash<char16_t, int> &reverse852()
{
    static const QHash<char16_t, int> table = [] {
        QHash<char16_t, int> t;
        for (int i = 0; i < 128; ++i)
            t.insert(kUpper852[i], 128 + i);
        return t;
    }();
    return table;
}

inline int weightOf(char16_t ch)
{
    const int code = cp852Code(ch);
    if (code >= 0)
        return colat852Weights()[code];
    return 256 + ch;
}

} // namespace

const std::array<unsigned char, 256> &colat852Weights()
{
    static const std::array<unsigned char, 256> weights = buildWeights();
    return weights;
}

int cp852Code(char16_t ch)
{
    if (ch < 128)
        return ch;
    return reverse852().value(ch, -1);
}

char16_t cp852ToUnicode(unsigned char code)
{
    return code < 128 ? char16_t(code) : kUpper852[code - 128];
}

int colat852Compare(QStringView a, QStringView b)
{
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t ca = a[i].unicode();
        const char16_t cb = b[i].unicode();
        if (ca == cb)
            continue;
        const int wa = weightOf(ca);
        const int wb = weightOf(cb);
        if (wa != wb)
            return wa < wb ? -1 : 1;
    }
    if (a.size() == b.size())
        return 0;
    return a.size() < b.size() ? -1 : 1;
}

} // namespace zpv
