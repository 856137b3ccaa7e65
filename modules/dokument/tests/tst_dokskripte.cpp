// The scripts the database seeds for documents, as their callers run them: every header, line,
// key and action form a kind reaches reads only the variables its caller gives it (each form
// member, field value, look-up and field event), every kind's trigger statement is one the
// server accepts, and every header and line form corrects a document of its kind through the
// window.
#include "modules/dokument/dokforms.h"
#include "modules/dokument/tdokdokument.h"
#include "modules/dokument/testsupport/dokumenttest.h"

#include "db/testsupport/testdatabase.h"
#include "db/tpgtable.h"
#include "gui/arkon/ttype.h"
#include "gui2/tdialogedit.h"
#include "platform/modalservice.h"
#include "platform/script/script.h"
#include "platform/testsupport/modaltest.h"

using namespace zpv;
using namespace zpv::test;
using zpv::dokument::TDokDokument;

namespace {

// What each caller hands a form's scripts, by member; "Value" also stands for a field's look-up.
struct Caller
{
    const char *name;
    const char *type; // the form load's type: values of entry forms differ from those of actions
    QString values;
    QString around;
    QString insert;
    QString update;
    QString remove;
};

const Caller kHeader{"zaglavlje", "F", u"bMode,bVd,bMb,bDlg,bDs"_qs, u"bMode,bVd,bMb,bDlg,bHdr"_qs,
                     u"bMode,bVd,bMb,bDlg,bHdr,bDokId"_qs, u"bMode,bVd,bMb,bDlg,bHdr"_qs, u"bVd,bMb,bHdr"_qs};
const Caller kLine{"stavka", "F", u"bMode,bVd,bMb,bDlg,bDs"_qs, u"bMode,bVd,bMb,bDlg,bHdr,bBdy"_qs,
                   u"bMode,bVd,bMb,bDlg,bHdr,bBdy,bDokId"_qs, u"bMode,bVd,bMb,bDlg,bHdr,bBdy"_qs,
                   u"bVd,bMb,bHdr,bBdy"_qs};
const Caller kKey{"taster", "F", u"bMode,bVd,bMb,bDlg,bDs,bIds"_qs, u"bMode,bVd,bMb,bDlg,bHdr,bBdy,bIds"_qs,
                  u"bMode,bVd,bMb,bDlg,bHdr,bBdy,bIds,bDokId"_qs, u"bMode,bVd,bMb,bDlg,bHdr,bBdy,bIds"_qs,
                  u"bMode,bVd,bMb,bDlg,bHdr,bBdy,bIds"_qs};
const Caller kAction{"akcija", "A", u"bVd,bMb,bDlg"_qs, u"bVd,bMb,bDlg,bHdr"_qs, {}, {}, {}};

// The session's own variables, which every script may read.
const QStringList kSessionVariables = {u"SYSAPP"_qs, u"SYSKLI"_qs, u"SYSUSR"_qs};

QStringList column(const QString &sql)
{
    const QString joined = scalar(u"select string_agg(x, '|' order by x) from ("_qs + sql + u") q(x)"_qs);
    return joined.isEmpty() ? QStringList() : joined.split(u'|');
}

// What a text reads beyond `params` and the session, as "form:member: NAME" lines.
QStringList strays(const QString &where, const QString &params, const QString &text)
{
    if (text.trimmed().isEmpty())
        return {};
    const QString block = params.isNull() ? text : u"{|"_qs + params + u"| "_qs + script::blockBody(text) + u'}';
    const Result<QStringList> names = script::outsideVariables(block);
    if (!names.ok())
        return {where + u": "_qs + names.error().message};
    QStringList out;
    for (const QString &name : *names)
        if (!kSessionVariables.contains(name))
            out << where + u": "_qs + name;
    return out;
}

// The place type a kind's window opens with, as the program's own entry to a document does.
QString mbroj(const QString &vd)
{
    return scalar(u"select mbroj from vd where sifra='"_qs + vd + u'\'');
}

// One row per form of the kinds' `formColumn`: the first kind using it and its first document
// of the demo firm that is not posted (and meets `extra`).
void documentRows(const QString &formColumn, const QString &extra, int atLeast)
{
    QTest::addColumn<QString>("vd");
    QTest::addColumn<QString>("dokId");
    const QStringList rows = column(u"select distinct on (v."_qs + formColumn + u") v.sifra || ':' || d.dokid from vd v "
                                    "join dokument d on d.kid = '001' and d.vd = v.sifra and d.stt <> 'K' "
                                    "where coalesce(v."_qs + formColumn + u", '') <> ''"_qs + extra
                                    + u" order by v."_qs + formColumn + u", v.sifra, d.dokid"_qs);
    QVERIFY(rows.size() >= atLeast);
    for (const QString &r : rows)
        QTest::newRow(qPrintable(r)) << r.section(u':', 0, 0) << r.section(u':', 1);
}

const QString kKept = QStringLiteral(
    "select concat_ws('|', datum, sifra, rac_broj, coalesce(rac_datum, datum), coalesce(rac_valuta, datum))");

QStringList formStrays(const QString &form, const Caller &caller)
{
    TType record;
    record.setData(dokument::formLoad(form, QString::fromLatin1(caller.type)));
    if (record.get(u"Sifra").text().trimmed().isEmpty())
        return {form + u": obrazac ne postoji"_qs};
    const QString at = form + u'(' + QString::fromLatin1(caller.name) + u')';
    QStringList out;
    out << strays(at + u":DoBefore"_qs, caller.around, record.get(u"DoBefore").text());
    out << strays(at + u":DoAfter"_qs, caller.around, record.get(u"DoAfter").text());
    const std::pair<const char *, const QString *> stores[] = {
        {"DoInsert", &caller.insert}, {"DoUpdate", &caller.update}, {"DoDelete", &caller.remove}};
    for (const auto &[member, params] : stores) {
        const QString text = record.get(QString::fromLatin1(member)).text();
        if (!params->isEmpty())
            out << strays(at + u':' + QString::fromLatin1(member), *params, text);
        else if (!text.trimmed().isEmpty())
            out << at + u':' + QString::fromLatin1(member) + u": nijedan pozivalac ga ne izvršava"_qs;
    }
    const Value fields = record.get(u"Detalji");
    for (int i = 0; i < fields.size(); ++i) {
        TType field;
        field.setData(fields.at(i));
        const QString name = at + u':' + field.get(u"Name").text().trimmed();
        out << strays(name + u":Value"_qs, caller.values, field.get(u"Value").text());
        out << strays(name + u":LookUp"_qs, caller.values, field.get(u"LookUp").text());
        for (const char *event : {"DoValid", "OnFocusIn", "OnFocusOut"})
            out << strays(name + u':' + QString::fromLatin1(event), QString(),
                          field.get(QString::fromLatin1(event)).text());
    }
    return out;
}

} // namespace

