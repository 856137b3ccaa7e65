#include "platform/picture.h"

#include <QTest>

using namespace zpv;

class tst_Picture : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void placeholder() {}
};

QTEST_GUILESS_MAIN(tst_Picture)
#include "tst_picture.moc"
