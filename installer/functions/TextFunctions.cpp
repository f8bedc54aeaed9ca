#include "installer/functions/TextFunctions.h"

#include <QCryptographicHash>
#include <algorithm>

namespace installer::functions {

std::string replaceRepeatedly(std::string text, std::string_view what, std::string_view with) {
    if (what.empty())
        return text;
    if (with.find(what) != std::string_view::npos) {
        size_t at = text.find(what);
        while (at != std::string::npos && text.size() <= kMaxReplaceLength) {
            text.replace(at, what.size(), with);
            at = text.find(what, at + with.size());
        }
        return text;
    }
    // Text before the first occurrence holds none, so a new one can start at most
    // what.size() - 1 characters before the replaced place: searching from there is the same
    // as searching from the start.
    size_t at = text.find(what);
    while (at != std::string::npos && text.size() <= kMaxReplaceLength) {
        text.replace(at, what.size(), with);
        at = text.find(what, at >= what.size() - 1 ? at - (what.size() - 1) : 0);
    }
    return text;
}

std::string extractFileDrive(std::string_view path) {
    if (path.size() >= 2 && path[1] == ':')
        return std::string(path.substr(0, 2));
    if (path.size() >= 2 && path[0] == '\\' && path[1] == '\\') {
        // Up to the backslash after the share name, or the whole path.
        int separators = 0;
        size_t end = 2;
        for (; end < path.size(); ++end) {
            if (path[end] == '\\' && ++separators == 2)
                break;
        }
        return std::string(path.substr(0, end));
    }
    return {};
}

int32_t nextRandom(uint32_t& seed, int32_t range) {
    seed = seed * 134775813u + 1u;
    return int32_t(uint32_t((uint64_t(seed) * uint32_t(range)) >> 32));
}

std::string md5Hex(std::string_view bytes) {
    const QByteArray digest = QCryptographicHash::hash(
        QByteArrayView(bytes.data(), qsizetype(bytes.size())), QCryptographicHash::Md5);
    return digest.toHex().toUpper().toStdString();
}

} // namespace installer::functions
