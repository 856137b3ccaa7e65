#pragma once

#include "platform/export.h"

#include <QStringView>

#include <array>

namespace zpv {

// The Serbian order of code page 852: weights[n] is the weight of character code n.
PLATFORM_EXPORT const std::array<unsigned char, 256> &colat852Weights();

// Code page 852 code of a character, or -1 when the code page has none.
PLATFORM_EXPORT int cp852Code(char16_t ch);
PLATFORM_EXPORT char16_t cp852ToUnicode(unsigned char code);

// Compares by the weights; characters outside code page 852 sort after all of them by code
// point; a shorter text that is a prefix of the longer sorts first.
PLATFORM_EXPORT int colat852Compare(QStringView a, QStringView b);

} // namespace zpv
