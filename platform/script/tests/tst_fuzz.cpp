// A seeded mutation loop over the script texts the project keeps (the literals of the script
// tests, the demo rows) and random texts: each is compiled and, when it compiles, run with the
// handler answering Default or Break. Nothing may crash, hang or leave a break request behind.
// ZPV_FUZZ_SECONDS sets the running time (3 s, 20 s in a sanitizer build), ZPV_FUZZ_SEED the
// seed; a failing text is printed before the program dies.
#include "platform/functionregistry.h"
#include "platform/script/script.h"
#include "platform/script/variables.h"

#include "scripttestutil.h"

#include <QDir>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <mutex>
#include <thread>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
#define ZPV_FUZZ_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZPV_FUZZ_SANITIZED 1
#endif
#endif
#ifdef ZPV_FUZZ_SANITIZED
#include <sanitizer/common_interface_defs.h>
#endif

using namespace zpv;
using namespace scripttest;

namespace {

// The text being run, for the report of a crash (written from a signal handler).
char g_current[1 << 16];

void printCurrent()
{
    static const char head[] = "\n*** fuzz text: ";
    [[maybe_unused]] auto a = write(2, head, sizeof head - 1);
    [[maybe_unused]] auto b = write(2, g_current, strnlen(g_current, sizeof g_current));
    [[maybe_unused]] auto c = write(2, "\n", 1);
}

void onFatalSignal(int sig)
{
    printCurrent();
    std::signal(sig, SIG_DFL);
    std::raise(sig);
}

void setCurrent(const QString &text)
{
    const QByteArray utf8 = text.left(4000).toUtf8();
    const qsizetype n = std::min<qsizetype>(utf8.size(), sizeof g_current - 1);
    std::memcpy(g_current, utf8.constData(), size_t(n));
    g_current[n] = 0;
}

// Pieces the mutations insert: operators, the library's functions, extreme numbers, nesting.
const char *const kPieces[] = {
    "+", "-", "*", "/", "%", "^", "**", "$", "=", "==", "!=", "<", "<=", ">", ">=", ":=", "+=",
    "-=", "++", "--", "!", ".NOT.", ".AND.", ".OR.", ".T.", ".F.", "NIL", "(", ")", "{", "}",
    "[", "]", ",", ":", "|", "{||", "{|x|", "{|a,b|", "x", "a", "b", "1", "0", "-1", "0.5",
    "10^300", "-(10^300)", "10^19", "1e308", "(-1)^0.5", "\"\"", "\"XYZ\"", "\"99991231\"",
    "Date()", "SToD(\"99991231\")", "CToD(\"31.12.2024\")", "Eval(", "AEval(", "AScan(",
    "AAdd(", "ASize(", "Len(", "Str(", "StrZero(", "Round(", "Replicate(", "Space(", "SubStr(",
    "Left(", "Right(", "PadL(", "PadR(", "PadC(", "StrTran(", "Transform(", "Val(", "Chr(",
    "Asc(", "At(", "Upper(", "AllTrim(", "DToS(", "DToC(", "Year(", "Max(", "Min(", "Int(",
    "Abs(", "ValType(", "Empty(", "IIF(", "BLOKCOMPILE(", "DllCall(", "x:Name", "x[1]",
    "Eval(x,x)", "{|f| AEval({f,f},{|g| Eval(g,g)})}",
};

// Texts every run starts from, whatever the source tree holds.
const char *const kSeeds[] = {
    "{|a,b,c| iif(a > b .AND. c $ \"XYZ\", (a - b) * 2, Len(c) + b)}",
    "{|nValue, bDlg| nValue > 0 .AND. nValue <= 5000 .AND. IIF(nValue > 100, nValue * 2, nValue) < 9000}",
    "x := {}, AAdd(x, x), Len(x)",
    "Eval({|a| a := {|| a}, 1})",
    "b := {|n| IIF(n > 0, 1 + Eval(b, n - 1), 0)}, Eval(b, 10)",
    "Str(123.456, 10, 2) + StrZero(5, 3) + DToS(Date() + 30)",
    "AEval({1, 2, 3}, {|x, i| y := x * i}), AScan({1, 2, 3}, {|x| x > 1})",
    "Transform(1234.5, \"@E 999,999.99\") + PadL(\"a\", 5, \"*\")",
};

// String literals of the project's script tests and single-quoted texts of the demo rows.
QStringList storedTexts()
{
    QStringList out;
    const QDir tests(QStringLiteral(ZPV_TEST_SOURCE_DIR));
    static const QRegularExpression literal(QStringLiteral(R"re("((?:[^"\\\n]|\\.)*)")re"));
    for (const QString &name : tests.entryList({QStringLiteral("*.cpp")}, QDir::Files)) {
        QFile f(tests.filePath(name));
        if (!f.open(QIODevice::ReadOnly))
            continue;
        const QString source = QString::fromUtf8(f.readAll());
        for (auto it = literal.globalMatch(source); it.hasNext();) {
            QString t = it.next().captured(1);
            t.replace(QStringLiteral("\\\""), QStringLiteral("\"")).replace(QStringLiteral("\\\\"), QStringLiteral("\\"));
            if (t.size() >= 3 && t.size() < 2000)
                out << t;
        }
    }
    const QDir demo(tests.filePath(QStringLiteral("../../../db/demo")));
    static const QRegularExpression quoted(QStringLiteral(R"re('((?:[^']|'')*[(|{](?:[^']|'')*)')re"));
    for (const QString &name : demo.entryList({QStringLiteral("*.sql")}, QDir::Files)) {
        QFile f(demo.filePath(name));
        if (!f.open(QIODevice::ReadOnly))
            continue;
        const QString sql = QString::fromUtf8(f.readAll());
        for (auto it = quoted.globalMatch(sql); it.hasNext();)
            out << it.next().captured(1).replace(QStringLiteral("''"), QStringLiteral("'"));
    }
    for (const char *s : kSeeds)
        out << QString::fromUtf8(s);
    out.removeDuplicates();
    return out;
}

class Mutator
{
public:
    Mutator(quint32 seed, QStringList corpus) : m_rng(seed), m_corpus(std::move(corpus)) {}

    QString next()
    {
        if (m_rng.bounded(20) == 0)
            return randomText();
        QString t = m_corpus[int(m_rng.bounded(quint32(m_corpus.size())))];
        const int steps = 1 + int(m_rng.bounded(4));
        for (int i = 0; i < steps; ++i)
            mutate(t);
        return t.left(200000);
    }

private:
    QString piece() { return QString::fromUtf8(kPieces[m_rng.bounded(quint32(std::size(kPieces)))]); }
    int at(const QString &t) { return int(m_rng.bounded(quint32(t.size() + 1))); }

    QString randomText()
    {
        QString t;
        const int n = 1 + int(m_rng.bounded(30));
        for (int i = 0; i < n; ++i)
            t += piece() + (m_rng.bounded(2) ? QStringLiteral(" ") : QString());
        return t;
    }

    void mutate(QString &t)
    {
        switch (m_rng.bounded(8)) {
        case 0: t.insert(at(t), piece()); break;
        case 1: { // delete a range
            const int from = at(t);
            t.remove(from, int(m_rng.bounded(8)));
            break;
        }
        case 2: { // repeat a range many times: depth and length
            const int from = at(t);
            const QString slice = t.mid(from, 1 + int(m_rng.bounded(6)));
            const int times = int(m_rng.bounded(2) ? m_rng.bounded(50) : m_rng.bounded(3000));
            t.insert(from, slice.repeated(times));
            break;
        }
        case 3: { // splice another text in
            const QString other = m_corpus[int(m_rng.bounded(quint32(m_corpus.size())))];
            t.insert(at(t), other.mid(at(other)));
            break;
        }
        case 4:
            if (!t.isEmpty())
                t[at(t) % t.size()] = QChar(char16_t(32 + m_rng.bounded(95)));
            break;
        case 5: { // wrap the whole text
            static const char *const wraps[][2] = {{"Eval({|x| ", "}, 1)"}, {"(", ")"},
                                                   {"{|x| ", "}"}, {"!(", ")"},
                                                   {"AEval({1,2}, {|x| ", "})"}};
            const auto &w = wraps[m_rng.bounded(quint32(std::size(wraps)))];
            t = QString::fromUtf8(w[0]) + t + QString::fromUtf8(w[1]);
            break;
        }
        case 6: { // a number made extreme
            static const QRegularExpression number(QStringLiteral("\\d+(\\.\\d+)?"));
            const auto m = number.match(t, at(t));
            if (m.hasMatch())
                t.replace(m.capturedStart(), m.capturedLength(), piece());
            break;
        }
        default: t.insert(at(t), piece() + piece()); break;
        }
    }

    QRandomGenerator m_rng;
    QStringList m_corpus;
};

// Fails the run when one text takes longer than any text may.
class Watchdog
{
public:
    explicit Watchdog(int seconds)
        : m_seconds(seconds), m_thread([this] { watch(); })
    {
    }
    ~Watchdog()
    {
        {
            std::lock_guard lock(m_mutex);
            m_done = true;
        }
        m_wake.notify_all();
        m_thread.join();
    }
    void tick() { m_ticks.fetch_add(1, std::memory_order_relaxed); }

private:
    void watch()
    {
        std::unique_lock lock(m_mutex);
        long long last = -1;
        while (!m_wake.wait_for(lock, std::chrono::seconds(m_seconds), [this] { return m_done; })) {
            const long long now = m_ticks.load(std::memory_order_relaxed);
            if (now == last) {
                static const char msg[] = "\n*** fuzz: one text ran too long";
                [[maybe_unused]] auto n = write(2, msg, sizeof msg - 1);
                printCurrent();
                std::abort();
            }
            last = now;
        }
    }

    int m_seconds;
    std::atomic<long long> m_ticks{0};
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_done = false;
    std::thread m_thread;
};

int envInt(const char *name, int fallback)
{
    bool ok = false;
    const int v = qEnvironmentVariableIntValue(name, &ok);
    return ok ? v : fallback;
}

} // namespace

class tst_Fuzz : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void mutatedTexts();
};

void tst_Fuzz::mutatedTexts()
{
#ifdef ZPV_FUZZ_SANITIZED
    const int defaultSeconds = 20;
    __sanitizer_set_death_callback(printCurrent);
#else
    const int defaultSeconds = 3;
#endif
    for (int sig : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT})
        std::signal(sig, onFatalSignal);
    // No deliverable can be loaded: DllCall stays inside the engine.
    QTemporaryDir noModules;
    setModulesDirForTest(noModules.path());

    const int seconds = envInt("ZPV_FUZZ_SECONDS", defaultSeconds);
    const quint32 seed = quint32(envInt("ZPV_FUZZ_SEED", 20261217));
    const QStringList corpus = storedTexts();
    QVERIFY(corpus.size() > 50);
    qInfo("seed %u, %d s, %lld texts to start from", seed, seconds, qlonglong(corpus.size()));

    Mutator mutator(seed, corpus);
    Watchdog watchdog(60);
    QElapsedTimer timer;
    timer.start();
    long long runs = 0, compiled = 0;
    while (timer.elapsed() < qint64(seconds) * 1000) {
        const QString text = mutator.next();
        setCurrent(text);
        watchdog.tick();
        ++runs;
        Result<BlockPtr> block = script::compileBlock(text);
        if (!block) {
            QVERIFY(!block.error().message.isEmpty());
            continue;
        }
        ++compiled;
        script::PrivateScope scope;
        scope.declare(QStringLiteral("x"), Value::list(1, "a"));
        RecordingHandler handler(runs % 3 == 0 ? ErrorAction::Break : ErrorAction::Default);
        const Value args[] = {Value(1), Value("XYZ"), Value::array()};
        Result<Value> r = script::run(block.value(), args);
        if (!r)
            QVERIFY(!handler.errors.empty());
        QVERIFY(!breakRequested());
    }
    qInfo("%lld texts, %lld compiled", runs, compiled);
}

QTEST_GUILESS_MAIN(tst_Fuzz)
#include "tst_fuzz.moc"
