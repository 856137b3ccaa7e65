#pragma once

#include <QString>

class QWidget;

namespace zpv::dokument {

// One document in a modal document window, filtered to its number and shown in the document
// view. An id the firm has no document for, or of a kind the user's group may not see, is
// refused with a message.
void dokView(QWidget *parent, QWidget *owner, const QString &firm, const QString &dokid);

// The menu entries: at most one navigator and one search window on the desktop.
void openNavigator();
void openSearch();

} // namespace zpv::dokument
