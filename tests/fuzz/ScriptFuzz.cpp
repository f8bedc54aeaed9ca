/*
 * Supplies the starting inputs that both script targets share, and replaces the message box
 * function so that a run does not wait for a click. The two script files are read from the source
 * tree at run time, by a path fixed when compiling.
 */
#include "tests/fuzz/ScriptFuzz.h"

#include "installer/script/MessageBox.h"

#include <QFile>

namespace zorbel::fuzz {

std::vector<QByteArray> scriptSeeds() {
    std::vector<QByteArray> seeds;
    for (const char* path : {ZORBEL_SOURCE_DIR "/installer/setup/zorbel-setup.kos",
                             ZORBEL_SOURCE_DIR "/installer/examples/paketinfo.kos"}) {
        QFile file(QString::fromUtf8(path));
        // A script that cannot be opened is left out without an error; the text added below keeps
        // the list from being empty.
        if (file.open(QIODevice::ReadOnly))
            seeds.push_back(file.readAll());
    }
    seeds.push_back(R"(int summe;
string texte[];
int quadrat(int n) { return n * n; }
int fakultaet(int n) {
    if (n <= 1) { return 1; } else { return n * fakultaet(n - 1); }
}
void main() {
    int i;
    for (i = 0; i < 10; i++) { summe += quadrat(i) % 7; }
    while (summe > 3) { summe = summe / 2 - 1; }
    do { i--; } while (i >= 0 && !FALSE)
    texte[3] = "a" + inttostr(fakultaet(5));
    texte[3] += chr(65) + #33 + MD5(texte[3]);
    setArraySize("texte", 20);
    if (getTokenNumber("xml.binfiles.file") != 0 || getStringFromXML("xml.program.text") == "") {
        messageBox(replace(texte[3], "a", "b"));
    }
}
)");
    return seeds;
}

void silenceMessageBoxes() {
    // Has to be called before a script is started, because starting one can already raise a
    // message.
    installer::script::setMessageBoxFunction(
        [](const installer::script::Message&) { return false; });
}

} // namespace zorbel::fuzz
