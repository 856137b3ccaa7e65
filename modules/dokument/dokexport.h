#pragma once

// The files the document window writes of its documents: the typed CSV and the XML of the
// marked documents with their lines, and the HTML page of the current document.

#include "modules/dokument/dokument_export.h"

#include "platform/result.h"
#include "platform/value.h"

#include <QByteArray>
#include <QString>

class QWidget;

namespace zpv::dokument {

class TDokDokument;

// One value as both exports write it: a number by the decimals of its picture (or plain), a
// text with '"' as "'", a date as yyyymmdd, "True"/"False", "NIL"; without outer blanks.
DOKUMENT_EXPORT QString exportValue(const Value &value, const Value &picture);

// The CSV records of the marked documents, in code page 852. A ";" inside a value becomes
// "," and a line break a blank, so no value splits its record. An error (and no file) when a
// document's line query is refused or a value holds characters the code page lacks (named).
DOKUMENT_EXPORT Result<QByteArray> csvBytes(TDokDokument &w);
// The XML of the marked documents with the current firm, UTF-8 with its byte order mark; an
// error when a document's line query is refused.
DOKUMENT_EXPORT Result<QByteArray> xmlBytes(TDokDokument &w);
// An XML name made of any text: characters a name may not hold become "_".
DOKUMENT_EXPORT QString xmlName(const QString &text);
// The HTML page of the current document and its lines; every text is escaped.
DOKUMENT_EXPORT QString htmlPage(TDokDokument &w);

// "Dokument_" + firm + "_" + place and kind of the current document.
QString proposedExportName(TDokDokument &w);
// The save dialog ("Snimi kao ..."): the file chosen with its ending, empty when cancelled.
QString chooseExportFile(QWidget *owner, const QString &filter, const QString &ending,
                         const QString &proposed);
// Writes the file whole or not at all; a failure is said in an error box. True when written.
DOKUMENT_EXPORT bool writeExportFile(QWidget *owner, const QString &path, const QByteArray &data);
// The folder of the HTML pages: the user's own, readable by nobody else.
DOKUMENT_EXPORT QString htmlFolder();

} // namespace zpv::dokument
