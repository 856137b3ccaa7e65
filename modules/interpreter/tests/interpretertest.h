#pragma once

#include "platform/modalservice.h"

#include <QStringList>

// Script texts in the tests are written with "\n"; the language splits lines at CR LF.
inline QString crlf(QString text)
{
    return text.replace(u'\n', QStringLiteral("\r\n"));
}

// Answers every box at once and keeps "title|text" of each, in order.
class BoxRecorder : public zpv::ModalService
{
public:
    BoxRecorder() { zpv::setModalService(this); }
    ~BoxRecorder() override { zpv::setModalService(nullptr); }

    int runOnGuiThread(zpv::ModalRequest &request, const std::function<int()> &) override
    {
        boxes.append(request.title + u'|' + request.text);
        return 1;
    }

    QStringList take()
    {
        QStringList out = boxes;
        boxes.clear();
        return out;
    }

    QStringList boxes;
};
