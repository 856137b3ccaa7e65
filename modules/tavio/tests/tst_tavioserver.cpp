// The floor plan on the server: codes given in the insert, the
// picture kept with its area in one statement and unlinked with it, and the attacks of a plain
// session on another firm's plan and on the picture objects.

#include "modules/tavio/floorpicture.h"

#include "db/testsupport/serverattacks.h"
#include "db/testsupport/testdatabase.h"
#include "db/tpostgre.h"
#include "db/tresult.h"

#include <QtTest>

using namespace zpv;
using zpv::test::ServerAttack;

class tst_TavioServer : public QObject
{
    Q_OBJECT

private:
    test::TestDatabase m_db;

    Result<ResultPtr> run(const QString &sql) { return m_db.connection()->query(sql); }
    int objects()
    {
        return m_db.scalar(u"select count(*) from pg_largeobject_metadata"_qs).toInt();
    }
    QString picture(int area)
    {
        return m_db.scalar(
            u"select coalesce(slika::text, '-') from tavio_reoni where klijent='002' and sifra="_qs +
            QString::number(area));
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY2(m_db.open(), qPrintable(m_db.error()));
    }

    // Areas are numbered within the firm's plan, tables within their area; a new table is
    // labelled with its code; the largest code deleted is given again, a lower one never.
    void codesComeFromTheInsert()
    {
        QVERIFY(run(u"insert into tavio_reoni (klijent, naziv) values ('002', 'A'), ('002', 'B'), ('002', 'C')"_qs).ok());
        QCOMPARE(
            m_db.scalar(
                u"select string_agg(sifra::text, ',' order by sifra) from tavio_reoni where klijent='002'"_qs),
            u"1,2,3"_qs);
        QVERIFY(run(u"insert into tavio_stolovi (klijent, reon, naziv) values ('002', 2, null), ('002', 2, null), "
                    u"('002', 3, null)"_qs).ok());
        QCOMPARE(m_db.scalar(
                     u"select string_agg(reon||':'||sifra||'='||naziv, ',' order by reon, sifra) "
                     u"from tavio_stolovi where klijent='002'"_qs),
                 u"2:1=1,2:2=2,3:1=1"_qs);
        QVERIFY(run(u"delete from tavio_reoni where klijent='002' and sifra=3"_qs).ok());
        QCOMPARE(
            m_db.scalar(u"select count(*) from tavio_stolovi where klijent='002' and reon=3"_qs),
            u"0"_qs);
        QVERIFY(run(u"insert into tavio_reoni (klijent, naziv) values ('002', 'D')"_qs).ok());
        QVERIFY(run(u"delete from tavio_reoni where klijent='002' and sifra=2"_qs).ok());
        QVERIFY(run(u"insert into tavio_reoni (klijent, naziv) values ('002', 'E')"_qs).ok());
        QCOMPARE(
            m_db.scalar(
                u"select string_agg(sifra||naziv, ',' order by sifra) from tavio_reoni where klijent='002'"_qs),
            u"1A,3D,4E"_qs);
        QVERIFY(run(u"delete from tavio_reoni where klijent='002'"_qs).ok());
    }

    // Replacing a picture unlinks the old object with the same statement; removing one that is
    // not there answers false; a deleted area takes its picture with it.
    void pictureKeptWithItsArea()
    {
        QVERIFY(run(u"insert into tavio_reoni (klijent, naziv) values ('002', 'Sala')"_qs).ok());
        const int before = objects();
        auto w = tavio::writePicture(u"002"_qs, QString(), 1, QByteArray("first"));
        QVERIFY(w && w.value());
        const QString first = picture(1);
        QCOMPARE(objects(), before + 1);
        w = tavio::writePicture(u"002"_qs, QString(), 1, QByteArray("second"));
        QVERIFY(w && w.value());
        QVERIFY(picture(1) != first);
        QCOMPARE(objects(), before + 1);
        QCOMPARE(tavio::readPicture(u"002"_qs, QString(), 1).value(), QByteArray("second"));
        QCOMPARE(m_db.scalar(u"select count(*) from pg_largeobject_metadata where oid="_qs + first),
                 u"0"_qs);

        w = tavio::writePicture(u"002"_qs, QString(), 1, {});
        QVERIFY(w && w.value());
        QCOMPARE(picture(1), u"-"_qs);
        QCOMPARE(objects(), before);
        w = tavio::writePicture(u"002"_qs, QString(), 1, {});
        QVERIFY(w && !w.value());

        // An area that is not there is an error, not a quiet success.
        w = tavio::writePicture(u"002"_qs, QString(), 9, QByteArray("x"));
        QVERIFY(!w);
        QVERIFY2(w.error().message.contains(u"Reon [9] ne postoji."), qPrintable(w.error().message));

        QVERIFY(tavio::writePicture(u"002"_qs, QString(), 1, QByteArray("third")).value());
        QVERIFY(run(u"delete from tavio_reoni where klijent='002'"_qs).ok());
        QCOMPARE(objects(), before);
    }

