#include "platform/dyntable.h"

#include "platform/zassert.h"

namespace zpv {

namespace {

char16_t folded(char16_t c)
{
    if (c < 128)
        return c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c;
    return char16_t(QChar::toCaseFolded(c));
}

// FNV-1a over the folded characters.
std::size_t foldedHash(QStringView name)
{
    std::uint32_t h = 2166136261u;
    for (QChar c : name) {
        h ^= folded(c.unicode());
        h *= 16777619u;
    }
    return h;
}

std::size_t foldedHash(const char *name)
{
    return foldedHash(QStringView(QString::fromLatin1(name)));
}

} // namespace

NameIndex::NameIndex(std::span<const char *const> names) : m_names(names.begin(), names.end())
{
    std::size_t size = 8;
    while (size < names.size() * 2)
        size *= 2;
    m_slots.assign(size, -1);
    m_mask = size - 1;
    for (std::size_t i = 0; i < m_names.size(); ++i) {
        std::size_t slot = foldedHash(m_names[i]) & m_mask;
        bool duplicate = false;
        while (m_slots[slot] >= 0) {
            const char *other = m_names[std::size_t(m_slots[slot])];
            duplicate = duplicate || QLatin1StringView(other).compare(QLatin1StringView(m_names[i]),
                                                                      Qt::CaseInsensitive) == 0;
            slot = (slot + 1) & m_mask;
        }
        ZPV_ASSERT(!duplicate, continue);
        m_slots[slot] = std::int16_t(i);
    }
}

int NameIndex::find(QStringView name) const
{
    if (m_slots.empty())
        return -1;
    for (std::size_t slot = foldedHash(name) & m_mask;; slot = (slot + 1) & m_mask) {
        const int i = m_slots[slot];
        if (i < 0)
            return -1;
        if (QLatin1StringView(m_names[std::size_t(i)]).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
}

} // namespace zpv
