#include "modules/artikli/artiklicsv.h"

#include "db/shownquery.h"
#include "db/tpgtable.h"
#include "db/tpostgre.h"
#include "db/transaction.h"
#include "db/tresult.h"
#include "gui/browserservices.h"
#include "gui/message.h"
#include "gui/tprogbar.h"
#include "modules/artikli/artiklisql.h"
#include "modules/artikli/itemwindow.h"
#include "modules/sifarnik/formkit.h"
#include "platform/gui/placement.h"
#include "platform/modalservice.h"
#include "platform/sqltext.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QRegularExpression>
#include <QSaveFile>

namespace zpv::artikli::csv {

using namespace sifarnik;

namespace {

enum class Kind { Code, OrgCode, Text, Number, Logical };

struct Column
{
    const char *name;
    Kind kind;
    int width; // most characters of a text
};

const Column kColumns[] = {
    {"sifra", Kind::Code, 6},       {"orgsifra", Kind::OrgCode, 6}, {"naziv", Kind::Text, 30},
    {"barkod", Kind::Text, 13},     {"jm", Kind::Text, 3},          {"tarifa", Kind::Number, 0},
    {"tez_bruto", Kind::Number, 0}, {"tez_neto", Kind::Number, 0},  {"zap_x_dim", Kind::Number, 0},
    {"zap_y_dim", Kind::Number, 0}, {"zap_z_dim", Kind::Number, 0}, {"zap_vred", Kind::Number, 0},
    {"proizvodjac", Kind::Text, 0}, {"tip", Kind::Text, 1},         {"status", Kind::Logical, 0},
    {"aktivan", Kind::Logical, 0}};

const Column *findColumn(const QString &name)
{
    for (const Column &c : kColumns)
        if (name.compare(QLatin1String(c.name), Qt::CaseInsensitive) == 0)
            return &c;
    return nullptr;
}

// Splits one line at ";"; a field that begins with a quote runs to its closing quote. False
// when a quoted field is not closed.
bool splitLine(const QString &line, QStringList &fields)
{
    fields.clear();
    QString current;
    qsizetype i = 0;
    const qsizetype n = line.size();
    while (true) {
        current.clear(); // an unquoted empty field stays null: no value
        if (i < n && line[i] == u'"') {
            current = QStringLiteral("");
            ++i;
            bool closed = false;
            while (i < n) {
                if (line[i] == u'"') {
                    if (i + 1 < n && line[i + 1] == u'"') {
                        current += u'"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    closed = true;
                    break;
                }
                current += line[i++];
            }
            if (!closed || (i < n && line[i] != u';'))
                return false;
        } else {
            while (i < n && line[i] != u';')
                current += line[i++];
        }
        fields << current;
        if (i >= n)
            return true;
        ++i; // the separator
    }
}

// The lines of the file: CR LF (or LF) ends a line, except inside a quoted field.
QStringList fileLines(const QString &text)
{
    QStringList lines;
    QString current;
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'"')
            quoted = !quoted;
        if (!quoted && (c == u'\n' || (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n'))) {
            if (c == u'\r')
                ++i;
            lines << current;
            current.clear();
            continue;
        }
        current += c;
    }
    if (!current.isEmpty())
        lines << current;
    return lines;
}

QString checkValue(const Column &c, const QString &v)
{
    if (v.isNull())
        return {};
    static const QRegularExpression code(QStringLiteral("^[0-9]{6}$"));
    static const QRegularExpression orgCode(QStringLiteral("^[0-9]{2}[0-9 ]{0,4}$"));
    switch (c.kind) {
    case Kind::Code:
        return code.match(v).hasMatch() ? QString() : QStringLiteral("šifra mora imati 6 cifara");
    case Kind::OrgCode:
        return orgCode.match(v).hasMatch() ? QString()
                                           : QStringLiteral("organizaciona šifra nije ispravna");
    case Kind::Number: {
        bool ok = false;
        v.trimmed().toDouble(&ok);
        return ok ? QString() : QStringLiteral("nije broj");
    }
    case Kind::Logical: {
        const QString l = v.trimmed().toLower();
        return l == u"true" || l == u"false" || l == u"t" || l == u"f" ? QString()
                                                                        : QStringLiteral("nije True ni False");
    }
    case Kind::Text:
        return c.width > 0 && v.trimmed().size() > c.width
            ? QStringLiteral("duže od %1 znakova").arg(c.width)
            : QString();
    }
    return {};
}

} // namespace

const QStringList &columns()
{
    static const QStringList names = [] {
        QStringList l;
        for (const Column &c : kColumns)
            l << QString::fromLatin1(c.name);
        return l;
    }();
    return names;
}

QString field(const QString &value)
{
    if (value.isNull())
        return {};
    if (value.isEmpty())
        return QStringLiteral("\"\"");
    if (!value.contains(u';') && !value.contains(u'"') && !value.contains(u'\n') && !value.contains(u'\r'))
        return value;
    QString quoted = value;
    quoted.replace(u'"', QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

QString number(double value)
{
    QString s = QString::number(value, 'f', 6);
    while (s.endsWith(u'0'))
        s.chop(1);
    if (s.endsWith(u'.'))
        s.chop(1);
    return s == u"-0" ? QStringLiteral("0") : s;
}

Result<Items> parse(const QByteArray &bytes)
{
    QString text = QString::fromUtf8(bytes);
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    const QStringList lines = fileLines(text);
    Items items;
    if (lines.size() < 2)
        return items;
    QStringList errors;
    QStringList names;
    if (!splitLine(lines[0], names))
        return makeError(QStringLiteral("Zaglavlje fajla nije ispravno."));
    QList<const Column *> cols;
    for (const QString &raw : names) {
        const Column *c = findColumn(raw.trimmed());
        if (!c)
            errors << QStringLiteral("Red 1: nepoznata kolona \"%1\"").arg(raw.trimmed());
        else if (cols.contains(c))
            errors << QStringLiteral("Red 1: kolona \"%1\" se ponavlja").arg(raw.trimmed());
        else {
            cols << c;
            items.header << QString::fromLatin1(c->name);
        }
    }
    if (!errors.isEmpty())
        return makeError(errors.join(u'\n'));
    for (int i = 1; i < lines.size(); ++i) {
        const int lineNo = i + 1;
        QStringList fields;
        if (!splitLine(lines[i], fields)) {
            errors << QStringLiteral("Red %1: navodnici nisu zatvoreni").arg(lineNo);
            continue;
        }
        if (fields.size() != cols.size()) {
            errors << QStringLiteral("Red %1: %2 polja umesto %3").arg(lineNo).arg(fields.size()).arg(cols.size());
            continue;
        }
        for (int c = 0; c < cols.size(); ++c) {
            const QString why = checkValue(*cols[c], fields[c]);
            if (!why.isEmpty())
                errors << QStringLiteral("Red %1, kolona %2: %3").arg(lineNo).arg(items.header[c], why);
        }
        items.rows << fields;
    }
    if (!errors.isEmpty())
        return makeError(errors.join(u'\n'));
    return items;
}

namespace {

// One value in COPY's text format: \N for no value, the separator, line breaks and the
// escape character escaped.
void appendCopyField(QByteArray &out, const QString &value)
{
    if (value.isNull()) {
        out += "\\N";
        return;
    }
    const QByteArray bytes = value.toUtf8();
    for (const char c : bytes) {
        switch (c) {
        case '\\':
            out += "\\\\";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        default:
            out += c;
        }
    }
}

} // namespace

Result<int> write(const QString &maska, const Items &items,
                  const std::function<void(int, int)> &progress)
{
    if (items.rows.isEmpty())
        return 0;
    // Without codes in the file the rows are numbered here, after the catalogue's greatest
    // number read under the numbering lock, instead of one search per row on the server.
    const bool numbered = !items.header.contains(QStringLiteral("sifra"));
    // The rows go by COPY into a work table of the file's columns, typed as the table's own (so
    // the server converts every text as it would a literal of its column, and no value is part
    // of a statement), numbered in the file's order; then one insert takes them all. $1 the
    // catalogue, $2 the number before the first row.
    QStringList names;
    for (const QString &name : items.header)
        names << sql::identifier(name); // names from the allowed list, never from the file
    const QString list = names.join(u',');
    const QString work = QStringLiteral("drop table if exists pg_temp.uvoz_artikala;"
                                        "create temp table uvoz_artikala on commit drop as select "
                                        "%1 from root.artikli with no data;"
                                        "alter table pg_temp.uvoz_artikala add column uvoz_red "
                                        "bigint generated always as identity;")
                             .arg(list);
    const QString copy = QStringLiteral("copy pg_temp.uvoz_artikala (%1) from stdin").arg(list);
    const QString number = QStringLiteral("($2::bigint + r.uvoz_red)::text");
    // org_grp and org_sif are given as the numbering trigger would set them, so its condition
    // passes the rows without calling it (it still corrects any row whose parts differ).
    const bool orgParts = items.header.contains(QStringLiteral("orgsifra"));
    const QString insert =
        QStringLiteral("insert into root.artikli (maska") +
        (numbered ? QStringLiteral(",sifra") : QString()) +
        (orgParts ? QStringLiteral(",org_grp,org_sif") : QString()) + u',' + list +
        QStringLiteral(") select $1::bpchar") +
        (numbered ? QStringLiteral(",lpad(%1, greatest(6, length(%1)), '0')").arg(number)
                  : QString()) +
        (orgParts ? QStringLiteral(",substr(r.orgsifra, 1, 2),substr(r.orgsifra, 3, 4)")
                  : QString()) +
        QStringLiteral(",r.") + names.join(QStringLiteral(",r.")) +
        QStringLiteral(" from pg_temp.uvoz_artikala r order by r.uvoz_red");
    const int total = int(items.rows.size());
    const Result<void> written = writeTogether([&](Transaction &tx) -> Result<void> {
        qint64 last = 0;
        if (numbered) {
            const Result<ResultPtr> greatest =
                tx.exec(QStringLiteral("select artikli_zadnja_sifra($1);"), {maska});
            if (!greatest)
                return greatest.error();
            last = (*greatest)->rawText(0, 0).toLongLong();
        }
        // The insert's sort of the work rows by their file order stays in memory (at the
        // default it spilled 50,000 rows to disk).
        if (auto r = tx.exec(QStringLiteral("set local work_mem = '32MB'")); !r)
            return r.error();
        if (auto r = tx.exec(work); !r)
            return r.error();
        // Sent in slices, so the bar moves while the rows go; the insert is the other half.
        constexpr int kSlice = 10000;
        for (int from = 0; from < total; from += kSlice) {
            const int to = std::min(total, from + kSlice);
            QByteArray rows;
            for (int r = from; r < to; ++r) {
                const QStringList &fields = items.rows[r];
                for (qsizetype c = 0; c < fields.size(); ++c) {
                    if (c > 0)
                        rows += '\t';
                    appendCopyField(rows, fields[c]);
                }
                rows += '\n';
            }
            if (auto r = tx.copyIn(copy, rows); !r)
                return r.error();
            if (progress)
                progress(to / 2, total);
        }
        QStringList params{maska};
        if (numbered)
            params << QString::number(last);
        if (auto r = tx.exec(insert, params); !r)
            return r.error();
        return {};
    });
    if (!written)
        return written.error();
    if (progress)
        progress(total, total);
    return total;
}

Result<ExportText> exportText(const QString &maska, const QStringList &codes)
{
    const auto connection = defaultConnection();
    if (!connection)
        return makeError(QStringLiteral("Nema veze sa bazom podataka."));
    auto r = connection->query(stmt::exportRows, {maska, boundArray(codes)});
    if (!r)
        return r.error();
    const TResult &rows = **r;
    ExportText out;
    QString text = columns().join(u';') + QStringLiteral("\r\n");
    for (int row = 0; row < rows.rows(); ++row) {
        QStringList fields;
        bool holdsSeparator = false;
        for (int c = 0; c < int(std::size(kColumns)); ++c) {
            const Column &col = kColumns[c];
            const QString raw = rows.rawText(row, c);
            QString v;
            if (rows.isNull(row, c)) {
                fields << QString();
                continue;
            }
            switch (col.kind) {
            case Kind::Number:
                v = number(raw.toDouble());
                break;
            case Kind::Logical:
                v = raw == u"t" ? QStringLiteral("True") : QStringLiteral("False");
                break;
            case Kind::Code:
            case Kind::OrgCode:
                v = raw;
                break;
            case Kind::Text:
                v = col.width == 1 ? raw : raw.trimmed();
                break;
            }
            holdsSeparator = holdsSeparator || v.contains(u';');
            fields << field(v);
        }
        if (holdsSeparator)
            out.quoted << rows.rawText(row, 2).trimmed();
        text += fields.join(u';') + QStringLiteral("\r\n");
    }
    out.bytes = text.toUtf8();
    return out;
}

namespace {

QString chooseFile(QWidget *owner, const QString &title, const QString &proposed, bool save)
{
    QFileDialog dlg(owner, title);
    dlg.setOption(QFileDialog::DontUseNativeDialog);
    dlg.setNameFilter(QStringLiteral("*.csv (*.csv)"));
    dlg.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dlg.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dlg.selectFile(proposed);
    return gui::runFileDialog(dlg);
}

} // namespace

void exportMarked(QWidget *owner, TPgTable &cursor, const QString &maska, const QString &naziv)
{
    const QStringList codes = markedCodes(cursor);
    if (codes.isEmpty())
        return;
    const Result<ExportText> text = exportText(maska, codes);
    if (!text) {
        gui::warning(text.error().message + u'\n' + text.error().detail, QStringLiteral("Greška"));
        return;
    }
    QString path = chooseFile(owner, QStringLiteral("Izvoz artikala"),
                              maska + u' ' + naziv.trimmed() + QStringLiteral(".csv"), true);
    if (path.isEmpty())
        return;
    if (!path.toUpper().endsWith(QStringLiteral(".CSV")))
        path += QStringLiteral(".csv");
    if (!text->quoted.isEmpty())
        gui::warning(QStringLiteral(
                         "Naziv ili drugi podatak sledećih artikala sadrži znak \";\" i upisan je "
                         "pod navodnicima:\n") +
                         text->quoted.mid(0, 20).join(u'\n'),
                     QStringLiteral("Upozorenje"));
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text->bytes) != text->bytes.size() || !file.commit()) {
        gui::warning(QStringLiteral("Greska pri izvozu artikala:\n") + file.errorString(),
                     QStringLiteral("Greška"));
        return;
    }
    gui::inform(QStringLiteral("Artikli uspesno izvezeni"), QStringLiteral("Obavestenje"));
}

void importFile(QWidget *owner, const QString &maska)
{
    const QString path = chooseFile(owner, QStringLiteral("Uvoz artikala"), QStringLiteral("Artikli.csv"), false);
    if (path.isEmpty())
        return;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        gui::warning(QStringLiteral("Greska pri uvozu artikala\n") + file.errorString(),
                     QStringLiteral("GReska"));
        return;
    }
    const Result<Items> items = parse(file.readAll());
    if (!items) {
        const QStringList lines = items.error().message.split(u'\n');
        QString shown = lines.mid(0, 15).join(u'\n');
        if (lines.size() > 15)
            shown += QStringLiteral("\n... (još %1)").arg(lines.size() - 15);
        gui::warning(QStringLiteral("Greska pri uvozu artikala\n") + shown,
                     QStringLiteral("GReska"));
        return;
    }
    if (items->rows.isEmpty())
        return;
    gui::TProgBar bar(owner);
    bar.setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    bar.setWindowTitle(QStringLiteral("Uvoz artikala"));
    bar.resize(300, 24);
    bar.show();
    const Result<int> written = write(maska, *items, [&bar](int done, int total) {
        bar.setValue(int(qint64(done) * 100 / total));
        bar.repaint();
    });
    bar.hide();
    if (!written) {
        gui::warning(QStringLiteral("Greska pri uvozu artikala\n") + written.error().message +
                         u'\n' + written.error().detail,
                     QStringLiteral("GReska"));
        return;
    }
    gui::inform(QStringLiteral("Artikli uspesno uvezeni"), QStringLiteral("Obavestenje"));
}

} // namespace zpv::artikli::csv
