#pragma once

#include <QString>
#include <vector>

namespace installer::functions {

// The folders the host handed to the script (program files, desktop, menu, the folder chooser),
// in the script's Windows form. Scripts keep speaking Windows paths; what the user reads is the
// native form. A shown text that contains one of these folders holds a path there: from the
// folder to the end of its line, the path is shown natively, and turned back when the script
// reads the text of a control the user could edit.
class HostFolders {
public:
    void remember(const QString& scriptFolder);

    QString shown(const QString& scriptText) const;
    QString scriptForm(const QString& shownText) const;

private:
    // Longest first, so a folder inside another one is matched as a whole.
    std::vector<QString> folders_;
};

} // namespace installer::functions
