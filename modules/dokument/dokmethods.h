#pragma once

#include "platform/dyntable.h"

#include <span>

namespace zpv::dokument {

class TDokDokument;

// The window's operations come in groups, each listed by the file that implements it; the
// window answers a method name from all groups together.
using DokMethods = std::span<const DynMethod<TDokDokument>>;

DokMethods postingMethods();   // dokposting.cpp: re-posting, reversal, cloning
DokMethods printMethods();     // dokprint.cpp: printing the current or the marked documents
DokMethods clipboardMethods(); // dokclipboard.cpp: row lists through the clipboard
DokMethods lookupMethods();    // doklookup.cpp: counterpart, item and ledger card look-ups
DokMethods menuMethods();      // dokmenu.cpp: the window's menus and menu buttons
DokMethods actionMethods();    // dokakcije.cpp: database-defined actions and key forms
DokMethods exchangeMethods();  // dokexchange.cpp: import from documents, HTML, XML, CSV
DokMethods noteMethods();      // doksidenotes.cpp: notes, linked documents, triggers, batches
DokMethods advanceMethods();   // doksideadvance.cpp: advances and dependent costs
DokMethods orderMethods();     // doksideorders.cpp: ledger, VAT and payment orders

} // namespace zpv::dokument
