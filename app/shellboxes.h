#pragma once

#include <QMessageBox>
#include <QString>

class QWidget;

namespace zpv::shell {

// The shell's boxes, through the modal service: an error (kind 152), a notice (150) and a
// yes-or-no question (";" starts a new line). Warnings and errors also reach the event log.
void showError(QWidget *owner, const QString &text);
void showNotice(QWidget *owner, const QString &text);
bool askYesNo(QWidget *owner, const QString &text);

// Any box through the modal service; ";" in the text starts a new line. Returns the button.
int runMessageBox(QWidget *owner, QMessageBox::Icon icon, const QString &title, const QString &text,
                  QMessageBox::StandardButtons buttons, int defaultResult,
                  const QStringList &captions = {});

} // namespace zpv::shell
