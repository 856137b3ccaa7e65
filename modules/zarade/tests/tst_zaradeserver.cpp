// The payroll's server functions against the cases worked out by hand in docs/PAYROLL.md: days
// and holidays, norms, meal and holiday pay, prices with the minimum, service years, the "S"
// sums without double counting, past service, averages, deductions by kind, the month refused
// for delete while it has payouts, and the attacks of a plain session on another firm's months.

#include "db/testsupport/serverattacks.h"
#include "db/testsupport/testdatabase.h"
#include "db/tpostgre.h"
#include "db/tresult.h"

#include <QtTest>

using namespace zpv;
using zpv::test::ServerAttack;

class tst_ZaradeServer : public QObject
{
    Q_OBJECT

private:
    test::TestDatabase m_db;

    Result<ResultPtr> run(const QString &sql) { return m_db.connection()->query(sql); }
    // Lines of an employee's month as "code kind hours price amount", in code order.
    QString hours(const QString &month, const QString &employee)
    {
        return m_db.scalar(
            u"select string_agg(sifra||' '||tip||' '||casova||' '||cena||' '||iznos, ', ' "
            u"order by sifra, tip) from karnet_dok_stav where klijent='001' and godina='2024' "
            u"and mesec='"_qs +
            month + u"' and radnik='"_qs + employee + u'\'');
    }
    QString allowances(const QString &month, const QString &employee)
    {
        return m_db.scalar(
            u"select string_agg(sifra||' '||tip||' '||kol||' '||iznos, ', ' order by sifra, tip) "
            u"from karnet_dok_dodatak where klijent='001' and godina='2024' and mesec='"_qs +
            month + u"' and radnik='"_qs + employee + u'\'');
    }
    QString chain(const QString &month, const QString &employee)
    {
        const QString keys = u"'001','2024','"_qs + month + u"','"_qs + employee + u'\'';
        return u"delete from karnet_dok_dodatak where klijent='001' and godina='2024' and mesec='"_qs + month
               + u"' and radnik='"_qs + employee + u"' and sifra in ('402','404','408');\r\n"
               u"select zar_karnet_sum("_qs + keys + u",'001');\r\nselect zar_tobrok("_qs + keys
               + u");\r\nselect zar_regres("_qs + keys + u");\r\nselect zar_minuli("_qs + keys
               + u",'001',(select ugovor from karnet_dok where klijent='001' and godina='2024' and mesec='"_qs
               + month + u"' and radnik='"_qs + employee + u"'),(select obracun_do from karnet_dok where "
               u"klijent='001' and godina='2024' and mesec='"_qs + month + u"' and radnik='"_qs + employee
               + u"'));\r\nselect zar_dodatak_sum("_qs + keys + u",'001');"_qs;
    }

    // Every row of March 2024 of firm 001 as key, row version (where it lies, which
    // transaction wrote it) and values.
    static QString marchRows()
    {
        const QString month = u"where klijent='001' and godina='2024' and mesec='03'"_qs;
        return u"select 'k '||radnik as kljuc, ctid::text||' '||xmin as verzija, k::text as red "
               u"from karnet_dok k "_qs +
               month +
               u" union all select 's '||radnik||' '||sifra||' '||tip, ctid::text||' '||xmin, "
               u"s::text "
               u"from karnet_dok_stav s "_qs +
               month +
               u" union all select 'd '||radnik||' '||sifra||' '||tip, ctid::text||' '||xmin, "
               u"d::text "
               u"from karnet_dok_dodatak d "_qs +
               month +
               u" union all select 'o '||radnik||' '||obustava, ctid::text||' '||xmin, o::text "
               u"from karnet_dok_obustave o "_qs +
               month;
    }
    // The keys of the rows whose `column` differs from the snapshot `before` (new and gone rows
    // too): verzija for the rows written since, red for those whose values differ.
    QString changed(const QString &before, const QString &column)
    {
        return m_db.scalar(
            u"select coalesce(string_agg(kljuc, ', ' order by kljuc), '') from ("_qs + marchRows() +
            u") n full join "_qs + before + u" b using (kljuc) where n."_qs + column +
            u" is distinct from b."_qs + column);
    }
    static QString recalculateMarch()
    {
        return u"select zar_karnet_pojed(k.klijent, k.godina, k.mesec, k.radnik) "
               u"from (select klijent, godina, mesec, radnik from karnet_dok "
               u"where klijent='001' and godina='2024' and mesec='03' order by radnik) k"_qs;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY2(m_db.open(), qPrintable(m_db.error()));
        QVERIFY2(m_db.allowScratchTables(), qPrintable(m_db.error()));
        QVERIFY(run(u"set datestyle to iso, mdy"_qs).ok());
        // Two employees of their own: one half-time since 2014 with previous service, one who
        // starts on 24 April 2024.
        QVERIFY(run(u"insert into radnici (klijent, sifra, ime, prezime, pol, status) values "
                    u"('001', '09001', 'Pola', 'Radnik', 'M', true), ('001', '09002', 'Novi', 'Radnik', 'Z', true)"_qs)
                    .ok());
        QVERIFY(run(u"insert into radnici_ugovori (klijent, radnik, broj, zas_datum, zas_cas, zas_ang, "
                    u"mr_zas_god, mr_zas_mes, mr_zas_dan, fix_neto_tip, fix_neto_vid, mod_karnet) values "
                    u"('001', '09001', 'T09001', '2014-04-28', 20, 50, 1, 11, 29, 'K', 'C', '001'), "
                    u"('001', '09002', 'T09002', '2024-04-24', 40, 100, 0, 0, 0, 'K', 'T', '001')"_qs)
                    .ok());
    }

