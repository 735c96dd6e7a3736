// fensterdaten-cli serve: a render service for host programs. One request a
// line on standard input, one answer a line on standard output, in order;
// the process, its fonts and its symbol pictures stay warm between windows.

#include "CliCommands.h"
#include "CliRequest.h"
#include "CliServe.h"

#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QStringList>

#include <istream>
#include <ostream>
#include <sstream>

namespace fenster {

namespace {

// A request line longer than this is no request: a description is at most
// 16 MiB, and JSON may escape every byte of it.
constexpr std::size_t kMaxRequestBytes = std::size_t(100) << 20;

const char* const kRenderOptionKeys[] = { "scale", "size", "paper", "ratio", "symbols", "dimlines", "symbolFolder" };

// A request that cannot be rendered as asked, with the message for the host.
struct RequestError {
    QString message;
};

QString numberText(double value)
{
    return QString::number(value, 'g', 17);
}

// The value of key as the text of a render option; numbers are written as
// numbers ("scale": 2.5, "ratio": 20), texts as they are.
QString optionText(const QJsonObject& request, const char* key)
{
    const QJsonValue value = request.value(QLatin1String(key));
    if (value.isString())
        return value.toString();
    if (value.isDouble())
        return numberText(value.toDouble());
    throw RequestError { QStringLiteral("\"%1\" muss ein Text oder eine Zahl sein.").arg(QLatin1String(key)) };
}

// The render command's message lines without the tool's name, as one line.
QString messageOf(const std::string& text)
{
    QStringList lines;
    for (QString line : QString::fromStdString(text).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        if (line.startsWith(QLatin1String("fensterdaten-cli: ")))
            line.remove(0, int(qstrlen("fensterdaten-cli: ")));
        lines.append(line.trimmed());
    }
    return lines.join(QStringLiteral("; "));
}

} // namespace

ServeAnswer ServeRequest(const QByteArray& line)
{
    ServeAnswer answer;
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(line, &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        answer.error = QStringLiteral("Die Zeile ist kein gültiges JSON (%1 bei Zeichen %2).")
                           .arg(parseError.errorString())
                           .arg(parseError.offset);
        return answer;
    }
    if (!document.isObject()) {
        answer.error = QStringLiteral("Eine Anfrage ist ein JSON-Objekt.");
        return answer;
    }
    const QJsonObject request = document.object();
    answer.id = request.value(QLatin1String("id"));
    if (answer.id.isUndefined())
        answer.id = QJsonValue::Null;
    try {
        static const QStringList known = { QStringLiteral("id"), QStringLiteral("input"),
            QStringLiteral("description"), QStringLiteral("output"), QStringLiteral("scale"), QStringLiteral("size"),
            QStringLiteral("paper"), QStringLiteral("ratio"), QStringLiteral("dimensions"), QStringLiteral("symbols"),
            QStringLiteral("dimlines"), QStringLiteral("symbolFolder") };
        for (const QString& key : request.keys())
            if (!known.contains(key))
                throw RequestError { QStringLiteral("Unbekannter Schlüssel \"%1\".").arg(key) };

        const bool hasInput = request.contains(QLatin1String("input"));
        const bool hasDescription = request.contains(QLatin1String("description"));
        if (hasInput == hasDescription)
            throw RequestError { QStringLiteral("Eine Anfrage nennt entweder \"input\" oder \"description\".") };
        const QJsonValue input = request.value(hasInput ? QLatin1String("input") : QLatin1String("description"));
        if (!input.isString() || (hasInput && input.toString().isEmpty()))
            throw RequestError { QStringLiteral("\"%1\" muss ein Text sein.")
                                     .arg(hasInput ? QStringLiteral("input") : QStringLiteral("description")) };
        const QJsonValue output = request.value(QLatin1String("output"));
        if (!output.isString() || output.toString().isEmpty())
            throw RequestError { QStringLiteral("\"output\" nennt die Datei, die geschrieben wird.") };
        // One request, one file: a folder would receive a file of another name.
        if (QFileInfo(output.toString()).isDir())
            throw RequestError { QStringLiteral("\"output\" ist ein Ordner: %1").arg(output.toString()) };

        // The request becomes the arguments of render, so that every key
        // means exactly what the option of that name means there.
        std::vector<std::string> arguments;
        arguments.push_back(hasInput ? input.toString().toStdString() : std::string("-"));
        arguments.push_back("-o");
        arguments.push_back(output.toString().toStdString());
        for (const char* key : kRenderOptionKeys) {
            if (!request.contains(QLatin1String(key)))
                continue;
            const std::string option = std::string(key) == "symbolFolder" ? "--symbol-folder" : "--" + std::string(key);
            arguments.push_back(option);
            arguments.push_back(optionText(request, key).toStdString());
        }
        if (request.contains(QLatin1String("dimensions"))) {
            const QJsonValue dimensions = request.value(QLatin1String("dimensions"));
            if (!dimensions.isBool())
                throw RequestError { QStringLiteral("\"dimensions\" ist true oder false.") };
            if (dimensions.toBool())
                arguments.push_back("--dimensions");
        }

        std::istringstream in(hasDescription ? input.toString().toStdString() : std::string());
        std::ostringstream out;
        std::ostringstream err;
        CliContext context { in, out, err };
        const int status = CliRender(arguments, context);
        if (status == CliExitOk) {
            answer.ok = true;
            answer.output = output.toString();
            return answer;
        }
        const QString detail = messageOf(err.str());
        if (status == kDataFileErrorStatus)
            answer.error = QStringLiteral("Fehler in Datendatei!");
        else if (status == CliExitUsage)
            answer.error = QStringLiteral("Ungültige Anfrage: ") + detail;
        else
            answer.error = QStringLiteral("Das Bild wurde nicht gezeichnet: ") + detail;
    } catch (const RequestError& error) {
        answer.error = error.message;
    } catch (const std::exception& error) {
        answer.error = QStringLiteral("Das Bild wurde nicht gezeichnet: ") + QString::fromUtf8(error.what());
    }
    return answer;
}

QByteArray ServeAnswerLine(const ServeAnswer& answer)
{
    QJsonObject object;
    object.insert(QStringLiteral("id"), answer.id);
    object.insert(QStringLiteral("ok"), answer.ok);
    if (answer.ok)
        object.insert(QStringLiteral("output"), answer.output);
    else
        object.insert(QStringLiteral("error"), answer.error);
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

int CliServe(const std::vector<std::string>& arguments, CliContext& context)
{
    if (!arguments.empty()) {
        context.err << "fensterdaten-cli: serve takes no arguments; it reads its requests from standard input\n";
        return CliExitUsage;
    }
    std::streambuf& in = *context.in.rdbuf();
    for (;;) {
        // One line, bounded: the rest of a line that is far too long is read
        // past and answered as one refused request.
        std::string line;
        bool tooLong = false;
        int c = in.sbumpc();
        if (c == std::char_traits<char>::eof())
            break;
        while (c != std::char_traits<char>::eof() && c != '\n') {
            if (line.size() < kMaxRequestBytes)
                line.push_back(char(c));
            else
                tooLong = true;
            c = in.sbumpc();
        }
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        // Blank lines separate nothing and ask nothing.
        if (!tooLong && line.find_first_not_of(" \t") == std::string::npos)
            continue;
        ServeAnswer answer;
        if (tooLong)
            answer.error = QStringLiteral("Die Anfrage ist länger als %1 MiB.").arg(kMaxRequestBytes >> 20);
        else
            answer = ServeRequest(QByteArray::fromStdString(line));
        context.out << ServeAnswerLine(answer).toStdString() << '\n';
        // The host waits for each answer before it reads the picture.
        context.out.flush();
        if (!context.out)
            return CliExitBadInput;
    }
    return CliExitOk;
}

} // namespace fenster
