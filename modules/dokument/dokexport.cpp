// The typed CSV and the XML of the marked documents, the HTML page of the current one, and
// the one way these files reach the disk.
#include "modules/dokument/dokexport.h"

#include "modules/dokument/tdokdokument.h"

#include "db/pgquery.h"
#include "db/shownquery.h"
#include "db/tpostgre.h"
#include "db/tpgtable.h"
#include "gui/arkon/codepage.h"
#include "gui/arkon/textfuncs.h"
#include "gui/arkon/tquery.h"
#include "gui/arkon/ttype.h"
#include "gui/browserservices.h"
#include "gui/gridview.h"
#include "gui/talert.h"
#include "gui/tdsbrowse.h"
#include "modules/sifarnik/codebookcontext.h"
#include "platform/folders.h"
#include "platform/globals.h"
#include "platform/moneyround.h"
#include "platform/picture.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QSaveFile>
#include <QXmlStreamWriter>

#include <functional>

namespace zpv::dokument {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

bool named(const QString &name, std::initializer_list<const char16_t *> names)
{
    for (const char16_t *n : names) {
        if (name.compare(QStringView(n), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// The picture of a column in a {names, pictures} definition, by name without regard to case.
Value pictureOf(const Value &columns, const QString &name)
{
    const Value names = columns.at(0);
    for (int i = 0; i < names.size(); ++i) {
        if (names.at(i).text().trimmed().compare(name, Qt::CaseInsensitive) == 0)
            return columns.at(1).at(i);
    }
    return {};
}

QStringList headerColumns(TDokDokument &w, bool withStt)
{
    QStringList out;
    for (const QString &name : w.brwHdr()->colNames) {
        if (!named(name, {u"sel", u"oid"}) && (withStt || !named(name, {u"stt"})))
            out << name;
    }
    return out;
}

QStringList lineColumns(const TResult &r)
{
    QStringList out;
    for (const QString &name : r.fieldNames()) {
        if (!named(name, {u"sel", u"oid"}))
            out << name;
    }
    return out;
}

// The lines of one document through the kind's line query, as the line list reads them; a
// refused query is an error, never a document without lines.
Result<ResultPtr> documentLines(TDokDokument &w, const Value &dokId)
{
    TQuery q(TType::from(w.memberValue(u"TBdy"))->get(u"DataSet").text());
    q.setParam(u"Tabela", w.tvd().get(u"Tabela"));
    q.setParam(u"Klijent", w.tmb().get(u"Klijent"));
    q.setParam(u"Maska", w.tmb().get(u"Maska"));
    q.setParam(u"Config", w.tvd().get(u"Config").text().trimmed());
    q.setParam(u"DokId", dokId);
    const auto pg = defaultConnection();
    const TQuery::Bound b = q.bound();
    auto r = pg ? pg->query(b.text, b.values)
                : Result<ResultPtr>(makeError(QStringLiteral("Nema veze sa bazom podataka.")));
    if (!r) {
        Error e = r.error();
        e.message = failureText(e, QStringLiteral("Stavke dokumenta ") + dokId.text().trimmed()
                                       + QStringLiteral(" nisu pročitane; datoteka nije snimljena."));
        return e;
    }
    return r;
}

// The values of the CSV that code page 852 cannot hold, named by document, column and value,
// so none is written as "?" unseen.
struct Unwritable
{
    QStringList named;
    void check(const QString &where, const QString &column, const QString &value)
    {
        if (!missingInCodePage(value, 852).isEmpty())
            named << where + u' ' + column + QStringLiteral(": ") + value;
    }
};

// Runs `each` on every marked row of the document list, in list order; the list then stands
// on the row it stood on.
void forEachMarked(TDokDokument &w, const std::function<void(TPgTable &)> &each)
{
    TPgTable *ds = w.dsHdr();
    const int at = ds->recNo();
    for (int r = 1; r <= ds->rowCount(); ++r) {
        ds->goTo(r);
        if (ds->get(Value(QStringLiteral("sel"))).logical())
            each(*ds);
    }
    ds->goTo(at);
}

QString typeLetter(const Value &v)
{
    return QString(QChar::fromLatin1(v.valType())).toUpper();
}

// Separators and line breaks inside a CSV value would split its record.
QString csvField(QString text)
{
    text.replace(u';', u',');
    text.replace(kCrLf, QStringLiteral(" "));
    text.replace(u'\r', u' ');
    text.replace(u'\n', u' ');
    return text;
}

QString csvRecord(QStringList fields)
{
    for (QString &f : fields)
        f = csvField(f);
    return fields.join(u';') + kCrLf;
}

// Characters XML 1.0 cannot hold at all become blanks; a whole surrogate pair (an emoji) stays.
QString xmlText(QString text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        const char16_t u = c.unicode();
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            ++i;
            continue;
        }
        if ((u < 0x20 && u != u'\t' && u != u'\n' && u != u'\r') || u == 0xFFFE || u == 0xFFFF
            || c.isSurrogate())
            text[i] = u' ';
    }
    return text;
}

QString htmlValue(const Value &v, const Value &picture)
{
    if (v.isNumber()) {
        if (picture.isText() && !picture.text().isEmpty())
            return transformValue(v, picture.text());
        return ntrim(v.number());
    }
    if (v.isCharacter())
        return oemText(v);
    if (v.isDate())
        return v.date().isNull() ? QString() : v.date().toString(u"dd.MM.yyyy");
    if (v.isLogical())
        return v.logical() ? QStringLiteral("True") : QStringLiteral("False");
    return v.text();
}

QString html(const QString &text)
{
    return text.toHtmlEscaped();
}

} // namespace

QString exportValue(const Value &value, const Value &picture)
{
    QString out;
    if (value.isNumber()) {
        const QString pic = picture.isText() ? picture.text() : QString();
        const qsizetype dot = pic.indexOf(u'.');
        if (dot >= 0) {
            const int decimals = int(pic.size() - dot - 1);
            out = QString::number(roundMoney(value.number(), decimals), 'f', decimals);
        } else {
            out = ntrim(value.number());
        }
    } else if (value.isCharacter()) {
        out = oemText(value);
        out.replace(u'"', u'\'');
    } else if (value.isDate()) {
        out = value.date().isNull() ? QString() : value.date().toString(u"yyyyMMdd");
    } else if (value.isLogical()) {
        out = value.logical() ? QStringLiteral("True") : QStringLiteral("False");
    } else if (value.isNil()) {
        out = QStringLiteral("NIL");
    } else {
        out = value.text();
    }
    return out.trimmed();
}

Result<QByteArray> csvBytes(TDokDokument &w)
{
    QString text;
    Error failure;
    Unwritable unwritable;
    const QString firm = sifarnik::currentFirm();
    const QString place = w.tmb().get(u"Sifra").text();
    const QString kind = w.tvd().get(u"Sifra").text();
    const QStringList hdr = headerColumns(w, false);
    const Value hdrPictures = w.tvd().get(u"HdrColumn");
    const Value bdyPictures = w.tvd().get(u"BdyColumn");
    forEachMarked(w, [&](TPgTable &ds) {
        if (!failure.message.isEmpty())
            return;
        const QString id = ds.get(Value(QStringLiteral("dokid"))).text().trimmed();
        QStringList names{QStringLiteral("HN"), QStringLiteral("klijent"),
                          QStringLiteral("objekat"), QStringLiteral("vd")};
        QStringList types{QStringLiteral("HT"), QStringLiteral("C"), QStringLiteral("C"),
                          QStringLiteral("C")};
        QStringList values{QStringLiteral("HV"), firm, place, kind};
        for (const QString &c : hdr) {
            const Value v = ds.get(Value(c));
            names << c;
            types << typeLetter(v);
            values << exportValue(v, pictureOf(hdrPictures, c));
            unwritable.check(id, c, values.last());
        }
        text += csvRecord(names) + csvRecord(types) + csvRecord(values);
        const QString broj = ds.get(Value(QStringLiteral("broj"))).text();
        const Result<ResultPtr> read = documentLines(w, ds.get(Value(QStringLiteral("dokid"))));
        if (!read) {
            failure = read.error();
            return;
        }
        const ResultPtr &lines = read.value();
        if (!lines || !lines->exist()) {
            PGCLOSE(lines);
            return;
        }
        const QStringList cols = lineColumns(*lines);
        QStringList bn{QStringLiteral("BN"), QStringLiteral("klijent"), QStringLiteral("objekat"),
                       QStringLiteral("vd"), QStringLiteral("broj")};
        QStringList bt{QStringLiteral("BT"), QStringLiteral("C"), QStringLiteral("C"),
                       QStringLiteral("C"), QStringLiteral("C")};
        bn << cols;
        for (const QString &c : cols)
            bt << typeLetter(lines->fieldGet(Value(c), 1));
        text += csvRecord(bn) + csvRecord(bt);
        for (int r = 1; r <= lines->rows(); ++r) {
            QStringList bv{QStringLiteral("BV"), firm, place, kind, broj};
            for (const QString &c : cols) {
                bv << exportValue(lines->fieldGet(Value(c), r), pictureOf(bdyPictures, c));
                unwritable.check(id, c, bv.last());
            }
            text += csvRecord(bv);
        }
        PGCLOSE(lines);
    });
    if (!failure.message.isEmpty())
        return failure;
    if (!unwritable.named.isEmpty()) {
        return makeError(QStringLiteral("Sledeće vrednosti sadrže znake koje kodna strana 852 nema; "
                                        "datoteka nije snimljena:\r\n")
                         + unwritable.named.mid(0, 20).join(QStringLiteral("\r\n")));
    }
    return toCodePage(text, 852);
}

QString xmlName(const QString &text)
{
    QString out = text.trimmed();
    for (QChar &c : out) {
        const bool ok = c.isLetterOrNumber() || c == u'_' || c == u'-' || c == u'.';
        if (!ok || c.isSurrogate())
            c = u'_';
    }
    if (out.isEmpty() || !(out.at(0).isLetter() || out.at(0) == u'_'))
        out.prepend(u'_');
    return out;
}

Result<QByteArray> xmlBytes(TDokDokument &w)
{
    Error failure;
    QByteArray out("\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\" ?>\r\n");
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly | QIODevice::Append);
    QXmlStreamWriter x(&buffer);
    const auto attribute = [&x](const QString &name, const QString &value) {
        x.writeAttribute(xmlName(name), xmlText(value));
    };
    x.writeStartElement(QStringLiteral("Dokumenta"));
    x.writeCharacters(kCrLf);
    x.writeEmptyElement(QStringLiteral("Firma"));
    const Value kli = globalVariable(u"SysKli");
    for (const char16_t *name : {u"Pib", u"Mb", u"Naziv", u"Adresa", u"Mesto"}) {
        QString v = TType::from(kli) ? oemText(TType::from(kli)->get(QStringView(name))).trimmed()
                                     : QString();
        v.replace(u'"', u'\'');
        attribute(QString::fromUtf16(name), v);
    }
    x.writeCharacters(kCrLf);
    const QStringList hdr = headerColumns(w, true);
    const Value hdrPictures = w.tvd().get(u"HdrColumn");
    const Value bdyPictures = w.tvd().get(u"BdyColumn");
    forEachMarked(w, [&](TPgTable &ds) {
        if (!failure.message.isEmpty())
            return;
        x.writeStartElement(QStringLiteral("Zaglavlje"));
        for (const QString &c : hdr)
            attribute(c, exportValue(ds.get(Value(c)), pictureOf(hdrPictures, c)));
        x.writeCharacters(kCrLf);
        const Result<ResultPtr> read = documentLines(w, ds.get(Value(QStringLiteral("dokid"))));
        if (!read)
            failure = read.error();
        const ResultPtr lines = read ? read.value() : ResultPtr();
        if (lines) {
            const QStringList cols = lineColumns(*lines);
            for (int r = 1; r <= lines->rows(); ++r) {
                x.writeEmptyElement(QStringLiteral("Stav"));
                for (const QString &c : cols)
                    attribute(c, exportValue(lines->fieldGet(Value(c), r), pictureOf(bdyPictures, c)));
                x.writeCharacters(kCrLf);
            }
        }
        PGCLOSE(lines);
        x.writeEndElement();
        x.writeCharacters(kCrLf);
    });
    x.writeEndElement();
    buffer.close();
    if (!failure.message.isEmpty())
        return failure;
    return out;
}

QString htmlPage(TDokDokument &w)
{
    TPgTable &hdr = *w.dsHdr();
    QString heads;
    const Value hdrPictures = w.brwHdr()->colPictures;
    for (int i = 0; i < w.brwHdr()->colNames.size(); ++i) {
        const QString &name = w.brwHdr()->colNames.at(i);
        if (named(name, {u"sel"}))
            continue;
        heads += QStringLiteral("<TR><TD width=150>") + html(name)
                 + QStringLiteral("</TD><TD width=650>")
                 + html(htmlValue(hdr.get(Value(name)), hdrPictures.at(i)))
                 + QStringLiteral("</TD></TR>") + kCrLf;
    }
    QString colNames;
    QString rows;
    TDsBrowse *brw = w.brwBdy();
    TPgTable *bdy = w.dsBdy();
    if (brw && bdy) {
        struct Column
        {
            int index;
            QString name;
            QString width;
        };
        std::vector<Column> cols;
        for (int i = 0; i < brw->colNames.size(); ++i) {
            const QString &name = brw->colNames.at(i);
            if (named(name, {u"sel"}))
                continue;
            cols.push_back({i, name, QString::number(brw->view()->columnWidth(i))});
            colNames += QStringLiteral("<TH width=") + cols.back().width + u'>' + html(name)
                        + QStringLiteral("</TH>");
        }
        const int at = bdy->recNo();
        for (int r = 1; r <= bdy->rowCount(); ++r) {
            bdy->goTo(r);
            rows += QStringLiteral("<TR>");
            for (const Column &c : cols) {
                const Value v = bdy->get(Value(c.name));
                rows += QStringLiteral("<TD width=") + c.width + QStringLiteral(" align=")
                        + (v.isNumber() ? QStringLiteral("right") : QStringLiteral("left")) + u'>'
                        + html(htmlValue(v, brw->colPictures.at(c.index)))
                        + QStringLiteral("</TD>");
            }
            rows += QStringLiteral("</TR>") + kCrLf;
        }
        if (bdy->rowCount() > 0)
            bdy->goTo(at);
    }
    const QString table = QStringLiteral(
        "<TABLE BORDER=1 BGCOLOR=\"#0066CC\" STYLE=\"font-family:'MS Sans Serif';font-size:12;"
        "font-weight:normal;color:#FFFFFF;\">");
    const QStringList lines = {
        QStringLiteral("<HTML>"),
        QStringLiteral("<HEAD>"),
        QStringLiteral("<META charset=\"utf-8\">"),
        QStringLiteral("<TITLE>Export dokumenta</TITLE>"),
        QStringLiteral("</HEAD>"),
        QStringLiteral("<BODY>"),
        QStringLiteral("<B>Dokument</B>"),
        table,
        QStringLiteral("<TR BGCOLOR=\"#FF0000\" STYLE=\"font-weight:bold;\">"),
        QStringLiteral("<TH width=\"60\">naziv</TH>"),
        QStringLiteral("<TH width=\"140\">vrednost</TH>"),
        QStringLiteral("</TR>"),
        heads,
        QStringLiteral("</TABLE>"),
        QStringLiteral("<B>Detalji</B>"),
        table,
        QStringLiteral("<TR BGCOLOR=\"#FF0000\" style=\"font-weight:bold;\">") + colNames
            + QStringLiteral("</TR>"),
        rows,
        QStringLiteral("</TABLE>"),
        QStringLiteral("</BODY>"),
        QStringLiteral("</HTML>"),
    };
    return lines.join(kCrLf) + kCrLf;
}

QString proposedExportName(TDokDokument &w)
{
    const QString id = w.dsHdr() ? w.dsHdr()->get(Value(QStringLiteral("dokid"))).text() : QString();
    return QStringLiteral("Dokument_") + sifarnik::currentFirm() + u'_' + id.left(3) + u'_'
           + id.mid(3, 3);
}

QString chooseExportFile(QWidget *owner, const QString &filter, const QString &ending,
                         const QString &proposed)
{
    QFileDialog dlg(owner, QStringLiteral("Snimi kao ..."));
    dlg.setOption(QFileDialog::DontUseNativeDialog);
    dlg.setNameFilter(filter);
    dlg.setAcceptMode(QFileDialog::AcceptSave);
    dlg.setFileMode(QFileDialog::AnyFile);
    dlg.selectFile(proposed);
    QString path = gui::runFileDialog(dlg);
    if (!path.isEmpty() && !path.endsWith(ending, Qt::CaseInsensitive))
        path += ending;
    return path;
}

bool writeExportFile(QWidget *, const QString &path, const QByteArray &data)
{
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly) && file.write(data) == data.size() && file.commit())
        return true;
    showFailure(QStringLiteral("Datoteka nije snimljena: ") + QDir::toNativeSeparators(path) +
                QStringLiteral("\r\n") + file.errorString());
    return false;
}

QString htmlFolder()
{
    QString dir = workDir(QStringLiteral("Html"));
    QFile::setPermissions(dir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return dir;
}

} // namespace zpv::dokument