class tst_DokSkripte : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void scriptsReadWhatTheirCallersGive();
    void triggerStatementsCompile();
    void headerCorrection_data();
    void headerCorrection();
    void lineCorrection_data();
    void lineCorrection();

private:
    TestDatabase m_db;
    ScriptedModalService m_modal;
};

void tst_DokSkripte::initTestCase()
{
    QVERIFY2(m_db.open(), qPrintable(m_db.error()));
    QCOMPARE(TestSession::as(QStringLiteral("ADMIN")), QString());
}

void tst_DokSkripte::init()
{
    startScript(m_modal);
}

void tst_DokSkripte::cleanup()
{
    closeAllWindows();
    checkScriptDone(m_modal);
}

// The forms come from where the program finds them: a kind's header and line forms, the forms
// of its actions (key forms for the "A" actions); none is skipped for having no documents.
void tst_DokSkripte::scriptsReadWhatTheirCallersGive()
{
    const QStringList headers = column(u"select distinct hdrform from vd where coalesce(hdrform, '') <> ''"_qs);
    const QStringList lines = column(u"select distinct bdyform from vd where coalesce(bdyform, '') <> ''"_qs);
    const QStringList keys = column(u"select distinct forma from qakcije where tip = 'A' and coalesce(forma, '') <> ''"_qs);
    const QStringList actions = column(u"select distinct forma from qakcije where tip <> 'A' and coalesce(forma, '') <> ''"_qs);
    QVERIFY(headers.contains(u"HDR_RI"_qs) && lines.contains(u"STV_RI"_qs));
    QVERIFY(keys.contains(u"KEY_KOL"_qs) && actions.contains(u"AKC_UVOZ_RU"_qs));
    QStringList found;
    for (const QString &f : headers)
        found << formStrays(f, kHeader);
    for (const QString &f : lines)
        found << formStrays(f, kLine);
    for (const QString &f : keys)
        found << formStrays(f, kKey);
    for (const QString &f : actions)
        found << formStrays(f, kAction);
    QVERIFY2(found.isEmpty(), qPrintable(found.join(u'\n')));

    // The check itself finds what a correction cannot read and what no caller defines.
    QCOMPARE(strays(u"x"_qs, kHeader.update, u"PGDATA(SubStr(bDokId, 7, 6)) + bHdr:DokId"_qs),
             QStringList{u"x: BDOKID"_qs});
    QCOMPARE(strays(u"x"_qs, kHeader.insert, u"n := 1, n + Len(bDokId) + SysApp:Godina"_qs), QStringList());
    QCOMPARE(strays(u"x"_qs, kHeader.insert, u"Eval({|a| a + nDrugi}, 1)"_qs), QStringList{u"x: NDRUGI"_qs});
}

