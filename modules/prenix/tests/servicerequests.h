#pragma once

#include "modules/update/testsupport/updateservice.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QList>

// The requests the stand-in service (disservice.py) recorded, oldest first: method, path,
// headers and body of each.
inline QList<QJsonObject> serviceRequests(const UpdateService &service)
{
    QList<QJsonObject> out;
    QFile f(service.root() + QStringLiteral("/requests.jsonl"));
    if (f.open(QIODevice::ReadOnly)) {
        for (const QByteArray &line : f.readAll().split('\n')) {
            if (!line.isEmpty())
                out << QJsonDocument::fromJson(line).object();
        }
    }
    return out;
}
