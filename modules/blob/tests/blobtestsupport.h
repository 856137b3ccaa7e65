#pragma once

// What the attachment tests share: answering the window's dialogs as a user would.
#include "gui2/tdialogedit.h"
#include "platform/modalservice.h"
#include "platform/testsupport/modaltest.h"

#include <QApplication>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace blobtest {

// Types text key by key, letters outside Latin-1 too.
inline void typeText(QWidget *w, const QString &text)
{
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &press);
        QApplication::sendEvent(w, &release);
    }
}

// Types the name and the description into the edit dialog and confirms (or cancels) it.
inline void typeName(zpv::ScriptedModalService &modal, const QString &naziv, const QString &info,
                     bool confirm = true)
{
    modal.act([=](zpv::ModalRequest &r) {
        auto *dlg = qobject_cast<zpv::modina2::TDialogEdit *>(r.dialog.data());
        QVERIFY(dlg);
        QVERIFY(QTest::qWaitForWindowActive(dlg));
        for (int i = 1; i <= 2; ++i) {
            auto *edit = static_cast<QLineEdit *>(dlg->control(i));
            QCOMPARE(dlg->focusWidget(), edit);
            edit->selectAll();
            QTest::keyClick(edit, Qt::Key_Delete);
            typeText(edit, i == 1 ? naziv : info);
            QTest::keyClick(edit, Qt::Key_Tab);
        }
        (confirm ? dlg->okButton() : dlg->cancelButton())->click();
    });
}

} // namespace blobtest