// A trigger is one statement run with the firm and the document id: the server must accept it.
void tst_DokSkripte::triggerStatementsCompile()
{
    const QStringList codes = column(u"select sifra from vd_trigger"_qs);
    QStringList refused;
    for (const QString &code : codes) {
        const QString name = u"trg_check"_qs;
        const QString why = zpv::test::refused(
            u"prepare trg_check(text, text) as "_qs +
            scalar(u"select sadrzaj from vd_trigger where sifra = '"_qs + code + u'\''));
        if (!why.isEmpty())
            refused << code + u": "_qs + why;
        else
            exec(u"deallocate "_qs + name);
    }
    QVERIFY2(refused.isEmpty(), qPrintable(refused.join(u", "_qs)));
}

// Every kind with a header form and a document of the demo firm that is not posted: its header
// corrected through the window keeps the correction, says nothing and loses nothing it had (a
// date the form does not show follows the document's date).
void tst_DokSkripte::headerCorrection_data()
{
    documentRows(u"hdrform"_qs, {}, 5);
}

void tst_DokSkripte::headerCorrection()
{
    QFETCH(QString, vd);
    QFETCH(QString, dokId);
    const QString where = u" from dokument where kid='001' and dokid='"_qs + dokId + u'\'';
    const QString kept = scalar(kKept + where);
    const QString info = scalar(u"select coalesce(info, '')"_qs + where);
    const QString objekat = scalar(u"select objekat"_qs + where);
    TDokDokument *w = openDocuments({mbroj(vd), objekat, vd, scalar(u"select vid"_qs + where)}, dokId);
    QVERIFY(w);
    QCOMPARE(w->dokId(), dokId);
    answerDialog(m_modal, {{u"strNapomena"_qs, u"Ispravka iz testa"_qs}});
    call(w, "HdrIspr");
    QCOMPARE(scalar(u"select coalesce(info, '')"_qs + where), u"Ispravka iz testa"_qs);
    QCOMPARE(scalar(kKept + where), kept);
    QVERIFY(exec(u"update dokument set info = nullif($q$"_qs + info + u"$q$, '') where kid='001' and dokid='"_qs + dokId + u'\''));
}

// Every kind with a line form and a line in a document of the demo firm that is not posted: the
// line corrected through the window with "Ok" stays as it was and nothing is said.
void tst_DokSkripte::lineCorrection_data()
{
    documentRows(u"bdyform"_qs,
                 u" and (exists (select 1 from rpromet r where r.kid = d.kid and r.dokid = d.dokid)"
                 " or exists (select 1 from fpromet f where f.kid = d.kid and f.dokid = d.dokid))"_qs,
                 3);
}

void tst_DokSkripte::lineCorrection()
{
    QFETCH(QString, vd);
    QFETCH(QString, dokId);
    const QString where = u" from dokument where kid='001' and dokid='"_qs + dokId + u'\'';
    const QString table = scalar(u"select case klasa when 'R' then 'rpromet' else 'fpromet' end from vd where sifra='"_qs + vd + u'\'');
    const QString lines = u"select string_agg(t::text, '|' order by dokstav) from (select dokstav, sifra, "_qs
                          + (table == u"rpromet" ? u"ulaz, izlaz, rabprc"_qs : u"konto, dug"_qs) + u" from "_qs + table
                          + u" where kid='001' and dokid='"_qs + dokId + u"') t"_qs;
    const QString before = scalar(lines);
    TDokDokument *w = openDocuments({mbroj(vd), scalar(u"select objekat"_qs + where), vd, scalar(u"select vid"_qs + where)}, dokId);
    QVERIFY(w);
    QVERIFY(w->dsBdy() && w->dsBdy()->rowCount() > 0);
    answerDialog(m_modal, {});
    call(w, "BdyIspr");
    QCOMPARE(scalar(lines), before);
}

QTEST_MAIN(tst_DokSkripte)
#include "tst_dokskripte.moc"
