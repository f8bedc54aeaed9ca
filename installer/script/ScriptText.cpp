/*
 * Cuts script bytes into lines for the tokenizer and converts texts between script bytes and
 * QString.
 */
#include "installer/script/ScriptText.h"

#include <QStringDecoder>

namespace installer::script {

std::vector<std::string> splitScriptLines(const QByteArray& text) {
    std::vector<std::string> lines;
    std::string line;
    bool pendingLine = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\0')
            break;
        if (c == '\r' || c == '\n') {
            lines.push_back(std::move(line));
            line.clear();
            pendingLine = false;
            // CR LF is one line end; without the skip the LF would add an empty line.
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            continue;
        }
        line.push_back(c);
        pendingLine = true;
    }
    // Text after the last line end still counts as a line, but a final line end adds no empty one:
    // "a" LF gives one line, "a" LF LF "b" gives three.
    if (pendingLine)
        lines.push_back(std::move(line));
    return lines;
}

QString scriptBytesToQString(std::string_view bytes) {
    // Stateless makes a sequence cut off at the end count as an error instead of being held back
    // for more input.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(QByteArrayView(bytes.data(), qsizetype(bytes.size())));
    if (!utf8.hasError())
        return text;
    QStringDecoder windows1252("windows-1252");
    if (windows1252.isValid())
        return windows1252.decode(QByteArrayView(bytes.data(), qsizetype(bytes.size())));
    return QString::fromLatin1(bytes.data(), qsizetype(bytes.size()));
}

std::string qStringToScriptBytes(const QString& text) {
    return text.toStdString();
}

} // namespace installer::script
