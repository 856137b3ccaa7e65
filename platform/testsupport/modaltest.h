#pragma once

// Modal answers the tests share, on top of the scripted service.

#include "platform/modalservice.h"

#include <QFile>
#include <QStringList>
#include <QTest>

#include <utility>

namespace zpv::test {

// The scripted service that answers every run its script leaves unanswered with 1, as a user
// pressing OK does, and keeps "title|text" of every box and alert. Unscripted runs still show
// in failures(), for the tests that want each box asked for.
class BoxRecorder : public ScriptedModalService
{
public:
    QStringList boxes;

    // The boxes seen since the last take.
    QStringList take() { return std::exchange(boxes, {}); }

protected:
    int runOnGuiThread(ModalRequest &request, const std::function<int()> &realRun) override
    {
        if (request.kind == ModalRequest::Kind::MessageBox ||
            request.kind == ModalRequest::Kind::Alert)
            boxes << request.title + u'|' + request.text;
        const bool scripted = pending() > 0;
        const int result = ScriptedModalService::runOnGuiThread(request, realRun);
        return scripted ? result : 1;
    }
};

// Answers the next file dialog with `path` as the file a user picked; an empty path cancels it.
inline void chooseFile(ScriptedModalService &modal, const QString &path)
{
    modal.act([path](ModalRequest &r) {
        if (!path.isEmpty())
            r.payload = path;
        if (r.dialog)
            QMetaObject::invokeMethod(r.dialog.data(), "reject");
    });
}

// Writes `bytes` to `path` and answers the next file dialog with it, as a user picking a file
// the test made; false when the file cannot be written.
inline bool chooseWrittenFile(ScriptedModalService &modal, const QString &path,
                              const QByteArray &bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
        return false;
    f.close();
    chooseFile(modal, path);
    return true;
}

// Before a case: a fresh script in force.
inline void startScript(ScriptedModalService &modal)
{
    modal = ScriptedModalService();
    setModalService(&modal);
}

// After a case: the script used up, nothing left unanswered, the service put back.
inline void checkScriptDone(ScriptedModalService &modal)
{
    QVERIFY2(modal.failures().isEmpty(), qPrintable(modal.failures().join(u'\n')));
    QCOMPARE(modal.pending(), 0);
    setModalService(nullptr);
}

} // namespace zpv::test
