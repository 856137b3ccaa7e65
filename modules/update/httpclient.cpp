#include "modules/update/httpclient.h"

#include "modules/update/tregexp.h"
#include "platform/codeblock.h"
#include "platform/settingsstore.h"

#include <curl/curl.h>

#include <memory>
#include <mutex>

namespace zpv::update {

namespace {

enum Slot { Scheme, Host, Port, Object, Method, Body, Access, Proxy, Bypass };

const char *const AddressPattern = "(http://|https://|ftp://|ftps://|gopher://|news://|)(.[^/:]+)(:[0-9]*|)(/.+|)";

struct CurlDeleter
{
    void operator()(CURL *c) const { curl_easy_cleanup(c); }
};
struct ListDeleter
{
    void operator()(curl_slist *l) const { curl_slist_free_all(l); }
};

void initCurl()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

int defaultPort(const QString &scheme)
{
    if (scheme == u"https://")
        return 443;
    if (scheme == u"ftp://" || scheme == u"ftps://")
        return 21;
    if (scheme == u"gopher://")
        return 70;
    if (scheme == u"news://")
        return 119;
    return 80;
}

// Header lines of one block, without line ends and blank lines.
void addLines(QStringList &out, const char *data, size_t size)
{
    for (const QByteArray &line : QByteArray(data, qsizetype(size)).split('\n')) {
        const QByteArray l = line.trimmed();
        if (!l.isEmpty())
            out.append(QString::fromLatin1(l));
    }
}

struct Transfer
{
    QByteArray body;
    QStringList response;
    QStringList request;
    CURL *curl = nullptr;
    Value progress;
    bool goOn = true;
};

size_t onBody(char *data, size_t size, size_t count, void *user)
{
    auto *t = static_cast<Transfer *>(user);
    const size_t n = size * count;
    t->body.append(data, qsizetype(n));
    if (t->progress.isBlock()) {
        curl_off_t total = -1;
        curl_easy_getinfo(t->curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &total);
        if (total >= 0) {
            const Value args[] = {Value(double(total)), Value(double(t->body.size()))};
            t->goOn = evalValue(t->progress, args).logical();
            if (!t->goOn)
                return 0; // ends the transfer; the body so far is kept
        }
    }
    return n;
}

size_t onHeader(char *data, size_t size, size_t count, void *user)
{
    auto *t = static_cast<Transfer *>(user);
    const QByteArray line = QByteArray(data, qsizetype(size * count)).trimmed();
    // A new status line (a redirect's or an interim answer's) starts the list again.
    if (line.startsWith("HTTP/"))
        t->response.clear();
    if (!line.isEmpty())
        t->response.append(QString::fromLatin1(line));
    return size * count;
}

int onDebug(CURL *, curl_infotype type, char *data, size_t size, void *user)
{
    if (type == CURLINFO_HEADER_OUT) {
        auto *t = static_cast<Transfer *>(user);
        t->request.clear();
        addLines(t->request, data, size);
    }
    return 0;
}

} // namespace

HttpLimits httpLimits()
{
    HttpLimits limits;
    const SettingsStore &s = settingsStore();
    const QString key = applicationKey();
    bool ok = false;
    const int connect = s.read(key, QStringLiteral("http.timeout")).toInt(&ok);
    if (ok && connect > 0)
        limits.connectSeconds = connect;
    const int stall = s.read(key, QStringLiteral("http.stall")).toInt(&ok);
    if (ok && stall > 0)
        limits.stalledSeconds = stall;
    limits.caFile = s.read(key, QStringLiteral("http.ca")).trimmed();
    return limits;
}

Value urlDeref(const QString &url)
{
    ValueList rec(9);
    const auto re = newRegExp(QString::fromLatin1(AddressPattern), 1);
    if (re->exec(url) > 0) {
        const QByteArray bytes = url.toUtf8();
        const auto part = [&](int pair) {
            const Value r = re->result(Value(pair));
            return std::make_pair(r.at(0).toInt(), r.at(1).toInt());
        };
        const auto text = [&](std::pair<int, int> p) {
            return QString::fromUtf8(bytes.mid(p.first - 1, p.second));
        };
        if (const auto s = part(2); s.second > 0)
            rec[Scheme] = Value(text(s).toLower());
        if (const auto h = part(3); h.second > 0)
            rec[Host] = Value(text(h));
        if (const auto p = part(4); p.second > 0)
            rec[Port] = Value(text(p).mid(1).toInt());
        if (const auto o = part(5); o.second > 0)
            rec[Object] = Value(QString::fromUtf8(bytes.mid(o.first - 1)));
    }
    rec[Body] = Value(QString());
    rec[Access] = Value(1);
    rec[Proxy] = Value(0);
    rec[Bypass] = Value(0);
    return Value::array(std::move(rec));
}

QStringList headerBufferLines(const QByteArray &buffer)
{
    QStringList out;
    qsizetype start = 0;
    for (qsizetype nul = buffer.indexOf('\0'); nul >= 0; nul = buffer.indexOf('\0', start)) {
        const QByteArray piece = buffer.mid(start, nul - start);
        if (!piece.trimmed().isEmpty())
            out.append(QString::fromLatin1(piece));
        start = nul + 1;
    }
    return out;
}

FetchOutcome loadFromUrl(const QString &url, const FetchOptions &options)
{
    FetchOutcome out;
    const Value rec = urlDeref(url);
    const QString host = rec.at(Host).text();
    if (host.isEmpty())
        return out;
    const QString scheme = rec.at(Scheme).isNil() ? QStringLiteral("http://") : rec.at(Scheme).text();
    // FTP, gopher and news transfer nothing.
    if (!scheme.startsWith(u"http"))
        return out;
    int port = rec.at(Port).isNil() ? (options.port.isNil() ? defaultPort(scheme) : options.port.toInt())
                                    : rec.at(Port).toInt();
    QString method = options.method == u"POST" ? QStringLiteral("POST") : QStringLiteral("GET");
    if (options.headOnly)
        method = QStringLiteral("HEAD");

    initCurl();
    std::unique_ptr<CURL, CurlDeleter> curl(curl_easy_init());
    if (!curl)
        return out;
    Transfer t;
    t.curl = curl.get();
    t.progress = options.progress;
    CURL *c = curl.get();
    QString target = scheme + host;
    if (port > 0)
        target += u':' + QString::number(port);
    target += rec.at(Object).isNil() ? QStringLiteral("/") : rec.at(Object).text();
    const QByteArray urlBytes = target.toUtf8();
    curl_easy_setopt(c, CURLOPT_URL, urlBytes.constData());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, scheme == u"https://" ? "https" : "http,https");
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(c, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_USERAGENT,
                     "Mozilla/5.0 (Windows NT 10.0; WOW64; Trident/7.0; rv:11.0) like Gecko");
    const HttpLimits limits = options.limits ? *options.limits : httpLimits();
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, long(limits.connectSeconds));
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, long(limits.stalledSeconds));
    if (options.totalSeconds > 0)
        curl_easy_setopt(c, CURLOPT_TIMEOUT, long(options.totalSeconds));
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    const QByteArray ca = limits.caFile.toLocal8Bit();
    if (!ca.isEmpty())
        curl_easy_setopt(c, CURLOPT_CAINFO, ca.constData());
    const QByteArray proxy = options.proxy.toUtf8();
    curl_easy_setopt(c, CURLOPT_PROXY, proxy.constData()); // empty: no proxy, not even from the environment
    const QByteArray bypass = options.proxyBypass.join(u',').toUtf8();
    if (!bypass.isEmpty())
        curl_easy_setopt(c, CURLOPT_NOPROXY, bypass.constData());
    const QByteArray user = options.user.toUtf8(), password = options.password.toUtf8();
    if (options.haveCredentials) {
        curl_easy_setopt(c, CURLOPT_USERNAME, user.constData());
        curl_easy_setopt(c, CURLOPT_PASSWORD, password.constData());
    }
    std::unique_ptr<curl_slist, ListDeleter> headers;
    for (const QByteArray &line : options.headers.split('\n')) {
        const QByteArray l = line.trimmed();
        if (!l.isEmpty())
            headers.reset(curl_slist_append(headers.release(), l.constData()));
    }
    if (headers)
        curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers.get());
    if (method == u"HEAD") {
        curl_easy_setopt(c, CURLOPT_NOBODY, 1L);
    } else if (method == u"POST" || !options.body.isEmpty()) {
        curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE, long(options.body.size()));
        curl_easy_setopt(c, CURLOPT_POSTFIELDS, options.body.constData());
        if (method == u"GET")
            curl_easy_setopt(c, CURLOPT_CUSTOMREQUEST, "GET");
    }
    curl_easy_setopt(c, CURLOPT_BUFFERSIZE, 4096L);
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, onBody);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &t);
    curl_easy_setopt(c, CURLOPT_HEADERFUNCTION, onHeader);
    curl_easy_setopt(c, CURLOPT_HEADERDATA, &t);
    curl_easy_setopt(c, CURLOPT_DEBUGFUNCTION, onDebug);
    curl_easy_setopt(c, CURLOPT_DEBUGDATA, &t);
    curl_easy_setopt(c, CURLOPT_VERBOSE, 1L);

    if (options.onRequest.isBlock()) {
        static int requests = 0;
        const Value handle[] = {Value(++requests)};
        evalValue(options.onRequest, handle);
    }
    const CURLcode rc = curl_easy_perform(c);
    out.requestHeaders = t.request;
    out.responseHeaders = t.response;
    const bool answered = !t.response.isEmpty();
    out.headersFilled = !t.request.isEmpty();
    if (rc != CURLE_OK) {
        out.error = QString::fromUtf8(curl_easy_strerror(rc));
        out.timedOut = rc == CURLE_OPERATION_TIMEDOUT;
    }
    if (rc != CURLE_OK && !answered)
        return out; // nothing was sent or nothing came back
    if (method == u"HEAD") {
        ValueList lines;
        for (const QString &l : t.response)
            lines.push_back(Value(l));
        out.result = Value::array(std::move(lines));
        return out;
    }
    // A transfer that stopped half way gives what came; nothing at all counts as a failure.
    if (rc == CURLE_OK || !t.body.isEmpty())
        out.result = Value::bytes(t.body);
    return out;
}

QString urlLoad(const QString &url)
{
    const FetchOutcome got = loadFromUrl(url);
    return got.result.isNil() ? QString() : QString::fromUtf8(got.result.byteData());
}

} // namespace zpv::update
