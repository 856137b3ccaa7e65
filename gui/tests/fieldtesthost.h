#pragma once

#include "platform/dyn.h"

#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

// A form for driving fields as a user would: a line edit before and after the field under
// test, shown and active, answering by name like a dialog does.
class FieldTestHost : public QWidget, public zpv::Dyn
{
public:
    FieldTestHost()
    {
        resize(320, 200);
        before = new QLineEdit(this);
        before->setGeometry(10, 10, 100, 20);
    }
    QString className() const override { return QStringLiteral("FieldTestHost"); }

    // Adds the widget after the field so that Tab from the field lands there.
    void finish()
    {
        after = new QLineEdit(this);
        after->setGeometry(10, 170, 100, 20);
        show();
        activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(this));
    }

    QLineEdit *before = nullptr;
    QLineEdit *after = nullptr;
};
