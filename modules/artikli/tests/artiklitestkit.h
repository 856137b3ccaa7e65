#pragma once

// What the item tests share: a modal service that answers each run in turn, either at once or
// by acting on the real window while it runs, and records every box.

#include "platform/modalservice.h"

#include <QCoreApplication>
#include <QTimer>

#include <deque>
#include <functional>

namespace zpv::test {

class SteppedModal : public ModalService
{
public:
    using Step = std::function<int(ModalRequest &, const std::function<int()> &realRun)>;

    // Answers the next run with `result` without showing it (a file dialog's `file` as payload).
    void answer(int result, const QString &file = {})
    {
        m_steps.push_back([result, file](ModalRequest &r, const std::function<int()> &) {
            if (!file.isNull())
                r.payload = file;
            return result;
        });
    }
    // Runs the real window and acts on it once it runs.
    void act(std::function<void(ModalRequest &)> onShown)
    {
        m_steps.push_back([onShown](ModalRequest &r, const std::function<int()> &realRun) {
            QTimer::singleShot(0, [&r, onShown] { onShown(r); });
            return realRun();
        });
    }
    int pending() const { return int(m_steps.size()); }
    QStringList boxes;   // "title|text" of every box and alert
    QStringList unasked; // runs nothing answered

protected:
    int runOnGuiThread(ModalRequest &request, const std::function<int()> &realRun) override
    {
        if (request.kind == ModalRequest::Kind::MessageBox || request.kind == ModalRequest::Kind::Alert)
            boxes << request.title + u'|' + request.text;
        if (m_steps.empty()) {
            unasked << request.title + u'|' + request.text;
            return request.defaultResult;
        }
        Step step = std::move(m_steps.front());
        m_steps.pop_front();
        return step(request, realRun);
    }

private:
    std::deque<Step> m_steps;
};

} // namespace zpv::test
