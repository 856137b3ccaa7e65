// zpvskener DEVICE MASK [LIBRARY]: one scan through SANE, in a process of its own. The answer
// goes to standard output (see SaneSession::acquire); the program ends this process once it has
// the answer, whatever the library does after it.

#include "sanescanner.h"

#include <QFile>

#include <cstdio>

using namespace zpv::blob;

int main(int argc, char **argv)
{
    if (argc < 3)
        return 2;
    if (argc > 3)
        SaneSession::setLibraryForTest(QString::fromLocal8Bit(argv[3]));
    QFile out;
    if (!out.open(stdout, QIODevice::WriteOnly))
        return 2;
    const auto answer = [&out](ScanOutcome outcome, const QImage &picture, const QString &detail) {
        if (outcome == ScanOutcome::Picture && !picture.isNull()) {
            const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
            out.write("picture " + QByteArray::number(rgb.width()) + ' ' +
                      QByteArray::number(rgb.height()) + '\n');
            for (int y = 0; y < rgb.height(); ++y)
                out.write(reinterpret_cast<const char *>(rgb.constScanLine(y)),
                          qsizetype(rgb.width()) * 4);
        } else {
            out.write(outcome == ScanOutcome::Cancelled ? "cancelled " : "failed ");
            out.write(detail.toUtf8() + '\n');
        }
        out.flush();
    };
    SaneSession sane;
    if (!sane.isOpen()) {
        answer(ScanOutcome::Failed, {}, QStringLiteral("library"));
        return 1;
    }
    sane.scanHere(QString::fromLocal8Bit(argv[1]), QByteArray(argv[2]).toInt(), answer);
    return 0;
}