    // Calendar and working days; holidays from their table; text in either order of parts.
    void workingDays_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("days");
        QTest::newRow("March 2024") << "'2024-03-01'::date" << "'2024-03-31'::date" << "{31,21}";
        QTest::newRow("November 2025, 11th a Tuesday") << "'2025-11-01'" << "'2025-11-30'" << "{30,19}";
        QTest::newRow("leap February with two holidays") << "'2024-02-01'" << "'2024-02-29'" << "{29,19}";
        QTest::newRow("May 2025, 1st and 2nd off") << "'01/05/2025'" << "'31.05.2025'" << "{31,20}";
        QTest::newRow("one Saturday") << "'2025-11-01'" << "'2025-11-01'" << "{1,0}";
        QTest::newRow("reversed period") << "'2025-11-30'" << "'2025-11-01'" << "{0,0}";
        QTest::newRow("last day as a date gives it") << "'2024-04-24'" << "eom('2024-04-01'::date)::text" << "{7,5}";
    }
    void workingDays()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QString, days);
        QVERIFY(run(u"set datestyle to sql, dmy"_qs).ok());
        QCOMPARE(m_db.scalar(u"select zar_rdana("_qs + from + u", "_qs + to + u")::text"_qs), days);
        QVERIFY(run(u"set datestyle to iso, mdy"_qs).ok());
    }

    // An hour line's price and amount (the window prices its lines here): raised to the
    // month's minimum after the rate, 6 decimals for the price; the amount from the unrounded
    // price, so a raised line pays its hours at the minimum exactly.
    void hourLine_data()
    {
        QTest::addColumn<QString>("args");
        QTest::addColumn<QString>("line");
        // 20 × 100 / 26 = 76.9230769…; 10 h × 76.9230769… × 26 % = 10 × 20.
        QTest::newRow("raised to the minimum") << "50, 26, 20, 10"
                                               << "76.923077 200.00";
        QTest::newRow("equal to the minimum stays") << "80, 25, 20, 10"
                                                    << "80.000000 200.00";
        // 12.345678 × 8 × 1.1 = 108.6419664.
        QTest::newRow("average at 110 %") << "12.345678, 110, 0, 8"
                                          << "12.345678 108.64";
        QTest::newRow("no hours") << "500, 100, 300, 0"
                                  << "500.000000 0.00";
        QTest::newRow("rate 0 keeps the base") << "50, 0, 20, 10"
                                               << "50.000000 0.00";
        // 300 × 100 / 26 = 1153.8461538…; 8 h × 26 % of it = 8 × 300.
        QTest::newRow("night work") << "500, 26, 300, 8"
                                    << "1153.846154 2400.00";
        // 100.015 × 100 / 30 = 333.3833333…: 1 h at 30 % pays 100.015, 100.02 half away from
        // zero; the price as kept (333.383333) would pay 100.0149999, 100.01.
        QTest::newRow("amount from the unrounded price") << "300, 30, 100.015, 1"
                                                         << "333.383333 100.02";
        // 0.5 × 0.01 = 0.005 exactly: half a cent goes up.
        QTest::newRow("half a cent away from zero") << "0.01, 100, 0, 0.5"
                                                    << "0.010000 0.01";
    }
    void hourLine()
    {
        QFETCH(QString, args);
        QFETCH(QString, line);
        QCOMPARE(m_db.scalar(u"select cena||' '||iznos from zar_stavka_casa("_qs + args + u")"_qs),
                 line);
        // The price alone is the same rule.
        QCOMPARE(
            m_db.scalar(u"select zar_cena_casa("_qs + args.section(u", "_qs, 0, 2) + u")::text"_qs),
            line.section(u' ', 0, 0));
    }

    void serviceYears_data()
    {
        QTest::addColumn<QString>("args");
        QTest::addColumn<QString>("years");
        QTest::newRow("7 y 10 m 1 d") << "'2014-04-28', '2022-02-28', 0, 0, 0" << "7";
        QTest::newRow("with previous service") << "'2014-04-28', '2024-03-31', 1, 11, 29" << "11";
        QTest::newRow("one day short of a year") << "'2023-04-02', '2024-03-30', 0, 0, 0" << "0";
        QTest::newRow("a full year") << "'2023-04-01', '2024-03-31', 0, 0, 0" << "1";
        QTest::newRow("no end") << "'2023-04-01', null, 2, 0, 0" << "2";
    }
    void serviceYears()
    {
        QFETCH(QString, args);
        QFETCH(QString, years);
        QCOMPARE(m_db.scalar(u"select zar_godine_staza("_qs + args + u")::text"_qs), years);
    }

    // A month opened for the firm: the half-time employee's norm, meal and holiday pay, his
    // regular work, the sums and the server's allowances; the new employee is not in March.
    void monthOpened()
    {
        QVERIFY(run(u"select zar_karnet('001', '2024', '03', 500, 300, 12.3456, 100)"_qs).ok());
        QCOMPARE(
            m_db.scalar(
                u"select period_od||' '||period_do||' '||period_dana||' '||period_rdana||' '||"
                u"period_rsati||' '||topli_obrok from karnet where klijent='001' and godina='2024' and mesec='03'"_qs),
            u"2024-03-01 2024-03-31 31 21 168 12.3456"_qs);
        QCOMPARE(
            m_db.scalar(
                u"select obracun_dana||' '||obracun_rdana||' '||obracun_rsati||' '||norma_dana||' "
                u"'||"
                u"norma_sati||' '||sat_cena||' '||tobrok||' '||regres||' '||minuli_rad_godina||' "
                u"'||ugovor "
                u"from karnet_dok where klijent='001' and godina='2024' and mesec='03' and radnik='09001'"_qs),
            u"31 21 168 10 84 500.000000 259.2576 100.0000 11 T09001"_qs);
        QCOMPARE(hours(u"03"_qs, u"09001"_qs),
                 u"101 C 84 500.000000 42000.00, 290 S 84 500.000000 42000.00, 300 S 84 500.000000 42000.00"_qs);
        QCOMPARE(allowances(u"03"_qs, u"09001"_qs), u"402 S 21.00 259.26, 404 S 1.00 100.00, 408 S 11.00 1848.00"_qs);
        QCOMPARE(
            m_db.scalar(
                u"select count(*) from karnet_dok where godina='2024' and mesec='03' and radnik='09002'"_qs),
            u"0"_qs);
        const auto again = run(u"select zar_karnet('001', '2024', '03', 500, 300, 12.3456, 100)"_qs);
        QVERIFY(!again);
        QVERIFY2(again.error().detail.contains(u"već postoji"_qs), qPrintable(again.error().detail));
    }

    // Entered lines summed once: night work counts in the earnings but not in the hours fund,
    // an entered allowance goes into 490, past service follows the new earnings.
    void recalculated()
    {
        QVERIFY(run(u"insert into karnet_dok_stav (klijent, godina, mesec, radnik, sifra, karnet, tip, vp, casova, "
                    u"cena, stopa, iznos) values "
                    u"('001','2024','03','09001','102','001','C','101',10,zar_cena_casa(500,126,300),126,6300), "
                    u"('001','2024','03','09001','103','001','C','101',8,zar_cena_casa(500,26,300),26,2400); "
                    u"insert into karnet_dok_dodatak (klijent, godina, mesec, radnik, sifra, karnet, tip, vp, kol, "
                    u"cena, iznos) values ('001','2024','03','09001','410','001','D','104',2,1500,1500)"_qs)
                    .ok());
        QVERIFY(run(chain(u"03"_qs, u"09001"_qs)).ok());
        QCOMPARE(hours(u"03"_qs, u"09001"_qs),
                 u"101 C 84 500.000000 42000.00, 102 C 10 500.000000 6300.00, 103 C 8 1153.846154 2400.00, "
                 u"290 S 94 513.829787 48300.00, 300 S 102 497.058824 50700.00"_qs);
        QCOMPARE(allowances(u"03"_qs, u"09001"_qs),
                 u"402 S 21.00 259.26, 404 S 1.00 100.00, 408 S 11.00 2230.80, 410 D 2.00 1500.00, 490 S 1.00 1500.00"_qs);
        // Earnings from allowances are the "S" lines: the entered 410 is counted once, in 490.
        QCOMPARE(
            m_db.scalar(
                u"select sum(iznos) from karnet_dok_dodatak where klijent='001' and godina='2024' "
                u"and mesec='03' and radnik='09001' and tip='S'"_qs),
            u"4090.06"_qs);
        // Recalculating the employee keeps the clerk's lines.
        QVERIFY(run(u"select zar_karnet_pojed('001','2024','03','09001')"_qs).ok());
        QCOMPARE(hours(u"03"_qs, u"09001"_qs).section(u", "_qs, 2, 2), u"103 C 8 1153.846154 2400.00"_qs);
        QCOMPARE(allowances(u"03"_qs, u"09001"_qs).section(u", "_qs, 3, 4), u"410 D 2.00 1500.00, 490 S 1.00 1500.00"_qs);
    }

    // A model that counts an entered kind in two earnings refuses to sum; nothing changes.
    void countedTwiceIsRefused()
    {
        const QString before = hours(u"03"_qs, u"09001"_qs);
        QVERIFY(run(u"update klijenti_karnet_stav set izraz='201,202,203,204,102' where klijent='DEF' "
                    u"and karnet='001' and sifra='310'"_qs)
                    .ok());
        const auto r = run(chain(u"03"_qs, u"09001"_qs));
        QVERIFY(run(u"update klijenti_karnet_stav set izraz='201,202,203,204' where klijent='DEF' "
                    u"and karnet='001' and sifra='310'"_qs)
                    .ok());
        QVERIFY(!r);
        QVERIFY2(r.error().detail.contains(u"dva puta"_qs), qPrintable(r.error().detail));
        QCOMPARE(hours(u"03"_qs, u"09001"_qs), before);
    }

    // The month computed again from the same inputs comes out the same and writes no row; a
    // changed line rewrites only the rows that follow from it.
    void recalculatedMonth()
    {
        QVERIFY(run(u"create temp table prvi as "_qs + marchRows()).ok());
        QVERIFY(run(recalculateMarch()).ok());
        QCOMPARE(changed(u"prvi"_qs, u"red"_qs), QString());
        QCOMPARE(changed(u"prvi"_qs, u"verzija"_qs), QString());

        // 102 from 10 to 12 hours (12 × 500 × 126 % = 7560) and a deduction of 10 %: the sums
        // 290 and 300 (+2 h, +1260), past service 51960 × 11 × 0.4 % = 2286.24 and the
        // deduction 10 % of 51960 + 259.26 + 100 + 2286.24 + 1500 = 56105.50 change; the
        // employee's month, his other lines, meal, holiday pay and 490 do not.
        QVERIFY(run(u"insert into radnici_obustave (klijent, radnik, broj, tip, izraz, period_od, "
                    u"status) values "
                    u"('001','09001','090001','O','10','2024-01-01',true); "
                    u"update karnet_dok_stav set casova=12, iznos=7560 where klijent='001' and "
                    u"godina='2024' "
                    u"and mesec='03' and radnik='09001' and sifra='102'"_qs)
                    .ok());
        QVERIFY(run(u"create temp table drugi as "_qs + marchRows()).ok());
        QVERIFY(run(recalculateMarch()).ok());
        QCOMPARE(changed(u"drugi"_qs, u"verzija"_qs),
                 u"d 09001 408 S, o 09001 090001, s 09001 290 S, s 09001 300 S"_qs);
        QCOMPARE(hours(u"03"_qs, u"09001"_qs).section(u", "_qs, 3, 4),
                 u"290 S 96 516.250000 49560.00, 300 S 104 499.615385 51960.00"_qs);
        QCOMPARE(allowances(u"03"_qs, u"09001"_qs).section(u", "_qs, 2, 2),
                 u"408 S 11.00 2286.24"_qs);
        QCOMPARE(
            m_db.scalar(
                u"select osnovica||' '||iznos from karnet_dok_obustave where klijent='001' and "
                u"godina='2024' and mesec='03' and radnik='09001'"_qs),
            u"56105.50 5610.55"_qs);
        QVERIFY(run(u"create temp table treci as "_qs + marchRows()).ok());
        QVERIFY(run(recalculateMarch()).ok());
        QCOMPARE(changed(u"treci"_qs, u"verzija"_qs), QString());

        // Back to the first inputs: the month is the first calculation again.
        QVERIFY(run(u"delete from radnici_obustave where klijent='001' and broj='090001'; "
                    u"update karnet_dok_stav set casova=10, iznos=6300 where klijent='001' and "
                    u"godina='2024' "
                    u"and mesec='03' and radnik='09001' and sifra='102'"_qs)
                    .ok());
        QVERIFY(run(recalculateMarch()).ok());
        QCOMPARE(changed(u"prvi"_qs, u"red"_qs), QString());
        QVERIFY(run(u"drop table prvi, drugi, treci"_qs).ok());
    }

    // April: the new employee from the 24th (holiday pay for 7 of 30 days, no meal line since
    // his fixed net covers it), and the averages over the months before.
    void partMonthAndAverages()
    {
        QVERIFY(run(u"insert into karnet (klijent, godina, mesec, period_od, period_do) values "
                    u"('001','2023','10','2023-10-01','2023-10-31'); "
                    u"insert into karnet_dok (klijent, godina, mesec, radnik) values ('001','2023','10','09001'); "
                    u"insert into karnet_dok_stav (klijent, godina, mesec, radnik, sifra, tip, casova, cena, iznos) "
                    u"values ('001','2023','10','09001','300','S',160,500,80000), "
                    u"('001','2023','10','09001','290','S',160,500,80000)"_qs)
                    .ok());
        QVERIFY(run(u"select zar_karnet('001', '2024', '04', 500, 300, 12.3456, 100)"_qs).ok());
        QCOMPARE(
            m_db.scalar(
                u"select obracun_od||' '||obracun_dana||' '||obracun_rdana||' '||tobrok||' "
                u"'||regres "
                u"from karnet_dok where klijent='001' and godina='2024' and mesec='04' and radnik='09002'"_qs),
            u"2024-04-24 7 5 61.7280 23.3333"_qs);
        QCOMPARE(allowances(u"04"_qs, u"09002"_qs), u"404 S 1.00 23.33"_qs);
        QCOMPARE(m_db.scalar(
                     u"select sat_prosek_ntd||' '||sat_prosek from karnet_dok where klijent='001' "
                     u"and godina='2024' and mesec='04' and radnik='09001'"_qs),
                 u"497.058824 498.854962"_qs);
        QCOMPARE(
            m_db.scalar(
                u"select coalesce(zar_prosek('001','2024','04','09002','001','$PROSEK')::text, 'null')"_qs),
            u"null"_qs);
        const auto bad = run(u"select zar_prosek('001','2024','04','09001','001','$CENA')"_qs);
        QVERIFY(!bad);
    }

    // The averages' windows: the 3 or 12 months before the month, over the year's turn; the
    // month itself, older months, the hours fund and entered lines stay out.
    void averageWindows()
    {
        QVERIFY(run(u"insert into radnici (klijent, sifra, ime, prezime, pol, status) values "
                    u"('001', '09003', 'Prosek', 'Radnik', 'M', true); "
                    u"insert into karnet (klijent, godina, mesec, period_od, period_do) values "
                    u"('001','2023','03','2023-03-01','2023-03-31'), ('001','2023','04','2023-04-01','2023-04-30'), "
                    u"('001','2023','12','2023-12-01','2023-12-31'), ('001','2024','01','2024-01-01','2024-01-31'); "
                    u"insert into karnet_dok (klijent, godina, mesec, radnik) values ('001','2023','03','09003'), "
                    u"('001','2023','04','09003'), ('001','2023','12','09003'), ('001','2024','01','09003'), "
                    u"('001','2024','04','09003'); "
                    u"insert into karnet_dok_stav (klijent, godina, mesec, radnik, sifra, tip, casova, cena, iznos) values "
                    u"('001','2023','03','09003','300','S',10,1000,10000), ('001','2023','04','09003','300','S',10,200,2000), "
                    u"('001','2023','12','09003','300','S',10,300,3000), ('001','2024','01','09003','300','S',10,400,4000), "
                    u"('001','2024','01','09003','290','S',10,5000,50000), ('001','2024','01','09003','101','C',10,6000,60000), "
                    u"('001','2024','04','09003','300','S',10,9999,99990)"_qs)
                    .ok());
        const struct
        {
            const char *month, *kind, *average;
        } cases[] = {
            {"04", "$PRSNTD", "400.000000"}, // January only
            {"04", "$PROSEK", "300.000000"}, // April 2023 to January
            {"01", "$PRSNTD", "300.000000"}, // October to December 2023
            {"01", "$PROSEK", "500.000000"}, // March to December 2023
        };
        for (const auto &c : cases) {
            QCOMPARE(m_db.scalar(u"select zar_prosek('001','2024','"_qs + QLatin1String(c.month) +
                                 u"','09003','001','"_qs + QLatin1String(c.kind) + u"')::text"_qs),
                     QLatin1String(c.average));
        }
    }

    // Deductions by kind, no expression run as SQL.
    void deductionAmount_data()
    {
        QTest::addColumn<QString>("args");
        QTest::addColumn<QString>("amount");
        QTest::newRow("fixed, instalment of a loan") << "'F', '', 60000, 5000, 1000" << "5000.00";
        QTest::newRow("fixed without instalment") << "'F', '', 1234.5, 0, 1000" << "1234.50";
        QTest::newRow("variable, instalment") << "'V', '', 500, 200, 1000" << "200.00";
        QTest::newRow("variable without instalment") << "'V', '', 500, 0, 1000" << "500.00";
        QTest::newRow("percent with words after") << "'O', '1% neto zarade', 0, 0, 54790.06" << "547.90";
        QTest::newRow("percent of the base") << "'O', '10', 0, 0, 54790.06" << "5479.01";
        QTest::newRow("percent with sign and comma") << "'O', '12,5%', 0, 0, 1000" << "125.00";
        QTest::newRow("statement text refused") << "'O', '1; delete from karnet', 0, 0, 1000"
                                                << "refused";
        QTest::newRow("unknown kind refused") << "'X', '', 1, 0, 1000"
                                              << "refused";
    }
    void deductionAmount()
    {
        QFETCH(QString, args);
        QFETCH(QString, amount);
        const QString sql = u"select zar_obustava_iznos("_qs + args + u", '000001')::text"_qs;
        if (amount == u"refused")
            QVERIFY(!m_db.refused(sql).isEmpty());
        else
            QCOMPARE(m_db.scalar(sql), amount);
    }

    // December 2023 opened for the firm: employee 00005 left the firm (inactive) with his
    // contract of 450 an hour ending on 31 December 2023, so December is his and is paid: the
    // 21 working days (1, 4-8, 11-15, 18-22, 25-29), 168 hours at 450 = 75,600.00 of regular work,
    // under his contract's own shift-work model 002.
    void inactiveEmployeeInHisLastMonth()
    {
        // Inside a transaction rolled back: the average windows' own December rows go first.
        QVERIFY(run(u"begin"_qs).ok());
        QVERIFY(run(u"delete from karnet where klijent='001' and godina='2023' and mesec='12'"_qs)
                    .ok());
        QCOMPARE(
            m_db.scalar(
                u"select mod_karnet from radnici_ugovori where klijent='001' and radnik='00005'"_qs),
            u"002"_qs);
        const auto opened = run(u"select zar_karnet('001', '2023', '12', 650, 350, 400, 0)"_qs);
        QVERIFY2(opened, qPrintable(opened ? QString() : opened.error().detail));
        const QString month = m_db.scalar(
            u"select obracun_od||' '||obracun_do||' '||obracun_rdana||' '||norma_sati||' '||"
            u"sat_cena||' '||ugovor from karnet_dok where klijent='001' and godina='2023' "
            u"and mesec='12' and radnik='00005'"_qs);
        const QString work = m_db.scalar(
            u"select sifra||' '||casova||' '||iznos from karnet_dok_stav where klijent='001' and "
            u"godina='2023' and mesec='12' and radnik='00005' and tip='C'"_qs);
        const QString status = m_db.scalar(
            u"select status::text from radnici where klijent='001' and sifra='00005'"_qs);
        QVERIFY(run(u"rollback"_qs).ok());
        QCOMPARE(status, u"false"_qs);
        QCOMPARE(month.section(u' ', 0, 4), u"2023-12-01 2023-12-31 21 168 450.000000"_qs);
        QCOMPARE(work, u"101 168 75600.00"_qs);
    }

    // A contract whose time-sheet model has no regular work (no "C" kind at $CENA and rate 100)
    // would be paid nothing: opening the month and adding the employee are refused with his code
    // and the model's, and nothing of the month stays. A model with regular work at another rate
    // only (126, overtime) is no better.
    void modelWithoutRegularWork_data()
    {
        QTest::addColumn<QString>("rows");
        QTest::newRow("no hour kinds") << QString();
        QTest::newRow("overtime only")
            << u"insert into klijenti_karnet_stav (klijent, karnet, sifra, naziv, tip, vp, "
               u"stopa, izraz) values ('DEF', '009', '102', 'Prekovremeni rad', 'C', '$VP', "
               u"126, '$CENA')"_qs;
    }
    void modelWithoutRegularWork()
    {
        QFETCH(QString, rows);
        QVERIFY(run(u"begin"_qs).ok());
        QVERIFY(run(u"insert into klijenti_karnet (klijent, karnet, naziv) values ('DEF', '009', "
                    u"'Bez redovnog rada'); "
                    u"insert into radnici (klijent, sifra, ime, prezime, pol, status) values "
                    u"('001', '09009', 'Bez', 'Sablona', 'M', true); "
                    u"insert into radnici_ugovori (klijent, radnik, broj, zas_datum, zas_cas, "
                    u"zas_ang, fix_neto_tip, "
                    u"fix_neto_iznos, fix_neto_vid, mod_karnet) values "
                    u"('001', '09009', 'T09009', '2024-01-01', 40, 100, 'C', 500, 'C', '009')"_qs)
                    .ok());
        if (!rows.isEmpty())
            QVERIFY(run(rows).ok());
        const QString opened =
            m_db.refused(u"select zar_karnet('001', '2024', '08', 500, 300, 10, 0)"_qs);
        const QString months = m_db.scalar(
            u"select count(*) from karnet where klijent='001' and godina='2024' and mesec='08'"_qs);
        // In a month that opened while he had another model, his own line is refused alike.
        QVERIFY(
            run(u"update radnici_ugovori set mod_karnet='001' where klijent='001' and radnik='09009'"_qs)
                .ok());
        QVERIFY(run(u"select zar_karnet('001', '2024', '08', 500, 300, 10, 0)"_qs).ok());
        QVERIFY(
            run(u"update radnici_ugovori set mod_karnet='009' where klijent='001' and radnik='09009'"_qs)
                .ok());
        const QString added =
            m_db.refused(u"select zar_karnet_pojed('001', '2024', '08', '09009')"_qs);
        QVERIFY(run(u"rollback"_qs).ok());
        const QString message =
            u"Radnik [09009]: šablon karneta [009] (ugovor [T09009]) nema vrstu časova "
            u"redovnog rada ($CENA, stopa 100), pa obračun za 2024/08 ne bi platio ništa."_qs;
        QVERIFY2(opened.contains(message), qPrintable(opened));
        QCOMPARE(months, u"0"_qs);
        QVERIFY2(added.contains(message), qPrintable(added));
    }

    // A contract a month was computed under keeps its employee and number (the month finds it
    // by them); a contract no month names may change both.
    void contractKeysKeptWhileMonthsNameIt()
    {
        QVERIFY(run(u"begin"_qs).ok());
        QVERIFY(
            run(u"insert into radnici (klijent, sifra, ime, prezime, pol, status) values "
                u"('001', '09021', 'Ugovor', 'Obracunat', 'M', true), ('001', '09022', 'Drugi', "
                u"'Radnik', 'Z', true); "
                u"insert into radnici_ugovori (klijent, radnik, broj, zas_datum, ras_datum, "
                u"zas_cas, zas_ang, "
                u"fix_neto_tip, fix_neto_iznos, fix_neto_vid, mod_karnet) values "
                u"('001', '09021', 'T09021', '2024-01-01', '2024-12-31', 40, 100, 'C', 500, 'C', "
                u"'001'), "
                u"('001', '09021', 'T09121', '2025-01-01', null, 40, 100, 'C', 500, 'C', '001')"_qs)
                .ok());
        QVERIFY(run(u"select zar_karnet('001', '2024', '09', 500, 300, 10, 0)"_qs).ok());
        QStringList refusals;
        for (const QString &change : {u"radnik='09022'"_qs, u"broj='T09321'"_qs})
            refusals << m_db.refused(u"update radnici_ugovori set "_qs + change +
                                     u" where klijent='001' and broj='T09021'"_qs);
        const bool laterMoves =
            run(u"update radnici_ugovori set radnik='09022', broj='T09321' where klijent='001' and broj='T09121'"_qs)
                .ok();
        QVERIFY(run(u"rollback"_qs).ok());
        for (const QString &refused : refusals)
            QVERIFY2(
                refused.contains(
                    u"Ugovoru [T09021] radnika [09021] se ne mogu menjati firma, radnik ni broj: "
                    u"po njemu je obračunata zarada za 2024/09."_qs),
                qPrintable(refused));
        QVERIFY(laterMoves);
    }

    // June 2024 (20 working days, none a holiday) under two contracts: one to Friday 14 June
    // at 400 an hour and the next from Monday 17 June at 600; then under one contract of 400
    // with an annex of 600 from 17 June. Both pay all 20 days: 80 hours at 400 = 32,000.00 and
    // 80 at 600 = 48,000.00, together 160 hours and 80,000.00 (500.000000 an hour); meal 20
    // days at 10 = 200.0000. The month names the later contract; neither contract can go.
    void twoContractsInAMonth()
    {
        QVERIFY(run(u"insert into radnici (klijent, sifra, ime, prezime, pol, status) values "
                    u"('001', '09011', 'Dva', 'Ugovora', 'M', true), ('001', '09012', 'Sa', 'Aneksom', 'Z', true); "
                    u"insert into radnici_ugovori (klijent, radnik, broj, zas_datum, ras_datum, zas_cas, zas_ang, "
                    u"fix_neto_tip, fix_neto_iznos, fix_neto_vid, mod_karnet) values "
                    u"('001', '09011', 'T09011', '2024-01-01', '2024-06-14', 40, 100, 'C', 400, 'C', '001'), "
                    u"('001', '09011', 'T09111', '2024-06-17', null, 40, 100, 'C', 600, 'C', '001'), "
                    u"('001', '09012', 'T09012', '2024-01-01', null, 40, 100, 'C', 400, 'C', '001'), "
                    u"('001', '09012', 'T09112', '2024-06-17', null, 40, 100, 'C', 600, 'C', '001'), "
                    u"('001', '09012', 'T09212', '2024-09-01', null, 40, 100, 'C', 700, 'C', '001')"_qs)
                    .ok());
        QVERIFY(run(u"select zar_karnet('001', '2024', '06', 500, 300, 10, 0)"_qs).ok());
        // Calendar days: 14 + 14 with the two days between the contracts left out; 16 + 14 with
        // the annex, the first contract running to the day before it.
        for (const auto &[employee, days] : {std::pair{"09011", "28"}, std::pair{"09012", "30"}}) {
            const QString where = u" where klijent='001' and godina='2024' and mesec='06' and radnik='"_qs
                                  + QLatin1String(employee) + u'\'';
            QCOMPARE(m_db.scalar(
                         u"select obracun_od||' '||obracun_do||' '||obracun_dana||' "
                         u"'||obracun_rdana||' '||"
                         u"norma_sati||' '||sat_cena||' '||tobrok||' '||ugovor from karnet_dok"_qs +
                         where),
                     u"2024-06-01 2024-06-30 "_qs + QLatin1String(days) +
                         u" 20 160 500.000000 200.0000 T091"_qs + QLatin1String(employee).mid(3));
            QCOMPARE(
                m_db.scalar(u"select string_agg(sifra||' '||tip||' '||casova||' '||cena||' "
                            u"'||iznos, ', ' order by "
                            u"sifra, tip) from karnet_dok_stav"_qs +
                            where),
                u"101 C 160 500.000000 80000.00, 290 S 160 500.000000 80000.00, 300 S 160 500.000000 80000.00"_qs);
        }
        // The contracts the month was computed under stay, named or not; a later one goes.
        for (const char *contract : {"T09011", "T09111", "T09012", "T09112"}) {
            const auto refused = run(u"delete from radnici_ugovori where klijent='001' and broj='"_qs
                                     + QLatin1String(contract) + u'\'');
            QVERIFY(!refused);
            QVERIFY2(refused.error().detail.contains(u"Ugovor ["_qs + QLatin1String(contract)
                                                     + u"] se ne može obrisati: postoje obračuni zarada."_qs),
                     qPrintable(refused.error().detail));
        }
        QVERIFY(run(u"delete from radnici_ugovori where klijent='001' and broj='T09212'"_qs).ok());
    }

    // The year names a schema only as four digits; a month with a payout document stays, with
    // everything of it; without one the header takes its employees along.
    void monthDelete()
    {
        const auto badYear = run(u"select zar_isplate('001', '20x4; drop table karnet', '03')"_qs);
        QVERIFY(!badYear);
        QVERIFY(run(u"insert into posl2024.dokument (kid, objekat, vd, broj, dokid, datum, "
                    u"dataniz) values "
                    u"('001', '000', '800', '', '', '2024-04-05', '{2024,3}')"_qs)
                    .ok());
        const QString lines = u"select count(*) from karnet_dok_stav where klijent='001' and godina='2024' and mesec='03'"_qs;
        const QString before = m_db.scalar(lines);
        const auto refused = run(u"delete from karnet_dok_stav where klijent='001' and godina='2024' and mesec='03';\r\n"
                                 u"delete from karnet where klijent='001' and godina='2024' and mesec='03';"_qs);
        QVERIFY(!refused);
        QVERIFY2(refused.error().detail.contains(u"isplate"_qs), qPrintable(refused.error().detail));
        QCOMPARE(m_db.scalar(lines), before);
        QVERIFY(run(u"delete from karnet where klijent='001' and godina='2024' and mesec='04'"_qs).ok());
        QCOMPARE(
            m_db.scalar(
                u"select count(*) from karnet_dok_dodatak where klijent='001' and godina='2024' and mesec='04'"_qs),
            u"0"_qs);
    }

    void monthArguments_data()
    {
        QTest::addColumn<QString>("args");
        QTest::newRow("year of three digits") << "'001', '202', '05', 1, 1, 1, 1";
        QTest::newRow("month 13") << "'001', '2024', '13', 1, 1, 1, 1";
        QTest::newRow("no month") << "'001', '2024', '', 1, 1, 1, 1";
        QTest::newRow("employee without a month") << "";
    }
    void monthArguments()
    {
        QFETCH(QString, args);
        const auto r = args.isEmpty() ? run(u"select zar_karnet_pojed('001', '2024', '07', '09001')"_qs)
                                      : run(u"select zar_karnet("_qs + args + u')');
        QVERIFY(!r);
        QCOMPARE(
            m_db.scalar(
                u"select count(*) from karnet where godina in ('202', '2024') and mesec in ('05', '07', '13', '')"_qs),
            u"0"_qs);
    }

    void attacks()
    {
        using A = ServerAttack;
        const int outsiders = A::NoLogin | A::Komerc;
        QVERIFY(run(u"select zar_karnet('002', '2024', '03', 500, 300, 10, 100)"_qs).ok());
        const QString months = test::rowsDigest(u"root.karnet"_qs);
        const QString templates = test::rowsDigest(u"root.klijenti_karnet_stav"_qs);
        const QList<ServerAttack> rows = {
            {"another firm's months", outsiders, A::Read,
             "select count(*) from karnet where klijent='002'", "", "", ""},
            {"another firm's month deleted", outsiders, A::Write,
             "delete from karnet where klijent='002'", months, "",
             "select count(*) = 0 from karnet where klijent='002'"},
            {"another firm's employee recalculated", outsiders, A::Write,
             "select zar_karnet_pojed('002', '2024', '03', '00001')", months, "-", ""},
            {"another firm's month opened", outsiders, A::Write,
             "select zar_karnet('002', '2024', '05', 1, 1, 1, 1)", months, "",
             "select count(*) = 1 from karnet where klijent='002' and mesec='05'"},
            // March has a payout (monthDelete), of a kind the limited group may not see.
            {"a month with a payout deleted by a user who does not see payouts", A::Komerc, A::Write,
             "delete from karnet where klijent='001' and godina='2024' and mesec='03'", months, "-", ""},
            {"the models changed outside an administrator's session", A::Everyone, A::Write,
             "update klijenti_karnet_stav set stopa=1000 where sifra='101'", templates, "",
             "select bool_and(stopa=1000) from klijenti_karnet_stav where sifra='101'"},
        };
        const QStringList faults = test::runServerAttacks(m_db, rows);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    }
};

QTEST_GUILESS_MAIN(tst_ZaradeServer)
#include "tst_zaradeserver.moc"
