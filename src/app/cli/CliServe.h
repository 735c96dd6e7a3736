#pragma once

#include <QByteArray>
#include <QJsonValue>
#include <QString>

namespace fenster {

// The answer to one request line of serve: the request's id (null when the
// line gave none), whether the file was written, its name, and otherwise
// the German message.
struct ServeAnswer {
    QJsonValue id = QJsonValue::Null;
    bool ok = false;
    QString output;
    QString error;
};

// Renders what one request line asks for, as render would with the options
// of the same names; never throws.
ServeAnswer ServeRequest(const QByteArray& line);

// The answer as one line of compact JSON, without the line break.
QByteArray ServeAnswerLine(const ServeAnswer& answer);

} // namespace fenster