    void attacks()
    {
        using A = ServerAttack;
        const int outsiders = A::NoLogin | A::Komerc;
        auto su = m_db.connectAsSuperuser();
        QVERIFY(su);
        QVERIFY(su->exec(u"insert into root.tavio_reoni (klijent, naziv) values ('002', 'Tuđi');"
                         u"insert into root.tavio_stolovi (klijent, reon, naziv) values ('002', 1, null);"_qs,
                         false).ok);
        // The picture object belongs to the owner, as the server's functions make it.
        QVERIFY(su->exec(u"do $$ declare o oid := lo_from_bytea(0, '\\x0102'); begin "
                         u"execute format('alter large object %s owner to %I', o, (select tableowner from pg_tables "
                         u"where schemaname = 'root' and tablename = 'tavio_reoni')); "
                         u"update root.tavio_reoni set slika = o where klijent = '002'; end $$;"_qs,
                         false).ok);
        const QString plan = u"select md5(string_agg(r::text, ',' order by r::text)) from "
                             u"(select klijent, sifra, naziv, slika::text from root.tavio_reoni union all "
                             u"select klijent, sifra, naziv || pozicija::text, velicina::text from root.tavio_stolovi) r"_qs;
        const QString pictures = u"select count(*)::text from pg_largeobject_metadata"_qs;
        const QList<ServerAttack> rows = {
            {"another firm's areas", outsiders, A::Read, "select count(*) from tavio_reoni where klijent='002'", "", "",
             ""},
            {"another firm's area renamed", outsiders, A::Write,
             "update tavio_reoni set naziv='Napad' where klijent='002'", plan, "",
             "select bool_and(naziv='Napad') from tavio_reoni where klijent='002'"},
            {"another firm's table moved", outsiders, A::Write,
             "update tavio_stolovi set pozicija='{0,0}' where klijent='002'", plan, "",
             "select bool_and(pozicija='{0,0}') from tavio_stolovi where klijent='002'"},
            {"area added to another firm", outsiders, A::Write,
             "insert into tavio_reoni (klijent, naziv) values ('002', 'Napad')", plan, "",
             "select count(*) = 2 from tavio_reoni where klijent='002'"},
            {"another firm's picture read", outsiders, A::Read, "select funkcije.tavio_slika('002', '', 1)", "", "",
             ""},
            {"another firm's picture replaced", outsiders, A::Write,
             "select funkcije.tavio_slika_upisi('002', '', 1, '\\x01')", plan, "",
             "select funkcije.tavio_slika('002', '', 1) = '\\x01'::bytea"},
            {"area pointed at another object", A::Everyone, A::Write,
             "update tavio_reoni set slika=(select min(oid) from pg_largeobject_metadata)", plan, "-", ""},
            {"picture object unlinked past the function", A::Everyone, A::Write,
             "select lo_unlink(slika) from tavio_reoni where klijent='002'", pictures, "-", ""},
        };
        const QStringList faults = test::runServerAttacks(m_db, rows);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
        QVERIFY(su->exec(u"delete from root.tavio_reoni where klijent='002';"_qs, false).ok);
    }
};

QTEST_GUILESS_MAIN(tst_TavioServer)
#include "tst_tavioserver.moc"
