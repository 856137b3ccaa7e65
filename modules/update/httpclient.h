#pragma once

#include "modules/update/update_export.h"
#include "platform/value.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

namespace zpv::update {

// Limits of every request: a server that does not answer, or stops sending, ends the request
// instead of holding the program. Certificates are always verified; `caFile` adds a trusted
// certificate file (a local service in tests, a private service of an installation).
struct HttpLimits
{
    int connectSeconds = 15;
    int stalledSeconds = 30; // no byte for this long ends the transfer
    QString caFile;
};
// Read from the settings store ("http.timeout", "http.stall", "http.ca") at every request.
UPDATE_EXPORT HttpLimits httpLimits();

// URLDEREF: the nine-element address record (scheme, host, port, object, method, body, access
// type, proxy, bypass list).
UPDATE_EXPORT Value urlDeref(const QString &url);

// What LOADFROMURL takes besides the address (its positional arguments, NIL where absent).
struct FetchOptions
{
    Value port;              // used when the address names none
    QString proxy;           // empty: direct
    QStringList proxyBypass;
    QString method;          // "GET" or "POST"; anything else is GET
    QByteArray body;
    QByteArray headers;      // extra request header lines, CR LF separated
    Value onRequest;         // block called with the request before it is sent
    bool headOnly = false;
    bool haveCredentials = false;
    QString user, password;
    Value progress;          // block (total, received) -> go on
    int totalSeconds = 0;    // the whole request; 0: only the connect and stall limits
    // Taken as given instead of read from the settings store (a request on a worker thread).
    std::optional<HttpLimits> limits;
};

struct FetchOutcome
{
    // NIL when the request was not sent; the body as bytes; for HEAD the header lines.
    Value result;
    QStringList responseHeaders;
    QStringList requestHeaders;
    bool headersFilled = false; // whether the request went out far enough to fill them
    QString error;              // libcurl's words when the transfer failed
    bool timedOut = false;
};

// One request over HTTP or HTTPS (libcurl); FTP, gopher and news addresses transfer nothing.
UPDATE_EXPORT FetchOutcome loadFromUrl(const QString &url, const FetchOptions &options = {});

// HBUFF2ARRAY: the non-blank pieces of a buffer between NUL characters; what follows the last
// NUL is dropped.
UPDATE_EXPORT QStringList headerBufferLines(const QByteArray &buffer);

// URLLOAD: one GET whose body comes back as text whatever the status; empty when nothing came.
UPDATE_EXPORT QString urlLoad(const QString &url);

} // namespace zpv::update
