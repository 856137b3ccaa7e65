#include "modules/update/connweb.h"

#include "modules/update/httpclient.h"

#include <QUrl>

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <memory>
#include <optional>

namespace zpv::update {

namespace {

constexpr int NonceSize = 12;
constexpr int TagSize = 16;

struct CipherDeleter
{
    void operator()(EVP_CIPHER_CTX *c) const { EVP_CIPHER_CTX_free(c); }
};

auto *bytes(QByteArray &b) { return reinterpret_cast<unsigned char *>(b.data()); }
auto *bytes(const QByteArray &b) { return reinterpret_cast<const unsigned char *>(b.constData()); }

QString ask(const QString &address, const QByteArray &key, const QString &text)
{
    if (!address.startsWith(QStringLiteral("https://"), Qt::CaseInsensitive))
        return {};
    const QByteArray sealed = sealConnectionText(key, text);
    if (sealed.isEmpty())
        return {};
    const QString url = address + QStringLiteral("?cb=")
                        + QString::fromLatin1(QUrl::toPercentEncoding(QString::fromLatin1(sealed)));
    return urlLoad(url).trimmed();
}

} // namespace

QByteArray sealConnectionText(const QByteArray &key, const QString &text)
{
    if (key.size() != 16)
        return {};
    const QByteArray plain = (text + QStringLiteral("\r\n")).toUtf8();
    QByteArray nonce(NonceSize, '\0');
    if (RAND_bytes(bytes(nonce), NonceSize) != 1)
        return {};
    std::unique_ptr<EVP_CIPHER_CTX, CipherDeleter> ctx(EVP_CIPHER_CTX_new());
    QByteArray cipher(plain.size(), '\0');
    QByteArray tag(TagSize, '\0');
    int len = 0, fin = 0;
    if (!ctx || EVP_EncryptInit_ex(ctx.get(), EVP_aes_128_gcm(), nullptr, bytes(key), bytes(nonce)) != 1
        || EVP_EncryptUpdate(ctx.get(), bytes(cipher), &len, bytes(plain), int(plain.size())) != 1
        || EVP_EncryptFinal_ex(ctx.get(), bytes(cipher) + len, &fin) != 1
        || EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, TagSize, tag.data()) != 1)
        return {};
    cipher.truncate(len + fin);
    return QByteArray(nonce + cipher + tag).toBase64();
}

std::optional<QString> openConnectionText(const QByteArray &key, const QByteArray &base64)
{
    const QByteArray all = QByteArray::fromBase64(base64);
    if (key.size() != 16 || all.size() < NonceSize + TagSize)
        return std::nullopt;
    const QByteArray nonce = all.left(NonceSize);
    QByteArray tag = all.right(TagSize);
    const QByteArray cipher = all.mid(NonceSize, all.size() - NonceSize - TagSize);
    std::unique_ptr<EVP_CIPHER_CTX, CipherDeleter> ctx(EVP_CIPHER_CTX_new());
    QByteArray plain(cipher.size(), '\0');
    int len = 0, fin = 0;
    if (!ctx || EVP_DecryptInit_ex(ctx.get(), EVP_aes_128_gcm(), nullptr, bytes(key), bytes(nonce)) != 1
        || EVP_DecryptUpdate(ctx.get(), bytes(plain), &len, bytes(cipher), int(cipher.size())) != 1
        || EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, TagSize, tag.data()) != 1
        || EVP_DecryptFinal_ex(ctx.get(), bytes(plain) + len, &fin) != 1)
        return std::nullopt;
    plain.truncate(len + fin);
    QString text = QString::fromUtf8(plain);
    if (text.endsWith(QStringLiteral("\r\n")))
        text.chop(2);
    return text;
}

QString connWebSave(const QString &address, const QByteArray &key, const QString &text)
{
    return ask(address, key, text);
}

QStringList connWebLoad(const QString &address, const QByteArray &key, const QString &workstation)
{
    const QString reply = ask(address, key, workstation);
    if (reply.isEmpty())
        return {};
    return reply.split(u';');
}

} // namespace zpv::update
