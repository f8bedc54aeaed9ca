/*
 * Runs the removal as a dialogue with the user: read the plan, ask, carry it out, report. Nothing
 * is removed before the plan has been read and the user has agreed. The helpers build the texts
 * with "\r" as line break, as script messages do, and all boxes go through script::showMessage.
 */
#include "installer/app/Uninstall.h"

#include "installer/functions/Uninstaller.h"
#include "installer/script/MessageBox.h"

#include <QDir>

namespace installer::app {

namespace {

constexpr int kMaxListedEntries = 10;

// The result matters only for YesNo boxes, where true means yes.
bool tell(const QString& text, const char* caption, script::MessageIcon icon,
          script::MessageButtons buttons = script::MessageButtons::Ok) {
    return script::showMessage({text.toStdString(), caption, icon, buttons});
}

// Every entry begins with its own "\r", so the lines can follow a heading directly. With 12
// entries, ten are listed and "... und 2 weitere" follows; with exactly ten there is no such line.
QString entryLines(const QStringList& entries) {
    QString lines;
    for (const QString& entry : entries.mid(0, kMaxListedEntries))
        lines += u'\r' + QDir::toNativeSeparators(entry);
    if (entries.size() > kMaxListedEntries)
        lines += QStringLiteral("\r... und %1 weitere").arg(entries.size() - kMaxListedEntries);
    return lines;
}

// The two lists appear only when they have entries, so a complete removal gives a single sentence.
QString report(const QString& program, const functions::UninstallOutcome& outcome) {
    QString text = program + QStringLiteral(" wurde entfernt.");
    if (!outcome.kept.isEmpty())
        text += QStringLiteral("\r\rDiese Einträge sind geblieben (Ordner, in denen noch andere "
                               "Dateien liegen):") +
                entryLines(outcome.kept);
    if (!outcome.refused.isEmpty())
        text += QStringLiteral("\r\rDiese Einträge der Liste gehören nicht zur Installation und "
                               "wurden übergangen:") +
                entryLines(outcome.refused);
    return text;
}

} // namespace

int runUninstall(const QString& listPath) {
    QString reason;
    const std::optional<functions::UninstallPlan> plan =
        functions::readUninstallPlan(listPath, reason);
    // A list that gives no plan ends with exit code 1, and the box shows the reason filled in by
    // the reader.
    if (!plan) {
        tell(reason, "Fehler", script::MessageIcon::Error);
        return 1;
    }
    // Without a program name a general wording stands in, lower case inside the question and with
    // a capital at the start of the report.
    const bool named = !plan->programName.isEmpty();
    const QString question =
        QStringLiteral("Wollen Sie %1 wirklich entfernen?\rAlle Dateien, Verknüpfungen und "
                       "Registrierungseinträge, die bei der Installation angelegt wurden, werden "
                       "gelöscht.")
            .arg(named ? plan->programName : QStringLiteral("die Installation"));
    // Declining is a normal end, so the exit code is 0 and nothing has been touched.
    if (!tell(question, "Frage", script::MessageIcon::Question, script::MessageButtons::YesNo))
        return 0;
    const functions::UninstallOutcome outcome = carryOutUninstall(*plan);
    tell(report(named ? plan->programName : QStringLiteral("Die Installation"), outcome),
         "Deinstallation", script::MessageIcon::Information);
    return 0;
}

} // namespace installer::app
