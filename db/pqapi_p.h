#pragma once

// The client library's functions, resolved once at run time. Private to the database library:
// nothing outside it calls libpq.

#include <libpq-fe.h>

#include <QString>

namespace zpv::pq {

// clang-format off
#define ZPV_PQ_FUNCTIONS(X) \
    X(PQconnectdb) X(PQconnectdbParams) X(PQconnectStart) X(PQconnectPoll) X(PQsetdbLogin) \
    X(PQfinish) X(PQreset) X(PQresetStart) X(PQresetPoll) X(PQstatus) X(PQerrorMessage) \
    X(PQdb) X(PQuser) X(PQpass) X(PQhost) X(PQport) X(PQoptions) X(PQbackendPID) \
    X(PQprotocolVersion) X(PQserverVersion) X(PQparameterStatus) X(PQclientEncoding) \
    X(pg_encoding_to_char) X(PQexec) X(PQexecParams) X(PQmakeEmptyPGresult) \
    X(PQresultStatus) X(PQresStatus) X(PQresultErrorMessage) X(PQresultErrorField) \
    X(PQntuples) X(PQnfields) X(PQbinaryTuples) X(PQcmdStatus) X(PQcmdTuples) X(PQoidValue) \
    X(PQoidStatus) X(PQclear) X(PQfname) X(PQfnumber) X(PQftype) X(PQfmod) X(PQfsize) \
    X(PQgetvalue) X(PQgetlength) X(PQgetisnull) X(PQescapeString) X(PQescapeStringConn) \
    X(PQescapeBytea) X(PQescapeByteaConn) X(PQunescapeBytea) X(PQescapeLiteral) \
    X(PQescapeIdentifier) X(PQfreemem) X(PQsendQuery) X(PQsendQueryParams) X(PQtransactionStatus) X(PQgetResult) X(PQconsumeInput) \
    X(PQisBusy) X(PQflush) X(PQsetnonblocking) X(PQisnonblocking) X(PQsocket) \
    X(PQrequestCancel) X(PQgetCancel) X(PQfreeCancel) X(PQcancel) X(PQputCopyData) X(PQputCopyEnd) \
    X(PQgetCopyData) X(PQnotifies) X(PQtrace) X(PQuntrace) X(PQencryptPasswordConn) \
    X(PQsetNoticeProcessor) \
    X(lo_open) X(lo_close) X(lo_read) X(lo_write) X(lo_lseek) X(lo_lseek64) X(lo_creat) \
    X(lo_create) X(lo_tell) X(lo_tell64) X(lo_truncate) X(lo_truncate64) X(lo_unlink) \
    X(lo_import) X(lo_export)
// clang-format on

struct Api
{
// The name is a declarator and a function's name: no parentheses can go around it.
#define ZPV_PQ_MEMBER(name) decltype(&::name) name = nullptr; // NOLINT(bugprone-macro-parentheses)
    ZPV_PQ_FUNCTIONS(ZPV_PQ_MEMBER)
#undef ZPV_PQ_MEMBER
};

// The loaded table, or nullptr when the library or one of its functions is missing; the
// reason is in loadError(). Loaded once per process; never unloaded.
const Api *api();
QString loadError();

// Tests point the loader at another file name before the first use.
void setLibraryNameForTest(const QString &name);

} // namespace zpv::pq
