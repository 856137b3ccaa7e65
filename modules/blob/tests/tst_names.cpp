// The texts the attachment window derives from names, paths and kinds.
#include "modules/blob/blobnames.h"

#include <QTest>

using namespace zpv::blob;

class TstBlobNames : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanName_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        QTest::newRow("plain") << "  Racun  " << "Racun";
        QTest::newRow("inner blanks") << "Ugovor   o  zakupu" << "Ugovor o zakupu";
        QTest::newRow("serbian letters kept") << "Čačak Šid Žabalj Đurđevo Ćuprija"
                                              << "Čačak Šid Žabalj Đurđevo Ćuprija";
        QTest::newRow("dots and slashes dropped") << "../../etc/passwd" << "etcpasswd";
        QTest::newRow("marks dropped") << "A|B¬C§D┼E.F" << "ABCDEF";
        QTest::newRow("underscore and hyphen") << "foto_2024-01" << "foto_2024-01";
        QTest::newRow("blanks only") << "                    " << "";
        QTest::newRow("nothing allowed") << "!?*./\\" << "";
        QTest::newRow("blank left by a dropped mark") << "x . y" << "x  y";
    }
    void cleanName()
    {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        QCOMPARE(zpv::blob::cleanName(typed), stored);
    }

    void kinds_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("ext");
        QTest::addColumn<bool>("viewable");
        QTest::newRow("pdf") << "/home/a/racun.pdf" << "PDF" << true;
        QTest::newRow("jpeg") << "/home/a/slika.jpeg" << "PEG" << false;
        QTest::newRow("two letters") << "/home/a/x.ps" << ".PS" << false;
        QTest::newRow("upper") << "/home/a/X.PNG" << "PNG" << true;
        QTest::newRow("htm") << "/a/b.htm" << "HTM" << true;
        QTest::newRow("html") << "/a/b.html" << "TML" << false;
    }
    void kinds()
    {
        QFETCH(QString, path);
        QFETCH(QString, ext);
        QFETCH(bool, viewable);
        QCOMPARE(extOf(path), ext);
        QCOMPARE(isViewable(ext), viewable);
        QCOMPARE(isViewable(ext + "  "), viewable);
    }

    void fileNames_data()
    {
        QTest::addColumn<QString>("naziv");
        QTest::addColumn<QString>("ext");
        QTest::addColumn<QString>("file");
        QTest::newRow("plain") << "Racun   " << "PDF" << "Racun.pdf";
        QTest::newRow("serbian") << "Šifarnik" << "TXT" << "Šifarnik.txt";
        QTest::newRow("path in name") << "../../x" << "TXT" << "_._.._x.txt";
        QTest::newRow("slash in kind") << "a" << "/AB" << "a._ab";
        QTest::newRow("hidden") << ".profil" << "TXT" << "_profil.txt";
    }
    void fileNames()
    {
        QFETCH(QString, naziv);
        QFETCH(QString, ext);
        QFETCH(QString, file);
        QCOMPARE(outputFileName(naziv, ext), file);
        QVERIFY(!outputFileName(naziv, ext).contains(u'/'));
    }

    void viewedAndFrame()
    {
        QCOMPARE(viewedFileName(7, "PDF"), QString("FajlId_7.pdf"));
        QCOMPARE(viewedFileName(12, "PNG "), QString("FajlId_12.png"));
        QCOMPARE(defaultFrameTemplate(),
                 QString("<html><body><iframe src=\"@OBJEKAT\" frameborder=\"0\" scrolling=\"auto\" "
                         "style=\"overflow: hidden\" height=\"100%\" width=\"100%\"></iframe></body></html>"));
        QCOMPARE(framePage(defaultFrameTemplate(), "FajlId_7.pdf"),
                 QString(defaultFrameTemplate()).replace("@OBJEKAT", "FajlId_7.pdf"));
        // A name can never close the attribute.
        QVERIFY(!framePage("<a href=\"@OBJEKAT\">", "x\" onload=\"y").contains("\" onload"));
        QCOMPARE(framePage("", "x"), QString());
    }

    void bmpSuffix_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("saved");
        QTest::newRow("none") << "/tmp/slika" << "/tmp/slika.bmp";
        QTest::newRow("lower") << "/tmp/a.bmp" << "/tmp/a.bmp";
        QTest::newRow("upper") << "/tmp/a.BMP" << "/tmp/a.BMP";
        QTest::newRow("mixed") << "/tmp/a.bMp" << "/tmp/a.bMp";
        QTest::newRow("jpg") << "/tmp/a.jpg" << "/tmp/a.jpg.bmp";
    }
    void bmpSuffix()
    {
        QFETCH(QString, name);
        QFETCH(QString, saved);
        QCOMPARE(withBmpSuffix(name), saved);
    }
};

QTEST_GUILESS_MAIN(TstBlobNames)
#include "tst_names.moc"
