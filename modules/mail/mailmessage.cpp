#include "modules/mail/mailmessage.h"

#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QRegularExpression>
#include <QUuid>

namespace zpv::mail {

namespace {

const QByteArray kCrLf = "\r\n";
// Base64 of at most 45 bytes keeps each encoded word within 75 characters.
constexpr int kWordBytes = 45;

bool isPlainAscii(const QString &text)
{
    for (QChar c : text) {
        if (c.unicode() < 0x20 || c.unicode() > 0x7e)
            return false;
    }
    return true;
}

QByteArray base64Lines(const QByteArray &data)
{
    const QByteArray encoded = data.toBase64();
    QByteArray out;
    for (qsizetype i = 0; i < encoded.size(); i += 76)
        out += encoded.mid(i, 76) + kCrLf;
    return out;
}

// RFC 2231 file name: UTF-8, percent-encoded.
QByteArray extendedFileName(const QString &name)
{
    return "UTF-8''" + name.toUtf8().toPercentEncoding();
}

QByteArray asciiFileName(const QString &name)
{
    QByteArray out;
    for (QChar c : name)
        out += (c.unicode() >= 0x20 && c.unicode() < 0x7f && c != u'"' && c != u'\\') ? char(c.unicode()) : '_';
    return out;
}

} // namespace

QString oneLine(const QString &text)
{
    static const QRegularExpression breaks(QStringLiteral("[\\r\\n]+"));
    QString out = text;
    return out.replace(breaks, QStringLiteral(" "));
}

bool isValidAddress(const QString &address)
{
    static const QRegularExpression re(
        QStringLiteral("^[A-Za-z0-9.!#$%&'*+/=?^_`{|}~-]+@[A-Za-z0-9](?:[A-Za-z0-9-]*[A-Za-z0-9])?"
                       "(?:\\.[A-Za-z0-9](?:[A-Za-z0-9-]*[A-Za-z0-9])?)*$"));
    return re.match(address).hasMatch();
}

Result<QList<Mailbox>> parseRecipients(const QString &text)
{
    static const QRegularExpression separators(QStringLiteral("[,;]"));
    static const QRegularExpression named(QStringLiteral("^(.*)<([^<>]*)>$"));
    QList<Mailbox> out;
    for (const QString &part : oneLine(text).split(separators)) {
        const QString item = part.trimmed();
        if (item.isEmpty())
            continue;
        Mailbox box;
        const QRegularExpressionMatch m = named.match(item);
        if (m.hasMatch()) {
            box.name = m.captured(1).trimmed();
            if (box.name.size() >= 2 && box.name.startsWith(u'"') && box.name.endsWith(u'"'))
                box.name = box.name.mid(1, box.name.size() - 2);
            box.address = m.captured(2).trimmed();
        } else {
            box.address = item;
        }
        if (!isValidAddress(box.address))
            return makeError(QStringLiteral("Neispravna adresa: ") + item);
        out.append(box);
    }
    if (out.isEmpty())
        return makeError(QStringLiteral("Primalac poruke nije popunjen"));
    return out;
}

QByteArray encodeHeaderText(const QString &text)
{
    const QString line = oneLine(text);
    if (isPlainAscii(line) && line.size() <= 60)
        return line.toLatin1();
    QList<QByteArray> words;
    QByteArray chunk;
    for (qsizetype i = 0; i < line.size();) {
        // Whole characters only: a surrogate pair stays in one word.
        const qsizetype len = line[i].isHighSurrogate() && i + 1 < line.size() ? 2 : 1;
        const QByteArray bytes = line.mid(i, len).toUtf8();
        if (chunk.size() + bytes.size() > kWordBytes) {
            words.append(chunk);
            chunk.clear();
        }
        chunk += bytes;
        i += len;
    }
    if (!chunk.isEmpty())
        words.append(chunk);
    QByteArray out;
    for (const QByteArray &w : words) {
        if (!out.isEmpty())
            out += "\r\n ";
        out += "=?UTF-8?B?" + w.toBase64() + "?=";
    }
    return out;
}

QByteArray formatMailbox(const Mailbox &box)
{
    const QString name = oneLine(box.name).trimmed();
    if (name.isEmpty())
        return '<' + box.address.toLatin1() + '>';
    QByteArray display;
    if (isPlainAscii(name) && name.size() <= 60) {
        QString quoted = name;
        quoted.replace(u'\\', QStringLiteral("\\\\")).replace(u'"', QStringLiteral("\\\""));
        display = '"' + quoted.toLatin1() + '"';
    } else {
        display = encodeHeaderText(name);
    }
    return display + " <" + box.address.toLatin1() + '>';
}

Result<QList<Attachment>> readAttachments(const QString &list)
{
    QList<Attachment> out;
    for (const QString &part : list.trimmed().split(u';')) {
        const QString path = part.trimmed();
        if (path.isEmpty())
            continue;
        QFile f(path);
        if (!QFileInfo(path).isFile() || !f.open(QIODevice::ReadOnly))
            return makeError(QStringLiteral("Fajl ne postoji ili se ne moze procitati: ") + path);
        out.append({QFileInfo(path).fileName(), f.readAll()});
    }
    return out;
}

QByteArray buildMessage(const MailContent &content)
{
    QByteArray msg;
    const QString domain = content.from.address.section(u'@', 1);
    msg += "Date: " + content.date.toString(Qt::RFC2822Date).toLatin1() + kCrLf;
    msg += "From: " + formatMailbox(content.from) + kCrLf;
    QByteArray to;
    for (const Mailbox &box : content.to)
        to += (to.isEmpty() ? "" : ",\r\n ") + formatMailbox(box);
    msg += "To: " + to + kCrLf;
    msg += "Subject: " + encodeHeaderText(content.subject) + kCrLf;
    msg += "Message-ID: <" + QUuid::createUuid().toString(QUuid::WithoutBraces).toLatin1() + '@'
        + domain.toLatin1() + '>' + kCrLf;
    msg += "MIME-Version: 1.0" + kCrLf;

    QString body = content.body;
    body.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\n', QStringLiteral("\r\n"));
    const QByteArray textPart = "Content-Type: text/plain; charset=UTF-8" + kCrLf
        + "Content-Transfer-Encoding: base64" + kCrLf + kCrLf + base64Lines(body.toUtf8());
    if (content.attachments.isEmpty())
        return msg + textPart;

    const QByteArray boundary = "=_zpv_" + QUuid::createUuid().toString(QUuid::Id128).toLatin1();
    msg += "Content-Type: multipart/mixed; boundary=\"" + boundary + '"' + kCrLf + kCrLf;
    msg += "--" + boundary + kCrLf + textPart;
    QMimeDatabase types;
    for (const Attachment &a : content.attachments) {
        const QByteArray type = types.mimeTypeForFile(a.fileName, QMimeDatabase::MatchExtension)
                                    .name()
                                    .toLatin1();
        msg += "--" + boundary + kCrLf;
        msg += "Content-Type: " + type + "; name=\"" + asciiFileName(a.fileName) + '"' + kCrLf;
        msg += "Content-Transfer-Encoding: base64" + kCrLf;
        msg += "Content-Disposition: attachment; filename=\"" + asciiFileName(a.fileName)
            + "\"; filename*=" + extendedFileName(a.fileName) + kCrLf + kCrLf;
        msg += base64Lines(a.data);
    }
    msg += "--" + boundary + "--" + kCrLf;
    return msg;
}

} // namespace zpv::mail
