/*
 * Keeps the uninstall list in memory as the plain lines of the later file, headers included;
 * sections are found by searching for their header line.
 */
#include "installer/functions/UninstallList.h"

#include <QSaveFile>
#include <algorithm>

namespace installer::functions {

UninstallList::UninstallList()
    : lines_{"// Informationen zur Deinstallation", "// Automatisch erzeugt von Ostrak-Setup 2.0",
             ""} {}

void UninstallList::add(const std::string& section, const std::string& line) {
    const std::string header = "[" + section + "]";
    const auto at = std::find(lines_.begin(), lines_.end(), header);
    if (at == lines_.end()) {
        lines_.push_back(header);
        lines_.push_back(line);
        return;
    }
    // Adding a and then b to a section gives header, b, a, so the list runs backwards through the
    // installation.
    lines_.insert(at + 1, line);
}

void UninstallList::addOnce(const std::string& section, const std::string& line) {
    const std::string header = "[" + section + "]";
    auto at = std::find(lines_.begin(), lines_.end(), header);
    if (at != lines_.end()) {
        // The search ends at the next line in brackets, so an equal line in another section does
        // not count.
        for (++at;
             at != lines_.end() && !(at->size() > 1 && at->front() == '[' && at->back() == ']');
             ++at) {
            if (*at == line)
                return;
        }
    }
    add(section, line);
}

bool UninstallList::save(const QString& filePath) const {
    QSaveFile file(filePath);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    for (const std::string& line : lines_) {
        file.write(line.data(), qint64(line.size()));
        file.write("\r\n", 2);
    }
    // QSaveFile replaces the target only here, and fails if an earlier write did; an older list
    // then stays intact.
    return file.commit();
}

} // namespace installer::functions
