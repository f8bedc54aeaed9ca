#include "installer/app/InstallerApplication.h"
#include "installer/app/TForm1.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    installer::setUpInstallerApplication(app);

    installer::TForm1 form(QCoreApplication::applicationFilePath());
    if (form.state() == installer::TForm1::State::Ended)
        return form.exitCode();
    QObject::connect(&form, &installer::TForm1::ended, &app, &QApplication::exit,
                     Qt::QueuedConnection);
    form.show();
    return app.exec();
}
