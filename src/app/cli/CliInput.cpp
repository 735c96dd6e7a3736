/*
 * Reads a command's input text, either from standard input with a size bound or from a named file
 * through ReadFileBytes, and decodes the bytes with DecodeTextBytes. Every failure is reported on
 * context.err and gives nullopt.
 */
#include "CliInput.h"

#include "DiskFiles.h"
#include "FileNames.h"
#include "TextFiles.h"

#include <iostream>

namespace fenster {

namespace {

// Reads at most limit + 1 bytes, so that an oversized input is noticed
// without being held in full.
bool readBounded(std::istream& stream, QByteArray& bytes)
{
    // Cleared first, so the size check in the loop counts only this read.
    bytes.clear();
    char buffer[65536];
    // Reads whole chunks until the stream ends or the collected bytes pass the limit. Reading can
    // therefore stop up to one chunk beyond the limit, and that is enough to tell that the input
    // is too large.
    while (stream && bytes.size() <= kMaxReadFileBytes) {
        stream.read(buffer, sizeof buffer);
        // gcount is used rather than the buffer size, so the short last chunk before end of file
        // is appended with its true length.
        bytes.append(buffer, qsizetype(stream.gcount()));
    }
    // A short last read sets eof and fail, which is the normal end. Only bad marks a real read
    // error.
    return !stream.bad();
}

} // namespace

std::optional<std::string> ReadCliInput(const std::string& path, CliContext& context)
{
    QByteArray bytes;
    if (path.empty() || path == "-") {
        if (!readBounded(context.in, bytes)) {
            context.err << "fensterdaten-cli: cannot read standard input\n";
            return std::nullopt;
        }
        // kMaxReadFileBytes >> 20 gives the limit in MiB, for example 16777216 >> 20 = 16.
        if (bytes.size() > kMaxReadFileBytes) {
            context.err << "fensterdaten-cli: standard input is larger than " << (kMaxReadFileBytes >> 20)
                        << " MiB and is not a window description\n";
            return std::nullopt;
        }
    } else {
        try {
            // The name is passed on as raw bytes and converted by FileNameFromBytes. ReadFileBytes
            // reports problems by throwing FileError.
            bytes = ReadFileBytes(FileNameFromBytes(path));
        } catch (const FileError& error) {
            context.err << "fensterdaten-cli: " << error.what() << '\n';
            return std::nullopt;
        }
    }
    return DecodeTextBytes(bytes).toStdString();
}

} // namespace fenster
