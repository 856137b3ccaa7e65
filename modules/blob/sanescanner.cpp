#include "sanescanner.h"

#include "platform/nativelibrary.h"

#include <sane/sane.h>

#include <QCoreApplication>
#include <QProcess>

#include <map>

#include <cstring>

namespace zpv::blob {

namespace {

QString g_libraryForTest;

} // namespace

struct SaneSession::Api
{
    decltype(&sane_init) init;
    decltype(&sane_exit) exit;
    decltype(&sane_get_devices) getDevices;
    decltype(&sane_open) open;
    decltype(&sane_close) close;
    decltype(&sane_get_option_descriptor) option;
    decltype(&sane_control_option) control;
    decltype(&sane_start) start;
    decltype(&sane_get_parameters) parameters;
    decltype(&sane_read) read;
    decltype(&sane_cancel) cancel;
};

namespace {

// The function table of one library file, made once; nullptr when a function is missing.
const SaneSession::Api *loadApi(const QString &file, SaneSession::Api &api)
{
    const Result<NativeLibrary> lib = NativeLibrary::open(file);
    if (!lib)
        return nullptr;
    bool complete = true;
    const auto take = [&](auto &fn, const char *name) {
        fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(lib->symbol(name));
        complete = complete && fn;
    };
    take(api.init, "sane_init");
    take(api.exit, "sane_exit");
    take(api.getDevices, "sane_get_devices");
    take(api.open, "sane_open");
    take(api.close, "sane_close");
    take(api.option, "sane_get_option_descriptor");
    take(api.control, "sane_control_option");
    take(api.start, "sane_start");
    take(api.parameters, "sane_get_parameters");
    take(api.read, "sane_read");
    take(api.cancel, "sane_cancel");
    return complete ? &api : nullptr;
}

// Sets a string or integer option by name when the device has it and lets it be set.
bool setOption(const SaneSession::Api *api, SANE_Handle h, const char *name, const QByteArray &text,
               int number = 0)
{
    for (SANE_Int i = 1;; ++i) {
        const SANE_Option_Descriptor *d = api->option(h, i);
        if (!d)
            return false;
        if (!d->name || std::strcmp(d->name, name) != 0 || !SANE_OPTION_IS_SETTABLE(d->cap))
            continue;
        SANE_Int info = 0;
        if (d->type == SANE_TYPE_STRING) {
            QByteArray value = text;
            value.resize(std::max<qsizetype>(d->size, text.size() + 1), '\0');
            return api->control(h, i, SANE_ACTION_SET_VALUE, value.data(), &info) == SANE_STATUS_GOOD;
        }
        if (d->type == SANE_TYPE_INT) {
            SANE_Int v = number;
            return api->control(h, i, SANE_ACTION_SET_VALUE, &v, &info) == SANE_STATUS_GOOD;
        }
        return false;
    }
}

// The string choices of an option, empty when it has none.
QList<QByteArray> choices(const SaneSession::Api *api, SANE_Handle h, const char *name)
{
    QList<QByteArray> list;
    for (SANE_Int i = 1;; ++i) {
        const SANE_Option_Descriptor *d = api->option(h, i);
        if (!d)
            return list;
        if (d->name && std::strcmp(d->name, name) == 0
            && d->constraint_type == SANE_CONSTRAINT_STRING_LIST) {
            for (const SANE_String_Const *s = d->constraint.string_list; *s; ++s)
                list << QByteArray(*s);
            return list;
        }
    }
}

void applyMode(const SaneSession::Api *api, SANE_Handle h, int mask)
{
    const QList<QByteArray> modes = choices(api, h, "mode");
    if (mask == 1 && modes.contains("Lineart")) {
        setOption(api, h, "mode", "Lineart");
        return;
    }
    setOption(api, h, "mode", mask == 1 || mask == 2 ? "Gray" : "Color");
    setOption(api, h, "depth", {}, mask == 1 ? 1 : 8);
}

// One band's sample at pixel x of a line: 1, 8 or 16 bits, scaled to 0..255.
int sample(const uchar *line, int x, int depth)
{
    if (depth == 1) {
        const bool set = line[x / 8] & (0x80 >> (x % 8));
        return set ? 0 : 255; // a set bit is black
    }
    if (depth == 16)
        return reinterpret_cast<const quint16 *>(line)[x] >> 8;
    return line[x];
}

// Reads frames until the last one; three-pass scanners send one frame per colour.
ScanOutcome readPicture(const SaneSession::Api *api, SANE_Handle h, QImage &picture, QString *detail)
{
    QImage image;
    for (;;) {
        SANE_Status st = api->start(h);
        SANE_Parameters p{};
        if (st == SANE_STATUS_GOOD)
            st = api->parameters(h, &p);
        if (st != SANE_STATUS_GOOD) {
            if (detail)
                *detail = QString::number(int(st));
            return st == SANE_STATUS_CANCELLED ? ScanOutcome::Cancelled : ScanOutcome::Failed;
        }
        QByteArray data;
        QByteArray chunk(qsizetype(64) * 1024, '\0');
        for (;;) {
            SANE_Int n = 0;
            st = api->read(h, reinterpret_cast<SANE_Byte *>(chunk.data()), SANE_Int(chunk.size()), &n);
            if (st != SANE_STATUS_GOOD)
                break;
            data.append(chunk.constData(), n);
        }
        if (st != SANE_STATUS_EOF) {
            if (detail)
                *detail = QString::number(int(st));
            return st == SANE_STATUS_CANCELLED ? ScanOutcome::Cancelled : ScanOutcome::Failed;
        }
        const int bpl = p.bytes_per_line;
        const int lines = bpl > 0 ? int(data.size() / bpl) : 0;
        const int width = p.pixels_per_line;
        if (lines <= 0 || width <= 0)
            return ScanOutcome::Failed;
        if (image.isNull()) {
            image = QImage(width, lines, QImage::Format_RGB32);
            image.fill(Qt::black);
        }
        const int h2 = std::min(lines, image.height());
        for (int y = 0; y < h2; ++y) {
            const auto *line =
                reinterpret_cast<const uchar *>(data.constData()) + qsizetype(y) * bpl;
            auto *out = reinterpret_cast<QRgb *>(image.scanLine(y));
            for (int x = 0; x < std::min(width, image.width()); ++x) {
                switch (p.format) {
                case SANE_FRAME_RGB: {
                    const int r = sample(line, x * 3, p.depth);
                    const int g = sample(line, x * 3 + 1, p.depth);
                    const int b = sample(line, x * 3 + 2, p.depth);
                    out[x] = qRgb(r, g, b);
                    break;
                }
                case SANE_FRAME_RED:
                    out[x] = qRgb(sample(line, x, p.depth), qGreen(out[x]), qBlue(out[x]));
                    break;
                case SANE_FRAME_GREEN:
                    out[x] = qRgb(qRed(out[x]), sample(line, x, p.depth), qBlue(out[x]));
                    break;
                case SANE_FRAME_BLUE:
                    out[x] = qRgb(qRed(out[x]), qGreen(out[x]), sample(line, x, p.depth));
                    break;
                default: {
                    const int v = sample(line, x, p.depth);
                    out[x] = qRgb(v, v, v);
                }
                }
            }
        }
        if (p.last_frame)
            break;
    }
    picture = image;
    return ScanOutcome::Picture;
}

} // namespace

void SaneSession::setLibraryForTest(const QString &file)
{
    g_libraryForTest = file;
}

SaneSession::SaneSession()
{
    static std::map<QString, Api> tables; // libraries stay loaded, and so do their tables
    const QString file = g_libraryForTest.isEmpty() ? systemLibraryFile(QStringLiteral("libsane"), 1)
                                                    : g_libraryForTest;
    const auto known = tables.find(file);
    const Api *api = known != tables.end() ? &known->second : loadApi(file, tables[file]);
    if (!api) {
        tables.erase(file);
        return;
    }
    SANE_Int version = 0;
    if (api->init(&version, nullptr) == SANE_STATUS_GOOD)
        m_api = api;
}

SaneSession::~SaneSession()
{
    if (m_api)
        m_api->exit();
}

QList<ScanDevice> SaneSession::devices() const
{
    QList<ScanDevice> found;
    const SANE_Device **list = nullptr;
    if (!m_api || m_api->getDevices(&list, SANE_FALSE) != SANE_STATUS_GOOD || !list)
        return found;
    for (; *list; ++list) {
        const SANE_Device *d = *list;
        const QString label = QStringLiteral("%1 %2").arg(QString::fromUtf8(d->vendor),
                                                          QString::fromUtf8(d->model)).trimmed();
        found.append({QString::fromUtf8(d->name), label.isEmpty() ? QString::fromUtf8(d->name) : label});
    }
    return found;
}

void SaneSession::scanHere(const QString &device, int mask, const Report &report)
{
    SANE_Handle h = nullptr;
    if (!m_api || m_api->open(device.toUtf8().constData(), &h) != SANE_STATUS_GOOD || !h) {
        report(ScanOutcome::Failed, {}, QStringLiteral("open"));
        return;
    }
    applyMode(m_api, h, mask);
    QImage picture;
    QString detail;
    const ScanOutcome outcome = readPicture(m_api, h, picture, &detail);
    report(outcome, picture, detail);
    m_api->cancel(h);
    m_api->close(h);
}

namespace {

// The helper's answer: one line, "picture WIDTH HEIGHT" and the picture's RGB32 lines after it,
// or "cancelled DETAIL" or "failed DETAIL". True once the whole answer is in `got`.
bool readAnswer(const QByteArray &got, ScanOutcome &outcome, QImage &picture, QString &detail)
{
    const qsizetype end = got.indexOf('\n');
    if (end < 0)
        return false;
    const QList<QByteArray> words = got.left(end).split(' ');
    const QByteArray kind = words.value(0);
    if (kind != "picture") {
        outcome = kind == "cancelled" ? ScanOutcome::Cancelled : ScanOutcome::Failed;
        detail = QString::fromUtf8(words.value(1));
        return true;
    }
    const int width = words.value(1).toInt(), height = words.value(2).toInt();
    const qsizetype size = qsizetype(width) * height * 4;
    if (width <= 0 || height <= 0 || size > (qsizetype(1) << 30)) {
        outcome = ScanOutcome::Failed;
        detail = QStringLiteral("answer");
        return true;
    }
    if (got.size() - end - 1 < size)
        return false;
    QImage image(width, height, QImage::Format_RGB32);
    std::memcpy(image.bits(), got.constData() + end + 1, size_t(size));
    picture = image;
    outcome = ScanOutcome::Picture;
    return true;
}

} // namespace

ScanOutcome SaneSession::acquire(const QString &device, int mask, QImage &picture, QString *detail)
{
    if (!m_api)
        return ScanOutcome::Failed;
    QProcess helper;
    helper.setProgram(QCoreApplication::applicationDirPath() + QStringLiteral("/zpvskener"));
    QStringList arguments{device, QString::number(mask)};
    if (!g_libraryForTest.isEmpty())
        arguments << g_libraryForTest;
    helper.setArguments(arguments);
    helper.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    helper.start(QIODevice::ReadOnly);
    if (!helper.waitForStarted()) {
        qWarning("zpvskener: %s", qPrintable(helper.errorString()));
        return ScanOutcome::Failed;
    }
    ScanOutcome outcome = ScanOutcome::Failed;
    QString said = QStringLiteral("helper");
    bool answered = false;
    QByteArray got;
    // A scanner may take its time: the answer is waited for as long as the helper runs.
    while (!answered) {
        const bool more = helper.waitForReadyRead(-1);
        got += helper.readAllStandardOutput();
        answered = readAnswer(got, outcome, picture, said);
        if (!more)
            break;
    }
    // The helper ends the scan in the library after its answer; one still in there is ended.
    if (helper.state() != QProcess::NotRunning && !helper.waitForFinished(3000)) {
        helper.kill();
        helper.waitForFinished();
    } else if (helper.exitStatus() != QProcess::NormalExit || helper.exitCode() != 0) {
        qWarning("zpvskener ended with %d", helper.exitCode());
    }
    if (detail)
        *detail = said;
    return answered ? outcome : ScanOutcome::Failed;
}

} // namespace zpv::blob
