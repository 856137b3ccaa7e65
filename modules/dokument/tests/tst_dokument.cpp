#include <QTest>
class tst_Dokument : public QObject { Q_OBJECT private Q_SLOTS: void placeholder() {} };
QTEST_MAIN(tst_Dokument)
#include "tst_dokument.moc"
