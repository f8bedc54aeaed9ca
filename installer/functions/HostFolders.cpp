#include "installer/functions/HostFolders.h"

#include "platform/ScriptPath.h"

#include <algorithm>

namespace installer::functions {

namespace {

bool isSeparator(QChar c) {
    return c == u'\\' || c == u'/';
}

bool isNameCharacter(QChar c) {
    return c.isLetterOrNumber() || c == u'_';
}

// Where a path starting at a folder occurrence ends: at the end of its line.
qsizetype lineEnd(const QString& text, qsizetype from) {
    for (qsizetype i = from; i < text.size(); ++i) {
        if (text[i] == u'\r' || text[i] == u'\n')
            return i;
    }
    return text.size();
}

// Every path in the text that starts with one of the folders, up to its line's end, converted.
// An occurrence counts only where a path can start and where the folder's name ends.
template <typename Convert>
QString convertPaths(const QString& text, const std::vector<QString>& folders, Convert convert) {
    QString result;
    qsizetype done = 0;
    qsizetype at = 0;
    while (at < text.size()) {
        const auto match = std::find_if(folders.begin(), folders.end(), [&](const QString& f) {
            if (!QStringView(text).sliced(at).startsWith(f))
                return false;
            const qsizetype after = at + f.size();
            const bool startsPath = at == 0 || !isNameCharacter(text[at - 1]);
            const bool endsName = after == text.size() || !isNameCharacter(text[after]);
            return startsPath && endsName;
        });
        if (match == folders.end()) {
            ++at;
            continue;
        }
        const qsizetype end = lineEnd(text, at);
        result += QStringView(text).sliced(done, at - done);
        result += convert(text.sliced(at, end - at));
        done = at = end;
    }
    result += QStringView(text).sliced(done);
    return result;
}

std::vector<QString> nativeForms(const std::vector<QString>& folders) {
    std::vector<QString> native;
    for (const QString& folder : folders)
        native.push_back(platform::nativePathFromScript(folder));
    return native;
}

} // namespace

void HostFolders::remember(const QString& scriptFolder) {
    QString folder = scriptFolder;
    while (!folder.isEmpty() && isSeparator(folder.back()))
        folder.chop(1);
    // The root (or a drive alone) would make every separator the start of a path.
    const QString native = platform::nativePathFromScript(folder);
    if (native.isEmpty() || native == QLatin1String("/") ||
        std::find(folders_.begin(), folders_.end(), folder) != folders_.end())
        return;
    folders_.push_back(folder);
    std::stable_sort(folders_.begin(), folders_.end(),
                     [](const QString& a, const QString& b) { return a.size() > b.size(); });
}

QString HostFolders::shown(const QString& scriptText) const {
    return convertPaths(scriptText, folders_, platform::nativePathFromScript);
}

QString HostFolders::scriptForm(const QString& shownText) const {
    return convertPaths(shownText, nativeForms(folders_), platform::scriptPathFromNative);
}

} // namespace installer::functions
