#pragma once

#include <QString>
#include <string>
#include <vector>

namespace installer::functions {

// What the installer did, as lines in sections headed "[name]": the newest line of a section
// comes first, right below its header; an unknown section is added at the end.
class UninstallList {
public:
    UninstallList();

    void add(const std::string& section, const std::string& line);
    // Adds the line unless its section holds it already.
    void addOnce(const std::string& section, const std::string& line);
    const std::vector<std::string>& lines() const { return lines_; }
    // Writes every line followed by CR LF; false when the file cannot be written.
    bool save(const QString& filePath) const;

private:
    std::vector<std::string> lines_;
};

} // namespace installer::functions
