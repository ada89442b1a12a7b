#pragma once

#include <QStringList>
#include <QWidget>

#include "ShellRecorder.h"

// Shell requests as readable lines, "owner class: route file", so that a test
// failure shows what was asked.
inline QStringList Described(const QList<TShellRequest>& requests) {
    QStringList lines;
    for (const TShellRequest& request : requests) {
        const QString owner = request.Owner
                                  ? QString::fromLatin1(request.Owner->metaObject()->className())
                                  : QStringLiteral("no owner");
        const QString route = request.Route == srDocument  ? QStringLiteral("document")
                              : request.Route == srAddress ? QStringLiteral("address")
                                                           : QStringLiteral("calculator");
        lines << owner + QStringLiteral(": ") + route +
                     (request.File.isEmpty() ? QString() : u' ' + request.File);
    }
    return lines;
}
