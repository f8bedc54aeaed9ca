#include "installer/functions/UninstallList.h"

#include <QSaveFile>
#include <algorithm>

namespace installer {

UninstallList::UninstallList()
    : m_lines{"// Informationen zur Deinstallation", "// Automatisch erzeugt von Ostrak-Setup 2.0",
              ""} {}

void UninstallList::add(const std::string& section, const std::string& line) {
    const std::string header = "[" + section + "]";
    const auto at = std::find(m_lines.begin(), m_lines.end(), header);
    if (at == m_lines.end()) {
        m_lines.push_back(header);
        m_lines.push_back(line);
        return;
    }
    m_lines.insert(at + 1, line);
}

bool UninstallList::save(const QString& filePath) const {
    QSaveFile file(filePath);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    for (const std::string& line : m_lines) {
        file.write(line.data(), qint64(line.size()));
        file.write("\r\n", 2);
    }
    return file.commit();
}

} // namespace installer
